// A text range of the edit box's element: two positions in the box's text, kept within it as the
// text changes under them. The box is one line of one format, so lines, paragraphs, pages and
// formats all span the whole text; characters are caret stops (a surrogate pair is one) and
// words are the ones Ctrl+Right goes by.
#include "edit_automation_provider.h"

#include <algorithm>
#include <cwctype>

namespace quillan::win32 {

namespace {

// The answer once the element's Source() is null: a client may hold a range longer than the box
// lives.
constexpr HRESULT kGone = uia::kElementNotAvailable;

// Tells this program's ranges from any other object passed in as a range.
// {6f4f1a3e-5b8d-4c2e-9a7b-3d1e2f4a5b6c}
constexpr IID kIidEditTextRange = {
    0x6f4f1a3e, 0x5b8d, 0x4c2e, {0x9a, 0x7b, 0x3d, 0x1e, 0x2f, 0x4a, 0x5b, 0x6c}};

bool ByCharacter(uia::TextUnit unit) {
    return unit == uia::TextUnit_Character;
}
bool ByWord(uia::TextUnit unit) {
    return unit == uia::TextUnit_Word;
}

// Units other than character and word have their one boundary ahead at the end: by line, in a text
// of 10, positions 0 and 7 both give 10. At the end itself the result equals `pos`, which MoveBy
// takes as the sign to stop.
std::size_t NextBoundary(std::wstring_view text, uia::TextUnit unit, std::size_t pos) {
    if (ByCharacter(unit)) return NextCaretStop(text, pos);
    if (ByWord(unit)) return NextWordStart(text, pos);
    return text.size();
}

std::size_t PreviousBoundary(std::wstring_view text, uia::TextUnit unit, std::size_t pos) {
    if (ByCharacter(unit)) return PreviousCaretStop(text, pos);
    if (ByWord(unit)) return PreviousWordStart(text, pos);
    return 0;
}

// The start of the unit that holds `pos`. For words it goes back one start and forward again:
// landing on `pos` proves that `pos` was a word start already. In "ab cd", 3 goes back to 0 and
// forward to 3, so it stays; 4 goes back to 3 and forward past 4, so 3 is the answer.
std::size_t BoundaryAtOrBefore(std::wstring_view text, uia::TextUnit unit, std::size_t pos) {
    pos = CaretStopAtOrBefore(text, pos);
    if (ByCharacter(unit) || pos == 0) return pos;
    if (!ByWord(unit)) return 0;
    const std::size_t previous = PreviousWordStart(text, pos);
    return NextWordStart(text, previous) == pos ? pos : previous;
}

// Moves `pos` by up to `count` boundaries, never past `limit`; says how many it went.
int MoveBy(std::wstring_view text, uia::TextUnit unit, int count, std::size_t limit,
           std::size_t& pos) {
    int moved = 0;
    // Only one of the two loops runs, by the sign of `count`. A step that would pass `limit` is
    // not taken at all, so `pos` rests on the last boundary within it: by character from 3 with
    // limit 4 and count 5, it reaches 4 and says 1.
    while (moved < count) {
        const std::size_t next = NextBoundary(text, unit, pos);
        if (next == pos || next > limit) break;
        pos = next;
        ++moved;
    }
    // Going back, the start of the text is the only bound and `moved` turns negative: by character
    // from 2 with count -3 it reaches 0 and says -2.
    while (moved > count && pos > 0) {
        pos = PreviousBoundary(text, unit, pos);
        --moved;
    }
    return moved;
}

// A COM object holding two offsets and a reference to its element, but no text. Methods that work
// on the offsets fetch the source or text first, answer kGone without it, and call Clamp before
// using them, because the box may have been edited since the last call. Keep that order in new
// methods: an offset beyond the text would make substr throw or a read run past the end.
class EditTextRange final : public uia::ITextRangeProvider {
public:
    EditTextRange(EditAutomationProvider& element, std::size_t start, std::size_t end)
        : element_(element), start_(start), end_(end) {
        // Keeps the element alive as long as the range, since `element_` is a bare C++ reference;
        // the destructor gives this back.
        element_.AddRef();
    }

    // The pointer stored is this object's own EditTextRange*, so Ours can cast the void* straight
    // back when it asks for kIidEditTextRange.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == uia::kIidTextRangeProvider || iid == kIidEditTextRange) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because no member may be read after `delete this`.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE Clone(uia::ITextRangeProvider** clone) override {
        if (!clone) return E_POINTER;
        *clone = nullptr;
        // `new` can throw, and no exception may leave a COM method, so the work runs inside
        // ComGuarded. The clone starts with a count of one, which belongs to the caller.
        return ComGuarded([&] {
            *clone = new EditTextRange(element_, start_, end_);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE Compare(uia::ITextRangeProvider* range, BOOL* same) override {
        if (!same) return E_POINTER;
        *same = FALSE;
        EditTextRange* other = Ours(range);
        if (!other) return E_INVALIDARG;
        if (!Text()) return kGone;
        // Both ranges are brought up to date first, so stale offsets don't make equal ranges
        // differ: 3..9 and 3..12 over a text now 5 long both become 3..5.
        Clamp();
        other->Clamp();
        *same = &other->element_ == &element_ && other->start_ == start_ && other->end_ == end_;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE CompareEndpoints(uia::TextPatternRangeEndpoint endpoint,
                                               uia::ITextRangeProvider* target,
                                               uia::TextPatternRangeEndpoint targetEndpoint,
                                               int* order) override {
        if (!order) return E_POINTER;
        *order = 0;
        EditTextRange* other = Ours(target);
        if (!other) return E_INVALIDARG;
        if (!Text()) return kGone;
        Clamp();
        other->Clamp();
        // The two endpoints may be of different kinds: this range's end at 5 against the other's
        // start at 5 gives 0, so the two touch.
        const std::size_t here = Endpoint(endpoint);
        const std::size_t there = other->Endpoint(targetEndpoint);
        *order = here < there ? -1 : here > there ? 1 : 0;
        return S_OK;
    }

    // Only the start decides which unit is taken; the old end is dropped. By word in "ab cd", 4..5
    // becomes 3..5, and by line any range becomes 0..5.
    HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(uia::TextUnit unit) override {
        const auto text = Text();
        if (!text) return kGone;
        Clamp();
        start_ = BoundaryAtOrBefore(*text, unit, start_);
        end_ = std::max(start_, NextBoundary(*text, unit, start_));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID, VARIANT, BOOL,
                                            uia::ITextRangeProvider** found) override {
        if (!found) return E_POINTER;
        *found = nullptr; // one format throughout: no range differs from the rest
        return Text() ? S_OK : kGone;
    }

    HRESULT STDMETHODCALLTYPE FindText(BSTR wanted, BOOL backward, BOOL ignoreCase,
                                       uia::ITextRangeProvider** found) override {
        if (!found) return E_POINTER;
        *found = nullptr;
        if (!wanted) return E_INVALIDARG;
        const auto text = Text();
        if (!text) return kGone;
        Clamp();
        return ComGuarded([&] {
            const std::wstring_view span = text->substr(start_, end_ - start_);
            // The length comes from the BSTR itself, so a null character inside the wanted text
            // counts as part of it.
            const std::wstring_view needle(wanted, SysStringLen(wanted));
            // An empty needle would match everywhere; it counts as not found, which is S_OK with a
            // null range.
            if (needle.empty()) return S_OK;
            // Case is folded one UTF-16 unit at a time, so a match is as long as the needle and
            // `from + needle.size()` is its end.
            const auto equal = [ignoreCase](wchar_t a, wchar_t b) {
                return ignoreCase ? std::towlower(a) == std::towlower(b) : a == b;
            };
            // find_end gives the last match and search the first, and both give span.end() for
            // none, so one test serves both. For "ab" in "abab" they give 2 and 0; with `start_`
            // at 3 these become 5 and 3 in the box's text.
            const auto at =
                backward
                    ? std::find_end(span.begin(), span.end(), needle.begin(), needle.end(), equal)
                    : std::search(span.begin(), span.end(), needle.begin(), needle.end(), equal);
            if (at == span.end()) return S_OK;
            const std::size_t from = start_ + static_cast<std::size_t>(at - span.begin());
            *found = new EditTextRange(element_, from, from + needle.size());
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID attribute,
                                                VARIANT* value) override {
        if (!value) return E_POINTER;
        // The value stays VT_EMPTY for any attribute but read-only, and the call still succeeds.
        VariantInit(value);
        EditAutomationSource* source = element_.Source();
        if (!source) return kGone;
        if (attribute == uia::kIsReadOnlyAttribute) {
            value->vt = VT_BOOL;
            value->boolVal = source->AutomationReadOnly() ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** rectangles) override {
        if (!rectangles) return E_POINTER;
        *rectangles = nullptr;
        EditAutomationSource* source = element_.Source();
        if (!source) return kGone;
        Clamp();
        // Left, top, width and height on the screen of the part in view, if any shows.
        const std::optional<RECT> bounds = source->AutomationSpanBounds(start_, end_);
        *rectangles = SafeArrayCreateVector(VT_R8, 0, bounds ? 4 : 0);
        // A span out of view gives an array of no elements, not a null one; null is left for a
        // failed allocation.
        if (!*rectangles) return E_OUTOFMEMORY;
        if (!bounds) return S_OK;
        POINT corner{bounds->left, bounds->top};
        // Only the corner needs converting, as width and height don't depend on the origin. Bounds
        // of 10, 5, 60, 25 in a client area at 100, 200 give 110, 205, 50, 20.
        ClientToScreen(source->AutomationWindow(), &corner);
        double values[] = {static_cast<double>(corner.x), static_cast<double>(corner.y),
                           static_cast<double>(bounds->right - bounds->left),
                           static_cast<double>(bounds->bottom - bounds->top)};
        for (LONG i = 0; i < 4; ++i)
            SafeArrayPutElement(*rectangles, &i, &values[i]);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** element) override {
        if (!element) return E_POINTER;
        *element = nullptr;
        if (!element_.Source()) return kGone;
        *element = element_.Element();
        (*element)->AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* result) override {
        if (!result) return E_POINTER;
        *result = nullptr;
        // -1 asks for the whole range and 0 for an empty string; anything lower is refused.
        if (maxLength < -1) return E_INVALIDARG;
        const auto text = Text();
        if (!text) return kGone;
        Clamp();
        std::size_t length = end_ - start_;
        if (maxLength >= 0) length = std::min(length, static_cast<std::size_t>(maxLength));
        *result = SysAllocStringLen(text->data() + start_, static_cast<UINT>(length));
        return *result ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE Move(uia::TextUnit unit, int count, int* moved) override {
        if (!moved) return E_POINTER;
        *moved = 0;
        const auto text = Text();
        if (!text) return kGone;
        Clamp();
        // A count of 0 leaves the range as it is, not even snapped to a unit.
        if (count == 0) return S_OK;
        // A range of text moves unit by unit and stays one unit long; an empty one stays empty
        // and may go as far as the end.
        const bool empty = start_ == end_;
        std::size_t pos = empty ? start_ : BoundaryAtOrBefore(*text, unit, start_);
        // A range with text must not start at the very end, where no unit would be left to cover.
        // In "abc", 0..1 moved by 5 characters stops at 2..3 and says 2, while an empty range at 0
        // goes on to 3 and says 3. The subtraction can't wrap, since a range that isn't empty
        // after Clamp means a text that isn't either.
        const std::size_t limit = empty ? text->size() : text->size() - 1;
        *moved = MoveBy(*text, unit, count, limit, pos);
        start_ = pos;
        end_ = empty ? pos : std::max(pos, NextBoundary(*text, unit, pos));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(uia::TextPatternRangeEndpoint endpoint,
                                                 uia::TextUnit unit, int count,
                                                 int* moved) override {
        if (!moved) return E_POINTER;
        *moved = 0;
        const auto text = Text();
        if (!text) return kGone;
        Clamp();
        // Unlike Move, this starts from where the endpoint stands, without snapping to a unit
        // first, and may go to the end of the text. In "ab cd", moving the start of 1..2 on by one
        // word puts it at 3 and takes the end along, leaving 3..3.
        std::size_t pos = Endpoint(endpoint);
        *moved = MoveBy(*text, unit, count, text->size(), pos);
        SetEndpoint(endpoint, pos);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE
    MoveEndpointByRange(uia::TextPatternRangeEndpoint endpoint, uia::ITextRangeProvider* target,
                        uia::TextPatternRangeEndpoint targetEndpoint) override {
        EditTextRange* other = Ours(target);
        if (!other) return E_INVALIDARG;
        if (!Text()) return kGone;
        other->Clamp();
        // The target may be this very range: 2..5 with its start moved to its own end becomes
        // 5..5. The endpoint not named here may still be stale; the next method to call Clamp
        // mends it.
        SetEndpoint(endpoint, other->Endpoint(targetEndpoint));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Select() override {
        EditAutomationSource* source = element_.Source();
        if (!source) return kGone;
        Clamp();
        return ComGuarded([&] {
            source->AutomationSelect(start_, end_);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE AddToSelection() override {
        return uia::kInvalidOperation; // one selection only
    }
    HRESULT STDMETHODCALLTYPE RemoveFromSelection() override { return uia::kInvalidOperation; }

    HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL alignToTop) override {
        EditAutomationSource* source = element_.Source();
        if (!source) return kGone;
        Clamp();
        return ComGuarded([&] {
            // A single line has no top to align to, so the flag picks which end of the range is
            // brought into view.
            source->AutomationShow(alignToTop ? start_ : end_);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** children) override {
        if (!children) return E_POINTER;
        *children = nullptr;
        if (!element_.Source()) return kGone;
        *children = SafeArrayCreateVector(VT_UNKNOWN, 0, 0);
        return *children ? S_OK : E_OUTOFMEMORY;
    }

private:
    // Private, so that Release is the only way to end a range; one on the stack would not compile.
    ~EditTextRange() { element_.Release(); }

    // The range behind `range` if this program made it, else null, also for a null argument. The
    // result is borrowed: it is good only while the caller's own reference lasts, so it must not
    // be stored.
    static EditTextRange* Ours(uia::ITextRangeProvider* range) {
        void* ours = nullptr;
        if (!range || FAILED(range->QueryInterface(kIidEditTextRange, &ours))) return nullptr;
        auto* other = static_cast<EditTextRange*>(ours);
        other->Release(); // the caller holds it for the call
        return other;
    }

    // No value means the element has lost its source; an empty box still gives a value, an empty
    // view. The view is fetched anew in each call and not kept, because an edit may replace the
    // text behind it.
    std::optional<std::wstring_view> Text() const {
        const EditAutomationSource* source = element_.Source();
        if (!source) return std::nullopt;
        return source->AutomationText();
    }

    // The text may have changed since the range was made.
    void Clamp() {
        if (const auto text = Text()) {
            // Both ends go back to a caret stop, so neither splits a surrogate pair: 4..9 over a
            // text cut to 6 becomes 4..6. The max keeps the start from passing the end. Without a
            // source the offsets stay as they were.
            start_ = CaretStopAtOrBefore(*text, start_);
            end_ = std::max(start_, CaretStopAtOrBefore(*text, end_));
        }
    }

    std::size_t Endpoint(uia::TextPatternRangeEndpoint endpoint) const {
        return endpoint == uia::TextPatternRangeEndpoint_Start ? start_ : end_;
    }

    // An endpoint moved past the other takes the other along.
    void SetEndpoint(uia::TextPatternRangeEndpoint endpoint, std::size_t pos) {
        // Keeps `start_ <= end_`: in 2..5, a start set to 7 gives 7..7 and an end set to 1 gives
        // 1..1.
        if (endpoint == uia::TextPatternRangeEndpoint_Start) {
            start_ = pos;
            end_ = std::max(end_, pos);
        } else {
            end_ = pos;
            start_ = std::min(start_, pos);
        }
    }

    // Starts at one, the reference of whoever called `new`.
    std::atomic<ULONG> references_{1};
    EditAutomationProvider& element_;
    // Offsets in UTF-16 units, the end exclusive.
    std::size_t start_;
    std::size_t end_;
};

} // namespace

// The caller owns the one reference and must Release it. The offsets aren't checked here; the
// range's own methods clamp them before use. An allocation failure is thrown, so a COM method
// calling this needs its own guard.
uia::ITextRangeProvider* MakeTextRange(EditAutomationProvider& element, std::size_t start,
                                       std::size_t end) {
    return new EditTextRange(element, start, end);
}

} // namespace quillan::win32

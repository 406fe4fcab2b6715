// The edit box as screen readers see it through UI Automation, in this process: the element's
// properties, the Value pattern, the Text pattern's ranges and their units, a row of millions of
// characters, the element outliving the box, and a box nobody asks for making nothing.
#include "cp932_input_box.h"
#include "long_edit.h"
#include "ui_automation_api.h"
#include "window_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quillan::win32 {
namespace {

// The box's control id. The automation id must be this number as decimal text, so the test that
// expects "7" changes with it.
constexpr int kBoxId = 7;

// COM objects are given up with Release, never with delete. unique_ptr does not call its deleter
// for a null pointer, so no check is needed.
struct ReleaseCom {
    void operator()(IUnknown* object) const { object->Release(); }
};
// Owns exactly one reference. Building it from a raw pointer adds none, so it fits pointers that a
// call has handed over with a reference already counted.
template <typename T> using ComRef = std::unique_ptr<T, ReleaseCom>;

// Takes over the BSTR and frees it after copying, so the caller must not use it again. The length
// comes from SysStringLen, which keeps embedded null characters, and a null BSTR gives an empty
// string.
std::wstring Taken(BSTR text) {
    std::wstring taken(text ? text : L"", text ? SysStringLen(text) : 0);
    SysFreeString(text);
    return taken;
}

// The reference that QueryInterface adds passes to the result, and `object` keeps its own. T must
// be the interface that `iid` names, because the cast from void* cannot check it.
template <typename T> ComRef<T> Query(IUnknown* object, const IID& iid) {
    void* found = nullptr;
    EXPECT_EQ(object->QueryInterface(iid, &found), S_OK);
    return ComRef<T>(static_cast<T*>(found));
}

// Offsets in UTF-16 units, with the end excluded: a caret has both equal, and a surrogate pair
// takes two.
struct Span {
    std::size_t start;
    std::size_t end;
    friend bool operator==(const Span&, const Span&) = default;
};

// Start and end of `range` as offsets from the document's start.
Span SpanOf(uia::ITextRangeProvider* range, uia::ITextRangeProvider* document) {
    // Works on a clone of the document's range, so `document` itself stays whole and can be used
    // for the next case.
    ComRef<uia::ITextRangeProvider> probe;
    {
        uia::ITextRangeProvider* clone = nullptr;
        EXPECT_EQ(document->Clone(&clone), S_OK);
        probe.reset(clone);
    }
    // The probe starts at 0 and only its end moves, so the length of its text is the offset asked
    // for. For a range {5, 8} the probe holds 5 characters and then 8.
    const auto offset = [&](uia::TextPatternRangeEndpoint endpoint) {
        probe->MoveEndpointByRange(uia::TextPatternRangeEndpoint_End, range, endpoint);
        BSTR text = nullptr;
        probe->GetText(-1, &text);
        return Taken(text).size();
    };
    return {offset(uia::TextPatternRangeEndpoint_Start), offset(uia::TextPatternRangeEndpoint_End)};
}

// Each test gets a host window with a label and the box, and three interfaces of the box's
// automation element. The tests change the box through window messages and read it through these
// interfaces, or the other way round.
class EditAutomationTest : public testing::Test {
protected:
    void SetUp() override {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        RegisterLongEditClass(instance);
        host_ = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 120, nullptr,
                                nullptr, instance, nullptr);
        ASSERT_NE(host_, nullptr);
        // Made just before the box, so it is the label in front of it, from which the element
        // takes its name.
        CreateWindowExW(0, L"STATIC", L"入力(&I)", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, host_,
                        nullptr, instance, nullptr);
        box_ = CreateWindowExW(WS_EX_CLIENTEDGE, kLongEditClassName, L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 80, 10, 240, 20,
                               host_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBoxId)),
                               instance, nullptr);
        ASSERT_NE(box_, nullptr);
        // In an edit box's messages a limit of 0 asks for the greatest length, not for none.
        SendMessageW(box_, EM_SETLIMITTEXT, 0, 0);
        // Shown without being activated, so that running the tests does not take the foreground
        // from another window.
        ShowWindow(host_, SW_SHOWNOACTIVATE);
        // The fixture releases this pointer later, so the call has to hand over a reference of its
        // own.
        element_.reset(LongEditAutomationElement(box_));
        ASSERT_NE(element_, nullptr);
        value_ = Query<uia::IValueProvider>(element_.get(), uia::kIidValueProvider);
        text_ = Query<uia::ITextProvider>(element_.get(), uia::kIidTextProvider);
    }
    // The interfaces are released while the box still exists. `host_` is null when a test has
    // destroyed the window itself; otherwise destroying it takes the label and the box along.
    void TearDown() override {
        text_.reset();
        value_.reset();
        element_.reset();
        if (host_) DestroyWindow(host_);
    }

    // A string result belongs to the caller, and the tests free it by passing its bstrVal to
    // Taken.
    VARIANT Property(PROPERTYID id) const {
        VARIANT value;
        EXPECT_EQ(element_->GetPropertyValue(id, &value), S_OK) << id;
        return value;
    }
    std::wstring Value() const {
        BSTR value = nullptr;
        EXPECT_EQ(value_->get_Value(&value), S_OK);
        return Taken(value);
    }
    ComRef<uia::ITextRangeProvider> Document() const {
        uia::ITextRangeProvider* range = nullptr;
        EXPECT_EQ(text_->get_DocumentRange(&range), S_OK);
        return ComRef<uia::ITextRangeProvider>(range);
    }
    // The range of the selection from `start` to `end`, made as EM_SETSEL makes it.
    ComRef<uia::ITextRangeProvider> Selected(std::size_t start, std::size_t end) const {
        // This really changes the box's selection, so a later call moves it away from where an
        // earlier one left it; ranges already handed out must not follow.
        SendMessageW(box_, EM_SETSEL, start, static_cast<LPARAM>(end));
        SAFEARRAY* ranges = nullptr;
        EXPECT_EQ(text_->GetSelection(&ranges), S_OK);
        // Starts at -1 so that a missing or empty array fails the check below; an upper bound of 0
        // means one element.
        LONG last = -1;
        SafeArrayGetUBound(ranges, 1, &last);
        EXPECT_EQ(last, 0); // one selection
        IUnknown* first = nullptr;
        LONG index = 0;
        // The element comes out with a reference of its own, so the array can be destroyed at
        // once. `held` gives that reference back after Query has taken another for the result.
        SafeArrayGetElement(ranges, &index, &first);
        SafeArrayDestroy(ranges);
        ComRef<IUnknown> held(first);
        return Query<uia::ITextRangeProvider>(first, uia::kIidTextRangeProvider);
    }
    // A maxLength of -1 asks for the whole text of the range.
    static std::wstring TextOf(uia::ITextRangeProvider* range, int maxLength = -1) {
        BSTR text = nullptr;
        EXPECT_EQ(range->GetText(maxLength, &text), S_OK);
        return Taken(text);
    }

    HWND host_ = nullptr;
    HWND box_ = nullptr;
    ComRef<IRawElementProviderSimple> element_;
    ComRef<uia::IValueProvider> value_;
    ComRef<uia::ITextProvider> text_;
};

TEST_F(EditAutomationTest, TheElementIsAnEditNamedByItsLabel) {
    VARIANT type = Property(uia::kControlTypeProperty);
    EXPECT_EQ(type.vt, VT_I4);
    EXPECT_EQ(type.lVal, uia::kEditControlType);
    VARIANT name = Property(uia::kNameProperty);
    ASSERT_EQ(name.vt, VT_BSTR);
    // The label's text is 入力(&I); the & only marks the access key and must not be read out as part
    // of the name.
    EXPECT_EQ(Taken(name.bstrVal), L"入力(I)");
    VARIANT id = Property(uia::kAutomationIdProperty);
    ASSERT_EQ(id.vt, VT_BSTR);
    EXPECT_EQ(Taken(id.bstrVal), L"7");
    const std::pair<PROPERTYID, bool> flags[] = {
        {uia::kIsPasswordProperty, false},
        {uia::kIsKeyboardFocusableProperty, true},
        {uia::kIsValuePatternAvailableProperty, true},
        {uia::kIsTextPatternAvailableProperty, true},
        {uia::kValueIsReadOnlyProperty, false},
    };
    for (const auto& [property, on] : flags) {
        const VARIANT flag = Property(property);
        EXPECT_EQ(flag.vt, VT_BOOL) << property;
        // A VARIANT's true is VARIANT_TRUE, which is -1 and not 1, so the flags are compared with
        // the named constants.
        EXPECT_EQ(flag.boolVal, on ? VARIANT_TRUE : VARIANT_FALSE) << property;
    }
    SetFocus(box_);
    // The expected value is taken from GetFocus, so the check holds even where the system did not
    // give the box the focus.
    EXPECT_EQ(Property(uia::kHasKeyboardFocusProperty).boolVal,
              GetFocus() == box_ ? VARIANT_TRUE : VARIANT_FALSE);
    SetFocus(host_);
    EXPECT_EQ(Property(uia::kHasKeyboardFocusProperty).boolVal, VARIANT_FALSE);
    EXPECT_EQ(Property(30000 /* runtime id: the host's */).vt, VT_EMPTY);
    ProviderOptions options{};
    EXPECT_EQ(element_->get_ProviderOptions(&options), S_OK);
    EXPECT_TRUE(options & ProviderOptions_ServerSideProvider);
}

// Sets the text once by message and once through the Value pattern, and reads each back by the
// other way.
TEST_F(EditAutomationTest, TheValueIsTheTextAndSettingItGoesInAsTyped) {
    const std::wstring text = L"あい\xD83D\xDE00x";
    SetWindowTextW(box_, text.c_str());
    EXPECT_EQ(Value(), text);
    EXPECT_EQ(value_->SetValue(L"新しい\xD83D\xDE00"), S_OK);
    EXPECT_EQ(WindowText(box_), L"新しい\xD83D\xDE00");
    // Through the box's own door: the input box's rule applies.
    KeepCp932Input(box_);
    EXPECT_EQ(value_->SetValue(L"あ\xD83D\xDE00"), S_OK);
    // The emoji has no CP932 form and turns into a single question mark, although it is two UTF-16
    // units.
    EXPECT_EQ(Value(), L"あ?");
    // Starts as TRUE so that a call which leaves it untouched fails the check. After
    // EM_SETREADONLY the same interface must give the new state, so it cannot be kept from before.
    BOOL readOnly = TRUE;
    EXPECT_EQ(value_->get_IsReadOnly(&readOnly), S_OK);
    EXPECT_FALSE(readOnly);
    SendMessageW(box_, EM_SETREADONLY, TRUE, 0);
    EXPECT_EQ(value_->get_IsReadOnly(&readOnly), S_OK);
    EXPECT_TRUE(readOnly);
    // Refused with an error and without effect: the text from the last accepted SetValue is still
    // there.
    EXPECT_EQ(value_->SetValue(L"x"), uia::kInvalidOperation);
    EXPECT_EQ(Value(), L"あ?");
}

// In this text い is at 1 and the pair at 2 and 3, so the span from 1 to 4 holds both whole.
TEST_F(EditAutomationTest, TheSelectionIsARangeAndARangeSelects) {
    SetWindowTextW(box_, L"あい\xD83D\xDE00x");
    const auto selected = Selected(1, 4);
    EXPECT_EQ(TextOf(selected.get()), L"い\xD83D\xDE00");
    EXPECT_EQ(TextOf(selected.get(), 1), L"い");
    const auto caret = Selected(2, 2);
    EXPECT_EQ(TextOf(caret.get()), L"");
    EXPECT_EQ(TextOf(Document().get()), L"あい\xD83D\xDE00x");
    // Making `caret` moved the box's selection to 2, so Select has to bring back 1 to 4 from the
    // range's own offsets.
    EXPECT_EQ(selected->Select(), S_OK);
    DWORD start = 0, end = 0;
    SendMessageW(box_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 4u);
    uia::SupportedTextSelection supported{};
    EXPECT_EQ(text_->get_SupportedTextSelection(&supported), S_OK);
    EXPECT_EQ(supported, uia::SupportedTextSelection_Single);
}

TEST_F(EditAutomationTest, RangesCompareCloneAndMoveByCharactersWordsAndTheDocument) {
    // Words as Ctrl+Right goes: "82A0 " from 0, "41 " from 5; the pair at 8 is one character.
    const std::wstring text = L"82A0 41 \xD83D\xDE00x";
    SetWindowTextW(box_, text.c_str());
    const auto document = Document();
    // Move shifts the whole range, MoveStart and MoveEnd one endpoint, and Expand grows the range
    // to the unit around it.
    enum class Op { Expand, Move, MoveStart, MoveEnd };
    struct Case {
        const char* name;
        Span from;
        Op op;
        uia::TextUnit unit;
        int count;
        Span to;
        int moved;
    };
    using enum uia::TextUnit;
    // Offsets run to 11: words start at 0, 5 and 8, and the pair fills 8 and 9. From 7, a hundred
    // characters end after three steps: 8, 10, 11. A caret that moves stays a caret, but {0, 1}
    // moved by a word becomes the whole word {5, 8}. Moving the start of {0, 3} two words takes it
    // to 8, past the end, which is pulled along to give {8, 8}.
    const Case cases[] = {
        {"a pair is one character", {8, 8}, Op::Expand, TextUnit_Character, 0, {8, 10}, 0},
        {"a word takes its blank", {6, 6}, Op::Expand, TextUnit_Word, 0, {5, 8}, 0},
        {"a line is the document", {6, 6}, Op::Expand, TextUnit_Line, 0, {0, 11}, 0},
        {"the document", {3, 4}, Op::Expand, TextUnit_Document, 0, {0, 11}, 0},
        {"a caret by characters", {0, 0}, Op::Move, TextUnit_Character, 2, {2, 2}, 2},
        {"over the pair to the end", {7, 7}, Op::Move, TextUnit_Character, 100, {11, 11}, 3},
        {"a word to the next", {0, 1}, Op::Move, TextUnit_Word, 1, {5, 8}, 1},
        {"a word back", {6, 7}, Op::Move, TextUnit_Word, -1, {0, 5}, -1},
        {"the document stays", {0, 11}, Op::Move, TextUnit_Document, 1, {0, 11}, 0},
        {"the end on a character", {0, 0}, Op::MoveEnd, TextUnit_Character, 1, {0, 1}, 1},
        {"the start past the end", {0, 3}, Op::MoveStart, TextUnit_Word, 2, {8, 8}, 2},
    };
    for (const Case& c : cases) {
        const auto range = Selected(c.from.start, c.from.end);
        // Expanding reports no count, so this 0 is what its cases compare with.
        int moved = 0;
        switch (c.op) {
        case Op::Expand:
            EXPECT_EQ(range->ExpandToEnclosingUnit(c.unit), S_OK);
            break;
        case Op::Move:
            EXPECT_EQ(range->Move(c.unit, c.count, &moved), S_OK);
            break;
        case Op::MoveStart:
        case Op::MoveEnd:
            EXPECT_EQ(range->MoveEndpointByUnit(c.op == Op::MoveStart
                                                    ? uia::TextPatternRangeEndpoint_Start
                                                    : uia::TextPatternRangeEndpoint_End,
                                                c.unit, c.count, &moved),
                      S_OK);
            break;
        }
        EXPECT_EQ(SpanOf(range.get(), document.get()), c.to) << c.name;
        EXPECT_EQ(moved, c.moved) << c.name;
    }

    const auto range = Selected(1, 3);
    uia::ITextRangeProvider* raw = nullptr;
    ASSERT_EQ(range->Clone(&raw), S_OK);
    const ComRef<uia::ITextRangeProvider> clone(raw);
    BOOL same = FALSE;
    EXPECT_EQ(range->Compare(clone.get(), &same), S_OK);
    EXPECT_TRUE(same);
    int moved = 0;
    // Moving the clone must leave `range` where it was. The clone's start is then further on, so
    // comparing the starts gives a negative sign one way and a positive one the other.
    clone->Move(TextUnit_Character, 1, &moved);
    EXPECT_EQ(range->Compare(clone.get(), &same), S_OK);
    EXPECT_FALSE(same);
    int order = 0;
    EXPECT_EQ(range->CompareEndpoints(uia::TextPatternRangeEndpoint_Start, clone.get(),
                                      uia::TextPatternRangeEndpoint_Start, &order),
              S_OK);
    EXPECT_LT(order, 0);
    EXPECT_EQ(clone->CompareEndpoints(uia::TextPatternRangeEndpoint_Start, range.get(),
                                      uia::TextPatternRangeEndpoint_Start, &order),
              S_OK);
    EXPECT_GT(order, 0);
    EXPECT_EQ(range->CompareEndpoints(uia::TextPatternRangeEndpoint_End, range.get(),
                                      uia::TextPatternRangeEndpoint_End, &order),
              S_OK);
    // `order` was positive before this comparison, so a 0 here must have been written by the call.
    EXPECT_EQ(order, 0);
}

// The loop adds 13 characters at a time until it reaches three million, which ends at 3,000,010.
TEST_F(EditAutomationTest, ARowOfMillionsOfCharactersIsReadOnlyUpToTheAskedLength) {
    std::string row;
    while (row.size() < 3'000'000)
        row += "82A0 8740 41 ";
    SetLongEditAsciiText(box_, row);
    const auto document = Document();
    EXPECT_EQ(TextOf(document.get(), 100), std::wstring(row.begin(), row.begin() + 100));
    EXPECT_EQ(TextOf(document.get(), 0), L"");
    BSTR text = nullptr;
    // Of the negative lengths only -1 has a meaning; others are refused.
    EXPECT_EQ(document->GetText(-2, &text), E_INVALIDARG);
    // A word at the far end is found from its neighbours alone.
    const auto end = Selected(row.size() - 1, row.size() - 1);
    EXPECT_EQ(end->ExpandToEnclosingUnit(uia::TextUnit_Word), S_OK);
    // The caret was put before the final blank, at 3,000,009, and the word around it starts two
    // characters earlier.
    EXPECT_EQ(TextOf(end.get()), L"41 ");
}

// The references held by the fixture and by `range` stay valid after the window is gone, and each
// call then reports that the element is not available.
TEST_F(EditAutomationTest, TheElementOutlivesTheBoxAndSaysItIsGone) {
    SetWindowTextW(box_, L"abc");
    const auto range = Document();
    DestroyWindow(host_);
    // Cleared so that TearDown does not destroy the window a second time.
    host_ = nullptr;
    const auto gone = uia::kElementNotAvailable;
    BSTR value = nullptr;
    EXPECT_EQ(value_->get_Value(&value), gone);
    EXPECT_EQ(value_->SetValue(L"x"), gone);
    VARIANT property;
    EXPECT_EQ(element_->GetPropertyValue(uia::kControlTypeProperty, &property), gone);
    EXPECT_EQ(range->GetText(-1, &value), gone);
    EXPECT_EQ(range->Select(), gone);
    uia::ITextRangeProvider* document = nullptr;
    EXPECT_EQ(text_->get_DocumentRange(&document), gone);
    EXPECT_EQ(document, nullptr);
}

// A box no client asks for makes no element and raises nothing, however it is used.
TEST(EditAutomationIdleTest, ABoxNobodyAsksForMakesNothing) {
    // Made without the fixture, whose SetUp asks for the element and would already have started
    // what this test expects not to happen.
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterLongEditClass(instance);
    const HWND box = CreateWindowExW(0, kLongEditClassName, L"", WS_POPUP, 0, 0, 200, 20, nullptr,
                                     nullptr, instance, nullptr);
    ASSERT_NE(box, nullptr);
    SetWindowTextW(box, L"あいう");
    SendMessageW(box, EM_SETSEL, 0, 2);
    SendMessageW(box, WM_CHAR, L'x', 1);
    SendMessageW(box, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)); // not UI Automation
    EXPECT_FALSE(LongEditServesAutomation(box));
    // Only a request with UI Automation's root id makes the element; the OBJID_CLIENT request
    // before it came by the same message and made none.
    SendMessageW(box, WM_GETOBJECT, 0, static_cast<LPARAM>(uia::kRootObjectId));
    EXPECT_TRUE(LongEditServesAutomation(box));
    DestroyWindow(box);
}

} // namespace
} // namespace quillan::win32

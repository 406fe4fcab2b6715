/*
 * Answers UI Automation for an edit box. EditAutomation makes one provider on first use, keeps a
 * reference to it and cuts it off from the box when it is destroyed; the provider, counted by COM,
 * may live on in a client's hands. Provider methods that need the box test source_ first and
 * answer kGone once it is null, and those that may allocate run inside ComGuarded, so that an
 * exception becomes an HRESULT. source_ has no lock: the code relies on the calls arriving on the
 * box's own thread.
 */
#include "edit_automation.h"

#include "edit_automation_provider.h"

#include <string>

namespace quillan::win32 {

namespace {

constexpr HRESULT kGone = uia::kElementNotAvailable;

// The caller owns the string. Call this only inside ComGuarded, which turns the bad_alloc into
// E_OUTOFMEMORY.
BSTR MakeBstr(std::wstring_view text) {
    const BSTR string = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!string) throw std::bad_alloc();
    return string;
}

void SetBool(VARIANT* value, bool on) {
    value->vt = VT_BOOL;
    // VARIANT_TRUE is -1, so a C++ bool cannot be stored as it is.
    value->boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
}

// The box's name is its label, the static text made just before it, as for a system EDIT
// control; without one it has none.
std::wstring LabelOf(HWND box) {
    // A new child window goes below its siblings in the z-order, so the previous window is the one
    // made just before. A class name too long for the buffer is cut to 15 characters and so cannot
    // be taken for "Static".
    const HWND previous = GetWindow(box, GW_HWNDPREV);
    wchar_t className[16] = {};
    if (!previous || !GetClassNameW(previous, className, 16) ||
        lstrcmpiW(className, L"Static") != 0)
        return {};
    // The extra unit is room for the NUL that GetWindowTextW writes; the resize then cuts the
    // string to the count really copied, which leaves the NUL out.
    std::wstring label(static_cast<std::size_t>(GetWindowTextLengthW(previous)) + 1, L'\0');
    label.resize(static_cast<std::size_t>(
        GetWindowTextW(previous, label.data(), static_cast<int>(label.size()))));
    // An ampersand marks the access key; two stand for one.
    std::wstring name;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // The step past an ampersand takes the next character as it is: "&Find" gives "Find" and
        // "A && B" gives "A & B". A lone ampersand at the end is dropped.
        if (label[i] == L'&' && ++i == label.size()) break;
        name += label[i];
    }
    return name;
}

// One range in a SAFEARRAY of VT_UNKNOWN, as GetSelection and GetVisibleRanges answer.
HRESULT RangeArray(EditAutomationProvider& element, TextSpan span, SAFEARRAY** ranges) {
    *ranges = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
    if (!*ranges) return E_OUTOFMEMORY;
    uia::ITextRangeProvider* range = MakeTextRange(element, span.start, span.end);
    LONG index = 0;
    const HRESULT result = SafeArrayPutElement(*ranges, &index, range); // takes its own reference
    // The reference from MakeTextRange is given up whether or not the put succeeded; on success
    // the array keeps the range alive.
    range->Release();
    if (FAILED(result)) {
        // On failure the caller gets null and not an array with an empty slot.
        SafeArrayDestroy(*ranges);
        *ranges = nullptr;
    }
    return result;
}

} // namespace

HRESULT EditAutomationProvider::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // Each of the three interfaces has its own IUnknown base, so the cast picks the pointer that
    // fits the id. IUnknown must give the same pointer every time, since COM clients compare it to
    // tell whether two interfaces belong to one object.
    if (iid == IID_IUnknown || iid == uia::kIidRawElementProviderSimple) {
        *object = static_cast<IRawElementProviderSimple*>(this);
    } else if (iid == uia::kIidValueProvider) {
        *object = static_cast<uia::IValueProvider*>(this);
    } else if (iid == uia::kIidTextProvider) {
        *object = static_cast<uia::ITextProvider*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG EditAutomationProvider::Release() {
    // The count is kept in a local because references_ is gone after the delete. The destructor is
    // private, so the object can end only here.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT EditAutomationProvider::get_ProviderOptions(ProviderOptions* options) {
    if (!options) return E_POINTER;
    // Without COM threading, UI Automation calls in on the box's own thread.
    *options = ProviderOptions_ServerSideProvider;
    return S_OK;
}

HRESULT EditAutomationProvider::GetPatternProvider(PATTERNID pattern, IUnknown** provider) {
    if (!provider) return E_POINTER;
    *provider = nullptr;
    if (!source_) return kGone;
    if (pattern == uia::kValuePattern) {
        *provider = static_cast<uia::IValueProvider*>(this);
    } else if (pattern == uia::kTextPattern) {
        *provider = static_cast<uia::ITextProvider*>(this);
    } else {
        // A pattern the box lacks is no error: the answer is S_OK with a null provider.
        return S_OK;
    }
    AddRef();
    return S_OK;
}

HRESULT EditAutomationProvider::GetPropertyValue(PROPERTYID property, VARIANT* value) {
    if (!value) return E_POINTER;
    // Done before the test of source_, so the caller holds a valid VT_EMPTY on failure too.
    VariantInit(value);
    if (!source_) return kGone;
    return ComGuarded([&] {
        const HWND box = source_->AutomationWindow();
        switch (property) {
        case uia::kControlTypeProperty:
            value->vt = VT_I4;
            value->lVal = uia::kEditControlType;
            break;
        case uia::kNameProperty:
            if (const std::wstring name = LabelOf(box); !name.empty()) {
                // The type is set only after the string exists. If MakeBstr throws, the variant is
                // still VT_EMPTY and the caller will not try to free a string that was never made.
                value->bstrVal = MakeBstr(name);
                value->vt = VT_BSTR;
            }
            break;
        case uia::kAutomationIdProperty:
            // An id of 0 counts as none, and the value stays VT_EMPTY.
            if (const int id = GetDlgCtrlID(box)) {
                value->bstrVal = MakeBstr(std::to_wstring(id));
                value->vt = VT_BSTR;
            }
            break;
        case uia::kIsPasswordProperty:
            SetBool(value, false);
            break;
        case uia::kIsKeyboardFocusableProperty:
            SetBool(value, IsWindowEnabled(box) != FALSE);
            break;
        case uia::kHasKeyboardFocusProperty:
            // GetFocus knows only the calling thread's focus, so this is right only on the box's
            // thread.
            SetBool(value, GetFocus() == box);
            break;
        case uia::kIsEnabledProperty:
            SetBool(value, IsWindowEnabled(box) != FALSE);
            break;
        case uia::kIsValuePatternAvailableProperty:
        case uia::kIsTextPatternAvailableProperty:
            SetBool(value, true);
            break;
        case uia::kValueIsReadOnlyProperty:
            SetBool(value, source_->AutomationReadOnly());
            break;
        case uia::kValueValueProperty:
            value->bstrVal = MakeBstr(source_->AutomationText());
            value->vt = VT_BSTR;
            break;
        default:
            break; // VT_EMPTY: the host's answer stands
        }
        return S_OK;
    });
}

HRESULT EditAutomationProvider::get_HostRawElementProvider(IRawElementProviderSimple** host) {
    if (!host) return E_POINTER;
    *host = nullptr;
    if (!source_) return kGone;
    // The host provider is the system's own for the window; it supplies what GetPropertyValue
    // leaves empty.
    return uia::HostProviderFromHwnd(source_->AutomationWindow(), host);
}

HRESULT EditAutomationProvider::SetValue(LPCWSTR value) {
    if (!source_) return kGone;
    if (!value) return E_INVALIDARG;
    // Disabled is tested before read-only, so a box that is both answers kElementNotEnabled.
    if (!IsWindowEnabled(source_->AutomationWindow())) return uia::kElementNotEnabled;
    if (source_->AutomationReadOnly()) return uia::kInvalidOperation;
    return ComGuarded([&] {
        source_->AutomationSetText(value);
        return S_OK;
    });
}

HRESULT EditAutomationProvider::get_Value(BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    if (!source_) return kGone;
    // The caller frees the string. If making it throws, *value stays null.
    return ComGuarded([&] {
        *value = MakeBstr(source_->AutomationText());
        return S_OK;
    });
}

HRESULT EditAutomationProvider::get_IsReadOnly(BOOL* readOnly) {
    if (!readOnly) return E_POINTER;
    if (!source_) return kGone;
    *readOnly = source_->AutomationReadOnly();
    return S_OK;
}

HRESULT EditAutomationProvider::GetSelection(SAFEARRAY** ranges) {
    if (!ranges) return E_POINTER;
    *ranges = nullptr;
    if (!source_) return kGone;
    // There is one range even when nothing is selected: start and end are then equal and the range
    // is empty.
    return ComGuarded([&] { return RangeArray(*this, source_->AutomationSelection(), ranges); });
}

HRESULT EditAutomationProvider::GetVisibleRanges(SAFEARRAY** ranges) {
    if (!ranges) return E_POINTER;
    *ranges = nullptr;
    if (!source_) return kGone;
    return ComGuarded([&] { return RangeArray(*this, source_->AutomationVisibleSpan(), ranges); });
}

HRESULT EditAutomationProvider::RangeFromChild(IRawElementProviderSimple*,
                                               uia::ITextRangeProvider** range) {
    if (!range) return E_POINTER;
    *range = nullptr;
    return source_ ? E_INVALIDARG : kGone; // the box has no child elements
}

HRESULT EditAutomationProvider::RangeFromPoint(uia::UiaPoint point,
                                               uia::ITextRangeProvider** range) {
    if (!range) return E_POINTER;
    *range = nullptr;
    if (!source_) return kGone;
    return ComGuarded([&] {
        // The point comes in screen coordinates as doubles, and the casts drop the fraction. Only
        // x picks the position, so a point above or below the text still finds one. The range is
        // empty, with both ends at that position.
        POINT at{static_cast<LONG>(point.x), static_cast<LONG>(point.y)};
        ScreenToClient(source_->AutomationWindow(), &at);
        const std::size_t pos = source_->AutomationPositionAt(at.x);
        *range = MakeTextRange(*this, pos, pos);
        return S_OK;
    });
}

HRESULT EditAutomationProvider::get_DocumentRange(uia::ITextRangeProvider** range) {
    if (!range) return E_POINTER;
    *range = nullptr;
    if (!source_) return kGone;
    return ComGuarded([&] {
        *range = MakeTextRange(*this, 0, source_->AutomationText().size());
        return S_OK;
    });
}

HRESULT
EditAutomationProvider::get_SupportedTextSelection(uia::SupportedTextSelection* supported) {
    if (!supported) return E_POINTER;
    // Single agrees with GetSelection, whose array holds one range.
    if (!source_) return kGone;
    *supported = uia::SupportedTextSelection_Single;
    return S_OK;
}

EditAutomation::~EditAutomation() {
    if (!provider_) return;
    // Disconnecting comes first, so a call that arrives during the steps below finds no source.
    // Those steps still ask source_ for its window, so the source must outlive this object. The
    // Release gives up only the reference held here, and a client's own keeps the provider alive.
    provider_->Disconnect();
    // UI Automation lets go of what it holds for the window, and clients learn the element went.
    uia::ReturnRawElementProvider(source_.AutomationWindow(), 0, 0, nullptr);
    uia::DisconnectProvider(provider_->Element());
    provider_->Release();
}

std::optional<LRESULT> EditAutomation::OnGetObject(WPARAM wParam, LPARAM lParam) {
    // The object id is 32 bits wide. Narrowing lParam first makes the comparison hold on 64-bit
    // Windows whether the upper half was filled with zeros or with the sign.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != uia::kRootObjectId) return std::nullopt;
    IRawElementProviderSimple* element = Element();
    const LRESULT result =
        uia::ReturnRawElementProvider(source_.AutomationWindow(), wParam, lParam, element);
    // Gives back the reference Element added for this call; provider_ keeps its own.
    element->Release();
    return result;
}

IRawElementProviderSimple* EditAutomation::Element() {
    // A new provider starts with one reference, which provider_ keeps until the destructor. The
    // AddRef below makes it two, and the caller must release the second.
    if (!provider_) provider_ = new EditAutomationProvider(source_);
    provider_->AddRef();
    return provider_->Element();
}

void EditAutomation::Raise(EVENTID id) {
    // Only a box some client has asked for, and only while clients listen.
    if (provider_ && uia::ClientsAreListening())
        uia::RaiseAutomationEvent(provider_->Element(), id);
}

// The event carries only the element and an id, so a client that hears it has to ask for the text
// again; the source should hold the new text by then.
void EditAutomation::TextChanged() {
    Raise(uia::kTextChangedEvent);
}

void EditAutomation::SelectionChanged() {
    Raise(uia::kTextSelectionChangedEvent);
}

} // namespace quillan::win32

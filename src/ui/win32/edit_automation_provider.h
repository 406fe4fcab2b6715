// The COM objects behind EditAutomation: the element, which holds the box's source until the
// box goes, and the text ranges it hands out. Internal to edit_automation.cpp and
// edit_text_range.cpp.
#pragma once

#include "edit_automation.h"
#include "ui_automation_api.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <new>

namespace quillan::win32 {

// Runs a COM method's body: nothing may cross into the caller.
template <typename Body> HRESULT ComGuarded(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

class EditAutomationProvider final : public IRawElementProviderSimple,
                                     public uia::IValueProvider,
                                     public uia::ITextProvider {
public:
    explicit EditAutomationProvider(EditAutomationSource& source) : source_(&source) {}

    // The box is going: from now on every call answers UIA_E_ELEMENTNOTAVAILABLE.
    void Disconnect() { source_ = nullptr; }
    EditAutomationSource* Source() const { return source_; }
    IRawElementProviderSimple* Element() { return this; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override;

    // IRawElementProviderSimple
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override;
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override;
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override;

    // IValueProvider
    HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override;
    HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override;

    // ITextProvider
    HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** ranges) override;
    HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** ranges) override;
    HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* child,
                                             uia::ITextRangeProvider** range) override;
    HRESULT STDMETHODCALLTYPE RangeFromPoint(uia::UiaPoint point,
                                             uia::ITextRangeProvider** range) override;
    HRESULT STDMETHODCALLTYPE get_DocumentRange(uia::ITextRangeProvider** range) override;
    HRESULT STDMETHODCALLTYPE
    get_SupportedTextSelection(uia::SupportedTextSelection* supported) override;

private:
    ~EditAutomationProvider() = default;

    std::atomic<ULONG> references_{1};
    EditAutomationSource* source_;
};

// A new range over [start, end) of the element's text, with one reference.
uia::ITextRangeProvider* MakeTextRange(EditAutomationProvider& element, std::size_t start,
                                       std::size_t end);

} // namespace quillan::win32

// The edit box as UI Automation sees it, for screen readers and other assistive programs: an
// Edit element with the Value and Text patterns. Nothing is made until a client asks for the
// element with WM_GETOBJECT, and events go out only while clients listen, so a box that no
// client asks for costs nothing. The element outlives the box if a client holds on to it, and
// then answers UIA_E_ELEMENTNOTAVAILABLE.
#pragma once

#include "caret_stops.h"

#include <windows.h>

#include <uiautomationcore.h>

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillan::win32 {

// What the box shows and does for the element. Positions count UTF-16 units.
class EditAutomationSource {
public:
    virtual HWND AutomationWindow() const = 0;
    virtual std::wstring_view AutomationText() const = 0;
    virtual TextSpan AutomationSelection() const = 0;
    virtual TextSpan AutomationVisibleSpan() = 0;
    virtual bool AutomationReadOnly() const = 0;
    virtual void AutomationSelect(std::size_t start, std::size_t end) = 0;
    // A new text from a client, which goes in as WM_SETTEXT's would.
    virtual void AutomationSetText(std::wstring_view text) = 0;
    virtual void AutomationShow(std::size_t pos) = 0;
    // The part of a span in view, in client coordinates; none when none of it shows.
    virtual std::optional<RECT> AutomationSpanBounds(std::size_t start, std::size_t end) = 0;
    virtual std::size_t AutomationPositionAt(int clientX) = 0;

protected:
    ~EditAutomationSource() = default;
};

class EditAutomationProvider;

// The box's part: it answers WM_GETOBJECT and tells of changes.
class EditAutomation {
public:
    explicit EditAutomation(EditAutomationSource& source) : source_(source) {}
    ~EditAutomation(); // the element goes on without the box
    EditAutomation(const EditAutomation&) = delete;
    EditAutomation& operator=(const EditAutomation&) = delete;

    // WM_GETOBJECT for UI Automation's object id; nullopt for any other object id.
    std::optional<LRESULT> OnGetObject(WPARAM wParam, LPARAM lParam);
    // The element, made on first use, with a reference for the caller.
    IRawElementProviderSimple* Element();
    bool Serving() const { return provider_ != nullptr; }

    void TextChanged();
    void SelectionChanged();

private:
    void Raise(EVENTID id);

    EditAutomationSource& source_;
    EditAutomationProvider* provider_ = nullptr;
};

} // namespace quillan::win32

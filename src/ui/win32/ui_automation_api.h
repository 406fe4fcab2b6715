// The parts of UI Automation's provider API that mingw-w64's headers lack or cannot give C++
// (uiautomationcoreapi.h names a parameter "new"): the value and text patterns' interfaces,
// their constants, and the functions of uiautomationcore.dll, which has no import library
// here. The functions are looked up once, on first use, so a box that no client asks for loads
// nothing.
#pragma once

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

namespace quillan::win32::uia {

// WM_GETOBJECT brings this in lParam. It is a 32-bit LONG, so lParam should be cut to that width
// before comparing, as its upper half may not carry the sign on 64-bit Windows.
inline constexpr LONG kRootObjectId = -25; // UiaRootObjectId
// The literal is too large for a signed 32-bit value; the cast makes it the negative HRESULT that
// FAILED() recognises. The same holds for the two below.
inline constexpr HRESULT kElementNotEnabled = static_cast<HRESULT>(0x80040200);
inline constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);
inline constexpr HRESULT kInvalidOperation = static_cast<HRESULT>(0x80131509);

// These numbers are UI Automation's own and clients send and compare them as they are, so none may
// be renumbered.
inline constexpr PROPERTYID kControlTypeProperty = 30003;
inline constexpr PROPERTYID kNameProperty = 30005;
inline constexpr PROPERTYID kHasKeyboardFocusProperty = 30008;
inline constexpr PROPERTYID kIsKeyboardFocusableProperty = 30009;
inline constexpr PROPERTYID kIsEnabledProperty = 30010;
inline constexpr PROPERTYID kAutomationIdProperty = 30011;
inline constexpr PROPERTYID kIsPasswordProperty = 30019;
inline constexpr PROPERTYID kIsTextPatternAvailableProperty = 30040;
inline constexpr PROPERTYID kIsValuePatternAvailableProperty = 30043;
inline constexpr PROPERTYID kValueValueProperty = 30045;
inline constexpr PROPERTYID kValueIsReadOnlyProperty = 30046;
inline constexpr PATTERNID kValuePattern = 10002;
inline constexpr PATTERNID kTextPattern = 10014;
inline constexpr CONTROLTYPEID kEditControlType = 50004;
inline constexpr EVENTID kTextSelectionChangedEvent = 20014;
inline constexpr EVENTID kTextChangedEvent = 20015;
inline constexpr TEXTATTRIBUTEID kIsReadOnlyAttribute = 40015;

// The values cross the COM boundary as plain numbers and run from the smallest unit to the
// largest, apart from Format, whose extent depends on the text.
enum TextUnit {
    TextUnit_Character = 0,
    TextUnit_Format = 1,
    TextUnit_Word = 2,
    TextUnit_Line = 3,
    TextUnit_Paragraph = 4,
    TextUnit_Page = 5,
    TextUnit_Document = 6,
};

enum TextPatternRangeEndpoint {
    TextPatternRangeEndpoint_Start = 0,
    TextPatternRangeEndpoint_End = 1,
};

enum SupportedTextSelection {
    SupportedTextSelection_None = 0,
    SupportedTextSelection_Single = 1,
    SupportedTextSelection_Multiple = 2,
};

// Passed by value to RangeFromPoint, so its size and the order of its fields are part of the
// binary interface. The coordinates are the screen's, not the window's.
struct UiaPoint {
    double x;
    double y;
};

// {d6dd68d1-86fd-4332-8666-9abedea2d24c}
inline constexpr IID kIidRawElementProviderSimple = {
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};
// {c7935180-6fb3-4201-b174-7df73adbf64a}
inline constexpr IID kIidValueProvider = {
    0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
// {3589c92c-63f3-4367-99bb-ada653b77cf2}
inline constexpr IID kIidTextProvider = {
    0x3589c92c, 0x63f3, 0x4367, {0x99, 0xbb, 0xad, 0xa6, 0x53, 0xb7, 0x7c, 0xf2}};
// {5347ad7b-c355-46f8-aff5-909033582f63}
inline constexpr IID kIidTextRangeProvider = {
    0x5347ad7b, 0xc355, 0x46f8, {0xaf, 0xf5, 0x90, 0x90, 0x33, 0x58, 0x2f, 0x63}};

// Clients call by position in the vtable, so the order of the methods is fixed: after IUnknown's
// three, SetValue is the fourth entry. Adding, moving or overloading a method here or in the
// interfaces below would send calls to the wrong one. The struct carries no IID; QueryInterface
// has to compare with kIidValueProvider.
struct IValueProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
    // The caller frees the string with SysFreeString, so each call has to hand out a BSTR of its
    // own.
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
};

struct ITextRangeProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Clone(ITextRangeProvider** clone) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compare(ITextRangeProvider* range, BOOL* same) = 0;
    // The result is negative, zero or positive as this range's endpoint lies before, at or after
    // the target's.
    virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(TextPatternRangeEndpoint endpoint,
                                                       ITextRangeProvider* target,
                                                       TextPatternRangeEndpoint targetEndpoint,
                                                       int* order) = 0;
    virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(TextUnit unit) = 0;
    // Finding nothing is no failure: the answer is S_OK with a null range. The same goes for
    // FindText.
    virtual HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID attribute, VARIANT value,
                                                    BOOL backward, ITextRangeProvider** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                               ITextRangeProvider** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID attribute,
                                                        VARIANT* value) = 0;
    // A flat array of doubles, four to a rectangle: left, top, width, height. Text over two lines
    // thus gives eight.
    virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** rectangles) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** element) = 0;
    // A maxLength of -1 means no limit.
    virtual HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* text) = 0;
    // The count is signed and `moved` tells how far it really went: asked for -5 with three units
    // before the range, it is -3.
    virtual HRESULT STDMETHODCALLTYPE Move(TextUnit unit, int count, int* moved) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(TextPatternRangeEndpoint endpoint,
                                                         TextUnit unit, int count, int* moved) = 0;
    // An endpoint that passes the other one takes it along, so the range becomes empty and never
    // runs backwards.
    virtual HRESULT STDMETHODCALLTYPE
    MoveEndpointByRange(TextPatternRangeEndpoint endpoint, ITextRangeProvider* target,
                        TextPatternRangeEndpoint targetEndpoint) = 0;
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL alignToTop) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** children) = 0;
};

struct ITextProvider : IUnknown {
    // The array holds IUnknown pointers, one to a range, and the caller releases them with the
    // array.
    virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** ranges) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** ranges) = 0;
    virtual HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple* child,
                                                     ITextRangeProvider** range) = 0;
    virtual HRESULT STDMETHODCALLTYPE RangeFromPoint(UiaPoint point,
                                                     ITextRangeProvider** range) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DocumentRange(ITextRangeProvider** range) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    get_SupportedTextSelection(SupportedTextSelection* supported) = 0;
};

// uiautomationcore.dll's functions; each answers as it would when the library or the function
// is missing: no provider, no host, no listeners.
LRESULT ReturnRawElementProvider(HWND window, WPARAM wParam, LPARAM lParam,
                                 IRawElementProviderSimple* provider);
HRESULT HostProviderFromHwnd(HWND window, IRawElementProviderSimple** provider);
// Lets a caller skip the work of raising events when nobody would receive them.
bool ClientsAreListening();
HRESULT RaiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID id);
// Makes UI Automation let go of its references to the provider, which clients could otherwise hold
// past the life of what it describes.
HRESULT DisconnectProvider(IRawElementProviderSimple* provider);

} // namespace quillan::win32::uia

#pragma once
// The HTML engine's function table, as the program reaches it: the built-in module
// "sciter.dll" exports "SciterAPI", which answers the one table of the process. The program
// never links the engine; it loads the module by name and calls through the table.
//
// The module is registered by the object library qv_platform_html_module, whose initialiser
// runs ahead of the default initialisation priority: a program's static objects may load
// "sciter.dll" during static initialisation, whatever the link order, and whether or not the
// program names anything of this folder. Linking qv_platform_html alone registers nothing.
#include "platform/base/Types.h"
#include "platform/html/SciterValue.h"
#include "platform/resources/ResourceModule.h"

namespace platform::html {

// An opened page archive; null for none.
struct PageArchiveRecord;
using PageArchiveHandle = PageArchiveRecord*;

// An element of a document, held by a handle the element operations check. Events this layer
// raises for the whole document pass the root's handle.
struct ElementRecord;
using ElementHandle = ElementRecord*;

// Results of the element operations.
inline constexpr UINT kDomOk = 0;
inline constexpr UINT kDomInvalidWindow = 1;
inline constexpr UINT kDomInvalidHandle = 2;
inline constexpr UINT kDomPassiveHandle = 3; // a held element that left its document
inline constexpr UINT kDomInvalidParameter = 4;
inline constexpr UINT kDomOperationFailed = 5;
inline constexpr UINT kDomNotFound = 6;

// Areas of SciterGetElementLocation: a box and what it is relative to.
inline constexpr UINT kRootRelative = 0x01;
inline constexpr UINT kViewRelative = 0x04;
inline constexpr UINT kContentBox = 0x00;
inline constexpr UINT kBorderBox = 0x20;
inline constexpr UINT kMarginBox = 0x30;

// Where SciterSetElementHtml puts the markup.
inline constexpr UINT kSetContent = 0;
inline constexpr UINT kReplaceElement = 3;

// A match of SciterSelectElements; TRUE stops the search.
using SciterElementCallback = BOOL (*)(ElementHandle element, LPVOID parameter);
// Receivers of text, valid during the call.
using WideTextReceiver = void (*)(LPCWSTR text, UINT length, LPVOID parameter);
using ByteReceiver = void (*)(const BYTE* bytes, UINT length, LPVOID parameter);

// Options of SciterSetOption.
inline constexpr UINT kOptionUxTheming = 11;

// Notifications of the host callback.
inline constexpr UINT kNotifyLoadData = 1;
inline constexpr UINT kNotifyAttachBehavior = 4; // never sent: pages name no engine behaviours

// What a load-data request is for.
enum class ResourceKind : UINT { Html = 0, Image = 1, Style = 2 };

struct SciterNotification {
    UINT code;
    HWND window;
};
// Code kNotifyLoadData: a URL the document needs, absolute. The host answers 0 and hands the
// bytes over with SciterDataReady (during the call or later, until the document is replaced),
// 0 without data to leave the request to the engine (which loads nothing itself: no files, no
// network, so it fails), or 1 to drop it.
struct SciterLoadDataNotification {
    UINT code;
    HWND window;
    LPCWSTR uri; // valid during the call
    ResourceKind kind;
};
inline constexpr UINT kLoadOk = 0;
inline constexpr UINT kLoadDiscard = 1;
using SciterHostCallback = UINT (*)(SciterNotification* notification, LPVOID parameter);

// Event groups of the event procedure. Draw, method, scripting-method, script-machine and
// gesture events are never raised: pages draw through their style sheets, and native methods
// are called directly.
inline constexpr UINT kHandleInitialization = 0x0;
inline constexpr UINT kHandleMouse = 0x1;
inline constexpr UINT kHandleKey = 0x2;
inline constexpr UINT kHandleFocus = 0x4;
inline constexpr UINT kHandleScroll = 0x8;
inline constexpr UINT kHandleTimer = 0x10;
inline constexpr UINT kHandleSize = 0x20;
inline constexpr UINT kHandleDraw = 0x40;
inline constexpr UINT kHandleDataArrived = 0x80;
inline constexpr UINT kHandleBehaviorEvent = 0x100;
inline constexpr UINT kHandleMethodCall = 0x200;
inline constexpr UINT kHandleScriptingMethodCall = 0x400;
inline constexpr UINT kHandleScriptMachineCall = 0x800;
inline constexpr UINT kHandleGesture = 0x2000;
inline constexpr UINT kHandleAll = 0xFFFF;
// The group asking a handler for its subscription: it answers TRUE with the groups written to
// the UINT its parameters point at.
inline constexpr UINT kSubscriptionsRequest = 0xFFFFFFFF;

// The phase flag of an event's command: set while the event goes from the root down to its
// target, clear on the way back up.
inline constexpr UINT kSinking = 0x8000;

// Initialisation commands: an element handler gets attach when it is attached. Detach is never
// sent: handlers go with their document, whose owner may have freed their objects by then.
inline constexpr UINT kBehaviorAttach = 0;
inline constexpr UINT kBehaviorDetach = 1;
struct InitializationParameters {
    UINT cmd;
};

// Mouse commands.
inline constexpr UINT kMouseEnter = 0;
inline constexpr UINT kMouseLeave = 1;
inline constexpr UINT kMouseMove = 2;
inline constexpr UINT kMouseUp = 3;
inline constexpr UINT kMouseDown = 4;
inline constexpr UINT kMouseDoubleClick = 5;
inline constexpr UINT kMouseWheel = 6;
// Buttons.
inline constexpr UINT kMainMouseButton = 1;
inline constexpr UINT kPropMouseButton = 2;
inline constexpr UINT kMiddleMouseButton = 4;
// Keyboard state.
inline constexpr UINT kControlKeyPressed = 1;
inline constexpr UINT kShiftKeyPressed = 2;
inline constexpr UINT kAltKeyPressed = 4;
struct MouseParameters {
    UINT cmd;
    ElementHandle target;
    POINT pos;      // relative to the target's border box
    POINT posView;  // relative to the window's client area
    UINT buttons;   // for down, up and double click: the button; else those held
    UINT altState;  // keyboard state
    INT wheelDelta; // wheel: the notches, forward positive
};

// Key commands.
inline constexpr UINT kKeyDown = 0;
inline constexpr UINT kKeyUp = 1;
inline constexpr UINT kKeyChar = 2;
struct KeyParameters {
    UINT cmd;
    ElementHandle target;
    UINT keyCode; // the virtual key; for char, the character
    UINT altState;
};

struct TimerParameters {
    UINT_PTR timerId;
};

// Behaviour events.
inline constexpr UINT kButtonClick = 0;
inline constexpr UINT kHyperlinkClick = 0x80;
inline constexpr UINT kDocumentReady = 0xC3;
// Raised on a pager element when its document is cut into pages; the reason is the page count.
inline constexpr UINT kPaginationEnd = 0xE2;
inline constexpr UINT kPopupShown = 0xF0;
inline constexpr UINT kPopupDismissed = 0xF1;
struct BehaviorEventParameters {
    UINT cmd; // the event code with its phase flag
    ElementHandle target;
    ElementHandle element; // the source: the button, the anchor or the popup
    UINT_PTR reason;       // the page count of kPaginationEnd; else 0
    SciterValue data;
};
// True: handled.
using ElementEventProc = BOOL (*)(LPVOID tag, ElementHandle element, UINT group, LPVOID parameters);

using SciterApiEntry = const struct SciterFunctions* (*)();

struct SciterFunctions {
    // Opens an archive over `bytes` (which must outlive the handle: stored items are answered
    // in place). The whole directory is checked first; null when any of it is damaged.
    PageArchiveHandle (*SciterOpenArchive)(const BYTE* bytes, UINT length);
    // The item at `path` (relative, "/" between folders): its bytes, valid while the archive is
    // open, and its length; length 0 (and FALSE) when the archive has no such item or its
    // stored bytes do not inflate to its size.
    BOOL (*SciterGetArchiveItem)(PageArchiveHandle archive, LPCWSTR path, const BYTE** bytes, UINT* length);
    BOOL (*SciterCloseArchive)(PageArchiveHandle archive);
    // Process-wide options (window null): UX theming answers TRUE and changes nothing, as the
    // layer's controls are drawn the one way; unknown options answer FALSE.
    BOOL (*SciterSetOption)(HWND window, UINT option, UINT_PTR value);

    // The engine's part of a window procedure: messages come to it first, on the window's
    // thread. Not handled (and nothing touched) for a window that is gone or belongs to
    // another thread, and for every message the engine leaves to the window's own procedure.
    LRESULT (*SciterProcND)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled);
    void (*SciterSetCallback)(HWND window, SciterHostCallback callback, LPVOID parameter);
    // The bytes become the content of `uri`, which the window's document asked for; dropped
    // (FALSE) when it did not, or asked in a document since replaced.
    BOOL (*SciterDataReady)(HWND window, LPCWSTR uri, const BYTE* data, UINT length);
    // Events of every element of the window reach `procedure` with `tag`, as the root's handler
    // (groups: the subscription bits; kSubscriptionsRequest asks the handler).
    BOOL (*SciterWindowAttachEventHandler)(HWND window, ElementEventProc procedure, LPVOID tag, UINT subscription);
    // Requests `url` and makes its answer the window's new document; FALSE, leaving the window
    // without a document, when the request fails.
    BOOL (*SciterLoadFile)(HWND window, LPCWSTR url);
    // Lays the document out and paints it now.
    BOOL (*SciterUpdateWindow)(HWND window);

    // Holding an element keeps its handle valid after it left its document; operations on it
    // then answer kDomPassiveHandle.
    UINT (*Sciter_UseElement)(ElementHandle element);
    UINT (*Sciter_UnuseElement)(ElementHandle element);
    // The root element; null (and kDomOk) while the window has no document.
    UINT (*SciterGetRootElement)(HWND window, ElementHandle* root);
    // The elements below `element` matching the CSS selector (UTF-8), in document order.
    UINT (*SciterSelectElements)(ElementHandle element, LPCSTR selector, SciterElementCallback callback,
                                 LPVOID parameter);
    // Null (and kDomOk) for the root.
    UINT (*SciterGetParentElement)(ElementHandle element, ElementHandle* parent);
    // As laid out last; `areas`: a box and kRootRelative or kViewRelative.
    UINT (*SciterGetElementLocation)(ElementHandle element, RECT* location, UINT areas);
    // The attribute's value with its character references decoded; kDomNotFound, without a call
    // of the receiver, when the element has no such attribute.
    UINT (*SciterGetAttributeByNameCB)(ElementHandle element, LPCSTR name, WideTextReceiver receiver,
                                      LPVOID parameter);
    // The element's markup (UTF-8), with itself (outer) or its content only.
    UINT (*SciterGetElementHtmlCB)(ElementHandle element, BOOL outer, ByteReceiver receiver, LPVOID parameter);
    // The markup (a fragment, repaired as parsed) replaces the content (kSetContent) or the
    // element itself (kReplaceElement, never the root). The new elements ask for their pictures
    // and includes at once; the document is styled and laid out again at the next idle message
    // or paint.
    UINT (*SciterSetElementHtml)(ElementHandle element, const BYTE* html, UINT length, UINT where);
    // The text replaces the content; null or length 0 clears it.
    UINT (*SciterSetElementText)(ElementHandle element, LPCWSTR text, UINT length);
    // Closes the popup the element is in (or is).
    UINT (*SciterHidePopup)(ElementHandle element);
    // A handler that sees the element's events and those of the elements inside it; its
    // groups are what it answers to kSubscriptionsRequest, all when it does not answer.
    UINT (*SciterAttachEventHandler)(ElementHandle element, ElementEventProc procedure, LPVOID tag);
    // A native method registered on the element, or a native function of its document's page
    // behaviour. An unknown name answers FALSE with the error string "<name> is not a function"
    // in `result`, which must be an initialised value.
    BOOL (*SciterCallScriptingMethod)(ElementHandle element, LPCSTR name, const SciterValue* arguments, UINT count,
                                      SciterValue* result);
    BOOL (*SciterCallScriptingFunction)(ElementHandle element, LPCSTR name, const SciterValue* arguments,
                                        UINT count, SciterValue* result);

    // Values (SciterValue.h).
    UINT (*ValueInit)(SciterValue* value);
    UINT (*ValueClear)(SciterValue* value);
    UINT (*ValueCopy)(SciterValue* destination, const SciterValue* source);
    UINT (*ValueStringData)(const SciterValue* value, LPCWSTR* chars, UINT* length);
    UINT (*ValueStringDataSet)(SciterValue* value, LPCWSTR chars, UINT length, UINT units);
    UINT (*ValueIntData)(const SciterValue* value, INT* data);
    UINT (*ValueIntDataSet)(SciterValue* value, INT data, UINT type, UINT units);
    UINT (*ValueSetValueToKey)(SciterValue* value, const SciterValue* key, const SciterValue* item);
};

// The module's export "SciterAPI": the table, the same for the life of the process.
const SciterFunctions* SciterAPI();

// The export as GetProcAddress answers it, and the call of what it answered: exports are kept
// as one generic function type, which these convert from and to.
FARPROC SciterApiExport();
const SciterFunctions* CallSciterApi(FARPROC entry);

}

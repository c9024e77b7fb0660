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
#include "platform/resources/ResourceModule.h"

namespace platform::html {

// An opened page archive; null for none.
struct PageArchiveRecord;
using PageArchiveHandle = PageArchiveRecord*;

// An element of a document; the element operations come with the element layer. Events this
// layer raises for the whole document pass null.
struct ElementRecord;
using ElementHandle = ElementRecord*;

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

// Event groups of the event procedure, and the behaviour events this layer raises.
inline constexpr UINT kHandleBehaviorEvent = 0x100;
inline constexpr UINT kDocumentReady = 0xC3;
inline constexpr UINT kSinking = 0x8000;
struct BehaviorEventParameters {
    UINT cmd; // the event code with its phase flag
    ElementHandle target;
    ElementHandle element;
    UINT_PTR reason;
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
    // Events of the whole window reach `procedure` with `tag` (groups: the subscription bits).
    BOOL (*SciterWindowAttachEventHandler)(HWND window, ElementEventProc procedure, LPVOID tag, UINT subscription);
    // Requests `url` and makes its answer the window's new document; FALSE, leaving the window
    // without a document, when the request fails.
    BOOL (*SciterLoadFile)(HWND window, LPCWSTR url);
    // Lays the document out and paints it now.
    BOOL (*SciterUpdateWindow)(HWND window);
};

// The module's export "SciterAPI": the table, the same for the life of the process.
const SciterFunctions* SciterAPI();

// The export as GetProcAddress answers it, and the call of what it answered: exports are kept
// as one generic function type, which these convert from and to.
FARPROC SciterApiExport();
const SciterFunctions* CallSciterApi(FARPROC entry);

}

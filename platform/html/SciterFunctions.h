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

// Options of SciterSetOption.
inline constexpr UINT kOptionUxTheming = 11;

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
};

// The module's export "SciterAPI": the table, the same for the life of the process.
const SciterFunctions* SciterAPI();

// The export as GetProcAddress answers it, and the call of what it answered: exports are kept
// as one generic function type, which these convert from and to.
FARPROC SciterApiExport();
const SciterFunctions* CallSciterApi(FARPROC entry);

}

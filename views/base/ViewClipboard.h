#pragma once
// What a view's copy to the clipboard uses outside the view class: the picture taken once the
// view's images are loaded (waiting for them under a cancellable dialog), clipboard blocks made
// of several pieces, and the Internet shortcut file that carries the image link.
#include "platform/base/GlobalMemory.h"
#include "platform/base/Types.h"
#include "platform/gdi/BitmapFunctions.h"

#include <cstddef>
#include <initializer_list>
#include <string>

class CBaseView;

namespace views {

// One piece of a global block: `size` bytes from `data`.
struct GlobalPiece {
    std::size_t size = 0;
    const void* data = nullptr;
};

// One block of the summed sizes, allocated with `flags`, holding the pieces in order, unlocked;
// null when the sum is 0, overflows or the allocation fails. A piece without data stays zero
// when GMEM_ZEROINIT is among the flags.
HGLOBAL AllocGlobalFromPieces(UINT flags, std::initializer_list<GlobalPiece> pieces);

struct CapturedViewImage {
    // False when the user cancelled the wait for the view's images.
    bool completed = false;
    // The caller's; null when the view is not loaded or cannot be drawn.
    HBITMAP bitmap = nullptr;
};

// The view's picture as RenderViewToDib makes it, once its images are loaded. While they are
// still loading, a modal wait dialog with a Cancel button shows over the thread's main window
// and a worker thread watches the view's loading progress every 100 ms.
CapturedViewImage CaptureViewImage(CBaseView& view, BITMAPINFOHEADER& header, void*& bits);

// The name of the shortcut file in the temporary folder.
inline constexpr wchar_t kImageShortcutFileName[] = L"quenry.url";

// Writes "[InternetShortcut]\nURL=<link>\n" as the shortcut file of the private temporary folder,
// whole: under a temporary name in the same folder first, then renamed over the file, so that a
// reader never sees half of it. The file's path; empty when the folder is not available or the
// file cannot be written (a previous file then stays as it was).
std::wstring WriteImageShortcutFile(const std::string& link);
}

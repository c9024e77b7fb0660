// The working area's cursors: the sizing cursors over its splitters, and the layout-edit tools'
// cursors while one of them is the frame's mouse mode.
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/SplitterCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/splitters/CSplitterPreviewWnd.h"

#include <mutex>
#include <utility>

namespace {

// The splitter cursor last shown by any working area of the process: its resource number and
// the cursor, the loaded resource's own (destroyed once another id took its place and the new
// cursor is set) or, without that resource, the system's shared one (never destroyed).
struct SplitCursorCache {
    // Guards the three members below.
    std::mutex lock;
    UINT id = 0;
    HCURSOR cursor = nullptr;
    platform::GdiHandle<HCURSOR, &DestroyCursor> owned;
};

SplitCursorCache& GetSplitCursorCache()
{
    static SplitCursorCache cache;
    return cache;
}

}

std::int32_t CWorkingAreaWnd::GetEditToolKind(std::int32_t mouseMode)
{
    // Two modes per tool, in the order of the tools' buttons.
    static constexpr std::int32_t kKinds[] = {2, 1, 3, 5, 4, 6, 7};
    if (!IsLayoutEditMode(mouseMode))
        return 0;
    return kKinds[(mouseMode - kFirstLayoutEditMode) / 2];
}

WORD CWorkingAreaWnd::GetEditToolCursorId(std::int32_t kind)
{
    constexpr WORD kFirstToolCursor = 781;
    return kind >= 1 && kind <= 7 ? static_cast<WORD>(kFirstToolCursor + kind - 1) : WORD{0};
}

void CWorkingAreaWnd::SetSplitCursor()
{
    const bool column = m_splitterHit.columnSplitter != -1;
    const bool row = m_splitterHit.rowSplitter != -1;
    if (!column && !row) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return;
    }
    const UINT id = column && row ? AFX_IDC_SMALLARROWS : (column ? AFX_IDC_HSPLITBAR : AFX_IDC_VSPLITBAR);
    const LPCWSTR system = column && row ? IDC_SIZEALL : (column ? IDC_SIZEWE : IDC_SIZENS);
    SplitCursorCache& cache = GetSplitCursorCache();
    platform::GdiHandle<HCURSOR, &DestroyCursor> replaced;
    {
        const std::lock_guard lock(cache.lock);
        if (cache.id != id || cache.cursor == nullptr) {
            platform::GdiHandle<HCURSOR, &DestroyCursor> loaded(static_cast<HCURSOR>(::LoadImageW(
                AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(id)), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));
            cache.cursor = loaded ? loaded.Get() : ::LoadCursorW(nullptr, system);
            cache.id = id;
            replaced = std::exchange(cache.owned, std::move(loaded));
        }
        // Set while the cache is held, so that no other area can replace and destroy this
        // cursor in between; the cursor it replaced goes only once the new one is set.
        ::SetCursor(cache.cursor);
    }
}

BOOL CWorkingAreaWnd::OnSetCursor(HWND window, UINT hitTest, UINT)
{
    if (m_hostMode != kEmbeddedHostMode) {
        if (const std::int32_t kind = GetEditToolKind(GetFrameMouseMode()); kind != 0) {
            if (const HCURSOR cursor =
                    ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(GetEditToolCursorId(kind)))) {
                ::SetCursor(cursor);
                return TRUE;
            }
        } else if (hitTest == HTCLIENT && window == GetSafeHwnd() && m_splitterHandler.IsDragging()) {
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}

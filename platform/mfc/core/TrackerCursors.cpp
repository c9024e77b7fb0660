#include "platform/mfc/core/TrackerCursors.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CRectTracker.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"

HCURSOR LoadTrackerCursor(int handle)
{
    static constexpr UINT kCursors[] = {AFX_IDC_TRACKNWSE, AFX_IDC_TRACKNESW, AFX_IDC_TRACKNWSE, AFX_IDC_TRACKNESW,
                                        AFX_IDC_TRACKNS,   AFX_IDC_TRACKWE,   AFX_IDC_TRACKNS,   AFX_IDC_TRACKWE,
                                        AFX_IDC_MOVE4WAY,  AFX_IDC_MOVE4WAY};
    static const LPCWSTR kSystemCursors[] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                             IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL,  IDC_SIZEALL};
    if (handle < 0 || handle > 9)
        return nullptr;
    HCURSOR cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(kCursors[handle])));
    if (cursor == nullptr)
        cursor = ::LoadCursorW(nullptr, kSystemCursors[handle]);
    return cursor;
}

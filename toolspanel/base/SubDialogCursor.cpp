/*
 * Chooses the cursor for a sub-dialog from a forced cursor or a hit-test code. SetSubDialogCursor
 * sets it and reports whether it did, relying on BorderCursorOf for the shape.
 */
#include "toolspanel/base/SubDialogCursor.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "ui/dialogs/CSkinnedDialog.h"

namespace toolspanel {

HCURSOR BorderCursorOf(UINT hitTest)
{
    LPCWSTR shape = nullptr;
    switch (hitTest) {
    case HTCAPTION:
    case HTSYSMENU:
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
        shape = IDC_ARROW;
        break;
    case HTLEFT:
    case HTRIGHT:
        shape = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        shape = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        shape = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        shape = IDC_SIZENESW;
        break;
    default:
        return nullptr;
    }
    // System cursors are shared, so callers must not destroy the handle.
    return ::LoadCursorW(nullptr, shape);
}

bool SetSubDialogCursor(const CSkinnedDialog& dialog, HCURSOR forced, UINT hitTest)
{
    // Tested first, so a forced cursor wins even when the dialog is not resizing.
    if (forced != nullptr) {
        ::SetCursor(forced);
        return true;
    }
    if (!dialog.IsResizing())
        return false;
    // A code such as HTCLIENT gives null here and is left to the default handling.
    const HCURSOR border = BorderCursorOf(hitTest);
    if (border == nullptr)
        return false;
    ::SetCursor(border);
    return true;
}

}

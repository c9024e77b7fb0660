#pragma once
// The OnChildNotify of a control object with a DrawItem overridable: its own WM_DRAWITEM,
// reflected by its parent, is drawn by DrawItem and answered TRUE; everything else goes to the
// object's reflected map entries.
#include "platform/mfc/core/CWnd.h"

namespace platform {

template <class Control>
BOOL DrawReflectedItem(Control& control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM || lParam == 0)
        return control.CWnd::OnChildNotify(message, wParam, lParam, result);
    control.DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    if (result != nullptr)
        *result = TRUE;
    return TRUE;
}

}

#pragma once
// Driving the class library's popup menus in tests: the thread's messages run with the active
// popup taking the keys first, as the thread's pre-translation gives them to it, and the screen
// places of a popup's items for injected pointer input.
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/window/MessageFunctions.h"

namespace qvtest {

inline void PumpWithPopups()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu();
        if (active != nullptr && active->PreTranslateMessage(&message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Closes the thread's open popup chain, if there is one, and runs what its closing posted.
inline void CloseOpenPopups()
{
    if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
        active->CloseMenu(TRUE);
    PumpWithPopups();
}

// The screen rectangle of item `index` of the popup, as its bar laid it out.
inline CRect ItemRectOf(CMFCPopupMenu* popup, int index)
{
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    CRect rect = bar->GetButton(index)->Rect();
    bar->ClientToScreen(&rect);
    return rect;
}

// The screen centre of item `index` of the popup.
inline POINT ItemCentreOf(CMFCPopupMenu* popup, int index)
{
    const CRect rect = ItemRectOf(popup, index);
    return POINT{rect.CenterPoint().x, rect.CenterPoint().y};
}
}

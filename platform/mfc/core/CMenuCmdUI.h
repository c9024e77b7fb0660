#pragma once
// The update request of one menu item: the item is named by its menu and position, and the
// handler's answers change the item in place.
#include "platform/mfc/core/CCmdUI.h"

class CMenuCmdUI : public CCmdUI {
public:
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    // A chosen radio item's mark is the menu dot, which the menu bars draw as a radio mark.
    void SetRadio(BOOL on = TRUE) override;
    void SetText(LPCWSTR text) override;
};

class CFrameWnd;

namespace platform {
// Routes an update request for every item of `popup` through `target`. With `autoEnable`,
// commands below 0xF000 that no handler enabled or disabled follow the existence of a command
// handler. Submenu items are asked by their submenu's first command and never greyed here.
void UpdateMenuItems(CCmdTarget* target, CMenu* popup, BOOL autoEnable);
}

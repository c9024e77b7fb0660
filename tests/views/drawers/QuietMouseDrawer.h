#pragma once
// The mouse side of a test drawer that answers nothing: every handler returns 0 and it is never
// hot. Drawers that take some of the mouse override those handlers only.
#include "platform/base/Types.h"
#include "views/drawers/CMouseDrawer.h"

namespace drawertest {

class QuietMouseDrawer : public views::CMouseDrawer {
public:
    UINT OnLButtonDblClk(UINT, POINT) override { return 0; }
    UINT OnLButtonDown(UINT, POINT) override { return 0; }
    UINT OnLButtonUp(UINT, POINT) override { return 0; }
    UINT OnMouseMove(UINT, POINT) override { return 0; }
    UINT OnMouseLeave() override { return 0; }
    bool IsHot() override { return false; }
    UINT OnTimer(UINT_PTR) override { return 0; }
};

}

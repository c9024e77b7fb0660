#pragma once
// The subclasser of a frame's MDI client: one per client window, deleted with it.
#include "ui/controls/CSubclassWnd.h"

class CSubclassMDIClientAreaWnd : public CSubclassWnd {
public:
    CSubclassMDIClientAreaWnd() = default;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

#include "platform/controls/ButtonControl.h"

namespace platform {

LRESULT ButtonControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Default(message, wParam, lParam);
}

LRESULT ButtonWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<ButtonControl>(window, message, wParam, lParam);
}

}

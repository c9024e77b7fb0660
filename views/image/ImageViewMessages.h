#pragma once
// Messages other parts of the program send an image view.
#include "platform/window/Messages.h"

namespace views {

// The view shows a string of the language pack in a message box: wParam the string's number,
// lParam the box's style. A second request while the view's box is open is dropped, so that a
// sender that asks from a paint does not stack boxes.
inline constexpr UINT kShowStringMessageBox = WM_USER + 30;

}

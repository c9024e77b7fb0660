#pragma once
// The click of the pickers' toolbar buttons: the whole button (not only its arrow) opens the
// popup, a second click closes it, and a click the bar reports with a delay (the mouse resting
// on the button) or one on a button inside a popup does nothing.
#include "platform/base/Types.h"

class CMFCPopupMenu;
class CMFCToolBarMenuButton;
class CWnd;

namespace frames {

// `clickedOnMenu` and `popup` are the button's own marks of a click on its menu part and of its
// open popup. TRUE when the click was the button's.
BOOL ToggleDropDownPopup(CMFCToolBarMenuButton& button, CWnd* window, BOOL delay, BOOL menuMode, BOOL& clickedOnMenu,
                         CMFCPopupMenu*& popup);

}

#pragma once
// The cursor a tool sub-dialog shows over its own window: a cursor it forces (the arrow while one
// of its menus owns the mouse, for instance) or, while the dialog has the resizing frame, the
// arrow over the caption parts and the sizing arrows over its borders.
#include "platform/base/Types.h"

class CSkinnedDialog;

namespace toolspanel {

// The cursor of a border hit-test code: the arrow for the caption, system menu, minimise,
// maximise and close codes, the sizing arrows for the eight border codes; null for any other.
HCURSOR BorderCursorOf(UINT hitTest);
// WM_SETCURSOR of the dialog: the forced cursor when there is one, else the border cursor of
// `hitTest` while the dialog has its resizing frame. False when neither applies and the default
// handling decides.
bool SetSubDialogCursor(const CSkinnedDialog& dialog, HCURSOR forced, UINT hitTest);

}

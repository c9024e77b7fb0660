#pragma once
// The colour a control's parent chooses for it through a control-colour message
// (WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC): the edit skin and the combo skin paint in that colour;
// the static skins paint with the brush itself.
#include "platform/base/Types.h"

// The colour of the brush `control`'s parent answers `message` with, the message carrying `dc`:
// that of a solid brush, white for a brush that cannot be read; `fallback` without a parent,
// without a brush, or for a brush of any other kind (hatched, pattern, hollow), whose single
// colour means nothing to paint with.
COLORREF ParentControlColor(HWND control, HDC dc, UINT message, COLORREF fallback);

// The brush `parent` paints `control` with as a static, the message carrying `dc`: the parent's
// answer to WM_CTLCOLORSTATIC, else the default window procedure's answer for the parent.
HBRUSH ParentStaticBrush(HWND parent, HWND control, HDC dc);
// Whether `brush` is a hollow one, which asks for the parent's background to show through.
bool IsHollowBrush(HBRUSH brush);

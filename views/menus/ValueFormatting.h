#pragma once
// How the views write numbers: the decimals follow how fine one stored step is in displayed
// units and how large the shown values can get, so that a CT value prints as an integer, a value
// with a fine rescale slope with decimals and a tiny or huge value in exponent form. Also the
// small menu helpers the views' context menus share.
#include "platform/base/Types.h"

#include <string>

class CMenu;

namespace views {

// `step` is the displayed value of one stored step, `magnitude` an upper bound of the absolute
// values shown, `digits` the decimals asked; `fixed` makes the plain forms use exactly `digits`
// decimals. Values that are no finite number print as "%g" ("nan", "inf").
std::wstring FormatNumberWithExponent(double step, double value, double magnitude, int digits, bool fixed);
// Scales `value` by powers of ten until 1 <= |value| < 10 and answers the decimal exponent;
// 0 (value left as it is) for 0 and for a value that is no finite number.
int NormalizeMantissa(double& value);
// "%4.2lf".
std::wstring FormatFixed42(double value);
// "%g".
std::wstring FormatGeneral(double value);

// The first submenu of the menu resource, taken out of it: the caller owns it. Null when the
// resource is missing or its first item opens no submenu.
[[nodiscard]] HMENU TakeFirstSubmenu(UINT resource);
// Inserts `popup` into `menu` before `position` (by position or by command as `flags` says;
// position -1 by position appends) under the text of the string `titleId`. The menu owns the
// popup once inserted; when the insertion fails the popup is destroyed. Whether it was inserted.
bool InsertPopupWithTitle(HMENU menu, UINT position, UINT flags, HMENU popup, UINT titleId);
// Makes the item of `menu` with `command` a popup of `source` (with `useFirstSubmenu`, of the
// source's first submenu), keeping the item's text. The popup then belongs to `menu`: a first
// submenu is taken out of the source, a whole source is detached from its object. False when a
// menu is missing, the source is empty or has no submenu asked for, or the menu has no such item;
// else the modification's answer.
bool ReplaceMenuItemByPopup(CMenu* menu, CMenu* source, unsigned command, bool useFirstSubmenu);
}

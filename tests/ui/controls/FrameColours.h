#pragma once
// The colours of the controls' frames, written out here rather than taken from the controls'
// own constants, so that a control whose constant is wrong paints a wrong frame and fails.
#include "platform/base/Types.h"

namespace uitest {

// The one-pixel frame round wrapped lists, list boxes, trees and client edges of the light look.
inline constexpr COLORREF kListFrame = RGB(130, 135, 144);

// The one-pixel outline of an edit, combo box or date picker drawn without a control style, by
// state.
inline constexpr COLORREF kPlainNormalOutline = RGB(219, 223, 230);
inline constexpr COLORREF kPlainHotOutline = RGB(197, 218, 237);
inline constexpr COLORREF kPlainFocusedOutline = RGB(181, 207, 231);
inline constexpr COLORREF kPlainDisabledOutline = RGB(175, 175, 175);

}

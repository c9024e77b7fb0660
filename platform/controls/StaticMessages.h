#pragma once
// The "Static" control's styles, messages and notifications.
#include "platform/resources/DialogStyles.h"
#include "platform/window/ControlMessages.h"

// The types and flags templates hold are with the other template styles; these complete them.
inline constexpr DWORD SS_GRAYRECT = 0x0005;
inline constexpr DWORD SS_BLACKFRAME = 0x0007;
inline constexpr DWORD SS_GRAYFRAME = 0x0008;
inline constexpr DWORD SS_WHITEFRAME = 0x0009;
inline constexpr DWORD SS_SIMPLE = 0x000B;
inline constexpr DWORD SS_TYPEMASK = 0x001F;

// wParam: the icon; answer: the previous one.
inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;
// wParam: IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR; lParam: the image; answer: the previous one.
inline constexpr UINT STM_SETIMAGE = 0x0172;
// wParam: the kind asked; answer: the image when the static holds one of that kind.
inline constexpr UINT STM_GETIMAGE = 0x0173;

// WM_COMMAND codes of statics with SS_NOTIFY.
inline constexpr UINT STN_CLICKED = 0;
inline constexpr UINT STN_DBLCLK = 1;
inline constexpr UINT STN_ENABLE = 2;
inline constexpr UINT STN_DISABLE = 3;

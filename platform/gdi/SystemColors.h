#pragma once
// The system colours of a standard light desktop, and a brush of each that is never deleted.
#include "platform/base/Types.h"

inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
// The pale background and the text of tooltips.
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
// The highest index listed above.
inline constexpr int COLOR_LASTINDEX = COLOR_INFOBK;
// The names of the three-dimensional look for the button colours above.
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT;

// 0 for an index not listed above.
DWORD GetSysColor(int index);
// Null for an index not listed above. The brush survives DeleteObject. Window classes whose
// background brush is given as COLOR_x + 1 are painted with GetSysColorBrush(COLOR_x).
HBRUSH GetSysColorBrush(int index);

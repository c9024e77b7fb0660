#pragma once
// The class library's cursors of split windows, by resource number: the four-way arrows of a
// crossing of splitters, and the bars of a vertical splitter (moved left and right) and of a
// horizontal one (moved up and down). A program that wants them carries their pictures in its
// resources; without them the system's sizing cursors take their place.
#include "platform/base/Types.h"

inline constexpr UINT AFX_IDC_SMALLARROWS = 30979;
inline constexpr UINT AFX_IDC_HSPLITBAR = 30980;
inline constexpr UINT AFX_IDC_VSPLITBAR = 30981;

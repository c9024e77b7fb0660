#pragma once
// Menu templates as packs hold them: a run of items in menu order, each
//   u32 flags (MF_ bits below), u32 command, u32 text length L, then L + 1 UTF-32 code points
//   ending in 0 (L is 0 for a separator).
// The items of a pop-up (MF_POPUP) follow it directly; the last item of every level has MF_END.
#include "platform/base/Types.h"

inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_END = 0x0080;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_HELP = 0x4000;

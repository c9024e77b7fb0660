#pragma once
// The dialog template of the skinned message box, built in memory: the dialog with its caption
// and font, the hidden button stripe (991) and the hidden model button (992) the layout measures.
#include "platform/base/Types.h"

#include <string_view>
#include <vector>

inline constexpr int kMessageBoxStripeId = 991;
inline constexpr int kMessageBoxFakeButtonId = 992;

// The template's bytes, each part aligned to 4 bytes; `topmost` gives the dialog WS_EX_TOPMOST.
std::vector<BYTE> BuildMessageBoxTemplate(std::wstring_view caption, std::wstring_view fontFace, WORD fontSize,
                                          bool topmost);

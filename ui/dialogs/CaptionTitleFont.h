#pragma once
// The font of a flat caption's title: the regular interface font at half the caption height, in
// ClearType natural quality. Its description is the key a caption keeps its font under, so the
// font is only made again when the interface font or the caption height changes.
#include "platform/gdi/LogFont.h"

// False, `description` untouched, when the interface font cannot be described.
[[nodiscard]] bool GetCaptionTitleFontDescription(int captionHeight, LOGFONTW& description);

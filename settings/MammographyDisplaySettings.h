#pragma once
// Settings of the mammography frame and its views (MammographyDisplaySettings.def), the look of
// the frame and the font of the mammography view texts.
#include "settings/CachedSetting.h"
#include "settings/LogFont.h"

namespace Settings {

#include "settings/CatalogueDeclarations.inc"
#include "settings/MammographyDisplaySettings.def"
#include "settings/CatalogueEnd.inc"

// The look of the mammography frame, 1 to 5 as for the application; 5 (dark) for an unknown text
// or a look the application does not offer. Read under the settings lock until ResetCache.
int GetMammoLook();

// The font of the texts over mammography views ("Dynamic Text\Mammography Font", "LogFont");
// Arial of height -11 unless exactly 92 bytes are stored. Read once until ResetCache. False only
// when `font` is null.
bool GetDynamicTextMammographyFont(LOGFONTW* font);

}

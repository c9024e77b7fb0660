/*
 * Derives the title font's description from the regular interface font, changing only height and
 * quality.
 */
#include "ui/dialogs/CaptionTitleFont.h"

#include "platform/gdi/Fonts.h"
#include "platform/mfc/core/CGlobalData.h"

bool GetCaptionTitleFontDescription(int captionHeight, LOGFONTW& description)
{
    LOGFONTW regular{};
    if (GetGlobalData().fontRegular.GetLogFont(&regular) != static_cast<int>(sizeof regular))
        return false;
    // Negative means character height; a caption of 25 gives -12.
    regular.lfHeight = -(captionHeight / 2);
    regular.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    description = regular;
    return true;
}

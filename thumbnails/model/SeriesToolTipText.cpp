/*
 * Builds the tooltip text of a series from language-pack strings, its label, its image count and
 * an optional description.
 */
#include "thumbnails/model/SeriesToolTipText.h"

#include "app/core/LanguagePacks.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "thumbnails/model/SeriesLabel.h"
#include "views/drawers/ResourceText.h"

namespace thumbnails {

std::wstring SeriesToolTipText(const odm::SeriesBase_C* series)
{
    // SeriesLabel accepts null, but the image count and description below are read through the
    // pointer.
    if (series == nullptr)
        return {};
    // The string comes from the language pack: only its inserts %1 and %2 are filled.
    std::wstring text =
        views::resourcetext::FormatMessageText(LoadResourceStringPart(IDS_SERIES_X_IMAGES_X, -1),
                                               {SeriesLabel(series), std::to_wstring(series->GetImageCount())});
    // The description's heading is added only together with a description, so it never stands
    // alone.
    if (const std::wstring description = series->GetSeriesDescription(); !description.empty())
        text += LoadResourceStringPart(IDS_DESCRIPTION_, -1) + description;
    return text;
}

}

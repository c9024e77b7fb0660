/*
 * Builds the text and colour of a structure's list entry; the one-argument text overload finds the
 * series through the ROI services and leaves the formatting to the two-argument one.
 */
#include "toolspanel/pages/StructureEntry.h"

#include "frames/neighbours/Rois.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/StudyContainers.h"
#include "ui/controls/ArgbColor.h"

#include <cstdint>

namespace toolspanel {

namespace {
// The series' label as the structure lists give it: its modality, then "#" and its running index.
constexpr std::uint32_t kLabelFlags = 5;
constexpr std::uint32_t kRgbBytes = 0xFFFFFF;
}

std::wstring StructureEntryText(IStructure& structure, const odm::SeriesBase_C* series)
{
    return structure.GetName() + L" (" + odm::SeriesBase_C::FormatLabel(series, kLabelFlags, L" ") + L")";
}

std::wstring StructureEntryText(IStructure& structure)
{
    const utility::intrusive_ptr<odm::Series> images = GetRoiServices().GetStructureImages(structure);
    // A structure without images keeps a null series, so its entry still gets a text, with the
    // label of none.
    const utility::intrusive_ptr<odm::SeriesBase_C> series =
        images ? utility::downcast<odm::SeriesBase_C>(images) : nullptr;
    return StructureEntryText(structure, series.get());
}

COLORREF StructureEntryColour(IStructure& structure)
{
    // A value of 0x80FF8000 is masked to 0xFF8000 and becomes the COLORREF 0x000080FF.
    return ColorOfArgb(GetRoiServices().GetColorValue(structure) & kRgbBytes);
}

}

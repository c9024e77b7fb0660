// The order in which an imported image's attributes are read.
#include "studies/ImportReaders.h"

#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "studies/CDICOMServices.h"
#include "studies/ImportReaderParts.h"

#include <dcmtk/dcmdata/dcitem.h>

namespace ImportReaders {

DcmItem* ImageReadContext::Group(const DcmTagKey& sequence, DcmItem* fallback) const
{
    // The per-frame item is handed over ahead of the shared one, and `fallback` comes back when
    // the macro is in neither.
    return CDICOMServices::FindFunctionalGroup(groups.perFrame, groups.shared, sequence, fallback);
}

DcmItem* ImageReadContext::GroupOrDataset(const DcmTagKey& sequence) const
{
    // Lets a reader take an attribute from a functional group or from the top level of the data
    // set with the same code.
    return Group(sequence, values.data);
}

void ReadImageAttributes(const ImportObjectValues& values, const FrameSplit& split, const FrameGroups& groups,
                         std::int32_t frameIndex, ImageData::DicomPixelDescription& pixels,
                         odm::SeriesBase_C& provisional, Slice_C& image)
{
    // The context holds references, so a change one reader makes to `pixels`, `provisional` or
    // `image` is seen by the readers after it. The initialiser follows the member order of
    // ImageReadContext.
    ImageReadContext context{values, split, groups, frameIndex, pixels, provisional, image};
    ReadImageTable(context);
    const std::vector<ImageData::WindowLevelPreset> presets = ReadWindowPresets(context);
    ReadFramesAndPlane(context);
    ReadPetValues(context);
    ReadProjectionObject(context);
    ReadSubtractionMasks(context);
    ReadVendorGroups(context);
    ReadCurves(context);
    ReadOverlays(context);
    // The presets wait in a local list until every other reader has run, and the list lives only
    // until this function returns.
    image.AddDatasetWindowLevelPresets(&presets, provisional.GetModality());
}

}

#pragma once
// The parts of ReadImageAttributes, one per group of attributes, and what they share while one
// image is read.
#include "imagedata/DicomPixelDescription.h"
#include "imagedata/WindowLevelPreset.h"
#include "studies/FrameGroups.h"
#include "studies/ImportObjectValues.h"

#include <cstdint>
#include <vector>

class DcmItem;
class DcmTagKey;
class Slice_C;
namespace odm {
class SeriesBase_C;
}

namespace ImportReaders {

struct ImageReadContext {
    const ImportObjectValues& values;
    const FrameSplit& split;
    const FrameGroups& groups;
    std::int32_t frameIndex;
    ImageData::DicomPixelDescription& pixels;
    odm::SeriesBase_C& provisional;
    Slice_C& image;

    // The macro's first item for this frame, else `fallback`.
    DcmItem* Group(const DcmTagKey& sequence, DcmItem* fallback) const;
    // The same, falling back to the data set.
    DcmItem* GroupOrDataset(const DcmTagKey& sequence) const;
};

// The image table, pixel spacing, relationship sign, dates and source images.
void ReadImageTable(ImageReadContext& context);
// Window presets of the data set (VOI LUT Sequence, Window Center/Width); given to the image.
std::vector<ImageData::WindowLevelPreset> ReadWindowPresets(ImageReadContext& context);
// Frame numbers, dimension index values, plane keys and plane, localizer, biplane.
void ReadFramesAndPlane(ImageReadContext& context);
// Radiopharmaceutical, decay reference, units and the projection objects.
void ReadPetValues(ImageReadContext& context);
void ReadProjectionObject(ImageReadContext& context);
// Subtraction masks (and the vendor groups that need them), curves and overlays.
void ReadSubtractionMasks(ImageReadContext& context);
void ReadVendorGroups(ImageReadContext& context);
void ReadCurves(ImageReadContext& context);
void ReadOverlays(ImageReadContext& context);

}

#pragma once
// The attribute readers of the image path of the import. CDICOMServices::ImportObject calls
// them in this order: ReadSeriesInformation once per object, DecideFrameSplit once per object,
// then for every image PickFrameGroups (split frames only) and ReadImageAttributes.
#include "core/events/intrusive_ptr.h"
#include "imagedata/DicomPixelDescription.h"
#include "studies/FrameGroups.h"
#include "studies/ImportObjectValues.h"

#include <cstdint>

class Slice_C;
namespace odm {
class SeriesBase_C;
class SeriesBaseInfo_C;
}

namespace ImportReaders {

// Fills the series information of the provisional series from the data set.
void ReadSeriesInformation(const ImportObjectValues& values, odm::SeriesBaseInfo_C& series);

// Whether the frames become images of their own, with the NM vectors and the stack dimension.
FrameSplit DecideFrameSplit(const ImportObjectValues& values);

// The shared and per-frame functional-group items of one frame.
FrameGroups PickFrameGroups(const ImportObjectValues& values, std::int32_t frameIndex);

// Reads every attribute of one image but the pixel description: the image table, pixel spacing,
// relationship sign, window presets, source images, frame numbers and plane keys, PET values,
// vendor groups, projection objects, subtraction masks, curves and overlays. Rescale slope and
// intercept go into `pixels`, which the caller has filled from the pixel module; it reads
// bits and the encoding from it. `provisional` is the provisional series (its information is
// read for the localizer, PET and preset rules). The caller has set the image's frame index,
// keys and device texts. Columns and Rows are the caller's.
void ReadImageAttributes(const ImportObjectValues& values, const FrameSplit& split, const FrameGroups& groups,
                         std::int32_t frameIndex, ImageData::DicomPixelDescription& pixels,
                         odm::SeriesBase_C& provisional, Slice_C& image);

// True when the image is one of the program's own screen captures.
bool IsOwnScreenCapture(const ImportObjectValues& values);
}

#include "studies/ImportReaders.h"

#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"

namespace ImportReaders {

void ReadSeriesInformation(const ImportObjectValues& /*values*/, odm::SeriesBase_C& /*series*/) {}

FrameSplit DecideFrameSplit(const ImportObjectValues& /*values*/) { return {}; }

FrameGroups PickFrameGroups(const ImportObjectValues& /*values*/, std::int32_t /*frameIndex*/) { return {}; }

void ReadImageAttributes(const ImportObjectValues& /*values*/, const FrameSplit& /*split*/, const FrameGroups& /*groups*/,
                         std::int32_t /*frameIndex*/, ImageData::DicomPixelDescription& /*pixels*/,
                         odm::SeriesBase_C& /*provisional*/, Slice_C& /*image*/)
{
}

bool IsOwnScreenCapture(const ImportObjectValues& /*values*/) { return false; }

}

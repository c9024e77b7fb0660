#include "studies/ImportReaderParts.h"

namespace ImportReaders {

void ReadSubtractionMasks(ImageReadContext& /*context*/) {}
void ReadVendorGroups(ImageReadContext& /*context*/) {}
void ReadCurves(ImageReadContext& /*context*/) {}
void ReadOverlays(ImageReadContext& /*context*/) {}

}

#include "studies/ImportReaderParts.h"

namespace ImportReaders {

void ReadPetValues(ImageReadContext& /*context*/) {}
void ReadProjectionObject(ImageReadContext& /*context*/) {}

}

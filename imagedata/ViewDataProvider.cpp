#include "imagedata/ViewDataProvider.h"

#include "imagedata/ImageProcessingType.h"

namespace ImageData {

bool ViewDataProvider::HasDerivedValues()
{
    return GetProcessingType().IsSubtracted();
}

}

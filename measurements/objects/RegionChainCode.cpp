#include "measurements/objects/RegionChainCode.h"

#include "core/geometry/Bitmap.h"
#include "core/geometry/FreemanCode.h"

// Placeholder bodies: the density area's chain code and mask move here.
namespace measurements {

bool MakeRegionChainCode(const std::vector<zolib::Point2>&, std::int32_t, std::int32_t, zolib::FreemanCode&)
{
    return false;
}

std::unique_ptr<zolib::Bitmap> MakeRegionMask(const zolib::FreemanCode&, RegionBounds&)
{
    return nullptr;
}

}

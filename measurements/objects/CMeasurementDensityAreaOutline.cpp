// The density area's region: its chain code and mask, the tracing that keeps the outline on the
// pixel grid, and the union and cut with another drawn region.
#include "measurements/objects/CMeasurementDensityArea.h"

#include "core/geometry/Bitmap.h"
#include "core/geometry/FreemanCode.h"

bool CMeasurementDensityArea::GetRegionChainCode(CBaseView*, zolib::FreemanCode&, std::int32_t)
{
    return false;
}

std::unique_ptr<zolib::Bitmap> CMeasurementDensityArea::GetRegionMask(CBaseView*, measurements::RegionBounds&,
                                                                      std::int32_t)
{
    return nullptr;
}

std::unique_ptr<zolib::FreemanCode> CMeasurementDensityArea::NormalizeOutline(CBaseView*, std::int32_t)
{
    return nullptr;
}

bool CMeasurementDensityArea::ReplaceOutlineByTrace(CBaseView*, std::int32_t)
{
    return false;
}

bool CMeasurementDensityArea::SetOutlineFromChainCode(CBaseView*, const zolib::FreemanCode&, std::int32_t, bool)
{
    return false;
}

bool CMeasurementDensityArea::ApplyChainCode(std::unique_ptr<zolib::FreemanCode>, CBaseView*, std::int32_t, bool)
{
    return false;
}

bool CMeasurementDensityArea::CanCombineWith(CBaseView*, const zolib::FreemanCode&, std::int32_t)
{
    return false;
}

bool CMeasurementDensityArea::UniteWith(const zolib::FreemanCode&, CBaseView*, std::int32_t)
{
    return false;
}

bool CMeasurementDensityArea::SubtractRegion(const zolib::FreemanCode&, CBaseView*, std::int32_t)
{
    return false;
}

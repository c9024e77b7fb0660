// Placeholder bodies until the kinds' own land: each answers what the base answers.
#include "measurements/objects/CMeasurement2DRectangle.h"

HRESULT CMeasurement2DRectangle::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    return CMeasurement::Draw(dc, view, flags);
}

void CMeasurement2DRectangle::OnViewUpdated(CBaseView* view, std::int32_t flags)
{
    RefreshForUpdatedView(view, flags);
}

bool CMeasurement2DRectangle::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    return CMeasurement::UpdateValues(view, force, flags);
}

bool CMeasurement2DRectangle::ComputeStatistics(const void* /*pixels*/, std::int32_t /*pixelFormat*/,
                                                std::int32_t /*rowLength*/, std::int32_t /*frameWidth*/,
                                                std::int32_t /*frameHeight*/, CBaseView* /*view*/, bool /*force*/,
                                                std::int32_t /*flags*/)
{
    return false;
}

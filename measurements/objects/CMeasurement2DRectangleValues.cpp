// The values of a box measurement: the pixels the view lends for the box's image are handed to the
// kind's statistics, and the value label follows when the kind computed from pixels.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/ValueFrameSource.h"

HRESULT CMeasurement2DRectangle::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    // The kinds draw their outline first; the labels, a slab cell's own among them, are the base's.
    return CMeasurement::Draw(dc, view, flags);
}

void CMeasurement2DRectangle::OnViewUpdated(CBaseView* view, std::int32_t flags)
{
    RefreshForUpdatedView(view, flags);
}

bool CMeasurement2DRectangle::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    CMeasurement::UpdateValues(view, force, flags);
    measurements::LentFrame lent;
    const measurements::ValueFrameChoice choice = measurements::ChooseValueFrame(*this, view, force, lent);
    if (choice == measurements::ValueFrameChoice::None)
        return false;
    // Data still loading are no failed source: the box computes without pixels until they come.
    if (choice == measurements::ValueFrameChoice::Loading)
        ClearNoPixelSource();
    if (ComputeStatistics(lent.GetPixels(), lent.pixelFormat, lent.rowLength, lent.width, lent.height, view, force,
                          flags))
        UpdateValueLabel(view, flags);
    return true;
}

bool CMeasurement2DRectangle::ComputeStatistics(const void* /*pixels*/, std::int32_t /*pixelFormat*/,
                                                std::int32_t /*rowLength*/, std::int32_t /*frameWidth*/,
                                                std::int32_t /*frameHeight*/, CBaseView* /*view*/, bool /*force*/,
                                                std::int32_t /*flags*/)
{
    return false;
}

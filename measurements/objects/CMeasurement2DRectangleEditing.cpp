// Placeholder bodies until the kinds' own land: each answers what the base answers.
#include "measurements/objects/CMeasurement2DRectangle.h"

std::int32_t CMeasurement2DRectangle::BeginCreation(CBaseView* view)
{
    return CMeasurement::BeginCreation(view);
}

std::int32_t CMeasurement2DRectangle::AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    return CMeasurement::AddPointAtScreen(point, view, flags);
}

bool CMeasurement2DRectangle::Drag(POINT point, CBaseView* view, std::int32_t& hitFlags)
{
    return CMeasurement::Drag(point, view, hitFlags);
}

bool CMeasurement2DRectangle::HitTestChanged(POINT point, CBaseView* view, std::int32_t hitFlags)
{
    return CMeasurement::HitTestChanged(point, view, hitFlags);
}

void CMeasurement2DRectangle::GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags)
{
    return CMeasurement::GetHitFlags(out, view, hitFlags);
}

void CMeasurement2DRectangle::OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    return CMeasurement::OnCreationStep(view, flags, code);
}

void CMeasurement2DRectangle::OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image,
                                             std::int32_t flags, std::int32_t& code)
{
    return CMeasurement::OnImageChanged(view, image, flags, code);
}

void CMeasurement2DRectangle::OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags)
{
    return CMeasurement::OnFrameChanged(view, frame, flags);
}

void CMeasurement2DRectangle::OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    return CMeasurement::OnSectionStep(view, flags, code);
}

void CMeasurement2DRectangle::OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                                             std::int32_t& code)
{
    return CMeasurement::OnPlaneChanged(view, plane, flags, code);
}

std::int32_t CMeasurement2DRectangle::HitTestPoint(POINT point, CBaseView* view, std::int32_t flags)
{
    (void)point;
    (void)view;
    (void)flags;
    return -1;
}

void CMeasurement2DRectangle::SetHotPoint(std::int32_t index, std::int32_t& hitFlags, std::int32_t value)
{
    return CMeasurement::SetHotPoint(index, hitFlags, value);
}

bool CMeasurement2DRectangle::GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex)
{
    pointIndex = 1;
    groupIndex = 0;
    return GetGroupCount() > 0;
}

HCURSOR CMeasurement2DRectangle::GetHoverCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags)
{
    return CMeasurement::GetHoverCursor(view, module, hitFlags);
}

HCURSOR CMeasurement2DRectangle::GetMoveCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags)
{
    return CMeasurement::GetMoveCursor(view, module, hitFlags);
}

// The mouse on the section lines: hit tests, the hover highlight, and the drags that move, turn
// and thicken a section.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"

namespace mpr {

SectionLineHit SectionLine::HitTest(CBaseView&, const zolib::Point2&) const
{
    return {};
}

void SectionLine::BeginDrag(const zolib::Point2& imagePoint)
{
    m_rotationStartPlane.reset();
    m_lastMouse = imagePoint;
}

bool SectionLine::DragStep(const zolib::Point2&, CBaseView&)
{
    return false;
}

void SectionLine::EndDrag(CBaseView&, const zolib::Point2&)
{
    m_rotationStartPlane.reset();
}

void SectionLine::Move(const zolib::Point2&, CBaseView&) {}

void SectionLine::Rotate(const zolib::Point2&, CBaseView&) {}

void SectionLine::ChangeThickness(const zolib::Point2&, CBaseView&, double) {}

bool SectionLineTracker::HitTest(POINT, CBaseView&)
{
    return false;
}

bool SectionLineTracker::HoverTest(POINT, CBaseView&)
{
    return false;
}

bool SectionLineTracker::DragStep(POINT, CBaseView&)
{
    return false;
}

bool SectionLineTracker::BeginDrag(POINT, CBaseView&)
{
    return false;
}

bool SectionLineTracker::EndDrag(POINT, CBaseView&)
{
    return false;
}

bool SectionLineTracker::ClearHighlight()
{
    return false;
}

bool SectionLineTracker::OnViewActivated(CBaseView&)
{
    return false;
}

void SectionLineTracker::RedrawSlabViews(CSectionView&) {}

bool IsSectionLineHit(const SectionLineTracker* tracker)
{
    return tracker != nullptr && tracker->GetState() != 0 && tracker->GetState() != 16;
}

}

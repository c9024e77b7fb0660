// The MPR segment: plane queries from its section view, synchronisation under the experimental
// setting, and the lead of its group when its view moves.
#include "workspace/segments/CSegment_MPR.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentView.h"

namespace {

// The standard orientation a section view of a curved-reformation pair must keep to follow a
// manual link.
constexpr std::int32_t kMprCprPairOrientation = 3;

}

CSegment_MPR::CSegment_MPR()
{
    m_isMprKind = true;
}

CSegment_MPR::~CSegment_MPR() = default;

ISectionView* CSegment_MPR::GetSectionView() const
{
    return PinnedViewAs<ISectionView>();
}

bool CSegment_MPR::GetImagePlaneAtPosition(PackedPosition, zolib::Plane& plane) const
{
    // Whatever the position: the segment shows one plane, its section view's.
    return GetImagePlaneOfView(GetPinnedView(), plane);
}

bool CSegment_MPR::GetImagePlaneOfView(const ISegmentView* view, zolib::Plane& plane) const
{
    const ISectionView* section = GetSectionView();
    if (section == nullptr || view == nullptr || view != GetPinnedView())
        return false;
    plane = section->GetSectionPlane();
    return true;
}

void CSegment_MPR::SetPanes(const std::vector<ISegmentPane*>& panes)
{
    // The panes belong to the segment the view stands in; this one only remembers them.
    if (&panes != &m_panes)
        m_panes = panes;
}

void CSegment_MPR::CopyFrom(const CSegment& other, bool rereadSlab)
{
    SetPanes(other.GetPanes());
    CSegment_Pinned::CopyFrom(other, rereadSlab);
}

bool CSegment_MPR::RefusesSynchronisation(std::int32_t syncType) const
{
    if (!Settings::GetExperimentalMprSynchronization())
        return true;
    const ISectionView* section = GetSectionView();
    if (section == nullptr)
        return true;
    if (IsCprPair() && syncType == 2)
        return section->GetSectionOrientation() != kMprCprPairOrientation;
    // A view the user pinned stays out; one that took a 2D cell lets its segment take part.
    return GetPinnedView()->GetPinState() == PinState::ByUser;
}

void CSegment_MPR::OnBeforeMove(bool)
{
    // The moved view drives the segments it was synchronised with.
    if (m_primarySegment != nullptr && m_displayMode != SegmentDisplayMode::Matrix)
        BecomePrimary({0, 0}, PackedPosition::None());
}

bool CSegment_MPR::PlaceSectionPlane(const zolib::Plane& plane, bool force, const zolib::Point3* lineStart,
                                     const zolib::Point3* lineEnd)
{
    if (m_primarySegment != nullptr)
        BecomePrimary({0, 0}, PackedPosition::None());
    if (!m_syncGroup)
        return false;
    ISectionView* section = GetSectionView();
    if (section == nullptr)
        return false;
    section->PlacePlane(plane, force, lineStart, lineEnd);
    CSegmentSyncGroup& group = *m_syncGroup;
    if (!Settings::GetSyncAllViews())
        group.UpdateFirstViewKey();
    group.ResyncManualLinks();
    group.RelayoutSecondaries(true);
    group.FollowPrimary();
    return true;
}

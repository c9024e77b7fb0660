// A section line's life and the questions of which views it concerns; its geometry is in
// SectionLineGeometry.cpp.
#include "mpr/lines/SectionLine.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ViewTypes.h"
#include "mpr/neighbours/CurvedReformation.h"
#include "mpr/sections/CSection.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/Series.h"
#include "settings/SectionLineSettings.h"
#include "views/base/CBaseView.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <memory>

namespace mpr {

namespace {

// Tests bits rather than equality, so one view can answer to several types.
bool HasType(CBaseView& view, frames::ViewType type)
{
    return frames::HasViewTypeBits(view.GetViewType(), type);
}

CWorkingAreaWnd* WorkingAreaOf(const CBaseView& view)
{
    const CMultipleViewPane* pane = view.GetPane();
    return pane != nullptr ? pane->GetWorkingAreaWnd() : nullptr;
}

// The series a view shows as its view context tells it.
utility::intrusive_ptr<odm::Series> ShownSeries(CBaseView& view)
{
    auto* context = dynamic_cast<CViewContext*>(&view);
    return context != nullptr ? context->GetShownObject(true) : nullptr;
}

// A null owner is allowed: the cast of a null pointer gives null, which reads as no group.
const COrthogonaler* GroupOf(CBaseView* owner)
{
    const auto* sectionView = dynamic_cast<const CSectionView*>(owner);
    return sectionView != nullptr ? sectionView->GetOrthogonalGroup() : nullptr;
}

}

// The plane is held as a copy, so later movements of the section reach the line only through
// Update.
SectionLine::SectionLine(CSection& section, CBaseView* owner, double thickness)
    : m_plane(section.GetPlane()),
      m_series(section.GetSourceSeries()),
      m_section(&section),
      m_indicatorFraction(Settings::GetSectionDirectionIndicatorPosition()),
      m_thickness(thickness),
      m_owner(owner)
{
    // Needs the section and the owner already set, because the line's mode is worked out from
    // both.
    ResetHandles();
}

void SectionLine::Update(const zolib::Plane& plane, double thickness)
{
    m_plane = plane;
    m_thickness = thickness;
}

void SectionLine::ResetHandles()
{
    // The 3D test comes first: a 3D section gets 0.5 even when its line also counts as orthogonal,
    // where 0.175 would apply.
    const double fraction = Is3DSection() ? k3DSectionHandle : IsOrthogonal() ? kOrthogonalHandle : kFreeHandle;
    m_handle1Fraction = fraction;
    m_handle2Fraction = fraction;
}

bool SectionLine::Is3DSection() const
{
    return m_section != nullptr && m_section->Is3DSection();
}

bool SectionLine::IsOrthogonalMode(const COrthogonaler* group, std::int32_t sectionKind)
{
    // The group's setting overrides the kind: a section of kind A in a group that does not keep
    // orthogonal is treated as free, and its handles reset to 0.35.
    if (group != nullptr)
        return group->IsKeepOrthogonal();
    return IsStandardSectionKind(sectionKind);
}

bool SectionLine::IsOrthogonal() const
{
    return IsOrthogonalMode(GroupOf(m_owner), m_section != nullptr ? m_section->GetSectionKind() : 0);
}

// The origin may also be a real group's centre, so this result does not tell whether a group
// exists.
zolib::Point3 SectionLine::GetOrthogonalCentre() const
{
    const COrthogonaler* group = GroupOf(m_owner);
    return group != nullptr ? group->GetCentre() : zolib::Point3{};
}

bool SectionLine::ShowsIn(CBaseView& view) const
{
    if (m_owner == nullptr)
        return false;
    // An owner without a pane does not hide the line; only a pane with its updates off does.
    if (const CMultipleViewPane* pane = m_owner->GetPane(); pane != nullptr && !pane->AreUpdatesOn())
        return false;
    if (HasType(view, frames::ViewType::CprTransversal) || HasType(*m_owner, frames::ViewType::CprTransversal))
        return false;
    // Neither embedded, or both in the same embedded area.
    return CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(view) ==
           CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(*m_owner);
}

bool SectionLine::AppliesTo(CBaseView& view) const
{
    // A line whose section had no images when it registered belongs to no series.
    if (!m_series)
        return false;
    // Only the existence of a segment matters here, so it is asked for at offset 0, in image
    // coordinates and without the direction. A view with no shown series gives null, which cannot
    // equal m_series after the check above.
    if (HasType(view, frames::ViewType::Image) || HasType(view, frames::ViewType::Section))
        return ShownSeries(view) == m_series && GetSegment(view, false, 0.0, false).has_value();
    if (HasType(view, frames::ViewType::CurvedReformation)) {
        const std::int32_t kind = m_section != nullptr ? m_section->GetSectionKind() : 0;
        // A line without a section has kind 0, which falls below the range 1 to 4 and is refused.
        // The owner is tested here because the return below dereferences it.
        if (kind < kSectionKindA || kind > kSectionKindCprTransversal || m_owner == nullptr)
            return false;
        const CWorkingAreaWnd* area = WorkingAreaOf(view);
        const std::shared_ptr<const CprViewData> data = GetCurvedReformationServices().GetCprViewData(view);
        // Two views outside any working area would both give null and compare equal, so the area
        // must be non-null before the comparison counts.
        return data != nullptr && data->series == m_series && area != nullptr && area == WorkingAreaOf(*m_owner);
    }
    return false;
}

}

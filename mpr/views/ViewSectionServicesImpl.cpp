/*
 * Answers what views in general ask about section lines and section views. The line methods work
 * on the one tracker that GetSectionLineTracker returns, and those that call it directly treat a
 * missing tracker as no hit or nothing to do. Its highlight is shared state: HitTestSectionLines
 * looks under the pointer, and HitsSectionLine then answers from what that test left. The other
 * methods reach the section through AsSectionView or ShownSection and give false, null or an empty
 * optional for a view that does not qualify.
 */
#include "mpr/views/ViewSectionServicesImpl.h"

#include "imagedata/CacheManager.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/SectionCacheKeys.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/PatientOrientation.h"
#include "objectmodel/Series.h"
#include "objectmodel/VoxelVolume.h"
#include "views/base/CBaseView.h"

#include <array>
#include <cstdint>
#include <optional>

namespace mpr {

namespace {

CSectionView* AsSectionView(CBaseView& view)
{
    return dynamic_cast<CSectionView*>(&view);
}

// The section of a section view that shows one: its section has images to cut.
CSection* ShownSection(CBaseView& view)
{
    // Null means either another kind of view or a section view without a source series.
    // GetSectionType and IsSectionViewLinked use AsSectionView instead, so they also answer for a
    // section view that has no series yet.
    CSectionView* section = AsSectionView(view);
    if (section == nullptr || !section->GetSectionObject().GetSourceSeries())
        return nullptr;
    return &section->GetSectionObject();
}

}

// --- The section lines.

bool ViewSectionServicesImpl::IsSectionLineHighlighted()
{
    return IsSectionLineHit(GetSectionLineTracker());
}

void ViewSectionServicesImpl::ClearSectionLineHighlight()
{
    if (SectionLineTracker* tracker = GetSectionLineTracker())
        tracker->ClearHighlight();
}

bool ViewSectionServicesImpl::HitsSectionLine(CBaseView&, POINT)
{
    // A press meets the part the last hover test highlighted.
    return IsSectionLineHit(GetSectionLineTracker());
}

bool ViewSectionServicesImpl::HitTestSectionLines(CBaseView& view, POINT point)
{
    SectionLineTracker* tracker = GetSectionLineTracker();
    // Has to run before HitsSectionLine for the same pointer position, because that method ignores
    // its point and reads the highlight.
    return tracker != nullptr && tracker->HitTest(point, view);
}

bool ViewSectionServicesImpl::BeginSectionLineDrag(CBaseView& view, POINT point)
{
    SectionLineTracker* tracker = GetSectionLineTracker();
    // False covers both a missing tracker and a drag that the tracker did not start.
    return tracker != nullptr && tracker->BeginDrag(point, view);
}

void ViewSectionServicesImpl::EndSectionLineDrag(CBaseView& view, POINT point)
{
    if (SectionLineTracker* tracker = GetSectionLineTracker())
        tracker->EndDrag(point, view);
}

bool ViewSectionServicesImpl::OnSectionLinesViewActivated(CBaseView& view)
{
    SectionLineTracker* tracker = GetSectionLineTracker();
    return tracker != nullptr && tracker->OnViewActivated(view);
}

bool ViewSectionServicesImpl::OnSectionLinesViewDeactivated(CBaseView& view)
{
    const SectionLineTracker* tracker = GetSectionLineTracker();
    // Only asks whether the view has a line and changes nothing in the tracker, unlike activation,
    // which the tracker handles itself.
    return tracker != nullptr && tracker->HasLineInView(&view);
}

HCURSOR ViewSectionServicesImpl::GetSectionLineCursor(CBaseView& view, POINT)
{
    // The namespace has to be written out: inside this method the plain name finds the member
    // function, which hides the free one and takes other arguments.
    return mpr::GetSectionLineCursor(GetSectionLineTracker(), view);
}

void ViewSectionServicesImpl::DrawSectionLines(CDC& dc, CBaseView& view)
{
    if (SectionLineTracker* tracker = GetSectionLineTracker())
        tracker->Draw(dc, view);
}

// --- Section views.

bool ViewSectionServicesImpl::SharesWindowLevelWithMainFrame(CBaseView&)
{
    // No section keeps a window/level shared with the main window's views: a windowless section
    // view tells its own frame.
    return false;
}

bool ViewSectionServicesImpl::GetSectionPlane(CBaseView& sectionView, double& a, double& b, double& c, double& d)
{
    const CSection* section = ShownSection(sectionView);
    if (section == nullptr)
        return false;
    // One copy of the plane supplies all four coefficients, so they belong together.
    const zolib::Plane plane = section->GetPlane();
    a = plane.A();
    b = plane.B();
    c = plane.C();
    d = plane.D();
    return true;
}

CBaseView* ViewSectionServicesImpl::GetLinked3DViewOfSection(CBaseView& sectionView)
{
    CSectionView* section = AsSectionView(sectionView);
    // Null also when the linked view exists but is not a CBaseView.
    return section != nullptr ? dynamic_cast<CBaseView*>(section->GetLinked3DView()) : nullptr;
}

int ViewSectionServicesImpl::GetSectionCacheCount()
{
    const Section::CacheManager* cache = GetSectionCache();
    return cache != nullptr ? static_cast<int>(cache->GetSectionCount()) : 0;
}

std::optional<bool> ViewSectionServicesImpl::IsSectionViewLinked(CBaseView& view)
{
    const CSectionView* section = AsSectionView(view);
    if (section == nullptr)
        return std::nullopt;
    // There are three answers: empty for a view that is no section view, otherwise true or false.
    // A caller must look at the value too, as an optional holding false still tests as present.
    return section->IsOnline();
}

bool ViewSectionServicesImpl::GetSectionPatientOrientation(CBaseView& view, PatientOrientation& record)
{
    // A view that cannot tell leaves no earlier answer in the record.
    record.Clear();
    // ShownSection serves only as the test for a source series; the orientation itself is asked of
    // the view, hence the second cast.
    CSectionView* section = ShownSection(view) != nullptr ? AsSectionView(view) : nullptr;
    return section != nullptr && section->GetPatientOrientation(record);
}

std::optional<views::SectionPosition> ViewSectionServicesImpl::GetSectionPosition(CBaseView& view)
{
    const CSection* section = ShownSection(view);
    // Without a valid range the current depth has nothing to be measured against, so no position
    // is given at all.
    if (section == nullptr || !section->IsDepthRangeValid())
        return std::nullopt;
    // The order is current, minimum, maximum: a section at depth 12 in a range from 0 to 40 gives
    // {12, 0, 40}.
    return views::SectionPosition{section->GetDepthCurrent(), section->GetDepthMinimum(), section->GetDepthMaximum()};
}

std::optional<int> ViewSectionServicesImpl::GetSectionType(CBaseView& view)
{
    const CSectionView* section = AsSectionView(view);
    if (section == nullptr)
        return std::nullopt;
    // The section's number is returned as it is, whereas SectionViewServicesImpl::GetOrientation
    // turns values outside its range into 0.
    return section->GetSectionObject().GetStandardOrientation();
}

bool ViewSectionServicesImpl::GetSectionPlaneGeometry(CBaseView& view, ImagePlaneGeometry& geometry)
{
    const CSection* section = ShownSection(view);
    // Tested before the copy, so an invalid geometry never overwrites the caller's.
    if (section == nullptr || !section->GetPlaneGeometry().IsValid())
        return false;
    geometry = section->GetPlaneGeometry();
    return true;
}

std::optional<int> ViewSectionServicesImpl::GetSectionFrameStyle(CBaseView& view)
{
    const CSection* section = ShownSection(view);
    if (section == nullptr)
        return std::nullopt;
    return section->GetSectionKind();
}

std::optional<std::array<zolib::Point3, 8>> ViewSectionServicesImpl::GetSectionVolumeBox(CBaseView& view)
{
    CSection* section = ShownSection(view);
    // A section can have a source series and still no volume, so the volume gets its own null
    // test.
    const odm::VoxelVolume* volume = section != nullptr ? section->GetVolume() : nullptr;
    if (volume == nullptr)
        return std::nullopt;
    std::array<zolib::Point3, 8> corners;
    // The corners keep the volume's own numbering, 0 to 7, so an index means the same here as in
    // GetCorner.
    for (int corner = 0; corner < 8; ++corner)
        corners[static_cast<std::size_t>(corner)] = volume->GetCorner(corner);
    return corners;
}
}

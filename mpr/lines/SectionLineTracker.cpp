/*
 * Keeps one line per section in a map keyed by the section's address, and works out which views
 * must repaint when a line appears, changes or goes. The registration calls for section views, 3D
 * views and owners all end in SetSection, which updates the map and then hands the line to
 * RedrawViewsOfLine. RemoveSection takes the same redraw path before it erases. The queries read
 * that map and leave it unchanged.
 */
#include "mpr/lines/SectionLineTracker.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "mpr/neighbours/ThreeDViews.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/ThreadFramePanes.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "settings/CachedGetters.h"
#include "views/base/CBaseView.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace mpr {

namespace {

// A registration that only moves the plane keeps its normal bit for bit; anything beyond
// rounding noise is a turn.
bool HaveEqualNormals(const zolib::Plane& first, const zolib::Plane& second)
{
    // Applied to each component alone: (0, 0, 1) tilted by 0.001 rad changes one component by
    // about 0.001, far above the limit, so it counts as a turn. The plane's offset is not
    // compared.
    constexpr double kNoise = 1e-12;
    return std::fabs(first.A() - second.A()) <= kNoise && std::fabs(first.B() - second.B()) <= kNoise &&
           std::fabs(first.C() - second.C()) <= kNoise;
}

// Immediate: invalidated, erased and painted now (the view's own redraw), or at the end of the
// drag step that is under way; else only invalidated.
void Redraw(CBaseView& view, bool immediate)
{
    if (immediate)
        RedrawViewNowOrBatched(view);
    else
        view.Invalidate(TRUE);
}

bool IsParallelTo(const zolib::Plane& plane, const zolib::Plane& other)
{
    // Opposite normals count as parallel too, since a plane flipped over still has no crossing
    // line with the other.
    return zolib::IsSameOrOppositeDirection(plane.GetNormal(), other.GetNormal(), 0.0);
}

// Whether the view showed the line in the old plane: its current image, or its section, lies in
// a plane that the old plane crossed.
bool CrossedOldPlane(CBaseView& view, CViewContext& context, const zolib::Plane& oldPlane)
{
    if (const utility::intrusive_ptr<odm::Image> image = context.GetCurrentImage()) {
        const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
        if (geometry != nullptr && geometry->IsValid() && !IsParallelTo(geometry->GetPlane(), oldPlane))
            return true;
    }
    // Also reached when the image has no valid geometry or lies parallel to the old plane; the
    // view's own section can still have crossed it.
    const auto* sectionView = dynamic_cast<const CSectionView*>(&view);
    return sectionView != nullptr && !IsParallelTo(sectionView->GetSectionObject().GetPlane(), oldPlane);
}
}

SectionLineTracker::~SectionLineTracker() = default;

// --- Registration ------------------------------------------------------------------------------------

void SectionLineTracker::SetSection(CSection* section, CBaseView* owner, double thickness, bool deferRedraw)
{
    if (section == nullptr)
        return;
    const auto found = m_lines.find(section);
    if (found == m_lines.end()) {
        auto line = std::make_unique<SectionLine>(*section, owner, thickness);
        // Taken before the move empties `line`; the object stays at its heap address, so the
        // reference holds once the map owns it.
        const SectionLine& added = *line;
        m_lines.emplace(section, std::move(line));
        // A new line is only invalidated, whatever `deferRedraw` says; `owner` is used on this
        // path alone.
        RedrawViewsOfLine(added, nullptr, false);
        return;
    }
    SectionLine& line = *found->second;
    // A copy, because Update replaces the line's plane and the redraw still has to compare views
    // with the old one.
    const zolib::Plane oldPlane = line.GetPlane();
    line.Update(section->GetPlane(), thickness);
    const bool turned = !HaveEqualNormals(oldPlane, line.GetPlane());
    // After a pure shift null is passed, so only views the line applies to now are redrawn.
    RedrawViewsOfLine(line, turned ? &oldPlane : nullptr, !deferRedraw);
}

void SectionLineTracker::SetSectionView(CSectionView* sectionView, bool deferRedraw)
{
    if (sectionView == nullptr)
        return;
    std::int32_t mode = 0;
    double thickness = -1.0;
    sectionView->GetSlabSettings(mode, thickness);
    // With mode 0 and thickness 5 the line gets 0; with mode 1 it gets 5.
    SetSection(&sectionView->GetSectionObject(), sectionView, mode > 0 ? thickness : 0.0, deferRedraw);
}

void SectionLineTracker::Set3DViewSection(CBaseView* view3D, int index)
{
    if (view3D == nullptr)
        return;
    if (CSection* section = GetThreeDViewServices().GetSectionOf3DView(*view3D, index))
        SetSection(section, view3D, 0.0, false);
}

// For a section that already has a line, this passes thickness 0 to its update and ignores
// `owner`.
void SectionLineTracker::SetSectionOwner(CSection* section, CBaseView* owner)
{
    if (section != nullptr)
        SetSection(section, owner, 0.0, false);
}

void SectionLineTracker::RemoveSection(const CSection* section)
{
    const auto found = m_lines.find(section);
    if (section == nullptr || found == m_lines.end())
        return;
    // Must come before the erase, which destroys the line being read. Invalidating leaves the
    // painting for later, when the line is out of the map; an immediate redraw could paint it once
    // more.
    RedrawViewsOfLine(*found->second, nullptr, false);
    m_lines.erase(found);
}

void SectionLineTracker::Clear()
{
    m_state = 0;
    // Deletes the lines without invalidating any view, and pointers obtained from FindLine end
    // here.
    m_lines.clear();
}

void SectionLineTracker::ResetHandles(const CSection* section)
{
    if (const auto found = m_lines.find(section); found != m_lines.end())
        found->second->ResetHandles();
}

// --- Queries ---------------------------------------------------------------------------------------

bool SectionLineTracker::IsShownInView(CBaseView* view, CSectionView* sectionView) const
{
    if (view == nullptr || sectionView == nullptr)
        return false;
    // Curved-reformation views follow their own setting, so one kind can be off while the other is
    // on.
    const bool switchedOn = frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::CurvedReformation)
                                ? Settings::GetIsSectionLineInCPRVisible()
                                : Settings::GetIsSectionLineVisible();
    if (!switchedOn)
        return false;
    const SectionLine* line = FindLine(&sectionView->GetSectionObject());
    return line != nullptr && line->ShowsIn(*view) && line->AppliesTo(*view);
}

// A `sectionView` that is not a CSectionView becomes null in the cast and gives false.
bool SectionLineTracker::IsSectionLineShownInView(const CBaseView* view, const CBaseView* sectionView) const
{
    // The view getters these questions read (type, transformation, shown series) are not const
    // in the view classes, but none of them changes the view: the casts only meet that.
    return IsShownInView(const_cast<CBaseView*>(view),
                         dynamic_cast<CSectionView*>(const_cast<CBaseView*>(sectionView)));
}

// Unlike IsShownInView, this ignores the visibility settings and ShowsIn.
bool SectionLineTracker::HasLineInView(CBaseView* view) const
{
    if (view == nullptr)
        return false;
    for (const auto& entry : m_lines)
        if (entry.second->AppliesTo(*view))
            return true;
    return false;
}

// The map keeps ownership: the pointer stays valid while other sections are added, until this
// section is removed or the map is cleared.
const SectionLine* SectionLineTracker::FindLine(const CSection* section) const
{
    const auto found = m_lines.find(section);
    return found != m_lines.end() ? found->second.get() : nullptr;
}

SectionLine* SectionLineTracker::FindLine(const CSection* section)
{
    const auto found = m_lines.find(section);
    return found != m_lines.end() ? found->second.get() : nullptr;
}

// --- Redraws ---------------------------------------------------------------------------------------

void SectionLineTracker::RedrawViewsOfLine(const SectionLine& line, const zolib::Plane* oldPlane, bool immediate) const
{
    for (IFramePane* pane : GetThreadFramePanes()) {
        if (pane == nullptr || !pane->AreUpdatesOn())
            continue;
        // Cells are numbered through the whole grid: 2 rows by 3 columns give 0 to 5.
        const std::int32_t cells = pane->GetRows() * pane->GetColumns();
        for (std::int32_t cell = 0; cell < cells; ++cell) {
            auto* view = dynamic_cast<CBaseView*>(pane->GetCellView(cell));
            if (view == nullptr || ::IsWindow(view->GetSafeHwnd()) == FALSE)
                continue;
            if (line.AppliesTo(*view)) {
                Redraw(*view, immediate);
                // Keeps a view that passes both tests from being redrawn twice.
                continue;
            }
            auto* context = dynamic_cast<CViewContext*>(view);
            // The check for a missing series comes first, as a null series would otherwise match a
            // view that shows nothing.
            if (oldPlane == nullptr || context == nullptr || !line.GetSeries() ||
                context->GetShownObject(true) != line.GetSeries())
                continue;
            // The turned line no longer applies to this view, but the old one may still be on its
            // screen.
            if (CrossedOldPlane(*view, *context, *oldPlane))
                Redraw(*view, immediate);
        }
    }
}
}

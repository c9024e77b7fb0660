// The views that show a section, reached through the cells of the panes of the calling thread's
// frame: their highlight, and what they do when the section has moved.
#include "mpr/sections/CSection.h"

#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "mpr/sections/SectionViewsOfSection.h"
#include "mpr/sections/ThreadFramePanes.h"
#include "platform/mfc/core/CWnd.h"

#include <vector>

namespace mpr {
namespace {

// The level a moved section's 3D view raises that section's dirty level to: its geometry and
// its image are computed again.
constexpr std::int32_t kMovedSectionDirtyLevel = 4;

// The view's side of the section, when it is a view of `kind` that shows it.
SectionViewsOfSection* ViewsShowing(IFrameView& view, frames::ViewType kind, const CSection& section)
{
    if (!frames::HasViewTypeBits(view.GetViewType(), kind))
        return nullptr;
    SectionViewsOfSection* views = FindSectionViewsOfSection(view);
    return views != nullptr && views->ShowsSection(section) ? views : nullptr;
}

}

void CSection::SetViewsHighlight(std::int32_t value)
{
    for (IFramePane* pane : GetThreadFramePanes()) {
        if (pane == nullptr)
            continue;
        bool changed = false;
        for (IFrameView* view : pane->GetCellViews()) {
            if (view == nullptr)
                continue;
            SectionViewsOfSection* views = ViewsShowing(*view, frames::ViewType::Section, *this);
            if (views == nullptr)
                views = ViewsShowing(*view, frames::ViewType::ThreeD, *this);
            if (views != nullptr && views->SetSectionHighlight(value))
                changed = true;
        }
        if (CWnd* window = changed ? pane->GetPaneWindow() : nullptr; window != nullptr)
            window->Invalidate(FALSE);
    }
}

void CSection::RefreshViews(IFrameView* source, bool redraw)
{
    for (IFramePane* pane : GetThreadFramePanes()) {
        if (pane == nullptr)
            continue;
        for (IFrameView* view : pane->GetCellViews()) {
            if (view == nullptr || view == source)
                continue;
            const std::uint32_t kind = view->GetViewType();
            // A fusion section view is a section view too: it is asked first.
            if (frames::HasViewTypeBits(kind, frames::ViewType::FusionSection)) {
                if (SectionViewsOfSection* fusion = ViewsShowing(*view, frames::ViewType::FusionSection, *this)) {
                    fusion->SetSectionPlane(m_plane, m_up, m_right);
                    if (redraw)
                        RedrawViewNowOrBatched(*view);
                }
            } else if (SectionViewsOfSection* sectionView = ViewsShowing(*view, frames::ViewType::Section, *this)) {
                sectionView->OnSectionChanged();
                RedrawViewNowOrBatched(*view);
            } else if (frames::HasViewTypeBits(kind, frames::ViewType::Image)) {
                RedrawViewNowOrBatched(*view);
            } else if (SectionViewsOfSection* scene = ViewsShowing(*view, frames::ViewType::ThreeD, *this)) {
                // The 3D view keeps its sections by standard orientation, 0 to 2: a section of
                // any other orientation has no place there to mark.
                if (m_standardOrientation >= 1 && m_standardOrientation <= 3)
                    scene->MarkSectionsDirty(m_standardOrientation - 1, kMovedSectionDirtyLevel);
                scene->RefreshSectionGeometry();
                scene->SetRedrawMark();
                RedrawViewNowOrBatched(*view);
            }
        }
    }
}

}

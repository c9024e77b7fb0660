// The 2D image segment's panes and views: binding panes, taking views in and letting them go,
// and clearing what the views show.
#include "workspace/segments/CSegment_Image.h"

#include "objectmodel/Image.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>

void CSegment_Image::SetPanes(const std::vector<ISegmentPane*>& panes)
{
    if (&panes != &m_panes)
        m_panes = panes;
    for (ISegmentPane* pane : m_panes) {
        if (!pane)
            continue;
        pane->SetSegment(this);
        for (ISegmentView* view : pane->GetViews(false, false)) {
            if (!view || AcceptsView(view))
                continue;
            const std::int32_t cell = pane->GetCellIndex(view);
            if (cell < 0)
                continue;
            if (ISegmentView* replacement = CreateView(*pane, cell))
                pane->ReplaceView(cell, replacement, true, true);
        }
    }
    RebuildViewMap(true);
}

void CSegment_Image::RemovePane(ISegmentPane* pane, bool releaseWhenEmpty)
{
    const auto found = std::find(m_panes.begin(), m_panes.end(), pane);
    if (!pane || found == m_panes.end())
        return;
    pane->SetSegment(nullptr);
    m_panes.erase(found);
    // The MPR segments pinned out of this one remember its panes; the pane that left may be gone.
    for (CSegment* attached : GetMprSegments())
        if (auto* mpr = dynamic_cast<CSegment_MPR*>(attached))
            mpr->SetPanes(m_panes);
    // The pane keeps its views; only the marks a quantitative-analysis view of this segment set
    // on them go.
    for (ISegmentView* view : pane->GetViews(false, false)) {
        if (view)
            view->SetHighlightMark(0);
    }
    pane->DrawCellFrames();
    RebuildViewMap(true);
    if (releaseWhenEmpty)
        ClearIfNoViews();
}

// The segment finds its views through its panes: taking one in is a new layout.
void CSegment_Image::AdoptView(ISegmentView*)
{
    RebuildViewMap(true);
}

void CSegment_Image::OnViewPinnedAway(ISegmentView* view)
{
    const PackedPosition gridPosition = GetViewGridPosition(view);
    const PackedPosition position = GetViewPosition(view);
    const bool showedNothing = position == PackedPosition::None();
    RebuildViewMap(showedNothing);
    if (gridPosition == PackedPosition{0, 0} && !showedNothing)
        SetScrollOffset(position, {0, 0});
    ClearIfNoViews();
}

void CSegment_Image::ClearIfNoViews()
{
    if (m_viewGrid.empty())
        Clear();
}

// The selected views go last, so that what the frame shows of its selected view (tools,
// bars) is told once, after every other view is empty.
void CSegment_Image::Clear()
{
    CSegmentWithImageSet::Clear();
    std::vector<ISegmentImageView*> selected;
    for (const auto& entry : m_viewGrid) {
        auto* imageView = dynamic_cast<ISegmentImageView*>(entry.first);
        if (!imageView)
            continue;
        if (entry.first->IsSelectedInPane())
            selected.push_back(imageView);
        else
            imageView->ClearView(true);
    }
    for (ISegmentImageView* imageView : selected)
        imageView->ClearView(true);
}

/*
 * Logs the pane edits and marker requests in one shared list, paneCalls, and answers them from
 * fields the test has set. An edit appends its entry and returns editsPanes, while a marker getter
 * goes through Markers, which appends an entry and returns a copy of markers. No pane or segment
 * is touched, so an answer stays the same until the test changes its field. ContainsSegment logs
 * nothing and reads its answer from the segment itself.
 */
#include "tests/frames/fakes/FakeSegmentManager.h"

#include "tests/frames/fakes/FakeSegment.h"

namespace framefakes {

// Null is answered before the cast, as not contained. The static_cast has no runtime check, so
// whatever else is passed must be a FakeSegment or derive from it.
bool FakeSegmentManager::ContainsSegment(const IFrameSegment* segment) const
{
    // Every segment of these tests is a fake one.
    return segment != nullptr && static_cast<const FakeSegment*>(segment)->registered;
}

bool FakeSegmentManager::LinkPanes(IFramePane& clicked, IFramePane& chosen)
{
    paneCalls.push_back({"link", {&clicked, &chosen}});
    return editsPanes;
}

bool FakeSegmentManager::RemovePaneFromSegment(IFramePane& pane)
{
    paneCalls.push_back({"remove", {&pane}});
    return editsPanes;
}

bool FakeSegmentManager::SynchronisePanes(std::int32_t syncType, IFramePane& chosen, IFramePane& clicked)
{
    // Logged with the chosen pane first, the reverse of LinkPanes, so an expected entry has to
    // follow each method's own parameter order.
    paneCalls.push_back({"synchronise " + std::to_string(syncType), {&chosen, &clicked}});
    return editsPanes;
}

bool FakeSegmentManager::RemovePaneFromSynchronisation(IFramePane& pane, bool force)
{
    paneCalls.push_back({force ? "unsynchronise forced" : "unsynchronise", {&pane}});
    return editsPanes;
}

bool FakeSegmentManager::SetPaneGridOfSynchronised(IFramePane& pane, std::int32_t columns, std::int32_t rows)
{
    // Columns come before rows: 2 columns and 3 rows give "grid 2x3".
    paneCalls.push_back({"grid " + std::to_string(columns) + "x" + std::to_string(rows), {&pane}});
    return editsPanes;
}

bool FakeSegmentManager::SplitSegmentAtPane(IFramePane& pane)
{
    paneCalls.push_back({"split", {&pane}});
    return editsPanes;
}

std::vector<PaneMarker> FakeSegmentManager::GetIdentifySequenceMarkers() const
{
    return Markers("identify markers", {});
}

std::vector<PaneMarker> FakeSegmentManager::GetLinkSequenceMarkers(IFramePane* chosen, IFramePane* pane) const
{
    // A null pane stays in the entry as an element, so {nullptr, pane} does not equal {pane}.
    return Markers("link markers", {chosen, pane});
}

std::vector<PaneMarker> FakeSegmentManager::GetRemoveSequenceMarkers(IFramePane* pane) const
{
    return Markers("remove markers", {pane});
}

std::vector<PaneMarker> FakeSegmentManager::GetSplitSequenceMarkers(IFramePane* pane) const
{
    return Markers("split markers", {pane});
}

std::vector<PaneMarker> FakeSegmentManager::GetCreateSyncMarkers(IFramePane* chosen, IFramePane* pane,
                                                                 std::int32_t syncType) const
{
    // The suffix keeps this request apart from the edit of the same type: "synchronise 1 markers"
    // against "synchronise 1".
    return Markers("synchronise " + std::to_string(syncType) + " markers", {chosen, pane});
}

std::vector<PaneMarker> FakeSegmentManager::GetDeleteSyncMarkers(IFramePane* pane) const
{
    return Markers("unsynchronise markers", {pane});
}

std::vector<PaneMarker> FakeSegmentManager::Markers(std::string what, std::vector<IFramePane*> panes) const
{
    paneCalls.push_back({std::move(what), std::move(panes)});
    return markers;
}

}

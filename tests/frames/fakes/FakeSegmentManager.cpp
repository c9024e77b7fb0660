#include "tests/frames/fakes/FakeSegmentManager.h"

#include "tests/frames/fakes/FakeSegment.h"

namespace framefakes {

bool FakeSegmentManager::ContainsSegment(const IFrameSegment* segment) const
{
    // Every segment of these tests is a fake one.
    return segment != nullptr && static_cast<const FakeSegment*>(segment)->registered;
}

bool FakeSegmentManager::LinkPanes(CMultipleViewPane& clicked, CMultipleViewPane& chosen)
{
    paneCalls.push_back({"link", {&clicked, &chosen}});
    return editsPanes;
}

bool FakeSegmentManager::RemovePaneFromSegment(CMultipleViewPane& pane)
{
    paneCalls.push_back({"remove", {&pane}});
    return editsPanes;
}

bool FakeSegmentManager::SynchronisePanes(std::int32_t syncType, CMultipleViewPane& chosen, CMultipleViewPane& clicked)
{
    paneCalls.push_back({"synchronise " + std::to_string(syncType), {&chosen, &clicked}});
    return editsPanes;
}

bool FakeSegmentManager::RemovePaneFromSynchronisation(CMultipleViewPane& pane, bool force)
{
    paneCalls.push_back({force ? "unsynchronise forced" : "unsynchronise", {&pane}});
    return editsPanes;
}

bool FakeSegmentManager::SetPaneGridOfSynchronised(CMultipleViewPane& pane, std::int32_t columns, std::int32_t rows)
{
    paneCalls.push_back({"grid " + std::to_string(columns) + "x" + std::to_string(rows), {&pane}});
    return editsPanes;
}

bool FakeSegmentManager::SplitSegmentAtPane(CMultipleViewPane& pane)
{
    paneCalls.push_back({"split", {&pane}});
    return editsPanes;
}

std::vector<PaneMarker> FakeSegmentManager::GetIdentifySequenceMarkers() const
{
    return Markers("identify markers", {});
}

std::vector<PaneMarker> FakeSegmentManager::GetLinkSequenceMarkers(CMultipleViewPane* chosen,
                                                                   CMultipleViewPane* pane) const
{
    return Markers("link markers", {chosen, pane});
}

std::vector<PaneMarker> FakeSegmentManager::GetRemoveSequenceMarkers(CMultipleViewPane* pane) const
{
    return Markers("remove markers", {pane});
}

std::vector<PaneMarker> FakeSegmentManager::GetSplitSequenceMarkers(CMultipleViewPane* pane) const
{
    return Markers("split markers", {pane});
}

std::vector<PaneMarker> FakeSegmentManager::GetCreateSyncMarkers(CMultipleViewPane* chosen, CMultipleViewPane* pane,
                                                                 std::int32_t syncType) const
{
    return Markers("synchronise " + std::to_string(syncType) + " markers", {chosen, pane});
}

std::vector<PaneMarker> FakeSegmentManager::GetDeleteSyncMarkers(CMultipleViewPane* pane) const
{
    return Markers("unsynchronise markers", {pane});
}

std::vector<PaneMarker> FakeSegmentManager::Markers(std::string what, std::vector<CMultipleViewPane*> panes) const
{
    paneCalls.push_back({std::move(what), std::move(panes)});
    return markers;
}

}

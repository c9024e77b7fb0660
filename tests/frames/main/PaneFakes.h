#pragma once
// Fakes of what the main frame's pane and tools-page operations use of its neighbours: views of
// a kind and mode in the frames' fake panes, the segment manager's marker lists of the pick
// modes, the fusion views' window/level and the tools panel's sub-dialogs. The working areas are
// the frames' fake working areas, so that a frame made with its window gets one too; every area
// that the test did not give panes of its own shows the frame panes.
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/WorkingAreas.h"
#include "imagedata/WindowLevelPreset.h"
#include "tests/frames/FrameFakes.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/fakes/FakeSegmentManager.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/frames/fakes/FakeWorkingArea.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace panefakes {

using framestest::FakePane;
using framestest::FakeWorkingArea;

// A view of a kind (an image view unless told otherwise), with the fusion window/level the
// fusion views' services answer for it.
struct View final : framestest::FakeView {
    explicit View(std::string viewName, std::uint32_t viewKind = 0xb) : FakeView(std::move(viewName))
    {
        kind = viewKind;
    }
    bool showsFusion = false;
    // The window/level of the fused series [0] and of the base series [1]; none: unreadable.
    std::optional<ImageData::WindowLevelPreset> windowLevels[2];
    // "base <centre>/<width>" or "fused <centre>/<width>" for each window/level it was given.
    std::vector<std::string> windowLevelsSet;
};

// Puts the views into the pane's cells, in order, each in use.
inline void Hold(FakePane& pane, std::initializer_list<View*> views)
{
    for (View* view : views) {
        view->framePane = &pane;
        pane.views.push_back(view);
        pane.inUse.push_back(true);
    }
}

// What the fakes answer and what they were asked.
struct World {
    std::vector<FakePane*> framePanes; // the panes of every area without panes of its own
    std::map<const CEmbeddedWorkingAreaWnd*, FakeWorkingArea*> innerAreas;
    // Every frame's segment manager; its markers answer every marker request.
    framefakes::FakeSegmentManager segmentManager;
    // The tools panel's sub-dialogs by identifier, those that float, and every activation.
    std::map<UINT, CWnd*> subDialogs;
    std::set<const CWnd*> floating;
    std::vector<UINT> activated;
};

World& TheWorld();

// The segment manager's requests, each with the names of its panes ("-" for none): "identify
// markers", "link markers <active> <pane>", "synchronise <kind> markers <active> <pane>", ...
std::vector<std::string> MarkerRequests();

// Installs the fakes for the life of the object; the stand-ins come back after.
class PaneFakes {
public:
    PaneFakes();
    ~PaneFakes();
    PaneFakes(const PaneFakes&) = delete;
    PaneFakes& operator=(const PaneFakes&) = delete;
};

// The embedded area a test stands for by address (its class belongs to the working areas).
template <class Object>
CEmbeddedWorkingAreaWnd* AsEmbeddedArea(Object& object)
{
    return reinterpret_cast<CEmbeddedWorkingAreaWnd*>(&object);
}

inline ImageData::WindowLevelPreset WindowLevel(double centre, double width)
{
    ImageData::WindowLevelPreset preset;
    preset.centre = centre;
    preset.width = width;
    return preset;
}

}

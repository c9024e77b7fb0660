#pragma once
// Fakes of what the main frame's pane and tools-page operations use of its neighbours: panes
// with a selected cell and the paints they got, views of a kind and mode, the segment manager's
// marker lists of the pick modes, the fusion views' window/level and the tools panel's
// sub-dialogs. The working areas are the fake working-area windows, so that a frame made with
// its window gets one too; every area that the test did not give panes of its own shows the
// frame panes.
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/WorkingAreas.h"
#include "imagedata/WindowLevelPreset.h"
#include "tests/frames/FrameFakes.h"
#include "tests/frames/fakes/FakeView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace panefakes {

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

struct Pane final : CMultipleViewPane {
    explicit Pane(std::string paneName) : name(std::move(paneName)) {}
    // Puts the views into the pane's cells, in order.
    void Hold(std::initializer_list<View*> views)
    {
        for (View* view : views) {
            view->framePane = this;
            cells.push_back({view, true});
        }
    }
    std::string name;
    int selected = -1;
    // "marker <kind> <text>" or "plain" for each paint the frame asked for.
    std::vector<std::string> paints;
};

// What the fakes answer and what they were asked.
struct World {
    std::vector<Pane*> framePanes;                                  // the panes of every other area
    std::map<const CWorkingAreaWnd*, std::vector<Pane*>> areaPanes; // areas with panes of their own
    std::map<const CEmbeddedWorkingAreaWnd*, CWorkingAreaWnd*> innerAreas;
    bool segmentManager = true; // whether a frame gets one
    // The list every marker request answers, and the requests ("identify", "link <active>
    // <pane>", "remove <pane>", "split <pane>", "create <active> <pane> <kind>", "delete <pane>";
    // "-" for no pane).
    std::vector<PaneMarker> markers;
    std::vector<std::string> markerRequests;
    // The tools panel's sub-dialogs by identifier, those that float, and every activation.
    std::map<UINT, CWnd*> subDialogs;
    std::set<const CWnd*> floating;
    std::vector<UINT> activated;
};

World& TheWorld();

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

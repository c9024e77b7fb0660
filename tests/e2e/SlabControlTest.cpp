// The slab control of an image view in the real viewer: the made series of the viewer tests'
// store cut to 20 slices 1 mm apart, opened from a store folder of its own, the control read among
// the corner-text container's drawers through the automation channel, and its plus button clicked
// with xdotool where that reading places it. With slices 1 mm apart the slab steps by 1 mm: from
// off the first '+' gives 2.0 mm in the segment's default mode.
#include "platform/access/AutomationJson.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace e2e_slab_control {

using qvtest::ScreenRect;
using qvtest::Session;
using qvtest::StudyStore;

// The made series cut to its first 20 slices, 1 mm apart.
constexpr int kSlices = 20;

// The slab control among the container's drawers; null when it lists none.
Json::Value SlabControl(const Json::Value& drawers)
{
    return Session::DrawerOfType(drawers, "SlabsDrawer");
}

// Whether the control shows its plus button, enabled and laid out.
bool PlusReady(const Json::Value& control)
{
    return control["plusButton"]["enabled"].asBool() && Session::RectOfDrawer(control["plusButton"]["rect"]).HasRoom();
}

std::string Text(UINT id)
{
    return platform::WideToUtf8(LoadStringText(id));
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}

using qvtest::ViewerEndToEnd;

// The slab of a 20-slice series 1 mm apart starts off, with the plus button enabled; a click on
// the plus button, a press and a release where the control's description places it, turns on
// a slab of 2.0 mm with a mode line.
TEST_F(ViewerEndToEnd, TheSlabControlOfACtSeries)
{
    using namespace e2e_slab_control;
    const StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "slab-store", kSlices);
    ASSERT_TRUE(std::filesystem::exists(store.folder / "DICOMDIR"));
    const std::string label = Text(IDS_SLAB_THICKNESS);
    const std::string off = label + " " + Text(IDS_SLAB_OFF);
    ASSERT_FALSE(Text(IDS_SLAB_OFF).empty()) << "no off text in the English pack";

    Session session(store, qvtest::WorkFolder() / "slab-control");
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.seriesStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";
    EXPECT_EQ(session.SliceOfView(view), 0) << "the study opens on its first slice";

    // The buttons are laid out once the view has painted the control. The reading is looked at
    // through a const reference, which adds no null members to what a failure prints.
    Json::Value found;
    const Json::Value& control = found;
    qvtest::WaitUntil([&] {
        found = SlabControl(session.CornerTextDrawers(view));
        return control["thickness"].asString() == off && PlusReady(control);
    });
    qvtest::KeepScreenNow("slab-control-off");
    ASSERT_TRUE(control.isObject()) << "the container lists no slab control";
    EXPECT_EQ(control["thickness"].asString(), off);
    EXPECT_EQ(control["mode"].asString(), "") << "a mode line with the slab off";
    ASSERT_TRUE(PlusReady(control)) << platform::WriteJson(control);

    // The pointer comes onto the button from beside it, so that the view sees it arrive; then a
    // press and a release without a move between them.
    const ScreenRect at = session.Location(view);
    const POINT centre = Session::RectOfDrawer(control["plusButton"]["rect"]).Centre();
    const POINT plus{at.left + centre.x, at.top + centre.y};
    qvtest::XDo("mousemove " + qvtest::At(POINT{plus.x - 4, plus.y + 4}));
    qvtest::XDo("mousemove " + qvtest::At(plus));
    qvtest::XDo("mousedown 1");
    qvtest::XDo("mouseup 1");

    const bool stepped = qvtest::WaitUntil([&] {
        found = SlabControl(session.CornerTextDrawers(view));
        return EndsWith(control["thickness"].asString(), " 2.0 mm") && !control["mode"].asString().empty();
    });
    qvtest::KeepScreenNow("slab-control-2mm");
    EXPECT_TRUE(stepped) << "the click at (" << plus.x << ", " << plus.y
                         << ") on the screen left the control at: " << platform::WriteJson(control);
    EXPECT_EQ(control["thickness"].asString(), label + " 2.0 mm");
    // The segment's default mode is one of the three the pack names.
    const std::string mode = control["mode"].asString();
    EXPECT_TRUE(mode == Text(IDS_MIP) || mode == Text(IDS_MINIP) || mode == Text(IDS_AVGIP))
        << "the mode line with a slab of 2.0 mm: \"" << mode << "\"";

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}

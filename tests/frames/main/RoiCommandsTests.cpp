// The ROI, contour and undo commands: the series a new structure is proposed for and the order
// it is set up in, accepting contours on one plane or on every missing one, the nearest contour
// copied onto the view plane, the add/remove mode, and undo of contour steps.
#include "app/notify/NotificationCode.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/generic/ViewModes.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/WindowClassOnce.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/main/OrderTestSeries.h"
#include "tests/frames/main/RoiCommandFakes.h"
#include "tests/studies/StudyTestSupport.h"
#include "ui/controls/CButtonEx.h"

#include <functional>

namespace roicommandstest {

using roitest::AxialAt;
using roitest::RoiStructure;
using roitest::Square;
using roitest::World;

class RoiCommands : public roitest::RoiCommandTest {
public:
    // This body runs before the base destructor unregisters the open studies, so the global
    // container can still be reached to empty it.
    ~RoiCommands() override { Global_C::Instance().GetOpenStudies().RemoveAllStudies(); }

    // An open study with a series per entry: with images at heights (plane geometry) or, for an
    // empty list, one image without a plane.
    std::vector<roitest::SeriesPtr> OpenStudy(const std::vector<std::vector<double>>& series)
    {
        // The counter gives every study opened in a test its own UID, and the series UIDs below
        // are built on it.
        const std::string uid = "1.2.826.0.1.3680043.10.543.172." + std::to_string(++m_studies);
        const utility::intrusive_ptr<Study_C> study =
            m_closer.Keep(Study_C::Create(studytest::MakeRecord(uid, "Doe^Jane", "P1", -1), false));
        EXPECT_TRUE(Global_C::Instance().GetOpenStudies().InsertStudy(study));
        std::vector<roitest::SeriesPtr> made;
        std::int32_t number = 0;
        for (const std::vector<double>& heights : series) {
            const roitest::SeriesPtr one =
                m_maker.Series(++number, odm::SortMode::kPosition, utility::intrusive_ptr<odm::IStudy>(study.get()));
            one->SetSeriesUID(uid + "." + std::to_string(number));
            EXPECT_TRUE(study->GetSeriesDict().Insert(one));
            // Called without a height, Image makes the series count as one without plane geometry;
            // the loop below then has nothing to add.
            if (heights.empty())
                m_maker.Image(one, 1);
            std::int32_t instance = 0;
            for (double z : heights)
                m_maker.Image(one, ++instance, z);
            made.push_back(one);
        }
        return made;
    }

    // Contours of the structure at these heights, each its own undo step.
    void AddContours(const std::vector<double>& heights)
    {
        // The square's x and y equal its height, so a copy on another plane still tells where it
        // came from. Passing 0 gives each contour a new action number: on a fresh world, heights 3
        // and 7 become actions 1 and 2.
        for (double z : heights)
            GetRoiServices().AddContour(*structure, AxialAt(z), {Square(z, z, z)}, 0);
    }

protected:
    // Collects the text and style of each message box, so a test can check that an error was
    // shown, or that none was.
    framestest::MessageBoxRecorder m_boxes;

private:
    studytest::StudyCloser m_closer;
    ordertest::SeriesMaker m_maker;
    int m_studies = 0;
};

TEST_F(RoiCommands, ANewStructureIsProposedTheOnlySeriesWithPlaneGeometry)
{
    struct Case {
        const char* name;
        std::vector<std::vector<double>> series;
        bool viewShowsFirst;
        // With -1 the dialog does run but is handed a null series, so one entry is still recorded.
        int proposedIndex; // -1: none proposed, -2: no dialog at all
    };
    const Case cases[] = {
        {"one series with plane geometry beside one without", {{}, {1.0, 2.0}}, false, 1},
        {"two series with plane geometry", {{1.0}, {1.0, 2.0}}, false, -1},
        {"no series with plane geometry", {{}, {}}, false, -2},
        {"the view's own series with plane geometry", {{1.0}, {1.0, 2.0}}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The candidates come from all open studies, so those of the previous case would change
        // the count. With two left over, a lone candidate would no longer be the only one.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        World().proposed.clear();
        m_boxes.boxes.clear();
        const std::vector<roitest::SeriesPtr> series = OpenStudy(c.series);
        viewfakes::Show(view, c.viewShowsFirst ? series[0] : nullptr);
        // The command is enabled even when no series has plane geometry; the refusal comes from
        // the handler, as a message box.
        EXPECT_TRUE(State(ID_NEW_ROI).first);
        Run(ID_NEW_ROI);
        if (c.proposedIndex == -2) {
            EXPECT_TRUE(World().proposed.empty());
            ASSERT_EQ(m_boxes.boxes.size(), 1u);
            EXPECT_EQ(m_boxes.boxes[0].text, LoadStringText(IDS_MSG_IMPROPER_ROI_SERIES));
            EXPECT_EQ(m_boxes.boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONERROR));
            continue;
        }
        EXPECT_TRUE(m_boxes.boxes.empty());
        ASSERT_EQ(World().proposed.size(), 1u);
        // In the first case only the series at index 1 has planes and is proposed. In the last
        // case two have them, yet the series the view shows wins and index 0 is proposed.
        EXPECT_EQ(World().proposed[0],
                  c.proposedIndex < 0 ? nullptr : series[static_cast<std::size_t>(c.proposedIndex)].get());
    }
    // Without any open series the command is off.
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    EXPECT_FALSE(State(ID_NEW_ROI).first);
}

TEST_F(RoiCommands, ANamedStructureIsSetUpAddedAndMadeCurrentInOrder)
{
    const std::vector<roitest::SeriesPtr> series = OpenStudy({{1.0, 2.0}});
    viewfakes::Show(view, nullptr);
    RoiNameChoice choice;
    choice.name = L"Tumour";
    // One byte per channel, red highest: 0x10, 0x20 and 0xF0 arrive as 16, 32 and 240.
    choice.color = 0x1020F0;
    choice.series = series[0];
    choice.roiType = L"GTV";
    World().choice = choice;
    Run(ID_NEW_ROI);
    // The structure gets its type, colour and display values before it is added, and editing is
    // reset before it becomes current, so the log must match as a whole and in order.
    const std::vector<std::string> expected{"create Tumour",       "type GTV", "colour 16 32 240",      "display 1",
                                            "resolution 3.000000", "visible",  "transparency 0.750000", "add",
                                            "reset editing",       "current"};
    EXPECT_EQ(World().calls, expected);
    EXPECT_EQ(World().current.get(), World().made.get());

    // Cancelled, nothing is made.
    World().calls.clear();
    // An empty choice is the dialog being cancelled; the series is still there, so the empty log
    // is due to the cancel alone.
    World().choice.reset();
    Run(ID_NEW_ROI);
    EXPECT_TRUE(World().calls.empty());
}

TEST_F(RoiCommands, AcceptAllAddsOneContourPerMissingPlaneUnderOneActionAndOneUndoRemovesThem)
{
    // This contour takes action 1, which is why the accepted ones carry action 2.
    AddContours({1.0});
    structure->interpolated = {{2.0, {Square(0, 0, 2)}}, {3.0, {Square(0, 0, 3)}}};
    // Of the four image planes, 1 already has a contour and 4 has no interpolated outline, which
    // leaves 2 and 3 to be accepted.
    World().imageHeights = {1.0, 2.0, 3.0, 4.0};
    // Cleared after the setup, because AddContours logs its own contour too.
    World().calls.clear();
    framestest::NotificationRecorder<NotificationCode::StructureContoursChanged> changed;

    Run(ID_CONTOUR_ACCEPT_ALL);
    // Reconstruction is cancelled before the first contour goes in and restarted after the last,
    // so it does not run once per plane.
    const std::vector<std::string> accepted{
        "cancel reconstruction", "contour on 2.000000 action 2", "contour on 3.000000 action 2", "state 0", "modified",
        "restart reconstruction"};
    EXPECT_EQ(World().calls, accepted);
    EXPECT_EQ(structure->contours.size(), 3u);
    // One notification for the whole command, not one per contour, with the structure's address as
    // its first value.
    ASSERT_EQ(changed.received.size(), 1u);
    EXPECT_EQ(changed.received[0].first, reinterpret_cast<UINT_PTR>(structure.get()));

    World().calls.clear();
    EXPECT_TRUE(State(ID_TOOLS_UNDO).first);
    Run(ID_TOOLS_UNDO);
    // Both contours share action 2, so a single undo takes them away and leaves the one at height
    // 1 with action 1.
    ASSERT_EQ(structure->contours.size(), 1u);
    EXPECT_TRUE(roitest::SamePlane(structure->contours[0].plane, AxialAt(1.0)));
    EXPECT_EQ(World().calls, (std::vector<std::string>{"undo 2", "modified", "rebuilt"}));
    EXPECT_EQ(changed.received.size(), 2u);

    // Redo brings the whole step back, and the structure that owned it is rebuilt.
    EXPECT_TRUE(State(ID_TOOLS_REDO).first);
    World().calls.clear();
    Run(ID_TOOLS_REDO);
    EXPECT_EQ(structure->contours.size(), 3u);
    EXPECT_EQ(World().calls, (std::vector<std::string>{"redo 2", "modified", "rebuilt"}));
    ASSERT_EQ(changed.received.size(), 3u);
    EXPECT_EQ(changed.received[2].first, reinterpret_cast<UINT_PTR>(structure.get()));
    // There was one undone step, so after this redo the list is empty and the step is back among
    // those to undo.
    EXPECT_FALSE(State(ID_TOOLS_REDO).first);
    EXPECT_TRUE(State(ID_TOOLS_UNDO).first);
}

TEST_F(RoiCommands, AcceptNearestCopiesTheCloserContourAndOnATieTheOneAtTheGreaterPosition)
{
    struct Case {
        const char* name;
        std::vector<double> heights;
        double copied;
    };
    // The view plane is at 5. Heights 3 and 7 are both 2 away and the greater one wins; 4 and 7
    // are 1 and 2 away, so 4 wins; 2 and 6 are 3 and 1 away, so 6 wins.
    const Case cases[] = {
        {"equal distance on both sides", {3.0, 7.0}, 7.0},
        {"the one below is closer", {4.0, 7.0}, 4.0},
        {"the one above is closer", {2.0, 6.0}, 6.0},
        {"only one below", {1.0}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a contour on the view plane, and with one there the command is
        // off.
        structure->contours.clear();
        AddContours(c.heights);
        World().calls.clear();
        EXPECT_TRUE(State(ID_CONTOUR_ACCEPT_NEAREST).first);
        Run(ID_CONTOUR_ACCEPT_NEAREST);
        const RoiStructure::Contour* added = structure->FindContour(AxialAt(5.0));
        ASSERT_NE(added, nullptr);
        ASSERT_EQ(added->polygons.size(), 1u);
        // The copied square lay around (z, z) at height z; its points now lie in the view plane.
        const zolib::Polygon3 expected = Square(c.copied, c.copied, 5.0);
        // The x and y are kept and only z moves to the plane: copied from 7, the corners run from
        // (6, 6, 5) to (8, 8, 5).
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(added->polygons[0].GetPoint(i), expected.GetPoint(i));
        EXPECT_EQ(World().calls.back(), "restart reconstruction");
        // A contour on the plane now: the command is off.
        EXPECT_FALSE(State(ID_CONTOUR_ACCEPT_NEAREST).first);
    }
}

TEST_F(RoiCommands, TheInterpolatedContourIsAcceptedOnlyWhereTheRuleHolds)
{
    AddContours({1.0});
    // The outline lies at 5, the view plane, while the contour at 1 lies elsewhere, so the plane
    // is still free to accept one.
    structure->interpolated = {{5.0, {Square(0, 0, 5)}}};
    EXPECT_TRUE(State(ID_CONTOUR_ACCEPT_INTERPOLATED).first);
    EXPECT_TRUE(State(ID_CONTOUR_ACCEPT_ALL).first);
    struct Case {
        const char* name;
        std::function<void(RoiCommands&)> change;
    };
    // Each case breaks a single condition and leaves the others true, so a failure names the
    // condition that is not checked. For another series, the view is given none at all.
    const Case cases[] = {
        {"no reconstructed surface", [](RoiCommands& t) { t.structure->surface = false; }},
        {"no interpolated outline on the plane", [](RoiCommands& t) { t.structure->interpolated.clear(); }},
        {"no geometry", [](RoiCommands& t) { t.structure->geometry = false; }},
        {"the view shows another series", [](RoiCommands& t) { viewfakes::Show(t.view, nullptr); }},
        {"no current structure", [](RoiCommands&) { World().current = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*this);
        EXPECT_FALSE(State(ID_CONTOUR_ACCEPT_INTERPOLATED).first);
        // All conditions are restored whichever one was broken, so the next case starts from a
        // state in which the command is enabled.
        structure->surface = true;
        structure->interpolated = {{5.0, {Square(0, 0, 5)}}};
        structure->geometry = true;
        viewfakes::Show(view, images);
        World().current = structure;
    }
    // Accept all needs an image view besides.
    view.imageView = false;
    EXPECT_TRUE(State(ID_CONTOUR_ACCEPT_INTERPOLATED).first);
    EXPECT_FALSE(State(ID_CONTOUR_ACCEPT_ALL).first);
    view.imageView = true;

    World().calls.clear();
    Run(ID_CONTOUR_ACCEPT_INTERPOLATED);
    EXPECT_NE(structure->FindContour(AxialAt(5.0)), nullptr);
    // Action 1 went to the contour at height 1. Unlike accept all, accepting a single plane logs
    // no cancel or restart of the reconstruction.
    EXPECT_EQ(World().calls, (std::vector<std::string>{"contour on 5.000000 action 2", "state 0", "modified"}));
}

TEST_F(RoiCommands, UndoOfTheSelectedStructuresStepResetsTheEditingBeforeTheRebuild)
{
    struct Case {
        const char* name;
        bool selectOwner;
        std::vector<std::string> calls;
        std::vector<std::string> redoCalls; // the redo that follows, with no undo step left
    };
    // With the owner's contour selected, the reset clears the selection before the rebuild, which
    // then logs plain "rebuilt". A selection in another structure has to survive both undo and
    // redo.
    const Case cases[] = {
        {"the selected contour is the owner's",
         true,
         {"undo 1", "reset editing", "modified", "rebuilt"},
         {"redo 1", "modified", "rebuilt"}},
        {"the selected contour is another structure's",
         false,
         {"undo 1", "modified", "rebuilt while selected"},
         {"redo 1", "modified", "rebuilt while selected"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().undo.clear();
        // Numbering starts over, so the contour added below has action 1 in both cases and the
        // expected strings can be fixed.
        World().lastAction = 0;
        structure->contours.clear();
        AddContours({2.0});
        if (c.selectOwner) {
            SelectContour(Square(0, 0, 2));
        } else {
            const roitest::RoiStructurePtr other(new RoiStructure());
            ContourRef_C reference;
            reference.Set(other, other->Selectable(), 0);
            Global_C::Instance().SetSelectedContour(reference);
        }
        World().calls.clear();
        Run(ID_TOOLS_UNDO);
        EXPECT_EQ(World().calls, c.calls);
        // The only step has been undone, so GetUndoOwnerStructure would answer null during the
        // redo; GetRedoOwnerStructure still names the structure.
        EXPECT_FALSE(State(ID_TOOLS_UNDO).first);
        EXPECT_TRUE(State(ID_TOOLS_REDO).first);
        World().calls.clear();
        Run(ID_TOOLS_REDO);
        EXPECT_EQ(World().calls, c.redoCalls);
        EXPECT_EQ(structure->contours.size(), 1u);
    }
}

TEST_F(RoiCommands, TheAddRemoveModeIsSetAnnouncedAndOffWithTheBrush)
{
    const std::vector<roitest::SeriesPtr> series = OpenStudy({{1.0}});
    framestest::NotificationRecorder<NotificationCode::ContourEditModeChanged> changed;
    // The world starts in mode 1, so removing comes first: adding would not show a change.
    Run(ID_ROI_CONTOUR_REMOVE);
    EXPECT_EQ(World().contourMode, 0);
    EXPECT_EQ(State(ID_ROI_CONTOUR_REMOVE), std::make_pair(true, 1));
    EXPECT_EQ(State(ID_ROI_CONTOUR_ADD), std::make_pair(true, 0));
    Run(ID_ROI_CONTOUR_ADD);
    EXPECT_EQ(World().contourMode, 1);
    EXPECT_EQ(changed.received.size(), 2u);

    // The mode carries an extra low bit here, and the frame must still recognise it as the brush.
    frame->SetViewMode(nullptr, frames::VM_ROI_BRUSH | 1);
    EXPECT_FALSE(State(ID_ROI_CONTOUR_ADD).first);
    EXPECT_FALSE(State(ID_ROI_CONTOUR_REMOVE).first);
}

TEST_F(RoiCommands, ADrawingToolSwitchesOffWhenOnElseTakesOverOnceTheStructureIsShown)
{
    view.viewMode = frames::VM_ROI_FREEHAND;
    frame->SetViewMode(nullptr, frames::VM_ROI_FREEHAND);
    EXPECT_EQ(State(ID_ROI_FREEHAND), std::make_pair(true, 1));
    EXPECT_EQ(State(ID_ROI_POLYGON), std::make_pair(true, 0));
    // Choosing the tool that is already on switches it off, and both the view and the frame return
    // to mode 0.
    Run(ID_ROI_FREEHAND);
    EXPECT_EQ(view.viewMode, 0);
    EXPECT_EQ(frame->GetViewMode(), 0);

    // Another tool is on: the structure is brought onto the view (its series already is), then
    // the view takes the tool.
    view.viewMode = frames::VM_ROI_POLYGON;
    frame->SetViewMode(nullptr, frames::VM_ROI_POLYGON);
    Run(ID_ROI_FREEHAND);
    EXPECT_EQ(view.viewMode, frames::VM_ROI_FREEHAND);
    EXPECT_EQ(State(ID_ROI_FREEHAND), std::make_pair(true, 1));
    EXPECT_EQ(State(ID_ROI_POLYGON), std::make_pair(true, 0));

    // A structure that cannot be shown on the view leaves the tool as it was.
    structure->images = nullptr;
    Run(ID_ROI_SNAKE);
    EXPECT_EQ(view.viewMode, frames::VM_ROI_FREEHAND);
    structure->images = images;

    World().current = nullptr;
    EXPECT_FALSE(State(ID_ROI_BRUSH).first);
    // Run ignores the disabled state, so this checks that the handler itself does nothing without
    // a current structure.
    Run(ID_ROI_BRUSH);
    EXPECT_EQ(view.viewMode, frames::VM_ROI_FREEHAND);
}

TEST_F(RoiCommands, ContourDeleteActsOnTheViewPlaneWhenAContourLiesThere)
{
    EXPECT_FALSE(State(ID_CONTOUR_DELETE).first);
    AddContours({5.0});
    EXPECT_TRUE(State(ID_CONTOUR_DELETE).first);
    World().calls.clear();
    Run(ID_CONTOUR_DELETE);
    // The fake only logs the deletion, so the plane in the text is the evidence that the view's
    // plane was passed.
    EXPECT_EQ(World().calls, std::vector<std::string>{"delete on 5.000000"});
}

// A skinned push button that counts the style changes it is sent.
class StyleCountingButton final : public CButtonEx {
public:
    int styleMessages = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counted before the base class handles it, so every style message the window receives is
        // seen, whatever the base class does with it.
        if (message == BM_SETSTYLE)
            ++styleMessages;
        return CButtonEx::WindowProc(message, wParam, lParam);
    }
};

TEST_F(RoiCommands, TheAcceptButtonSplitsOnlyWhileItAppliesToAnImageView)
{
    // Created without WS_VISIBLE, so no window appears while the test runs.
    const HWND parent = ::CreateWindowExW(0, qvtest::WindowClassOnce(L"RoiCommandsButtonParent", &DefWindowProcW), L"",
                                          WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    StyleCountingButton button;
    ASSERT_TRUE(button.Create(L"Accept", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40),
                              CWnd::FromHandle(parent), ID_CONTOUR_ACCEPT_INTERPOLATED));
    // Sends the button through the frame's command update as the framework would, then reads the
    // type the button keeps.
    const auto update = [&] {
        CTCmdUI probe;
        probe.m_nID = ID_CONTOUR_ACCEPT_INTERPOLATED;
        probe.m_pOther = &button;
        EXPECT_TRUE(probe.DoUpdate(&*frame, TRUE));
        return button.GetStoredButtonType();
    };
    EXPECT_EQ(update(), 0u) << "disabled: a plain push button";
    EXPECT_EQ(button.styleMessages, 0) << "already plain: nothing sent";
    AddContours({1.0});
    structure->interpolated = {{5.0, {Square(0, 0, 5)}}};
    // The stored type reads 12 while the button splits and 0 while it is plain. Over the five
    // updates it goes 0, 12, 12, 0, 0, which makes two changes and so two style messages.
    EXPECT_EQ(update(), 12u);
    EXPECT_EQ(update(), 12u);
    EXPECT_EQ(button.styleMessages, 1) << "sent only on the change";
    view.imageView = false; // enabled, but not on an image view
    EXPECT_EQ(update(), 0u);
    EXPECT_EQ(update(), 0u);
    EXPECT_EQ(button.styleMessages, 2);
    // The button's window goes before its parent, while the C++ object attached to it is still
    // alive.
    button.DestroyWindow();
    ::DestroyWindow(parent);
}

TEST_F(RoiCommands, SelectingContoursAndEndingBolusPointsFollowTheFramesViewMode)
{
    EXPECT_EQ(State(ID_SELECT_CONTOUR), std::make_pair(false, 0));
    const std::vector<roitest::SeriesPtr> series = OpenStudy({{1.0}});
    EXPECT_EQ(State(ID_SELECT_CONTOUR), std::make_pair(false, 0)) << "no structure in the open studies";
    // Disabled but run all the same: the handler sets the mode, and the command then counts as
    // enabled because it is checked, even with no structure to select from.
    Run(ID_SELECT_CONTOUR);
    EXPECT_EQ(frame->GetViewMode(), frames::VM_ROI_MANIPULATE);
    EXPECT_EQ(State(ID_SELECT_CONTOUR), std::make_pair(true, 1)) << "checked stays enabled";
    Run(ID_SELECT_CONTOUR);
    EXPECT_EQ(frame->GetViewMode(), 0);

    Run(ID_STOP_DEFINE_BOLUS_POINTS);
    // The log has not been cleared in this test, so this also shows that switching the selection
    // mode made no recorded call to the fakes.
    EXPECT_TRUE(World().calls.empty()) << "not collecting bolus points";
    frame->SetViewMode(nullptr, frames::VM_ROI_BOLUS_POINTS);
    EXPECT_EQ(State(ID_STOP_DEFINE_BOLUS_POINTS), std::make_pair(true, 1));
    Run(ID_STOP_DEFINE_BOLUS_POINTS);
    EXPECT_EQ(World().calls, std::vector<std::string>{"stop bolus points"});
}

}

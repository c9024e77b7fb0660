// The main frame's private messages on the headless screen over view, segment and working-area
// fakes: display settings applied to an image, to a series (of real images) and reset, the grid
// picker's choice, the end of the measuring mode, the touch mode's end and the bars' context
// menu with the clicks that open it.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/generic/DisplaySettingsApplied.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ThreeDViews.h"
#include "imagedata/ViewSettings.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Slice_C.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "tests/MenuScript.h"
#include "tests/MessageQueue.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/main/OrderTestSeries.h"
#include "tests/platform/mfc/StripResources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace privatemessages_tests {

using namespace viewfakes;
using viewfakes::FakePane;
using viewfakes::TheWorld;
using viewfakes::View;

// One record shared by all the message fakes below: a test writes here what they should answer and
// reads back what the frame did to them. View, segment manager, working area and pane append to
// the same `calls`, so a test can check the order of steps across them, not just that each
// happened.
struct MessageWorld {
    double zoom = 1.0;
    bool applies = true;
    std::vector<std::uint32_t> appliedToImage;
    std::vector<std::uint32_t> clearedImageChanges;
    std::vector<std::uint32_t> clearedInSegment;
    std::vector<std::uint32_t> clearedInView;
    bool fusionMode = false;
    ImageData::ViewSettings settings;
    bool segmentTakesGrid = false;
    std::vector<std::string> calls;
    bool enlarged = false;
    bool analysisView = false;
    // Indexed by the `which` argument of GetPendingChangeMask: the enabling test puts the changes
    // for the image at 0 and those for the series at 1.
    WPARAM pending[2] = {};
};

// The function-local static lives for the whole process, so its contents outlast a test. SetUp
// assigns a fresh MessageWorld, and without that the calls and answers of one test would leak into
// the next.
MessageWorld& Messages()
{
    static MessageWorld world;
    return world;
}

// A view whose zoom, display settings, pending changes and pinning the message record keeps.
class MessageView final : public View {
public:
    double GetZoom() override { return Messages().zoom; }
    // The groups are recorded before the answer is given, so a refused attempt shows up in
    // `appliedToImage` as well; the case of the refusing image relies on that.
    bool ApplyDisplaySettingsToImage(std::uint32_t groups) override
    {
        Messages().appliedToImage.push_back(groups);
        return Messages().applies;
    }
    void ClearImageChanges(std::uint32_t groups) override { Messages().clearedImageChanges.push_back(groups); }
    void ClearAllChanges(std::uint32_t groups) override { Messages().clearedInView.push_back(groups); }
    void CopyViewSettingsTo(ImageData::ViewSettings& copy) override { copy = Messages().settings; }
    WPARAM GetPendingChangeMask(int which) override { return Messages().pending[which]; }
    void PinView(int kind, bool pin) override
    {
        Messages().calls.push_back("pin " + name + " " + std::to_string(kind) + (pin ? " on" : " off"));
    }
};

// Every fusion view shows its fusion while `fusionMode` is set.
class MessageRegistration final : public RegistrationStandIn {
public:
    bool ShowsFusion(IFrameView&) override { return Messages().fusionMode; }
};

class MessageManager final : public framefakes::FakeSegmentManager {
public:
    // Answering false makes the frame fall back to the pane's own SetGrid. Both fakes log under
    // different prefixes, so the log tells which of them was asked and in what order.
    bool SetPaneGridOfSynchronised(IFramePane&, std::int32_t columns, std::int32_t rows) override
    {
        Messages().calls.push_back("segment grid " + std::to_string(columns) + "x" + std::to_string(rows));
        return Messages().segmentTakesGrid;
    }
    bool HasQuantitativeAnalysisView(const IFrameSegment&) const override { return Messages().analysisView; }
    void SetQuantitativeAnalysisView(IFrameView* view, IFrameSegment&) override
    {
        Messages().calls.emplace_back(view == nullptr ? "analysis view off" : "analysis view on");
    }
};

// Cleared groups arrive here when the view has a segment, while ClearAllChanges of the view
// receives them when it has none. The two separate lists let a test prove which way was taken.
class MessageSegments final : public framefakes::FakeScreenSegments {
public:
    explicit MessageSegments(MessageManager& manager) : FakeScreenSegments(&manager) {}
    void ClearChangedGroups(IFrameSegment&, std::uint32_t groups) override
    {
        Messages().clearedInSegment.push_back(groups);
    }
};

// The frame's working area and its pane: what the messages change in them goes into the calls,
// in order with the segments'.
class MessageArea final : public FakeWorkingArea {
public:
    bool IsPaneMaximized() const override { return Messages().enlarged; }
    void RestoreMaximizedPane() override { Messages().calls.emplace_back("restore"); }
    void RecalcLayout() override { Messages().calls.emplace_back("layout"); }
};

class MessagePane final : public FakePane {
public:
    bool SetGrid(std::int32_t columns, std::int32_t rows) override
    {
        Messages().calls.push_back("pane grid " + std::to_string(columns) + "x" + std::to_string(rows));
        return true;
    }
    // The suffix is written only when both flags are set, so a call with just one of them leaves a
    // different text and fails the comparison. The name is read without a null check: the cell
    // must be given one of the fake views.
    void ReplaceCellView(std::int32_t cell, IFrameView* view, bool redraw, bool destroyOld) override
    {
        Messages().calls.push_back("cell " + std::to_string(cell) + " " + As<View>(view)->name +
                                   (redraw && destroyOld ? " redrawn, old destroyed" : ""));
    }
};

// The 3D views' monitors and re-creation: each fake 3D view is a View with `rendering` set.
struct ThreeDWorld {
    // Read through operator[], so a view without an entry answers a null monitor, which is the
    // state the test calls "no monitor recorded yet".
    std::map<const View*, HMONITOR> monitors;
    std::vector<View*> fresh; // handed out by Recreate3DView in turn; none left: it fails
    std::vector<std::string> calls;
    std::map<const View*, std::uint32_t> flags;
};

ThreeDWorld& ThreeD()
{
    static ThreeDWorld world;
    return world;
}

class MessageThreeDViews final : public ThreeDViewStandIn {
public:
    HMONITOR GetMonitor(C3DView& view) override { return ThreeD().monitors[As<View>(&view)]; }
    void SetMonitor(C3DView& view, HMONITOR monitor) override { ThreeD().monitors[As<View>(&view)] = monitor; }
    // The attempt is logged before the supply is checked, so a failing re-creation still leaves
    // "recreate 3d" in the calls. On success the front view is taken out, and each prepared view
    // is handed out once.
    IFrameView* Recreate3DView(C3DView& view, IFramePane&) override
    {
        ThreeD().calls.push_back("recreate " + As<View>(&view)->name);
        if (ThreeD().fresh.empty())
            return nullptr;
        View* made = ThreeD().fresh.front();
        ThreeD().fresh.erase(ThreeD().fresh.begin());
        return As<IFrameView>(made);
    }
    void CopyViewState(C3DView& target, C3DView& source) override
    {
        ThreeD().calls.push_back("copy " + As<View>(&source)->name + " to " + As<View>(&target)->name);
    }
    std::uint32_t GetDisplayFlags(C3DView& view) override { return ThreeD().flags[As<View>(&view)]; }
    void SetDisplayFlags(C3DView& view, std::uint32_t flags) override { ThreeD().flags[As<View>(&view)] = flags; }
};

// The rotating projection's job: the view it computes for and the series it made.
struct ProjectionJob {
    // A test passes the address of this struct as if it were a CWorkerThread, and MessageSections
    // casts it back. That works only while the frame hands the pointer on to these services
    // without touching it as a thread.
    View* view = nullptr;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    int finished = 0;
};

class MessageSections final : public SectionViewStandIn {
public:
    IFrameView* GetProjectionJobView(CWorkerThread& job) override
    {
        return As<IFrameView>(reinterpret_cast<ProjectionJob&>(job).view);
    }
    utility::intrusive_ptr<odm::SeriesBase_C> GetProjectionJobSeries(CWorkerThread& job) override
    {
        return reinterpret_cast<ProjectionJob&>(job).series;
    }
    // Counts instead of setting a flag, so the test can tell that the later "show" messages do not
    // finish the job a second time.
    void FinishProjectionJob(CWorkerThread& job) override { ++reinterpret_cast<ProjectionJob&>(job).finished; }
};

// Each notification 116 as its receivers read it during the call.
class AppliedRecorder final : public CNotificationTarget {
public:
    // Registered for exactly its own lifetime: a recorder declared inside a loop hears only the
    // notifications of that pass and starts with an empty list.
    AppliedRecorder() { NotificationManagerHolder::Get().Register(*this); }
    ~AppliedRecorder() override { NotificationManagerHolder::Get().Unregister(*this); }
    // A copied recorder would skip the registering constructor but still unregister in its
    // destructor, so copying is ruled out.
    AppliedRecorder(const AppliedRecorder&) = delete;
    AppliedRecorder& operator=(const AppliedRecorder&) = delete;
    // Entries and map are static because the map refers to the array and is returned by reference.
    // The end marker closes the list, and the root map is named as the parent for codes not
    // handled here.
    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&AppliedRecorder::OnApplied>(frames::kDisplaySettingsAppliedCode),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }
    std::vector<frames::DisplaySettingsApplied> received;

private:
    // The first parameter carries the address of the sender's DisplaySettingsApplied. It is copied
    // so that the test can look at it after the call has returned.
    INT_PTR OnApplied(UINT_PTR first, UINT_PTR)
    {
        received.push_back(*reinterpret_cast<const frames::DisplaySettingsApplied*>(first));
        return 1;
    }
};

// A main frame that keeps the commands it is sent and the menus it shows.
class WatchingMainFrame final : public CMainFrame {
public:
    // The command identifier sits in the low word of wParam. It is noted first and then passed to
    // the base class, so the frame still carries the command out.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(static_cast<UINT>(LOWORD(wParam)));
        return CMainFrame::OnCommand(wParam, lParam);
    }
    // The item identifiers are read before the base class gets the popup, in the order in which
    // the menu bar holds its buttons. A null popup or one without a menu bar is not recorded, but
    // still goes to the base class.
    BOOL OnShowPopupMenu(CMFCPopupMenu* popup) override
    {
        if (popup != nullptr && popup->GetMenuBar() != nullptr) {
            std::vector<UINT> items;
            for (int i = 0; i < popup->GetMenuBar()->GetCount(); ++i)
                items.push_back(popup->GetMenuBar()->GetButton(i)->m_nID);
            menus.push_back(items);
        }
        return CMainFrame::OnShowPopupMenu(popup);
    }
    // Replaces the frame's own synchronising rather than adding to it: the base class is not
    // called, and the test sees only which view was to be followed, or "none" for null.
    void SyncLinkedViewsImage(IFrameImageView* view) override
    {
        followed.push_back(view != nullptr ? As<View>(view)->name : "none");
    }
    std::vector<UINT> commands;
    std::vector<std::vector<UINT>> menus;
    std::vector<std::string> followed;
};

class PrivateMessages : public framestest::MainFrameTest {
protected:
    // Wires up a small closed world: the area holds the pane, the pane holds the view, and each
    // points back to its owner. The base class goes first, and the view gets its frame and window
    // only once both have been created. If one of the assertions here fails, the test body is not
    // run.
    void SetUp() override
    {
        MainFrameTest::SetUp();
        SetScreenSegmentServices(std::make_unique<MessageSegments>(manager));
        SetRegistrationServices(std::make_unique<MessageRegistration>());
        Messages() = MessageWorld{};
        area.panes = {&pane};
        pane.area = &area;
        TheWorld().areas = {&area};
        view.name = "v";
        view.pane = &pane;
        view.segment = &segment;
        pane.views = viewfakes::Cells({&view});
        // Selecting cell 0 makes `view` the active view, on which the command and measuring tests
        // depend. Setting it to -1 leaves the frame without an active view.
        pane.selected = 0;
        frame = LoadFrameFrom<WatchingMainFrame>(128);
        ASSERT_NE(frame, nullptr);
        view.frame = frame;
        // The view needs a real window, because the display settings messages change nothing for a
        // view whose window is gone. Created without WS_VISIBLE, it stays hidden.
        ASSERT_TRUE(viewWindow.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        view.window = &viewWindow;

        base = maker.Series(1);
        fused = maker.Series(2);
        // Each series gets a localizer as image 1 and an ordinary slice as image 2. The loop order
        // fixes the indexes: `slices[0]` and `localizers[0]` belong to `base`, `slices[1]` and
        // `localizers[1]` to `fused`.
        for (const auto& series : {base, fused}) {
            localizers.push_back(maker.Image(series, 1));
            localizers.back()->SetLocalizer(true);
            slices.push_back(maker.Image(series, 2));
        }
    }
    // The view window goes first, then the base class tears down, and only then are the view and
    // registration services taken away. Tests that install 3D or section services remove them at
    // their own end, since this method does not.
    void TearDown() override
    {
        viewWindow.DestroyWindow();
        MainFrameTest::TearDown();
        SetViewBaseServices(nullptr);
        SetRegistrationServices(nullptr);
    }

    // SendMessage returns only after the handler has run, so the address of a local view or
    // rectangle may travel in lParam, and the handler's result comes straight back to the test.
    LRESULT Send(UINT message, WPARAM wParam, const void* lParam)
    {
        return frame->SendMessage(message, wParam, reinterpret_cast<LPARAM>(lParam));
    }
    // The view shows this image of the series.
    void Shows(const ordertest::SeriesPtr& series, const ordertest::ImagePtr& image)
    {
        view.series = series;
        view.image = image;
    }
    static ImageData::WindowLevelPreset Preset(double width, double centre)
    {
        ImageData::WindowLevelPreset preset;
        preset.width = width;
        preset.centre = centre;
        preset.kind = ImageData::WindowLevelPreset::kKindUser;
        preset.name = "chosen";
        return preset;
    }
    // The cast to a reference throws std::bad_cast if the image is not a Slice_C, so a wrong kind
    // of image fails the test instead of yielding a meaningless width.
    static double WidthOf(const ordertest::ImagePtr& image)
    {
        return dynamic_cast<Slice_C&>(*image).GetCurrentWindowLevelPreset(false).width;
    }

    FakeServices fakes;
    MessageManager manager;
    MessageArea area;
    MessagePane pane;
    Segment segment;
    MessageView view;
    CWnd viewWindow;
    WatchingMainFrame* frame = nullptr;
    ordertest::SeriesMaker maker;
    ordertest::SeriesPtr base;
    ordertest::SeriesPtr fused;
    std::vector<ordertest::ImagePtr> localizers; // of base, then of fused
    std::vector<ordertest::ImagePtr> slices;     // likewise
};

TEST_F(PrivateMessages, ApplyingToTheImageTakesTheGroupsTheViewCanGiveAndAnnouncesTheImage)
{
    // A request of 0x40 stands for all groups and reaches a zoomed view as 0x7F. A zoom of 0 marks
    // a view that fits its image; it loses the zoom and pan bits 0x01 and 0x02, which leaves 0x7C.
    // Asking such a view for 0x03 leaves nothing, so the result is 1 and nothing is called.
    // Otherwise the result is 0 only if the image took the settings and the view shows an image.
    const struct Case {
        const char* what;
        WPARAM groups;
        double zoom;
        bool applies;
        bool showsImage;
        LRESULT result;
        std::vector<std::uint32_t> applied; // what reached the image and was cleared
        bool announced;
    } cases[] = {
        {"all groups from a view that fits its image: all but zoom and pan", 0x40, 0, true, true, 0, {0x7C}, true},
        {"all groups from a zoomed view", 0x40, 2.0, true, true, 0, {0x7F}, true},
        {"zoom and pan alone from a fitting view: nothing left", 0x03, 0, true, true, 1, {}, false},
        {"window/level the image refuses", 0x04, 1.0, false, true, 1, {0x04}, false},
        {"applied while the view shows no image", 0x04, 1.0, true, false, 1, {0x04}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Messages().zoom = c.zoom;
        Messages().applies = c.applies;
        Messages().appliedToImage.clear();
        Messages().clearedImageChanges.clear();
        view.image = c.showsImage ? slices[0] : nullptr;
        AppliedRecorder recorder;
        EXPECT_EQ(Send(frames::WM_APPLY_TO_IMAGE, c.groups, &view), c.result);
        EXPECT_EQ(Messages().appliedToImage, c.applied);
        EXPECT_EQ(Messages().clearedImageChanges, c.applied) << "cleared whether applied or not";
        // A fatal assertion, because the lines below index the first entry, which does not exist
        // if nothing was announced.
        ASSERT_EQ(recorder.received.size(), c.announced ? 1u : 0u);
        if (c.announced) {
            EXPECT_EQ(recorder.received[0].groups, c.applied[0]);
            EXPECT_EQ(recorder.received[0].image, slices[0]);
            EXPECT_FALSE(recorder.received[0].series);
        }
    }
}

TEST_F(PrivateMessages, AViewThatIsNoLongerAWindowChangesNothing)
{
    Shows(base, slices[0]);
    // Only the window is destroyed; the view object and its pointer to the CWnd stay. All three
    // messages must notice the missing handle, answer 1 and leave image, segment and receivers
    // alone.
    viewWindow.DestroyWindow();
    AppliedRecorder recorder;
    for (const UINT message : {frames::WM_APPLY_TO_IMAGE, frames::WM_APPLY_TO_SERIES, frames::WM_RESET_SERIES_IMAGES}) {
        SCOPED_TRACE(message);
        EXPECT_EQ(Send(message, 0x40, &view), 1);
    }
    EXPECT_TRUE(Messages().appliedToImage.empty());
    EXPECT_TRUE(Messages().clearedInSegment.empty());
    EXPECT_TRUE(recorder.received.empty());
}

// The request 0x1C consists of 0x04, 0x08 and 0x10. With the fusion shown only 0x08 is left, and
// it carries the third preset to the fused series, where it becomes the ordinary window/level.
// Therefore 0x08 is cleared in the segment while 0x04 is announced.
TEST_F(PrivateMessages, AFusionViewPassesOnlyTheFusedWindowLevelToTheFusedSeries)
{
    Messages().fusionMode = true;
    Shows(base, slices[0]);
    view.fusion = true;
    view.fused[0] = fused;
    // The two presets differ in width so that a mix-up shows: a width of 100 on the fused slice
    // would mean that the view's own window had been passed on instead of the fused one.
    Messages().settings.SetWindowLevelPreset(Preset(100, 10));
    Messages().settings.SetThirdPreset(Preset(700, 70));
    const double baseWidth = WidthOf(slices[0]);
    AppliedRecorder recorder;

    EXPECT_EQ(Send(frames::WM_APPLY_TO_SERIES, 0x1C, &view), 0);

    EXPECT_EQ(WidthOf(slices[1]), 700) << "the fused series' slice takes the fused window";
    EXPECT_EQ(WidthOf(slices[0]), baseWidth) << "the view's own series keeps its window";
    EXPECT_EQ(Messages().clearedInSegment, std::vector<std::uint32_t>{0x08}) << "through the view's segment";
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0].groups, 0x04u) << "announced as window/level";
    EXPECT_EQ(recorder.received[0].series, fused);
    EXPECT_FALSE(recorder.received[0].image);

    // Without fusion the fused group alone leaves nothing to apply.
    Messages().fusionMode = false;
    // The count of 1 checked next is still the announcement from the first message: the refused
    // request adds none.
    EXPECT_EQ(Send(frames::WM_APPLY_TO_SERIES, 0x08, &view), 1);
    EXPECT_EQ(recorder.received.size(), 1u);
    // Nor does a view that is no fusion view, whatever the fusions answer.
    Messages().fusionMode = true;
    view.fusion = false;
    EXPECT_EQ(Send(frames::WM_APPLY_TO_SERIES, 0x08, &view), 1);
    EXPECT_EQ(recorder.received.size(), 1u);
}

// Of the requested 0x0F the fused group 0x08 drops out because no fusion is shown, leaving 0x07:
// zoom, pan and window/level. The zoom of 2.0 given to the view matters, since a view that fits
// its image has no zoom and pan to pass on.
TEST_F(PrivateMessages, ApplyingToTheSeriesReachesTheImagesOfTheShownImagesKindOnly)
{
    Messages().settings.SetWindowLevelPreset(Preset(300, 30));
    Messages().settings.SetZoomAndPan(2.0, 5.0, 6.0);
    Messages().zoom = 2.0;
    // Without a segment the changes have to be cleared in the view itself, which is why the groups
    // are expected in `clearedInView`.
    view.segment = nullptr;
    const double localizerWidth = WidthOf(localizers[0]);
    Shows(base, slices[0]);
    AppliedRecorder recorder;

    EXPECT_EQ(Send(frames::WM_APPLY_TO_SERIES, 0x0F, &view), 0);

    EXPECT_EQ(WidthOf(slices[0]), 300);
    EXPECT_EQ(slices[0]->GetZoom(), 2.0);
    EXPECT_EQ(WidthOf(localizers[0]), localizerWidth) << "a slice view leaves the localizer alone";
    EXPECT_EQ(Messages().clearedInView, std::vector<std::uint32_t>{0x07}) << "in the view without a segment";
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0].groups, 0x07u);
    EXPECT_FALSE(recorder.received[0].localizer);
}

TEST_F(PrivateMessages, ResettingTheSeriesResetsTheImagesOfTheLocalizerStateShown)
{
    // Both images start from the same zoom of 3.0, so the difference after the reset can only come
    // from the choice by localizer state: the shown localizer returns to 1.0 and the slice stays
    // at 3.0.
    for (const auto& image : {localizers[0], slices[0]})
        image->SetZoomPan(3.0, 1.0, 1.0);
    Shows(base, localizers[0]);
    AppliedRecorder recorder;

    EXPECT_EQ(Send(frames::WM_RESET_SERIES_IMAGES, 0x03, &view), 0);

    EXPECT_EQ(localizers[0]->GetZoom(), 1.0) << "the shown localizer is reset";
    EXPECT_EQ(slices[0]->GetZoom(), 3.0) << "the slices keep theirs";
    EXPECT_TRUE(Messages().clearedInSegment.empty()) << "a reset clears nothing in the view";
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0].groups, 0x03u);
    EXPECT_EQ(recorder.received[0].series, base);
    EXPECT_TRUE(recorder.received[0].localizer);
}

TEST_F(PrivateMessages, TheGridPickersChoiceGoesToTheSegmentOrElseToThePane)
{
    // The third case fixes the full order: an enlarged pane is restored first, then the segment is
    // asked, then the pane, and the layout follows last. A grid of 3 by 1 shows that columns and
    // rows are not swapped. Rectangles that start below zero or span no row or column, such as 4
    // to 4, cause no call at all, though the message still answers 1.
    const struct Case {
        const char* what;
        RECT request; // the picker's cells: (0, 0, columns, rows)
        bool segmentTakes;
        bool enlarged;
        std::vector<std::string> calls;
    } cases[] = {
        {"the segment takes the grid", {0, 0, 2, 3}, true, false, {"segment grid 2x3"}},
        {"three columns in one row", {0, 0, 3, 1}, true, false, {"segment grid 3x1"}},
        {"the segment declines", {0, 0, 1, 1}, false, true, {"restore", "segment grid 1x1", "pane grid 1x1", "layout"}},
        {"a negative column", {-1, 0, 4, 4}, true, false, {}},
        {"no rows", {0, 4, 4, 4}, true, false, {}},
        {"no columns", {2, 0, 2, 4}, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Messages().calls.clear();
        Messages().segmentTakesGrid = c.segmentTakes;
        Messages().enlarged = c.enlarged;
        frame->followed.clear();
        // A name is set before every case so that its loss can be seen: a valid choice empties the
        // protocol name, and a rejected one must leave "Chest" in place.
        frame->SetProtocolName("Chest");
        EXPECT_EQ(Send(frames::WM_SET_PANE_GRID, 0, &c.request), 1);
        EXPECT_EQ(Messages().calls, c.calls);
        // A case that expects no calls is a rejected request, so validity is read from the
        // expected list instead of being kept in a field of its own.
        const bool valid = !c.calls.empty();
        EXPECT_EQ(frame->followed, valid ? std::vector<std::string>{"v"} : std::vector<std::string>{});
        EXPECT_EQ(frame->GetProtocolName(), valid ? "" : "Chest");
    }
}

TEST_F(PrivateMessages, TheMeasuringModeEndsOnlyFromAMeasuringMode)
{
    // Modes 20 and 21 fall back to 0, while 8 must survive the message. The answer is 0 either
    // way, so only the mode read afterwards tells the cases apart.
    const struct {
        int mode;
        int after;
    } cases[] = {{20, 0}, {21, 0}, {8, 8}};
    for (const auto& c : cases) {
        frame->SetViewMode(frame->GetActiveView(), c.mode);
        EXPECT_EQ(frame->SendMessage(frames::WM_END_MEASURING_MODE, 0, 0), 0);
        EXPECT_EQ(frame->GetViewMode(), c.after) << c.mode;
    }
}

TEST_F(PrivateMessages, TheTouchModesEndShowsTheHiddenWindowsAsTheyWere)
{
    CWnd enabled;
    CWnd disabled;
    for (CWnd* window : {&enabled, &disabled})
        ASSERT_TRUE(window->CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Each handle is paired with whether the window was enabled. Both windows were created
    // invisible and enabled, so showing them, and disabling the second one, must be the message's
    // doing.
    frame->GetHiddenWindows() = {{enabled.GetSafeHwnd(), true}, {disabled.GetSafeHwnd(), false}};
    EXPECT_EQ(frame->SendMessage(frames::WM_TOUCH_MODE_ENDED, 0, 0), 0);
    EXPECT_TRUE(::IsWindowVisible(enabled.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindowVisible(disabled.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindowEnabled(enabled.GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowEnabled(disabled.GetSafeHwnd()));
    // The list is emptied before the two local windows go out of scope, so the frame is not left
    // holding handles of destroyed windows.
    frame->GetHiddenWindows().clear();
}

TEST_F(PrivateMessages, ARightClickOnADockSiteOpensTheBarsMenuAndTheChosenItemArrivesAsACommand)
{
    const std::vector<CDockSite*> sites = frame->GetDockSites();
    ASSERT_FALSE(sites.empty());
    ASSERT_EQ(frame->GetExternalToolsBar(), nullptr) << "no external tool is configured";
    // The keys the menu is driven by go to the focused window's thread.
    ::SetFocus(frame->GetSafeHwnd());
    MSG click{};
    click.hwnd = sites.front()->GetSafeHwnd();
    click.message = WM_RBUTTONUP;
    // Client coordinates packed as in a real mouse message: y in the high word, x in the low one,
    // here the point (5, 5).
    click.lParam = (5 << 16) | 5;
    EXPECT_TRUE(frame->PreTranslateMessage(&click));

    {
        // The click only posts the request for the menu, so the menu opens while the queue is
        // drained, and the script must exist by then. Its first step moves to the first item and
        // its second chooses it, which is how ID_SYNC_CANCEL becomes the command expected below.
        qvtest::MenuScript script(
            {[](HWND) { qvtest::InjectKey(VK_DOWN); }, [](HWND) { qvtest::InjectKey(VK_RETURN); }});
        qvtest::DrainQueue();
    }
    ASSERT_EQ(frame->menus.size(), 1u);
    EXPECT_EQ(frame->menus[0], (std::vector<UINT>{ID_SYNC_CANCEL, ID_VIEW_TOOLSPANEL}))
        << "the external tools' item is taken out";
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_SYNC_CANCEL}) << "chosen by keyboard";

    // A click on a window that is no bar opens nothing.
    click.hwnd = viewWindow.GetSafeHwnd();
    EXPECT_FALSE(frame->PreTranslateMessage(&click));
}

TEST_F(PrivateMessages, ALanguagePackWithoutTheBarsMenuShowsNothing)
{
    // A pack that holds something, but not the bars' menu.
    striptest::ModuleOfResources pack(
        {{platform::ResourceKey::Number(10), platform::ResourceKey::Number(1), {1, 2, 3, 4}}});
    // Resources are now looked up in the pack, where the menu is not found. The handle has to go
    // back to the program's own module before the pack is destroyed, or later tests would load
    // their resources from it.
    AfxSetResourceHandle(pack.Module());
    {
        // Should a menu be shown after all, the script closes it at once instead of hanging.
        qvtest::MenuScript script({});
        // The menu is requested directly, without a click, so the result of the handler itself can
        // be checked.
        EXPECT_EQ(frame->SendMessage(frames::WM_BARS_CONTEXT_MENU, 0, (5 << 16) | 5), 0);
        qvtest::DrainQueue();
    }
    AfxSetResourceHandle(GetModuleHandleW(nullptr));
    EXPECT_TRUE(frame->menus.empty());
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(PrivateMessages, ThreeDViewsAreMadeAgainOnlyForAnotherMonitorThanTheirOwn)
{
    SetThreeDViewServices(std::make_unique<MessageThreeDViews>());
    int tokens[2] = {};
    // The addresses of two array elements give two handles that differ from each other and from
    // null, which is all that the cases compare.
    const auto first = reinterpret_cast<HMONITOR>(&tokens[0]);
    const auto second = reinterpret_cast<HMONITOR>(&tokens[1]);
    MessageView plain, other, made, spare;
    plain.name = "plain";
    other.name = "other";
    made.name = "made";
    spare.name = "spare";
    for (View* each : {&view, &other, &made, &spare}) {
        each->rendering = true;
        each->kind = 0x5;
    }
    view.name = "3d";
    plain.kind = 0xb;
    // The plain view takes cell 0 without being a 3D view, and the 3D view takes cell 1. The
    // expected calls therefore name cell 1 and never "plain", which shows that other views are
    // passed over.
    pane.views = viewfakes::Cells({&plain, &view});
    // `moved` travels in lParam: null means every 3D view is considered, otherwise only the one
    // named. A view is made again when its recorded monitor is neither null nor the requested one.
    // `after` refers to the old view, whose record stays at `second` even when its replacement is
    // made for `first`.
    const struct Case {
        const char* what;
        HMONITOR recorded;
        HMONITOR requested;
        View* moved;
        bool fails;
        std::vector<std::string> threeD;
        std::vector<std::string> cells;
        HMONITOR after;
    } cases[] = {
        {"no monitor recorded yet: it is only recorded", nullptr, first, nullptr, false, {}, {}, first},
        {"made for that monitor already", first, first, nullptr, false, {}, {}, first},
        {"another view moved", second, first, &other, false, {}, {}, second},
        {"made for another monitor",
         second,
         first,
         nullptr,
         false,
         {"recreate 3d", "copy 3d to made"},
         {"cell 1 made redrawn, old destroyed"},
         second},
        {"the view cannot be made again", second, first, &view, true, {"recreate 3d"}, {}, second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThreeD() = ThreeDWorld{};
        ThreeD().monitors[&view] = c.recorded;
        ThreeD().flags[&view] = 6;
        // Without a prepared view the re-creation returns null. The frame then clears cell 1 and
        // shows one message box, and nothing is copied or put into a cell.
        if (!c.fails)
            ThreeD().fresh = {&made};
        Messages().calls.clear();
        pane.cleared.clear();
        platform::ClearRecordedMessageBoxCalls();
        EXPECT_EQ(frame->SendMessage(frames::WM_RECREATE_3D_VIEWS, reinterpret_cast<WPARAM>(c.requested),
                                     reinterpret_cast<LPARAM>(c.moved)),
                  0);
        EXPECT_EQ(ThreeD().calls, c.threeD);
        EXPECT_EQ(Messages().calls, c.cells);
        EXPECT_EQ(ThreeD().monitors[&view], c.after) << "the old view's record";
        if (!c.cells.empty()) {
            EXPECT_EQ(ThreeD().monitors[&made], c.requested) << "the new view is made for the monitor";
            EXPECT_EQ(ThreeD().flags[&made], 6u) << "and shows what the old one showed";
        }
        EXPECT_EQ(pane.cleared, c.fails ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(platform::RecordedMessageBoxCalls().size(), c.fails ? 1u : 0u);
    }
    SetThreeDViewServices(nullptr);
}

TEST_F(PrivateMessages, TheRotatingProjectionIsStoredWhenFinishedAndShownPinnedInItsView)
{
    SetSectionViewServices(std::make_unique<MessageSections>());
    ASSERT_NE(frame->GetSegmentManager(), nullptr);
    MessageView other;
    other.name = "other";
    other.pane = &pane;
    other.segment = &segment;
    other.frame = frame;
    pane.views = viewfakes::Cells({&view, &other});
    ProjectionJob job;
    job.series = fused;
    auto* worker = reinterpret_cast<CWorkerThread*>(&job);

    // The lParam selects the step: 0 finishes the job, 1 shows its result. The job pointer travels
    // in wParam both times.
    EXPECT_EQ(frame->SendMessage(frames::WM_ROTATING_PROJECTION, reinterpret_cast<WPARAM>(worker), 0), 0);
    EXPECT_EQ(job.finished, 1);
    EXPECT_TRUE(pane.shown.empty()) << "finishing shows nothing yet";

    // The job's own view is preferred, and the active view `v` is used when it has none. An
    // analysis view is switched off before the pinning, and a view pinned already gets no further
    // pin call, though the series is still shown in it.
    const struct Case {
        const char* what;
        View* jobView;
        bool pinned;
        bool analysisView;
        std::vector<std::string> calls;
        std::string shownIn;
    } cases[] = {
        {"the job's own view", &other, false, true, {"analysis view off", "pin other 2 on"}, "other"},
        {"no view of its own: the active view", nullptr, false, false, {"pin v 2 on"}, "v"},
        {"a pinned view stays as pinned", &other, true, false, {}, "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job.view = c.jobView;
        // Both views get the same state, so the outcome does not depend on which of them the frame
        // picks for the job.
        other.pinState = view.pinState = c.pinned ? PinState::ByUser : PinState::NotPinned;
        Messages().analysisView = c.analysisView;
        Messages().calls.clear();
        pane.shown.clear();
        EXPECT_EQ(frame->SendMessage(frames::WM_ROTATING_PROJECTION, reinterpret_cast<WPARAM>(worker), 1), 0);
        EXPECT_EQ(Messages().calls, c.calls);
        EXPECT_EQ(viewfakes::Names(pane.shown), std::vector<std::string>{c.shownIn});
    }
    EXPECT_EQ(job.finished, 1);
    SetSectionViewServices(nullptr);
}

TEST_F(PrivateMessages, ANewLookReachesTheQuickAccessToolbarAfterTheFramesOwnLook)
{
    ASSERT_NE(frame->GetQuickAccessToolBar(), nullptr);
    // Compared as a difference, because refreshes made while the frame was being set up may
    // already be in the log.
    const int before = m_fakes.log.quickAccessRefreshes;
    frame->SendMessage(frames::WM_APPLICATION_LOOK_CHANGED, 0, 0);
    EXPECT_EQ(m_fakes.log.quickAccessRefreshes, before + 1);
}

TEST_F(PrivateMessages, TheApplyCommandsAreEnabledWhileTheActiveViewHasChangesToPassOn)
{
    // Runs the frame's update handler for the command. DoUpdate must return true, since a command
    // without a handler would also end up disabled and could pass for one that was switched off on
    // purpose.
    const auto enabled = [&](UINT id) {
        CTCmdUI probe;
        probe.m_nID = id;
        EXPECT_TRUE(probe.DoUpdate(frame, TRUE)) << id;
        return probe.IsEnabled();
    };
    // Pending changes alone are not enough. Applying to the image also needs a shown image and is
    // off in a fusion image view that shows its fusion, while a section view in the same state
    // keeps it. The reprojection view is the reverse of the fusion image view: the image command
    // stays on and the series command goes off.
    const struct Case {
        const char* what;
        WPARAM imageChanges;
        WPARAM seriesChanges;
        bool showsImage;
        bool fusionMode;
        std::uint32_t kind;
        bool toImage;
        bool toSeries;
    } cases[] = {
        {"changes of both kinds on an image view", 0x04, 0x04, true, false, 0xb, true, true},
        {"no changes", 0, 0, true, false, 0xb, false, false},
        {"image changes without an image shown", 0x04, 0, false, false, 0xb, false, false},
        {"a fusion image view showing its fusion", 0x04, 0x04, true, true, 0x4b, false, true},
        {"a fusion section view showing its fusion", 0x04, 0x04, true, true, 0x93, true, true},
        {"a reprojection view", 0x04, 0x04, true, false, 515, true, false},
    };
    Shows(base, slices[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Messages().pending[0] = c.imageChanges;
        Messages().pending[1] = c.seriesChanges;
        Messages().fusionMode = c.fusionMode;
        view.fusion = c.fusionMode;
        view.image = c.showsImage ? slices[0] : nullptr;
        view.kind = c.kind;
        EXPECT_EQ(enabled(ID_APPLY), c.toImage);
        EXPECT_EQ(enabled(ID_APPLY_TO_ALL), c.toSeries);
    }
    pane.selected = -1;
    EXPECT_FALSE(enabled(ID_APPLY)) << "without an active view";
    EXPECT_FALSE(enabled(ID_APPLY_TO_ALL));
}

TEST_F(PrivateMessages, TheBarsMenuIsAskedForFromTheBarsAndTheMenuAreaOnly)
{
    ASSERT_NE(frame->GetMainToolBar(), nullptr);
    ASSERT_NE(frame->GetMenuBar().GetSafeHwnd(), nullptr);
    // A click in the non-client area already carries a screen point, which is passed on unchanged,
    // with a wParam of 0 in place of the hit code. A click on a toolbar carries client
    // coordinates, which have to be converted, and its key state is kept. For that case `point` is
    // unused.
    const struct Case {
        const char* what;
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool asks;
        LPARAM point; // the screen point the menu is asked for at
    } cases[] = {
        {"the menu area of the frame", frame->GetSafeHwnd(), WM_NCRBUTTONUP, HTMENU, (40 << 16) | 30, true,
         (40 << 16) | 30},
        {"the caption of the frame", frame->GetSafeHwnd(), WM_NCRBUTTONUP, HTCAPTION, (40 << 16) | 30, false, 0},
        {"the main toolbar", frame->GetMainToolBar()->GetSafeHwnd(), WM_RBUTTONUP, MK_SHIFT, (3 << 16) | 4, true, 0},
        {"the menu bar", frame->GetMenuBar().GetSafeHwnd(), WM_RBUTTONUP, 0, (3 << 16) | 4, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MSG message{};
        message.hwnd = c.window;
        message.message = c.message;
        message.wParam = c.wParam;
        message.lParam = c.lParam;
        EXPECT_EQ(frame->PreTranslateMessage(&message) != FALSE, c.asks);
        MSG posted{};
        // The request is posted, not sent, so it is fetched from the queue. The filter looks for
        // this one message, and PM_REMOVE keeps it from being found again in the next case.
        const bool found = ::PeekMessageW(&posted, frame->GetSafeHwnd(), frames::WM_BARS_CONTEXT_MENU,
                                          frames::WM_BARS_CONTEXT_MENU, PM_REMOVE) != FALSE;
        EXPECT_EQ(found, c.asks);
        if (!found)
            continue;
        if (c.message == WM_NCRBUTTONUP) {
            EXPECT_EQ(posted.wParam, 0u);
            EXPECT_EQ(posted.lParam, c.point) << "the message's own screen point";
        } else {
            // The same point as (3 << 16) | 4 in the click: x is 4 and y is 3. For a toolbar whose
            // client area began at (10, 20) on the screen, the message would have to carry x 14
            // and y 23.
            POINT screen{4, 3};
            ::ClientToScreen(c.window, &screen);
            EXPECT_EQ(posted.wParam, c.wParam) << "the key state goes with it";
            EXPECT_EQ(posted.lParam, (screen.y << 16) | screen.x) << "the point on the screen";
        }
    }
}

}

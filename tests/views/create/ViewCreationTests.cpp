// A view's window creation with the parent and pane it takes, the rotation and flip of its
// orientation code, the display options every view switches, its reset, and the conversion of a
// window point to fractions of the window.
#include "app/core/CViewContext.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/HeadlessScreen.h"
#include "tests/objectmodel/TestImage.h"
#include "tests/views/AddNewDrawer.h"
#include "tests/views/ClassDrawer.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ThreadFrame.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Operation = ImageData::ImageProcessingType::OrientationOperation;
using viewstest::ClassDrawer;

// A view with a current image, recording what the base hands on to the derived views.
class CreationTestView : public viewstest::BaseViewStandIn, public CViewContext {
public:
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return currentImage; }
    void CreateDrawers() override
    {
        // The text records whether the window handle is already valid at the moment the drawers
        // are made, so a test can check the order of the two steps and not just that both
        // happened.
        calls.push_back(::IsWindow(m_hWnd) ? "drawers with window" : "drawers without window");
        BaseViewStandIn::CreateDrawers();
    }
    void RefreshDrawerSettings() override
    {
        calls.push_back("drawer settings");
        BaseViewStandIn::RefreshDrawerSettings();
    }
    void RebuildGraph(std::uint32_t flags, std::uint32_t options) override
    {
        // This override does not pass on to the base, unlike the recorders around it: the rebuild
        // is noted with both arguments, as in "rebuild 1 1", and no graph is built.
        calls.push_back("rebuild " + std::to_string(flags) + " " + std::to_string(options));
    }
    void ReleasePendingData() override
    {
        calls.push_back("release");
        BaseViewStandIn::ReleasePendingData();
    }
    std::uint32_t GetStoredOrientationCode() override { return storedOrientation; }

    // Writes the code straight into the processing state without going through ApplyRotation, so a
    // test can choose its start code.
    void SetOrientationCode(std::int32_t code) { m_processing.SetOrientation(&code, false, true); }
    const ImageData::ImageProcessingType& Processing() const { return m_processing; }
    // Fills the current, the previous and the button-down preset alike, so that a reset which
    // forgets one of the three shows up in AllWindowLevelsDefault.
    void SetWindowLevels(const WindowLevelPreset& preset)
    {
        m_windowLevel = preset;
        m_previousWindowLevel = preset;
        m_windowLevelAtButtonDown = preset;
    }
    bool AllWindowLevelsDefault() const
    {
        // A default-constructed preset is the measure of "reset"; all three presets must equal it.
        const WindowLevelPreset none;
        return m_windowLevel == none && m_previousWindowLevel == none && m_windowLevelAtButtonDown == none;
    }

    // Null stands for a view that shows no image.
    utility::intrusive_ptr<odm::Image> currentImage;
    // The code that operation 0 takes over. It may lie outside 0 to 7, and tests put 8 and 11 here
    // to see it brought back into range.
    std::uint32_t storedOrientation = 0;
    // The recorded calls in order. Tests clear the list after their own preparation so that it
    // holds just what the call under test caused.
    std::vector<std::string> calls;
};

// A frame without window whose active pane the test chooses.
class ActivePaneFrame final : public CGenericFrameWnd {
public:
    ActivePaneFrame() : CGenericFrameWnd(1, 0) {}
    // Reports the main frame's kind, so that this frame can stand for the main frame when a view
    // looks for an active pane.
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    CMultipleViewPane* GetActivePane() override { return activePane; }

    CMultipleViewPane* activePane = nullptr;
};

// A segment that records the orientation operations handed to it.
class OrientationSegment : public workspacetest::TestSegment {
public:
    void ApplyOrientationOperation(ImageData::ImageProcessingType::OrientationOperation operation) override
    {
        operations.push_back(static_cast<std::int32_t>(operation));
    }
    std::vector<std::int32_t> operations;
};

// Gives each test a visible 600 by 400 host window and a view without window or pane; the test
// decides when the view's window is created and under which parent.
class ViewCreation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The headless screen comes first, because the host window below is created on it; the
        // fixture keeps the pointer until the test object goes.
        m_screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(
            host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test body early, so the view's window may still exist here. It
        // goes before the host, since destroying a parent window destroys its children too.
        if (view.GetSafeHwnd() != nullptr)
            view.DestroyWindow();
        // The fixture's view outlives the panes, which are locals of the test bodies, so it must
        // not keep a pointer to one.
        view.SetPane(nullptr);
        if (host.GetSafeHwnd() != nullptr)
            host.DestroyWindow();
        qvtest::UseStandardHeadlessDisplay();
    }

    // Creates the view as a visible child with control id 1. The default rectangle is 200 wide and
    // 100 high; a null parent leaves the view to find its own.
    [[nodiscard]] bool MakeView(CWnd* parent, const RECT& rect = RECT{10, 10, 210, 110})
    {
        return view.Create(nullptr, L"View", WS_CHILD | WS_VISIBLE, rect, parent, 1) != FALSE;
    }

    CWnd host;
    CreationTestView view;

private:
    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

// --- Creation ------------------------------------------------------------------------------------------

TEST_F(ViewCreation, APaneGivenAsParentBecomesThePaneAndTheDrawersFollowTheWindow)
{
    CMultipleViewPane pane(0, 0);
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &host, 5));
    // The view has no pane yet; the parent handed in is itself a pane and is taken as the view's
    // pane as well.
    ASSERT_TRUE(MakeView(&pane));
    EXPECT_EQ(view.GetPane(), &pane);
    EXPECT_EQ(view.GetParent(), &pane);
    // The window must exist before the drawers are made, and the drawer settings are refreshed
    // after that, once.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"drawers with window", "drawer settings"}));
    // The view's window goes first, then its link to the pane, then the pane's window, because the
    // pane is a local that ends before the fixture's view.
    view.DestroyWindow();
    view.SetPane(nullptr);
    pane.DestroyWindow();
}

TEST_F(ViewCreation, WithoutParentTheViewsPaneIsTheParent)
{
    CMultipleViewPane pane(0, 0);
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &host, 5));
    view.SetPane(&pane);
    // Windows refuses a child window without a parent, so the creation succeeds just because the
    // view puts its pane in the place of the null parent.
    ASSERT_TRUE(MakeView(nullptr));
    EXPECT_EQ(view.GetParent(), &pane);
    EXPECT_EQ(view.GetPane(), &pane);
    view.DestroyWindow();
    view.SetPane(nullptr);
    pane.DestroyWindow();
}

TEST_F(ViewCreation, AViewWithoutPaneUnderAnotherParentTakesTheActivePaneOfTheMainFrame)
{
    // This pane never gets a window; the test compares its address alone.
    CMultipleViewPane active(0, 0);
    ActivePaneFrame frame;
    frame.activePane = &active;
    // Makes the frame the thread's frame for this scope. It is declared after the frame and
    // therefore ends before it.
    const workspacetest::ThreadFrame threadFrame(&frame);
    ASSERT_TRUE(MakeView(&host));
    // The window parent stays the host that was passed in; the frame supplies the pane and not the
    // parent.
    EXPECT_EQ(view.GetParent(), &host);
    EXPECT_EQ(view.GetPane(), &active);
    view.DestroyWindow();
    view.SetPane(nullptr);
}

TEST_F(ViewCreation, AFailedCreationMakesNoDrawers)
{
    // The window class is not registered, so Windows fails the creation; the handle must stay null
    // and neither the drawers nor their settings may be touched.
    EXPECT_FALSE(view.Create(L"NoSuchWindowClass", L"View", WS_CHILD, RECT{0, 0, 10, 10}, &host, 1));
    EXPECT_EQ(view.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(view.drawerBuilds, 0);
}

// --- Orientation ---------------------------------------------------------------------------------------

TEST_F(ViewCreation, EachRotationOperationTakesEveryStartCodeToItsCode)
{
    // Operation 0 takes the stored code (6 here); 1 and 2 turn right and left, 3 flips left to
    // right, 4 top to bottom. Results worked by hand in the code's algebra: 2k is k quarter
    // turns, 2k + 1 a flip top to bottom followed by k quarter turns.
    struct Case {
        std::int32_t start;
        // Indexed by the operation's number, so expected[3] is the code after a flip left to
        // right.
        std::int32_t expected[5];
    };
    // For example, start 3 is a flip and one quarter turn. Turning right adds a turn and gives 5,
    // turning left removes it and gives 1. Flipping top to bottom cancels the flip and reverses
    // the turn, which leaves three quarter turns, code 6; flipping left to right adds two more
    // turns, five in all, which is one turn, code 2.
    const Case cases[] = {
        {0, {6, 2, 6, 5, 1}}, {1, {6, 3, 7, 4, 0}}, {3, {6, 5, 1, 2, 6}}, {6, {6, 0, 4, 7, 3}}, {7, {6, 1, 5, 6, 2}},
    };
    view.storedOrientation = 6;
    for (const Case& c : cases) {
        for (int operation = 0; operation <= 4; ++operation) {
            SCOPED_TRACE("start " + std::to_string(c.start) + ", operation " + std::to_string(operation));
            // Set anew for each operation, because ApplyRotation changes the code it starts from.
            view.SetOrientationCode(c.start);
            view.calls.clear();
            view.ApplyRotation(static_cast<Operation>(operation), true, true);
            const std::int32_t expected = c.expected[operation];
            EXPECT_EQ(view.Processing().orientation, expected);
            // Rotation counts as on for any code but 0, so a pure flip such as code 1 counts too.
            EXPECT_EQ(view.IsRotationOn(), expected != 0);
            // The graph is rebuilt once even where the code stays the same, as with start 6 and
            // operation 0, which takes the stored 6.
            EXPECT_EQ(view.calls, std::vector<std::string>{"rebuild 1 1"});
        }
    }
}

TEST_F(ViewCreation, UnknownOperationsAndStoredCodesOutOfRangeKeepTheCodeInItsRange)
{
    struct Case {
        const char* name;
        int operation;
        std::uint32_t stored;
        std::int32_t expected;
        bool rebuilt;
    };
    // The start code is 3, so a stored 11, brought into range as 11 - 8 = 3, gives the same code
    // as an ignored operation. The rebuild tells the two apart: a known operation rebuilds, an
    // unknown one does not.
    const Case cases[] = {
        {"operation 5 changes nothing", 5, 0, 3, false},
        {"operation -1 changes nothing", -1, 0, 3, false},
        {"a stored code of 11 is 3", 0, 11, 3, true},
        {"a stored code of 8 is 0", 0, 8, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.SetOrientationCode(3);
        view.storedOrientation = c.stored;
        view.calls.clear();
        view.ApplyRotation(static_cast<Operation>(c.operation), true, false);
        EXPECT_EQ(view.Processing().orientation, c.expected);
        EXPECT_EQ(view.calls.size(), c.rebuilt ? 1u : 0u);
    }
    view.calls.clear();
    // The second argument decides on the rebuild: with false the list stays empty although the
    // operation is a known one.
    view.ApplyRotation(Operation::TurnRight, false, false);
    EXPECT_TRUE(view.calls.empty()) << "without notify the graph stays";
}

TEST_F(ViewCreation, ARotationForTheScopeGoesToTheSegmentAndOtherwiseToTheView)
{
    OrientationSegment segment;
    CMultipleViewPane pane(0, 0);
    pane.SetSegment(&segment);

    view.SetOrientationCode(0);
    // The second argument asks for the whole scope, but the view has no pane and so no segment to
    // hand the operation to.
    view.Rotate(Operation::TurnRight, true);
    EXPECT_EQ(view.Processing().orientation, 2) << "without segment the view turns itself";
    view.SetOrientationCode(0);
    view.SetPane(&pane);
    view.Rotate(Operation::TurnRight, true);
    EXPECT_EQ(segment.operations, std::vector<std::int32_t>{1});
    EXPECT_EQ(view.Processing().orientation, 0) << "the segment turns its views";

    // Without the scope the view turns itself although it has a segment: the segment's list keeps
    // its one entry, and code 0 flipped left to right becomes 5.
    view.Rotate(Operation::FlipLeftRight, false);
    EXPECT_EQ(segment.operations.size(), 1u);
    EXPECT_EQ(view.Processing().orientation, 5);
    // The pane and the segment are locals, so both links are cut before they end.
    view.SetPane(nullptr);
    pane.SetSegment(nullptr);
}

// --- Display options -----------------------------------------------------------------------------------

TEST_F(ViewCreation, TheTextTogglesTellImagesWithBurnedInAnnotationsFromTheOthers)
{
    struct Case {
        const char* name;
        bool hasImage;
        bool burnedIn;
        UINT command;
        bool textsVisible;
        bool rulersVisible;
    };
    // Each text command hides the texts for its own kind of image: the plain toggle for images
    // without burned-in annotations and for no image, the other for burned-in ones. The ruler
    // toggle leaves the texts alone, and an unrelated command changes nothing.
    const Case cases[] = {
        {"text toggle, plain image", true, false, ID_TEXT_CHANGED, false, true},
        {"text toggle, burned-in image", true, true, ID_TEXT_CHANGED, true, true},
        {"burned-in toggle, burned-in image", true, true, ID_BURNED_ANNOTATIONS_TEXT_CHANGED, false, true},
        {"burned-in toggle, plain image", true, false, ID_BURNED_ANNOTATIONS_TEXT_CHANGED, true, true},
        {"text toggle, no image", false, false, ID_TEXT_CHANGED, false, true},
        {"ruler toggle", true, true, ID_RULER_CHANGED, true, false},
        {"another command", true, false, ID_SHOW_SECTION_LINES + 1000, true, true},
    };
    ASSERT_TRUE(MakeView(&host));
    auto* texts = viewstest::AddNewDrawer<ClassDrawer>(view, views::DrawerClass::Texts);
    auto* rulers = viewstest::AddNewDrawer<ClassDrawer>(view, views::DrawerClass::Rulers);
    ASSERT_NE(texts, nullptr);
    ASSERT_NE(rulers, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both drawers are shown again before each case, since the case before may have hidden
        // one.
        texts->SetVisible(true);
        rulers->SetVisible(true);
        view.currentImage = nullptr;
        if (c.hasImage) {
            const auto image = qvtest::TestImage::Make(nullptr);
            image->SetBurnedInAnnotation(c.burnedIn);
            view.currentImage = image;
        }
        // Hidden through the notification every view receives.
        NotificationManagerHolder::Get().Send(CBaseView::kNotifyDisplayOption, c.command, 0);
        // Read straight after the send, so the view has to react within the notification itself.
        EXPECT_EQ(texts->IsVisible(), c.textsVisible);
        EXPECT_EQ(rulers->IsVisible(), c.rulersVisible);
    }
}

// --- Reset and accessors -------------------------------------------------------------------------------

TEST_F(ViewCreation, ClearingTheViewResetsItsPresetsAndProcessingAndReleasesUnlessKept)
{
    ImageData::WindowLevelPreset preset;
    preset.width = 400;
    preset.centre = 40;
    preset.name = "Soft tissue";
    // Keeping spares just the release of pending data; presets, processing and repainting must
    // come out the same in both rounds.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "released");
        ASSERT_TRUE(MakeView(&host));
        view.SetWindowLevels(preset);
        view.SetOrientationCode(3);
        view.calls.clear();
        ::ValidateRect(view.GetSafeHwnd(), nullptr);
        view.ClearView(keep);
        EXPECT_TRUE(view.AllWindowLevelsDefault());
        EXPECT_EQ(view.Processing().orientation, 0);
        EXPECT_EQ(view.Processing().flags, 0u);
        EXPECT_EQ(view.calls, keep ? std::vector<std::string>{} : std::vector<std::string>{"release"});
        RECT update{};
        // The update region was emptied just before ClearView, so a region found here comes from
        // the reset and shows that the view asks to be repainted.
        EXPECT_TRUE(::GetUpdateRect(view.GetSafeHwnd(), &update, FALSE));
        // The next round creates the same view again, which needs its window gone.
        view.DestroyWindow();
    }
}

TEST_F(ViewCreation, AWindowPointBecomesFractionsOfTheWindow)
{
    struct Case {
        const char* name;
        RECT rect;
        POINT point;
        double x;
        double y;
    };
    // The point is divided by the window's size: 50 of 200 and 25 of 100 both give 0.25. Nothing
    // is clamped, so -100 of 200 gives -0.5 and 300 of 100 gives 3.0. A width of 0 gives x 0.0
    // instead of a division, while y is still worked out.
    const Case cases[] = {
        {"inside", RECT{10, 10, 210, 110}, POINT{50, 25}, 0.25, 0.25},
        {"far corner", RECT{10, 10, 210, 110}, POINT{200, 100}, 1.0, 1.0},
        {"outside", RECT{10, 10, 210, 110}, POINT{-100, 300}, -0.5, 3.0},
        {"no width", RECT{10, 10, 10, 110}, POINT{50, 25}, 0.0, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MakeView(&host, c.rect));
        const zolib::Point2 normalized = view.WindowToNormalized(c.point);
        EXPECT_DOUBLE_EQ(normalized.x, c.x);
        EXPECT_DOUBLE_EQ(normalized.y, c.y);
        view.DestroyWindow();
    }
    // The last case destroyed the window, and without one both fractions are 0.
    const zolib::Point2 windowless = view.WindowToNormalized(POINT{50, 25});
    EXPECT_EQ(windowless.x, 0.0);
    EXPECT_EQ(windowless.y, 0.0);
}

TEST_F(ViewCreation, ThePaneTagIsTheTagOfTheViewsPane)
{
    // Without a pane the tag is 0, which is also what a pane of tag 0 gives, so the second check
    // uses tag 2.
    EXPECT_EQ(view.GetPaneTag(), 0) << "no pane";
    CMultipleViewPane pane(2, 0);
    view.SetPane(&pane);
    EXPECT_EQ(view.GetPaneTag(), 2);
    view.SetPane(nullptr);
}

}

// The image view's double click, sent as the window message: the "LeftDoubleButton" choices over
// a measurement and elsewhere, and the touch-screen frame whose panel's cine page stops a
// playing cine.
#include "app/core/CQuenryApp.h"
#include "frames/touch/CTouchModeCineTabDlg.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/CTouchModeGenericDlg.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "settings/CachedGetters.h"
#include "tests/views/window/ImageViewWindowScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace imageviewwindowtest {

namespace {

// Client coordinates, well inside the scene's 512 x 512 view.
constexpr POINT kClick{200, 150};

void DoubleClick(CWnd& window, POINT point)
{
    // SendMessage returns only after the window procedure has handled the click, so the tests can
    // check results at once. The point is packed with x in the low word: (200, 150) becomes
    // 0x009600C8.
    window.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, static_cast<LPARAM>(MAKELONG(point.x, point.y)));
}

// The double click's cine calls are recorded.
class ImageViewDoubleClick : public ImageViewWindowScene {
protected:
    // With the journal set, PlayCineForward records the call and marks the state as playing
    // instead of running the view's own version; StopCine records and still stops.
    ImageViewDoubleClick() { windowView->cineJournal = &journal; }
};

struct ChoiceCase {
    const char* what;
    int choice;
    bool overMeasurement;
    bool playing;
    // Afterwards: whether cine plays, and whether the base view had the click.
    bool playsAfter;
    bool reachesBase;
};

TEST_F(ImageViewDoubleClick, TheLeftDoubleButtonChoiceTogglesStopsOrLeavesCineToTheBase)
{
    ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
    ASSERT_TRUE(CQuenryApp::HasOpenStudies(true));
    const ChoiceCase cases[] = {
        {"1 elsewhere while stopped: plays", 1, false, false, true, false},
        {"1 elsewhere while playing: stops", 1, false, true, false, false},
        {"1 over a measurement while stopped: the base", 1, true, false, false, true},
        {"1 over a measurement while playing: the base, cine plays on", 1, true, true, true, true},
        {"0 while playing: stops", 0, false, true, false, false},
        {"0 while stopped: the base", 0, false, false, false, true},
        {"2 while playing: the base, cine plays on", 2, false, true, true, true},
    };
    const HCURSOR measurement = ::LoadCursorW(nullptr, IDC_ARROW);
    for (const ChoiceCase& test : cases) {
        SCOPED_TRACE(test.what);
        const workspacetest::PaneIntSettingScope choice(L"LeftDoubleButton", test.choice);
        // The service holds this member by reference, so the assignment takes effect without
        // registering it again.
        measurementCursor = test.overMeasurement ? measurement : nullptr;
        windowView->StopCine(false);
        if (test.playing)
            windowView->PlayForward();
        // StopCine above has just been recorded, so the journal is emptied after the setup.
        // Assigning keeps the same object, to which the view and the service still point.
        journal = WindowJournal{};
        // What the click depends on, so that state an earlier test left is named where it lies.
        ASSERT_EQ(Settings::GetLeftDoubleButton(), test.choice);
        ASSERT_EQ(view->IsCinePlaying(), test.playing);
        ASSERT_EQ(dynamic_cast<CTouchModeFrameWnd*>(view->GetFrame()), nullptr) << "a touch-screen frame";
        ASSERT_EQ(views::GetMeasurementServices().GetMeasurementCursor(*view), measurementCursor);

        DoubleClick(*view, kClick);
        EXPECT_EQ(view->IsCinePlaying(), test.playsAfter);
        EXPECT_EQ(journal.measurementDoubleClicks.size(), test.reachesBase ? 1u : 0u);
        // One recorded start is expected only when the click itself starts cine. In the "plays on"
        // cases cine also plays afterwards, but PlayForward set that state directly and records
        // nothing.
        EXPECT_EQ(journal.cineForwards.size(), !test.playing && test.playsAfter ? 1u : 0u);
        // EXPECT does not end the test, so front() needs its own check for an empty list.
        if (test.reachesBase && !journal.measurementDoubleClicks.empty()) {
            EXPECT_EQ(journal.measurementDoubleClicks.front().x, kClick.x);
            EXPECT_EQ(journal.measurementDoubleClicks.front().y, kClick.y);
        }
    }
    // The last case leaves cine playing.
    windowView->StopCine(false);
}

TEST_F(ImageViewDoubleClick, WithoutAShownImageEveryChoiceIsTheBasesClick)
{
    ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
    view->ClearView(false);
    ASSERT_FALSE(view->GetCurrentImage());
    // Choice 1 starts a stopped cine when an image is shown, so here only the missing image can
    // keep it from playing.
    const workspacetest::PaneIntSettingScope choice(L"LeftDoubleButton", 1);
    DoubleClick(*view, kClick);
    EXPECT_FALSE(view->IsCinePlaying());
    EXPECT_TRUE(journal.cineForwards.empty());
}

// A panel without a window of its own, holding a cine page that the test may give a window.
class WindowlessCinePanel final : public CTouchModeGenericDlg {
public:
    WindowlessCinePanel() { m_cinePage = &page; }
    ~WindowlessCinePanel() override
    {
        if (::IsWindow(page.GetSafeHwnd()) != FALSE)
            page.DestroyWindow();
        // The page is a member of this class and is destroyed before the base part, which must not
        // be left pointing at it.
        m_cinePage = nullptr;
    }

    CTouchModeCineTabDlg page;
};

// The touch-screen frame without a window: its panel and its active view are the test's.
class WindowlessTouchFrame final : public CTouchModeFrameWnd {
public:
    WindowlessTouchFrame()
    {
        auto made = std::make_unique<WindowlessCinePanel>();
        // Taken before the move empties `made`; the pointer stays good while m_panel holds the
        // panel.
        panel = made.get();
        m_panel = std::move(made);
    }
    CBaseView* GetActiveView() override { return activeView; }

    WindowlessCinePanel* panel = nullptr; // The frame owns it.
    CBaseView* activeView = nullptr;
};

// The scene with the touch-screen frame as the thread's frame while the view is made.
class ImageViewDoubleClickInTouchFrame : public ImageViewWindowScene {
protected:
    ImageViewDoubleClickInTouchFrame() { windowView->cineJournal = &journal; }
    // This body runs before touchFrame is destroyed, whereas the base scene's destructor, which
    // would otherwise release the view, runs after it.
    ~ImageViewDoubleClickInTouchFrame() override
    {
        // The view knows the frame: it goes first.
        if (pane != nullptr)
            pane->SetGrid(0, 0);
        if (CBaseView::GetCurrentView() == windowView)
            windowView->LeaveCurrentView();
        view.reset();
        // The base destructor tests this pointer before using it; left set, it would refer to the
        // destroyed view.
        windowView = nullptr;
    }

    WindowlessTouchFrame touchFrame;
    // Declared after touchFrame, so it is destroyed first and never outlives the frame it names.
    // The view's window is made later, in the test body, when this is already in place.
    workspacetest::ThreadFrame touchThreadFrame{&touchFrame};
};

TEST_F(ImageViewDoubleClickInTouchFrame, WhileCinePlaysThePanelsCinePageStopsIt)
{
    ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
    ASSERT_EQ(view->GetFrame(), &touchFrame);
    touchFrame.activeView = view.get();
    const workspacetest::PaneIntSettingScope choice(L"LeftDoubleButton", 1);
    windowView->PlayForward();

    DoubleClick(*view, kClick);
    EXPECT_FALSE(view->IsCinePlaying());
    // PlayForward bypasses the journal, so the single stop comes from the click.
    ASSERT_EQ(journal.cineStops.size(), 1u);
    EXPECT_EQ(journal.cineStops.front().first, view.get());
    EXPECT_TRUE(journal.cineStops.front().second) << "back to the first frame";
    EXPECT_EQ(touchFrame.panel->GetCinePage()->GetCurrentView(), view.get());
    EXPECT_TRUE(journal.measurementDoubleClicks.empty());
}

TEST_F(ImageViewDoubleClickInTouchFrame, WithToggleChosenTheCinePageStartsAStoppedMultiFrameCine)
{
    studytest::CopySpec spec;
    spec.frames = 4;
    spec.sopUid = "1.2.826.0.1.3680043.8.498.9.1";
    const auto object = store.Add(spec);
    ASSERT_TRUE(object);
    const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
    ASSERT_EQ(images.size(), 1u);
    // ShowImage displays whatever `image` holds, so it must be set first.
    image = images.front();
    ASSERT_NO_FATAL_FAILURE(ShowImage());
    ASSERT_EQ(view->GetFrameCount(), 4u);
    touchFrame.activeView = view.get();
    CTouchModeCineTabDlg& page = touchFrame.panel->page;
    ASSERT_TRUE(page.Create(IDD_TOUCH_MODE_CINE_DLG, &host.window));
    page.LayoutControls();

    {
        // The inner block ends this setting's scope before choice 1 is set below.
        const workspacetest::PaneIntSettingScope choice(L"LeftDoubleButton", 2);
        DoubleClick(*view, kClick);
        EXPECT_TRUE(journal.cineForwards.empty()) << "neither the cine page nor the toggle choice";
    }
    const workspacetest::PaneIntSettingScope choice(L"LeftDoubleButton", 1);
    DoubleClick(*view, kClick);
    // Exactly one entry: a single click must not start cine twice, once through the page and again
    // through the view's own toggle.
    EXPECT_EQ(journal.cineForwards, std::vector<CImageView*>{view.get()});
    EXPECT_TRUE(view->IsCinePlaying());
    EXPECT_EQ(page.GetCurrentView(), view.get());
    windowView->StopCine(false);
}

}

}

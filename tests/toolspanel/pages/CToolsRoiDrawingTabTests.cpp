// The ROI drawing page: its buttons send the main frame's ROI commands and show what the frame's
// update rules answer; the magic wand's options show the structure handler's flags only while
// the wand is the active view's action (3D growing only in a plain image view) and flip them
// with notification 98; the brush radius follows the active view's brush tool, one step a spin
// press within 1 and 50; the interpolated contour's arrow drops the accept menu; the automatic
// contour reads a series that is not all loaded behind a progress window first.
#include "tests/toolspanel/pages/RoiDrawingPageScene.h"
#include "tests/toolspanel/pages/StandInSeriesLoader.h"

#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/EditMessages.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "studies/CProgressDlg.h"
#include "studies/HeadlessProgressDlg.h"
#include "tests/MenuScript.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/MessageQueue.h"
#include "tests/WindowScreenshot.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/views/frames/FramePhantom.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/RoiDrawingPageRegistration.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace roi_drawing_tab_tests {

using roidrawingtest::P;

// The fixture adds to the scene a snapshot of the wand's options, series whose image is not
// loaded, and progress windows that cancel themselves. The last two leave things behind that
// TearDown has to undo.
class RoiDrawingTab : public roidrawingtest::RoiDrawingScene {
protected:
    // The enabled and checked states of 3D growing, with holes and single polygon.
    struct OptionStates {
        bool growing3DEnabled, growing3DChecked, holesEnabled, holesChecked, singleEnabled, singleChecked;
        // Whole snapshots are compared at once. The expected values are filled in by position, in
        // pairs of enabled and checked: {true, false, true, true, true, false} means all three
        // usable and only with holes checked.
        bool operator==(const OptionStates&) const = default;
    };
    OptionStates Options()
    {
        return {IsEnabled(P::IDC_3D_GROWING), IsChecked(P::IDC_3D_GROWING), IsEnabled(P::IDC_HOLES),
                IsChecked(P::IDC_HOLES),      IsEnabled(P::IDC_SINGLE_POLYGON), IsChecked(P::IDC_SINGLE_POLYGON)};
    }
    // SendMessage returns only after the click has been handled, so a test can check its effects
    // on the next line.
    void Click(int id) { Control(id).SendMessage(BM_CLICK); }

    // A series whose single image is still a placeholder.
    utility::intrusive_ptr<odm::SeriesBase_C> SeriesWithPlaceholder()
    {
        utility::intrusive_ptr<odm::SeriesBase_C> series = odm::SeriesBase_C::Create(nullptr);
        series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
            "1.2.840.10008.5.1.4.1.1.2", "1.2.826.0.1.3680043.10.543.211.7", 1, series, nullptr, nullptr)));
        // The fixture keeps a reference to each such series, so TearDown can still clear it after
        // the test's own references are gone.
        m_placeholderSeries.push_back(series);
        return series;
    }
    // The maker goes first because the one registered by CancelEveryProgressWindow captures this
    // fixture and must not outlive it. The reset also runs for tests that registered none. The
    // scene is torn down last, after the series are cleared.
    void TearDown() override
    {
        CProgressDlg::RegisterMaker(nullptr);
        for (const auto& series : m_placeholderSeries)
            series->Clear();
        roidrawingtest::RoiDrawingScene::TearDown();
    }

    // Progress windows made meanwhile press their Cancel at once; their captions are kept.
    void CancelEveryProgressWindow()
    {
        // The maker stays registered for each later window until TearDown replaces it, so one call
        // covers a whole test.
        CProgressDlg::RegisterMaker([this](const std::wstring& caption, CWorkerThread& worker, bool cancellable,
                                           HWND parent) {
            auto window = std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent);
            // The caption is noted when the window is made, so the length of the list is also the
            // number of windows made, even if one never opens.
            m_progressCaptions.push_back(window->GetCaption());
            // The cancel is hooked in before the window is handed over, so it is in place whenever
            // the caller opens it.
            window->onOpened = [](HeadlessProgressDlg& dialog) { dialog.PressCancel(); };
            return std::unique_ptr<CProgressDlg>(std::move(window));
        });
    }

    // One entry for each progress window made, in order; tests clear it before the action they
    // want to count.
    std::vector<std::wstring> m_progressCaptions;
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> m_placeholderSeries;
};

// Gives an empty text for a button without a tooltip control, which then fails the comparison with
// a readable difference.
std::wstring TooltipOf(CButtonEx& button)
{
    std::wstring text;
    if (CToolTipCtrl* tip = button.GetToolTip())
        tip->GetText(text, &button);
    return text;
}

TEST_F(RoiDrawingTab, ThePageEndsAtTheMarginButtonAndItsButtonsShowTheirPromptsAfterTheFirstLineBreak)
{
    ASSERT_TRUE(MakePage());
    CRect margin;
    Control(P::IDC_BTN_MARGIN).GetWindowRect(&margin);
    // The button's rectangle comes in screen coordinates and has to be turned into the page's own
    // before its top can be compared with the client height.
    m_page->ScreenToClient(&margin);
    CRect client;
    m_page->GetClientRect(&client);
    // The client area ends exactly at the button's top edge, so the button serves as a mark for
    // the page's height and lies outside the visible part.
    EXPECT_EQ(client.Height(), margin.top);
    EXPECT_FALSE(Control(P::IDC_BTN_MARGIN).IsWindowVisible());
    // The radius box cannot be typed into.
    EXPECT_NE(Control(P::IDC_BRUSH_SIZE).GetStyle() & ES_READONLY, 0u);

    const struct {
        int control;
        const wchar_t* tooltip;
    } cases[] = {
        {P::IDC_BTN_FREEHAND, L"Freehand"},
        {P::IDC_BTN_POLYGON, L"Polygon"},
        {P::IDC_BTN_MW, L"Magic Wand"},
        {P::IDC_BTN_SNAKE, L"Snake"},
        {P::IDC_BTN_BRUSH, L"Brush"},
        {P::IDC_ADDING, L"Add to the Contour"},
        {P::IDC_REMOVING, L"Remove from the Contour"},
        {P::IDC_BTN_ACCEPT_INTERPOLATED, L"Accept Interpolated Contour"},
        {P::IDC_BTN_ACCEPT_NEAREST, L"Accept Nearest Contour"},
        {P::IDC_BTN_DELETE_CONTOUR, L"Delete Contour"},
        {P::IDC_BTN_AUTO_CONTOUR, L"Automatic Contours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        ASSERT_NE(m_page->Button(c.control), nullptr);
        EXPECT_EQ(TooltipOf(*m_page->Button(c.control)), c.tooltip);
    }
}

// The tool buttons take the frame's rules: usable with a current structure, the freehand tool
// checked while it is the frame's mouse action; a press sends the command.
TEST_F(RoiDrawingTab, TheToolButtonsSendTheFramesCommandsAndShowItsStates)
{
    ActivateFake(11, 0);
    ASSERT_TRUE(MakePage());
    const std::array tools{P::IDC_BTN_FREEHAND, P::IDC_BTN_POLYGON, P::IDC_BTN_MW, P::IDC_BTN_SNAKE, P::IDC_BTN_BRUSH};
    // This first round shows that the tools start disabled, so the later check proves a change and
    // not a standing state.
    for (const int tool : tools)
        EXPECT_FALSE(IsEnabled(tool)) << tool << " without a current structure";

    MakeCurrentStructure();
    m_frame->SetFrameViewMode(22);
    // Sent after both the structure and the mode are set, so the page reads the two together when
    // it asks for the states again.
    Notify(NotificationCode::CurrentStructureChanged);
    for (const int tool : tools) {
        EXPECT_TRUE(IsEnabled(tool)) << tool;
        // The comparison covers both sides: freehand has to be checked and the four other tools
        // unchecked.
        EXPECT_EQ(IsChecked(tool), tool == P::IDC_BTN_FREEHAND) << tool;
    }
    m_frame->kept = {ID_ROI_POLYGON, ID_ROI_BRUSH};
    Click(P::IDC_BTN_POLYGON);
    Click(P::IDC_BTN_BRUSH);
    EXPECT_EQ(m_frame->received, (std::vector<UINT>{ID_ROI_POLYGON, ID_ROI_BRUSH}));
}

TEST_F(RoiDrawingTab, TheWandsOptionsShowTheHandlersFlagsOnlyWhileTheWandDrawsInTheActiveView)
{
    // The single polygon flag keeps its default of off, which is why the last value is false in
    // each row although the option is enabled for the wand.
    m_structures.growing3D = true;
    m_structures.withHoles = true;
    struct Case {
        const char* name;
        bool structure;
        bool view;
        std::uint32_t kind;
        int action;
        OptionStates options;
        bool automatic;
    };
    // In the section view row 3D growing is shown disabled and unchecked although the handler's
    // flag is on, while the other two options stay as in an image view. The automatic contour
    // needs a structure and a view but not the wand, so it is usable in the freehand row too.
    const Case cases[] = {
        {"wand in an image view", true, true, 11, 26, {true, true, true, true, true, false}, true},
        {"wand's variant in an image view", true, true, 11, 27, {true, true, true, true, true, false}, true},
        {"wand in a section view", true, true, 19, 26, {false, false, true, true, true, false}, true},
        {"freehand", true, true, 11, 22, {false, false, false, false, false, false}, true},
        {"no current structure", false, true, 11, 26, {false, false, false, false, false, false}, false},
        {"no view", true, false, 11, 26, {false, false, false, false, false, false}, false},
    };
    ASSERT_TRUE(MakePage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches are needed because the handler keeps its current structure from one case
        // to the next.
        if (c.structure)
            MakeCurrentStructure();
        else
            m_structures.current = nullptr;
        ActivateFake(c.kind, c.action);
        // The view is taken away after ActivateFake, so that the activation cannot put one back.
        if (!c.view)
            m_frame->activeView = nullptr;
        Notify(NotificationCode::ActiveViewChanged);
        EXPECT_EQ(Options(), c.options);
        EXPECT_EQ(IsEnabled(P::IDC_STATIC_AT), c.automatic);
        EXPECT_EQ(IsEnabled(P::IDC_BTN_AUTO_CONTOUR), c.automatic);
    }
}

// Another tool (notification 2) hides what the options hold without changing it; the wand back
// shows it again.
TEST_F(RoiDrawingTab, SwitchingAwayFromTheWandAndBackKeepsTheHandlersFlags)
{
    m_structures.growing3D = true;
    m_structures.singlePolygon = true;
    MakeCurrentStructure();
    ActivateFake(11, 26);
    ASSERT_TRUE(MakePage());
    // 3D growing and single polygon are on in the handler and with holes is off; all three are
    // enabled because the wand is active.
    const OptionStates wand{true, true, true, false, true, true};
    EXPECT_EQ(Options(), wand);
    m_fakeView.viewMode = 24;
    Notify(NotificationCode::MouseActionChanged);
    EXPECT_EQ(Options(), (OptionStates{false, false, false, false, false, false}));
    // The marks have just gone, yet the handler still holds both flags; the page hides them
    // without writing anything back.
    EXPECT_TRUE(m_structures.growing3D);
    EXPECT_TRUE(m_structures.singlePolygon);
    m_fakeView.viewMode = 26;
    Notify(NotificationCode::MouseActionChanged);
    EXPECT_EQ(Options(), wand);
}

// A click flips the handler's flag and sends notification 98, which the page hears like every
// other page: its marks then show whatever the handler answers. (That with holes and single
// polygon exclude each other is the handler's rule, here the frames' stand-in's.)
TEST_F(RoiDrawingTab, AnOptionClickFlipsTheHandlersFlagAndEveryPageShowsIt)
{
    MakeCurrentStructure();
    ActivateFake(11, 26);
    ASSERT_TRUE(MakePage());
    struct Step {
        int control;
        OptionStates after;
    };
    // All flags start off. Holes goes on; single polygon goes on and takes holes off; holes comes
    // back and takes single polygon off; 3D growing joins without touching either; the last click
    // takes holes off and leaves 3D growing alone.
    const Step steps[] = {
        {P::IDC_HOLES, {true, false, true, true, true, false}},
        {P::IDC_SINGLE_POLYGON, {true, false, true, false, true, true}},
        {P::IDC_HOLES, {true, false, true, true, true, false}},
        {P::IDC_3D_GROWING, {true, true, true, true, true, false}},
        {P::IDC_HOLES, {true, true, true, false, true, false}},
    };
    framestest::NotificationRecorder<NotificationCode::ContourEditModeChanged> optionChanges;
    std::size_t sent = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.control);
        Click(step.control);
        // The counter rises by one with each click, so a missing notification fails as surely as a
        // doubled one.
        EXPECT_EQ(optionChanges.received.size(), ++sent);
        EXPECT_EQ(Options(), step.after);
    }
    EXPECT_TRUE(m_structures.growing3D);
    EXPECT_FALSE(m_structures.withHoles);
    EXPECT_FALSE(m_structures.singlePolygon);
    uitest::PaintWhole(m_host.GetSafeHwnd());
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "roi-drawing-page.png");
}

TEST_F(RoiDrawingTab, TheBrushRadiusStepsByOneWithinItsEndsAndShowsRoundedToTheNearestWhole)
{
    m_structures.brushActive = true;
    ActivateImageView();
    ASSERT_TRUE(MakePage());
    // A direction of 0 means no press, so the row checks the text alone. The written list holds
    // the radii the press stores, and it is empty when nothing may be stored.
    struct Case {
        double radius;
        int direction;
        std::vector<double> written;
        const wchar_t* text;
    };
    // Halves round up in the text: 7.5 shows 8, and one step down gives 6.5, shown as 7. A step
    // past an end is cut to it: 1.4 - 1 = 0.4 becomes 1.0 and 49.6 + 1 = 50.6 becomes 50.0. A
    // radius already at the end is not written again.
    const Case cases[] = {
        {7.5, 0, {}, L"8"},
        {7.4, 0, {}, L"7"},
        {7.5, +1, {8.5}, L"9"},
        {7.5, -1, {6.5}, L"7"},
        {1.0, -1, {}, L"1"},
        {1.4, -1, {1.0}, L"1"},
        {50.0, +1, {}, L"50"},
        {49.6, +1, {50.0}, L"50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        SCOPED_TRACE(c.direction);
        m_structures.brushRadius = c.radius;
        m_structures.radiusWrites.clear();
        // The page has to hear of the radius set above before its text can follow it; the rows
        // without a press depend on this alone.
        Notify(NotificationCode::RoiBrushChanged);
        if (c.direction != 0)
            Spin(c.direction);
        EXPECT_EQ(m_structures.radiusWrites, c.written);
        EXPECT_EQ(TextOf(P::IDC_BRUSH_SIZE), c.text);
    }
}

TEST_F(RoiDrawingTab, TheBrushControlsAreUsableOnlyWhileTheBrushIsActiveOnABitmapView)
{
    m_structures.brushRadius = 12.0;
    ASSERT_TRUE(MakePage());
    const std::array brushControls{P::IDC_BRUSH_SIZE, P::IDC_SPIN_BRUSH_SIZE, P::IDC_STATIC_BRUSH_SIZE,
                                   P::IDC_STATIC_BRUSH_SIZE_MM};
    struct Case {
        const char* name;
        bool imageView;
        bool hasBrush;
        bool active;
        bool usable;
    };
    // The active case comes again after the inactive one, to show that the controls come back and
    // do not merely start out usable.
    const Case cases[] = {
        {"active on an image view", true, true, true, true},
        {"inactive", true, true, false, false},
        {"active on an image view again", true, true, true, true},
        {"no brush", true, false, true, false},
        {"active, but the view is no bitmap view", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A press in an earlier round may have changed the radius, and the text check below needs
        // 12 again.
        m_structures.brushRadius = 12.0;
        if (c.imageView)
            ActivateImageView();
        else
            ActivateFake(11, 102);
        // Brush and active flag are set before the notification, since the page works out the
        // state of its controls when it arrives.
        m_brushes.hasBrush = c.hasBrush;
        m_structures.brushActive = c.active;
        Notify(NotificationCode::ActiveViewChanged);
        for (const int control : brushControls)
            EXPECT_EQ(IsEnabled(control), c.usable) << control;
        // The box is emptied, not just disabled, while the brush controls are unusable.
        EXPECT_EQ(TextOf(P::IDC_BRUSH_SIZE), c.usable ? L"12" : L"");
        // A press while no brush is usable changes no radius.
        m_structures.radiusWrites.clear();
        Spin(+1);
        // The inactive case still expects a write: the brush is there and the view is an image
        // view, so the press gets through although the controls are disabled. A missing brush or
        // another kind of view stops it.
        EXPECT_EQ(m_structures.radiusWrites.empty(), !c.hasBrush || !c.imageView);
    }
}

// The arrow of the interpolated contour drops menu 3094; the entry chosen goes to the frame.
TEST_F(RoiDrawingTab, TheAcceptMenuSendsTheChosenCommand)
{
    MakeCurrentStructure();
    ActivateFake(11, 0);
    m_frame->enabled = {ID_CONTOUR_ACCEPT_INTERPOLATED, ID_CONTOUR_ACCEPT_ALL};
    m_frame->kept = {ID_CONTOUR_ACCEPT_INTERPOLATED, ID_CONTOUR_ACCEPT_ALL};
    ASSERT_TRUE(MakePage());
    int entries = 0;
    // The keys that drive the menu go to the focused window's thread.
    Control(P::IDC_BTN_ACCEPT_INTERPOLATED).SetFocus();
    {
        // The entries are counted while the popup is open, before the first key. Two presses of
        // VK_DOWN then reach the second entry, which VK_RETURN chooses. Should no popup be active,
        // the assertion leaves only this step, and no key is sent from it.
        qvtest::MenuScript script({[&entries](HWND) {
                                       CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
                                       ASSERT_NE(popup, nullptr);
                                       entries = popup->GetMenuBar()->GetCount();
                                       qvtest::InjectKey(VK_DOWN);
                                   },
                                   [](HWND) { qvtest::InjectKey(VK_DOWN); },
                                   [](HWND) { qvtest::InjectKey(VK_RETURN); }});
        // The notification a split button sends its parent when the arrow is pressed is built by
        // hand, so the test does not depend on where the arrow is drawn. The menu runs inside the
        // SendMessage call, which is why the script must already exist.
        NMBCDROPDOWN drop{};
        drop.hdr.hwndFrom = Control(P::IDC_BTN_ACCEPT_INTERPOLATED).GetSafeHwnd();
        drop.hdr.idFrom = P::IDC_BTN_ACCEPT_INTERPOLATED;
        drop.hdr.code = BCN_DROPDOWN;
        EXPECT_EQ(m_page->SendMessage(WM_NOTIFY, P::IDC_BTN_ACCEPT_INTERPOLATED, reinterpret_cast<LPARAM>(&drop)), 0);
    }
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(m_frame->received, std::vector<UINT>{ID_CONTOUR_ACCEPT_ALL});
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
}

// With the frame's segmentation tool working on images, a series that is not all loaded is read
// behind the progress window first; a cancelled reading begins nothing. A series in full begins
// at once.
TEST_F(RoiDrawingTab, TheAutomaticContourReadsASeriesNotAllLoadedBehindAProgressWindowFirst)
{
    ASSERT_TRUE(roidrawingtest::HasSegmentationTool(*m_frame)) << "the frame holds the segmentation tool";
    ASSERT_TRUE(MakePage());
    // The loader and the cancelling windows are in place before the first case, so no case runs a
    // real reading or waits for a user.
    m_page->SetSeriesLoader(roidrawingtest::StandInSeriesLoader(false));
    CancelEveryProgressWindow();
    const utility::intrusive_ptr<odm::SeriesBase_C> loaded = odm::SeriesBase_C::Create(nullptr);
    ASSERT_NE(framestest::EnterImage(m_store, "/usr/lib/python3/dist-packages/pydicom/data/test_files/CT_small.dcm", loaded),
              nullptr);

    struct Case {
        const char* name;
        utility::intrusive_ptr<odm::SeriesBase_C> series;
        bool sections;
        bool goesOn;
        std::size_t windows;
    };
    // The two cases with a placeholder differ only in the tool's setting: on images a window opens
    // and its cancel stops the work, on sections no window opens and the work goes on. A missing
    // series stops the work without a window.
    const Case cases[] = {
        {"loaded", loaded, false, true, 0},
        {"with a placeholder, cancelled", SeriesWithPlaceholder(), false, false, 1},
        {"no series", nullptr, false, false, 0},
        {"sections: nothing is read", SeriesWithPlaceholder(), true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_progressCaptions.clear();
        roidrawingtest::SetSegmentationToolOnSections(*m_frame, c.sections);
        // Each case gets a structure of its own on the case's series, so the outcome depends on
        // that series and the tool's setting.
        const auto structure = m_structures.Add(c.series, L"Segmented", 0xFF0000);
        EXPECT_EQ(m_page->PrepareSeriesForAutoContour(*structure), c.goesOn);
        EXPECT_EQ(m_progressCaptions.size(), c.windows);
        for (const std::wstring& caption : m_progressCaptions)
            EXPECT_EQ(caption, L"Reading the images of the series...");
    }
    // The last case left the tool on sections, where no window opens anyway; without this reset
    // the final check would prove nothing about the button.
    roidrawingtest::SetSegmentationToolOnSections(*m_frame, false);

    // Without a tools panel holding the AutoROI page the button does nothing at all.
    m_structures.current = m_structures.Add(SeriesWithPlaceholder(), L"Current", 0xFF0000);
    ActivateFake(11, 0);
    Notify(NotificationCode::CurrentStructureChanged);
    // A disabled button would also leave the captions empty, so the click only counts once the
    // button is known to be usable.
    ASSERT_TRUE(IsEnabled(P::IDC_BTN_AUTO_CONTOUR));
    m_progressCaptions.clear();
    Click(P::IDC_BTN_AUTO_CONTOUR);
    // The current structure's series holds a placeholder, so a reading begun by the click would
    // have left a caption here.
    EXPECT_TRUE(m_progressCaptions.empty());
}

TEST(RoiDrawingPageRegistration, ThePanelMakesTheDrawingPageUnderItsIdentifier)
{
    toolspanel::RegisterRoiDrawingPage();
    const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(toolspanel::kRoiDrawingSubDialog);
    ASSERT_TRUE(maker);
    const std::unique_ptr<CToolsRollUpSubDialog> made = maker(toolspanel::kRoiDrawingSubDialog);
    // The maker returns the base type, so the cast is what shows that the drawing page itself was
    // made.
    ASSERT_NE(dynamic_cast<CToolsRoiDrawingTab*>(made.get()), nullptr);
    EXPECT_EQ(made->GetIdentifier(), 0x2000003);
    EXPECT_EQ(made->GetTemplateId(), 18037u);
    EXPECT_EQ(made->GetName(), "ROI_DRAW");
    EXPECT_TRUE(made->IsDockable());
    EXPECT_TRUE(made->IsCollapsible());
    // The registration is shared beyond this test, so it is taken back for the tests that follow.
    toolspanel::UnregisterSubDialogMaker(toolspanel::kRoiDrawingSubDialog);
}

}

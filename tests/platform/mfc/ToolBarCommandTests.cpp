// Toolbar commands: clicks sent to the owner or the frame, the update pass, the customise
// button, tooltips of the tooltip manager's class, and the accessible buttons.
#include "platform/access/AccessibleBase.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/controls/TooltipControl.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CWinThread.h"
#include "tests/MessageQueue.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/ToolBarFixture.h"

#include <stdexcept>

namespace toolbar_command_tests {

using namespace toolbartest;

// A frame whose update handlers disable kOpen, check kSave and rename kZoom; it handles kSave and
// kClose and records every command.
class HandlingFrame : public CFrameWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Recording happens before the base class looks for a handler, so a command without an
        // entry in the map, such as kSend, is listed too. LOWORD keeps the command id and drops
        // the notification code in the high word.
        commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    void OnUpdateOpen(CCmdUI* state) { state->Enable(FALSE); }
    void OnUpdateSave(CCmdUI* state) { state->SetCheck(1); }
    void OnUpdateZoom(CCmdUI* state)
    {
        state->Enable(TRUE);
        state->SetText(L"Zoom");
    }
    // The body is empty because only the map entry matters. An entry makes kSave and kClose count
    // as handled commands.
    void OnClose() {}
    std::vector<UINT> commands;
};

const MessageMap* HandlingFrame::GetThisMessageMap()
{
    // Both tables are static because the function returns the address of the map, and the map goes
    // on referring to the entries after the call.
    static constexpr MessageMapEntry entries[] = {
        UpdateCommandUIEntry<kOpen, &HandlingFrame::OnUpdateOpen>(),
        UpdateCommandUIEntry<kSave, &HandlingFrame::OnUpdateSave>(),
        UpdateCommandUIEntry<kZoom, &HandlingFrame::OnUpdateZoom>(),
        CommandEntry<kClose, &HandlingFrame::OnClose>(),
        CommandEntry<kSave, &HandlingFrame::OnClose>(),
    };
    // The first member names the base class's map function, so a message with no entry here can be
    // looked up in CFrameWnd's map.
    static constexpr MessageMap map{&CFrameWnd::GetThisMessageMap, entries};
    return &map;
}

// Clicks the middle of button `index` of `bar` with injected input.
void Click(const CMFCToolBar& bar, int index)
{
    // GetItemRect answers in the bar's client coordinates, while injected input takes screen
    // positions, hence the conversion before the centre is taken.
    RECT rect{};
    bar.GetItemRect(index, &rect);
    CRect screen = rect;
    bar.ClientToScreen(&screen);
    const POINT centre = screen.CenterPoint();
    qvtest::InjectMouse(platform::InputKind::MouseMove, centre);
    qvtest::InjectMouse(platform::InputKind::ButtonDown, centre, platform::MouseButton::Left);
    qvtest::InjectMouse(platform::InputKind::ButtonUp, centre, platform::MouseButton::Left);
    // Draining the queue here lets a caller check the recorded commands straight after the click.
    qvtest::DrainQueue();
}

// Fixture with one filled and placed bar. The tests address buttons by index: kOpen is 0, kSave 1,
// the separator 2, kPrint 3, kZoom 4 and kClose 5. A change to the id list in SetUp shifts these
// numbers throughout the tests.
class ToolBarCommands : public ToolBarTest {
protected:
    void SetUp() override
    {
        // Input state is shared by the whole process, so it is reset before the bar exists and
        // again after teardown. A press left over from one test would otherwise disturb the next.
        platform::ResetInputState();
        ToolBarTest::SetUp();
        MakeBar();
        // The id 0 makes a separator, which takes an index of its own.
        const UINT ids[] = {kOpen, kSave, 0, kPrint, kZoom, kClose};
        ASSERT_TRUE(bar.SetButtons(ids, 6));
        PlaceBar();
        // Messages queued while the bar was made and placed are handled now, so they cannot mix
        // with those a test provokes.
        qvtest::DrainQueue();
    }
    void TearDown() override
    {
        ToolBarTest::TearDown();
        platform::ResetInputState();
    }
};

TEST_F(ToolBarCommands, AClickSendsTheButtonsCommandToTheOwnerUnlessItIsDisabled)
{
    Click(bar, 1);
    EXPECT_EQ(parent.commands, std::vector<UINT>{kSave});
    // An index of -1 means no button is held, so the release has ended the press as well as sent
    // the command.
    EXPECT_EQ(bar.GetPressedButtonIndex(), -1);

    // The list is cleared once and has to stay empty to the end of the test, so a command sent by
    // any later step would also show up in the last check.
    parent.commands.clear();
    bar.SetButtonStyle(3, TBBS_DISABLED);
    Click(bar, 3);
    Click(bar, 2);   // the separator
    EXPECT_TRUE(parent.commands.empty());
    // A press beside the buttons of a bar that lies in no dock site neither drags nor floats it.
    CRect rect;
    // GetWindowRect already answers in screen coordinates, so no conversion is needed. The right
    // and bottom edges lie just outside the window, and subtracting 1 gives the last pixel inside
    // it.
    bar.GetWindowRect(&rect);
    qvtest::InjectMouse(platform::InputKind::ButtonDown, POINT{rect.right - 1, rect.bottom - 1}, platform::MouseButton::Left);
    qvtest::InjectMouse(platform::InputKind::ButtonUp, POINT{rect.right - 1, rect.bottom - 1}, platform::MouseButton::Left);
    qvtest::DrainQueue();
    EXPECT_EQ(bar.GetParentMiniFrame(TRUE), nullptr);
    EXPECT_EQ(bar.GetParent(), &parent);

    // Pressed on one button and released over another sends nothing either.
    CRect first = ItemRect(0);
    // Button 4 is kZoom, which this test has not disabled, so the missing command comes from
    // releasing over a different button and not from a disabled state.
    CRect second = ItemRect(4);
    bar.ClientToScreen(&first);
    bar.ClientToScreen(&second);
    qvtest::InjectMouse(platform::InputKind::MouseMove, first.CenterPoint());
    qvtest::InjectMouse(platform::InputKind::ButtonDown, first.CenterPoint(), platform::MouseButton::Left);
    qvtest::InjectMouse(platform::InputKind::MouseMove, second.CenterPoint());
    qvtest::InjectMouse(platform::InputKind::ButtonUp, second.CenterPoint(), platform::MouseButton::Left);
    qvtest::DrainQueue();
    EXPECT_TRUE(parent.commands.empty());
}

TEST_F(ToolBarCommands, RemovingTheButtonsDuringAPressGivesTheMouseBack)
{
    CRect first = ItemRect(0);
    bar.ClientToScreen(&first);
    qvtest::InjectMouse(platform::InputKind::MouseMove, first.CenterPoint());
    qvtest::InjectMouse(platform::InputKind::ButtonDown, first.CenterPoint(), platform::MouseButton::Left);
    qvtest::DrainQueue();
    // These two checks prove that a press is under way and that the bar holds the mouse. Without
    // them the checks after the removal could pass although nothing had been pressed.
    ASSERT_EQ(bar.GetPressedButtonIndex(), 0);
    ASSERT_EQ(::GetCapture(), bar.m_hWnd);

    bar.RemoveAllButtons();
    // Capture has to end together with the button. If the bar kept it, mouse input would go on
    // being sent to the bar for a button that is gone.
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(bar.GetPressedButtonIndex(), -1);
    // The release that follows sends nothing.
    qvtest::InjectMouse(platform::InputKind::ButtonUp, first.CenterPoint(), platform::MouseButton::Left);
    qvtest::DrainQueue();
    EXPECT_TRUE(parent.commands.empty());
}

TEST_F(ToolBarCommands, TheHotButtonFollowsThePointerAndDeactivateEndsIt)
{
    CRect rect = ItemRect(4);
    bar.ClientToScreen(&rect);
    qvtest::InjectMouse(platform::InputKind::MouseMove, rect.CenterPoint());
    qvtest::DrainQueue();
    EXPECT_EQ(bar.GetHotButtonIndex(), 4);
    bar.Deactivate();
    EXPECT_EQ(bar.GetHotButtonIndex(), -1);
}

// The buttons are kOpen, kSave, a separator, kPrint, kZoom, kClose and a second kSave.
TEST_F(ToolBarCommands, AButtonIsFoundByItsCommandFromAStartAndByItself)
{
    // With no index given the button is appended: six buttons occupy 0 to 5, so the new one lands
    // at 6.
    ASSERT_EQ(bar.InsertButton(CMFCToolBarButton(kSave, 1)), 6);
    // Each row gives a command, the index where the search starts and the expected result. The
    // search runs forward and does not wrap: kClose stands at 5, so a start of 6 gives -1.
    const struct {
        UINT command;
        int start;
        int index;
    } cases[] = {
        {kOpen, 0, 0},
        {kSave, 1, 1},     // the start itself counts
        {kSave, 2, 6},     // past the first, the second
        {kPrint, -5, 3},   // a start before the first button is the first
        {0, 0, 2},         // the separator's command
        {kClose, 6, -1},
        {kOpen, 99, -1},
        {kSend, 0, -1},    // on no button
    };
    for (const auto& c : cases) {
        // The trace names the failing row, which the line number alone could not do inside a loop.
        SCOPED_TRACE(testing::Message() << c.command << " from " << c.start);
        EXPECT_EQ(bar.CommandToIndex(c.command, c.start), c.index);
    }

    // Every button of a command is replaced, each where it stood.
    ASSERT_EQ(bar.ReplaceButton(kSave, CMFCToolBarButton(kSend, 0), TRUE), 2);
    // The result 2 was the number of buttons replaced, at 1 and 6. Both indexes now hold kSend and
    // no kSave is left to find.
    EXPECT_EQ(bar.GetItemID(1), kSend);
    EXPECT_EQ(bar.GetItemID(6), kSend);
    EXPECT_EQ(bar.CommandToIndex(kSave), -1);

    // Only a button of the bar's own becomes hot; another bar's leaves the hot one as it was.
    ASSERT_TRUE(bar.SetHot(bar.GetButton(3)));
    EXPECT_EQ(bar.GetHotButtonIndex(), 3);
    // The stranger has the same command as button 3, so refusing it shows that a button is matched
    // by identity and not by its command.
    CMFCToolBarButton stranger(kPrint, 0);
    EXPECT_FALSE(bar.SetHot(&stranger));
    EXPECT_EQ(bar.GetHotButtonIndex(), 3);
    // A button of the bar answers where it stands; one of the same command that is not the
    // bar's, and no button, answer none.
    EXPECT_EQ(bar.ButtonToIndex(bar.GetButton(3)), 3);
    // Buttons 1 and 6 both carry kSend by now. A lookup by command would answer 1 here, and only a
    // comparison of the objects gives 6.
    EXPECT_EQ(bar.ButtonToIndex(bar.GetButton(6)), 6);
    EXPECT_EQ(bar.ButtonToIndex(&stranger), -1);
    EXPECT_EQ(bar.ButtonToIndex(nullptr), -1);
    // Passing no button is a valid request that clears the hot button and succeeds, unlike passing
    // a button of another bar.
    EXPECT_TRUE(bar.SetHot(nullptr));
    EXPECT_EQ(bar.GetHotButtonIndex(), -1);
}

// A bar in a child window of a frame (as in a dialog of the tools panel): its commands go to the
// child, or to the frame when routed through it.
TEST(ToolBarRouting, RoutedThroughTheFrameTheCommandReachesTheFrame)
{
    platform::ResetInputState();
    // The frame is made with new and not deleted here, since a CFrameWnd deletes itself once its
    // window is destroyed. It must not be used after DestroyWindow.
    auto* frame = new HandlingFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}));
    CommandParent panel;
    ASSERT_TRUE(panel.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 10, 10, 300, 100, frame->m_hWnd, nullptr));
    CMFCToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&panel, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 870));
    const UINT ids[] = {kOpen, kSend};
    bar.SetButtons(ids, 2);
    // This test has no fixture to place the bar, so the bar is asked for its horizontal size and
    // moved to it. The buttons need to lie inside the window for a click to reach them.
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.MoveWindow(0, 0, size.cx, size.cy);
    Click(bar, 1);
    EXPECT_EQ(panel.commands, std::vector<UINT>{kSend});
    // The frame records commands it has no handler for, so an empty list means that kSend did not
    // arrive at all.
    EXPECT_TRUE(frame->commands.empty());

    bar.SetRouteCommandsViaFrame(TRUE);
    Click(bar, 1);
    // The panel's list was not cleared, so a size of 1 is still the first click. The second one
    // went to the frame and bypassed the panel.
    EXPECT_EQ(panel.commands.size(), 1u);
    EXPECT_EQ(frame->commands, std::vector<UINT>{kSend});
    // The bar and the panel are local objects, so their windows have to be gone before the test
    // returns. The panel's window is a child of the frame and is destroyed with it.
    bar.DestroyWindow();
    frame->DestroyWindow();
    qvtest::DrainQueue();
    platform::ResetInputState();
}

TEST(ToolBarUpdate, TheIdleUpdateRunsTheFramesHandlersOnTheButtons)
{
    auto* frame = new HandlingFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}));
    CMFCToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1)));
    const UINT ids[] = {kOpen, kSave, 0, kPrint, kZoom, kClose};
    bar.SetButtons(ids, 6);
    // The message is sent directly instead of waiting for the program to become idle. TRUE asks
    // for buttons whose command has no handler to be disabled, which is what row 3, kPrint, relies
    // on.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // The bits in set must all be on and those in clear must all be off; bits in neither are not
    // checked. A 0 in either column makes that half of the check pass for any style.
    const struct {
        int index;
        UINT set;
        UINT clear;
    } cases[] = {
        {0, TBBS_DISABLED, TBBS_CHECKED},
        {1, TBBS_CHECKED, TBBS_DISABLED | TBBS_PRESSED}, // checked, not held down
        {3, TBBS_DISABLED, 0},                           // no handler at all
        {4, 0, TBBS_DISABLED},
        {5, 0, TBBS_DISABLED}, // a command handler only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // For button 1 this masks the style with TBBS_CHECKED and expects that bit back; the next
        // check masks with TBBS_DISABLED and TBBS_PRESSED and expects 0.
        EXPECT_EQ(bar.GetButtonStyle(c.index) & c.set, c.set);
        EXPECT_EQ(bar.GetButtonStyle(c.index) & c.clear, 0u);
    }
    // The text given to SetText in the update handler has to arrive on the button itself, at index
    // 4 for kZoom.
    EXPECT_EQ(bar.GetButtonText(4), L"Zoom");
    // A disabled button keeps its check: the two states are separate bits.
    bar.SetButtonStyle(1, bar.GetButtonStyle(1) | TBBS_DISABLED);
    EXPECT_EQ(bar.GetButtonStyle(1) & (TBBS_DISABLED | TBBS_CHECKED), TBBS_DISABLED | TBBS_CHECKED);
    bar.DestroyWindow();
    frame->DestroyWindow();
    qvtest::DrainQueue();
}

// A bar of the program's kind that keeps the list of its commands, without the customise button.
class ListingBar : public CMFCToolBar {
public:
    // Overriding this overload hides the other InsertButton overloads of the base, so the
    // using-declaration below brings them back. The test needs the one that takes a button by
    // reference.
    int InsertButton(CMFCToolBarButton* button, int index = -1) override
    {
        const int at = CMFCToolBar::InsertButton(button, index);
        // The list is rebuilt after the base call because it is read from the bar's buttons, which
        // must already include the new one.
        Rebuild();
        return at;
    }
    using CMFCToolBar::InsertButton;
    BOOL RemoveButton(int index) override
    {
        const BOOL removed = CMFCToolBar::RemoveButton(index);
        Rebuild();
        return removed;
    }
    // Starting from an empty list keeps the commands in the order of the buttons, whatever was
    // inserted or removed. The customise button is recognised by its runtime class, so it must
    // already be of that class when the bar passes it to InsertButton.
    void Rebuild()
    {
        commands.clear();
        for (const auto& button : GetAllButtons())
            if (!button->IsKindOf(&CMFCCustomizeButton::kRuntimeClass))
                commands.push_back(button->m_nID);
    }
    std::vector<UINT> commands;
};

TEST_F(ToolBarCommands, TheCustomizeButtonStaysLastAndSendsItsCommand)
{
    constexpr UINT kCustomize = 13571;
    bar.EnableCustomizeButton(TRUE, kCustomize, kCustomizeText, FALSE);
    // Six buttons come from the fixture, so the customise button is the seventh, at index 6.
    ASSERT_EQ(bar.GetCount(), 7);
    CMFCToolBarButton* last = bar.GetButton(6);
    EXPECT_TRUE(last->IsCustomizeButton());
    EXPECT_EQ(last->m_strText, L"Customize...");
    // An append lands in front of the customise button: the new button takes 6 and the customise
    // button moves on to 7.
    EXPECT_EQ(bar.InsertButton(CMFCToolBarButton(kSend, 0)), 6);
    EXPECT_TRUE(bar.GetButton(7)->IsCustomizeButton());
    bar.RemoveAllButtons();
    // RemoveAllButtons spares the customise button, which is then the only one and stands at index
    // 0.
    ASSERT_EQ(bar.GetCount(), 1);
    EXPECT_TRUE(bar.GetButton(0)->IsCustomizeButton());
    const UINT ids[] = {kOpen};
    bar.SetButtons(ids, 1);
    // The set of buttons has changed since the fixture placed the bar, so it is placed again
    // before the click. kOpen is now at 0 and the customise button at 1.
    PlaceBar();
    Click(bar, 1);
    EXPECT_EQ(parent.commands, std::vector<UINT>{kCustomize});

    // Switched on or off, a text that does not load is an error.
    EXPECT_THROW(bar.EnableCustomizeButton(TRUE, kCustomize, 39999u, FALSE), std::invalid_argument);
    EXPECT_THROW(bar.EnableCustomizeButton(FALSE, kCustomize, 39999u, FALSE), std::invalid_argument);
    // The two calls that threw, one of them meant to switch the button off, have left it in place.
    EXPECT_TRUE(bar.GetButton(1)->IsCustomizeButton());
    bar.EnableCustomizeButton(FALSE, 0, std::wstring{});
    // Switching the button off removes it, so of the two buttons only kOpen remains.
    EXPECT_EQ(bar.GetCount(), 1);
}

TEST_F(ToolBarCommands, ADerivedBarsButtonListsSeeTheCustomizeKind)
{
    ListingBar listing;
    ASSERT_TRUE(listing.CreateEx(&parent, TBSTYLE_FLAT, WS_CHILD | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 9));
    // The customise button is added first, so every later insertion has to go in front of it.
    listing.EnableCustomizeButton(TRUE, 13571, std::wstring(L"Customize..."), FALSE);
    listing.InsertButton(CMFCToolBarButton(kOpen, 0));
    listing.InsertButton(CMFCToolBarButton(kSave, 1));
    // Before this call the order is kOpen 0, kSave 1, customise 2. Removing index 0 leaves kSave
    // at 0 and the customise button at 1, and the list holds kSave alone.
    listing.RemoveButton(0);
    EXPECT_EQ(listing.commands, std::vector<UINT>{kSave});
    EXPECT_TRUE(listing.GetButton(1)->IsKindOf(&CMFCCustomizeButton::kRuntimeClass));
    listing.DestroyWindow();
}

// --- Tooltips --------------------------------------------------------------------------------------------

class RecordingTip : public CMFCToolTipCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    std::wstring Shown() const { return Label(); }
};
// The class must be creatable at run time, because the tooltip manager is given only a pointer to
// this runtime class and not a tip object.
const CRuntimeClass RecordingTip::kRuntimeClass =
    CreatableRuntimeClassFor<RecordingTip, CMFCToolTipCtrl>("ToolBarTestsRecordingTip");

// A button that names its own tip.
class OwnTipButton : public CMFCToolBarButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    // Returning TRUE tells the bar that the button has supplied the text, so the command's own
    // text is not used.
    BOOL OnGetCustomToolTipText(std::wstring& toolTip) override
    {
        toolTip = tip;
        return TRUE;
    }
    // The base copy knows nothing of tip, so it is copied here; otherwise a copy would show the
    // default text. The cast allows for a source of another button class, in which case tip keeps
    // its value.
    void CopyFrom(const CMFCToolBarButton& source) override
    {
        CMFCToolBarButton::CopyFrom(source);
        if (const auto* own = dynamic_cast<const OwnTipButton*>(&source))
            tip = own->tip;
    }
    std::wstring tip = L"My own tip";
};
const CRuntimeClass OwnTipButton::kRuntimeClass =
    CreatableRuntimeClassFor<OwnTipButton, CMFCToolBarButton>("ToolBarTestsOwnTipButton");

class ToolBarTips : public ToolBarCommands {
protected:
    void SetUp() override
    {
        // The manager has to exist before it can be given the tip class, and both steps come
        // before the base SetUp makes the bar, so that the bar's tip is a RecordingTip.
        AfxInitTooltipManager();
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_TOOLBAR, &RecordingTip::kRuntimeClass, nullptr);
        ToolBarCommands::SetUp();
    }
    void TearDown() override
    {
        ToolBarCommands::TearDown();
        // With the bar gone, the tip class is taken back for all kinds of control, so tests that
        // follow do not get a RecordingTip.
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, nullptr, nullptr);
    }
    // Rests the pointer on button `index` until its tip shows; the tip.
    RecordingTip* Hover(int index)
    {
        auto* tip = dynamic_cast<RecordingTip*>(bar.GetToolTip());
        if (tip == nullptr)
            return nullptr;
        // Any tip still showing is hidden first, so a visible tip at the end can only come from
        // this hover.
        tip->Pop();
        const CPoint away{399, 199};
        // The pointer first goes to a point off the buttons, so that the next move enters the
        // button afresh even if it was the last one hovered. WM_MOUSEMOVE carries client
        // coordinates, so no conversion is needed.
        bar.SendMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKELONG(away.x, away.y)));
        const CPoint centre = ItemRect(index).CenterPoint();
        bar.SendMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKELONG(centre.x, centre.y)));
        // The timer message is sent by hand, so the tip shows at once and the test does not wait
        // for the real delay.
        tip->SendMessage(WM_TIMER, platform::TooltipControl::kInitialTimer);
        return tip->IsWindowVisible() ? tip : nullptr;
    }
};

TEST_F(ToolBarTips, TheTipIsTheCommandsShortTextWithItsDescriptionAndImage)
{
    // Checking the class first tells a bar with the wrong kind of tip apart from a tip that does
    // not show; Hover returns nullptr for both.
    ASSERT_NE(dynamic_cast<RecordingTip*>(bar.GetToolTip()), nullptr);
    RecordingTip* tip = Hover(0);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Shown(), L"Open");
    EXPECT_EQ(tip->GetDescription(), L"Open the file");
    EXPECT_EQ(tip->GetIcon(), nullptr);   // no images are registered for these commands

    tip = Hover(4);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Shown(), L"Zoom in");
    EXPECT_EQ(tip->GetDescription(), L"");
}

TEST_F(ToolBarTips, AButtonWithItsOwnTipShowsItAndAnUpdateBringsTheNewText)
{
    OwnTipButton own;
    own.m_nID = kSend;
    // The result 1 is the number of buttons replaced. The new button takes the place of kPrint, so
    // it is reached at index 3.
    ASSERT_EQ(bar.ReplaceButton(kPrint, own), 1);
    RecordingTip* tip = Hover(3);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Shown(), L"My own tip");

    // The text is changed on the button that the bar holds, not on the local one it was made from.
    static_cast<OwnTipButton*>(bar.GetButton(3))->tip = L"Changed tip";
    CToolTipCtrl* before = bar.GetToolTip();
    CTooltipManager::UpdateTooltips(AFX_TOOLTIP_TYPE_TOOLBAR);
    EXPECT_NE(bar.GetToolTip(), nullptr);
    // Hover asks the bar for its tip again, so the pointer obtained before the update is not used
    // after it.
    tip = Hover(3);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Shown(), L"Changed tip");
    static_cast<void>(before);
}

TEST_F(ToolBarTips, ATipOfARegisteredImageCarriesItAsItsIcon)
{
    // The image collections are static and shared by all bars. They are emptied first so that only
    // kBar's images are present, and again at the end because the first tip test expects no icon.
    CMFCToolBar::ResetAllImages();
    ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(kBar));
    const UINT ids[] = {kOpen, kSave};
    bar.SetButtons(ids, 2, FALSE);
    PlaceBar();
    RecordingTip* tip = Hover(1);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetIconSize().cx, 16);
    EXPECT_EQ(tip->GetIconSize().cy, 15);
    CMFCToolBar::ResetAllImages();
}

// --- Accessibility -------------------------------------------------------------------------------------------

TEST_F(ToolBarTest, TheAccessibleBarAnswersForEachButton)
{
    // This test uses the plain fixture, so it makes, fills and places the bar itself.
    MakeBar();
    const UINT ids[] = {kOpen, kSave, 0, kPrint};
    ASSERT_TRUE(bar.SetButtons(ids, 4));
    ASSERT_TRUE(bar.SetButtonText(0, L"&Open"));
    bar.SetButtonStyle(3, TBBS_DISABLED);
    PlaceBar();

    platform::ComRef<IAccessible> object;
    // OBJID_CLIENT is a negative LONG while the parameter is a DWORD, hence the cast.
    ASSERT_EQ(AccessibleObjectFromWindow(bar.m_hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(object.Out())),
              S_OK);
    LONG count = 0;
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    // The separator counts as a child, so the number equals that of the buttons.
    EXPECT_EQ(count, 4);

    // Child ids start at 1, because 0 stands for the bar itself; the child is therefore the button
    // index plus 1, and the separator at index 2 is child 3.
    const struct {
        LONG child;
        LONG role;
        LONG state;
    } cases[] = {
        {1, ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE},
        {3, ROLE_SYSTEM_SEPARATOR, 0},
        {4, ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        VARIANT role{};
        VARIANT state{};
        ASSERT_EQ(object->get_accRole(platform::VariantOfLong(c.child), &role), S_OK);
        EXPECT_EQ(role.lVal, c.role);
        ASSERT_EQ(object->get_accState(platform::VariantOfLong(c.child), &state), S_OK);
        // The whole state is compared, not single bits, so an unexpected extra state fails the
        // row.
        EXPECT_EQ(state.lVal, c.state);
    }

    BSTR name = nullptr;
    ASSERT_EQ(object->get_accName(platform::VariantOfLong(1), &name), S_OK);
    // The ampersand in the button text marks the access key and must not appear in the accessible
    // name.
    EXPECT_EQ(std::wstring(name), L"Open");
    // A returned BSTR belongs to the caller, so each one is freed after its check.
    SysFreeString(name);
    BSTR description = nullptr;
    ASSERT_EQ(object->get_accDescription(platform::VariantOfLong(2), &description), S_OK);
    EXPECT_EQ(std::wstring(description), L"Save the study");
    SysFreeString(description);
    BSTR action = nullptr;
    ASSERT_EQ(object->get_accDefaultAction(platform::VariantOfLong(2), &action), S_OK);
    EXPECT_EQ(std::wstring(action), L"Press");
    SysFreeString(action);

    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    LONG height = 0;
    ASSERT_EQ(object->accLocation(&left, &top, &width, &height, platform::VariantOfLong(2)), S_OK);
    // The parent lies at (100, 100) on the screen; the second button at (23, 1) in the bar.
    EXPECT_EQ(left, 123);
    // The location is in screen coordinates: 100 + 23 = 123 across and 100 + 1 = 101 down. The
    // call gives a width and a height, not a right and a bottom edge.
    EXPECT_EQ(top, 101);
    EXPECT_EQ(width, 22);
    EXPECT_EQ(height, 21);

    VARIANT hit{};
    // The point (148, 110) is (48, 10) in the bar. The second button ends at 23 + 22 = 45, so the
    // point lies just beyond it, on the separator.
    ASSERT_EQ(object->accHitTest(148, 110, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 3);   // the separator
    VARIANT bad{};
    // The bar has four children, so 5 is the first id out of range, and it is refused as an
    // invalid argument.
    EXPECT_EQ(object->get_accRole(platform::VariantOfLong(5), &bad), E_INVALIDARG);
}

}

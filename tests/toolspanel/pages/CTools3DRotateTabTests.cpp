// The 3D rotate page over the frames' fake 3D view: each press and each repeat of a rotate button
// turns the camera by 15 degrees about an axis of the screen (the viewing direction, its right or
// its up) or of the patient, and applies it; a click without a step, a view whose data is not
// loaded and no 3D view turn nothing; the radios switch the axis frame with the buttons' pictures
// and tooltips; the view directions point the camera or give it its default; an image or section
// view linked with a 3D view is acted on through it. The panel makes the page under _3D_ROTATE.
#include "tests/toolspanel/pages/RotatePageScene.h"

#include "app/core/LanguagePacks.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "tests/MenuScript.h"
#include "tests/WindowScreenshot.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/toolspanel/pages/CineTabScene.h"
#include "tests/ui/controls/ControlPixels.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/ThreeDRotatePageRegistration.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace rotate_tab_tests {

using framefakes::FakeThreeDViews;
using rotatetest::P;
using rotatetest::RotatePageScene;

class RotateTab : public RotatePageScene {};

::testing::AssertionResult Near(const zolib::Point3& actual, const zolib::Point3& expected, double tolerance = 1e-9)
{
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The camera looks along -x at a target off the origin, its up the patient's z: the viewing
// direction is (-1, 0, 0) and its right (-1, 0, 0) x (0, 0, 1) = (0, 1, 0), so that the screen's
// axes and the patient's differ.
void PlaceCamera(framefakes::FakeCamera& camera)
{
    camera.target = zolib::Point3(10.0, 20.0, 30.0);
    camera.eye = zolib::Point3(510.0, 20.0, 30.0);
    camera.up = zolib::Point3(0.0, 0.0, 1.0);
}

TEST_F(RotateTab, EachButtonTurnsTheCameraAboutItsAxisOfTheFrameByTheStep)
{
    struct Case {
        int frame; // 0 screen, 1 patient
        int button;
        zolib::Point3 axis;
        double degrees;
    };
    const Case cases[] = {
        {0, 0, {-1, 0, 0}, 15}, {0, 1, {0, 1, 0}, 15},  {0, 2, {-1, 0, 0}, -15}, {0, 3, {0, 0, 1}, 15},
        {0, 4, {0, 0, 1}, -15}, {0, 5, {0, 1, 0}, -15}, {1, 0, {0, 1, 0}, -15},  {1, 1, {1, 0, 0}, -15},
        {1, 2, {0, 1, 0}, 15},  {1, 3, {0, 0, 1}, 15},  {1, 4, {0, 0, 1}, -15},  {1, 5, {1, 0, 0}, 15},
    };
    ASSERT_TRUE(MakePage());
    Activate(&m_threeD);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + " " + std::to_string(c.button));
        if (m_page->GetAxisFrame() != c.frame)
            Button(c.frame == 1 ? P::IDC_RADIO_PATIENT : P::IDC_RADIO_SCREEN).SendMessage(BM_CLICK);
        ASSERT_EQ(m_page->GetAxisFrame(), c.frame);
        PlaceCamera(Camera());
        m_views.turns.clear();
        m_views.calls.clear();
        Hold(c.button);
        ASSERT_EQ(m_views.turns.size(), 1u) << "one press, one turn";
        EXPECT_TRUE(Near(m_views.turns[0].axis, c.axis));
        EXPECT_EQ(m_views.turns[0].degrees, c.degrees);
        EXPECT_EQ(m_views.calls, (std::vector<std::string>{"rotate", "apply camera, redraw"}));
        EXPECT_EQ(Button(P::IDC_3D_ROTATE_0 + c.button).GetNumericValue(), 0.0);
    }
}

TEST_F(RotateTab, TheEyeAndUpTurnAboutTheTargetAndOppositeButtonsUndoEachOther)
{
    ASSERT_TRUE(MakePage());
    Activate(&m_threeD);
    PlaceCamera(Camera());
    // About the up axis by +15 degrees: the eye swings round the target in the plane z = 30.
    Hold(3);
    const double c = std::cos(15.0 * M_PI / 180.0), s = std::sin(15.0 * M_PI / 180.0);
    EXPECT_TRUE(Near(Camera().eye, zolib::Point3(10.0 + 500.0 * c, 20.0 + 500.0 * s, 30.0)));
    EXPECT_TRUE(Near(Camera().up, zolib::Point3(0, 0, 1)));

    PlaceCamera(Camera());
    const framefakes::FakeCamera start = Camera();
    // Held: the press and two repeats roll three steps one way, then three the other way.
    Hold(0, 2);
    EXPECT_EQ(m_views.turns.size(), 4u);
    EXPECT_FALSE(Near(Camera().up, start.up, 1e-3));
    Hold(2, 2);
    EXPECT_TRUE(Near(Camera().eye, start.eye));
    EXPECT_TRUE(Near(Camera().up, start.up));
    EXPECT_EQ(Button(P::IDC_3D_ROTATE_0).m_initialDelay, 700);
    EXPECT_EQ(Button(P::IDC_3D_ROTATE_0).m_repeatPeriod, 300);
}

TEST_F(RotateTab, ACommandWithoutAStepOrWithoutALoadedViewTurnsNothing)
{
    ASSERT_TRUE(MakePage());
    Activate(&m_threeD);
    // A click that no press stepped (the keyboard's, or the button's own after its release).
    m_page->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(P::IDC_3D_ROTATE_0 + 1, BN_CLICKED)),
                        reinterpret_cast<LPARAM>(Control(P::IDC_3D_ROTATE_0 + 1).GetSafeHwnd()));
    EXPECT_TRUE(m_views.turns.empty());

    for (const int status : {0, 2, 3}) {
        SCOPED_TRACE(status);
        m_threeD.loadStatus = status;
        Hold(1);
        Button(P::IDC_VIEWDIR_ANTERIOR).SendMessage(BM_CLICK);
        m_page->ApplyViewDirection(ID_VIEWDIRECTION_DEFAULT);
        EXPECT_TRUE(m_views.turns.empty());
        EXPECT_TRUE(m_views.calls.empty());
        // The step was taken back all the same.
        EXPECT_EQ(Button(P::IDC_3D_ROTATE_0 + 1).GetNumericValue(), 0.0);
    }
    m_threeD.loadStatus = 1;
    Activate(nullptr);
    Hold(1);
    EXPECT_TRUE(m_views.turns.empty());
}

TEST_F(RotateTab, TheControlsAreUsableOnlyWithA3DView)
{
    ASSERT_TRUE(MakePage());
    std::vector<int> controls{P::IDC_RADIO_SCREEN, P::IDC_RADIO_PATIENT, P::IDC_VIEW_DIRECTION};
    for (int index = 0; index < P::kTurnButtons; ++index)
        controls.push_back(P::IDC_3D_ROTATE_0 + index);
    for (int index = 0; index < P::kDirectionButtons; ++index)
        controls.push_back(P::IDC_VIEWDIR_ANTERIOR + index);
    struct Case {
        const char* name;
        IFrameView* active;
        bool usable;
    };
    const Case cases[] = {
        {"a 3D view", &m_threeD, true}, {"an image view alone", &m_image, false}, {"none", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Activate(c.active);
        for (const int id : controls)
            EXPECT_EQ(IsEnabled(id), c.usable) << id;
        ASSERT_NE(m_page->GetRotateCtrl(), nullptr);
        EXPECT_EQ(m_page->GetRotateCtrl()->IsWindowEnabled() != FALSE, c.usable);
        ASSERT_FALSE(m_views.rotateCtrlViews.empty());
        EXPECT_EQ(m_views.rotateCtrlViews.back(), c.usable ? m_threeD.As3DView() : nullptr);
    }
    // A change of the view's mode (notification 23) reads the active view anew as well.
    m_frame->activeView = &m_threeD;
    NotificationManagerHolder::Get().Send(NotificationCode::ViewModeChanged);
    EXPECT_TRUE(IsEnabled(P::IDC_3D_ROTATE_0));
    // The view-direction buttons stay hidden; the drop-down shows.
    EXPECT_EQ(Control(P::IDC_VIEWDIR_ANTERIOR).GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(Control(P::IDC_VIEW_DIRECTION).GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(m_page->GetName(), "3D Rotate");
}

TEST_F(RotateTab, TheRotateControlTakesThePlaceOfItsHiddenPlaceholder)
{
    ASSERT_TRUE(MakePage());
    ASSERT_EQ(m_views.rotateCtrls.size(), 1u);
    CWnd* control = m_page->GetRotateCtrl();
    ASSERT_EQ(control, m_views.rotateCtrls[0]);
    // The control takes the placeholder's number: the placeholder is the other child with it.
    HWND placeholderWindow = nullptr;
    for (HWND child = ::GetWindow(m_page->GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == P::kRotateCtrlPlaceholderId && child != control->GetSafeHwnd())
            placeholderWindow = child;
    }
    ASSERT_NE(placeholderWindow, nullptr);
    CWnd* placeholder = CWnd::FromHandle(placeholderWindow);
    EXPECT_EQ(::GetParent(control->GetSafeHwnd()), m_page->GetSafeHwnd());
    CRect place, made;
    placeholder->GetWindowRect(&place);
    control->GetWindowRect(&made);
    EXPECT_EQ(made, place);
    EXPECT_NE(control->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(placeholder->GetStyle() & WS_VISIBLE, 0u);

    // Without the 3D views' subsystem there is no control, and the page turns all the same.
    m_page->DestroyWindow();
    m_views.makesRotateCtrl = false;
    ASSERT_TRUE(MakePage());
    EXPECT_EQ(m_page->GetRotateCtrl(), nullptr);
    Activate(&m_threeD);
    Hold(3);
    EXPECT_EQ(m_views.turns.size(), 1u);
}

TEST_F(RotateTab, SwitchingTheFrameSwitchesThePicturesAndTooltipsAtOnce)
{
    ASSERT_TRUE(MakePage());
    Activate(&m_threeD);
    const auto pixels = [this](int id) {
        return uitest::ClientPixels(m_host.GetSafeHwnd(), Control(id).GetSafeHwnd());
    };
    std::vector<std::vector<COLORREF>> screen;
    uitest::PaintWhole(m_host.GetSafeHwnd());
    for (int index = 0; index < P::kTurnButtons; ++index) {
        EXPECT_EQ(TooltipOf(P::IDC_3D_ROTATE_0 + index), LoadResourceStringPart(ID_3D_ROTATE_0 + index, 0));
        screen.push_back(pixels(P::IDC_3D_ROTATE_0 + index));
    }
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "rotate-page-screen.png");

    Button(P::IDC_RADIO_PATIENT).SendMessage(BM_CLICK);
    EXPECT_EQ(m_page->GetAxisFrame(), 1);
    EXPECT_TRUE(IsChecked(P::IDC_RADIO_PATIENT));
    EXPECT_FALSE(IsChecked(P::IDC_RADIO_SCREEN));
    uitest::PaintWhole(m_host.GetSafeHwnd());
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "rotate-page-patient.png");
    for (int index = 0; index < P::kTurnButtons; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(TooltipOf(P::IDC_3D_ROTATE_0 + index), LoadResourceStringPart(ID_3D_ROTATE_6 + index, 0));
        EXPECT_FALSE(TooltipOf(P::IDC_3D_ROTATE_0 + index).empty());
        EXPECT_NE(pixels(P::IDC_3D_ROTATE_0 + index), screen[static_cast<std::size_t>(index)])
            << "the patient's picture";
    }

    // Either radio flips the frame back; the screen's pictures come back with it, and the dark
    // look has pictures of its own.
    Button(P::IDC_RADIO_PATIENT).SendMessage(BM_CLICK);
    EXPECT_EQ(m_page->GetAxisFrame(), 0);
    EXPECT_TRUE(IsChecked(P::IDC_RADIO_SCREEN));
    uitest::PaintWhole(m_host.GetSafeHwnd());
    EXPECT_EQ(pixels(P::IDC_3D_ROTATE_0), screen[0]);
    cinetest::ChooseDarkLook();
    uitest::PaintWhole(m_host.GetSafeHwnd());
    EXPECT_NE(pixels(P::IDC_3D_ROTATE_0), screen[0]);
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "rotate-page-dark.png");
}

TEST_F(RotateTab, TheViewDirectionsPointTheCameraOrGiveItsDefault)
{
    ASSERT_TRUE(MakePage());
    Activate(&m_threeD);
    struct Case {
        UINT command;
        int button; // the hidden button's index
        const char* call;
    };
    const Case cases[] = {
        {ID_VIEWDIRECTION_ANTERIOR, 0, "standard direction 5"}, {ID_VIEWDIRECTION_POSTERIOR, 1, "standard direction 6"},
        {ID_VIEWDIRECTION_LEFT, 2, "standard direction 1"},     {ID_VIEWDIRECTION_RIGHT, 3, "standard direction 2"},
        {ID_VIEWDIRECTION_HEAD, 4, "standard direction 3"},     {ID_VIEWDIRECTION_FEET, 5, "standard direction 4"},
        {ID_VIEWDIRECTION_DEFAULT, 6, "reset camera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        m_views.calls.clear();
        m_page->ApplyViewDirection(c.command);
        EXPECT_EQ(m_views.calls, (std::vector<std::string>{c.call, "apply camera, redraw"}));
        m_views.calls.clear();
        Button(P::IDC_VIEWDIR_ANTERIOR + c.button).SendMessage(BM_CLICK);
        EXPECT_EQ(m_views.calls, (std::vector<std::string>{c.call, "apply camera, redraw"}));
        EXPECT_FALSE(TooltipOf(P::IDC_VIEWDIR_ANTERIOR + c.button).empty());
    }
    m_views.calls.clear();
    for (const UINT other : {0u, static_cast<UINT>(ID_3D_ROTATE_0)})
        m_page->ApplyViewDirection(other);
    EXPECT_TRUE(m_views.calls.empty());
}

TEST_F(RotateTab, TheViewDirectionMenuComesFromTheResourceAndItsChoiceIsApplied)
{
    ASSERT_TRUE(MakePage());
    Activate(&m_threeD);
    std::vector<UINT> commands;
    HCURSOR forcedWhileOpen = nullptr;
    CPoint corner;
    qvtest::MenuScript script({[&](HWND popupWindow) {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        CRect window;
        ::GetWindowRect(popupWindow, &window);
        corner = window.TopLeft();
        for (int index = 0; index < popup->GetMenuBar()->GetCount(); ++index)
            commands.push_back(popup->GetMenuBar()->GetButton(index)->m_nID);
        forcedWhileOpen = m_page->GetForcedCursor();
        // Over the page the forced arrow shows, whatever lies under the pointer.
        m_page->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_page->GetSafeHwnd()),
                            MAKELONG(HTCLIENT, WM_MOUSEMOVE));
        qvtest::InjectClick(qvtest::ItemCentreOf(popup, 2));
    }});
    m_page->DropViewDirectionMenu();
    EXPECT_EQ(commands, (std::vector<UINT>{ID_VIEWDIRECTION_ANTERIOR, ID_VIEWDIRECTION_POSTERIOR, ID_VIEWDIRECTION_LEFT,
                                           ID_VIEWDIRECTION_RIGHT, ID_VIEWDIRECTION_HEAD, ID_VIEWDIRECTION_FEET}));
    EXPECT_EQ(forcedWhileOpen, ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(m_page->GetForcedCursor(), nullptr);
    EXPECT_EQ(m_views.calls, (std::vector<std::string>{"standard direction 1", "apply camera, redraw"}));
    CRect button;
    Control(P::IDC_VIEW_DIRECTION).GetWindowRect(&button);
    EXPECT_EQ(corner.y, button.top) << "the menu opens at the button's top right corner";
}

TEST_F(RotateTab, AnImageOrSectionViewLinkedWithA3DViewIsActedOnThroughIt)
{
    ASSERT_TRUE(MakePage());
    for (framestest::FakeView* active : {&m_image, &m_section}) {
        SCOPED_TRACE(active->name);
        m_views.linked[active] = &m_threeD;
        Activate(active);
        EXPECT_TRUE(IsEnabled(P::IDC_3D_ROTATE_0));
        PlaceCamera(Camera());
        m_views.turns.clear();
        Hold(3);
        ASSERT_EQ(m_views.turns.size(), 1u);
        EXPECT_TRUE(Near(m_views.turns[0].axis, zolib::Point3(0, 0, 1)));
        EXPECT_EQ(m_views.Of(m_threeD).calls.back(), "apply camera, redraw");
        m_views.linked.clear();
    }
}

TEST_F(RotateTab, ThePanelMakesThePageUnderItsIdentifier)
{
    toolspanel::RegisterThreeDRotatePage();
    const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(toolspanel::kThreeDRotateSubDialog);
    ASSERT_TRUE(maker);
    const std::unique_ptr<CToolsRollUpSubDialog> made = maker(toolspanel::kThreeDRotateSubDialog);
    ASSERT_NE(dynamic_cast<CTools3DRotateTab*>(made.get()), nullptr);
    EXPECT_EQ(made->GetIdentifier(), toolspanel::kThreeDRotateSubDialog);
    EXPECT_EQ(made->GetTemplateId(), static_cast<UINT>(IDD_TOOLS_3D_ROTATE_TAB));
    toolspanel::UnregisterSubDialogMaker(toolspanel::kThreeDRotateSubDialog);
}

}

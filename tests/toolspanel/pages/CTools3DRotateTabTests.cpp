// The 3D rotate page over the frames' fake 3D view: each press and each repeat of a rotate button
// turns the camera by 15 degrees about an axis of the screen (the viewing direction, its right or
// its up) or of the patient, and applies it; a click without a step, a view whose data is not
// loaded and no 3D view turn nothing; the radios switch the axis frame with the buttons' pictures
// and tooltips; the view directions point the camera or give it its default; an image or section
// view linked with a 3D view is acted on through it.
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
#include "platform/window/PaintFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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
// direction is (-1, 0, 0) and its right (-1, 0, 0) x (0, 0, 1) = (0, 1, 0).
void PlaceLevelCamera(framefakes::FakeCamera& camera)
{
    camera.target = zolib::Point3(10.0, 20.0, 30.0);
    camera.eye = zolib::Point3(510.0, 20.0, 30.0);
    camera.up = zolib::Point3(0.0, 0.0, 1.0);
}

// An oblique camera, so that no axis of the screen is one of the patient's: the eye stands at
// 500 mm along (1, 2, 2) / 3 from the target, the up vector (2, 1, -2) / 3 is square to it. The
// viewing direction is then (-1, -2, -2) / 3 and its right (viewing x up) (2, -2, 1) / 3.
void PlaceCamera(framefakes::FakeCamera& camera)
{
    camera.target = zolib::Point3(10.0, 20.0, 30.0);
    camera.eye = camera.target + zolib::Point3(1.0, 2.0, 2.0) * (500.0 / 3.0);
    camera.up = zolib::Point3(2.0, 1.0, -2.0) / 3.0;
}
const zolib::Point3 kViewing = zolib::Point3(-1.0, -2.0, -2.0) / 3.0;
const zolib::Point3 kRight = zolib::Point3(2.0, -2.0, 1.0) / 3.0;
const zolib::Point3 kUp = zolib::Point3(2.0, 1.0, -2.0) / 3.0;

TEST_F(RotateTab, EachButtonTurnsTheCameraAboutItsAxisOfTheFrameByTheStep)
{
    struct Case {
        int frame; // 0 screen, 1 patient
        int button;
        zolib::Point3 axis;
        double degrees;
    };
    const Case cases[] = {
        {0, 0, kViewing, 15},  {0, 1, kRight, 15},    {0, 2, kViewing, -15},  {0, 3, kUp, 15},
        {0, 4, kUp, -15},      {0, 5, kRight, -15},   {1, 0, {0, 1, 0}, -15}, {1, 1, {1, 0, 0}, -15},
        {1, 2, {0, 1, 0}, 15}, {1, 3, {0, 0, 1}, 15}, {1, 4, {0, 0, 1}, -15}, {1, 5, {1, 0, 0}, 15},
    };
    ASSERT_TRUE(MakePage());
    Activate(&m_threeD);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + " " + std::to_string(c.button));
        if (IsChecked(P::IDC_RADIO_PATIENT) != (c.frame == 1))
            Button(c.frame == 1 ? P::IDC_RADIO_PATIENT : P::IDC_RADIO_SCREEN).SendMessage(BM_CLICK);
        ASSERT_EQ(IsChecked(P::IDC_RADIO_PATIENT), c.frame == 1);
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
    PlaceLevelCamera(Camera());
    // About the up axis by +15 degrees: the eye swings round the target in the plane z = 30.
    Hold(3);
    const double c = std::cos(15.0 * M_PI / 180.0), s = std::sin(15.0 * M_PI / 180.0);
    EXPECT_TRUE(Near(Camera().eye, zolib::Point3(10.0 + 500.0 * c, 20.0 + 500.0 * s, 30.0)));
    EXPECT_TRUE(Near(Camera().up, zolib::Point3(0, 0, 1)));

    // Held, each press and its repeats turn one way, and the opposite button as often the other
    // way: about the viewing direction (the up vector rolls, the eye stays) and about the right
    // (the eye moves).
    struct Case {
        int button;
        int opposite;
        bool eyeMoves;
    };
    for (const Case& pair : {Case{0, 2, false}, Case{1, 5, true}}) {
        SCOPED_TRACE(pair.button);
        PlaceCamera(Camera());
        const framefakes::FakeCamera start = Camera();
        m_views.turns.clear();
        Hold(pair.button, 2);
        EXPECT_EQ(m_views.turns.size(), 3u) << "the press and two repeats";
        EXPECT_FALSE(Near(Camera().up, start.up, 1e-3));
        EXPECT_NE(Near(Camera().eye, start.eye, 1e-3), pair.eyeMoves);
        Hold(pair.opposite, 2);
        EXPECT_TRUE(Near(Camera().eye, start.eye));
        EXPECT_TRUE(Near(Camera().up, start.up));
    }
}

// A camera whose eye is on its target has no viewing direction, and one whose up vector lies
// along the viewing direction (or is none) has no right: a turn about such an axis is skipped,
// the turns about the axes it does have still go.
TEST_F(RotateTab, ATurnAboutAnAxisTheCameraDoesNotGiveIsSkipped)
{
    struct Case {
        const char* name;
        zolib::Point3 eye; // from the target
        zolib::Point3 up;
        bool turns[P::kTurnButtons]; // in the screen frame
    };
    const Case cases[] = {
        {"the eye on the target", {0, 0, 0}, {0, 0, 1}, {false, false, false, true, true, false}},
        {"the up vector along the viewing direction", {500, 0, 0}, {-1, 0, 0}, {true, false, true, true, true, false}},
        {"no up vector", {500, 0, 0}, {0, 0, 0}, {true, false, true, false, false, false}},
    };
    ASSERT_TRUE(MakePage());
    Activate(&m_threeD);
    for (const Case& c : cases) {
        for (int button = 0; button < P::kTurnButtons; ++button) {
            SCOPED_TRACE(std::string(c.name) + ", button " + std::to_string(button));
            Camera().target = zolib::Point3(10.0, 20.0, 30.0);
            Camera().eye = Camera().target + c.eye;
            Camera().up = c.up;
            m_views.turns.clear();
            m_views.calls.clear();
            Hold(button);
            EXPECT_EQ(m_views.turns.size(), c.turns[button] ? 1u : 0u);
            if (c.turns[button]) {
                ASSERT_EQ(m_views.turns.size(), 1u);
                EXPECT_NEAR(m_views.turns[0].axis.Length(), 1.0, 1e-12);
            } else {
                EXPECT_TRUE(m_views.calls.empty());
            }
        }
    }
    // The patient's axes need nothing of the camera.
    Button(P::IDC_RADIO_PATIENT).SendMessage(BM_CLICK);
    Camera().eye = Camera().target;
    m_views.turns.clear();
    for (int button = 0; button < P::kTurnButtons; ++button)
        Hold(button);
    EXPECT_EQ(m_views.turns.size(), static_cast<std::size_t>(P::kTurnButtons));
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
        EXPECT_EQ(IsEnabled(P::kRotateCtrlId), c.usable);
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
}

TEST_F(RotateTab, TheRotateControlTakesThePlaceOfItsHiddenPlaceholder)
{
    ASSERT_TRUE(MakePage());
    ASSERT_EQ(m_views.rotateCtrls.size(), 1u);
    // Each number belongs to one child: the control has its own, the placeholder keeps its.
    std::vector<int> ids;
    for (HWND child = ::GetWindow(m_page->GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        ids.push_back(::GetDlgCtrlID(child));
    for (const int id : {P::kRotateCtrlId, P::kRotateCtrlPlaceholderId})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
    CWnd* control = m_page->GetDlgItem(P::kRotateCtrlId);
    ASSERT_EQ(control, m_views.rotateCtrls[0]);
    CWnd* placeholder = m_page->GetDlgItem(P::kRotateCtrlPlaceholderId);
    ASSERT_NE(placeholder, nullptr);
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
    EXPECT_EQ(m_page->GetDlgItem(P::kRotateCtrlId), nullptr);
    Activate(&m_threeD);
    Hold(3);
    EXPECT_EQ(m_views.turns.size(), 1u);
}

// The rotate control draws the view's orientation: a change of the options (notification 72),
// an erase of the page and a refresh from the view mark it for repainting.
TEST_F(RotateTab, TheOptionsAndTheBackgroundEraseRepaintTheRotateControl)
{
    ASSERT_TRUE(MakePage());
    Activate(&m_threeD);
    const HWND control = m_page->GetDlgItem(P::kRotateCtrlId)->GetSafeHwnd();
    const auto needsPaint = [control] { return ::GetUpdateRect(control, nullptr, FALSE) != FALSE; };
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"options changed", [] { NotificationManagerHolder::Get().Send(NotificationCode::OptionsChanged); }},
        {"background erased",
         [this] {
             const HDC dc = ::GetDC(m_page->GetSafeHwnd());
             m_page->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
             ::ReleaseDC(m_page->GetSafeHwnd(), dc);
         }},
        {"active view changed", [this] { Activate(&m_threeD); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::PaintWhole(m_host.GetSafeHwnd());
        ::ValidateRect(control, nullptr);
        ASSERT_FALSE(needsPaint());
        c.act();
        EXPECT_TRUE(needsPaint());
    }
    // Another notification leaves it alone.
    ::ValidateRect(control, nullptr);
    NotificationManagerHolder::Get().Send(NotificationCode::StructureAdded);
    EXPECT_FALSE(needsPaint());
}

TEST_F(RotateTab, SwitchingTheFrameSwitchesThePicturesAndTooltipsAtOnce)
{
    ASSERT_TRUE(MakePage());
    Activate(&m_threeD);
    const auto pixels = [this](int id) {
        return uitest::ClientPixels(m_host.GetSafeHwnd(), Control(id).GetSafeHwnd());
    };
    // The strips of the six buttons: the screen's from 977, the patient's from 983, and in the
    // dark look the screen's from 1155 and the patient's from 1161; the tooltips of the screen's
    // from ID_3D_ROTATE_0, the patient's from ID_3D_ROTATE_6.
    const auto expectPictures = [this](UINT firstStrip, UINT firstTooltip) {
        for (int index = 0; index < P::kTurnButtons; ++index) {
            SCOPED_TRACE(index);
            const int id = P::IDC_3D_ROTATE_0 + index;
            EXPECT_EQ(Button(id).GetImagesResourceId(), firstStrip + static_cast<UINT>(index));
            EXPECT_EQ(TooltipOf(id), LoadResourceStringPart(firstTooltip + static_cast<UINT>(index), 0));
            EXPECT_FALSE(TooltipOf(id).empty());
        }
    };
    expectPictures(977, ID_3D_ROTATE_0);
    std::vector<std::vector<COLORREF>> screen;
    screen.reserve(P::kTurnButtons);
    uitest::PaintWhole(m_host.GetSafeHwnd());
    for (int index = 0; index < P::kTurnButtons; ++index)
        screen.push_back(pixels(P::IDC_3D_ROTATE_0 + index));
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "rotate-page-screen.png");

    Button(P::IDC_RADIO_PATIENT).SendMessage(BM_CLICK);
    EXPECT_TRUE(IsChecked(P::IDC_RADIO_PATIENT));
    EXPECT_FALSE(IsChecked(P::IDC_RADIO_SCREEN));
    expectPictures(983, ID_3D_ROTATE_6);
    uitest::PaintWhole(m_host.GetSafeHwnd());
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "rotate-page-patient.png");
    for (int index = 0; index < P::kTurnButtons; ++index) {
        SCOPED_TRACE(index);
        EXPECT_NE(pixels(P::IDC_3D_ROTATE_0 + index), screen[static_cast<std::size_t>(index)])
            << "the patient's picture shows";
    }

    // Either radio flips the frame back; the screen's pictures come back with it, and the dark
    // look has pictures of its own for both frames.
    Button(P::IDC_RADIO_PATIENT).SendMessage(BM_CLICK);
    EXPECT_TRUE(IsChecked(P::IDC_RADIO_SCREEN));
    expectPictures(977, ID_3D_ROTATE_0);
    uitest::PaintWhole(m_host.GetSafeHwnd());
    EXPECT_EQ(pixels(P::IDC_3D_ROTATE_0), screen[0]);
    cinetest::ChooseDarkLook();
    expectPictures(1155, ID_3D_ROTATE_0);
    uitest::PaintWhole(m_host.GetSafeHwnd());
    EXPECT_NE(pixels(P::IDC_3D_ROTATE_0), screen[0]);
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "rotate-page-dark.png");
    Button(P::IDC_RADIO_SCREEN).SendMessage(BM_CLICK);
    expectPictures(1161, ID_3D_ROTATE_6);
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
    // The cursor the page sets for a pointer over its client area; null when it sets none.
    const auto cursorOverPage = [this]() -> HCURSOR {
        ::SetCursor(nullptr);
        const LRESULT set = m_page->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_page->GetSafeHwnd()),
                                                MAKELONG(HTCLIENT, WM_MOUSEMOVE));
        return set != FALSE ? ::GetCursor() : nullptr;
    };
    const HCURSOR before = cursorOverPage();
    std::vector<UINT> commands;
    HCURSOR whileOpen = nullptr;
    CPoint corner;
    qvtest::MenuScript script({[&](HWND popupWindow) {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        CRect window;
        ::GetWindowRect(popupWindow, &window);
        corner = window.TopLeft();
        for (int index = 0; index < popup->GetMenuBar()->GetCount(); ++index)
            commands.push_back(popup->GetMenuBar()->GetButton(index)->m_nID);
        // Over the page the forced arrow shows, whatever lies under the pointer.
        whileOpen = cursorOverPage();
        qvtest::InjectClick(qvtest::ItemCentreOf(popup, 2));
    }});
    m_page->DropViewDirectionMenu();
    EXPECT_EQ(commands, (std::vector<UINT>{ID_VIEWDIRECTION_ANTERIOR, ID_VIEWDIRECTION_POSTERIOR, ID_VIEWDIRECTION_LEFT,
                                           ID_VIEWDIRECTION_RIGHT, ID_VIEWDIRECTION_HEAD, ID_VIEWDIRECTION_FEET}));
    EXPECT_EQ(whileOpen, ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(cursorOverPage(), before) << "the arrow is no longer forced";
    EXPECT_EQ(m_views.calls, (std::vector<std::string>{"standard direction 1", "apply camera, redraw"}));
    CRect button;
    Control(P::IDC_VIEW_DIRECTION).GetWindowRect(&button);
    EXPECT_EQ(corner, CPoint(button.right, button.top)) << "the menu opens at the button's top right corner";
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
        EXPECT_TRUE(Near(m_views.turns[0].axis, kUp)) << "the linked view's camera";
        EXPECT_EQ(m_views.Of(m_threeD).calls.back(), "apply camera, redraw");
        m_views.linked.clear();
    }
}
}

// The Tools page's rotate and flip sub-dialog, made by its registered maker from the English
// pack's template in a main frame that answers the four commands from a table the test sets and
// records the commands it receives: each button sends its own command only while the frame's
// update rule enables it, the focus goes back to the active view and the buttons follow the
// frame's answers; the pictures follow the look without the page being made again; the page
// hears the active view's changes only while shown.
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "tests/WindowScreenshot.h"
#include "tests/toolspanel/pages/CineTabScene.h"
#include "tests/toolspanel/pages/MeasurementPagesScene.h"
#include "tests/ui/controls/ControlPixels.h"
#include "toolspanel/pages/CToolsRotateTab.h"
#include "toolspanel/pages/RotatePageRegistration.h"
#include "imagedata/ImageProcessingType.h"
#include "views/image/CImageView.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rotate_flip_page_tests {

using toolspanel::kRotateSubDialog;
using P = CToolsRotateTab;

// The four buttons by control, with their commands, pictures and the first part of the prompt.
struct ButtonCase {
    UINT control;
    UINT command;
    UINT image;
    UINT darkImage;
    const wchar_t* tooltip;
};
constexpr std::array<ButtonCase, 4> kButtons = {{
    {17921, ID_FILTER_ROTATE_LEFT, 10046, 10079, L"Turn the image a quarter turn counter-clockwise"},
    {17919, ID_FILTER_ROTATE_RIGHT, 10047, 10080, L"Turn the image a quarter turn clockwise"},
    {17918, ID_FILTER_FLIP_HORIZONTAL, 10049, 10082, L"Mirror the image from left to right"},
    {17920, ID_FILTER_FLIP_VERTICAL, 10048, 10081, L"Mirror the image from top to bottom"},
}};

// The measurement pages' frame answers any command in its table: the four are added to it.
class RotateFlipPage : public msrtest::MeasurementPagesScene {
protected:
    void SetUp() override
    {
        msrtest::MeasurementPagesScene::SetUp();
        if (HasFatalFailure())
            return;
        for (const ButtonCase& button : kButtons)
            m_frame->states[button.command] = {};
        toolspanel::RegisterRotatePage();
    }
    void TearDown() override
    {
        msrtest::MeasurementPagesScene::TearDown();
        toolspanel::UnregisterSubDialogMaker(kRotateSubDialog);
    }

    P* MakeRotatePage()
    {
        CToolsRollUpSubDialog* page = MakeRegisteredPage(kRotateSubDialog);
        return dynamic_cast<P*>(page);
    }
    static CButtonEx& ButtonOf(P& page, UINT control)
    {
        return *static_cast<CButtonEx*>(page.GetDlgItem(static_cast<int>(control)));
    }
    static std::wstring TooltipOf(CButtonEx& button)
    {
        std::wstring text;
        if (CToolTipCtrl* tip = button.GetToolTip())
            tip->GetText(text, &button);
        return text;
    }
    int AllAsks()
    {
        int asks = 0;
        for (const ButtonCase& button : kButtons)
            asks += m_frame->Asks(button.command);
        return asks;
    }
};

TEST_F(RotateFlipPage, AnEnabledButtonSendsItsCommandOnceAndTheFocusGoesBackToTheView)
{
    P* page = MakeRotatePage();
    ASSERT_NE(page, nullptr);
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.control);
        CButtonEx& button = ButtonOf(*page, c.control);
        button.SetFocus();
        ASSERT_EQ(::GetFocus(), button.GetSafeHwnd());
        m_frame->received.clear();
        const int asksBefore = AllAsks();
        button.SendMessage(BM_CLICK, 0, 0);
        EXPECT_EQ(m_frame->received, std::vector<UINT>{c.command});
        EXPECT_EQ(::GetFocus(), m_view.GetSafeHwnd());
        // Asked before sending, then each of the four once more as the page refreshes.
        EXPECT_EQ(AllAsks(), asksBefore + 1 + 4);
    }
}

TEST_F(RotateFlipPage, ADisabledCommandOrNoMainFrameSendsNothing)
{
    P* page = MakeRotatePage();
    ASSERT_NE(page, nullptr);
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.control);
        CButtonEx& button = ButtonOf(*page, c.control);
        m_frame->received.clear();
        // The frame's rule changed since the last refresh: the click asks it first.
        m_frame->states[c.command].enabled = false;
        ASSERT_NE(button.IsWindowEnabled(), FALSE);
        button.SendMessage(BM_CLICK, 0, 0);
        EXPECT_TRUE(m_frame->received.empty());
        EXPECT_EQ(button.IsWindowEnabled(), FALSE);
        m_frame->states[c.command].enabled = true;
        page->UpdateFromView();
        EXPECT_NE(button.IsWindowEnabled(), FALSE);
    }

    m_application.m_pMainWnd = nullptr;
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.control);
        ButtonOf(*page, c.control).SendMessage(BM_CLICK, 0, 0);
    }
    EXPECT_TRUE(m_frame->received.empty());
    m_application.m_pMainWnd = m_frame;
}

TEST_F(RotateFlipPage, TheButtonsFollowTheFramesEnabledAndCheckedAnswers)
{
    P* page = MakeRotatePage();
    ASSERT_NE(page, nullptr);
    m_frame->states[ID_FILTER_ROTATE_RIGHT].enabled = false;
    m_frame->states[ID_FILTER_FLIP_VERTICAL].check = 1;
    page->UpdateFromView();
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.control);
        CButtonEx& button = ButtonOf(*page, c.control);
        EXPECT_EQ(button.IsWindowEnabled() != FALSE, c.command != ID_FILTER_ROTATE_RIGHT);
        EXPECT_EQ(button.SendMessage(BM_GETCHECK) == BST_CHECKED, c.command == ID_FILTER_FLIP_VERTICAL);
    }
}

TEST_F(RotateFlipPage, TheButtonsHaveTheirNamesTooltipsAndPicturesAndTheDarkLookSwapsThePictures)
{
    P* page = MakeRotatePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), "Rotate");
    EXPECT_EQ(page->GetIdentifier(), 0x10003);
    EXPECT_EQ(page->GetTemplateId(), 10033u);
    EXPECT_EQ(toolstest::AccessibleNameOf(page->GetSafeHwnd()).text, L"Tools.ROTATE");
    const std::vector<std::wstring> names = {L"IDC_FILTER_ROTATE_LEFT", L"IDC_FILTER_ROTATE_RIGHT",
                                             L"IDC_FILTER_FLIP_HORIZONTAL", L"IDC_FILTER_FLIP_VERTICAL"};
    // Looked at in a frameless popup of its own, whose back buffer holds what it draws.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"rotate page", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 700,
                              100, 300, 80, nullptr, nullptr));
    page->SetParent(&host);
    page->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    std::vector<HWND> windows;
    std::vector<std::vector<COLORREF>> light;
    uitest::PaintWhole(host.GetSafeHwnd());
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        const ButtonCase& c = kButtons[index];
        SCOPED_TRACE(c.control);
        CButtonEx& button = ButtonOf(*page, c.control);
        EXPECT_EQ(button.GetControlName(), names[index]);
        EXPECT_EQ(TooltipOf(button), c.tooltip);
        EXPECT_EQ(button.GetImagesResourceId(), c.image);
        windows.push_back(button.GetSafeHwnd());
        light.push_back(uitest::ClientPixels(host.GetSafeHwnd(), button.GetSafeHwnd()));
    }
    // Four different pictures.
    for (std::size_t a = 0; a < light.size(); ++a) {
        for (std::size_t b = a + 1; b < light.size(); ++b)
            EXPECT_NE(light[a], light[b]) << a << " and " << b;
    }
    qvtest::SaveWhenAsked(host.GetSafeHwnd(), "rotate-flip-page.png");

    cinetest::ChooseDarkLook();
    uitest::PaintWhole(host.GetSafeHwnd());
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        const ButtonCase& c = kButtons[index];
        SCOPED_TRACE(c.control);
        CButtonEx& button = ButtonOf(*page, c.control);
        EXPECT_EQ(button.GetSafeHwnd(), windows[index]) << "the page is not made again";
        EXPECT_EQ(button.GetImagesResourceId(), c.darkImage);
        EXPECT_NE(uitest::ClientPixels(host.GetSafeHwnd(), button.GetSafeHwnd()), light[index]);
    }
    qvtest::SaveWhenAsked(host.GetSafeHwnd(), "rotate-flip-page-dark.png");
    page->DestroyWindow();
}

TEST_F(RotateFlipPage, TheActiveViewsChangeReachesThePageOnlyWhileShownAndShowingRefreshes)
{
    P* page = MakeRotatePage();
    ASSERT_NE(page, nullptr);
    qvtest::DrainQueue();
    int before = AllAsks();
    Notify(NotificationCode::ActiveViewChanged);
    qvtest::DrainQueue();
    EXPECT_EQ(AllAsks(), before + 4);

    page->ShowWindow(SW_HIDE);
    m_frame->states[ID_FILTER_ROTATE_LEFT].enabled = false;
    before = AllAsks();
    Notify(NotificationCode::ActiveViewChanged);
    qvtest::DrainQueue();
    EXPECT_EQ(AllAsks(), before) << "not registered while hidden";
    EXPECT_NE(ButtonOf(*page, P::IDC_FILTER_ROTATE_LEFT).IsWindowEnabled(), FALSE);

    page->ShowWindow(SW_SHOW);
    EXPECT_EQ(AllAsks(), before + 4);
    EXPECT_EQ(ButtonOf(*page, P::IDC_FILTER_ROTATE_LEFT).IsWindowEnabled(), FALSE);
}

}

namespace rotate_flip_page_view_tests {

using P = CToolsRotateTab;
using Operation = ImageData::ImageProcessingType::OrientationOperation;

// An image view that records the orientation steps asked of it, then takes them as any view does.
class OrientationRecordingView : public CImageView {
public:
    void ChangeOrientation(Operation operation, bool toScope) override
    {
        asked.emplace_back(operation, toScope);
        CImageView::ChangeOrientation(operation, toScope);
    }
    std::vector<std::pair<Operation, bool>> asked;
};
using RecordingShownView = cinetest::ShownViewOf<CSegment_Image, OrientationRecordingView>;

// The page over the viewer's own main frame, whose update rule and command handler decide, and an
// image view showing pydicom's CT_small as its active view.
class RotateFlipPageOverAView : public cinetest::PageScene<CToolsRotateTab, RecordingShownView> {};

TEST_F(RotateFlipPageOverAView, EachButtonAsksTheActiveViewForItsStepThroughTheFramesCommand)
{
    RecordingShownView* shown = cinetest::AddShownView(m_views, m_store, cinetest::ViewPlace(0), L"Rotate view",
                                                       cinetest::kPydicomFiles + "CT_small.dcm", "CT");
    ASSERT_NE(shown, nullptr);
    // The scene's segment shows no image of its own, so it would take the turn for none; the view
    // alone turns then.
    shown->pane.SetSegment(nullptr);
    Activate(shown);
    ASSERT_TRUE(MakePageIn(IDD_TOOLS_ROTATE_TAB, L"rotate page", SIZE{260, 80}));
    struct Case {
        UINT control;
        Operation operation;
    };
    const Case cases[] = {
        {P::IDC_FILTER_ROTATE_LEFT, Operation::TurnLeft},
        {P::IDC_FILTER_ROTATE_RIGHT, Operation::TurnRight},
        {P::IDC_FILTER_FLIP_HORIZONTAL, Operation::FlipLeftRight},
        {P::IDC_FILTER_FLIP_VERTICAL, Operation::FlipTopBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        CWnd& button = Control(static_cast<int>(c.control));
        ASSERT_NE(button.IsWindowEnabled(), FALSE) << "the frame's rule allows a step of the shown image";
        shown->view.asked.clear();
        const std::int32_t before = shown->view.GetProcessingType().orientation;
        button.SendMessage(BM_CLICK, 0, 0);
        qvtest::DrainQueue();
        const std::vector<std::pair<Operation, bool>> expected{{c.operation, true}};
        EXPECT_EQ(shown->view.asked, expected);
        EXPECT_NE(shown->view.GetProcessingType().orientation, before) << "the view turned or flipped";
    }

    // Without an active view the frame's rule disables the buttons at the next refresh.
    Activate(nullptr);
    NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(Control(static_cast<int>(c.control)).IsWindowEnabled(), FALSE);
    }
}

}

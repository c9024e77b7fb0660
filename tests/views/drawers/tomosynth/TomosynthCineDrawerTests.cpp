// The tomosynthesis buttons over real image views: when they show, their size and layout, the
// commands a click sends to the view's frame, the play button's pause sign, and what they paint.
#include "tests/views/drawers/tomosynth/TomosynthScene.h"

#include "frames/generic/ViewModes.h"
#include "views/drawers/CMammoStackSliderDrawer.h"
#include "tests/views/drawers/slabs/SlabControlScene.h"
#include "tests/workspace/WindowCellViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tomosynthtest {

namespace {

// The members of the description.
std::set<std::string> KeysOf(const Json::Value& object)
{
    const std::vector<std::string> names = object.getMemberNames();
    return {names.begin(), names.end()};
}

// A background the white strokes and their black halo both differ from.
constexpr COLORREF kGrey = RGB(128, 128, 128);

// The brightest channel of a pixel.
int Brightness(std::uint32_t pixel)
{
    return static_cast<int>(std::max({pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF}));
}

}

class TomosynthButtons : public TomosynthScene {};

TEST_F(TomosynthButtons, WithoutATomosynthesisStackTakeNoRoomAndIgnoreTheMouse)
{
    struct Case {
        const char* name;
        int images; // 0: the view shows nothing
        const char* modality;
    };
    const Case cases[] = {
        {"a single-image series", 1, "MG"},
        {"a stack of CT images of a CT series", 3, "CT"},
        {"no image", 0, "MG"},
    };
    int left = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageView* view = nullptr;
        crossreferencetest::ShownSeries shown;
        if (c.images > 0) {
            ASSERT_TRUE(ShowStack(shown, c.images, c.modality, left));
            view = shown.view;
        } else {
            CMultipleViewPane* pane = host->MakePane(left, 0, kPaneSize, kPaneSize);
            ASSERT_NE(pane, nullptr);
            view = ImageViewOfCell(*pane, 0);
            ASSERT_NE(view, nullptr);
            ASSERT_FALSE(view->GetCurrentImage());
        }
        left += kPaneSize;
        PaintNow(*view);
        views::CTomosynthCineDrawer* buttons = ButtonsOf(*view);
        ASSERT_NE(buttons, nullptr);

        RECT size{1, 1, 1, 1};
        buttons->GetSize(size, nullptr);
        EXPECT_EQ(size.right - size.left, 0);
        EXPECT_EQ(size.bottom - size.top, 0);
        const Json::Value json = JsonOf(*buttons);
        EXPECT_EQ(KeysOf(json), (std::set<std::string>{"isVisible", "text", "type", "x", "y", "rect"}));
        EXPECT_FALSE(json["isVisible"].asBool());

        const RECT& rect = buttons->GetRect();
        const POINT where{rect.left + 20, rect.top + 15};
        EXPECT_EQ(buttons->OnMouseMove(0, where), 0U);
        EXPECT_EQ(buttons->OnLButtonDown(MK_LBUTTON, where), 0U);
        EXPECT_EQ(buttons->OnLButtonUp(0, where), 0U);
        EXPECT_EQ(buttons->OnLButtonDblClk(MK_LBUTTON, where), 0U);
        EXPECT_FALSE(buttons->IsHot());
    }
}

TEST_F(TomosynthButtons, AskForSixButtonSidesAndSixPixelsAndLayTheirSquaresOutWithGapsOfAFifth)
{
    struct Case {
        LONG fontHeight;
        int width;
        int height;
        double side;
    };
    // a = 2 |h|: width = a + 5a + 6 (five sides and four gaps of a fifth), height a + 6; after
    // the inset of 3 each square is a pixels, the gaps a / 5.
    const Case cases[] = {
        {-12, 150, 30, 24.0},
        {-20, 246, 46, 40.0},
    };
    int left = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontHeight);
        const TextFontScope font(c.fontHeight);
        crossreferencetest::ShownSeries shown;
        ASSERT_TRUE(ShowStack(shown, 3, "MG", left));
        left += kPaneSize;
        PaintNow(*shown.view);
        views::CTomosynthCineDrawer* buttons = ButtonsOf(*shown.view);
        ASSERT_NE(buttons, nullptr);
        ASSERT_TRUE(buttons->IsShown());

        RECT size{};
        buttons->GetSize(size, nullptr);
        EXPECT_EQ(size.right - size.left, c.width);
        EXPECT_EQ(size.bottom - size.top, c.height);

        const RECT& rect = buttons->GetRect();
        ASSERT_EQ(rect.right - rect.left, c.width);
        const Json::Value json = JsonOf(*buttons);
        EXPECT_TRUE(json["isVisible"].asBool());
        const char* names[] = {"btnFirst", "btnPrevious", "btnPlayStop", "btnNext", "btnLast"};
        for (int index = 0; index < 5; ++index) {
            SCOPED_TRACE(names[index]);
            const Json::Value& button = json[names[index]];
            EXPECT_FALSE(button["Selected"].asBool());
            EXPECT_FALSE(button["AlternateIcon"].asBool());
            EXPECT_NEAR(button["Rect"]["Left"].asDouble(), rect.left + 3 + index * 1.2 * c.side, 1e-3);
            EXPECT_NEAR(button["Rect"]["Top"].asDouble(), rect.top + 3, 1e-3);
            EXPECT_NEAR(button["Rect"]["Width"].asDouble(), c.side, 1e-3);
            EXPECT_NEAR(button["Rect"]["Height"].asDouble(), c.side, 1e-3);
        }
        const double gap = json["btnPrevious"]["Rect"]["Left"].asDouble() -
                           (json["btnFirst"]["Rect"]["Left"].asDouble() + json["btnFirst"]["Rect"]["Width"].asDouble());
        EXPECT_NEAR(gap, c.side / 5, 1e-3);
    }
}

class TomosynthButtonsOfAStack : public TomosynthButtons {
protected:
    void SetUp() override
    {
        TomosynthButtons::SetUp();
        ASSERT_TRUE(ShowStack(a, 4, "MG"));
        PaintNow(*a.view);
        buttons = ButtonsOf(*a.view);
        ASSERT_NE(buttons, nullptr);
        ASSERT_TRUE(buttons->IsShown());
        ASSERT_EQ(a.view->GetFrame(), frame.get());
    }

    // The drawer painted alone at its place into a black picture of the view's size.
    void PaintAlone(drawertest::PixelTarget& target) { buttons->DrawAt(&target.dc, buttons->GetRect()); }
    // The pixel of `target` at the fraction (fx, fy) of the play button's square.
    std::uint32_t PlayPixel(const drawertest::PixelTarget& target, double fx, double fy)
    {
        const POINT point = PointIn(*buttons, 2, fx, fy);
        return target.At(point.x, point.y);
    }
    // Probes of the play button's two signs, away from the other sign's strokes: the right pause
    // bar at x = 0.6 s near its top, and the triangle's upper edge halfway to its tip.
    bool ShowsPauseBars(const drawertest::PixelTarget& target)
    {
        return Brightness(PlayPixel(target, 0.6, 7.0 / 24)) > 0x60;
    }
    bool ShowsTriangle(const drawertest::PixelTarget& target)
    {
        return Brightness(PlayPixel(target, 0.5, 9.0 / 24)) > 0x60;
    }

    views::CTomosynthCineDrawer* buttons = nullptr;
};

TEST_F(TomosynthButtonsOfAStack, ButtonsThatStopShowingIgnoreTheMouseTheyHadBeforeAndSendNothing)
{
    const RecordingFrameWindow recorder(*frame);
    const struct {
        const char* name;
        int images;
        const char* modality;
    } cases[] = {
        {"a single-image series", 1, "MG"},
        {"a stack of CT images of a CT series", 3, "CT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stack shown, and "next" lit and pressed: each answer below has a button to give.
        a.segment->SetImageSelection(ImageSelection(a.series), true, a.images[0], {0, 0}, nullptr, false, 0, -1.0,
                                     false);
        PaintNow(*a.view);
        ASSERT_EQ(ButtonsOf(*a.view), buttons);
        ASSERT_TRUE(buttons->IsShown());
        const POINT next = PointIn(*buttons, 3);
        ASSERT_NE(buttons->OnMouseMove(0, next), 0U);
        ASSERT_NE(buttons->OnLButtonDown(MK_LBUTTON, next), 0U);
        ASSERT_EQ(buttons->GetPressedButton(), 3);

        // The same view on a series the buttons do not show for.
        const std::vector<ImagePtr> other = WriteStack(c.images, c.modality);
        ASSERT_EQ(other.size(), static_cast<std::size_t>(c.images));
        a.segment->SetImageSelection(ImageSelection(utility::downcast<odm::SeriesBase_C>(other.front()->GetSeries())),
                                     true, other.front(), {0, 0}, nullptr, false, 0, -1.0, false);
        ASSERT_EQ(a.view->GetCurrentImage(), other.front());
        PaintNow(*a.view);
        ASSERT_EQ(ButtonsOf(*a.view), buttons);
        ASSERT_FALSE(buttons->IsShown());

        EXPECT_EQ(buttons->OnMouseMove(0, next), 0U);
        EXPECT_EQ(buttons->OnLButtonDblClk(MK_LBUTTON, next), 0U);
        EXPECT_EQ(buttons->OnLButtonUp(MK_LBUTTON, next), 0U);
        EXPECT_EQ(buttons->OnLButtonDown(MK_LBUTTON, next), 0U);
        EXPECT_EQ(buttons->OnMouseLeave(), 0U);
        EXPECT_TRUE(RecordingFrameWindow::Commands().empty());
    }
}

TEST_F(TomosynthButtonsOfAStack, APressOnOneButtonAndAReleaseOnAnotherSendNothingButAreHandled)
{
    const RecordingFrameWindow recorder(*frame);
    const POINT next = PointIn(*buttons, 3);
    const POINT last = PointIn(*buttons, 4);
    EXPECT_EQ(buttons->OnLButtonDown(MK_LBUTTON, next), views::MOUSE_HANDLED | views::MOUSE_REDRAW | views::MOUSE_HOT);
    EXPECT_EQ(buttons->GetPressedButton(), 3);
    // The button stays pressed while the cursor moves: the moves are the drawer's.
    EXPECT_EQ(buttons->OnMouseMove(MK_LBUTTON, last), views::MOUSE_HANDLED | views::MOUSE_REDRAW | views::MOUSE_HOT);
    EXPECT_EQ(buttons->OnLButtonUp(MK_LBUTTON, last), views::MOUSE_HANDLED | views::MOUSE_HOT);
    EXPECT_EQ(buttons->GetPressedButton(), -1);
    EXPECT_TRUE(RecordingFrameWindow::Commands().empty());
    // A release that is not the left button's ends the press on the button without its command.
    ASSERT_NE(buttons->OnLButtonDown(MK_LBUTTON, next), 0U);
    EXPECT_EQ(buttons->OnLButtonUp(0, next), views::MOUSE_HANDLED | views::MOUSE_HOT);
    EXPECT_EQ(buttons->GetPressedButton(), -1);
    EXPECT_TRUE(RecordingFrameWindow::Commands().empty());

    // Through the view as well.
    Press(*a.view, next);
    Release(*a.view, last);
    EXPECT_TRUE(RecordingFrameWindow::Commands().empty());
}

TEST_F(TomosynthButtonsOfAStack, APressWhileAnotherMouseButtonIsHeldIsNotTheButtons)
{
    const POINT next = PointIn(*buttons, 3);
    for (const UINT other : {UINT{MK_RBUTTON}, UINT{MK_MBUTTON}, UINT{MK_XBUTTON1}, UINT{MK_XBUTTON2}}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(buttons->OnLButtonDown(MK_LBUTTON | other, next), 0U);
        EXPECT_EQ(buttons->OnMouseMove(MK_LBUTTON | other, next), 0U);
        EXPECT_EQ(buttons->GetPressedButton(), -1);
    }
    // Outside the buttons a press is not handled either.
    const RECT& rect = buttons->GetRect();
    EXPECT_EQ(buttons->OnLButtonDown(MK_LBUTTON, POINT{rect.right + 5, rect.top + 5}), 0U);
}

TEST_F(TomosynthButtonsOfAStack, EachClickSendsItsButtonsCommandToTheFrameAndThePlayButtonTurnsIntoPause)
{
    const RecordingFrameWindow recorder(*frame);
    drawertest::PixelTarget before(kPaneSize, kPaneSize);
    PaintAlone(before);
    EXPECT_TRUE(ShowsTriangle(before));
    EXPECT_FALSE(ShowsPauseBars(before));

    struct Step {
        const char* name;
        int button;
        int command;
        bool pauseShown;
    };
    const Step steps[] = {
        {"play", 2, kPlay, true},    {"pause", 2, kPause, false},       {"play again", 2, kPlay, true},
        {"first", 0, kFirst, false}, {"previous", 1, kPrevious, false}, {"next", 3, kNext, false},
        {"last", 4, kLast, false},
    };
    std::vector<int> sent;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Click(*a.view, PointIn(*buttons, step.button));
        sent.push_back(step.command);
        EXPECT_EQ(RecordingFrameWindow::Ids(), sent);
        EXPECT_EQ(RecordingFrameWindow::Commands().back().code, 0);
        EXPECT_EQ(RecordingFrameWindow::Commands().back().lParam, 0);
        EXPECT_EQ(JsonOf(*buttons)["btnPlayStop"]["AlternateIcon"].asBool(), step.pauseShown);
        drawertest::PixelTarget target(kPaneSize, kPaneSize);
        PaintAlone(target);
        EXPECT_EQ(ShowsPauseBars(target), step.pauseShown);
        EXPECT_EQ(ShowsTriangle(target), !step.pauseShown);
        if (step.command == kPlay && step.pauseShown && sent.size() == 1)
            drawertest::SaveWhenAsked(target, "tomosynth-pause.png");
    }
}

TEST_F(TomosynthButtonsOfAStack, TheReleaseAnswersRepaintOnlyWhenThePlayButtonChanged)
{
    const RecordingFrameWindow recorder(*frame);
    const POINT play = PointIn(*buttons, 2);
    const POINT next = PointIn(*buttons, 3);
    ASSERT_NE(buttons->OnLButtonDown(MK_LBUTTON, next), 0U);
    EXPECT_EQ(buttons->OnLButtonUp(MK_LBUTTON, next), views::MOUSE_HANDLED | views::MOUSE_HOT);
    ASSERT_NE(buttons->OnLButtonDown(MK_LBUTTON, play), 0U);
    EXPECT_EQ(buttons->OnLButtonUp(MK_LBUTTON, play), views::MOUSE_HANDLED | views::MOUSE_REDRAW | views::MOUSE_HOT);
    ASSERT_NE(buttons->OnLButtonDown(MK_LBUTTON, next), 0U);
    EXPECT_EQ(buttons->OnLButtonUp(MK_LBUTTON, next), views::MOUSE_HANDLED | views::MOUSE_REDRAW | views::MOUSE_HOT);
    EXPECT_EQ(RecordingFrameWindow::Ids(), (std::vector<int>{kNext, kPlay, kNext}));
    EXPECT_EQ(buttons->OnMouseLeave(), views::MOUSE_HANDLED | views::MOUSE_REDRAW);
    EXPECT_FALSE(buttons->IsHot());
    EXPECT_EQ(buttons->OnMouseLeave(), 0U);
}

TEST_F(TomosynthButtonsOfAStack, ADoubleClickOnAButtonSendsItsCommandOnce)
{
    // A double click in the main frame goes on to the view's drawers.
    const workspacetest::PaneIntSettingScope goesOn(L"LeftDoubleButton", 0);
    const RecordingFrameWindow recorder(*frame);
    const POINT next = PointIn(*buttons, 3);
    Press(*a.view, next);
    Release(*a.view, next);
    DoubleClick(*a.view, next);
    Release(*a.view, next);
    EXPECT_EQ(RecordingFrameWindow::Ids(), std::vector<int>{kNext});
    EXPECT_EQ(buttons->OnLButtonDblClk(MK_LBUTTON, next), views::MOUSE_HANDLED);
}

TEST_F(TomosynthButtonsOfAStack, ThePlayButtonFollowsTheViewsCineAtEveryPaint)
{
    drawertest::PixelTarget stopped(kPaneSize, kPaneSize);
    PaintAlone(stopped);
    EXPECT_TRUE(ShowsTriangle(stopped));
    {
        const slabcontroltest::CinePlaying cine(*a.view);
        ASSERT_TRUE(a.view->IsCinePlaying());
        PaintNow(*a.view);
        EXPECT_TRUE(JsonOf(*buttons)["btnPlayStop"]["AlternateIcon"].asBool());
        drawertest::PixelTarget playing(kPaneSize, kPaneSize);
        PaintAlone(playing);
        EXPECT_TRUE(ShowsPauseBars(playing));
        EXPECT_FALSE(ShowsTriangle(playing));
        // While cine plays, the play button sends pause.
        const RecordingFrameWindow recorder(*frame);
        Click(*a.view, PointIn(*buttons, 2));
        EXPECT_EQ(RecordingFrameWindow::Ids(), std::vector<int>{kPause});
    }
    PaintNow(*a.view);
    EXPECT_FALSE(JsonOf(*buttons)["btnPlayStop"]["AlternateIcon"].asBool());
}

TEST_F(TomosynthButtonsOfAStack, TheIconUnderTheCursorIsDrawnBoldOnlyWhereTheViewPassesTheMouse)
{
    const POINT next = PointIn(*buttons, 3);
    // The sum of the brightness over the inside of the "next" button's square.
    const auto brightPixels = [&] {
        drawertest::PixelTarget target(kPaneSize, kPaneSize);
        PaintAlone(target);
        const Gdiplus::RectF bounds = BoundsOf(*buttons, 3);
        int count = 0;
        for (int y = static_cast<int>(bounds.Y) + 3; y < static_cast<int>(bounds.Y + bounds.Height) - 2; ++y)
            for (int x = static_cast<int>(bounds.X) + 3; x < static_cast<int>(bounds.X + bounds.Width) - 2; ++x)
                count += Brightness(target.At(x, y));
        return count;
    };
    PutCursor(*a.view, POINT{0, 0});
    const int plain = brightPixels();
    EXPECT_FALSE(buttons->GetButton(3).hovered);
    PutCursor(*a.view, next);
    const int bold = brightPixels();
    EXPECT_TRUE(buttons->GetButton(3).hovered);
    EXPECT_EQ(buttons->GetHotButton(), 3);
    EXPECT_TRUE(JsonOf(*buttons)["btnNext"]["Selected"].asBool());
    EXPECT_GT(bold, plain + plain / 2) << "plain " << plain << ", bold " << bold;

    // While a tool's operation runs, the view keeps the mouse: the cursor lights nothing.
    CGenericFrameWnd* viewFrame = a.view->GetFrame();
    const int mode = viewFrame->GetViewMode();
    PutCursor(*a.view, POINT{0, 0});
    brightPixels();
    viewFrame->SetFrameViewMode(frames::VM_ACTIVE_MOVE);
    PutCursor(*a.view, next);
    EXPECT_EQ(brightPixels(), plain);
    EXPECT_FALSE(buttons->GetButton(3).hovered);
    viewFrame->SetFrameViewMode(mode);
}

TEST_F(TomosynthButtonsOfAStack, EveryStrokeHasABlackHaloAndTheTextColour)
{
    // The buttons alone over grey, so that every dark pixel is their own.
    drawertest::PixelTarget target(kPaneSize, kPaneSize);
    target.dc.FillSolidRect(0, 0, kPaneSize, kPaneSize, kGrey);
    PaintAlone(target);
    drawertest::SaveWhenAsked(target, "tomosynth-buttons-over-grey.png");
    // A font of -12: on an edge along whole pixels the white stroke, 1 pixel wide, covers the
    // edge's pixel, the black one, 2 wide, half of each pixel beside it (half black over grey),
    // and the grey goes on beyond. The buttons' tops lie on the row y = 3 of the rectangle, the
    // first button's left edge on its column x = 3; the other left edges fall between pixels.
    ASSERT_EQ(buttons->GetTextFontHeight(), -12);
    const std::uint32_t white = 0xFFFFFF;
    const std::uint32_t halo = 0x404040;
    const std::uint32_t grey = drawertest::PixelOf(kGrey);
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        const Gdiplus::RectF bounds = BoundsOf(*buttons, index);
        const int top = static_cast<int>(bounds.Y);
        const int middleX = static_cast<int>(bounds.X + bounds.Width / 2);
        ASSERT_EQ(top, buttons->GetRect().top + 3);
        EXPECT_EQ(target.At(middleX, top), white);
        EXPECT_EQ(target.At(middleX, top - 1), halo);
        EXPECT_EQ(target.At(middleX, top + 1), halo);
        EXPECT_EQ(target.At(middleX, top - 2), grey);
        EXPECT_EQ(target.At(middleX, top + 2), grey);
    }
    const Gdiplus::RectF first = BoundsOf(*buttons, 0);
    const int left = static_cast<int>(first.X);
    const int middleY = static_cast<int>(first.Y + first.Height / 2);
    ASSERT_EQ(left, buttons->GetRect().left + 3);
    EXPECT_EQ(target.At(left, middleY), white);
    EXPECT_EQ(target.At(left - 1, middleY), halo);
    EXPECT_EQ(target.At(left + 1, middleY), halo);
    EXPECT_EQ(target.At(left - 2, middleY), grey);
    EXPECT_EQ(target.At(left + 2, middleY), grey);
    // Over the image on the screen as well.
    PaintNow(*a.view);
    const Gdiplus::RectF bounds = BoundsOf(*buttons, 0);
    const POINT edge{static_cast<LONG>(bounds.X + bounds.Width / 2), static_cast<LONG>(bounds.Y)};
    EXPECT_GT(Brightness(drawertest::ScreenPixel(a.view->GetSafeHwnd(), edge)), 0x80);
    drawertest::SaveWhenAsked(a.view->GetSafeHwnd(), "tomosynth-buttons.png");
}

// A picture of a tomosynthesis view with the stack slider in the left-middle cell and the buttons
// below it, kept where QV_SCREENSHOT_DIR points.
class TomosynthViewPicture : public TomosynthScene {
protected:
    TomosynthViewPicture() : TomosynthScene(true) {}
};

TEST_F(TomosynthViewPicture, ShowsTheSliderAndTheButtonsTogether)
{
    ASSERT_TRUE(ShowStack(a, 12, "MG"));
    PaintNow(*a.view);
    views::CTomosynthCineDrawer* buttons = ButtonsOf(*a.view);
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->IsShown());
    const Gdiplus::RectF first = BoundsOf(*buttons, 0);
    EXPECT_GT(
        Brightness(drawertest::ScreenPixel(
            a.view->GetSafeHwnd(), POINT{static_cast<LONG>(first.X + first.Width / 2), static_cast<LONG>(first.Y)})),
        0x80);
    // The slider beside them: visible, at the first of the twelve images.
    auto* slider = drawertest::ChildOf<views::CMammoStackSliderDrawer>(*a.view);
    ASSERT_NE(slider, nullptr);
    const Json::Value sliderJson = JsonOf(*slider);
    EXPECT_TRUE(sliderJson["isVisible"].asBool());
    EXPECT_EQ(sliderJson["text"].asString().rfind("1/12", 0), 0U) << sliderJson["text"].asString();
    drawertest::SaveWhenAsked(a.view->GetSafeHwnd(), "tomosynth-slider-and-buttons.png");
}
}

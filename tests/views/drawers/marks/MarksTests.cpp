// The key-object star, the base-series switch and the latest-study clock in real image views of
// pydicom's CT_small and MR_small: their sizes, what they paint on screen and in the view's own
// copy of itself, their visibility when the corner texts are hidden, the switch's click and the
// clock's study.
#include "platform/base/Utf8.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "settings/DynamicTexts.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/views/drawers/marks/MarksScene.h"
#include "tests/workspace/ThreadFrame.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace markstest {
namespace {

using Marks = MarksScene;

LOGFONTW FontOfHeight(LONG height)
{
    LOGFONTW font{};
    Settings::GetDynamicTextFont(&font);
    font.lfHeight = height;
    return font;
}

RECT SizeOf(views::CInformationDrawer& drawer)
{
    RECT size{-1, -1, -1, -1};
    drawer.GetSize(size, nullptr);
    return size;
}

void ExpectSquare(const RECT& size, int side)
{
    EXPECT_EQ(size.left, 0);
    EXPECT_EQ(size.top, 0);
    EXPECT_EQ(size.right, side);
    EXPECT_EQ(size.bottom, side);
}

TEST_F(Marks, StarAndClockAreATenthOfTheViewAtMostATwoFontsWideAndTheSwitchIsOdd)
{
    ASSERT_TRUE(ShowCopy(a, "CT_small.dcm", "20040119", 0));
    // The working area would size the cell: the view is given the height here.
    a.view->MoveWindow(2, 2, 600, 600, TRUE);
    RECT client{};
    a.view->GetClientRect(&client);
    ASSERT_EQ(client.bottom - client.top, 600);
    LinkToKeyObject(a.images.front());
    auto* star = drawertest::ChildOf<views::CKeyObjectSelectionDrawer>(*a.view);
    auto* clock = drawertest::ChildOf<views::CLatestStudyDrawer>(*a.view);
    auto* button = drawertest::ChildOf<views::CSwitchBaseSeriesDrawer>(*a.view);
    ASSERT_NE(star, nullptr);
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(button, nullptr);

    // A plain image is derived from nothing: the star and no switch. A derived one shows the
    // switch, and no star although the image is linked. The image stays derived once it is, so
    // the derived rows come last.
    struct Case {
        LONG fontHeight;
        bool derived;
        int markSide;   // min(600 / 10, 1.8 |height|)
        int switchSide; // |height| + 2, made odd, where the switch shows
    };
    const Case cases[] = {
        {-20, false, 36, 23}, {-40, false, 60, 43}, {-12, false, 21, 15}, {-13, false, 23, 15},
        {-12, true, 21, 15},  {-13, true, 23, 15},  {-20, true, 36, 23},
    };
    bool derived = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fontHeight << (c.derived ? " derived" : " plain"));
        if (c.derived && !derived) {
            DeriveFromSource(a.images.front());
            derived = true;
        }
        const LOGFONTW font = FontOfHeight(c.fontHeight);
        star->SetFont(font);
        clock->SetFont(font);
        button->SetFont(font);
        ExpectSquare(SizeOf(*star), c.derived ? 0 : c.markSide);
        ExpectSquare(SizeOf(*clock), c.markSide);
        ExpectSquare(SizeOf(*button), c.derived ? c.switchSide : 0);
    }
}

TEST_F(Marks, AnImageWithKeyObjectLinksShowsTheYellowStarAndADerivedOneNone)
{
    ASSERT_TRUE(ShowCopy(a, "CT_small.dcm", "20040119", 0));
    auto* star = drawertest::ChildOf<views::CKeyObjectSelectionDrawer>(*a.view);
    ASSERT_NE(star, nullptr);
    Paint(*a.view);
    // Not linked: nothing shown, and no room taken.
    EXPECT_EQ(drawertest::JsonOf(*star)["color"].asString(), "none");
    EXPECT_EQ(LaidOut(*a.view, star).right - LaidOut(*a.view, star).left, 0);

    LinkToKeyObject(a.images.front());
    Paint(*a.view);
    drawertest::SaveWhenAsked(a.view->GetSafeHwnd(), "marks-star.png");
    const Json::Value json = drawertest::JsonOf(*star);
    EXPECT_EQ(json["color"].asString(), "yellow");
    EXPECT_FALSE(json["enabled"].asBool()) << "image views offer no editing of the links";
    EXPECT_FALSE(json["highlighted"].asBool());
    EXPECT_EQ(json["type"].asString(), "KeyObjectSelectionDrawer");
    EXPECT_EQ(json["text"].asString(), "");
    const RECT rect = LaidOut(*a.view, star);
    ASSERT_GT(rect.right - rect.left, 0);
    EXPECT_EQ(drawertest::ScreenPixel(a.view->GetSafeHwnd(), CentreOf(rect)), kStarFill);
    // The star's corners lie inside a margin of a tenth: the rectangle's corner is not painted.
    EXPECT_NE(drawertest::ScreenPixel(a.view->GetSafeHwnd(), POINT{rect.left, rect.top}), kStarFill);
    // The mouse passes through it.
    EXPECT_EQ(star->OnLButtonDown(MK_LBUTTON, CentreOf(rect)), 0u);
    EXPECT_EQ(star->OnMouseMove(0, CentreOf(rect)), 0u);
    EXPECT_FALSE(star->IsHot());

    // A derived projection of linked images is no key image itself.
    DeriveFromSource(a.images.front());
    Paint(*a.view);
    EXPECT_EQ(drawertest::JsonOf(*star)["color"].asString(), "none");
    EXPECT_NE(drawertest::ScreenPixel(a.view->GetSafeHwnd(), CentreOf(rect)), kStarFill);
}

TEST_F(Marks, TheViewTellsAKeyImageOfItsSlabWhileASlabIsShown)
{
    std::vector<ImagePtr> images = WriteSeries(5, 301, &AxialSlice);
    ASSERT_TRUE(ShowInPane(a, images, 0, 2));
    EXPECT_EQ(a.view->GetKeyObjectState(), 0);
    // Only a neighbour of the current image is linked: it counts only inside a slab.
    LinkToKeyObject(images[3]);
    EXPECT_EQ(a.view->GetKeyObjectState(), 0);
    a.segment->SetSlab(1, 6.0, false);
    ASSERT_NE(a.segment->GetSlabMode(), 0);
    EXPECT_EQ(a.view->GetKeyObjectState(), 2);
    a.segment->SetSlab(0, -1.0, false);
    EXPECT_EQ(a.view->GetKeyObjectState(), 0);
    LinkToKeyObject(images[2]);
    EXPECT_EQ(a.view->GetKeyObjectState(), 2);
}

TEST_F(Marks, HidingTheCornerTextsHidesTheClockButNotTheStarOrTheSwitch)
{
    ASSERT_TRUE(ShowCopy(a, "CT_small.dcm", "20040119", 0));
    LinkToKeyObject(a.images.front());
    views::CInformationContainerDrawer* container = drawertest::ContainerOf(*a.view);
    ASSERT_NE(container, nullptr);
    auto* star = drawertest::ChildOf<views::CKeyObjectSelectionDrawer>(*a.view);
    auto* clock = drawertest::ChildOf<views::CLatestStudyDrawer>(*a.view);
    auto* button = drawertest::ChildOf<views::CSwitchBaseSeriesDrawer>(*a.view);
    ASSERT_NE(star, nullptr);
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(button, nullptr);
    Paint(*a.view);
    EXPECT_TRUE(clock->IsVisible()) << "the one open study is the latest";

    container->SetVisible(false);
    EXPECT_FALSE(clock->IsVisible());
    EXPECT_TRUE(star->IsVisible());
    EXPECT_TRUE(button->IsVisible());
    Paint(*a.view);
    const RECT rect = LaidOut(*a.view, star);
    EXPECT_EQ(drawertest::ScreenPixel(a.view->GetSafeHwnd(), CentreOf(rect)), kStarFill);
    EXPECT_EQ(LaidOut(*a.view, clock).right, 0) << "a hidden child is not laid out";

    // The switch needs a derived image, which shows no star: a second step, the corner texts
    // still hidden.
    DeriveFromSource(a.images.front());
    Paint(*a.view);
    const RECT switchRect = LaidOut(*a.view, button);
    ASSERT_GT(switchRect.right - switchRect.left, 0);
    EXPECT_EQ(drawertest::ScreenPixel(a.view->GetSafeHwnd(), POINT{switchRect.left + 2, switchRect.top + 2}),
              kSwitchRed);

    container->SetVisible(true);
    EXPECT_TRUE(clock->IsVisible());
}

TEST_F(Marks, TheSwitchShowsForDerivedContentButNeverInALinkedPair)
{
    ASSERT_TRUE(ShowCopy(a, "CT_small.dcm", "20040119", 0));
    auto* button = drawertest::ChildOf<views::CSwitchBaseSeriesDrawer>(*a.view);
    ASSERT_NE(button, nullptr);
    Paint(*a.view);
    EXPECT_FALSE(button->IsShown());

    DeriveFromSource(a.images.front());
    Paint(*a.view);
    EXPECT_TRUE(button->IsShown());
    const RECT rect = LaidOut(*a.view, button);
    ASSERT_GT(rect.right - rect.left, 0);
    EXPECT_EQ(drawertest::ScreenPixel(a.view->GetSafeHwnd(), POINT{rect.left + 2, rect.top + 2}), kSwitchRed);
    EXPECT_EQ(drawertest::ScreenPixel(a.view->GetSafeHwnd(), CentreOf(rect)), RGB(255, 255, 255))
        << "the cross meets in the middle";
    drawertest::SaveWhenAsked(a.view->GetSafeHwnd(), "marks-switch.png");

    a.segment->SetLinkFlags(0x3);
    Paint(*a.view);
    EXPECT_FALSE(button->IsShown());
    EXPECT_NE(drawertest::ScreenPixel(a.view->GetSafeHwnd(), POINT{rect.left + 2, rect.top + 2}), kSwitchRed);
    a.segment->SetLinkFlags(0);
}

TEST_F(Marks, TheSwitchIsOnScreenButNotInTheViewsCopyOfItself)
{
    ASSERT_TRUE(ShowCopy(a, "CT_small.dcm", "20040119", 0));
    DeriveFromSource(a.images.front());
    auto* button = drawertest::ChildOf<views::CSwitchBaseSeriesDrawer>(*a.view);
    ASSERT_NE(button, nullptr);
    Paint(*a.view);
    auto* clock = drawertest::ChildOf<views::CLatestStudyDrawer>(*a.view);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(clock, nullptr);
    Paint(*a.view);
    const RECT rect = LaidOut(*a.view, button);
    ASSERT_GT(rect.right - rect.left, 0);
    const POINT corner{rect.left + 2, rect.top + 2};
    const HWND window = a.view->GetSafeHwnd();
    EXPECT_EQ(drawertest::ScreenPixel(window, corner), kSwitchRed);
    const RECT clockRect = LaidOut(*a.view, clock);
    ASSERT_GT(clockRect.right - clockRect.left, 0) << "the one open study is the latest";
    RECT client{};
    a.view->GetClientRect(&client);

    BITMAPINFOHEADER header{};
    void* bits = nullptr;
    const HBITMAP section = a.view->RenderViewToDib(header, bits);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    ASSERT_EQ(header.biBitCount, 24);
    ASSERT_EQ(header.biWidth, client.right);
    ASSERT_EQ(header.biHeight, client.bottom);
    // 24-bit rows, bottom-up, padded to four bytes.
    const std::size_t stride = (static_cast<std::size_t>(header.biWidth) * 3 + 3) / 4 * 4;
    const auto copied = [&](POINT point) {
        const auto* row =
            static_cast<const std::uint8_t*>(bits) + stride * static_cast<std::size_t>(header.biHeight - 1 - point.y);
        const std::uint8_t* pixel = row + static_cast<std::size_t>(point.x) * 3;
        return RGB(pixel[2], pixel[1], pixel[0]);
    };
    EXPECT_NE(copied(corner), kSwitchRed);

    // The copy holds the view all the same: the image as on screen, and the clock with as many
    // pixels of its face; the clock moves up into the switch's line there.
    const POINT middle{client.right / 2, client.bottom / 2};
    EXPECT_EQ(copied(middle), drawertest::ScreenPixel(window, middle));
    EXPECT_NE(copied(middle), RGB(0, 0, 0)) << "the middle of CT_small is the body";
    int faceOnScreen = 0;
    int faceCopied = 0;
    for (int y = std::min(rect.top, clockRect.top); y < clockRect.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            faceOnScreen += drawertest::ScreenPixel(window, POINT{x, y}) == kClockFill ? 1 : 0;
            faceCopied += copied(POINT{x, y}) == kClockFill ? 1 : 0;
        }
    EXPECT_GT(faceOnScreen, 0);
    EXPECT_EQ(faceCopied, faceOnScreen);

    drawertest::PixelTarget picture(header.biWidth, header.biHeight);
    CDC source;
    ASSERT_TRUE(source.CreateCompatibleDC(nullptr));
    const HGDIOBJ previous = source.SelectObject(section);
    ::BitBlt(picture.dc.GetSafeHdc(), 0, 0, header.biWidth, header.biHeight, source.GetSafeHdc(), 0, 0, SRCCOPY);
    source.SelectObject(previous);
    drawertest::SaveWhenAsked(picture, "marks-copy.png");
    ::DeleteObject(section);
    EXPECT_TRUE(button->IsVisible()) << "visible again once the copy is made";
}

// A frame window that notes, when a command arrives, which window then holds the mouse, and
// then carries out what the test gives it for the command.
class RecordingFrame final : public CGenericFrameWnd {
public:
    RecordingFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }

    struct Command {
        WPARAM id;
        HWND capture;
    };
    std::vector<Command> commands;
    std::function<void()> onCommand;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            commands.push_back({LOWORD(wParam), ::GetCapture()});
            if (onCommand)
                onCommand();
            return 0;
        }
        return CGenericFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// The recording frame made the thread's main window while the scope lives; a frame window
// deletes itself when it is destroyed.
class RecordingFrameScope {
public:
    RecordingFrameScope()
    {
        EXPECT_TRUE(frame->CreateEx(0, nullptr, L"frame", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        asMainWindow.emplace(frame);
    }
    ~RecordingFrameScope()
    {
        asMainWindow.reset();
        if (::IsWindow(frame->GetSafeHwnd()) != FALSE)
            frame->DestroyWindow();
        else
            delete frame;
    }
    RecordingFrameScope(const RecordingFrameScope&) = delete;
    RecordingFrameScope& operator=(const RecordingFrameScope&) = delete;

    RecordingFrame* frame = new RecordingFrame;
    std::optional<workspacetest::ThreadFrame> asMainWindow;
};

// The view's left button pressed and released at a client point through its window, the cursor
// put there first.
void ClickAt(CBaseView& view, POINT client)
{
    POINT screenPoint = client;
    ::ClientToScreen(view.GetSafeHwnd(), &screenPoint);
    ::SetCursorPos(screenPoint.x, screenPoint.y);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(client.x, client.y));
    ::SetCapture(view.GetSafeHwnd());
    view.SendMessage(WM_LBUTTONUP, 0, MAKELONG(client.x, client.y));
}

TEST_F(Marks, AClickOnTheSwitchLetsTheMouseGoBeforeTheFrameSwitchesToTheBase)
{
    const drawertest::FirstClickScope firstClick{false};
    ASSERT_TRUE(ShowCopy(a, "CT_small.dcm", "20040119", 0));
    DeriveFromSource(a.images.front());
    auto* button = drawertest::ChildOf<views::CSwitchBaseSeriesDrawer>(*a.view);
    ASSERT_NE(button, nullptr);
    Paint(*a.view);
    const RECT rect = LaidOut(*a.view, button);
    ASSERT_GT(rect.right - rect.left, 0);

    const RecordingFrameScope scope;
    RecordingFrame& recorder = *scope.frame;
    const POINT centre = CentreOf(rect);

    // Beside the button nothing happens.
    EXPECT_EQ(button->OnLButtonUp(0, POINT{rect.left - 5, rect.bottom + 5}) & views::MOUSE_HANDLED, 0u);
    EXPECT_EQ(button->OnLButtonDown(MK_LBUTTON | MK_RBUTTON, centre), 0u) << "another button is down";
    EXPECT_TRUE(recorder.commands.empty());

    ClickAt(*a.view, centre);
    ASSERT_EQ(recorder.commands.size(), 1u);
    EXPECT_EQ(recorder.commands[0].id, static_cast<WPARAM>(ID_SWITCH_TO_BASE));
    EXPECT_EQ(recorder.commands[0].capture, nullptr) << "the view let the mouse go first";
    EXPECT_TRUE(button->IsHot());
    EXPECT_EQ(button->OnLButtonDblClk(0, centre), views::MOUSE_HANDLED) << "a double click does nothing more";
    EXPECT_EQ(recorder.commands.size(), 1u);
    EXPECT_EQ(button->OnMouseLeave(), views::MOUSE_REDRAW);
    EXPECT_FALSE(button->IsHot());
}

TEST_F(Marks, AViewThatTheSwitchToTheBaseReplacesIsLeftAloneByItsRelease)
{
    const drawertest::FirstClickScope firstClick{false};
    ASSERT_TRUE(ShowCopy(a, "CT_small.dcm", "20040119", 0));
    DeriveFromSource(a.images.front());
    auto* button = drawertest::ChildOf<views::CSwitchBaseSeriesDrawer>(*a.view);
    ASSERT_NE(button, nullptr);
    Paint(*a.view);
    const RECT rect = LaidOut(*a.view, button);
    ASSERT_GT(rect.right - rect.left, 0);

    // The frame's switch gives the cell a new view, as emptying the cell does: the clicked view
    // and its window go while the release is still being handled. The new view is made before
    // the recording frame stands in for the main window, which it would keep otherwise.
    ISegmentView* replacement = workspace::GetViewServices().CreateImageViewInPane(*a.pane, nullptr);
    ASSERT_NE(replacement, nullptr);
    const RecordingFrameScope scope;
    const HWND clicked = a.view->GetSafeHwnd();
    CMultipleViewPane* pane = a.pane;
    scope.frame->onCommand = [pane, replacement] { EXPECT_TRUE(pane->ReplaceView(0, replacement, true, true)); };
    ClickAt(*a.view, CentreOf(rect));
    a.view = ImageViewOfCell(*pane, 0);
    ASSERT_EQ(scope.frame->commands.size(), 1u);
    EXPECT_EQ(scope.frame->commands[0].id, static_cast<WPARAM>(ID_SWITCH_TO_BASE));
    EXPECT_FALSE(::IsWindow(clicked));
    ASSERT_NE(a.view, nullptr);
    EXPECT_NE(a.view->GetSafeHwnd(), clicked);
    EXPECT_NE(::GetCapture(), clicked);
}

TEST_F(Marks, TheClockShowsInTheViewsOfTheLatestStudyAndMovesWhenItCloses)
{
    ASSERT_TRUE(ShowCopy(a, "CT_small.dcm", "20040119", 0));
    ASSERT_TRUE(ShowCopy(b, "MR_small.dcm", "20100105", kPaneSize));
    auto* older = drawertest::ChildOf<views::CLatestStudyDrawer>(*a.view);
    auto* later = drawertest::ChildOf<views::CLatestStudyDrawer>(*b.view);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(later, nullptr);
    Paint(*a.view);
    Paint(*b.view);
    EXPECT_FALSE(older->IsVisible());
    EXPECT_EQ(LaidOut(*a.view, older).right, 0) << "no room for the clock of the older study";
    EXPECT_TRUE(later->IsVisible());
    const RECT rect = LaidOut(*b.view, later);
    ASSERT_GT(rect.right - rect.left, 0);
    // A point of the face away from the hands and the rim: grid (22, 22) of 32, inside a margin
    // of a fifth.
    const double side = rect.right - rect.left;
    const double inner = side - 2 * side * 0.2;
    const POINT face{rect.left + static_cast<int>(side * 0.2 + inner * 22 / 32),
                     rect.top + static_cast<int>(side * 0.2 + inner * 22 / 32)};
    EXPECT_EQ(drawertest::ScreenPixel(b.view->GetSafeHwnd(), face), kClockFill);
    drawertest::SaveWhenAsked(b.view->GetSafeHwnd(), "marks-clock.png");

    // The later study closes: the other is the latest now, and its clock shows when the view
    // sets its corner texts' visibility again.
    const auto study = utility::downcast<Study_C>(b.series->GetStudy());
    ASSERT_TRUE(study);
    ASSERT_TRUE(OpenStudies().RemoveStudy(study));
    EXPECT_FALSE(later->IsLatestStudy());
    EXPECT_TRUE(older->IsLatestStudy());
    views::CInformationContainerDrawer* container = drawertest::ContainerOf(*a.view);
    ASSERT_NE(container, nullptr);
    container->SetVisible(true);
    Paint(*a.view);
    EXPECT_TRUE(older->IsVisible());
    const RECT moved = LaidOut(*a.view, older);
    EXPECT_GT(moved.right - moved.left, 0);
}

TEST_F(Marks, AViewOfAnEmbeddedPaneHasNeitherStarNorClock)
{
    CMultipleViewPane* pane = host->MakePane(2, 0, kPaneSize, kPaneSize);
    ASSERT_NE(pane, nullptr);
    CImageView* view = ImageViewOfCell(*pane, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetPaneTag(), 2);
    EXPECT_EQ(drawertest::ChildOf<views::CKeyObjectSelectionDrawer>(*view), nullptr);
    EXPECT_EQ(drawertest::ChildOf<views::CLatestStudyDrawer>(*view), nullptr);
    EXPECT_NE(drawertest::ChildOf<views::CSwitchBaseSeriesDrawer>(*view), nullptr);
}

}
}

// A frame's thumbnails bars as the bars' stand-in makes them (a dockable pane with one child
// window): numbers, captions and identifiers, the registry of identifiers, the library's close
// questions, and the frame's accessible children.
#include "frames/generic/FrameNumberRegistry.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/window/HookFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "ui/menus/CQuenryPopupMenu.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using frames::FrameNumberRegistry;
using framestest::FrameTest;
using framestest::TestFrame;

CDockablePane& PaneOf(CImageThumbnailsBar* bar)
{
    return *GetBarsPaneServices().GetThumbnailsPane(*bar);
}

CThumbnailPaletteWnd* PaletteOf(CImageThumbnailsBar* bar)
{
    return GetBarsPaneServices().GetPaletteOf(*bar);
}

std::wstring CaptionOf(CImageThumbnailsBar* bar)
{
    std::wstring caption;
    PaneOf(bar).GetWindowText(caption);
    return caption;
}

// Takes every free identifier of the process's registry for as long as it lives.
class AllIdentifiersTaken {
public:
    AllIdentifiersTaken()
    {
        while (const std::optional<UINT> id = FrameNumberRegistry::Instance().Acquire())
            m_taken.push_back(*id);
    }
    ~AllIdentifiersTaken()
    {
        for (const UINT id : m_taken)
            FrameNumberRegistry::Instance().Release(id);
    }
    AllIdentifiersTaken(const AllIdentifiersTaken&) = delete;
    AllIdentifiersTaken& operator=(const AllIdentifiersTaken&) = delete;

private:
    std::vector<UINT> m_taken;
};

TEST(FrameNumbers, TheFirstIsTheOneAfterTheStartAndTheCycleNeverHandsOutTheMainBars)
{
    FrameNumberRegistry registry;
    EXPECT_EQ(registry.Acquire(), 1001u);
    for (UINT expected = 1002; expected <= 1999; ++expected)
        ASSERT_EQ(registry.Acquire(), expected);
    // 1000 belongs to every frame's main bar, so the cycle is full; a shared identifier would
    // make two bars one control, so none is handed out.
    EXPECT_EQ(registry.Acquire(), std::nullopt);

    registry.Release(1999);
    registry.Release(1001);
    registry.Release(1500);
    EXPECT_EQ(registry.Acquire(), 1001u) << "after 1999 the cycle goes on at 1001";
    EXPECT_EQ(registry.Acquire(), 1500u);
    EXPECT_EQ(registry.Acquire(), 1999u);
    EXPECT_EQ(registry.Acquire(), std::nullopt);

    registry.Release(1500);
    registry.Release(1200);
    // The search starts after the one handed out last (1999), so 1200 comes before 1500.
    EXPECT_EQ(registry.Acquire(), 1200u);
    EXPECT_EQ(registry.Acquire(), 1500u);
    EXPECT_EQ(registry.Acquire(), std::nullopt);
}

TEST(FrameNumbers, AFreedIdentifierComesBackOnlyAfterTheOthersOfTheCycle)
{
    FrameNumberRegistry registry;
    const std::optional<UINT> first = registry.Acquire();
    ASSERT_EQ(first, 1001u);
    registry.Release(*first);
    EXPECT_EQ(registry.Acquire(), 1002u);
    registry.Release(1777); // not in use: nothing changes
    EXPECT_EQ(registry.Acquire(), 1003u);
}

class FrameThumbnailsBars : public FrameTest {
protected:
    TestFrame* LoadFrameWithTexts()
    {
        TestFrame* frame = LoadTestFrame();
        // The frame comes from the test's own resources; the captions from the language pack.
        AfxSetResourceHandle(m_texts);
        return frame;
    }
};

TEST_F(FrameThumbnailsBars, FurtherBarsTakeTheSmallestFreeNumberFromTwoWithTheirCaptions)
{
    TestFrame* frame = LoadFrameWithTexts();
    ASSERT_NE(frame, nullptr);
    CImageThumbnailsBar* main = frame->CreateThumbnailsBar(false, true);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(frame->GetMainThumbnailsBar(), main);
    EXPECT_EQ(CaptionOf(main), L"Thumbnails");
    EXPECT_EQ(PaneOf(main).GetDlgCtrlID(), 1000);

    std::vector<CImageThumbnailsBar*> further;
    std::set<int> ids{1000};
    for (int i = 0; i < 3; ++i) {
        CImageThumbnailsBar* bar = frame->CreateThumbnailsBar(false, false);
        ASSERT_NE(bar, nullptr);
        further.push_back(bar);
        const int id = PaneOf(bar).GetDlgCtrlID();
        EXPECT_GE(id, 1000);
        EXPECT_LE(id, 1999);
        EXPECT_TRUE(ids.insert(id).second) << id;
    }
    EXPECT_EQ(frame->GetThumbnailsBarNumbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(CaptionOf(further[0]), L"Thumbnails 2");
    EXPECT_EQ(CaptionOf(further[2]), L"Thumbnails 4");
    // Every bar is visible with its palette's stand-in window filling it.
    for (CImageThumbnailsBar* bar : further) {
        EXPECT_TRUE(PaneOf(bar).IsWindowVisible());
        EXPECT_NE(PaneOf(bar).GetWindow(GW_CHILD), nullptr);
    }
    // The main bar docks right, the further ones left.
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    CRect mainRect;
    CRect furtherRect;
    PaneOf(main).GetWindowRect(&mainRect);
    PaneOf(further[0]).GetWindowRect(&furtherRect);
    EXPECT_GT(mainRect.left, frameRect.CenterPoint().x);
    EXPECT_LT(furtherRect.right, frameRect.CenterPoint().x);

    // Number 3 closed: the next bar is number 3 again, with the caption of its number.
    const HWND third = PaneOf(further[1]).GetSafeHwnd();
    frame->RemoveThumbnailsBar(PaletteOf(further[1]), false);
    EXPECT_FALSE(::IsWindow(third));
    EXPECT_EQ(frame->GetThumbnailsBarNumbers(), (std::vector<int>{1, 2, 4}));
    CImageThumbnailsBar* again = frame->CreateThumbnailsBar(false, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(frame->GetThumbnailsBarNumbers(), (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(CaptionOf(again), L"Thumbnails 3");
}

TEST_F(FrameThumbnailsBars, WithEveryIdentifierInUseNoFurtherBarIsMadeAndTheMainBarStillIs)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const AllIdentifiersTaken taken;
    EXPECT_EQ(frame->CreateThumbnailsBar(false, false), nullptr);
    EXPECT_TRUE(frame->GetThumbnailPalettes().empty());
    EXPECT_NE(frame->CreateThumbnailsBar(false, true), nullptr);
    EXPECT_EQ(frame->GetThumbnailsBarNumbers(), std::vector<int>{1});
}

TEST_F(FrameThumbnailsBars, ARemovedBarGivesItsIdentifierBack)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    CImageThumbnailsBar* bar = frame->CreateThumbnailsBar(false, false);
    ASSERT_NE(bar, nullptr);
    {
        const AllIdentifiersTaken taken;
        frame->RemoveThumbnailsBar(PaletteOf(bar), false);
        // The one identifier given back is the only one to hand out.
        CImageThumbnailsBar* next = frame->CreateThumbnailsBar(false, false);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(frame->CreateThumbnailsBar(false, false), nullptr);
        frame->RemoveThumbnailsBar(PaletteOf(next), false);
    }
}

// Refuses, as the window layer refuses a window to a CBT hook, the window a thumbnails bar makes
// inside itself for its palette (a child of a window with a bar identifier).
LRESULT RefusePaletteWindow(int code, WPARAM, LPARAM lParam)
{
    if (code != HCBT_CREATEWND)
        return 0;
    const HWND parent = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent;
    const int parentId = parent != nullptr ? ::GetDlgCtrlID(parent) : 0;
    return parentId >= static_cast<int>(FrameNumberRegistry::kFirst) &&
                   parentId <= static_cast<int>(FrameNumberRegistry::kLast)
               ? 1
               : 0;
}

// A bar whose palette's window cannot be made fails its own window's creation: it is no bar of
// the frame, its object goes exactly once and its identifier comes back.
TEST_F(FrameThumbnailsBars, ABarWhosePaletteCannotBeMadeGoesOnceAndGivesItsIdentifierBack)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const AllIdentifiersTaken taken;
    // One identifier free: the refused bar takes it, and only gives it back.
    FrameNumberRegistry::Instance().Release(1500);
    const HHOOK hook = SetWindowsHookExW(WH_CBT, &RefusePaletteWindow, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    CImageThumbnailsBar* refused = frame->CreateThumbnailsBar(false, false);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(refused, nullptr);
    EXPECT_TRUE(frame->GetThumbnailPalettes().empty());
    EXPECT_TRUE(frame->GetThumbnailsBarNumbers().empty());
    qvtest::DrainQueue();

    CImageThumbnailsBar* made = frame->CreateThumbnailsBar(false, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(PaneOf(made).GetDlgCtrlID(), 1500);
    frame->RemoveThumbnailsBar(PaletteOf(made), false);
}

TEST_F(FrameThumbnailsBars, TheMainBarSurvivesTheLibrarysCloseButton)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    CImageThumbnailsBar* main = frame->CreateThumbnailsBar(false, true);
    ASSERT_NE(main, nullptr);
    const HWND window = PaneOf(main).GetSafeHwnd();
    PaneOf(main).OnPressCloseButton();
    qvtest::DrainQueue();
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_EQ(frame->GetMainThumbnailsBar(), main);
    EXPECT_EQ(frame->GetThumbnailsBarNumbers(), std::vector<int>{1});
}

TEST_F(FrameThumbnailsBars, AClosedFurtherBarGoesThroughAPostedMessageAfterTheLibrarysHandling)
{
    struct Case {
        const char* what;
        bool floating;
    };
    const Case cases[] = {{"docked, by the pane's close button", false}, {"floating, by its frame's close", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFrame* frame = LoadTestFrame();
        ASSERT_NE(frame, nullptr);
        CImageThumbnailsBar* bar = frame->CreateThumbnailsBar(c.floating, false);
        ASSERT_NE(bar, nullptr);
        const HWND window = PaneOf(bar).GetSafeHwnd();
        if (c.floating) {
            CPaneFrameWnd* miniFrame = PaneOf(bar).GetParentMiniFrame();
            ASSERT_NE(miniFrame, nullptr);
            miniFrame->CloseMiniFrame();
        } else {
            PaneOf(bar).OnPressCloseButton();
        }
        // The close handling has returned and the bar is still there, hidden by the library.
        EXPECT_TRUE(::IsWindow(window));
        EXPECT_EQ(frame->GetThumbnailsBarNumbers(), std::vector<int>{2});
        qvtest::DrainQueue();
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_TRUE(frame->GetThumbnailPalettes().empty());
        frame->DestroyWindow();
        m_frames.clear();
        qvtest::DrainQueue();
    }
}

TEST_F(FrameThumbnailsBars, APostedRemovalOfAPaletteForgottenMeanwhileChangesNothing)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    CImageThumbnailsBar* kept = frame->CreateThumbnailsBar(false, false);
    CImageThumbnailsBar* gone = frame->CreateThumbnailsBar(false, false);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(gone, nullptr);
    CThumbnailPaletteWnd* palette = PaletteOf(gone);
    frame->RemoveThumbnailsBar(palette, true);
    frame->RemoveThumbnailsBar(palette, false);
    qvtest::DrainQueue();
    EXPECT_EQ(frame->GetThumbnailPalettes(), std::vector<CThumbnailPaletteWnd*>{PaletteOf(kept)});
}

TEST_F(FrameThumbnailsBars, TheAccessibleChildrenEndAtTheirCount)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->CreateThumbnailsBar(false, true), nullptr);
    const int count = frame->GetAccessibleChildCount();
    // The menu bar, the status bar and the working area of the test frame; the stand-in bars
    // are not accessible.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(frame->GetAccessibleChild(0), &frame->GetMenuBar());
    EXPECT_EQ(frame->GetAccessibleChild(1), &frame->GetStatusBar());
    ASSERT_NE(frame->GetWorkingArea(), nullptr);
    EXPECT_EQ(frame->GetAccessibleChild(2), frame->GetWorkingArea()->GetAreaWindow());
    EXPECT_EQ(frame->GetAccessibleChild(count), nullptr);
    EXPECT_EQ(frame->GetAccessibleChild(-1), nullptr);
}

// An open popup menu is the frame's last accessible child only when it is of the program's own
// class: only those describe themselves to the accessibility interface.
TEST_F(FrameThumbnailsBars, AnOpenPopupOfTheProgramsClassIsTheLastAccessibleChild)
{
    const struct {
        const char* what;
        bool programs;
    } cases[] = {{"the program's popup", true}, {"the library's popup", false}};
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const int closed = frame->GetAccessibleChildCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HMENU menu = CreatePopupMenu();
        ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 40001, L"Item"));
        CMFCPopupMenu* popup = c.programs ? new CQuenryPopupMenu : new CMFCPopupMenu;
        ASSERT_TRUE(popup->Create(frame, 60, 50, menu));
        qvtest::PumpWithPopups();
        ASSERT_EQ(CMFCPopupMenu::GetActiveMenu(), popup);
        if (c.programs) {
            ASSERT_EQ(frame->GetAccessibleChildCount(), closed + 1);
            EXPECT_EQ(frame->GetAccessibleChild(closed), popup);
        } else {
            EXPECT_EQ(frame->GetAccessibleChildCount(), closed);
        }
        EXPECT_EQ(frame->GetAccessibleChild(frame->GetAccessibleChildCount()), nullptr);
        popup->CloseMenu(TRUE);
        qvtest::PumpWithPopups();
        DestroyMenu(menu);
        EXPECT_EQ(frame->GetAccessibleChildCount(), closed);
    }
}

TEST_F(FrameThumbnailsBars, TheBarsShowTheirCaptionsAtTheirEdges)
{
    TestFrame* frame = LoadFrameWithTexts();
    ASSERT_NE(frame, nullptr);
    CImageThumbnailsBar* main = frame->CreateThumbnailsBar(false, true);
    CImageThumbnailsBar* further = frame->CreateThumbnailsBar(false, false);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(further, nullptr);
    qvtest::DrainQueue();
    ::RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(frame->GetSafeHwnd(), qvtest::BesideThisProgram("thumbnails-bars.png"), error))
        << error;
    // Each bar's palette stand-in fills the bar below its caption.
    for (CImageThumbnailsBar* bar : {main, further}) {
        CRect client;
        PaneOf(bar).GetClientRect(&client);
        CWnd* palette = PaneOf(bar).GetWindow(GW_CHILD);
        ASSERT_NE(palette, nullptr);
        CRect paletteRect;
        palette->GetClientRect(&paletteRect);
        EXPECT_EQ(paletteRect.Size(), client.Size());
    }
}

}

// The palette in a main frame's thumbnails bar: the bar makes the real palette through the
// thumbnails' services, and the frame forgets the palette while the palette's window goes.
#include "tests/MessageQueue.h"
#include "tests/thumbnails/grid/GridTestItems.h"
#include "tests/workspace/ThreadFrame.h"

#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/docking/CPaneDividerEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "thumbnails/ThumbnailServices.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <gmock/gmock.h>

#include <memory>

namespace palettetest {
namespace {

// A frame that answers the main-frame kind. The application's own main frame needs the frames
// tests' application object and profile, which this program does not have, so the bar is made
// in this stand-in by the same docking services.
class MainFrame final : public CGenericFrameWnd {
public:
    MainFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
};

// A main frame, the thread's main window, with its main thumbnails bar holding a real palette.
class PaletteInBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CQuenryDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDividerEx>());
        SetBarsPaneServices(std::make_unique<DockingBarsPaneServices>());
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 640, 480}));
        qvtest::DrainQueue();
        bar = frame->CreateThumbnailsBar(false, true);
        ASSERT_NE(bar, nullptr);
        palette = bar->GetPaletteWnd();
        ASSERT_NE(palette, nullptr);
    }
    void TearDown() override
    {
        if (::IsWindow(frame->GetSafeHwnd()) != FALSE)
            frame->DestroyWindow();
        qvtest::DrainQueue();
        SetBarsPaneServices(nullptr);
    }

    const gridtest::UnitScale scale;
    thumbnails::PaletteServices palettes;
    const app::ServiceOverride<ThumbnailPaletteServices> realPalettes = OverrideThumbnailPaletteServices(palettes);
    // The frame window goes with its object.
    MainFrame* frame = new MainFrame;
    const workspacetest::ThreadFrame asMain{frame};
    CImageThumbnailsBar* bar = nullptr;
    CThumbnailPaletteWnd* palette = nullptr;
};

TEST_F(PaletteInBar, TheFrameForgetsThePaletteWhenItsWindowGoes)
{
    EXPECT_EQ(palette->m_frame, frame);
    EXPECT_EQ(palette->GetThumbnailsBar(), bar);
    EXPECT_EQ(::GetParent(palette->m_hWnd), bar->m_hWnd);
    EXPECT_THAT(frame->GetThumbnailPalettes(), ::testing::ElementsAre(palette));

    frame->RemoveThumbnailsBar(palette, false);
    qvtest::DrainQueue();
    EXPECT_TRUE(frame->GetThumbnailPalettes().empty());
}

// Moved into another window, the palette leaves its bar, which remembers that it was moved out,
// and the caller holds it; it keeps its place and takes the new parent's size.
TEST_F(PaletteInBar, MovedOutTheBarHandsThePaletteToTheCaller)
{
    CWnd page;
    ASSERT_TRUE(page.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 180, 290}, frame, 11));
    CRect before;
    palette->GetWindowRect(&before);
    bar->ScreenToClient(&before);
    ASSERT_FALSE(bar->IsRecentlyDockedInTB());
    palette->m_layoutStale = false;

    // Without a page nothing moves.
    EXPECT_EQ(palette->MoveToToolsPage(nullptr), nullptr);
    EXPECT_EQ(bar->GetPaletteWnd(), palette);
    EXPECT_FALSE(bar->IsRecentlyDockedInTB());
    EXPECT_FALSE(palette->m_layoutStale);
    EXPECT_EQ(::GetParent(palette->m_hWnd), bar->m_hWnd);

    CImageThumbnailsBar::OwnedPalette moved = palette->MoveToToolsPage(&page);
    ASSERT_EQ(moved.get(), palette);
    EXPECT_EQ(bar->GetPaletteWnd(), nullptr);
    EXPECT_TRUE(bar->IsRecentlyDockedInTB());
    EXPECT_TRUE(palette->m_layoutStale);
    EXPECT_EQ(::GetParent(palette->m_hWnd), page.m_hWnd);
    EXPECT_EQ(palette->GetThumbnailsBar(), nullptr);
    CRect after;
    palette->GetWindowRect(&after);
    page.ScreenToClient(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft()) << "not moved";
    EXPECT_EQ(after.Size(), CSize(170, 280));

    // Outside a bar the palette stays where it is.
    EXPECT_EQ(palette->MoveToToolsPage(frame), nullptr);
    EXPECT_EQ(::GetParent(palette->m_hWnd), page.m_hWnd);

    moved.reset();
    EXPECT_TRUE(frame->GetThumbnailPalettes().empty()) << "the frame forgets the palette that went";
    page.DestroyWindow();
}

TEST(PaletteMenus, TheSubmenuOfACommandIsFoundByPosition)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenu first;
    CMenu second;
    ASSERT_TRUE(first.CreatePopupMenu());
    ASSERT_TRUE(second.CreatePopupMenu());
    ASSERT_TRUE(first.AppendMenu(MF_STRING, 101, L"One"));
    ASSERT_TRUE(second.AppendMenu(MF_STRING, 201, L"Two"));
    ASSERT_TRUE(second.AppendMenu(MF_STRING, 202, L"Three"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 301, L"Plain"));
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(first.Detach()), L"First"));
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(second.Detach()), L"Second"));
    struct Case {
        UINT command;
        int position;
    };
    for (const Case c : {Case{101, 1}, Case{202, 2}, Case{201, 2}, Case{301, -1}, Case{999, -1}}) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(CThumbnailPaletteWnd::FindSubmenuPosition(menu, c.command), c.position);
    }
}
}
}

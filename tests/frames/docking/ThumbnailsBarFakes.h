#pragma once
// The fakes of the thumbnails bar's tests: a palette that records what it is told, a tools panel
// (a fixed-width pane with a Thumbnails page window) that takes and gives back the main bar's
// palette, and a fixture whose frames make the program's own bars and docking classes.
#include "app/automation/CAccessibleChildWnd.h"
#include "frames/docking/CFixedWidthPane.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "tests/MessageQueue.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/docking/DockingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace thumbnailstest {

// The block frame size every fake palette answers.
inline constexpr SIZE kBlockFrame{7, 9};
// What a fake palette answers to the forwarded message.
inline constexpr LRESULT kForwardAnswer = 53;

// Records its arrangement and the windows the forwarded message brings; tells its frame when
// its window goes, as the palette does.
class FakePalette final : public CWnd {
public:
    FakePalette() : accessible(this) {}

    bool vertical = true;
    int arrangementChanges = 0;
    std::vector<WPARAM> forwarded;
    HWND frameWindow = nullptr;
    CAccessibleChildWnd accessible;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == frames::WM_THUMBNAILS_PALETTE_FORWARD) {
            forwarded.push_back(wParam);
            return kForwardAnswer;
        }
        if (message == WM_DESTROY) {
            if (auto* frame = dynamic_cast<CGenericFrameWnd*>(CWnd::FromHandlePermanent(frameWindow)))
                frame->RemoveThumbnailsPalette(reinterpret_cast<CThumbnailPaletteWnd*>(this));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

inline FakePalette& FakeOf(CThumbnailPaletteWnd& palette)
{
    return reinterpret_cast<FakePalette&>(palette);
}

class FakePaletteServices final : public ThumbnailPaletteStandIn {
public:
    CThumbnailPaletteWnd* CreatePalette(CWnd& parent, bool) override
    {
        auto palette = std::make_unique<FakePalette>();
        CRect client;
        parent.GetClientRect(&client);
        if (palette->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, client, &parent, 1) == FALSE)
            return nullptr;
        if (CFrameWnd* frame = parent.GetParentFrame())
            palette->frameWindow = frame->m_hWnd;
        return reinterpret_cast<CThumbnailPaletteWnd*>(palette.release());
    }
    void DeletePalette(CThumbnailPaletteWnd* palette) override { delete reinterpret_cast<FakePalette*>(palette); }
    CWnd* GetWindowOf(CThumbnailPaletteWnd& palette) override { return &FakeOf(palette); }
    bool IsVertical(CThumbnailPaletteWnd& palette) override { return FakeOf(palette).vertical; }
    void SetVertical(CThumbnailPaletteWnd& palette, bool vertical) override
    {
        FakeOf(palette).vertical = vertical;
        ++FakeOf(palette).arrangementChanges;
    }
    SIZE GetBlockFrameSize(CThumbnailPaletteWnd&) override { return kBlockFrame; }
    CAccessibleChild* GetAccessiblePart(CThumbnailPaletteWnd& palette) override { return &FakeOf(palette).accessible; }
};

// The tools panel with its Thumbnails page; the pane is the panel's window too. Its page tab
// strip and the Thumbnails tab are rectangles it answers, in its client coordinates.
class FakeToolsPanel final : public CFixedWidthPane {
public:
    CWnd page;
    bool pageShown = false; // the Thumbnails page has its tab
    bool pageSelected = false;
    CImageThumbnailsBar::OwnedPalette held;
    CGenericFrameWnd* frame = nullptr;
    bool hasTabStrip = true;
    int tabPlacement = frames::kToolsTabsRight;
    CRect pageArea;
    CRect thumbnailsTab;
    // Whether the pane takes the frame's main thumbnails bar docked onto it, as the tools pane
    // does; no pane otherwise.
    bool acceptsMainBar = false;

    CToolsGenericDlg* AsPanel() { return reinterpret_cast<CToolsGenericDlg*>(this); }
    BOOL CanAcceptPane(const CBasePane* pane) const override
    {
        return acceptsMainBar && frame != nullptr && pane != nullptr && pane == frame->GetMainThumbnailsBar() ? TRUE
                                                                                                              : FALSE;
    }
};

// Answers for the fixture's current tools panel (a new one for every frame).
class FakeToolsPanelServices final : public ToolsPanelStandIn {
public:
    explicit FakeToolsPanelServices(std::unique_ptr<FakeToolsPanel>& panel) : m_current(panel) {}

    CToolsGenericDlg* GetToolsPanelOf(CGenericFrameWnd& frame) override
    {
        return m_current && &frame == m_current->frame && m_current->m_hWnd != nullptr ? m_current->AsPanel() : nullptr;
    }
    bool IsToolsPanel(const CBasePane& pane) override { return m_current && &pane == m_current.get(); }
    void AttachThumbnailsPalette(CToolsGenericDlg& panel) override
    {
        FakeToolsPanel& fake = Of(panel);
        CImageThumbnailsBar* bar = fake.frame->GetMainThumbnailsBar();
        if (fake.held != nullptr || bar == nullptr || bar->GetPaletteWnd() == nullptr)
            return;
        fake.held = bar->TakePaletteWnd();
        CWnd& window = FakeOf(*fake.held);
        window.SetParent(&fake.page);
        bar->SetRecentlyDockedInTB(true);
        CRect client;
        fake.page.GetClientRect(&client);
        window.MoveWindow(client);
    }
    void ReleaseThumbnailsPalette(CToolsGenericDlg& panel) override
    {
        FakeToolsPanel& fake = Of(panel);
        CImageThumbnailsBar* bar = fake.frame->GetMainThumbnailsBar();
        if (fake.held == nullptr || bar == nullptr)
            return;
        CWnd& window = FakeOf(*fake.held);
        bar->SetPaletteWnd(std::move(fake.held));
        bar->SetRecentlyDockedInTB(false);
        window.SetParent(bar);
        CRect client;
        bar->GetClientRect(&client);
        CSize size = client.Size();
        bar->GetMinimumSize(size, false, bar->IsFloating() != FALSE);
        window.MoveWindow(0, 0, size.cx, size.cy);
    }
    // Only the Thumbnails page is followed.
    void ShowPage(CToolsGenericDlg& panel, int page, bool select) override
    {
        if (page == frames::kThumbnailsToolsPage) {
            Of(panel).pageShown = true;
            Of(panel).pageSelected = Of(panel).pageSelected || select;
        }
    }
    void HidePage(CToolsGenericDlg& panel, int page) override
    {
        if (page == frames::kThumbnailsToolsPage) {
            Of(panel).pageShown = false;
            Of(panel).pageSelected = false;
        }
    }
    bool IsPageShown(CToolsGenericDlg& panel, int page) override
    {
        return page == frames::kThumbnailsToolsPage && Of(panel).pageShown;
    }

    // The floating pane frame's Thumbnails drop.
    CWnd* GetWindowOf(CToolsGenericDlg& panel) override { return &Of(panel); }
    bool HasTabControl(CToolsGenericDlg& panel) override { return Of(panel).hasTabStrip; }
    int GetTabPlacement(CToolsGenericDlg& panel) override { return Of(panel).tabPlacement; }
    CRect GetPageAreaRect(CToolsGenericDlg& panel) override { return Of(panel).pageArea; }
    CRect GetThumbnailsTabRect(CToolsGenericDlg& panel) override
    {
        FakeToolsPanel& fake = Of(panel);
        if (!fake.pageShown)
            return CRect();
        CRect tab = fake.thumbnailsTab;
        fake.ClientToScreen(&tab);
        return tab;
    }
    bool IsThumbnailsPageVisible(CToolsGenericDlg& panel) override { return Of(panel).pageShown; }
    CWnd* GetThumbnailsPage(CToolsGenericDlg& panel) override { return &Of(panel).page; }

private:
    static FakeToolsPanel& Of(CToolsGenericDlg& panel) { return reinterpret_cast<FakeToolsPanel&>(panel); }

    std::unique_ptr<FakeToolsPanel>& m_current;
};

// Frames made here dock through the program's manager and make the program's thumbnails bars
// and side bars, with the fake palette and tools panel.
class ThumbnailsBarTest : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        dockingtest::UseProgramDockingClasses();
        SetBarsPaneServices(std::make_unique<DockingBarsPaneServices>());
        SetThumbnailPaletteServices(std::make_unique<FakePaletteServices>());
        SetToolsPanelServices(std::make_unique<FakeToolsPanelServices>(m_tools));
    }
    void TearDown() override
    {
        // The page gives its palette back before it goes.
        GiveBackPalette();
        FrameTest::TearDown();
        m_tools.reset();
        SetToolsPanelServices(nullptr);
        SetThumbnailPaletteServices(nullptr);
        SetBarsPaneServices(nullptr);
    }

    // A frame of `kind` with its main thumbnails bar docked at the right (and, with `withTools`,
    // the tools panel docked at the left).
    framestest::TestFrame* MakeFrame(int kind = frames::kMainFrameKind, bool withTools = true)
    {
        GiveBackPalette();
        m_tools = std::make_unique<FakeToolsPanel>();
        framestest::TestFrame* frame = LoadTestFrame(128, kind);
        if (frame == nullptr)
            return nullptr;
        m_tools->frame = frame;
        if (withTools) {
            EXPECT_TRUE(m_tools->Create(L"Tools", frame, RECT{0, 0, 180, 300}, TRUE, 905,
                                        WS_CHILD | WS_VISIBLE | CBRS_LEFT, AFX_CBRS_REGULAR_TABS,
                                        AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE));
            EXPECT_TRUE(
                m_tools->page.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 170, 280}, m_tools.get(), 11));
            m_tools->EnableDocking(CBRS_ALIGN_ANY);
            EXPECT_TRUE(frame->DockPane(m_tools.get()));
        }
        m_bar = frame->CreateThumbnailsBar(false, true);
        EXPECT_NE(m_bar, nullptr);
        frame->RecalcLayout();
        qvtest::DrainQueue();
        return frame;
    }
    FakePalette* Palette() const
    {
        return m_bar != nullptr && m_bar->GetPaletteWnd() != nullptr ? &FakeOf(*m_bar->GetPaletteWnd()) : nullptr;
    }
    // Whether the palette now lies in the tools panel's page and the bar is hidden.
    bool PaletteInPage() const
    {
        return m_tools->held != nullptr && m_bar->GetPaletteWnd() == nullptr &&
               FakeOf(*m_tools->held).GetParent() == &m_tools->page && m_tools->pageShown &&
               m_bar->IsRecentlyDockedInTB() && !m_bar->IsVisible();
    }
    // The page gives a palette it holds back to its bar before the frame goes.
    void GiveBackPalette()
    {
        if (m_tools && m_tools->held != nullptr && m_tools->m_hWnd != nullptr)
            GetToolsPanelServices().ReleaseThumbnailsPalette(*m_tools->AsPanel());
    }

    std::unique_ptr<FakeToolsPanel> m_tools;
    CImageThumbnailsBar* m_bar = nullptr;
};

}

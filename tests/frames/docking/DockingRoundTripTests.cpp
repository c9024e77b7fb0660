// A frame's whole docking state through the registry and back: toolbars in the own dock sites
// and in the top auto-hide strip, the thumbnails bar's palette in the tools panel, a pane dialog
// floating in its fixed-size frame and the tools panel slid onto the left side bar; the stored
// layout never holds the strip, and damaged stored values leave the default layout and no window
// behind.
#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CDockSiteEx.h"
#include "frames/docking/CFixedSizePaneFrameWnd.h"
#include "frames/docking/CFixedWidthPaneDialog.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "settings/Profile.h"
#include "tests/frames/docking/ThumbnailsBarFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace docking_round_trip_tests {

using framestest::TestFrame;
using framestest::WindowRectOf;

constexpr wchar_t kProfile[] = L"Tests\\DockingRoundTrip\\";
constexpr UINT kStateId = 9;
constexpr wchar_t kLayoutSection[] = L"Tests\\DockingRoundTrip\\DockingManager-9";
constexpr wchar_t kLayoutValue[] = L"DockingPaneAndPaneDividers";
constexpr UINT kTopToolbarId = 721;
constexpr UINT kBottomToolbarId = 722;
constexpr UINT kDialogPaneId = 723;
constexpr UINT kStripToolbarId = 724;
constexpr UINT kExitCommand = 57665;
constexpr UINT kPaneTemplate = 4100;
constexpr UINT kMainBarId = 1000;

// A toolbar-like pane that goes with its window.
class RoundTripBar final : public CPane {
public:
    RoundTripBar() { m_bAutoDelete = TRUE; }
};

class RoundTripDialog final : public CFixedWidthPaneDialog {
public:
    RoundTripDialog() { m_bAutoDelete = TRUE; }
};

class RoundTripToolBar final : public CQuenryToolBar {
public:
    RoundTripToolBar() { m_bAutoDelete = TRUE; }
};

// The panes of one frame beside its thumbnails bar and tools panel.
struct FramePanes {
    CDockSiteEx* topSite = nullptr;
    CDockSiteEx* bottomSite = nullptr;
    RoundTripBar* topBar = nullptr;
    RoundTripBar* bottomBar = nullptr;
    RoundTripDialog* dialog = nullptr;
    RoundTripToolBar* stripBar = nullptr;
};

class DockingRoundTrip : public thumbnailstest::ThumbnailsBarTest {
protected:
    void SetUp() override
    {
        ThumbnailsBarTest::SetUp();
        m_application.SetRegistryKey(L"Morvask Software");
        m_application.m_pszProfileName = framestest::TheTestApplication().GetProfileName();
        ClearStoredLayout();
    }
    void TearDown() override
    {
        ClearStoredLayout();
        ThumbnailsBarTest::TearDown();
    }
    static void ClearStoredLayout() { Profile::DeleteRegistryValue(kLayoutSection, kLayoutValue); }

    CDockSiteEx* MakeSite(CWnd& frame, UINT id, DWORD alignment)
    {
        auto* site = new CDockSiteEx(id, 1);
        site->m_bAutoDelete = TRUE;
        EXPECT_TRUE(site->Create(WS_CHILD | alignment, CRect{}, &frame, alignment, 0));
        site->ShowWindow(SW_SHOWNOACTIVATE);
        EXPECT_TRUE(Manager(frame)->AddPane(site));
        return site;
    }
    static RoundTripBar* MakeBar(CWnd& frame, UINT id)
    {
        auto* bar = new RoundTripBar;
        EXPECT_TRUE(bar->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect{0, 0, 120, 24}, &frame, id));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        return bar;
    }
    static CQuenryDockingManager* Manager(CWnd& frame)
    {
        return dynamic_cast<CQuenryDockingManager*>(static_cast<CGenericFrameWnd&>(frame).GetDockingManager());
    }

    // A frame with every pane in its default place: the toolbars in their own sites, the
    // dialog docked at the left, the bar at the right, the tools panel docked at the left.
    TestFrame* FrameWithPanes(FramePanes& panes)
    {
        TestFrame* frame = MakeFrame();
        if (frame == nullptr)
            return nullptr;
        // Wide enough for the tools panel, the dialog and the thumbnails bar side by side at their
        // minimum widths: a narrower frame squeezes the dialog by what the others take, so that
        // its width would tell which panes are shown rather than where the layout put it.
        frame->SetWindowPos(nullptr, 0, 0, 1000, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CQuenryDockingManager* manager = Manager(*frame);
        panes.topSite = MakeSite(*frame, frames::kQuickAccessTopSiteId, CBRS_ALIGN_TOP);
        panes.bottomSite = MakeSite(*frame, frames::kQuickAccessBottomSiteId, CBRS_ALIGN_BOTTOM);
        panes.topBar = MakeBar(*frame, kTopToolbarId);
        panes.bottomBar = MakeBar(*frame, kBottomToolbarId);
        EXPECT_TRUE(manager->DockPane(panes.topBar, frames::kQuickAccessTopSiteId));
        EXPECT_TRUE(manager->DockPane(panes.bottomBar, frames::kQuickAccessBottomSiteId));
        panes.dialog = new RoundTripDialog;
        EXPECT_TRUE(panes.dialog->Create(L"Print", frame, TRUE, kPaneTemplate,
                                         WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI, kDialogPaneId));
        panes.dialog->EnableDocking(CBRS_ALIGN_ANY);
        EXPECT_TRUE(frame->DockPane(panes.dialog));
        panes.stripBar = new RoundTripToolBar;
        EXPECT_TRUE(panes.stripBar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                             CRect(1, 1, 1, 1), kStripToolbarId));
        const UINT commands[] = {kExitCommand, kExitCommand};
        EXPECT_TRUE(panes.stripBar->SetButtons(commands, 2, FALSE));
        panes.stripBar->EnableDocking(CBRS_ALIGN_ANY);
        EXPECT_TRUE(frame->DockPane(panes.stripBar, AFX_IDW_DOCKBAR_TOP));
        frame->RecalcLayout();
        qvtest::DrainQueue();
        return frame;
    }

    // The user's arrangement: the palette in the tools panel, the dialog floating, the tools
    // panel slid onto the left side bar.
    void Arrange(TestFrame& frame, FramePanes& panes)
    {
        CAutoHidePaneFrameWnd* strip = GetAutoHideFrame(CBRS_ALIGN_TOP, &frame);
        ASSERT_NE(strip, nullptr);
        strip->AddPane(panes.stripBar);
        ASSERT_EQ(strip->CountToolbars(), 1);
        m_bar->DockIntoToolsPanel(false);
        ASSERT_TRUE(panes.dialog->FloatPane(CRect{300, 120, 560, 420}, DM_SHOW));
        ASSERT_NE(m_tools->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), nullptr);
        frame.RecalcLayout();
        qvtest::DrainQueue();
    }

    // A new frame with the same panes after the stored state is applied.
    TestFrame* LoadedFrame(FramePanes& panes, BOOL& loaded)
    {
        TestFrame* frame = FrameWithPanes(panes);
        if (frame == nullptr)
            return nullptr;
        CQuenryDockingManager* manager = Manager(*frame);
        loaded = manager->LoadState(kProfile, kStateId);
        manager->SetDockState();
        frame->RecalcLayout();
        qvtest::DrainQueue();
        return frame;
    }

    void Close(TestFrame* frame)
    {
        GiveBackPalette();
        frame->DestroyWindow();
        std::erase(m_frames, frame);
        qvtest::DrainQueue();
    }

    // The stored layout of a frame arranged as the user left it; `asTheLibraryStoresIt` keeps
    // the auto-hide strip in it, as the base manager's saving does.
    std::vector<BYTE> StoredArrangement(bool asTheLibraryStoresIt = false)
    {
        FramePanes panes;
        TestFrame* frame = FrameWithPanes(panes);
        EXPECT_NE(frame, nullptr);
        if (frame == nullptr)
            return {};
        Arrange(*frame, panes);
        CQuenryDockingManager* manager = Manager(*frame);
        EXPECT_TRUE(asTheLibraryStoresIt ? manager->CDockingManager::SaveState(kProfile, kStateId)
                                         : manager->SaveState(kProfile, kStateId));
        std::vector<BYTE> stored;
        EXPECT_TRUE(Profile::ReadRegistryBinary(kLayoutSection, kLayoutValue, stored));
        Close(frame);
        return stored;
    }
};

TEST_F(DockingRoundTrip, ASavedArrangementComesBackInANewFrame)
{
    FramePanes before;
    TestFrame* first = FrameWithPanes(before);
    ASSERT_NE(first, nullptr);
    Arrange(*first, before);
    ASSERT_TRUE(PaletteInPage());
    const CRect topBar = WindowRectOf(*before.topBar);
    const CRect bottomBar = WindowRectOf(*before.bottomBar);
    CPaneFrameWnd* floating = before.dialog->GetParentMiniFrame();
    ASSERT_NE(dynamic_cast<CFixedSizePaneFrameWnd*>(floating), nullptr);
    const CRect dialogFrame = WindowRectOf(*floating);

    ASSERT_TRUE(Manager(*first)->SaveState(kProfile, kStateId));
    std::vector<BYTE> stored;
    EXPECT_TRUE(Profile::ReadRegistryBinary(kLayoutSection, kLayoutValue, stored));
    EXPECT_FALSE(stored.empty());
    const std::string stripClass = "CAutoHidePaneFrameWnd";
    EXPECT_EQ(std::search(stored.begin(), stored.end(), stripClass.begin(), stripClass.end()), stored.end())
        << "the layout holds no auto-hide strip";
    const std::wstring barSection = m_bar->GetStateSection(kProfile, -1, static_cast<UINT>(-1));
    EXPECT_EQ(Profile::ReadRegistryInt(barSection.c_str(), L"IsRecentlyDockedInTB", 7), 1U) << barSection.c_str();
    const std::wstring siteSection = before.topSite->GetStateSection(kProfile, -1, static_cast<UINT>(-1));
    EXPECT_EQ(Profile::ReadRegistryInt(siteSection.c_str(), L"IsFloating", 7), 0U) << siteSection.c_str();
    Close(first);

    FramePanes after;
    BOOL loaded = FALSE;
    TestFrame* second = LoadedFrame(after, loaded);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(after.topBar->GetParentDockSite(), after.topSite);
    EXPECT_EQ(after.bottomBar->GetParentDockSite(), after.bottomSite);
    EXPECT_EQ(WindowRectOf(*after.topBar), topBar);
    EXPECT_EQ(WindowRectOf(*after.bottomBar), bottomBar);
    CPaneFrameWnd* restored = after.dialog->GetParentMiniFrame();
    ASSERT_NE(dynamic_cast<CFixedSizePaneFrameWnd*>(restored), nullptr);
    EXPECT_EQ(WindowRectOf(*restored), dialogFrame);
    ASSERT_TRUE(m_tools->IsAutoHideMode());
    ASSERT_NE(m_tools->GetAutoHideBar(), nullptr);
    EXPECT_EQ(static_cast<UINT>(m_tools->GetAutoHideBar()->GetDlgCtrlID()), frames::kLeftSideBarId);
    EXPECT_TRUE(PaletteInPage());
    // The strip's toolbar comes back docked; only the frame's own strip exists, empty.
    CAutoHidePaneFrameWnd* strip = FindAutoHideFrame(CBRS_ALIGN_TOP, second);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->CountToolbars(), 0);
    EXPECT_EQ(
        std::count_if(Manager(*second)->GetMiniFrames().begin(), Manager(*second)->GetMiniFrames().end(),
                      [](CPaneFrameWnd* frame) { return dynamic_cast<CAutoHidePaneFrameWnd*>(frame) != nullptr; }),
        1);
    EXPECT_NE(after.stripBar->GetParentDockSite(), nullptr);
}

// No floating frame but the frame's own auto-hide strips, which no stored layout makes.
bool OnlyAutoHideStrips(CDockingManager& manager)
{
    const std::vector<CPaneFrameWnd*>& frames = manager.GetMiniFrames();
    return std::all_of(frames.begin(), frames.end(),
                       [](CPaneFrameWnd* frame) { return dynamic_cast<CAutoHidePaneFrameWnd*>(frame) != nullptr; });
}

// Where in the stored bytes `pattern` starts; the size when it is missing.
std::size_t Find(const std::vector<BYTE>& bytes, const std::vector<BYTE>& pattern)
{
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    return static_cast<std::size_t>(at - bytes.begin());
}

TEST_F(DockingRoundTrip, DamagedStoredValuesLeaveTheDefaultLayoutAndNoWindow)
{
    const std::vector<BYTE> good = StoredArrangement();
    ASSERT_GT(good.size(), 16U);

    struct Damage {
        std::string name;
        std::vector<BYTE> bytes;
        bool loads;
    };
    std::vector<Damage> cases{{"empty", {}, false},
                              {"cut in half", {good.begin(), good.begin() + good.size() / 2}, false}};
    // The number of dock sites, right after the magic and version.
    Damage huge{"a count of 2^31", good, false};
    const BYTE count[] = {0x00, 0x00, 0x00, 0x80};
    std::memcpy(huge.bytes.data() + 6, count, sizeof count);
    cases.push_back(huge);
    // The floating frame's class, by its stored name.
    Damage unknown{"an unknown class", good, false};
    const std::string frameClass = "CFixedSizePaneFrameWnd";
    const std::size_t name = Find(unknown.bytes, {frameClass.begin(), frameClass.end()});
    ASSERT_LT(name, good.size());
    unknown.bytes[name] = 'X';
    cases.push_back(unknown);
    // The thumbnails bar's record: its id, hidden, two bytes of data, then its flag and mark.
    Damage flag{"the mark byte 7", good, true};
    const std::size_t record =
        Find(flag.bytes, {0xE8, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01});
    ASSERT_LT(record, good.size());
    flag.bytes[record + 13] = 7;
    cases.push_back(flag);
    // The strip's record, its data after the class name, the rectangle and the data length
    // beginning with its alignment.
    Damage alignment{"an auto-hide alignment of 3", StoredArrangement(true), false};
    const std::string stripClass = "CAutoHidePaneFrameWnd";
    const std::size_t strip = Find(alignment.bytes, {stripClass.begin(), stripClass.end()});
    const std::size_t data = strip + stripClass.size() + 16 + 4;
    ASSERT_LT(data + 4, alignment.bytes.size());
    const BYTE top[] = {0x00, 0x20, 0x00, 0x00};
    ASSERT_EQ(std::memcmp(alignment.bytes.data() + data, top, sizeof top), 0) << "stored at the top";
    const BYTE three[] = {0x03, 0x00, 0x00, 0x00};
    std::memcpy(alignment.bytes.data() + data, three, sizeof three);
    cases.push_back(alignment);
    cases.push_back({"the strip kept in", StoredArrangement(true), true});

    for (const Damage& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(Profile::WriteRegistryBinary(kLayoutSection, kLayoutValue, test.bytes.data(),
                                                 static_cast<UINT>(test.bytes.size())));
        FramePanes defaults;
        TestFrame* reference = FrameWithPanes(defaults);
        ASSERT_NE(reference, nullptr);
        const CRect dialog = WindowRectOf(*defaults.dialog);
        Close(reference);

        FramePanes panes;
        BOOL loaded = FALSE;
        TestFrame* frame = LoadedFrame(panes, loaded);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(loaded != FALSE, test.loads);
        if (!test.loads) {
            EXPECT_TRUE(OnlyAutoHideStrips(*Manager(*frame)));
            EXPECT_EQ(panes.dialog->GetParentMiniFrame(), nullptr);
            EXPECT_EQ(WindowRectOf(*panes.dialog), dialog);
        } else {
            EXPECT_TRUE(m_bar->IsRecentlyDockedInTB());
            EXPECT_TRUE(PaletteInPage());
        }
        Close(frame);
    }
}

TEST_F(DockingRoundTrip, EveryTruncationOfTheStoredLayoutIsRefused)
{
    const std::vector<BYTE> good = StoredArrangement();
    ASSERT_GT(good.size(), 16U);
    FramePanes panes;
    TestFrame* frame = FrameWithPanes(panes);
    ASSERT_NE(frame, nullptr);
    const CRect dialog = WindowRectOf(*panes.dialog);
    CQuenryDockingManager* manager = Manager(*frame);
    for (std::size_t length = 1; length < good.size(); ++length) {
        ASSERT_TRUE(Profile::WriteRegistryBinary(kLayoutSection, kLayoutValue, good.data(), static_cast<UINT>(length)));
        EXPECT_FALSE(manager->LoadState(kProfile, kStateId)) << length;
    }
    manager->SetDockState();
    qvtest::DrainQueue();
    EXPECT_TRUE(OnlyAutoHideStrips(*manager));
    EXPECT_EQ(WindowRectOf(*panes.dialog), dialog);
    EXPECT_FALSE(m_tools->IsAutoHideMode());
}

}

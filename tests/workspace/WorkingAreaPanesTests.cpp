// The working area's panes: ids from 1, the pane and palette windows, the palettes' side and
// visibility, destroying panes (the maximised one included) and removing the subtree that holds
// the selection.
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/panes/CStandInColorPaletteView.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IColorPaletteView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using AreaWindow = workspacetest::WorkingAreaWindow<>;

constexpr const wchar_t* kPaletteKey = L"Settings\\WorkingArea\\ColorPalette";

// One value of the palette settings for one test.
class PaletteSettingScope {
public:
    // The value counts from here to the end of the scope. The cache is reset after the write, as a
    // cached older value would otherwise still be read.
    PaletteSettingScope(const wchar_t* name, int value) : m_name(name)
    {
        Profile::WriteInt(kPaletteKey, m_name, value);
        Settings::ResetCache();
    }
    // Deletes the value instead of restoring an earlier one, so the setting falls back to its
    // default and scopes for the same name should not be nested.
    ~PaletteSettingScope()
    {
        Profile::DeleteValue(kPaletteKey, m_name);
        Settings::ResetCache();
    }
    // A copy would delete the setting when it ended, while the first scope still relied on it.
    PaletteSettingScope(const PaletteSettingScope&) = delete;
    PaletteSettingScope& operator=(const PaletteSettingScope&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the scope, as the string literals
    // passed here do.
    const wchar_t* m_name;
};

TEST(WorkingAreaPanes, PanesAreNumberedFromOneAndListedInIdOrder)
{
    AreaWindow area;
    ASSERT_TRUE(area.created);
    EXPECT_EQ(area->GetControlName(), L"WorkingArea");
    EXPECT_TRUE(area->GetControlNameFlag()); // the control name is the accessible name
    // This returns the pane that came with the window, which is why its id is 1; the second call
    // makes a new one.
    const AreaWindow::MadePane first = area.AddPane();
    const AreaWindow::MadePane second = area.AddPane();
    ASSERT_NE(first.pane, nullptr);
    ASSERT_NE(second.pane, nullptr);
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(second.id, 2);
    EXPECT_EQ(area->FindPane(1), first.pane);
    EXPECT_EQ(area->FindPane(2), second.pane);
    // Neither 0 nor -1 is ever a pane's id, so a lookup with the value used for "no pane" gives
    // null.
    EXPECT_EQ(area->FindPane(0), nullptr);
    EXPECT_EQ(area->FindPane(-1), nullptr);

    // The list starts with a pane in it, so a GetPanes that only appended would give three
    // entries.
    std::vector<CMultipleViewPane*> panes{second.pane};
    area->GetPanes(panes);
    EXPECT_EQ(panes, (std::vector<CMultipleViewPane*>{first.pane, second.pane})); // emptied first
    std::vector<ISegmentPane*> segmentPanes;
    area->GetPanes(segmentPanes);
    EXPECT_EQ(segmentPanes.size(), 2U);

    // A destroyed id is not handed out again.
    area->DestroyPaneById(1);
    EXPECT_EQ(area->FindPane(1), nullptr);
    // Id 1 is free by now, but numbering goes on after the highest id given so far.
    EXPECT_EQ(area.AddPane().id, 3);
}

TEST(WorkingAreaPanes, PaneAndPaletteAreChildWindowsOfTheArea)
{
    AreaWindow area;
    ASSERT_TRUE(area.created);
    // The area's own pane was placed already when its window was sized: a fresh one shows what
    // the creation of a pane gives.
    area.AddPane();
    const AreaWindow::MadePane made = area.AddPane();
    ASSERT_NE(made.pane, nullptr);
    CMultipleViewPane& pane = *made.pane;
    ASSERT_NE(pane.GetSafeHwnd(), nullptr);
    EXPECT_EQ(pane.GetParent(), area.get());
    // Compared as a whole, so any further style bit fails the test too.
    EXPECT_EQ(pane.GetStyle(), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    EXPECT_EQ(pane.GetDlgCtrlID(), -1);
    EXPECT_EQ(pane.GetWorkingAreaWnd(), area.get());
    EXPECT_EQ(pane.GetOwnerFrame(), nullptr); // the popup area has no parent frame

    // With false the palette is given whether or not palettes are switched on; with true it is
    // given only while they are shown.
    IColorPaletteView* palette = area->GetColorPalette(&pane, false);
    ASSERT_NE(palette, nullptr);
    CWnd& paletteWindow = palette->GetWnd();
    EXPECT_EQ(paletteWindow.GetParent(), area.get());
    EXPECT_EQ(paletteWindow.GetStyle(), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    RECT rect{};
    paletteWindow.GetWindowRect(&rect);
    RECT areaRect{};
    area->GetWindowRect(&areaRect);
    // No layout has run since this pane was made, so the palette still has the place and the 20 by
    // 20 size it was created with, at the area's left edge.
    EXPECT_EQ(rect.left - areaRect.left, 0);
    EXPECT_EQ(rect.right - rect.left, 20);
    EXPECT_EQ(rect.bottom - rect.top, 20);

    // Palettes are off by default: the shown palette is none.
    EXPECT_EQ(area->GetColorPalette(&pane, true), nullptr);
    {
        // The setting holds only inside this block. The palette exists all along, and the setting
        // decides just whether it counts as shown.
        PaletteSettingScope shown(L"ShowColorPalette", 1);
        EXPECT_EQ(area->GetColorPalette(&pane, true), palette);
    }
    EXPECT_EQ(area->GetColorPalette(nullptr, false), nullptr);

    // The handle is saved beforehand, because the palette goes together with its pane and cannot
    // be asked for its window afterwards.
    const HWND paletteHandle = paletteWindow.GetSafeHwnd();
    area->DestroyPaneById(made.id);
    EXPECT_FALSE(::IsWindow(paletteHandle));
    EXPECT_EQ(area->GetColorPalette(made.pane, false), nullptr);
    area->DestroyPaneById(made.id); // once more: nothing
}

TEST(WorkingAreaPanes, StandInPaletteReadsItsSideWhenMade)
{
    CMultipleViewPane pane(0, 0);
    // No side is stored yet, so this shows the default. The palette is a temporary and is gone
    // before the setting below is written.
    EXPECT_EQ(CreateColorPaletteView(pane)->GetAlign(), IColorPaletteView::kAlignRight);
    PaletteSettingScope left(L"Align", IColorPaletteView::kAlignLeft);
    // Made after the setting was written, because the side is read during construction.
    const CStandInColorPaletteView palette;
    EXPECT_EQ(palette.GetAlign(), IColorPaletteView::kAlignLeft);
}

// The cases that need a selected view select cell 0 of the pane first.
#define ASSERT_SELECTED(pane)                                                                                          \
    if (!(pane)->SelectView(0) || (pane)->GetSelectedView() == nullptr)                                                \
    FAIL() << "the pane's grid or selection failed"

TEST(WorkingAreaPanes, DestroyingTheMaximisedPaneClearsTheMaximisedId)
{
    AreaWindow area;
    ASSERT_TRUE(area.created);
    const AreaWindow::MadePane first = area.AddPane();
    const AreaWindow::MadePane second = area.AddPane();
    ASSERT_NE(second.pane, nullptr);
    ASSERT_SELECTED(second.pane);
    // Maximises the second pane, as the selection was put there just before.
    area->MaximizeSelectedPane();
    if (area->GetMaximizedPaneId() != second.id)
        FAIL() << "the selected pane was not maximised";
    area->DestroyPaneById(second.id);
    EXPECT_EQ(area->GetMaximizedPaneId(), -1);
    EXPECT_EQ(area->GetMaximizedPane(), nullptr);
    EXPECT_FALSE(area->IsPaneMaximized());
    // The other pane must survive with its id unchanged.
    EXPECT_EQ(area->FindPane(first.id), first.pane);
}

TEST(WorkingAreaPanes, RemovingTheSubtreeWithTheSelectionSelectsTheLowestRemainingPane)
{
    AreaWindow area;
    ASSERT_TRUE(area.created);
    std::vector<AreaWindow::MadePane> panes;
    // The ids are 1, 2 and 3, the first being the pane made with the window.
    for (int index = 0; index < 3; ++index)
        panes.push_back(area.AddPane());
    ASSERT_NE(panes[2].pane, nullptr);
    // Two column splits and no row split give one row of three cells of even width.
    const std::int32_t root = area->SetEvenSplitNode(2, 0, -1);
    area->SetRootNodeId(root);
    const std::vector<std::int32_t> cells = area->GetNode(root).cells[0];
    // Pane 1 in the last column, so that the lowest id is not the first leaf.
    area->SetLeafNode(panes[1].id, cells[0]);
    area->SetLeafNode(panes[2].id, cells[1]);
    area->SetLeafNode(panes[0].id, cells[2]);
    ASSERT_SELECTED(panes[1].pane);
    ASSERT_EQ(area->FindPaneWithSelection(), panes[1].pane);
    // Takes any selection out of pane 1, so that the selected cell 0 seen after the removal can
    // only come from the removal itself.
    panes[0].pane->SelectView(-1);
    ASSERT_EQ(area->FindPaneWithSelection(), panes[1].pane);
    // Pane 2 is maximised as well, so its removal has to clear the maximised id too.
    area->MaximizeSelectedPane();

    // True destroys the panes below the node along with the nodes. The columns held panes 2, 3 and
    // 1, so with 2 gone the first remaining leaf is 3 but the lowest id is 1, and 1 must get the
    // selection.
    area->RemoveSubtree(cells[0], true);
    EXPECT_EQ(area->FindPane(panes[1].id), nullptr);
    EXPECT_FALSE(area->HasNode(cells[0]));
    EXPECT_EQ(panes[0].pane->GetSelectedCell(), 0);
    EXPECT_EQ(area->FindPaneWithSelection(), panes[0].pane);
    EXPECT_EQ(area->GetMaximizedPaneId(), -1);
}

TEST(WorkingAreaPanes, RemovingASubtreeDestroysItsPanesOnlyWhenAsked)
{
    AreaWindow area;
    ASSERT_TRUE(area.created);
    const AreaWindow::MadePane first = area.AddPane();
    const AreaWindow::MadePane second = area.AddPane();
    ASSERT_NE(second.pane, nullptr);
    // One column split, so two cells side by side.
    const std::int32_t root = area->SetEvenSplitNode(1, 0, -1);
    area->SetRootNodeId(root);
    const std::vector<std::int32_t> cells = area->GetNode(root).cells[0];
    area->SetLeafNode(first.id, cells[0]);
    area->SetLeafNode(second.id, cells[1]);
    // Kept panes: the leaf goes, the pane stays for the caller.
    area->RemoveSubtree(cells[0], false);
    EXPECT_EQ(area->FindPane(first.id), first.pane);
    EXPECT_FALSE(area->HasNode(cells[0]));
    // A node id of -1 stands for the whole tree.
    area->RemoveSubtree(-1, true);
    EXPECT_TRUE(area->GetNodes().empty());
    EXPECT_EQ(area->FindPane(second.id), nullptr);
    // This pane lost its leaf in the earlier call, so the removal of the whole tree does not come
    // across it. A pane kept that way lives on until it is destroyed by its id.
    EXPECT_EQ(area->FindPane(first.id), first.pane);
}

}

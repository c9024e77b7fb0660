// Picking a protocol slot in the screen editor: the first selection after a layout is set, a
// click on a positioned cell or on a segment, the green outlines of the selected slot, and the
// controls that do not select (disabled, or without SS_NOTIFY).
#include "tests/workspace/pickers/screen/ScreenEditorScene.h"

#include <gtest/gtest.h>

namespace {

using screentest::GridScreens;
using screentest::OpenScreenEditor;

constexpr COLORREF kExactGreen = RGB(128, 255, 128);
constexpr COLORREF kGroupGreen = RGB(50, 160, 50);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class ScreenPreviewSelection : public screentest::ScreenEditorScene {
protected:
    // The view cells, in id order.
    std::vector<CLayoutPreview::ITEM_S> Cells() const
    {
        return previewtest::ItemsOfType(*m_editor, CLayoutPreview::kViewCellItem);
    }
    static POINT CentreOf(const RECT& rect)
    {
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The colour of the outline a selection draws around `cell`: the middle of its top edge, one
    // pixel inside the cell.
    COLORREF OutlineOf(const CLayoutPreview::ITEM_S& cell) const
    {
        return EditorPixel(POINT{(cell.rect.left + cell.rect.right) / 2, cell.rect.top + 1});
    }
};

TEST_F(ScreenPreviewSelection, SetLayoutSelectsTheTopLeftCellAndTellsTheParent)
{
    const struct {
        const char* name;
        std::int32_t pinned; // the views' pinned flag
        bool listed;         // the owner lists the top-left cell's slot as positioned
        bool selectsPositioned;
    } cases[] = {
        {"pinned views", 1, false, true},
        {"listed by the owner", 0, true, true},
        {"no positioned slots: the segment under the cell", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_parent->commands.clear();
        OpenScreenEditor& editor = MakeEditor();
        const auto layout = GridScreens({1, 2}, 2, 2, c.pinned);
        // The first screen's leaf is segment 1 of group 0.
        if (c.listed)
            editor.m_positionedSlots.insert(CHPSequenceID(1, 0, 0, 0, true, false));
        editor.SetLayout(layout.get());
        const CHPSequenceID& selected = editor.GetSelectedID();
        EXPECT_TRUE(selected.IsSet());
        EXPECT_EQ(selected.number, 1);
        EXPECT_EQ(selected.index, 0);
        EXPECT_EQ(selected.HasPosition(), c.selectsPositioned);
        if (c.selectsPositioned) {
            EXPECT_EQ(selected.firstPosition, 0);
            EXPECT_EQ(selected.secondPosition, 0);
        }
        ASSERT_EQ(m_parent->commands.size(), 1U);
        EXPECT_EQ(m_parent->commands[0].id, screentest::kControlId);
        EXPECT_EQ(m_parent->commands[0].code, 0);
        EXPECT_EQ(m_parent->commands[0].from, Editor());
    }
}

TEST_F(ScreenPreviewSelection, WithoutCellsTheScanFromTheCentreFindsASegment)
{
    OpenScreenEditor& editor = MakeEditor();
    auto layout = GridScreens({1}, 0, 0);
    editor.SetLayout(layout.get());
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(editor.GetSelectedID().IsSet());
    EXPECT_EQ(editor.GetSelectedID().number, 1);
    EXPECT_EQ(Selections(), 1);

    editor.SetLayout(nullptr);
    EXPECT_FALSE(editor.GetSelectedID().IsSet()) << "no layout, nothing to select";
    EXPECT_TRUE(editor.GetItems().empty());
}

// The owner fills the positioned slots before SetLayout: slots listed afterwards count from the
// next SetLayout on, because the items are computed when the layout is set.
TEST_F(ScreenPreviewSelection, PositionedSlotsListedAfterSetLayoutCountFromTheNextLayout)
{
    OpenScreenEditor& editor = MakeEditor();
    const auto layout = GridScreens({1});
    editor.SetLayout(layout.get());
    editor.m_positionedSlots.insert(CHPSequenceID(1, 0, 1, 1, true, false));
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 4U);
    // Cells are made column by column: the last is (1, 1).
    Press(CentreOf(cells[3].rect));
    Release(CentreOf(cells[3].rect));
    EXPECT_FALSE(editor.GetSelectedID().HasPosition()) << "the items were made without it";

    editor.SetLayout(layout.get());
    Press(CentreOf(Cells()[3].rect));
    Release(CentreOf(Cells()[3].rect));
    EXPECT_TRUE(editor.GetSelectedID().HasPosition());
    EXPECT_EQ(editor.GetSelectedID().firstPosition, 1);
    EXPECT_EQ(editor.GetSelectedID().secondPosition, 1);
}

TEST_F(ScreenPreviewSelection, APositionedCellIsOutlinedAloneInLightGreen)
{
    OpenScreenEditor& editor = MakeEditor();
    const auto layout = GridScreens({1, 2}, 2, 2, 1);
    editor.SetLayout(layout.get());
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 8U);
    const int before = Selections();
    Press(CentreOf(cells[2].rect));
    Release(CentreOf(cells[2].rect));
    EXPECT_EQ(Selections(), before + 1);
    EXPECT_TRUE(editor.GetSelectedID().Equals(cells[2].slot));
    PaintEditor();
    for (std::size_t index = 0; index < cells.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(OutlineOf(cells[index]), index == 2 ? kExactGreen : kBlack);
        EXPECT_EQ(EditorPixel(CentreOf(cells[index].rect)), kBlack) << "the cell inside stays black";
    }
    // The same cell again selects nothing new and tells nobody.
    Press(CentreOf(cells[2].rect));
    Release(CentreOf(cells[2].rect));
    EXPECT_EQ(Selections(), before + 1);
}

TEST_F(ScreenPreviewSelection, ASegmentsSlotOutlinesItsCellsAndDarkerTheCellsOfItsGroup)
{
    OpenScreenEditor& editor = MakeEditor();
    // Two screens whose leaves are segments 1 and 2, both of group 0; a third of group 5.
    auto layout = GridScreens({1, 2, 3});
    layout->screens[2]->root->groupIndex = 5;
    editor.SetLayout(layout.get());
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 12U);
    // The second screen's segment, through one of its cells.
    Press(CentreOf(cells[5].rect));
    Release(CentreOf(cells[5].rect));
    EXPECT_EQ(editor.GetSelectedID().number, 2);
    EXPECT_FALSE(editor.GetSelectedID().HasPosition());
    PaintEditor();
    for (std::size_t index = 0; index < cells.size(); ++index) {
        SCOPED_TRACE(index);
        const COLORREF expected = index < 4 ? kGroupGreen : (index < 8 ? kExactGreen : kBlack);
        EXPECT_EQ(OutlineOf(cells[index]), expected);
    }
}

TEST_F(ScreenPreviewSelection, EveryRecomputationClearsTheSelection)
{
    OpenScreenEditor& editor = MakeEditor();
    const auto layout = GridScreens({1, 2});
    const struct {
        const char* name;
        void (*change)(CScreenPreviewCtrl&);
    } cases[] = {
        {"Reset", [](CScreenPreviewCtrl& control) { control.Reset(); }},
        {"the rectangles taken again", [](CScreenPreviewCtrl& control) { control.SetRectsFromOwner(); }},
        {"a drag ended", [](CScreenPreviewCtrl& control) { control.EndScreenDrag(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.SetLayout(layout.get());
        ASSERT_TRUE(editor.GetSelectedID().IsSet());
        c.change(editor);
        editor.RecalcItems();
        EXPECT_FALSE(editor.GetSelectedID().IsSet());
        EXPECT_FALSE(editor.GetItems().empty()) << "the items are made again";
        PaintEditor();
        for (const auto& cell : Cells())
            EXPECT_EQ(OutlineOf(cell), kBlack);
    }
}

TEST_F(ScreenPreviewSelection, ADisabledControlPaintsBlackAndIgnoresTheMouse)
{
    OpenScreenEditor& editor = MakeEditor();
    const auto layout = GridScreens({1, 2}, 2, 2, 1);
    editor.SetLayout(layout.get());
    const CHPSequenceID selected = editor.GetSelectedID();
    const auto cells = Cells();
    editor.EnableWindow(FALSE);
    PaintEditor();
    for (const COLORREF pixel : Pixels(Editor()))
        ASSERT_EQ(pixel, kBlack);
    const int before = Selections();
    const POINT other = CentreOf(cells[7].rect);
    Press(other);
    MoveTo(POINT{other.x - 100, other.y});
    Release(POINT{other.x - 100, other.y});
    // Also sent straight to the control, past the window manager's own checks.
    const LPARAM at = MAKELONG(static_cast<WORD>(other.x), static_cast<WORD>(other.y));
    editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON,
                       MAKELONG(static_cast<WORD>(other.x - 100), static_cast<WORD>(other.y)));
    EXPECT_EQ(Selections(), before);
    EXPECT_TRUE(editor.GetSelectedID().Equals(selected));
    EXPECT_FALSE(editor.IsDragging());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ScreenPreviewSelection, WithoutNotifyTheControlNeverSelects)
{
    OpenScreenEditor& editor = MakeEditor(0);
    const auto layout = GridScreens({1, 2}, 2, 2, 1);
    editor.SetLayout(layout.get());
    EXPECT_FALSE(editor.GetSelectedID().IsSet());
    const auto cells = Cells();
    ASSERT_FALSE(cells.empty()) << "it draws all the same";
    editor.SelectAt(CentreOf(cells[0].rect));
    EXPECT_FALSE(editor.GetSelectedID().IsSet());
    const int clicks = m_parent->clicks;
    Press(CentreOf(cells[0].rect));
    Release(CentreOf(cells[0].rect));
    EXPECT_FALSE(editor.GetSelectedID().IsSet());
    EXPECT_EQ(m_parent->clicks, clicks + 1) << "the click goes to the window beneath";
    EXPECT_EQ(Selections(), 0);
}

}

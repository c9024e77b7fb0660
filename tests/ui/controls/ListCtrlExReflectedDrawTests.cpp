// A list derived from the skinned list that answers the custom-draw conversation itself, with a
// reflected handler: it hears the cells' stages as it hears the paint's and the items', its
// answers decide how the cells are drawn, and the owner hears no cell it answered. A derived
// list without such a handler leaves the cells to the owner.
#include "tests/ui/controls/ListCtrlExFixture.h"

#include "platform/controls/CustomDraw.h"
#include "platform/mfc/core/MessageMap.h"

#include <set>
#include <utility>

namespace {

using listextest::ListCtrlExTest;

// Answers every stage of its own paint: items and cells are asked for, and the cells of column
// 1 are drawn by nobody.
class SelfDrawnList final : public CListCtrlEx {
public:
    QV_DECLARE_MESSAGE_MAP()

    std::multiset<std::pair<int, int>> cells; // (item, sub-item) of every cell stage heard
    int items = 0;

protected:
    void OnCustomDraw(NMHDR* header, LRESULT* result)
    {
        const auto& record = *reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        switch (record.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            *result = CDRF_NOTIFYITEMDRAW;
            return;
        case CDDS_ITEMPREPAINT:
            ++items;
            *result = CDRF_NOTIFYSUBITEMDRAW;
            return;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            cells.insert({static_cast<int>(record.nmcd.dwItemSpec), record.iSubItem});
            *result = record.iSubItem == 1 ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
            return;
        default:
            *result = CDRF_DODEFAULT;
            return;
        }
    }
};

const MessageMap* SelfDrawnList::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectEntry<static_cast<int>(NM_CUSTOMDRAW), &SelfDrawnList::OnCustomDraw>(),
    };
    static constexpr MessageMap map{&CListCtrlEx::GetThisMessageMap, entries};
    return &map;
}

// Derived, with no custom-draw handler of its own.
class QuietDerivedList final : public CListCtrlEx {};

// The fixture's dialog with a derived list in the place of the plain one.
template <class List>
class DerivedListDrawTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        ASSERT_TRUE(m_styles.Check());
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, 300, 190, L"List", 8, L"MS Shell Dlg");
        builder.Add({L"SysListView32", L"", listextest::kListId, LVS_REPORT | WS_BORDER, 4, 4, 200, 100});
        ASSERT_NO_FATAL_FAILURE(uitest::OpenTemplateDialog(m_dialog, builder, listextest::kListId, m_list));
        for (int column = 0; column < 3; ++column)
            m_list.InsertColumn(column, L"Column", LVCFMT_LEFT, 80);
        for (int row = 0; row < 2; ++row) {
            m_list.InsertItem(row, L"item");
            m_list.SetItemText(row, 1, L"skipped");
            m_list.SetItemText(row, 2, L"drawn");
        }
        qvtest::PumpDialogInput();
    }
    void TearDown() override
    {
        uitest::CloseTemplateDialog(m_dialog);
        HeadlessDialogTest::TearDown();
    }
    // The pixels of a cell of row 0 that are not its background.
    int InkIn(int column) const
    {
        RECT cell{};
        m_list.GetSubItemRect(0, column, LVIR_BOUNDS, cell);
        const COLORREF background =
            uitest::ClientPixel(m_dialog.GetSafeHwnd(), m_list.GetSafeHwnd(), POINT{cell.right - 3, cell.top + 1});
        int ink = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left + 1; x < cell.right - 1; ++x)
                ink += uitest::ClientPixel(m_dialog.GetSafeHwnd(), m_list.GetSafeHwnd(), POINT{x, y}) != background;
        return ink;
    }

    styletest::SolidStateStyles m_styles{listextest::ListStyles()};
    listextest::OwnerDialog m_dialog;
    List m_list;
};

using ReflectedDrawTest = DerivedListDrawTest<SelfDrawnList>;
using UnreflectedDrawTest = DerivedListDrawTest<QuietDerivedList>;

TEST_F(ReflectedDrawTest, TheDerivedListAnswersItsCellsAndTheOwnerHearsNone)
{
    uitest::PaintWhole(m_dialog.GetSafeHwnd());
    m_dialog.heard.clear();
    m_list.cells.clear();
    m_list.items = 0;
    uitest::PaintWhole(m_dialog.GetSafeHwnd());

    EXPECT_EQ(m_list.items, 2);
    const std::multiset<std::pair<int, int>> cells = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    EXPECT_EQ(m_list.cells, cells);
    for (const listextest::Heard& heard : m_dialog.Of(NM_CUSTOMDRAW))
        EXPECT_EQ(heard.stage & CDDS_SUBITEM, 0u) << "the owner heard a cell the list answered";
    EXPECT_EQ(InkIn(1), 0) << "skipped: nobody draws it";
    EXPECT_GT(InkIn(2), 10) << "drawn by default";
}

TEST_F(UnreflectedDrawTest, TheOwnerHearsAndAnswersTheCells)
{
    m_dialog.customDraw = [](const NMLVCUSTOMDRAW& record) -> LRESULT {
        if (record.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (record.nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            return CDRF_NOTIFYSUBITEMDRAW;
        if (record.nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && record.iSubItem == 1)
            return CDRF_SKIPDEFAULT;
        return CDRF_DODEFAULT;
    };
    uitest::PaintWhole(m_dialog.GetSafeHwnd());
    m_dialog.heard.clear();
    uitest::PaintWhole(m_dialog.GetSafeHwnd());

    std::multiset<std::pair<int, int>> cells;
    for (const listextest::Heard& heard : m_dialog.Of(NM_CUSTOMDRAW))
        if ((heard.stage & CDDS_SUBITEM) != 0)
            cells.insert({heard.item, heard.subItem});
    EXPECT_EQ(cells, (std::multiset<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(InkIn(1), 0) << "skipped by the owner";
    EXPECT_GT(InkIn(2), 10) << "drawn by default";
}
}

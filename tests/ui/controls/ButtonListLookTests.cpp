// The button list and the page list drawn with the shipped styles of the English pack, which the
// test program makes the resource module as the program does after start-up: the drop-down
// button's face and arrow as drawn, and a screenshot of both controls beside the test program for
// a look.
#include "ui/controls/CButtonListCtrlEx.h"
#include "ui/controls/CListBoxAdv.h"

#include "platform/mfc/dialogs/CDialog.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/ListCtrlExFixture.h"
#include "ui/controls/CSkinnedControlRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kVistaArrow = RGB(76, 96, 122);
constexpr COLORREF kVistaHotOutline = RGB(125, 162, 206);

TEST(ButtonListShippedStyles, ButtonFaceAndArrowDrawTheirColours)
{
    CSkinnedControlRenderer arrow;
    ASSERT_TRUE(arrow.Load(L"HEADER_SPLIT_VISTA", false));
    EXPECT_EQ(arrow.GetImageCount(), 2u);
    ASSERT_EQ(arrow.GetImageSize(), CSize(7, 4));
    mfctest::SurfaceDC glyph(7, 4);
    arrow.Draw(&glyph.dc, CRect(0, 0, 7, 4), 0);
    // A triangle pointing down: full top line, one pixel at the bottom.
    glyph.ExpectProbes({{0, 0, kVistaArrow},
                        {6, 0, kVistaArrow},
                        {3, 3, kVistaArrow},
                        {0, 1, mfctest::kWhite},
                        {2, 3, mfctest::kWhite},
                        {4, 3, mfctest::kWhite}});

    CSkinnedControlRenderer face;
    ASSERT_TRUE(face.Load(L"LIST_ITEM_BACKGROUND_VISTA", false));
    ASSERT_EQ(face.GetImageCount(), 5u);
    mfctest::SurfaceDC button(17, 18);
    face.DrawState(&button.dc, CRect(0, 0, 17, 18), 2, true, true, true, true);
    EXPECT_EQ(button.surface.At(0, 9), kVistaHotOutline);
    EXPECT_EQ(button.surface.At(16, 9), kVistaHotOutline);
    EXPECT_EQ(button.surface.At(8, 0), kVistaHotOutline);
    // The fill darkens from top to bottom.
    const COLORREF top = button.surface.At(8, 1);
    const COLORREF bottom = button.surface.At(8, 16);
    EXPECT_GT(GetRValue(top), GetRValue(bottom));
    EXPECT_GT(GetGValue(top), GetGValue(bottom));
}

class ButtonListLookTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, 330, 140, L"Options", 8, L"MS Shell Dlg");
        builder.Add(
            {L"SysListView32", L"", listextest::kListId, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 100, 4, 220, 120});
        ASSERT_NO_FATAL_FAILURE(uitest::OpenTemplateDialog(m_dialog, builder, listextest::kListId, m_list));
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        ASSERT_TRUE(m_pages.Create(WS_VISIBLE, RECT{8, 8, 150, 220}, &m_dialog, 300));
    }
    void TearDown() override
    {
        uitest::CloseTemplateDialog(m_dialog);
        HeadlessDialogTest::TearDown();
    }

    listextest::OwnerDialog m_dialog;
    CButtonListCtrlEx m_list{[](int, int) { return 0; }, [](int, int, int) {}};
    CListBoxAdv m_pages;
};

TEST_F(ButtonListLookTest, ScreenshotOfTheButtonListAndThePageList)
{
    const std::vector<CButtonListCtrlEx::Choice> shapes = {{L"Ellipse", 0}, {L"Rectangle", 1}, {L"Polygon", 2}};
    ASSERT_EQ(m_list.InsertColumn(0, L"ROI", LVCFMT_LEFT, 90), 0);
    ASSERT_GT(m_list.AddButtonColumn(1, CButtonListCtrlEx::ButtonAlignment::Right, 0, L"Shape", shapes), 0);
    for (int row = 0; row < 5; ++row) {
        ASSERT_EQ(m_list.InsertItem(row, (L"Region " + std::to_wstring(row + 1)).c_str()), row);
        m_list.SetItemText(row, 1, shapes[static_cast<std::size_t>(row % 3)].text.c_str());
    }
    m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    for (const wchar_t* page : {L"General", L"Display", L"", L"Printing", L"Network", L"Storage"})
        ASSERT_GE(m_pages.AddString(page), 0);
    m_pages.SetCurSel(0);
    qvtest::PumpDialogInput();

    RECT page{};
    ASSERT_NE(m_pages.GetItemRect(3, &page), LB_ERR);
    uitest::MovePointerTo(m_pages.GetSafeHwnd(), POINT{page.left + 20, (page.top + page.bottom) / 2});
    qvtest::PumpDialogInput();
    // The pointer last over the button list, which the page list's leave does not reach.
    RECT cell{};
    ASSERT_TRUE(m_list.GetSubItemRect(3, 1, LVIR_BOUNDS, cell));
    uitest::MovePointerTo(m_list.GetSafeHwnd(), POINT{cell.right - 8, (cell.top + cell.bottom) / 2});
    qvtest::PumpDialogInput();
    uitest::PaintWhole(m_dialog.GetSafeHwnd());
    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(m_dialog.GetSafeHwnd(), qvtest::BesideThisProgram("button-list.png"), error))
        << error;

    // The selected row's arrow, drawn with the shipped style.
    ASSERT_TRUE(m_list.GetSubItemRect(1, 1, LVIR_BOUNDS, cell));
    const RECT button = CButtonListCtrlEx::ButtonRect(cell, CButtonListCtrlEx::ButtonAlignment::Right);
    const POINT arrow{(button.left + button.right - 7) / 2 + 3, (button.top + button.bottom - 4) / 2};
    EXPECT_EQ(uitest::ClientPixel(m_dialog.GetSafeHwnd(), m_list.GetSafeHwnd(), arrow), kVistaArrow);
    EXPECT_EQ(uitest::ClientPixel(m_dialog.GetSafeHwnd(), m_pages.GetSafeHwnd(), POINT{3, 5}),
              CListBoxAdv::kSelectedColor);
}

}

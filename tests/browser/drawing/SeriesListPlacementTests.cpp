// Each paint of the studies list places the embedded series lists of its open rows over their
// spacer rows, right of column 0 (and of a related row's icon): a list scrolled out of the
// client area is hidden, and shown again, without taking the focus, when it scrolls back.
#include "tests/browser/drawing/DrawingScene.h"

#include "ui/controls/CListCtrlWrapper.h"

#include "platform/window/InputFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawingtest {
namespace {

class SeriesListPlacement : public DrawingScene {
protected:
    void SetUp() override
    {
        DrawingScene::SetUp();
        SetUpColumns();
        std::vector<STUDY> records;
        records.reserve(40);
        for (int k = 0; k < 40; ++k)
            records.push_back(studytest::MakeRecord("1.2." + std::to_string(k), "Doe^" + std::to_string(k)));
        zodcm::StudiesSource source;
        source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies);
        list->m_sourceKey = source.key;
        ShowStudies(browsertest::MakeStudiesList(records), source);
        SERIES first;
        first.seriesNumber = 1;
        SERIES second;
        second.seriesNumber = 2;
        ExpandSeriesByHand(0, {first, second});
        list->UpdateExpanderColumnWidth();
        ASSERT_EQ(list->GetColumnWidth(0), 19);
        m_rowHeight = Bounds(0).bottom - Bounds(0).top;
    }

    // The embedded list's window rectangle in the studies list's client coordinates.
    RECT Placed() const
    {
        const HWND window = list->m_rows[0].seriesList->GetWrapper().GetSafeHwnd();
        RECT rect{};
        ::GetWindowRect(window, &rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ::ScreenToClient(ListWindow(), &corners[0]);
        ::ScreenToClient(ListWindow(), &corners[1]);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    bool Shown() const { return ::IsWindowVisible(list->m_rows[0].seriesList->GetSafeHwnd()) != FALSE; }
    void ScrollRows(int rows) const
    {
        ::SendMessageW(ListWindow(), LVM_SCROLL, 0, static_cast<LPARAM>(rows * m_rowHeight));
        Paint();
    }

    int m_rowHeight = 0;
};

TEST_F(SeriesListPlacement, AListScrolledOutIsHiddenAndShownWithoutTheFocusWhenItComesBack)
{
    list->SetFocus();
    Paint();
    ASSERT_TRUE(Shown());
    // Over the 3 + 2 spacer rows 1 ... 5, right of column 0, 2 pixels inside their top and bottom.
    const RECT placed = Placed();
    EXPECT_EQ(placed.left, 19);
    EXPECT_EQ(placed.top, Bounds(1).top + 2);
    EXPECT_EQ(placed.bottom, Bounds(1).top + 5 * m_rowHeight - 2);

    ScrollRows(20);
    ASSERT_GT(list->GetTopIndex(), 6);
    EXPECT_FALSE(Shown());
    ScrollRows(-20);
    ASSERT_EQ(list->GetTopIndex(), 0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(::GetFocus(), ListWindow()) << "shown without activation";
    EXPECT_EQ(Placed().top, Bounds(1).top + 2);
}

}
}

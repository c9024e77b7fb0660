#pragma once
// The layout of the studies list's rows, checked as a whole: every row is a collapsed or
// expanded study row at level 0, or belongs to the expanded row above it. An expanded top-level
// row is followed either by its related-study rows (level 1, its own study first, each expanded
// one followed by its spacer rows) or by spacer rows only, and its childRows counts exactly the
// rows that belong to it. The list view shows as many items as there are rows.
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudiesListItem.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/window/MessageFunctions.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace browsertest {

inline std::string RowStudyUID(const StudiesListItem& row)
{
    std::string uid;
    if (row.study)
        row.study->Read([&uid](const STUDY& record) { uid = record.studyInstanceUID; });
    return uid;
}

inline bool IsSpacerRow(const StudiesListItem& row)
{
    return !row.study && !row.relatedStudies && row.state == 0 && row.level == 0 && row.childRows == 0 &&
           !row.seriesList;
}

inline ::testing::AssertionResult RowsKeepTheirLayout(const std::vector<StudiesListItem>& rows)
{
    const auto fail = [](std::size_t row, const char* what) {
        return ::testing::AssertionFailure() << "row " << row << ": " << what;
    };
    // The spacer rows [first, end) of the expanded row at `owner`.
    const auto checkSpacers = [&](std::size_t owner, std::size_t first, std::size_t end) {
        for (std::size_t row = first; row < end; ++row) {
            if (!IsSpacerRow(rows[row]))
                return fail(row, "is not a spacer row of the expanded row above it") << " (row " << owner << ")";
        }
        return ::testing::AssertionSuccess();
    };
    // A study row that is collapsed or expanded; collapsed rows own no rows and no series list.
    const auto checkStudyRow = [&](std::size_t row) {
        const StudiesListItem& item = rows[row];
        if (!item.study)
            return fail(row, "has a state but no study");
        if (item.state != StudiesListItem::kCollapsed && item.state != StudiesListItem::kExpanded)
            return fail(row, "has a state that is neither collapsed nor expanded");
        if (item.childRows < 0)
            return fail(row, "owns a negative number of rows");
        if (item.state == StudiesListItem::kCollapsed && item.childRows != 0)
            return fail(row, "is collapsed but owns rows");
        if (item.state == StudiesListItem::kCollapsed && item.seriesList)
            return fail(row, "is collapsed but keeps an embedded list");
        return ::testing::AssertionSuccess();
    };

    std::size_t row = 0;
    while (row < rows.size()) {
        const StudiesListItem& top = rows[row];
        if (top.state == 0)
            return fail(row, "is a spacer row that no expanded row owns");
        if (top.level != 0)
            return fail(row, "is a related-study row that no expanded top-level row owns");
        if (auto check = checkStudyRow(row); !check)
            return check;
        const std::size_t end = row + 1 + static_cast<std::size_t>(top.childRows);
        if (end > rows.size())
            return fail(row, "owns rows past the last row");
        if (end > row + 1 && rows[row + 1].level == 1) {
            // Related studies: the own study first, then each related study with its spacer rows.
            if (RowStudyUID(rows[row + 1]) != RowStudyUID(top))
                return fail(row + 1, "is the first related-study row but not the expanded row's own study");
            std::size_t child = row + 1;
            while (child < end) {
                if (rows[child].level != 1)
                    return fail(child, "lies among related-study rows but is not one");
                if (auto check = checkStudyRow(child); !check)
                    return check;
                const std::size_t childEnd = child + 1 + static_cast<std::size_t>(rows[child].childRows);
                if (childEnd > end)
                    return fail(child, "owns more rows than its parent counts for it");
                if (auto check = checkSpacers(child, child + 1, childEnd); !check)
                    return check;
                child = childEnd;
            }
        } else if (auto check = checkSpacers(row, row + 1, end); !check) {
            return check;
        }
        row = end;
    }
    return ::testing::AssertionSuccess();
}

// The layout of the control's rows, and the list view's item count equal to their number.
inline ::testing::AssertionResult RowsKeepTheirLayout(const CStudiesListCtrl& list)
{
    if (auto check = RowsKeepTheirLayout(list.m_rows); !check)
        return check;
    const auto count = ::SendMessageW(list.GetSafeHwnd(), LVM_GETITEMCOUNT, 0, 0);
    if (static_cast<std::size_t>(count) != list.m_rows.size())
        return ::testing::AssertionFailure()
               << "the list view shows " << count << " items for " << list.m_rows.size() << " rows";
    return ::testing::AssertionSuccess();
}

}

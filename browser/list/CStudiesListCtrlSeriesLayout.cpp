/*
 * Sorts the lines of one embedded series list and keeps a single column layout in step across the
 * lists of the rows. Sorting moves only indices: a click sets the list's key, and the row's
 * seriesOrder is rearranged while its series vector stays as it is. A header change is packed with
 * the header's current state into m_seriesListLayout, then applied to the other open lists.
 * Applying checks the record again, as it may not have been built here.
 */
#include "browser/list/CStudiesListCtrl.h"

#include "platform/controls/HeaderMessages.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/resources/PackBytes.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <set>

namespace {

// The shared layout of the embedded series lists, as 32-bit little-endian integers:
// {size in bytes = 12 + 8 n, version, n, order[n] (the header's order array), widths[n] (by
// column index)}.
constexpr std::int32_t kSeriesLayoutVersion = 1;
// With six columns the order takes integers 3 to 8 and the widths 9 to 14.
constexpr std::size_t kSeriesLayoutHeaderInts = 3;

// The index counts integers, not bytes: index 3 reads from byte 12.
std::int32_t IntAt(const std::vector<std::uint8_t>& record, std::size_t index)
{
    return static_cast<std::int32_t>(platform::GetU32(record, index * 4));
}

// Whether the record is one the lists can take: version 1, the six series columns, the integers
// inside both the record's own size and the stored bytes, and an order that names each column
// once. The record comes from the settings, so none of it is trusted.
bool IsUsableSeriesLayout(const std::vector<std::uint8_t>& record, int columnCount)
{
    // The three header integers must be present before any of them is read.
    if (record.size() < kSeriesLayoutHeaderInts * 4)
        return false;
    const std::int32_t size = IntAt(record, 0);
    const std::int32_t count = IntAt(record, 2);
    // A negative size has to fail here, because the cast to size_t below would turn it into a huge
    // value that passes.
    if (size <= 11 || IntAt(record, 1) != kSeriesLayoutVersion || count != columnCount)
        return false;
    // Six columns need (3 + 12) * 4 = 60 bytes; a longer record is accepted and its tail ignored.
    const std::size_t needed = (kSeriesLayoutHeaderInts + 2 * static_cast<std::size_t>(count)) * 4;
    if (needed > static_cast<std::size_t>(size) || needed > record.size())
        return false;
    // As many distinct values as columns, each in range, can only be a full permutation.
    std::set<std::int32_t> columns;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t column = IntAt(record, kSeriesLayoutHeaderInts + static_cast<std::size_t>(i));
        if (column < 0 || column >= count || !columns.insert(column).second)
            return false;
    }
    return true;
}

}

void CStudiesListCtrl::OnSeriesListColumnClick(CListCtrlPlus& list, int column)
{
    const int current = list.GetSortKey();
    // Column 2 has key 3; clicking it again gives -3, then 3. Counting from 1 lets column 0 carry
    // a sign too.
    const int key = column + 1 == std::abs(current) ? -current : column + 1;
    // Key k marks series column k - 1.
    list.SetSortArrow(key, 1);
    // The sort reads its key back from the list, so the key must be set first.
    SortSeriesRows(list.m_ownerRow);
    list.Invalidate();
}

void CStudiesListCtrl::SortSeriesRows(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return;
    StudiesListItem& item = m_rows[static_cast<std::size_t>(row)];
    if (!item.seriesList || item.seriesList->GetSafeHwnd() == nullptr)
        return;
    CListCtrlPlus& list = *item.seriesList;

    // The selection belongs to series, not to lines: it is kept by series index.
    std::set<std::int64_t> selected;
    for (const int line : list.GetSelectedItems()) {
        if (static_cast<std::size_t>(line) < item.seriesOrder.size())
            selected.insert(item.seriesOrder[static_cast<std::size_t>(line)]);
    }
    // A size mismatch means the order does not fit the series, so it restarts as 0, 1, 2 and so
    // on. The selection was read before this, while the old order still matched the lines.
    if (item.seriesOrder.size() != item.series.size()) {
        item.seriesOrder.resize(item.series.size());
        std::iota(item.seriesOrder.begin(), item.seriesOrder.end(), std::int64_t{0});
    }
    // CompareSeries is handed the row item and not the list, so the key is copied before sorting.
    item.seriesSort = list.GetSortKey();
    std::sort(item.seriesOrder.begin(), item.seriesOrder.end(),
              [&item](std::int64_t a, std::int64_t b) { return CompareSeries(item, a, b); });
    // Each line's state is written, so a line whose series was not selected loses its old
    // highlight.
    const int lines = list.GetItemCount();
    for (int line = 0; line < lines; ++line) {
        const bool select = static_cast<std::size_t>(line) < item.seriesOrder.size() &&
                            selected.contains(item.seriesOrder[static_cast<std::size_t>(line)]);
        list.SetItemState(line, select ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
}

bool CStudiesListCtrl::StoreSeriesListLayout(const NMHEADERW& notification)
{
    const HWND header = notification.hdr.hwndFrom;
    CListCtrlPlus* owner = nullptr;
    for (StudiesListItem& row : m_rows) {
        // A null header must match nothing, not a list whose header has no window.
        if (header == nullptr || !row.seriesList || row.seriesList->GetSafeHwnd() == nullptr)
            continue;
        if (const CHeaderCtrl* own = row.seriesList->GetHeaderCtrl(); own != nullptr && own->GetSafeHwnd() == header) {
            owner = row.seriesList.get();
            break;
        }
    }
    if (owner == nullptr)
        return false;
    owner->Invalidate();

    // The message returns -1 on failure, which becomes an empty layout instead of a huge vector
    // size.
    const int count = std::max(0, static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)));
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    if (count > 0)
        ::SendMessageW(header, HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order.data()));
    std::vector<int> widths(static_cast<std::size_t>(count));
    for (int column = 0; column < count; ++column) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
        widths[static_cast<std::size_t>(column)] = item.cxy;
    }

    // The header reports the change before it makes it: the notification's values stand in for
    // the header's own.
    const int dragged = notification.iItem;
    if (notification.pitem != nullptr && dragged >= 0 && dragged < count) {
        if ((notification.pitem->mask & HDI_ORDER) != 0) {
            const auto from = std::find(order.begin(), order.end(), dragged);
            if (from != order.end()) {
                order.erase(from);
                // The position counts after the removal: in 0 1 2 3 4 5, moving column 1 to
                // position 3 gives 0 2 3 1 4 5. The upper bound count - 1 is then the end of the
                // shortened vector.
                const int to = std::clamp(notification.pitem->iOrder, 0, count - 1);
                order.insert(order.begin() + to, dragged);
            }
        }
        if ((notification.pitem->mask & HDI_WIDTH) != 0)
            widths[static_cast<std::size_t>(dragged)] = notification.pitem->cxy;
    }

    std::vector<std::uint8_t> record;
    record.reserve((kSeriesLayoutHeaderInts + 2 * order.size()) * 4);
    platform::PutU32(record, static_cast<std::uint32_t>(12 + 8 * count));
    platform::PutU32(record, static_cast<std::uint32_t>(kSeriesLayoutVersion));
    platform::PutU32(record, static_cast<std::uint32_t>(count));
    for (const int column : order)
        platform::PutU32(record, static_cast<std::uint32_t>(column));
    for (const int width : widths)
        platform::PutU32(record, static_cast<std::uint32_t>(width));
    // Stored before propagating, which reads the layout from this member.
    m_seriesListLayout = std::move(record);

    PropagateSeriesListLayout(header);
    return true;
}

// Skips the list owning this header, which is already making the change itself.
void CStudiesListCtrl::PropagateSeriesListLayout(HWND header)
{
    for (StudiesListItem& row : m_rows) {
        if (!row.seriesList || row.seriesList->GetSafeHwnd() == nullptr)
            continue;
        const CHeaderCtrl* own = row.seriesList->GetHeaderCtrl();
        if (own == nullptr || own->GetSafeHwnd() != header)
            ApplySeriesListLayout(*row.seriesList);
    }
}

void CStudiesListCtrl::ApplySeriesListLayout(CListCtrlPlus& list)
{
    if (m_seriesListLayout.empty())
        return;
    // Checked before the window test, so a bad record is dropped even when this list has no
    // window.
    if (!IsUsableSeriesLayout(m_seriesListLayout, kSeriesColumnCount)) {
        // Dropped: no list takes it, and it is not handed back for storing.
        m_seriesListLayout.clear();
        return;
    }
    if (list.GetSafeHwnd() == nullptr)
        return;
    const std::size_t count = static_cast<std::size_t>(IntAt(m_seriesListLayout, 2));
    std::vector<int> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = IntAt(m_seriesListLayout, kSeriesLayoutHeaderInts + i);
    list.SetColumnOrderArray(static_cast<int>(count), order.data());
    for (std::size_t column = 0; column < count; ++column)
        list.SetColumnWidth(static_cast<int>(column),
                            IntAt(m_seriesListLayout, kSeriesLayoutHeaderInts + count + column));
    list.Invalidate();
}

// The studies list's columns: the per-kind records and the maps between visible columns and
// column kinds, the stored layout record, hiding and showing columns from the header's menu,
// dragged orders taken over, and sorting by a header click.
#include "browser/list/CStudiesListCtrl.h"

#include "app/core/LanguagePacks.h"
#include "browser/list/StudiesListOwner.h"
#include "platform/resources/PackBytes.h"
#include "platform/controls/HeaderMessages.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowTree.h"
#include "settings/DicomListState.h"
#include "studies/StudiesSourceRegistry.h"
#include "ui/dialogs/CFlatDialog.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// The layout record's head: size, version, sort key and count.
constexpr std::size_t kLayoutHeadSize = 16;
// The header item format bit that a column table entry may ask for beside the split button.
constexpr int kHeaderFormatFlag = 0x0080;

// A little-endian 32-bit integer at `offset`; the caller checked the size.
std::int32_t ReadInt32(const std::uint8_t* bytes, std::size_t offset)
{
    return static_cast<std::int32_t>(platform::GetU32(std::span<const std::uint8_t>(bytes + offset, 4), 0));
}

void AppendInt32(std::vector<std::uint8_t>& bytes, std::int32_t value)
{
    platform::PutU32(bytes, static_cast<std::uint32_t>(value));
}

// Whether the `count` stored positions are distinct and index an order array of `arraySize`:
// they come from the settings, and each one is written into that array.
bool PositionsFit(const std::int32_t* positions, std::size_t count, std::size_t arraySize)
{
    // Marks each position as it is met, so a second use of one fails. With an array of 5, the
    // positions 0, 3, 3 are refused at the third entry, and 0, 3, 4 pass although 1 and 2 stay
    // free.
    std::vector<bool> taken(arraySize, false);
    for (std::size_t kind = 0; kind < count; ++kind) {
        const std::int32_t position = positions[kind];
        // The range tests come first because the last test indexes `taken` with the position.
        if (position < 0 || static_cast<std::size_t>(position) >= arraySize ||
            taken[static_cast<std::size_t>(position)])
            return false;
        taken[static_cast<std::size_t>(position)] = true;
    }
    return true;
}

// sign(v) * map[|v|] with sign(0) = +1; 0 without a map or for a value beyond it.
int SignedLookup(const std::vector<int>& map, int value)
{
    if (map.empty())
        return 0;
    // Widened before negating, because the smallest int has no positive counterpart in an int.
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    if (magnitude >= static_cast<long long>(map.size()))
        return 0;
    const int mapped = map[static_cast<std::size_t>(magnitude)];
    return value < 0 ? -mapped : mapped;
}

}

// The order array reaches at least to the position of the table's last entry, since table
// positions may have gaps. Three entries whose last position is 6 need 7 slots. A last position of
// -1 or less counts as none, and the table's size decides.
std::size_t CStudiesListCtrl::OrderArraySize(const std::vector<ColumnTableEntry>& table)
{
    const std::size_t afterLast = table.empty() ? 0 : static_cast<std::size_t>(std::max(table.back().position, -1) + 1);
    return std::max(table.size(), afterLast);
}

// A kind is an index into the column table, and both arrays are indexed by it. With
// `hasVisibility`, `widths` holds two integers for each kind, a shown flag and a width; without
// it, one width for each.
void CStudiesListCtrl::SetupColumns(const std::int32_t* positions, const std::int32_t* widths, bool hasVisibility)
{
    SetupColumnsFrom(GetColumnTable(), positions, widths, hasVisibility);
}

// Fills the records first, then the maps, then the window's columns, each step reading the one
// before. Without a window it stops after the maps, so the records can be used before the list
// exists.
void CStudiesListCtrl::SetupColumnsFrom(const std::vector<ColumnTableEntry>& table, const std::int32_t* positions,
                                        const std::int32_t* widths, bool hasVisibility)
{
    // Set up again, the list starts from no columns rather than adding a second set.
    if (m_hWnd != nullptr)
        for (int column = GetColumnCount() - 1; column >= 0; --column)
            DeleteColumn(column);

    const std::size_t count = table.size();
    m_columnCount = static_cast<int>(count);
    m_columns.assign(count, ColumnRecord{});
    // One bad position drops the whole stored layout, widths and visibility included, and every
    // column takes the table's defaults.
    const bool stored =
        positions != nullptr && widths != nullptr && PositionsFit(positions, count, OrderArraySize(table));

    // Without a stored layout the table's gapped positions close up to 0 ... n - 1.
    std::vector<std::int32_t> used;
    used.reserve(table.size());
    for (const ColumnTableEntry& entry : table)
        used.push_back(entry.position);
    // Sorted and freed of duplicates, the list gives each position its rank by binary search.
    // Table positions 0, 4, 2, 7 become 0, 2, 1, 3.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());

    for (std::size_t kind = 0; kind < count; ++kind) {
        const ColumnTableEntry& entry = table[kind];
        ColumnRecord& column = m_columns[kind];
        column.title = entry.title;
        column.hidingMask = entry.hidingMask;
        column.dropDown = entry.splitButton;
        column.headerFlag = entry.headerFlag;
        column.rightAligned = entry.rightAligned;
        if (!stored) {
            column.position =
                static_cast<int>(std::lower_bound(used.begin(), used.end(), entry.position) - used.begin());
            column.visible = true;
            column.width = entry.width;
        } else if (hasVisibility) {
            column.position = positions[kind];
            // The pairs lie one after another: kind 2 has its shown flag at index 4 and its width
            // at index 5.
            column.visible = widths[2 * kind] != 0;
            column.width = widths[2 * kind + 1];
        } else {
            column.position = positions[kind];
            column.visible = true;
            column.width = widths[kind];
        }
    }

    // The insertion loop below walks the visible-to-kind map, so the map must be current by now.
    RebuildColumnMaps();
    if (m_hWnd == nullptr)
        return;
    // Shown kinds are packed at the front of the map, so the first -1 ends them. Columns go in by
    // ascending kind; their places on screen come only from the order array set afterwards.
    for (int visible = 0; visible < m_columnCount && m_visibleToColumn[static_cast<std::size_t>(visible)] >= 0;
         ++visible)
        InsertColumnOfKind(m_visibleToColumn[static_cast<std::size_t>(visible)], visible);
    ApplyColumnOrder();
}

// `visibleIndex` serves as both the insertion index and the subitem number. The header bits can
// only follow once the column exists, as they are set on its header item.
void CStudiesListCtrl::InsertColumnOfKind(int kind, int visibleIndex)
{
    const ColumnRecord& column = m_columns[static_cast<std::size_t>(kind)];
    std::wstring title = column.title != 0 ? LoadResourceStringPart(static_cast<UINT>(column.title), -1) : L"";
    LVCOLUMNW record{};
    record.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    record.fmt = LVCFMT_LEFT;
    if (column.dropDown)
        record.fmt |= LVCFMT_SPLITBUTTON;
    if (column.rightAligned)
        record.fmt |= LVCFMT_RIGHT;
    // A negative width is inserted as 0, while the record keeps the number it had.
    record.cx = std::max(column.width, 0);
    record.pszText = title.data();
    record.iSubItem = visibleIndex;
    const int index = InsertColumn(visibleIndex, &record);
    if (index < 0 || (!column.dropDown && !column.headerFlag))
        return;
    // The list view's column format has no room for these header bits.
    CHeaderCtrl* header = GetHeaderCtrl();
    if (header == nullptr || header->GetSafeHwnd() == nullptr)
        return;
    // The present format is read first because setting the item replaces all its format bits; the
    // new ones are added to the alignment and text bits already there.
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    if (!header->GetItem(index, &item))
        return;
    if (column.dropDown)
        item.fmt |= HDF_SPLITBUTTON;
    if (column.headerFlag)
        item.fmt |= kHeaderFormatFlag;
    header->SetItem(index, &item);
}

// Numbers the shown kinds in ascending order of kind; their positions play no part. With four
// kinds and kind 1 hidden, visible-to-kind is 0, 2, 3, -1 and kind-to-visible is 0, -1, 1, 2. Both
// maps keep one entry per kind, with -1 for none.
void CStudiesListCtrl::RebuildColumnMaps()
{
    const auto count = static_cast<std::size_t>(m_columnCount);
    m_visibleToColumn.assign(count, -1);
    m_columnToVisible.assign(count, -1);
    int next = 0;
    for (std::size_t kind = 0; kind < count; ++kind) {
        const ColumnRecord& column = m_columns[kind];
        if (!column.visible || IsMasked(column))
            continue;
        m_visibleToColumn[static_cast<std::size_t>(next)] = static_cast<int>(kind);
        m_columnToVisible[kind] = next++;
    }
}

// Puts each visible index into the slot of its column's position, then squeezes out the empty
// slots. Positions 0, 3, 1 for three shown kinds give 0, 2, -1, 1 and then 0, 2, 1. The maps and
// the window's columns must already agree, because the array names columns by visible index.
void CStudiesListCtrl::ApplyColumnOrder()
{
    // Positions are distinct and inside 0 ... max(n, largest position + 1) - 1: checked where a
    // stored layout enters, and only permuted among the columns afterwards.
    int largest = -1;
    for (const ColumnRecord& column : m_columns)
        largest = std::max(largest, column.position);
    std::vector<int> order(std::max(static_cast<std::size_t>(m_columnCount), static_cast<std::size_t>(largest + 1)),
                           -1);
    for (std::size_t kind = 0; kind < m_columns.size(); ++kind) {
        const int visible = m_columnToVisible[kind];
        if (visible >= 0)
            order[static_cast<std::size_t>(m_columns[kind].position)] = visible;
    }
    std::erase(order, -1);
    if (!order.empty())
        SetColumnOrderArray(static_cast<int>(order.size()), order.data());
}

// Makes each subitem number equal to its column's index again after columns came or went. Clicks
// and cell texts pass subitem numbers to VisibleToColumn as visible indexes, so a stale number
// would name another kind.
void CStudiesListCtrl::NumberSubItems()
{
    const int count = GetColumnCount();
    for (int column = 0; column < count; ++column) {
        LVCOLUMNW record{};
        record.mask = LVCF_SUBITEM;
        record.iSubItem = column;
        SetColumn(column, &record);
    }
}

// A negated index gives the negated kind. An index past the map gives 0, which is also the answer
// for kind 0; one inside the map but past the shown columns gives -1.
int CStudiesListCtrl::VisibleToColumn(int visible) const
{
    return SignedLookup(m_visibleToColumn, visible);
}

// A hidden or masked kind gives -1, so callers test for a result of 0 or more before using it as a
// column index.
int CStudiesListCtrl::ColumnToVisible(int kind) const
{
    return SignedLookup(m_columnToVisible, kind);
}

// The source's identity is the name under which the settings keep this list's sort column. On
// failure `name` is left as it was.
bool CStudiesListCtrl::FindSortListName(std::string& name) const
{
    zodcm::StudiesSource source;
    if (!StudiesSourceRegistry::FindSource(m_sourceKey, source, false))
        return false;
    name = source.GetIdentity();
    return true;
}

// Returns -1 when there is no header or it cannot tell, which keeps failure apart from a real
// width of 0.
int CStudiesListCtrl::HeaderItemWidth(int item) const
{
    CHeaderCtrl* header = GetHeaderCtrl();
    if (header == nullptr || header->GetSafeHwnd() == nullptr)
        return -1;
    HDITEMW record{};
    record.mask = HDI_WIDTH;
    return header->GetItem(item, &record) ? record.cxy : -1;
}

// Writes the head, then all positions, then a shown flag and width for each kind. Ten columns take
// 16 + 12 * 10 = 136 bytes, with the positions at offset 16 and the pairs at 56. An empty result
// means that no layout could be made.
std::vector<std::uint8_t> CStudiesListCtrl::GetColumnLayout()
{
    std::string listName;
    if (!FindSortListName(listName))
        return {};
    std::vector<int> positions;
    std::vector<std::pair<int, int>> widths;
    GetColumnPositions(positions, widths);
    const auto count = static_cast<std::size_t>(m_columnCount);
    // The head declares the size and count from m_columnCount, so arrays of another length would
    // make a record that contradicts its own head.
    if (positions.size() != count || widths.size() != count)
        return {};

    std::vector<std::uint8_t> record;
    record.reserve(kLayoutHeadSize + 12 * count);
    AppendInt32(record, static_cast<std::int32_t>(kLayoutHeadSize + 12 * count));
    AppendInt32(record, kColumnLayoutVersion);
    // The sort key is the signed column kind from the settings, or 0 without an owner.
    // SetColumnLayoutFrom does not read this field back.
    AppendInt32(record, m_owner != nullptr ? Settings::GetDicomListSortColumn(listName) : 0);
    AppendInt32(record, m_columnCount);
    for (const int position : positions)
        AppendInt32(record, position);
    for (const auto& [shown, width] : widths) {
        AppendInt32(record, shown);
        AppendInt32(record, width);
    }
    return record;
}

bool CStudiesListCtrl::SetColumnLayout(const std::uint8_t* record, std::size_t size)
{
    return SetColumnLayoutFrom(GetColumnTable(), record, size);
}

// Checks the whole record before touching a column, so a refused one leaves the list as it is.
// Version 1 holds positions and widths, version 2 positions and pairs of shown flag and width.
bool CStudiesListCtrl::SetColumnLayoutFrom(const std::vector<ColumnTableEntry>& table, const std::uint8_t* record,
                                           std::size_t size)
{
    if (record == nullptr || size < kLayoutHeadSize)
        return false;
    const std::int32_t declared = ReadInt32(record, 0);
    const std::int32_t version = ReadInt32(record, 4);
    const std::int32_t count = ReadInt32(record, 12);
    if (version != 1 && version != 2)
        return false;
    // Entries carry no kind of their own and are matched to the table by index, so a record with
    // another number of columns cannot be used.
    if (count < 0 || static_cast<std::size_t>(count) != table.size())
        return false;
    const std::size_t perColumn = version == 1 ? 8 : 12;
    // The needed size is computed from the table, not from the record. Ten columns need 16 + 80 =
    // 96 bytes in version 1 and 136 in version 2. The declared size may be smaller than the buffer
    // but not larger.
    if (size < kLayoutHeadSize + perColumn * table.size() || declared < 0 || static_cast<std::size_t>(declared) > size)
        return false;

    const std::size_t integers = version == 1 ? 2 * table.size() : 3 * table.size();
    std::vector<std::int32_t> values(integers);
    for (std::size_t i = 0; i < integers; ++i)
        values[i] = ReadInt32(record, kLayoutHeadSize + 4 * i);
    const std::int32_t* positions = values.data();
    if (!PositionsFit(positions, table.size(), OrderArraySize(table)))
        return false;
    // The widths, or the pairs, begin right after the last position, which is why one pointer into
    // `values` serves for both arrays.
    SetupColumnsFrom(table, positions, positions + table.size(), version == 2);
    RefillRows();
    return true;
}

// The widths are kept in dialog units, chosen by title, and turned into pixels by the nearest
// enclosing CFlatDialog. Without such a dialog, or when the mapping fails, the number of units
// itself is returned. A title not listed gives 0.
int CStudiesListCtrl::DefaultColumnWidth(int titleId) const
{
    int dialogUnits = 0;
    switch (titleId) {
    case IDS_PATIENT_ID:
    case IDS_DATE_OF_BIRTH:
        dialogUnits = 50;
        break;
    case IDS_STUDY_DATE:
    case IDS_STUDY_TIME:
        dialogUnits = 46;
        break;
    case IDS_PATIENT_NAME:
    case IDS_REFERRING_PHYSICIAN:
        dialogUnits = 97;
        break;
    case IDS_STUDY_ID:
        dialogUnits = 39;
        break;
    case IDS_MODALITY:
        dialogUnits = 38;
        break;
    case IDS_DESCRIPTION:
        dialogUnits = 114;
        break;
    case IDS_SEX:
        dialogUnits = 24;
        break;
    case IDS_ACCESSION_NO_:
        dialogUnits = 58;
        break;
    case IDS_STUDY_UID:
        dialogUnits = 194;
        break;
    default:
        return 0;
    }
    for (HWND ancestor = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr; ancestor != nullptr;
         ancestor = ::GetParent(ancestor)) {
        // Only windows that already have a permanent object are found here; any other ancestor
        // gives null and the climb goes on.
        auto* dialog = dynamic_cast<CFlatDialog*>(CWnd::FromHandlePermanent(ancestor));
        if (dialog == nullptr)
            continue;
        // Horizontal units are quarters of the dialog font's base width: with a base width of 6
        // pixels, 50 units become 50 * 6 / 4 = 75.
        RECT rect{0, 0, dialogUnits, 0};
        if (dialog->MapDialogRect(&rect))
            return rect.right;
        break;
    }
    return dialogUnits;
}

// A column goes when its hiding mask shares a bit with `mask`: a hiding mask of 2 is hit by 3 but
// not by 1. Its `visible` flag is left alone, so the user's own choice returns when the bit is
// cleared.
void CStudiesListCtrl::SetHiddenColumnMask(int mask)
{
    if (mask == m_hiddenColumnMask)
        return;
    // Taken as a kind before any column moves, because the sort key counts visible columns and
    // would mean another column afterwards.
    const int arrowKind = SortArrowKind();
    bool changed = false;
    std::vector<int> remaining;
    // Runs from the last column down, so a deletion does not shift the items still to be visited
    // and the old map stays right for them.
    for (int item = GetColumnCount() - 1; item >= 0; --item) {
        const int kind =
            item < static_cast<int>(m_visibleToColumn.size()) ? m_visibleToColumn[static_cast<std::size_t>(item)] : -1;
        if (kind < 0)
            continue;
        if ((m_columns[static_cast<std::size_t>(kind)].hidingMask & mask) != 0) {
            DeleteColumn(item);
            changed = true;
        } else {
            remaining.push_back(kind);
        }
    }
    // The kinds were gathered from the right, in descending order, and the binary search below
    // needs them ascending.
    std::sort(remaining.begin(), remaining.end());
    m_hiddenColumnMask = mask;
    int next = 0;
    for (std::size_t kind = 0; kind < m_columns.size(); ++kind) {
        const ColumnRecord& column = m_columns[kind];
        if (!column.visible || IsMasked(column))
            continue;
        // `next` counts shown kinds as RebuildColumnMaps does, so it is the index the new column
        // must take. With kinds 0, 2, 3 present and kind 1 returning, kind 1 goes in at 1 and the
        // others move to 2 and 3.
        if (!std::binary_search(remaining.begin(), remaining.end(), static_cast<int>(kind))) {
            InsertColumnOfKind(static_cast<int>(kind), next);
            changed = true;
        }
        ++next;
    }
    if (!changed)
        return;
    RebuildColumnMaps();
    NumberSubItems();
    ApplyColumnOrder();
    FollowSortArrow(arrowKind);
}

// Three cases: a shown column of no width gets its width back, a shown one is hidden, and a hidden
// one returns. A masked column is left alone.
void CStudiesListCtrl::ToggleColumn(int kind)
{
    if (kind < 0 || kind >= m_columnCount)
        return;
    ColumnRecord& column = m_columns[static_cast<std::size_t>(kind)];
    if (IsMasked(column))
        return;
    const int visibleIndex = m_columnToVisible[static_cast<std::size_t>(kind)];
    if (column.visible && column.width <= 0) {
        // Narrowed to nothing, the column is still shown: choosing it brings its width back.
        column.width = DefaultColumnWidth(column.title);
        if (visibleIndex >= 0)
            SetColumnWidth(visibleIndex, column.width);
        return;
    }
    const int arrowKind = SortArrowKind();
    if (column.visible) {
        // The index comes from the old map, so the column is deleted before the maps are rebuilt.
        if (visibleIndex >= 0)
            DeleteColumn(visibleIndex);
        column.visible = false;
        RebuildColumnMaps();
        NumberSubItems();
        ApplyColumnOrder();
        FollowSortArrow(arrowKind);
        return;
    }
    column.visible = true;
    if (column.width <= 0)
        column.width = DefaultColumnWidth(column.title);
    // Here the maps are rebuilt before the window changes, the reverse of hiding, because the new
    // column's index is known only from the new map.
    RebuildColumnMaps();
    InsertColumnOfKind(kind, m_columnToVisible[static_cast<std::size_t>(kind)]);
    NumberSubItems();
    ApplyColumnOrder();
    FollowSortArrow(arrowKind);
}

// The key's sign is the direction and its magnitude the visible index plus the offset. With an
// offset of 1, key -3 means visible column 2, descending. No key, or one outside the map, gives
// -1.
int CStudiesListCtrl::SortArrowKind() const
{
    const std::int64_t key = GetSortKey();
    const std::int64_t visible = (key < 0 ? -key : key) - GetSortKeyOffset();
    if (key == 0 || visible < 0 || visible >= static_cast<std::int64_t>(m_visibleToColumn.size()))
        return -1;
    return m_visibleToColumn[static_cast<std::size_t>(visible)];
}

// Puts the arrow back on a kind noted before the columns changed. The direction is read from the
// old key before PlaceSortArrow clears it.
void CStudiesListCtrl::FollowSortArrow(int kind)
{
    if (kind < 0 || kind >= m_columnCount)
        return;
    PlaceSortArrow(kind, GetSortKey() < 0);
}

// Clears the arrow first, so every early return leaves the list without one. With an offset of 1,
// a kind at visible index 3 gets key 4, or -4 when descending; a hidden kind gets 2 or -2.
void CStudiesListCtrl::PlaceSortArrow(int kind, bool descending)
{
    const int offset = GetSortKeyOffset();
    SetSortArrow(0, offset);
    if (kind <= 0 || static_cast<std::size_t>(kind) >= m_columnToVisible.size())
        return;
    // The sorted column hidden, the arrow goes to the first data column; the rows keep their
    // order all the same.
    const int shownAt = m_columnToVisible[static_cast<std::size_t>(kind)];
    if (shownAt == 0)
        return;
    const int key = (shownAt > 0 ? shownAt : 1) + offset;
    SetSortArrow(descending ? -key : key, offset);
}

// Shown columns trade positions only among themselves, so hidden ones keep theirs. Take kinds 0 to
// 3 at positions 0 to 3 with kind 1 hidden: dragging kind 3 before kind 2 gives kind 3 position 2
// and kind 2 position 3, and kind 1 keeps 1. The early returns on failure leave the flag set, so
// the next call tries again.
void CStudiesListCtrl::SyncColumnPositions()
{
    if (!m_columnsReordered)
        return;
    const int items = GetColumnCount();
    if (items > m_columnCount)
        return;
    std::vector<int> order(static_cast<std::size_t>(items));
    if (items > 0 && !GetColumnOrderArray(order.data(), items))
        return;
    std::vector<int> positions;
    for (const ColumnRecord& column : m_columns)
        if (column.visible && !IsMasked(column))
            positions.push_back(column.position);
    std::sort(positions.begin(), positions.end());
    for (std::size_t slot = 0; slot < order.size() && slot < positions.size(); ++slot) {
        const int kind = VisibleToColumn(order[slot]);
        if (order[slot] >= 0 && kind >= 0 && kind < m_columnCount)
            m_columns[static_cast<std::size_t>(kind)].position = positions[slot];
    }
    m_columnsReordered = false;
}

void CStudiesListCtrl::ShowHeaderMenu()
{
    if (m_columnCount < 1)
        return;
    // A drag changes only the header until now; the menu is sorted by the records' positions and
    // must see it.
    SyncColumnPositions();
    std::vector<int> kinds;
    // Kind 0, the column of icons and expanders, is never offered for hiding.
    for (int kind = 1; kind < m_columnCount; ++kind)
        if (!IsMasked(m_columns[static_cast<std::size_t>(kind)]))
            kinds.push_back(kind);
    std::stable_sort(kinds.begin(), kinds.end(), [this](int a, int b) {
        return m_columns[static_cast<std::size_t>(a)].position < m_columns[static_cast<std::size_t>(b)].position;
    });
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (const int kind : kinds) {
        const ColumnRecord& column = m_columns[static_cast<std::size_t>(kind)];
        const std::wstring title = LoadResourceStringPart(static_cast<UINT>(column.title), -1);
        // A column narrowed to nothing appears unchecked, in line with ToggleColumn, which widens
        // it again instead of hiding it.
        const UINT checked = column.visible && column.width > 0 ? MF_CHECKED : MF_UNCHECKED;
        menu.AppendMenu(MF_STRING | checked, ID_ST_LIST_HDR_FIRST + static_cast<UINT>(kind), title.c_str());
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // The manager answers the choice instead of sending it, so the list gets it as its own
    // command once the menu is gone.
    const UINT command = TrackPopupMenuOfApplication(menu.GetSafeHmenu(), cursor.x, cursor.y, this);
    menu.DestroyMenu();
    if (command != 0 && m_hWnd != nullptr)
        SendMessage(WM_COMMAND, command, 0);
}

// The stored key is a signed kind, unlike the arrow's key, which counts visible columns; it
// therefore stays valid when columns are hidden.
void CStudiesListCtrl::OnColumnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
    const int kind = VisibleToColumn(click->iSubItem);
    // No sort key names the source column.
    if (kind <= 0 || kind == browser::kSourceNameColumn)
        return;
    std::string listName;
    if (!FindSortListName(listName))
        return;
    const int stored = m_owner != nullptr ? Settings::GetDicomListSortColumn(listName) : 0;
    // A stored key is outside input: its magnitude is taken without overflow.
    const std::int64_t storedColumn = stored < 0 ? -static_cast<std::int64_t>(stored) : stored;
    // Clicking the sorted column flips the direction, and another column keeps it: from 3, a click
    // on 3 stores -3, and a click on 5 then stores -5.
    int key = kind;
    if (kind == storedColumn)
        key = -stored;
    else if (stored < 0)
        key = -kind;
    if (m_owner != nullptr)
        Settings::SetDicomListSortColumn(listName, key);
    RefillRows();
    RememberPosition(nullptr);
    Invalidate();
}

// Undoes the numbering of ShowHeaderMenu, where an entry's command is the first identifier plus
// the kind. ToggleColumn drops a kind outside the table.
void CStudiesListCtrl::OnToggleColumn(UINT id)
{
    ToggleColumn(static_cast<int>(id - ID_ST_LIST_HDR_FIRST));
}

void CStudiesListCtrl::OnUpdateToggleColumn(CCmdUI* command)
{
    command->Enable(TRUE);
}

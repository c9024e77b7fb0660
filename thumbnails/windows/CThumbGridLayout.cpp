// The cells of a grid: which items get one, how rows, columns and cell side follow from the
// strip the block offers, and where a cell and the display-items button lie.
#include "thumbnails/windows/CThumbGrid.h"

#include "platform/mfc/core/CGlobalData.h"
#include "settings/ThumbnailPaneSettings.h"
#include "thumbnails/model/CThumbItemInfo.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace {

// The number of cells a layout needs to hold `cells` in lines of `perLine`.
std::int64_t LinesFor(int cells, int perLine)
{
    return (static_cast<std::int64_t>(cells) + perLine - 1) / perLine;
}

}

const char* GetImageModeName(int mode)
{
    switch (mode) {
    case CThumbGrid::kImageModeFirst:
        return "First";
    case CThumbGrid::kImageModeFirstMiddleLast:
        return "FirstMiddleLast";
    case CThumbGrid::kImageModeAll:
        return "All";
    case 2:
        return "OneOf2";
    case 3:
        return "OneOf3";
    case 4:
        return "OneOf4";
    case 5:
        return "OneOf5";
    case 6:
        return "OneOf6";
    case 7:
        return "OneOf7";
    case 8:
        return "OneOf8";
    case 9:
        return "OneOf9";
    case 10:
        return "OneOf10";
    case CThumbGrid::kImageModeFirstMiddle:
        return "FirstMiddle";
    case CThumbGrid::kImageModeMiddle:
        return "Middle";
    default:
        return "Invalid";
    }
}

void CThumbGrid::ResetCellOrder()
{
    m_itemToCell.assign(m_items.size(), -1);
    m_cellToItem.assign(m_items.size(), -1);
    m_shownCount = 0;
}

int CThumbGrid::BuildCellOrder()
{
    ResetCellOrder();
    const int count = GetItemCount();
    if (count == 0)
        return 0;
    auto giveCell = [this](int item) {
        m_itemToCell[static_cast<std::size_t>(item)] = m_shownCount;
        m_cellToItem[static_cast<std::size_t>(m_shownCount)] = item;
        ++m_shownCount;
    };
    // The image mode comes from a setting and a notification that carry any value: a mode from
    // 2 up is a stride, one below "First" shows every item like "All".
    const int mode = m_imageMode < kImageModeFirst ? kImageModeAll : m_imageMode;
    int first = 0;
    for (const int groupEnd : m_groupEnds) {
        if (first >= count)
            break;
        const int last = std::min(groupEnd, count - 1);
        if (last >= first) {
            const int middle = first + (last - first + 1) / 2;
            const bool waveforms = m_items[static_cast<std::size_t>(first)].GetType() == DragThumbItem::kWaveform;
            switch (waveforms ? kImageModeAll : mode) {
            case kImageModeFirst:
                giveCell(first);
                break;
            case kImageModeFirstMiddleLast:
                giveCell(first);
                if (middle != first)
                    giveCell(middle);
                if (last != middle)
                    giveCell(last);
                break;
            case kImageModeAll:
                for (int i = first; i <= last; ++i)
                    giveCell(i);
                break;
            case kImageModeFirstMiddle:
                giveCell(first);
                if (middle != first)
                    giveCell(middle);
                break;
            case kImageModeMiddle:
                giveCell(middle);
                break;
            default:
                // 64 bits, so that a huge stride cannot wrap round into the group again.
                for (std::int64_t i = first; i <= last; i += mode)
                    giveCell(static_cast<int>(i));
                break;
            }
        }
        first = groupEnd + 1;
    }
    // Cells are given in ascending item order, so the first entries of the cell-to-item map are
    // the items with cells as an ascending set.
    UnplanGridExcept(std::span<const int>(m_cellToItem.data(), static_cast<std::size_t>(m_shownCount)));
    return m_shownCount;
}

void CThumbGrid::SetGridSize(int rows, int columns, int cellSize)
{
    m_rows = rows;
    m_columns = columns;
    if (cellSize != m_cellSize)
        std::fill(m_drawn.begin(), m_drawn.end(), false);
    m_cellSize = cellSize;
    if (cellSize <= m_cellBitmapSide)
        return;
    // Without a bitmap yet the next paint makes one of this side in the screen's depth.
    if (m_cellBitmap.GetSafeHandle() == nullptr) {
        m_cellBitmapSide = cellSize;
        return;
    }
    // The bitmap in use stays selected in the cell DC, where it cannot be deleted: the larger one
    // is made beside it (in its depth, which the DC takes from it), takes its place in the DC and
    // only then is the old one freed. When the larger one cannot be made, the old one stays with
    // its side, and the next layout asks again.
    CBitmap larger;
    if (!larger.CreateCompatibleBitmap(&m_cellDC, cellSize, cellSize))
        return;
    m_cellDC.SelectObject(&larger);
    m_cellBitmap.DeleteObject();
    m_cellBitmap.Attach(larger.Detach());
    m_cellBitmapSide = cellSize;
}

void CThumbGrid::Layout(RECT& strip, bool rowsGrow)
{
    const double scale = GetGlobalData().GetInterfaceScale();
    const int thumbnailsSize = Settings::GetThumbnailsSize();
    const int baseSize = static_cast<int>(thumbnailsSize * scale + 2.0);
    const int cells = BuildCellOrder();
    const int width = strip.right - strip.left;
    const int height = strip.bottom - strip.top;
    auto noLayout = [this] {
        SetGridSize(0, 0, 0);
        // A grid without cells offers no button either: its rectangle would stay clickable
        // over an empty window.
        m_displayItemsButton = RECT{};
    };
    if (cells < 1 || (rowsGrow && width > kMaxExtent) || (!rowsGrow && height > kMaxExtent)) {
        noLayout();
        return;
    }

    const RECT given = strip;
    std::int64_t rows = 0;
    std::int64_t columns = 0;
    int cellSize = 0;
    bool fits = false;
    for (int n = 1; !fits; ++n) {
        strip = given;
        cellSize = std::max(kMinCellSize, baseSize / n);
        std::int64_t extentWidth = 0;
        std::int64_t extentHeight = 0;
        if (rowsGrow) {
            columns = std::max(1, width / cellSize);
            rows = LinesFor(cells, static_cast<int>(columns));
            extentWidth = columns * cellSize;
            extentHeight = static_cast<std::int64_t>(strip.bottom - strip.top) + rows * cellSize + 4;
        } else {
            rows = std::max(1, height / cellSize);
            columns = LinesFor(cells, static_cast<int>(rows));
            extentWidth = static_cast<std::int64_t>(strip.right - strip.left) + columns * cellSize + 4;
            extentHeight = rows * cellSize;
        }
        fits = extentWidth <= kMaxExtent && extentHeight <= kMaxExtent;
        if (fits) {
            strip.right = strip.left + static_cast<int>(extentWidth);
            strip.bottom = strip.top + static_cast<int>(extentHeight);
        } else if (cellSize == kMinCellSize) {
            // Smaller cells are never tried: a grid this large gets no layout at all.
            strip = given;
            ResetCellOrder();
            UnplanGridExcept({});
            noLayout();
            return;
        }
    }
    SetGridSize(static_cast<int>(rows), static_cast<int>(columns), cellSize);

    if (m_imageMode == kImageModeAll || cells == GetItemCount()) {
        m_displayItemsButton = RECT{};
        return;
    }
    const int button = static_cast<int>(thumbnailsSize * scale * 0.25);
    const int rowsHeight = cellSize * m_rows;
    const int columnsWidth = cellSize * m_columns;
    if (!rowsGrow) {
        if (cells % m_rows == 0 || cellSize < button) {
            m_displayItemsButton = RECT{columnsWidth, rowsHeight - button, columnsWidth + button, rowsHeight};
            strip.right += button;
        } else {
            const int top = cellSize * (cells % m_rows);
            m_displayItemsButton = RECT{columnsWidth - button, top, columnsWidth, top + button};
        }
    } else if (cells % m_columns != 0 && cellSize >= button) {
        const int left = cellSize * (cells % m_columns);
        m_displayItemsButton = RECT{left, rowsHeight - button, left + button, rowsHeight};
    } else {
        m_displayItemsButton = RECT{0, rowsHeight, button, rowsHeight + button};
        strip.bottom += button;
    }
}

int CThumbGrid::GetItemCell(int item) const
{
    if (item < 0 || item >= static_cast<int>(m_itemToCell.size()))
        return -1;
    return m_itemToCell[static_cast<std::size_t>(item)];
}

int CThumbGrid::GetCellItem(int cell) const
{
    if (cell < 0 || cell >= m_shownCount)
        return -1;
    return m_cellToItem[static_cast<std::size_t>(cell)];
}

bool CThumbGrid::GetItemRect(int item, RECT& rect) const
{
    rect = RECT{};
    const int cell = GetItemCell(item);
    if (cell < 0)
        return false;
    const int side = m_cellSize;
    if (m_columnMajor) {
        if (m_rows <= 0)
            return false;
        const int column = cell / m_rows;
        const int row = cell % m_rows;
        rect = RECT{side * column - m_scrollOffset, side * row, side * (column + 1) - m_scrollOffset, side * (row + 1)};
    } else {
        if (m_columns <= 0)
            return false;
        const int column = cell % m_columns;
        const int row = cell / m_columns;
        rect = RECT{side * column, side * row - m_scrollOffset, side * (column + 1), side * (row + 1) - m_scrollOffset};
    }
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        rect = RECT{};
        return false;
    }
    return true;
}

int CThumbGrid::HitTest(POINT point) const
{
    const int side = m_cellSize;
    if (side == 0)
        return -1;
    if (m_columnMajor)
        point.x += m_scrollOffset;
    else
        point.y += m_scrollOffset;
    if (point.x < 0 || point.y < 0)
        return -1;
    const std::int64_t cell = m_columnMajor ? static_cast<std::int64_t>(point.x / side) * m_rows + point.y / side
                                            : static_cast<std::int64_t>(point.y / side) * m_columns + point.x / side;
    if (cell < 0 || cell >= m_shownCount)
        return -1;
    return m_cellToItem[static_cast<std::size_t>(cell)];
}

RECT* CThumbGrid::GetDisplayItemsButtonRect(RECT& rect) const
{
    rect = m_displayItemsButton;
    if (m_columnMajor) {
        rect.left -= m_scrollOffset;
        rect.right -= m_scrollOffset;
    } else {
        rect.top -= m_scrollOffset;
        rect.bottom -= m_scrollOffset;
    }
    return &rect;
}

/*
 * Lays out one layout as a flat map of numbered rectangles and paints that map with GDI. CalcRects
 * or SetRectsFromOwner first fixes the preview rectangle, then RecalcItems turns the private
 * layout copy into items for screens, segments and view cells, and Draw runs RecalcItems itself
 * before painting. ArrangeScreens serves both steps: CalcRects calls it for the size alone,
 * RecalcItems for the rectangles too. The shared m_dirty links them, raised when the layout or the
 * preview rectangle changes and lowered once the items are rebuilt. CalcRects also stores the
 * caption that DrawCaption paints later.
 */
#include "workspace/pickers/CLayoutPreview.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ThumbnailPaneSettings.h"
#include "settings/ViewToolSettings.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/PreviewRowHeights.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

namespace {

// Screen positions and monitor rows of stored layouts lie in 0 .. 32; a default screen carries
// -1. Anything else is taken as the nearest end so that the arrangement's tables stay small.
constexpr std::int32_t kMaxScreenPlace = 32;
// The largest split or view grid side drawn, as the applier of stored layouts allows.
constexpr std::int64_t kMaxGridSide = 32;

constexpr COLORREF kScreenOuterColour = RGB(160, 160, 160);
// The highlight shades apply to all screens and segments while nothing is dragged; during a drag
// only the dragged screen keeps them and the rest fall back to the plain shades.
constexpr COLORREF kScreenInnerHighlightColour = RGB(255, 255, 255);
constexpr COLORREF kScreenInnerColour = RGB(168, 168, 168);
constexpr COLORREF kSegmentHighlightColour = RGB(192, 192, 192);
constexpr COLORREF kSegmentColour = RGB(128, 128, 128);
constexpr COLORREF kViewCellFrameColour = RGB(128, 128, 192);
constexpr COLORREF kViewCellFillColour = RGB(0, 0, 0);
constexpr COLORREF kViewKindLabelColour = RGB(192, 192, 192);

struct FlagColour {
    std::int32_t bit;
    COLORREF colour;
};
// The order here is the order in which DrawFlags offers the flags a place, so in a cell too small
// for all of them the earlier entries win. Each `bit` is handed to the flag callback as it stands.
constexpr std::array<FlagColour, 5> kFlagColours{{
    {1, RGB(0, 191, 255)},
    {2, RGB(255, 255, 0)},
    {4, RGB(255, 69, 0)},
    {8, RGB(125, 255, 0)},
    {16, RGB(255, 0, 255)},
}};

std::int32_t HorizontalSpacing()
{
    return static_cast<std::int32_t>(Settings::GetLayoutHorizontalSpaceBetweenButtonItems());
}

std::int32_t VerticalSpacing()
{
    return static_cast<std::int32_t>(Settings::GetLayoutVerticalSpaceBetweenButtonItems());
}

// The result is used directly as a vector index, so it must never be negative: -1 becomes 0 and 40
// becomes 32.
std::int32_t ClampPlace(std::int32_t place)
{
    return std::clamp(place, 0, kMaxScreenPlace);
}

// A monitor side that is not a positive number would make a row of height 0 to divide by.
double DrawnAspect(double aspect)
{
    // NaN fails the first comparison and infinity the second test, so both become 1.0, as do 0 and
    // negative sides.
    return aspect > 0.0 && std::isfinite(aspect) ? aspect : 1.0;
}

// Sides read from a damaged file may be finite yet so far apart that a screen's pixel size, or
// the arrangement's natural width, passes any int; no preview is anywhere near this large.
constexpr double kMaxArrangedPixels = 65536.0;

// Cuts towards zero; callers add 0.5 beforehand to round, so 37.5 arrives as 38.0 and gives 38.
std::int32_t TruncatedPixels(double pixels)
{
    // std::clamp passes NaN through, and converting NaN to an integer is undefined, so it has to
    // be caught first.
    if (std::isnan(pixels))
        return 0;
    // The clamp must come before the cast, since converting a double outside the range of the
    // integer is undefined too.
    return static_cast<std::int32_t>(std::clamp(pixels, -kMaxArrangedPixels, kMaxArrangedPixels));
}

// Limits a split to the fraction 0 .. 1 of the parent's side, so a child's edge cannot leave the
// parent's area. NaN fails the comparison and gives 0.
double DrawnSplit(double split)
{
    return split >= 0.0 ? std::min(split, 1.0) : 0.0;
}

// ArrangeScreens and RecalcItems both filter through this test, so that every screen given an item
// has also been arranged.
bool IsDrawnScreen(const Layouts::SCREEN* screen)
{
    return screen != nullptr && screen->kind != Layouts::SCREEN::kNoWorkingAreaKind;
}

// Stricter than an empty rectangle: one with zero width but a height of 50 is not a zero
// rectangle. All four zeros mark a preview that has not been set and an arrangement place without
// a screen.
bool IsZeroRect(const RECT& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

// A screen missing from the map goes to column 0, and a stored -1 is clamped to the same column.
std::int32_t PositionOf(const std::map<const Layouts::SCREEN*, std::int32_t>& positions, const Layouts::SCREEN* screen)
{
    const auto found = positions.find(screen);
    return ClampPlace(found != positions.end() ? found->second : 0);
}

// Null means that no label is drawn. That covers kind 0, which AddViewCells gives to cells where
// it finds no view.
const wchar_t* ViewKindLabel(std::int32_t viewKind)
{
    switch (viewKind) {
    case 1:
    case 7:
        return L"A";
    case 2:
        return L"S";
    case 3:
    case 9:
        return L"C";
    case 4:
        return L"3D";
    case 5:
        return L"M";
    case 6:
        return L"QA";
    case 8:
        return L"B";
    case 10:
    case 11:
        return L"CPR";
    default:
        return nullptr;
    }
}

// One segment of a split tree waiting to be visited, with the area it is drawn in.
struct PendingSegment {
    // Borrowed from m_layout, which must stay unchanged while the walk in RecalcItems runs.
    const Layouts::SEGMENT* segment;
    CRect area;
};

}

CLayoutPreview::CLayoutPreview(const Layouts::LAYOUTINFO* layout, CWnd* owner)
    : m_layout(layout != nullptr ? layout->Clone() : nullptr), m_owner(owner)
{
}

CLayoutPreview::~CLayoutPreview()
{
    // The owner is not deleted here: it is the derived window, whose own part is already destroyed
    // by now.
    m_owner = nullptr;
}

std::int32_t CLayoutPreview::AddItem(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                     std::int32_t type, std::int32_t index, std::int32_t number,
                                     std::int32_t firstPosition, std::int32_t secondPosition, bool hasPosition,
                                     std::int32_t viewKind)
{
    // The counter is raised before use, so after Reset the first id is 2. Ids have to stay above 0
    // because Draw reads a dragged id of 0 or less as no drag.
    ++m_nextItemId;
    ITEM_S& item = m_items[m_nextItemId];
    item.rect = RECT{left, top, right, bottom};
    item.type = type;
    // The slot takes `number` before `index`, the reverse of this method's own parameters; both
    // are integers, so the compiler would not notice a swap.
    item.slot = CHPSequenceID(number, index, firstPosition, secondPosition, hasPosition, false);
    item.viewKind = viewKind;
    return m_nextItemId;
}

// Clears what RecalcItems builds and ends a running drag. The layout, both rectangles, the caption
// and the flag callback survive.
void CLayoutPreview::Reset()
{
    m_items.clear();
    m_nextItemId = 1;
    m_dirty = true;
    m_draggedScreenId = -1;
    m_dragOutside = false;
    m_screens.clear();
}

// The picture is not marked dirty, because Draw asks the callback anew for each cell and no item
// depends on it. `userData` is only stored and handed back, so it has to stay valid as long as the
// callback is set.
void CLayoutPreview::SetFlagCallback(void* userData, FlagCallback callback)
{
    m_flagUserData = userData;
    m_flagCallback = callback;
}

void CLayoutPreview::SetLayout(const Layouts::LAYOUTINFO* layout)
{
    // The clone is made before the former copy is released, so the pointer from GetLayout may be
    // passed in. Such pointers are invalid afterwards.
    m_layout = layout != nullptr ? layout->Clone() : nullptr;
    m_dirty = true;
}

// Everything is cleared first, so without a live window both rectangles stay zero and RecalcItems
// waits.
void CLayoutPreview::SetRectsFromOwner()
{
    m_caption.clear();
    m_outerRect = RECT{};
    m_previewRect = RECT{};
    m_dirty = true;
    if (m_owner == nullptr || m_owner->GetSafeHwnd() == nullptr || !::IsWindow(m_owner->GetSafeHwnd()))
        return;
    CRect outer;
    m_owner->GetWindowRect(&outer);
    // The whole window rectangle is moved into client coordinates, so a window with a border of 2
    // pixels gets a left edge of -2.
    m_owner->ScreenToClient(&outer);
    m_outerRect = outer;
    outer.DeflateRect(HorizontalSpacing(), VerticalSpacing());
    m_previewRect = outer;
}

void CLayoutPreview::CalcRects(RECT& bounds, const RECT& margins, CDC* dc, const wchar_t* text, std::int32_t alignment)
{
    // Kept for the comparison near the end: calling again with the same outcome must not force a
    // rebuild of the items.
    const CRect previousPreview = m_previewRect;
    m_caption.clear();
    m_outerRect = RECT{};
    m_previewRect = RECT{};
    // Without a layout `bounds` is left as given, while the caption and both rectangles stay
    // cleared.
    if (!m_layout)
        return;

    std::int32_t topMargin = margins.top;
    std::int32_t captionHeight = 0;
    if (dc != nullptr && text != nullptr && text[0] != L'\0') {
        // GetCaptionHeight measures m_caption rather than a parameter, so the text has to be
        // stored before the call.
        m_caption = text;
        captionHeight = GetCaptionHeight(dc);
        // No height means no caption font or a failed measurement; dropping the text then makes
        // DrawCaption do nothing.
        if (captionHeight <= 0)
            m_caption.clear();
        else
            captionHeight += 2 * VerticalSpacing();
    }
    // The caption strip takes the place of the top margin and is not added to it. With a margin of
    // 10, a text height of 13 and a spacing of 4, the strip is 13 + 2 * 4 = 21 and the top margin
    // becomes 21.
    topMargin = std::max(topMargin, captionHeight);

    const CRect given(bounds);
    // A given width of 0 leaves 0 available, which ArrangeScreens reads as no limit on the width.
    const std::int32_t availableWidth = given.Width() > 0 ? given.Width() - margins.left - margins.right : 0;
    const std::int32_t availableHeight = given.Height() > 0 ? given.Height() - margins.bottom - topMargin : 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    ArrangeScreens(width, height, availableWidth, availableHeight, nullptr);

    std::int32_t right = given.right;
    // Equal left and right edges ask for a width that follows from the arrangement. With left 10,
    // margins of 5 and 5 and an arrangement 120 wide, right becomes 140.
    if (given.left == given.right)
        right = given.left + margins.left + margins.right + width;
    m_outerRect = RECT{given.left, given.top, right, given.bottom};

    std::int32_t x = 0;
    // Values other than 0 and 2 centre the arrangement between the outer edges, without regard to
    // the margins: edges 0 and 200 with a width of 120 give x = 40.
    if (alignment == 0)
        x = given.left + margins.left;
    else if (alignment == 2)
        x = right - width - margins.right;
    else
        x = given.left + (right - given.left - width) / 2;
    const std::int32_t y = given.top + topMargin;
    m_previewRect = RECT{x, y, x + width, y + height};
    if (!previousPreview.EqualRect(m_previewRect))
        m_dirty = true;

    // The answer fits the arrangement and its margins closely, whereas m_outerRect keeps the full
    // given height.
    bounds = RECT{x - margins.left, m_outerRect.top, m_previewRect.right + margins.right,
                  m_previewRect.bottom + margins.bottom};
}

std::map<const Layouts::SCREEN*, std::int32_t> CLayoutPreview::GetScreenPositions() const
{
    std::map<const Layouts::SCREEN*, std::int32_t> positions;
    if (!m_layout)
        return positions;
    CMonitorScreensConfig assignment;
    BuildScreenAssignment(*m_layout, assignment, nullptr);
    // With a monitor assignment, the screens are numbered from 1 on through all lists in turn:
    // lists {3, 0} and {1} put screen 3 at 1, screen 0 at 2 and screen 1 at 3. Column 0 stays free
    // for screens the assignment leaves out, which PositionOf places there.
    if (m_layout->GetMonitorConfig(assignment)) {
        std::int32_t position = 0;
        for (const std::vector<std::int32_t>& list : assignment.screenLists) {
            for (const std::int32_t screenIndex : list) {
                // Counted even when the index names no screen. The column left empty costs
                // nothing, as ArrangeScreens gives it neither width nor gap.
                ++position;
                if (const Layouts::SCREEN* screen = m_layout->GetScreen(screenIndex))
                    positions[screen] = position;
            }
        }
        return positions;
    }
    // Without an assignment the stored columns are used as they are, possibly -1; PositionOf
    // clamps them when they are read.
    for (const std::unique_ptr<Layouts::SCREEN>& screen : m_layout->screens) {
        if (screen)
            positions[screen.get()] = screen->monitorColumn;
    }
    return positions;
}

void CLayoutPreview::ArrangeScreens(std::int32_t& width, std::int32_t& height, std::int32_t availableWidth,
                                    std::int32_t availableHeight, std::vector<std::vector<RECT>>* lists) const
{
    ArrangeScreens(width, height, availableWidth, availableHeight, lists, GetScreenPositions());
}

// Works in three steps: row heights from the available height, then one common shrink factor if
// the columns are too wide, then offsets that centre each screen in its column and row. The
// rectangles start at 0, 0 and the caller moves them.
void CLayoutPreview::ArrangeScreens(std::int32_t& width, std::int32_t& height, std::int32_t availableWidth,
                                    std::int32_t availableHeight, std::vector<std::vector<RECT>>* lists,
                                    const ScreenPositions& positions) const
{
    // Set before the early returns, so a layout with nothing to draw answers an empty size.
    width = 0;
    height = 0;
    if (lists != nullptr)
        lists->assign(1, std::vector<RECT>(1, RECT{}));
    if (!m_layout)
        return;
    const std::int32_t hs = HorizontalSpacing();
    const std::int32_t vs = VerticalSpacing();

    // A snapshot with the places already clamped and the sides already positive, so the later
    // loops can index and divide by them without further tests.
    struct Drawn {
        std::int32_t position;
        std::int32_t row;
        double aspectX;
        double aspectY;
    };
    std::vector<Drawn> drawn;
    std::int32_t lastPosition = 0;
    std::int32_t lastRow = 0;
    for (const std::unique_ptr<Layouts::SCREEN>& screen : m_layout->screens) {
        if (!IsDrawnScreen(screen.get()))
            continue;
        const Drawn entry{PositionOf(positions, screen.get()), ClampPlace(screen->monitorRow),
                          DrawnAspect(screen->aspectX), DrawnAspect(screen->aspectY)};
        lastPosition = std::max(lastPosition, entry.position);
        lastRow = std::max(lastRow, entry.row);
        drawn.push_back(entry);
    }
    if (drawn.empty())
        return;

    const auto columnCount = static_cast<std::size_t>(lastPosition) + 1;
    const auto rowCount = static_cast<std::size_t>(lastRow) + 1;
    std::vector<double> columnWidths(columnCount, 0.0);
    std::vector<double> rowHeights(rowCount, 0.0);
    for (const Drawn& entry : drawn) {
        // A row is as high as its tallest screen and a column as wide as its widest. An entry
        // still 0 afterwards has no screen, because drawn sides are above 0.
        rowHeights[entry.row] = std::max(rowHeights[entry.row], entry.aspectY);
        columnWidths[entry.position] = std::max(columnWidths[entry.position], entry.aspectX);
    }

    std::int32_t filledRows = 0;
    double heightSum = 0.0;
    for (const double rowHeight : rowHeights) {
        if (rowHeight > 0.0) {
            ++filledRows;
            heightSum += rowHeight;
        }
    }
    // Pixels for one unit of a monitor side. With 104 available, a spacing of 4 and two rows of
    // side 1, this is (104 - 4) / 2 = 50. The sum cannot be 0, as at least one screen is drawn.
    const double unit = static_cast<double>(availableHeight - vs * (filledRows - 1)) / heightSum;

    std::vector<std::int32_t> rowPixels(rowCount, 0);
    // Starting one spacing below zero makes n rows count n - 1 gaps: -4 + 54 + 54 = 104 for two
    // rows of 50 pixels.
    std::int32_t sum = -vs;
    for (std::size_t row = 0; row < rowCount; ++row) {
        if (rowHeights[row] > 0.0) {
            rowPixels[row] = TruncatedPixels(rowHeights[row] * unit + 0.5);
            sum += rowPixels[row] + vs;
        }
    }

    // A very low row can round to 0 pixels although it holds a screen, so the pixel heights alone
    // would not tell filled rows from empty ones.
    std::vector<bool> filled(rowCount, false);
    for (std::size_t row = 0; row < rowCount; ++row)
        filled[row] = rowHeights[row] > 0.0;
    SpreadRowDifference(rowPixels, filled, sum, availableHeight);

    // Stays 1.0 when no width limit is given; the height alone then sets the scale.
    double shrink = 1.0;
    if (availableWidth > 0) {
        double widthSum = 0.0;
        std::int32_t usedColumns = 0;
        for (const double columnWidth : columnWidths) {
            if (columnWidth > 0.0) {
                widthSum += columnWidth;
                ++usedColumns;
            }
        }
        // Truncated as a double: the same value while it fits an int, and still comparable when
        // extreme sides put it beyond one. No natural width means nothing to shrink.
        const double natural = std::trunc(widthSum * unit);
        // Gaps keep their full size, so only what they leave is open to the screens. A natural
        // width of 400 in a room of 300 gives a factor of 0.75.
        const std::int32_t room = availableWidth - hs * (usedColumns - 1);
        if (natural != 0.0 && natural > room)
            shrink = room / natural;
    }

    std::vector<std::int32_t> columnPixels(columnCount, 0);
    if (lists != nullptr)
        lists->assign(columnCount, std::vector<RECT>(rowCount, RECT{}));
    for (const Drawn& entry : drawn) {
        const double rowHeight = rowHeights[entry.row];
        const std::int32_t rowPx = rowPixels[entry.row];
        // Both sides take the same factors, which keeps the monitor's proportions. A 1.6 x 1.0
        // screen in a row of side 1.0 and 50 pixels, shrunk by 0.75, becomes 60 x 38.
        const std::int32_t screenWidth = TruncatedPixels(entry.aspectX / rowHeight * rowPx * shrink + 0.5);
        const std::int32_t screenHeight = TruncatedPixels(entry.aspectY / rowHeight * rowPx * shrink + 0.5);
        columnPixels[entry.position] = std::max(columnPixels[entry.position], screenWidth);
        // Screens with the same position and row share this one rectangle, and the last one sets
        // it.
        if (lists != nullptr)
            (*lists)[entry.position][entry.row] = RECT{0, 0, screenWidth, screenHeight};
    }

    // A second pass is needed because a column's width is known only after all its screens have
    // been sized.
    std::int32_t x = 0;
    for (std::size_t column = 0; column < columnCount; ++column) {
        if (lists != nullptr) {
            std::int32_t y = 0;
            for (std::size_t row = 0; row < rowCount; ++row) {
                RECT& rect = (*lists)[column][row];
                if (!IsZeroRect(rect)) {
                    // Centres the screen in its column and row, then moves it to their start: 40
                    // pixels in a column of 60 that starts at 64 gives a left edge of 74. Rows
                    // keep their unshrunk height, so shrunk screens are centred in it.
                    CRect moved(rect);
                    moved.OffsetRect((rect.left + columnPixels[column] - rect.right) / 2 + x,
                                     (rect.top + rowPixels[row] - rect.bottom) / 2 + y);
                    rect = moved;
                }
                // Empty rows add no gap, matching the way `sum` was built.
                if (rowPixels[row] > 0)
                    y += rowPixels[row] + vs;
            }
        }
        if (columnPixels[column] > 0)
            x += columnPixels[column] + hs;
    }
    // Takes back the gap after the last column: columns of 60 and 40 with a spacing of 4 leave x
    // at 108 and a width of 104.
    width = x - hs;
    height = sum;
}

void CLayoutPreview::RecalcItems()
{
    // Returning here leaves m_dirty raised, so a call made before the preview rectangle is known
    // is made up for by a later one.
    if (!m_dirty || !m_layout || IsZeroRect(m_previewRect))
        return;
    // Ids restart with each rebuild, so an item id must not be kept across one.
    Reset();
    const CRect preview(m_previewRect);
    std::vector<std::vector<RECT>> lists;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Used for the arrangement and again for the walk below; both have to see the same columns for
    // the lookups in `lists` to match.
    const ScreenPositions positions = GetScreenPositions();
    ArrangeScreens(width, height, preview.Width(), preview.Height(), &lists, positions);
    // SetRectsFromOwner takes the preview from the window, whatever the arrangement needs, so the
    // rest is split here: 200 pixels in a preview 300 wide with left edge 10 start at 60.
    const std::int32_t originX = preview.left + (preview.Width() - width) / 2;
    const std::int32_t originY = preview.top + (preview.Height() - height) / 2;

    std::set<std::int32_t> usedPositions;
    for (std::size_t screenIndex = 0; screenIndex < m_layout->screens.size(); ++screenIndex) {
        const Layouts::SCREEN* screen = m_layout->screens[screenIndex].get();
        if (!IsDrawnScreen(screen))
            continue;
        const std::int32_t position = PositionOf(positions, screen);
        const std::int32_t row = ClampPlace(screen->monitorRow);
        if (static_cast<std::size_t>(position) >= lists.size() ||
            static_cast<std::size_t>(row) >= lists[static_cast<std::size_t>(position)].size())
            continue;
        CRect rect(lists[static_cast<std::size_t>(position)][static_cast<std::size_t>(row)]);
        // A screen whose rectangle came out empty (no room for it) is left out.
        if (rect.IsRectEmpty())
            continue;
        rect.OffsetRect(originX, originY);
        const std::int32_t id =
            AddItem(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1, kScreenItem, -1, 0, -1, -1, false, 0);
        // Keeps the index into m_layout->screens, which still counts the skipped screens. The
        // rectangle is a second copy: dragging moves this one while the item stays, and Draw takes
        // the shift from their difference.
        m_screens.emplace_back(id, static_cast<std::int32_t>(screenIndex), m_items[id].rect, position);
        usedPositions.insert(position);
        if (!screen->root)
            continue;

        // One pixel in from the screen item, which is where Draw puts the screen's inner frame.
        // The screen has the lower id and is painted after its segments, so that frame covers
        // their outer border.
        CRect rootArea(m_items[id].rect);
        rootArea.DeflateRect(1, 1);
        std::vector<PendingSegment> stack{{screen->root.get(), rootArea}};
        while (!stack.empty()) {
            // A copy, since popping and the pushes further down would leave a reference into the
            // vector dangling.
            const PendingSegment visit = stack.back();
            stack.pop_back();
            const Layouts::SEGMENT& segment = *visit.segment;
            const CRect& area = visit.area;
            const std::int32_t areaWidth = area.Width();
            const std::int32_t areaHeight = area.Height();
            // Only leaves become segment items; a node with children just divides its area among
            // them.
            if (!segment.children.empty()) {
                // Only the children that fall inside the node's grid are read; a grid wider than
                // its children needs no more edges than there are children.
                const auto childCount = static_cast<std::int64_t>(segment.children.size());
                // At least 1, so the remainder and division below never divide by 0. The upper
                // bound is at least 1 as well, because this branch has a child, and std::clamp
                // needs its limits in order.
                const std::int64_t columns =
                    std::clamp<std::int64_t>(segment.columns, 1, std::min(kMaxGridSide, childCount));
                const std::int64_t rows = std::clamp<std::int64_t>(segment.rows, 1, kMaxGridSide);
                std::vector<std::int32_t> edgesX(static_cast<std::size_t>(columns) + 1, 0);
                std::vector<std::int32_t> edgesY(static_cast<std::size_t>(rows) + 1, 0);
                for (std::int64_t child = 0; child < childCount && child < columns * rows; ++child) {
                    const Layouts::SEGMENT* node = segment.children[static_cast<std::size_t>(child)].get();
                    if (node == nullptr)
                        continue;
                    // Children fill the grid row by row: with 3 columns, child 5 lies in column 2
                    // of row 1.
                    const auto gridColumn = static_cast<std::size_t>(child % columns);
                    const auto gridRow = static_cast<std::size_t>(child / columns);
                    // A split is the far edge as a fraction of the parent's side, not the child's
                    // own size: in a width of 200, splits of 0.5 and 1.0 give the spans 0 .. 100
                    // and 100 .. 200. The near edge was written by the preceding column or row, so
                    // children must be visited in order.
                    edgesX[gridColumn + 1] = static_cast<std::int32_t>(areaWidth * DrawnSplit(node->splitX));
                    edgesY[gridRow + 1] = static_cast<std::int32_t>(areaHeight * DrawnSplit(node->splitY));
                    stack.push_back({node, CRect(area.left + edgesX[gridColumn], area.top + edgesY[gridRow],
                                                 area.left + edgesX[gridColumn + 1], area.top + edgesY[gridRow + 1])});
                }
            } else {
                AddItem(area.left, area.top, area.right, area.bottom, kSegmentItem, segment.groupIndex, segment.id, -1,
                        -1, false, 0);
            }
            // Called for inner nodes too; a segment without views adds nothing. Following the
            // segment item, the cells get higher ids and so are painted beneath its frame.
            AddViewCells(segment, area);
        }
    }

    // Screens can be reordered only when there are at least two, each in a column of its own and
    // all in one monitor row. Otherwise the list is emptied, while the items stay and are still
    // drawn.
    if (m_screens.size() != usedPositions.size() || m_screens.size() < 2 ||
        std::any_of(m_screens.begin(), m_screens.end(), [this](const SCREEN_S& record) {
            return m_layout->screens[static_cast<std::size_t>(record.screenIndex)]->monitorRow !=
                   m_layout->screens[static_cast<std::size_t>(m_screens.front().screenIndex)]->monitorRow;
        }))
        m_screens.clear();
    std::stable_sort(m_screens.begin(), m_screens.end(),
                     [](const SCREEN_S& a, const SCREEN_S& b) { return a.rect.left < b.rect.left; });
    m_dirty = false;
}

void CLayoutPreview::AddViewCells(const Layouts::SEGMENT& segment, const RECT& area)
{
    // Held in 64 bits so that the difference of two extreme 32-bit places, plus 1, cannot
    // overflow.
    std::int64_t firstColumn = 0;
    std::int64_t lastColumn = 0;
    std::int64_t firstRow = 0;
    std::int64_t lastRow = 0;
    bool any = false;
    std::set<C2D> pinned;
    std::map<C2D, std::int32_t> kinds;
    for (const std::unique_ptr<Layouts::VIEW>& view : segment.views) {
        if (!view)
            continue;
        // The first view sets both ends, so the range is not stretched to include 0 when the views
        // start further on.
        if (!any) {
            firstColumn = lastColumn = view->column;
            firstRow = lastRow = view->row;
            any = true;
        }
        firstColumn = std::min<std::int64_t>(firstColumn, view->column);
        lastColumn = std::max<std::int64_t>(lastColumn, view->column);
        firstRow = std::min<std::int64_t>(firstRow, view->row);
        lastRow = std::max<std::int64_t>(lastRow, view->row);
        // When several views share a place, one pinned view is enough to pin it, whereas the kind
        // comes from the last view.
        if (view->pinned != 0)
            pinned.insert(C2D(view->column, view->row));
        kinds[C2D(view->column, view->row)] = view->contentKind;
    }
    // Also guarantees at least one column and one row for the divisions below.
    if (!any)
        return;
    const CRect cellArea(area);
    const auto columns = static_cast<std::int32_t>(std::min(lastColumn - firstColumn + 1, kMaxGridSide));
    const auto rows = static_cast<std::int32_t>(std::min(lastRow - firstRow + 1, kMaxGridSide));
    // Whole pixels only; the last edge is set to the full size and takes the remainder. A width of
    // 100 in 3 columns has a step of 33 and edges at 0, 33, 66 and 100.
    const std::int32_t stepX = cellArea.Width() / columns;
    const std::int32_t stepY = cellArea.Height() / rows;
    std::vector<std::int32_t> edgesX(static_cast<std::size_t>(columns) + 1, 0);
    std::vector<std::int32_t> edgesY(static_cast<std::size_t>(rows) + 1, 0);
    for (std::int32_t k = 1; k < columns; ++k)
        edgesX[static_cast<std::size_t>(k)] = edgesX[static_cast<std::size_t>(k) - 1] + stepX;
    edgesX[static_cast<std::size_t>(columns)] = cellArea.Width();
    for (std::int32_t l = 1; l < rows; ++l)
        edgesY[static_cast<std::size_t>(l)] = edgesY[static_cast<std::size_t>(l) - 1] + stepY;
    edgesY[static_cast<std::size_t>(rows)] = cellArea.Height();

    // Cells that are not last in their column or row reach one pixel further, so that neighbours
    // share their border line. Cells are looked up from column 0 and row 0.
    for (std::int32_t k = 0; k < columns; ++k) {
        for (std::int32_t l = 0; l < rows; ++l) {
            const C2D place(k, l);
            const auto kind = kinds.find(place);
            const auto ku = static_cast<std::size_t>(k);
            const auto lu = static_cast<std::size_t>(l);
            // With edges at 0, 33 and 66, the first cell ends at 34 and the second starts at 33,
            // so their frames overlap by one pixel.
            AddItem(cellArea.left + edgesX[ku], cellArea.top + edgesY[lu],
                    cellArea.left + edgesX[ku + 1] + (k + 1 < columns ? 1 : 0),
                    cellArea.top + edgesY[lu + 1] + (l + 1 < rows ? 1 : 0), kViewCellItem, segment.groupIndex,
                    segment.id, k, l, pinned.contains(place), kind != kinds.end() ? kind->second : 0);
        }
    }
}

void CLayoutPreview::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    RecalcItems();
    const HDC hdc = dc->GetSafeHdc();

    const platform::GdiHandle<HBRUSH> screenOuter(::CreateSolidBrush(kScreenOuterColour));
    const platform::GdiHandle<HBRUSH> screenInnerHighlight(::CreateSolidBrush(kScreenInnerHighlightColour));
    const platform::GdiHandle<HBRUSH> screenInner(::CreateSolidBrush(kScreenInnerColour));
    const platform::GdiHandle<HBRUSH> segmentHighlight(::CreateSolidBrush(kSegmentHighlightColour));
    const platform::GdiHandle<HBRUSH> segmentPlain(::CreateSolidBrush(kSegmentColour));
    const platform::GdiHandle<HBRUSH> cellFrame(::CreateSolidBrush(kViewCellFrameColour));
    const platform::GdiHandle<HBRUSH> cellFill(::CreateSolidBrush(kViewCellFillColour));
    // Filled in step with `flags`: the painting loop uses one index for both, so the two must keep
    // the same order.
    std::vector<platform::GdiHandle<HBRUSH>> flagBrushes;
    std::vector<FlagEntry> flags;
    for (const FlagColour& flag : kFlagColours) {
        flagBrushes.emplace_back(::CreateSolidBrush(flag.colour));
        flags.push_back(FlagEntry{flag.bit, RECT{}, flag.colour});
    }

    // Links a screen's original area with the distance it has been dragged, so that its segments
    // and cells can follow it.
    struct DragOffset {
        CRect area;
        POINT offset;
        std::int32_t itemId;
    };
    std::vector<DragOffset> offsets;
    const bool dragging = m_draggedScreenId > 0;
    if (dragging) {
        for (const SCREEN_S& record : m_screens) {
            const auto item = m_items.find(record.itemId);
            if (item == m_items.end())
                continue;
            const CRect area(item->second.rect);
            // While the drag is outside, all offsets are 0 and the screens appear at their
            // original places. Otherwise an item at left 10 whose record stands at 110 is shifted
            // by 100.
            const POINT offset =
                m_dragOutside ? POINT{0, 0} : POINT{record.rect.left - area.left, record.rect.top - area.top};
            offsets.push_back(DragOffset{area, offset, record.itemId});
        }
    }

    const bool builtIn = m_layout && m_layout->builtIn;
    // Runs from the highest id down. Screens are added before their segments and segments before
    // their cells, so frames are painted over what they enclose.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        const ITEM_S& item = it->second;
        if (item.type == kHiddenItem)
            continue;
        CRect rect(item.rect);
        bool highlighted = true;
        if (dragging) {
            highlighted = false;
            // An item belongs to the screen whose original area contains its centre. Corners would
            // not do, as PtInRect leaves out the right and bottom edges.
            const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            for (const DragOffset& entry : offsets) {
                if (entry.area.PtInRect(centre)) {
                    rect.OffsetRect(entry.offset);
                    highlighted = entry.itemId == m_draggedScreenId;
                    break;
                }
            }
        }
        switch (item.type) {
        case kScreenItem:
            ::FrameRect(hdc, &rect, screenOuter.Get());
            rect.DeflateRect(1, 1);
            ::FrameRect(hdc, &rect, highlighted ? screenInnerHighlight.Get() : screenInner.Get());
            break;
        case kSegmentItem:
            ::FrameRect(hdc, &rect, highlighted ? segmentHighlight.Get() : segmentPlain.Get());
            break;
        case kViewCellItem:
            // During a drag cells are plain black, and the flag callback is not asked.
            if (dragging) {
                ::FillRect(hdc, &rect, cellFill.Get());
                break;
            }
            ::FrameRect(hdc, &rect, cellFrame.Get());
            rect.DeflateRect(1, 1);
            ::FillRect(hdc, &rect, cellFill.Get());
            // DrawFlags also shrinks `rect` by the flag margin, even when it places nothing, so
            // with a callback set the label below has to fit the smaller area. Flags take
            // precedence, and only built-in layouts show a label.
            if (m_flagCallback != nullptr && DrawFlags(flags, rect, item.slot)) {
                for (std::size_t flag = 0; flag < flags.size(); ++flag) {
                    if (!CRect(flags[flag].rect).IsRectEmpty())
                        ::FillRect(hdc, &flags[flag].rect, flagBrushes[flag].Get());
                }
            } else if (builtIn) {
                DrawViewKindLabel(*dc, rect, item.viewKind);
            }
            break;
        default:
            break;
        }
    }
}

void CLayoutPreview::DrawViewKindLabel(CDC& dc, const RECT& cell, std::int32_t viewKind)
{
    const wchar_t* label = ViewKindLabel(viewKind);
    if (label == nullptr)
        return;
    const HDC hdc = dc.GetSafeHdc();
    const CRect cellRect(cell);
    // Selected before measuring, because DT_CALCRECT measures with the font currently in the DC.
    const HGDIOBJ previousFont = ::SelectObject(hdc, GetGlobalData().fontSmall.GetSafeHandle());
    CRect text(cellRect.left, cellRect.top, cellRect.left, cellRect.top);
    ::DrawTextW(hdc, label, -1, &text, DT_CALCRECT | DT_NOPREFIX);
    // A label that does not fit is left out as a whole instead of being drawn across the cell's
    // border.
    if (text.Width() <= cellRect.Width() && text.Height() <= cellRect.Height()) {
        text.OffsetRect((cellRect.Width() - text.Width()) / 2, (cellRect.Height() - text.Height()) / 2);
        const int previousMode = ::SetBkMode(hdc, TRANSPARENT);
        const COLORREF previousColour = ::SetTextColor(hdc, kViewKindLabelColour);
        ::DrawTextW(hdc, label, -1, &text, DT_NOPREFIX);
        ::SetTextColor(hdc, previousColour);
        ::SetBkMode(hdc, previousMode);
    }
    ::SelectObject(hdc, previousFont);
}

void CLayoutPreview::DrawCaption(CDC* dc, COLORREF textColour)
{
    if (dc == nullptr || m_caption.empty())
        return;
    // A height above 0 also proves that the caption font exists, which the unchecked
    // GetCaptionFont call below relies on.
    const std::int32_t captionHeight = GetCaptionHeight(dc);
    if (captionHeight <= 0)
        return;
    const double scale = GetGlobalData().GetInterfaceScale();
    CRect rect(m_outerRect);
    rect.DeflateRect(GetScaledLayoutButtonMargin(), static_cast<std::int32_t>(VerticalSpacing() * scale));
    // Replaces the bottom edge, so the vertical deflation above only moves the top: a top of 6 and
    // a text height of 13 give a bottom of 19.
    rect.bottom = rect.top + captionHeight;
    const HDC hdc = dc->GetSafeHdc();
    const HGDIOBJ previousFont = ::SelectObject(hdc, GetCaptionFont()->GetSafeHandle());
    const COLORREF previousColour = ::SetTextColor(hdc, textColour);
    const int previousMode = ::SetBkMode(hdc, TRANSPARENT);
    ::DrawTextW(hdc, m_caption.c_str(), -1, &rect, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    ::SetBkMode(hdc, previousMode);
    ::SetTextColor(hdc, previousColour);
    ::SelectObject(hdc, previousFont);
}

// Once made, the font is kept for the life of the preview, so a later change of the small
// interface font does not reach it. A failure is not remembered, and the next call tries again.
CFont* CLayoutPreview::GetCaptionFont()
{
    if (m_captionFont)
        return m_captionFont.get();
    LOGFONTW description{};
    if (GetGlobalData().fontSmall.GetLogFont(&description) == 0)
        return nullptr;
    // Keeps the caption's baseline horizontal whatever escapement the source font has.
    description.lfEscapement = 0;
    auto font = std::make_unique<CFont>();
    if (!font->CreateFontIndirect(&description))
        return nullptr;
    m_captionFont = std::move(font);
    return m_captionFont.get();
}

std::int32_t CLayoutPreview::GetCaptionHeight(CDC* dc)
{
    if (dc == nullptr)
        return 0;
    CFont* font = GetCaptionFont();
    if (font == nullptr)
        return 0;
    const HDC hdc = dc->GetSafeHdc();
    const HGDIOBJ previousFont = ::SelectObject(hdc, font->GetSafeHandle());
    // Zeroed so that a failed measurement answers a height of 0.
    SIZE extent{};
    ::GetTextExtentPoint32W(hdc, m_caption.c_str(), static_cast<int>(m_caption.size()), &extent);
    ::SelectObject(hdc, previousFont);
    return extent.cy;
}

// Flags that the callback refuses take up no place, so the accepted ones stand side by side from
// the top left corner. Without a callback nothing is placed and the answer is false.
bool CLayoutPreview::DrawFlags(std::vector<FlagEntry>& entries, RECT& cellRect, const CHPSequenceID& slot) const
{
    CRect area(cellRect);
    const auto margin = static_cast<std::int32_t>(Settings::GetHangingsCriteriasFlagsMargin());
    area.DeflateRect(margin, margin);
    cellRect = area;
    const auto flagSize = static_cast<std::int32_t>(Settings::GetHangingsCriteriasFlagSize());
    const auto padding = static_cast<std::int32_t>(Settings::GetHangingsCriteriasFlagPadding());
    const std::int32_t step = flagSize + padding;
    POINT position{area.left, area.top};
    std::int32_t placed = 0;
    for (FlagEntry& entry : entries) {
        entry.rect = RECT{};
        if (m_flagCallback == nullptr || !m_flagCallback(entry.flagBit, slot, m_flagUserData))
            continue;
        // Tests only the flag's top left corner, and placing ends at the first position outside
        // the area.
        if (!area.PtInRect(position))
            break;
        entry.rect = RECT{position.x, position.y, position.x + flagSize, position.y + flagSize};
        ++placed;
        position = NextFlagPosition(position, step, flagSize, area);
    }
    return placed > 0;
}

POINT CLayoutPreview::NextFlagPosition(POINT position, std::int32_t step, std::int32_t flagSize, const RECT& area)
{
    // The comparison is strict, so a flag that would end exactly at the right edge wraps. With
    // left 0, right 14, size 4 and step 5, the flag after x = 0 goes to 5 and the one after that
    // to x = 0 one step lower.
    if (position.x + step + flagSize < area.right)
        return POINT{position.x + step, position.y};
    return POINT{area.left, position.y + step};
}

std::int32_t GetScaledLayoutButtonSize()
{
    // The fraction is dropped, so 25 at a scale of 1.5 gives 37.
    return static_cast<std::int32_t>(static_cast<double>(Settings::GetLayoutButtonSize()) *
                                     GetGlobalData().GetInterfaceScale());
}

std::int32_t GetScaledLayoutButtonMargin()
{
    return static_cast<std::int32_t>(Settings::GetLayoutMarginInButton() * GetGlobalData().GetInterfaceScale());
}

namespace {

// Nothing to be proportional to: an even share each from `first` on, the last taking the rest.
void ShareEvenly(std::vector<std::int32_t>& weights, std::size_t first, std::int32_t total)
{
    // `first` must be below the size, or the count would be 0 and the division fail. A total of 10
    // for 3 entries gives 3, 3 and 4.
    const auto count = static_cast<std::int32_t>(weights.size() - first);
    const std::int32_t share = total / count;
    for (std::size_t index = first; index < weights.size(); ++index)
        weights[index] = share;
    weights.back() = total - share * (count - 1);
}

}

// Each weight takes its share of what is left, and both the total and the sum shrink as it goes.
// Weights 1, 1, 1 with a total of 10 become 3, 4, 3: 3.83 is cut to 3, then 7 / 2 + 0.5 gives 4,
// and the last takes the remaining 3. An empty list stays empty.
void DistributeProportionally(std::vector<std::int32_t>& weights, std::int32_t total)
{
    double sum = 0.0;
    for (const std::int32_t weight : weights)
        sum += weight;
    for (std::size_t index = 0; index < weights.size(); ++index) {
        // Weights that sum to 0, from the start or for the ones left, would be divided by 0.
        if (sum == 0.0) {
            ShareEvenly(weights, index, total);
            return;
        }
        // Saved before being overwritten, because the sum must drop by the old weight and the
        // total by the new value.
        const std::int32_t original = weights[index];
        const auto value = static_cast<std::int32_t>(total * static_cast<double>(original) / sum + 0.5);
        weights[index] = value;
        total -= value;
        sum -= original;
    }
}

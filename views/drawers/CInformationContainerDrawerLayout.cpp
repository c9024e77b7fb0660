// Where the children of a container lie: the grid laid out from their sizes before every paint,
// and mirrored for mammograms whose left edge is posterior.
#include "views/drawers/CInformationContainerDrawer.h"

#include "settings/DynamicTexts.h"
#include "views/base/CBaseView.h"
#include "views/drawers/CDynamicTextDrawer.h"
#include "views/drawers/OrientationTexts.h"
#include "views/image/DPView.h"

#include <algorithm>
#include <array>

namespace views {

namespace {

// The share of the client area's smaller side that a child of the default size takes.
constexpr double kDefaultSizeShare = 0.15;

constexpr int kLeft = 0;
constexpr int kCentre = 1;
constexpr int kRight = 2;
constexpr int kTop = 0;
constexpr int kMiddle = 1;
constexpr int kBottom = 2;

struct ChildSize {
    RECT returned{0, 0, 0, 0};
    int width = 0;
    int height = 0;
};

// The size the child asks for, -1 in either direction being the default size.
ChildSize SizeOf(CInformationDrawer& child, CDC* dc, int defaultSize)
{
    ChildSize size;
    child.GetSize(size.returned, dc);
    size.width = size.returned.right - size.returned.left;
    size.height = size.returned.bottom - size.returned.top;
    if (size.width == -1)
        size.width = defaultSize;
    if (size.height == -1)
        size.height = defaultSize;
    return size;
}

bool ShowsMammogram(CBaseView& view)
{
    auto* cell = dynamic_cast<DPView*>(&view);
    return cell != nullptr && cell->IsMammography();
}

}

void CInformationContainerDrawer::Layout(CDC* dc)
{
    if (m_view == nullptr)
        return;
    // Each paint of a mammogram asks again: the next image may lie the other way round.
    if (ShowsMammogram(*m_view) && IsLeftEdgePosterior(m_view) != IsMirrored())
        Mirror();

    // Margins are used as stored, negative or beyond the view: GDI clips what lies outside.
    const Settings::DynamicTextMargins margins = Settings::GetDynamicTextMargins(m_view->GetViewKindName());
    RECT client{0, 0, 0, 0};
    if (::IsWindow(m_view->GetSafeHwnd()) != FALSE)
        m_view->GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int defaultSize = static_cast<int>(std::min(width, height) * kDefaultSizeShare);

    // What each cell holds: side by side in the middle row, one below the other elsewhere.
    std::array<std::array<int, kGridSize>, kGridSize> cellWidth{};
    std::array<std::array<int, kGridSize>, kGridSize> cellHeight{};
    for (const auto& child : m_children) {
        if (!child->IsVisible())
            continue;
        const ChildSize size = SizeOf(*child, dc, defaultSize);
        const int column = std::clamp(child->GetColumn(), 0, kGridSize - 1);
        const int row = std::clamp(child->GetRow(), 0, kGridSize - 1);
        int& cellW = cellWidth[column][row];
        int& cellH = cellHeight[column][row];
        if (row == kMiddle) {
            cellW += size.width;
            cellH = std::max(cellH, size.height);
        } else {
            cellW = std::max(cellW, size.width);
            cellH += size.height;
        }
    }

    // Where each cell's stack starts: a y position in the top and bottom rows, an x position in
    // the middle row (the right-hand cells run leftwards).
    std::array<std::array<int, kGridSize>, kGridSize> start{};
    for (int column = 0; column < kGridSize; ++column) {
        start[column][kTop] = margins.top;
        start[column][kMiddle] = column == kLeft ? margins.left : width - margins.right;
        start[column][kBottom] = height - cellHeight[column][kBottom] - margins.bottom;
    }

    for (const auto& child : m_children) {
        if (!child->IsVisible())
            continue;
        const ChildSize size = SizeOf(*child, dc, defaultSize);
        const int column = std::clamp(child->GetColumn(), 0, kGridSize - 1);
        const int row = std::clamp(child->GetRow(), 0, kGridSize - 1);
        int x = size.returned.left;
        int y = size.returned.top;
        int& cellStart = start[column][row];
        if (row == kMiddle) {
            y = height / 2 - size.height / 2;
            if (column == kLeft) {
                x += cellStart;
                cellStart += size.width;
            } else if (column == kRight) {
                cellStart -= size.width;
                x = cellStart;
            }
        } else {
            y += cellStart;
            cellStart += size.height;
            if (column == kLeft)
                x = margins.left;
            else if (column == kCentre)
                x = width / 2 - size.width / 2;
            else
                x = width - size.width - margins.right;
        }
        child->SetRect(RECT{x, y, x + size.width, y + size.height});
    }
}

void CInformationContainerDrawer::Mirror()
{
    m_mirrored = IsMirrored() ? FALSE : TRUE;
    for (const auto& child : m_children) {
        const int column = kRight - std::clamp(child->GetColumn(), 0, kGridSize - 1);
        child->SetCell(column, child->GetRow());
        // The letter texts follow the side they now stand at.
        if (auto* text = dynamic_cast<CDynamicTextDrawer*>(child.get())) {
            if (column == kLeft && text->GetPlaceholder() == L"%RIGHT")
                text->SetPlaceholder(L"%LEFT");
            else if (column == kRight && text->GetPlaceholder() == L"%LEFT")
                text->SetPlaceholder(L"%RIGHT");
        }
        child->SetInRightColumn(column == kRight);
    }
}

}

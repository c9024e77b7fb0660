#include "workspace/pickers/CLayoutsGridWnd.h"

#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "settings/GeneralSwitchSettings.h"
#include "workspace/pickers/CLayoutButton.h"
#include "workspace/pickers/CLayoutPreview.h"
#include "workspace/pickers/LayoutsGridRows.h"

#include <algorithm>
#include <utility>

namespace {

// The buttons' style: a visible child; 0x4000 as the buttons of the drop-down have always had it.
constexpr DWORD kGridButtonStyle = WS_CHILD | WS_VISIBLE | 0x4000;

}

const CRuntimeClass CLayoutsGridWnd::kRuntimeClass = RuntimeClassFor<CLayoutsGridWnd, CWnd>("CLayoutsGridWnd");

const MessageMap* CLayoutsGridWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CLayoutsGridWnd::OnPaint>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CLayoutsGridWnd::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CLayoutsGridWnd::OnLButtonUp>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CLayoutsGridWnd::OnMouseMove>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CLayoutsGridWnd::ROW::ROW() = default;

CLayoutsGridWnd::ROW::~ROW() = default;

CLayoutsGridWnd::CLayoutsGridWnd() = default;

// The buttons are child windows of this one: they go (rows first) before the window base.
CLayoutsGridWnd::~CLayoutsGridWnd()
{
    m_rows.clear();
    m_rowPositions.clear();
    m_items.clear();
}

void CLayoutsGridWnd::AddItem(const std::wstring& name, const Layouts::LAYOUTINFO* layout,
                              std::function<void()> clickHandler)
{
    m_items.push_back({name, layout, std::move(clickHandler)});
}

void CLayoutsGridWnd::BuildRows()
{
    m_itemCount = static_cast<std::int32_t>(m_items.size());
    if (m_items.empty()) {
        m_rowHeight = GetScaledLayoutButtonSize();
        return;
    }
    std::vector<std::unique_ptr<CLayoutButton>> buttons;
    std::vector<pickers::LayoutsGridButtonSize> sizes;
    for (const ITEM& item : m_items) {
        if (item.layout == nullptr)
            continue;
        auto button = std::make_unique<CLayoutButton>(item.layout, item.clickHandler);
        button->Create(nullptr, item.name.c_str(), kGridButtonStyle, CRect(0, 0, 10, 10), this, kButtonId);
        sizes.push_back({button->GetWidth(0), button->GetHeight(0)});
        buttons.push_back(std::move(button));
    }
    for (const pickers::LayoutsGridRowSpan& span : pickers::SplitLayoutsGridRows(sizes, m_maxRowWidth)) {
        auto row = std::make_unique<ROW>();
        row->width = span.width;
        row->height = span.height;
        for (std::size_t i = span.first; i < span.first + span.count; ++i)
            row->buttons.push_back(std::move(buttons[i]));
        row->buttonX.assign(row->buttons.size(), 0);
        m_widestRow = std::max(m_widestRow, row->width);
        m_rows.push_back(std::move(row));
    }
    m_firstRow = 0;
    m_widestRow = std::max(m_widestRow, 0);
    // Items that all lack a layout make no rows; the step stays that of an empty grid, so the
    // shown height never turns negative.
    m_rowHeight = m_rows.empty() ? GetScaledLayoutButtonSize() : m_rows.front()->height;
}

std::int32_t CLayoutsGridWnd::SetMaxRowWidth(std::int32_t width)
{
    m_maxRowWidth = width;
    if (m_widestRow == -1)
        BuildRows();
    return m_widestRow;
}

void CLayoutsGridWnd::SetShownRows(std::int32_t count)
{
    if (count == m_shownRows)
        return;
    m_shownRows = count;
    if (!m_rows.empty() && m_firstRow >= 0 && RowAt(m_firstRow) != nullptr && RowAt(m_firstRow)->placed)
        ScrollTo(0, true);
}

std::int32_t CLayoutsGridWnd::GetRowHeight()
{
    if (m_rowHeight == -1)
        BuildRows();
    return m_rowHeight;
}

std::int32_t CLayoutsGridWnd::GetShownHeight()
{
    return m_shownRows * GetRowHeight();
}

std::int32_t CLayoutsGridWnd::GetScrollPositionCount() const
{
    return static_cast<std::int32_t>(m_rows.size()) - m_shownRows + 1;
}

CLayoutsGridWnd::ROW* CLayoutsGridWnd::RowAt(std::int64_t index) const
{
    if (index < 0 || index >= static_cast<std::int64_t>(m_rows.size()))
        return nullptr;
    return m_rows[static_cast<std::size_t>(index)].get();
}

void CLayoutsGridWnd::Place(POINT origin)
{
    if (m_rows.empty())
        BuildRows();
    if (m_rows.empty())
        return;
    m_origin = origin;
    if (GetSafeHwnd() != nullptr)
        MoveWindow(origin.x, origin.y, m_widestRow, m_shownRows * m_rowHeight, TRUE);
    if (const ROW* first = RowAt(m_firstRow); first != nullptr && first->placed)
        return;
    PlaceRows();
}

void CLayoutsGridWnd::PlaceRows()
{
    const double spacing = Settings::GetLayoutHorizontalSpaceBetweenButtons() * GetGlobalData().GetInterfaceScale();
    // Placed once for all rows: the positions start again rather than repeat.
    m_rowPositions.clear();
    std::int32_t y = 1;
    for (const std::unique_ptr<ROW>& row : m_rows) {
        std::int32_t x = 0;
        for (std::size_t i = 0; i < row->buttons.size(); ++i) {
            CLayoutButton& button = *row->buttons[i];
            const std::int32_t width = button.GetWidth(0);
            const std::int32_t height = button.GetHeight(0);
            if (button.GetSafeHwnd() != nullptr)
                button.SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER);
            row->buttonX[i] = x;
            x = static_cast<std::int32_t>(x + width + spacing);
        }
        row->y = y;
        m_rowPositions.push_back(y);
        row->placed = true;
        y += m_rowHeight;
    }
}

void CLayoutsGridWnd::ShowRowAt(ROW& row, std::int32_t y)
{
    for (std::size_t i = 0; i < row.buttons.size(); ++i) {
        CLayoutButton& button = *row.buttons[i];
        if (button.GetSafeHwnd() == nullptr)
            continue;
        button.SetWindowPos(nullptr, row.buttonX[i], y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        button.ShowWindow(SW_SHOW);
    }
}

namespace {

void HideGridRow(const CLayoutsGridWnd::ROW& row)
{
    for (const std::unique_ptr<CLayoutButton>& button : row.buttons) {
        if (button->GetSafeHwnd() != nullptr)
            button->ShowWindow(SW_HIDE);
    }
}

}

std::int32_t CLayoutsGridWnd::ScrollBy(std::int32_t delta)
{
    const std::int32_t row =
        pickers::ScrolledFirstRow(m_firstRow, delta, static_cast<std::int32_t>(m_rows.size()), m_shownRows);
    if (row < 0)
        return -1;
    ScrollTo(row, false);
    return row;
}

void CLayoutsGridWnd::ScrollTo(std::int32_t row, bool replace)
{
    if (replace) {
        for (const std::unique_ptr<ROW>& each : m_rows)
            HideGridRow(*each);
        m_firstRow = 0;
        for (std::int32_t i = 0; i < m_shownRows; ++i) {
            ROW* shown = RowAt(i);
            if (shown == nullptr)
                continue;
            const bool known = static_cast<std::size_t>(i) < m_rowPositions.size();
            if (shown->placed && known)
                ShowRowAt(*shown, m_rowPositions[static_cast<std::size_t>(i)]);
            else
                Place(m_origin);
            if (known)
                shown->y = m_rowPositions[static_cast<std::size_t>(i)];
        }
    } else {
        // A scroll bar position past the rows (or before them) moves nothing.
        if (row < 0 || RowAt(row) == nullptr || row == m_firstRow)
            return;
        std::vector<std::int32_t> slots;
        for (std::int32_t i = 0; i < m_shownRows; ++i) {
            ROW* leaving = RowAt(static_cast<std::int64_t>(m_firstRow) + i);
            if (leaving == nullptr || !leaving->placed)
                continue;
            slots.push_back(leaving->y);
            HideGridRow(*leaving);
        }
        m_firstRow = row;
        for (std::int32_t j = 0; j < m_shownRows; ++j) {
            ROW* coming = RowAt(static_cast<std::int64_t>(row) + j);
            if (coming == nullptr)
                continue;
            const bool hasSlot = static_cast<std::size_t>(j) < slots.size();
            if (coming->placed) {
                if (hasSlot)
                    ShowRowAt(*coming, slots[static_cast<std::size_t>(j)]);
            } else {
                Place(m_origin);
            }
            if (hasSlot)
                coming->y = slots[static_cast<std::size_t>(j)];
        }
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CLayoutsGridWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CMemDC buffer(dc, client);
    buffer.GetDC().FillRect(&client, &GetGlobalData().brBarFace);
}

void CLayoutsGridWnd::OnLButtonDown(UINT, CPoint) {}

void CLayoutsGridWnd::OnLButtonUp(UINT, CPoint) {}

void CLayoutsGridWnd::OnMouseMove(UINT, CPoint) {}

// The columns of the skinned list: sort arrows on the header, width limits and resizing, automatic
// widths, and the skinned check-box images of the state image list.
#include "ui/controls/CListCtrlEx.h"

#include "platform/controls/HeaderMessages.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/MessageFunctions.h"
#include "ui/controls/CHeaderCtrlEx.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"

#include <algorithm>
#include <string>
#include <string_view>

void CListCtrlEx::SetSortArrow(int key, int offset)
{
    m_sortKey = key;
    m_sortKeyOffset = offset;
    ApplySortArrow();
}

// Rewrites the format of each header item, so the arrow of the previous sort goes as the new one
// appears. Without a window or header nothing is marked as applied, and the stored key waits for a
// later call.
void CListCtrlEx::ApplySortArrow()
{
    if (m_hWnd == nullptr)
        return;
    const auto header = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0));
    if (header == nullptr || m_sortKey == m_lastSortKeyApplied)
        return;
    m_lastSortKeyApplied = m_sortKey;
    const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        if (::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) == 0)
            continue;
        // Only the two arrow bits change; alignment and the other format bits go back as they were
        // read.
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        // Key 3 with offset 1 puts the up arrow on column 2, and key -3 puts the down arrow on the
        // same column. Key 0 only clears.
        if (m_sortKey != 0 && index == m_sortKey - m_sortKeyOffset)
            item.fmt |= HDF_SORTUP;
        if (m_sortKey != 0 && index == -m_sortKey - m_sortKeyOffset)
            item.fmt |= HDF_SORTDOWN;
        ::SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
}

void CListCtrlEx::SetColumnsResizable(bool resizable)
{
    // Kept here as well as in the header, because OnNotify uses it to refuse a drag.
    m_columnsResizable = resizable;
    m_header->SetColumnsResizable(resizable);
}

void CListCtrlEx::RefreshColumns()
{
    m_columnCount = GetColumnCount();
    m_columnOrder.assign(static_cast<std::size_t>(m_columnCount), 0);
    // When the list view gives no order, the columns are taken by index, so the painting loops
    // still have a valid column in each place.
    if (m_columnCount > 0 && !GetColumnOrderArray(m_columnOrder.data(), m_columnCount)) {
        for (int column = 0; column < m_columnCount; ++column)
            m_columnOrder[static_cast<std::size_t>(column)] = column;
    }
}

BOOL CListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHEADERW*>(lParam);
    // Other senders pass other structures, so the fields behind the common header are read only
    // once the sender is known to be the list's header.
    if (header != nullptr && header->hdr.hwndFrom == m_header->GetSafeHwnd() && m_header->GetSafeHwnd() != nullptr) {
        switch (header->hdr.code) {
        case HDN_ITEMCHANGINGW:
        case HDN_ENDTRACKW:
            if (header->pitem != nullptr && (header->pitem->mask & HDI_WIDTH) != 0) {
                // The width is changed in the sender's record before the base class sees it. A
                // negative limit is off, and the maximum is applied last, so it wins over a larger
                // minimum: limits of 50 and 40 give 40.
                int& width = header->pitem->cxy;
                if (m_minColumnWidth >= 0 && width >= 0 && width < m_minColumnWidth)
                    width = m_minColumnWidth;
                if (m_maxColumnWidth >= 0 && width > m_maxColumnWidth)
                    width = m_maxColumnWidth;
            }
            // A new width moves the cells and dividers to its right, so the whole list is
            // repainted when the drag ends.
            if (header->hdr.code == HDN_ENDTRACKW)
                Invalidate(TRUE);
            break;
        case HDN_BEGINTRACKW:
        case HDN_DIVIDERDBLCLICKW:
            // The answer 1 refuses the drag, and returning TRUE keeps a double-click on a divider
            // from reaching the list view, which would auto-size the column.
            if (!m_columnsResizable) {
                if (result != nullptr)
                    *result = 1;
                return TRUE;
            }
            break;
        default:
            break;
        }
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

void CListCtrlEx::AutoSizeColumns(bool useHeaderText, int column)
{
    if (m_hWnd == nullptr)
        return;
    const DWORD style = GetStyle();
    // Automatic widths work only in report view, so the list is switched to it for measuring and
    // gets its old view back at the end.
    ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
    const int count = GetColumnCount();
    const int first = column < 0 ? 0 : column;
    // A column past the last one makes the range empty, and nothing is sized.
    const int last = column < 0 ? count - 1 : std::min(column, count - 1);
    for (int index = first; index <= last; ++index) {
        SetColumnWidth(index, LVSCW_AUTOSIZE);
        if (!useHeaderText)
            continue;
        const int fitted = GetColumnWidth(index);
        // This overwrites the width just fitted, which is why that was read first. Texts of 40, a
        // title of 56 and a minimum of 60 end at 60; an unset minimum of -1 does not win.
        SetColumnWidth(index, LVSCW_AUTOSIZE_USEHEADER);
        const int withHeader = GetColumnWidth(index);
        SetColumnWidth(index, std::max({m_minColumnWidth, fitted, withHeader}));
    }
    ModifyStyle(LVS_TYPEMASK, style & LVS_TYPEMASK);
    Invalidate(FALSE);
}

// Brings the state images in line with LVS_EX_CHECKBOXES. They are built once and kept until the
// style goes. If the skin has no usable images, the function returns early and the list view's own
// boxes stay.
void CListCtrlEx::UpdateCheckBoxImages()
{
    const HIMAGELIST own = m_checkBoxImages.GetSafeHandle();
    if ((GetExtendedStyle() & LVS_EX_CHECKBOXES) == 0) {
        if (own != nullptr) {
            // The images are taken off the control before they are deleted, or it would draw from
            // a dead handle. A state image list set by other code stays in place.
            if (reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, LVM_GETIMAGELIST, LVSIL_STATE, 0)) == own)
                ::SendMessageW(m_hWnd, LVM_SETIMAGELIST, LVSIL_STATE, 0);
            m_checkBoxImages.DeleteImageList();
        }
        return;
    }
    if (own != nullptr)
        return;

    const std::wstring name = JoinStyleName(
        {L"CHECK_BOX_THRESHOLD", ChooseSkinnedStyle(this).colour, GlyphSizeOf(GetGlobalData().GetInterfaceScale())});
    CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(name.c_str(), {});
    // Image 4 is drawn below, so at least five images are needed.
    if (renderer == nullptr || !renderer->IsValid() || renderer->GetImageCount() <= 4)
        return;
    const CSize size = renderer->GetImageSize();
    if (!m_checkBoxImages.Create(size.cx, size.cy, ILC_COLOR24, 2, 2))
        return;
    const HDC screen = ::GetDC(nullptr);
    // Skin image 0 becomes the unchecked box and image 4 the checked one. They land at positions 0
    // and 1, which match state indices 1 and 2 less the 1 that DrawStateImage subtracts.
    for (const UINT state : {0U, 4U}) {
        const BITMAPINFO info = platform::DibInfo(size.cx, size.cy, 24);
        void* bits = nullptr;
        CBitmap bitmap;
        bitmap.Attach(::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        CDC memory;
        memory.Attach(::CreateCompatibleDC(screen));
        const HGDIOBJ previous = ::SelectObject(memory.GetSafeHdc(), bitmap.GetSafeHandle());
        // The image list has no mask, so the window colour is laid under the glyph to show through
        // its transparent parts.
        const RECT all{0, 0, size.cx, size.cy};
        ::FillRect(memory.GetSafeHdc(), &all, ::GetSysColorBrush(COLOR_WINDOW));
        renderer->Draw(&memory, CRect(all), state, 255);
        ::SelectObject(memory.GetSafeHdc(), previous);
        // The image list copies the bitmap, which must be out of the memory DC by then.
        m_checkBoxImages.Add(&bitmap, static_cast<CBitmap*>(nullptr));
    }
    ::ReleaseDC(nullptr, screen);
    // The image list this replaces is the list view's own check boxes, which the list view
    // keeps and deletes itself.
    ::SendMessageW(m_hWnd, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(m_checkBoxImages.GetSafeHandle()));
}

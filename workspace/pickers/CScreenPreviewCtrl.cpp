#include "workspace/pickers/CScreenPreviewCtrl.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "ui/controls/drawing/CMemoryDC.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/CDragScreenPreviewWnd.h"

#include <algorithm>
#include <optional>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kExactSlotColour = RGB(128, 255, 128);
constexpr COLORREF kSlotGroupColour = RGB(50, 160, 50);

}

const CRuntimeClass CScreenPreviewCtrl::kRuntimeClass =
    RuntimeClassFor<CScreenPreviewCtrl, CStatic>("CScreenPreviewCtrl");

const MessageMap* CScreenPreviewCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_MOUSEMOVE, &CScreenPreviewCtrl::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CScreenPreviewCtrl::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CScreenPreviewCtrl::OnLButtonUp>(),
        WindowMessageEntry<WM_CAPTURECHANGED, &CScreenPreviewCtrl::OnCaptureChanged>(),
        WindowMessageEntry<WM_SETCURSOR, &CScreenPreviewCtrl::OnSetCursor>(),
        WindowMessageEntry<WM_DESTROY, &CScreenPreviewCtrl::OnDestroy>(),
    };
    static constexpr MessageMap map{&CStatic::GetThisMessageMap, entries};
    return &map;
}

CScreenPreviewCtrl::CScreenPreviewCtrl() : CLayoutPreview(nullptr, this), m_pressPoint(0, 0) {}

CScreenPreviewCtrl::~CScreenPreviewCtrl()
{
    // The window goes while this object's handlers still run, so that a drag ends with it.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

std::int32_t CScreenPreviewCtrl::AddItem(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                         std::int32_t type, std::int32_t index, std::int32_t number,
                                         std::int32_t firstPosition, std::int32_t secondPosition, bool hasPosition,
                                         std::int32_t viewKind)
{
    bool positioned = hasPosition;
    if (!positioned)
        positioned =
            m_positionedSlots.contains(CHPSequenceID(number, index, firstPosition, secondPosition, true, false));
    const std::int32_t id = CLayoutPreview::AddItem(left, top, right, bottom, type, index, number, firstPosition,
                                                    secondPosition, positioned, viewKind);
    m_slotIndex[m_items[id].slot.Normalized()].push_back(id);
    return id;
}

void CScreenPreviewCtrl::Reset()
{
    // Before the base forgets the dragged screen: the drag image, the capture and the cursor go.
    if (IsDragging())
        EndScreenDrag();
    CLayoutPreview::Reset();
    // This control numbers its items from 1.
    m_nextItemId = 0;
    m_slotIndex.clear();
    m_selectedSlot.Reset();
}

void CScreenPreviewCtrl::SetLayout(const Layouts::LAYOUTINFO* layout)
{
    CLayoutPreview::SetLayout(layout);
    // Without a layout nothing is computed again: the old picture and its selection would stay.
    if (!m_layout)
        Reset();
    SetRectsFromOwner();
    InvalidateControl(TRUE);

    POINT corner{std::max(m_outerRect.right, m_previewRect.right), std::max(m_outerRect.bottom, m_previewRect.bottom)};
    RecalcItems();
    for (const auto& [id, item] : m_items) {
        if (item.type == kViewCellItem && item.rect.left <= corner.x && item.rect.top <= corner.y)
            corner = POINT{item.rect.left, item.rect.top};
    }
    SelectAt(CPoint(corner.x + 1, corner.y + 1));

    if (GetSafeHwnd() == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    const int y = window.Height() / 2;
    for (int x = window.Width() / 2; !m_selectedSlot.IsSet() && x > 0; --x)
        SelectAt(CPoint(x, y));
}

void CScreenPreviewCtrl::SelectAt(CPoint point)
{
    if (GetSafeHwnd() == nullptr || (GetStyle() & SS_NOTIFY) == 0)
        return;
    RecalcItems();
    const ITEM_S* found = nullptr;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        const ITEM_S& item = it->second;
        const bool inside = CRect(item.rect).PtInRect(point);
        // Cells without a position are passed over: a click in one finds the segment around it.
        if (inside && (item.slot.HasPosition() || item.type == kSegmentItem)) {
            found = &item;
            break;
        }
    }
    if (found == nullptr || !found->slot.IsSet() || !found->slot.Differs(m_selectedSlot))
        return;
    const CHPSequenceID slot = found->slot;
    DrawSelection(true, nullptr);
    m_selectedSlot = slot;
    DrawSelection(false, nullptr);
    const int id = GetDlgCtrlID();
    if (id > 0 && GetParent() != nullptr)
        GetParent()->SendMessage(WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(id)),
                                 reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CScreenPreviewCtrl::DrawSelection(bool erase, CDC* dc)
{
    RecalcItems();
    if (!m_selectedSlot.IsSet())
        return;
    const std::vector<std::int32_t>& entry = m_slotIndex[m_selectedSlot.Normalized()];
    if (entry.empty())
        return;
    std::optional<CClientDC> own;
    if (dc == nullptr) {
        if (GetSafeHwnd() == nullptr)
            return;
        dc = &own.emplace(this);
    }
    const platform::GdiHandle<HBRUSH> exact(::CreateSolidBrush(erase ? kBlack : kExactSlotColour));
    const platform::GdiHandle<HBRUSH> group(::CreateSolidBrush(erase ? kBlack : kSlotGroupColour));
    for (const std::int32_t id : entry) {
        const auto item = m_items.find(id);
        if (item == m_items.end() || item->second.type != kViewCellItem)
            continue;
        CRect rect(item->second.rect);
        rect.DeflateRect(1, 1);
        ::FrameRect(dc->GetSafeHdc(), &rect, item->second.slot.Equals(m_selectedSlot) ? exact.Get() : group.Get());
    }
}

void CScreenPreviewCtrl::DrawItem(DRAWITEMSTRUCT* item)
{
    if (item == nullptr)
        return;
    CDC target;
    target.Attach(item->hDC);
    {
        CMemoryDC buffer(&target);
        CDC& dc = buffer.GetSafeHdc() != nullptr ? static_cast<CDC&>(buffer) : target;
        CRect rect;
        GetWindowRect(&rect);
        ScreenToClient(&rect);
        const platform::GdiHandle<HBRUSH> black(::CreateSolidBrush(kBlack));
        ::FillRect(dc.GetSafeHdc(), &rect, black.Get());
        if (IsWindowEnabled()) {
            Draw(&dc);
            if (!IsDragging())
                DrawSelection(false, &dc);
        }
        // Leaving the scope copies the off-screen picture to the control.
    }
    target.Detach();
}

BOOL CScreenPreviewCtrl::PreTranslateMessage(MSG* message)
{
    if (message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE && IsDragging()) {
        EndScreenDrag();
        return TRUE;
    }
    return CStatic::PreTranslateMessage(message);
}

bool CScreenPreviewCtrl::CanReorder() const
{
    return m_reorderMessage != 0 && m_reorderMessage != static_cast<UINT>(-1);
}

void CScreenPreviewCtrl::InvalidateControl(BOOL erase) const
{
    if (GetSafeHwnd() != nullptr)
        Invalidate(erase);
}

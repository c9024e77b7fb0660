#include "ui/controls/CTreeCtrlEx.h"

#include "platform/controls/HeaderMessages.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CSubclassTreeCtrl.h"
#include "ui/controls/CTreeCtrlWrapper.h"
#include "ui/controls/LeaveTracking.h"

#include <optional>

const CRuntimeClass CTreeCtrlEx::kRuntimeClass = RuntimeClassFor<CTreeCtrlEx, CTreeCtrl>("CTreeCtrlEx");

const MessageMap* CTreeCtrlEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CTreeCtrlEx::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CTreeCtrlEx::OnDestroy>(),
        WindowMessageEntry<WM_ERASEBKGND, &CTreeCtrlEx::OnEraseBkgnd>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CTreeCtrlEx::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CTreeCtrlEx::OnMouseLeave>(),
    };
    static constexpr MessageMap map{&CTreeCtrl::GetThisMessageMap, entries};
    return &map;
}

CTreeCtrlEx::CTreeCtrlEx() : m_wrapper(std::make_unique<CTreeCtrlWrapper>(this, &m_wrapped)) {}

CTreeCtrlEx::~CTreeCtrlEx()
{
    // The windows go while every member they reach is still alive.
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (m_wrapper->GetSafeHwnd() != nullptr)
        m_wrapper->DestroyWindow();
}

BOOL CTreeCtrlEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    m_wrapOnTakeover = false;
    if (!CTreeCtrl::Create(style, rect, parent, id))
        return FALSE;
    m_wrapper->Wrap();
    return TRUE;
}

void CTreeCtrlEx::SetItemTextColor(HTREEITEM item, COLORREF colour)
{
    m_itemTextColors[item] = colour;
    InvalidateRow(item);
}

void CTreeCtrlEx::RemoveItemTextColor(HTREEITEM item)
{
    if (m_itemTextColors.erase(item) != 0)
        InvalidateRow(item);
}

BOOL CTreeCtrlEx::DeleteAllItems()
{
    m_itemTextColors.clear();
    if (m_hWnd == nullptr)
        return FALSE;
    return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
}

BOOL CTreeCtrlEx::DeleteItem(HTREEITEM item)
{
    m_itemTextColors.erase(item);
    return CTreeCtrl::DeleteItem(item);
}

void CTreeCtrlEx::Initialise()
{
    SetIndent(static_cast<UINT>(GetGlobalData().GetInterfaceScale() * kStandardIndent));
    SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(-1));
    if (m_subclass == nullptr)
        m_subclass = CSubclassTreeCtrl::Subclass(m_hWnd);
}

void CTreeCtrlEx::PreSubclassWindow()
{
    CTreeCtrl::PreSubclassWindow();
    Initialise();
    if (!m_wrapOnTakeover)
        return;
    m_wrapOnTakeover = false;
    m_wrapper->Wrap();
}

int CTreeCtrlEx::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    Initialise();
    m_wrapper->Wrap();
    return 0;
}

void CTreeCtrlEx::OnDestroy()
{
    // The subclass deletes itself with the window.
    m_subclass = nullptr;
    Default();
}

void CTreeCtrlEx::InvalidateRow(HTREEITEM item)
{
    if (m_hWnd == nullptr || item == nullptr)
        return;
    CRect row;
    if (GetItemRect(item, &row, FALSE))
        InvalidateRect(&row, FALSE);
}

void CTreeCtrlEx::OnMouseMove(UINT, CPoint point)
{
    Default();
    if (m_hWnd == nullptr)
        return;
    TVHITTESTINFO test{};
    test.pt = point;
    const HTREEITEM hit = HitTest(&test);
    const bool onItem = (GetStyle() & TVS_FULLROWSELECT) != 0 ||
                        (test.flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) != 0;
    const HTREEITEM hot = onItem ? hit : nullptr;
    const HTREEITEM hotGlyph = (test.flags & TVHT_ONITEMBUTTON) != 0 ? hit : nullptr;
    if (hot != m_hotItem) {
        InvalidateRow(m_hotItem);
        m_hotItem = hot;
        InvalidateRow(m_hotItem);
    }
    if (hotGlyph != m_hotGlyphItem) {
        InvalidateRow(m_hotGlyphItem);
        m_hotGlyphItem = hotGlyph;
        InvalidateRow(m_hotGlyphItem);
    }
    RenewLeaveTracking(m_hWnd);
}

void CTreeCtrlEx::OnMouseLeave()
{
    InvalidateRow(m_hotItem);
    InvalidateRow(m_hotGlyphItem);
    m_hotItem = nullptr;
    m_hotGlyphItem = nullptr;
    Default();
}

BOOL CTreeCtrlEx::OnEraseBkgnd(HDC dc)
{
    CRect client;
    GetClientRect(&client);
    platform::GdiHandle<HRGN> rest(CreateRectRgnIndirect(&client));
    auto cutOut = [&rest](const CRect& covered) {
        platform::GdiHandle<HRGN> coveredRegion(CreateRectRgnIndirect(&covered));
        CombineRgn(rest.Get(), rest.Get(), coveredRegion.Get(), RGN_DIFF);
    };
    // Rows that follow one another make one band, cut out at once.
    CRect band;
    for (HTREEITEM item = GetFirstVisibleItem(); item != nullptr; item = GetNextVisibleItem(item)) {
        CRect row;
        if (!GetItemRect(item, &row, FALSE))
            continue;
        // The walk goes on through every expanded row; those below the client are not shown.
        if (row.top >= client.bottom)
            break;
        if (!band.IsRectEmpty() && row.top == band.bottom && row.left == band.left && row.right == band.right) {
            band.bottom = row.bottom;
            continue;
        }
        if (!band.IsRectEmpty())
            cutOut(band);
        band = row;
    }
    if (!band.IsRectEmpty())
        cutOut(band);
    platform::GdiHandle<HBRUSH> brush(CreateSolidBrush(BackgroundColour()));
    FillRgn(dc, rest.Get(), brush.Get());
    return TRUE;
}

LRESULT CTreeCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The non-client rules of a wrapped control, its own border while unwrapped, and the bars
    // kept in step after keys, scrolls and wheel turns.
    if (const std::optional<LRESULT> handled = m_wrapper->HandleHostedMessage(
            message, wParam, lParam, TVM_GETCOUNT, m_borderRegion,
            [this](UINT m, WPARAM w, LPARAM l) { return CTreeCtrl::WindowProc(m, w, l); }))
        return *handled;
    switch (message) {
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->code == HDN_ITEMCHANGEDW) {
            const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
            m_wrapper->Layout();
            return result;
        }
        break;
    }
    case TVM_SETITEMHEIGHT:
    case TVM_INSERTITEMW: {
        const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
        m_wrapper->Layout();
        return result;
    }
    default:
        break;
    }
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}

BOOL CTreeCtrlEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY && lParam != 0) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom == m_hWnd && header->code == NM_CUSTOMDRAW) {
            auto& record = *reinterpret_cast<NMTVCUSTOMDRAW*>(lParam);
            const DWORD stage = record.nmcd.dwDrawStage;
            if (stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT) {
                const LRESULT answer = OnCustomDraw(record);
                if (result != nullptr)
                    *result = answer;
                return TRUE;
            }
        }
    }
    return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
}

#include "ui/controls/CDTDragListBox.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "settings/CachedGetters.h"
#include "ui/controls/CDragItemWnd.h"
#include "ui/controls/CSubclassDragListBox.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

const CRuntimeClass CDTDragListBox::kRuntimeClass = RuntimeClassFor<CDTDragListBox, CDragListBox>("CDTDragListBox");

namespace {

constexpr WPARAM kMouseButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

// How far the mark area reaches above and below the mark line.
constexpr int kMarkReach = 3;

POINT ClientPointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
}

}

const MessageMap* CDTDragListBox::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CDTDragListBox::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CDTDragListBox::OnDestroy>(),
        WindowMessageEntry<WM_PAINT, &CDTDragListBox::OnPaint>(),
    };
    static constexpr MessageMap map{&CDragListBox::GetThisMessageMap, entries};
    return &map;
}

CDTDragListBox::CDTDragListBox() : m_wrapper(this, &m_wrapped) {}

CDTDragListBox::~CDTDragListBox()
{
    DestroyFloating();
    // The windows go while the wrapper they reach is still alive.
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (m_wrapper.GetSafeHwnd() != nullptr)
        m_wrapper.DestroyWindow();
}

// ---------------------------------------------------------------- taking over

void CDTDragListBox::TakeOver()
{
    if (m_subclass == nullptr)
        m_subclass = CSubclassDragListBox::Subclass(m_hWnd);
    if (!m_wrapOnTakeover)
        return;
    m_wrapOnTakeover = false;
    m_wrapper.Wrap();
}

void CDTDragListBox::PreSubclassWindow()
{
    CDragListBox::PreSubclassWindow();
    TakeOver();
}

int CDTDragListBox::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    TakeOver();
    return 0;
}

void CDTDragListBox::OnDestroy()
{
    m_subclass = nullptr;
    Default();
}

BOOL CDTDragListBox::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                              int width, int height, HWND parent, HMENU idOrMenu, LPVOID parameter)
{
    m_wrapOnTakeover = false;
    if (!CDragListBox::CreateEx(exStyle, className, windowName, style, x, y, width, height, parent, idOrMenu,
                                parameter))
        return FALSE;
    m_wrapper.Wrap();
    return TRUE;
}

// ---------------------------------------------------------------- messages

LRESULT CDTDragListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        m_pressPoint = ClientPointOf(lParam);
        // The drag-list support may ask BeginDrag during the press; only a press this list
        // posted itself has a candidate.
        const LRESULT answer = CDragListBox::WindowProc(message, wParam, lParam);
        m_dragCandidate = -1;
        return answer;
    }
    case WM_MOUSEMOVE: {
        if ((wParam & kMouseButtons) != MK_LBUTTON || m_floating != nullptr || m_pressPoint.x == kNoPressPoint)
            break;
        const POINT point = ClientPointOf(lParam);
        CRect client;
        GetClientRect(&client);
        if (!client.PtInRect(point)) {
            m_pressPoint = POINT{kNoPressPoint, kNoPressPoint};
            break;
        }
        const int deadZone = Settings::GetMouseButtonDeadZonePx();
        const int selection = GetCurSel();
        if (selection == LB_ERR ||
            (std::abs(point.x - m_pressPoint.x) <= deadZone && std::abs(point.y - m_pressPoint.y) <= deadZone))
            break;
        // The drag starts from a press the list sends itself, now that the move has shown
        // that the user drags rather than clicks.
        m_dragCandidate = selection;
        ::PostMessageW(m_hWnd, WM_LBUTTONDOWN, wParam, lParam);
        return 0;
    }
    default:
        break;
    }
    if (const auto answer = m_wrapper.HandleHostedMessage(
            message, wParam, lParam, LB_GETCOUNT, m_borderRegion,
            [this](UINT m, WPARAM w, LPARAM l) { return CDragListBox::WindowProc(m, w, l); }))
        return *answer;
    return CDragListBox::WindowProc(message, wParam, lParam);
}

void CDTDragListBox::OnPaint()
{
    Default();
    PaintMark();
}

// ---------------------------------------------------------------- insertion mark

bool CDTDragListBox::GetMarkLine(int index, int& y, int& left, int& right) const
{
    if (index < 0 || m_hWnd == nullptr)
        return false;
    const int count = GetCount();
    if (index > count)
        return false;
    CRect item;
    if (index == count && count != 0) {
        if (GetItemRect(count - 1, &item) == LB_ERR)
            return false;
        y = item.top + GetItemHeight(count - 1);
    } else if (GetItemRect(index, &item) != LB_ERR) {
        y = item.top;
    } else {
        // An empty list marks its top across its width.
        GetClientRect(&item);
        y = item.top;
    }
    left = item.left;
    right = item.right;
    return true;
}

void CDTDragListBox::InvalidateMark(int index)
{
    int y = 0;
    int left = 0;
    int right = 0;
    if (!GetMarkLine(index, y, left, right))
        return;
    const CRect area(left, y - kMarkReach, right, y + kMarkReach + 1);
    ::InvalidateRect(m_hWnd, &area, TRUE);
}

void CDTDragListBox::DrawInsert(int index)
{
    if (index == m_nLast)
        return;
    m_insertionIndex = index;
    InvalidateMark(m_nLast);
    InvalidateMark(index);
    m_nLast = index;
}

void CDTDragListBox::PaintMark()
{
    int y = 0;
    int l = 0;
    int r = 0;
    if (m_insertionIndex == -1 || !GetMarkLine(m_insertionIndex, y, l, r))
        return;
    const HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    platform::GdiHandle<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    const HGDIOBJ old = SelectObject(dc, pen.Get());
    const auto line = [dc](int x0, int y0, int x1, int y1) {
        MoveToEx(dc, x0, y0, nullptr);
        LineTo(dc, x1, y1);
    };
    line(l, y - 1, r - 1, y - 1);
    line(l, y, r - 1, y);
    line(l, y - 3, l, y + 2);
    line(l + 1, y - 2, l + 1, y + 1);
    line(r - 1, y - 3, r - 1, y + 2);
    line(r - 2, y - 2, r - 2, y + 1);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
}

// ---------------------------------------------------------------- dragging

HWND CDTDragListBox::OwnerWindow() const
{
    const HWND outer = m_wrapped && m_wrapper.GetSafeHwnd() != nullptr ? m_wrapper.GetSafeHwnd() : m_hWnd;
    return ::GetParent(outer);
}

CDTDragListBox* CDTDragListBox::TargetAt(CPoint screen) const
{
    const HWND parent = OwnerWindow();
    if (parent == nullptr)
        return nullptr;
    POINT point = screen;
    ::ScreenToClient(parent, &point);
    const HWND child = ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    if (child == nullptr || child == parent)
        return nullptr;
    CWnd* object = CWnd::FromHandlePermanent(child);
    if (auto* wrapper = dynamic_cast<CDragListBoxWrapper*>(object))
        return wrapper->GetList();
    return dynamic_cast<CDTDragListBox*>(object);
}

bool CDTDragListBox::BelowLastItem(const CDTDragListBox& list, CPoint screen)
{
    POINT point = screen;
    ::ScreenToClient(list.m_hWnd, &point);
    const int count = list.GetCount();
    if (count <= 0)
        return point.y >= 0;
    CRect last;
    if (list.GetItemRect(count - 1, &last) == LB_ERR)
        return false;
    return point.y >= last.bottom;
}

BOOL CDTDragListBox::BeginDrag(CPoint point)
{
    if (m_dragCandidate < 0)
        return FALSE;
    m_nLast = -1;
    m_dragSource = m_dragCandidate;
    SetCurSel(-1);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_lastDragPoint = point;

    CRect item;
    if (GetItemRect(m_dragSource, &item) != LB_ERR) {
        POINT corners[2] = {{item.left, item.top}, {item.right, item.bottom}};
        MapWindowPoints(m_hWnd, nullptr, corners, 2);
        item.SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    std::wstring text;
    GetText(m_dragSource, text);
    const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
    DestroyFloating();
    m_floating = std::make_unique<CDragItemWnd>();
    if (!m_floating->Create(text, font, item))
        m_floating.reset();

    BeginDragInfo info{GetItemData(m_dragSource), this, m_floating.get()};
    if (const HWND owner = OwnerWindow(); owner != nullptr)
        ::SendMessageW(owner, kBeginDragMessage, reinterpret_cast<WPARAM>(&info), 0);
    return TRUE;
}

UINT CDTDragListBox::Dragging(CPoint point)
{
    if (m_dropTarget != nullptr)
        m_dropTarget->DrawInsert(-1);
    if (point != m_lastDragPoint) {
        if (m_floating != nullptr && m_floating->GetSafeHwnd() != nullptr) {
            CRect rect;
            m_floating->GetWindowRect(&rect);
            ::SetWindowPos(m_floating->GetSafeHwnd(), nullptr, rect.left + point.x - m_lastDragPoint.x,
                           rect.top + point.y - m_lastDragPoint.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_lastDragPoint = point;
    }
    if (m_floating != nullptr) {
        if (const auto& dragOver = m_floating->GetDragOverCallback()) {
            UINT cursor = DL_MOVECURSOR;
            if (dragOver(cursor, point))
                return cursor;
        }
    }
    CDTDragListBox* target = TargetAt(point);
    if (target == nullptr)
        return CDragListBox::Dragging(point);
    const int item = LBItemFromPt(target->m_hWnd, point, TRUE);
    if (item >= 0) {
        if (target == this)
            return CDragListBox::Dragging(point);
        m_dropTarget = target;
        target->DrawInsert(item);
        return DL_MOVECURSOR;
    }
    if (!BelowLastItem(*target, point))
        return CDragListBox::Dragging(point);
    m_dropTarget = target;
    target->DrawInsert(target->GetCount());
    return DL_MOVECURSOR;
}

void CDTDragListBox::NotifySelectionChange() const
{
    const HWND owner = OwnerWindow();
    if (owner == nullptr)
        return;
    ::SendMessageW(owner, WM_COMMAND,
                   MAKELONG(static_cast<WORD>(::GetDlgCtrlID(m_hWnd)), static_cast<WORD>(LBN_SELCHANGE)),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

void CDTDragListBox::Dropped(int sourceIndex, CPoint point)
{
    const int source = m_dragSource;
    m_dragSource = -1;
    if (source == -1) {
        CDragListBox::Dropped(sourceIndex, point);
        return;
    }
    BOOL handled = FALSE;
    if (m_floating != nullptr) {
        if (const auto& drop = m_floating->GetDropCallback())
            handled = drop(source, point);
        DestroyFloating();
    }
    CDTDragListBox* const lastTarget = std::exchange(m_dropTarget, nullptr);
    if (handled) {
        // The owner took the drop; the marks go all the same, as at every end of a drag.
        if (lastTarget != nullptr)
            lastTarget->DrawInsert(-1);
        DrawInsert(-1);
        return;
    }
    m_changedByDrag = 1;
    CDTDragListBox* target = TargetAt(point);
    if (lastTarget != nullptr && lastTarget != target)
        lastTarget->DrawInsert(-1);
    if (target == nullptr) {
        CDragListBox::Dropped(source, point);
        return;
    }

    if (target == this) {
        if (const int item = ItemFromPt(point, FALSE); item >= 0) {
            SetCurSel(item);
            CDragListBox::Dropped(source, point);
        } else if (BelowLastItem(*this, point)) {
            DrawInsert(-1);
            std::wstring text;
            GetText(source, text);
            const DWORD_PTR data = GetItemData(source);
            // The copy first: a list that cannot take it keeps the item where it was.
            const int copy = InsertString(GetCount(), text.c_str());
            if (copy < 0)
                return;
            SetItemData(copy, data);
            DeleteString(static_cast<UINT>(source));
            SetCurSel(GetCount() - 1);
        } else {
            CDragListBox::Dropped(source, point);
        }
        return;
    }

    int at = LBItemFromPt(target->m_hWnd, point, TRUE);
    if (at < 0 && BelowLastItem(*target, point))
        at = target->GetCount();
    if (at < 0) {
        target->DrawInsert(-1);
        CDragListBox::Dropped(source, point);
        return;
    }
    std::wstring text;
    GetText(source, text);
    const DWORD_PTR data = GetItemData(source);
    const int inserted = target->InsertString(at, text.c_str());
    if (inserted < 0) {
        // A list that cannot take the item leaves it in this one.
        target->DrawInsert(-1);
        DrawInsert(-1);
        return;
    }
    target->SetItemData(inserted, data);
    target->SetCurSel(inserted);
    target->NotifySelectionChange();
    target->SetFocus();
    target->m_changedByDrag = 1;
    DeleteString(static_cast<UINT>(source));
    target->DrawInsert(-1);
    DrawInsert(-1);
}

void CDTDragListBox::CancelDrag(CPoint point)
{
    m_dragSource = -1;
    DestroyFloating();
    if (CDTDragListBox* target = std::exchange(m_dropTarget, nullptr); target != nullptr)
        target->DrawInsert(-1);
    DrawInsert(-1);
    CDragListBox::CancelDrag(point);
}

void CDTDragListBox::DestroyFloating()
{
    if (m_floating == nullptr)
        return;
    if (m_floating->GetSafeHwnd() != nullptr)
        m_floating->DestroyWindow();
    m_floating.reset();
}

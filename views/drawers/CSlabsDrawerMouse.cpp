// The slab control's mouse: hot and pressed buttons, the repeat of a held button, the steps of
// the thickness and the drop-down of the modes, each handed to the segment manager of the view's
// pane; and the control laid out again after a step, the cursor kept on the pressed button.
#include "views/drawers/CSlabsDrawer.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/ResumeCineOnExit.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "views/base/CBaseView.h"
#include "views/drawers/CInformationContainerDrawer.h"
#include "views/image/CImageView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

#include <algorithm>
#include <iterator>

namespace views {

namespace {

CSegmentManager* SegmentManagerOf(CBaseView& view)
{
    CMultipleViewPane* pane = view.GetPane();
    return pane != nullptr ? pane->GetSegmentManager() : nullptr;
}
}

UINT CSlabsDrawer::OnMouseMove(UINT, POINT point)
{
    const char element = ElementAt(point);
    if (element == m_hotElement)
        return m_hotElement != 0 ? MOUSE_HOT : 0;
    // Moving off the held button ends its repetition for good.
    KillRepeatTimer();
    m_hotElement = element;
    return element != 0 ? MOUSE_HANDLED | MOUSE_REDRAW | MOUSE_HOT : MOUSE_HANDLED | MOUSE_REDRAW;
}

UINT CSlabsDrawer::OnLButtonDown(UINT flags, POINT point)
{
    if ((flags & kOtherThanLeftButtons) != 0)
        return 0;
    const UINT moved = OnMouseMove(flags, point);
    if (m_hotElement != 0) {
        m_pressedElement = m_hotElement;
        if (m_repeatTimer == 0 && (m_pressedElement == '+' || m_pressedElement == '-'))
            StartRepeatTimer(kFirstRepeatDelay);
        m_firstPressPending = true;
        return moved | MOUSE_HANDLED;
    }
    // A disabled button swallows the click.
    return InAnyRect(point) ? moved | MOUSE_HANDLED : moved;
}

UINT CSlabsDrawer::OnLButtonUp(UINT flags, POINT point)
{
    UINT bits = OnMouseMove(flags, point);
    // A short click steps once; a press that repeated has made its steps.
    const char element = m_hotElement;
    const bool click = element != 0 && element == m_pressedElement && m_firstPressPending;
    if (click && element == 'v') {
        // The press ends before the drop-down's loop, which may delete the control.
        m_pressedElement = 0;
        KillRepeatTimer();
        return bits | DoAction(element, point);
    }
    // The element stays pressed through a step, so that the cursor follows it.
    if (click)
        bits |= DoAction(element, point);
    m_pressedElement = 0;
    KillRepeatTimer();
    return bits;
}

UINT CSlabsDrawer::OnLButtonDblClk(UINT flags, POINT point)
{
    const UINT down = OnLButtonDown(flags, point);
    return down | OnLButtonUp(flags, point);
}

UINT CSlabsDrawer::OnTimer(UINT_PTR id)
{
    if (id == 0 || id != m_repeatTimer)
        return 0;
    UINT bits = 0;
    if (m_pressedElement != 0 && m_pressedElement == m_hotElement &&
        (m_pressedElement == '+' || m_pressedElement == '-')) {
        POINT cursor{0, 0};
        ::GetCursorPos(&cursor);
        if (m_view != nullptr)
            ::ScreenToClient(m_view->GetSafeHwnd(), &cursor);
        bits = DoAction(m_pressedElement, cursor);
    }
    // The step may have left the button (the slab went off): a killed timer stays killed.
    if (m_repeatTimer != 0)
        StartRepeatTimer(kRepeatDelay);
    m_firstPressPending = false;
    return bits;
}

UINT CSlabsDrawer::OnMouseLeave()
{
    m_pressedElement = 0;
    KillRepeatTimer();
    if (m_hotElement == 0)
        return 0;
    m_hotElement = 0;
    return MOUSE_HANDLED | MOUSE_REDRAW;
}

UINT CSlabsDrawer::DoAction(char element, POINT point)
{
    CSegment* segment = GetSegment();
    if (m_view == nullptr || segment == nullptr)
        return 0;
    if (element == 'v')
        return ChooseFromDropDown(point);
    if (element != '+' && element != '-')
        return 0;
    CSegmentManager* manager = SegmentManagerOf(*m_view);
    if (manager == nullptr)
        return 0;
    const double minimum = segment->GetMinSlabThickness();
    const double maximum = segment->GetMaxSlabThickness();
    const double current = CurrentThickness(*segment);
    std::int32_t mode = segment->GetSlabMode();
    double thickness = 0.0;
    if (element == '+') {
        thickness = std::min(maximum, std::max(minimum, current) + minimum);
        if (thickness > minimum && mode == 0)
            mode = segment->GetDefaultSlabMode();
    } else {
        thickness = std::max(minimum, current) - minimum;
        if (thickness <= minimum) {
            mode = 0;
            thickness = -1.0;
        }
    }
    const std::unique_ptr<SHAREDDATA> kept = CreateSharedData(m_drawerRect);
    const RECT previousRect = m_drawerRect;
    // The segment keeps the thickness within its limits and updates its group.
    manager->UpdateGroupOfView(m_view, mode, thickness);
    RelayoutAfterChange(previousRect, dynamic_cast<const SLABSSHAREDDATA*>(kept.get()));
    return MOUSE_HANDLED | MOUSE_REDRAW;
}

UINT CSlabsDrawer::ChooseFromDropDown(POINT point)
{
    CSegment* segment = GetSegment();
    const HMENU menu = ::CreatePopupMenu();
    if (segment == nullptr || menu == nullptr)
        return MOUSE_HANDLED;
    const UINT texts[] = {IDS_SLAB_OFF, IDS_MIP, IDS_MINIP, IDS_AVGIP};
    for (UINT index = 0; index < std::size(texts); ++index)
        ::AppendMenuW(menu, MF_STRING, ID_CHOICE_FIRST + index, LoadStringText(texts[index]).c_str());
    const std::int32_t mode = segment->GetSlabMode();
    // The modes exclude one another: the current one carries the radio mark.
    if (mode >= 0 && mode <= static_cast<std::int32_t>(ID_CHOICE_LAST - ID_CHOICE_FIRST))
        ::CheckMenuRadioItem(menu, ID_CHOICE_FIRST, ID_CHOICE_LAST, ID_CHOICE_FIRST + static_cast<UINT>(mode),
                             MF_BYCOMMAND);

    // The menu loop dispatches messages, and one of them may rebuild the view's drawers, this
    // control among them: the choice needs only these locals, and the control is left alone
    // once it is gone.
    CBaseView* const view = m_view;
    CSegmentManager* const manager = SegmentManagerOf(*view);
    // The menu takes the mouse; a running cine would fight its loop for the interface thread.
    ::ReleaseCapture();
    frames::ResumeCineOnExit cine;
    if (auto* imageView = dynamic_cast<CImageView*>(view); imageView != nullptr && imageView->IsCineRunning()) {
        imageView->SuspendCine(true);
        cine = frames::ResumeCineOnExit(imageView);
    }
    POINT screen = point;
    ::ClientToScreen(view->GetSafeHwnd(), &screen);
    CMultipleViewPane* pane = view->GetPane();
    CWnd* owner = pane != nullptr ? pane->GetOwnerFrame() : nullptr;
    if (owner == nullptr)
        owner = GetThreadFrameWindow();
    bool deleted = false;
    m_deleted = &deleted;
    const UINT chosen = TrackPopupMenuOfApplication(menu, screen.x, screen.y, owner);
    if (!deleted)
        m_deleted = nullptr;
    ::DestroyMenu(menu);

    if (manager == nullptr || chosen < ID_CHOICE_FIRST || chosen > ID_CHOICE_FIRST + 3)
        return MOUSE_HANDLED;
    if (chosen == ID_CHOICE_FIRST)
        manager->UpdateGroupOfView(view, 0, -1.0);
    else
        manager->SetSlabModeOfView(view, static_cast<std::int32_t>(chosen - ID_CHOICE_FIRST));
    return MOUSE_HANDLED | MOUSE_REDRAW;
}

void CSlabsDrawer::RelayoutAfterChange(const RECT& previousRect, const SLABSSHAREDDATA* previous)
{
    if (m_view == nullptr || m_view->GetSafeHwnd() == nullptr)
        return;
    auto* container = dynamic_cast<CInformationContainerDrawer*>(m_view->GetInformationContainer());
    CClientDC dc(m_view);
    RECT rect{0, 0, 0, 0};
    if (container == nullptr || !container->GetChildRect(&dc, this, rect))
        return;
    m_drawerRect = rect;
    LayoutButtons(&dc, rect, BuildTexts(m_view));
    if (previous == nullptr)
        return;

    POINT cursor{0, 0};
    if (::GetCursorPos(&cursor) == FALSE)
        return;
    const RECT* now = m_pressedElement == '+' ? &m_plusRect : m_pressedElement == '-' ? &m_minusRect : nullptr;
    const RECT* before = m_pressedElement == '+'   ? &previous->plusRect
                         : m_pressedElement == '-' ? &previous->minusRect
                                                   : nullptr;
    if (now != nullptr && before != nullptr && !CRect(*now).IsRectEmpty() && !CRect(*before).IsRectEmpty()) {
        const RECT moved = ToView(*now);
        const RECT was = ToView(*before, previousRect);
        const int dx = moved.left - was.left;
        const int dy = moved.top - was.top;
        if (dx != 0 || dy != 0) {
            cursor.x += dx;
            cursor.y += dy;
            ::SetCursorPos(cursor.x, cursor.y);
        }
    }
    if (previous->hotElement == 0)
        return;
    POINT client = cursor;
    ::ScreenToClient(m_view->GetSafeHwnd(), &client);
    if (CRect(ToView(m_dropDownRect)).PtInRect(client))
        m_hotElement = 'v';
    else if (CRect(ToView(m_minusRect)).PtInRect(client))
        m_hotElement = '-';
    else if (CRect(ToView(m_plusRect)).PtInRect(client))
        m_hotElement = '+';
    else
        m_hotElement = 0;
}

char CSlabsDrawer::ElementAt(POINT point) const
{
    if (m_dropDownShown && CRect(ToView(m_dropDownRect)).PtInRect(point))
        return 'v';
    if (m_minusEnabled && CRect(ToView(m_minusRect)).PtInRect(point))
        return '-';
    if (m_plusEnabled && CRect(ToView(m_plusRect)).PtInRect(point))
        return '+';
    return 0;
}

bool CSlabsDrawer::InAnyRect(POINT point) const
{
    return CRect(ToView(m_minusRect)).PtInRect(point) || CRect(ToView(m_plusRect)).PtInRect(point) ||
           CRect(ToView(m_dropDownRect)).PtInRect(point);
}

void CSlabsDrawer::StartRepeatTimer(UINT delay)
{
    // With the running timer's id the thread timer is set again under it.
    m_repeatTimer = ::SetTimer(nullptr, m_repeatTimer, delay, &CBaseView::DrawerRepeatTimerProc);
}

void CSlabsDrawer::KillRepeatTimer()
{
    if (m_repeatTimer == 0)
        return;
    ::KillTimer(nullptr, m_repeatTimer);
    m_repeatTimer = 0;
}
}

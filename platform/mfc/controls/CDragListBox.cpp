/*
 * Lets the user reorder a list box by dragging its items. The parent reflects the drag-list
 * message to OnChildNotify, which remembers the source item in m_dragSource at the start and calls
 * BeginDrag, Dragging, and then Dropped or CancelDrag. m_nLast holds the item at which the insert
 * mark now stands, -1 for none, and DrawInsert keeps the two in step.
 */
#include "platform/mfc/controls/CDragListBox.h"

#include <string>
#include <utility>

const CRuntimeClass CDragListBox::kRuntimeClass = RuntimeClassFor<CDragListBox, CListBox>("CDragListBox");

BOOL CDragListBox::BeginDrag(CPoint point)
{
    // Forgets the mark of an earlier drag, so that DrawInsert does not take the first position for
    // one already drawn.
    m_nLast = -1;
    DrawInsert(ItemFromPt(point));
    return TRUE;
}

void CDragListBox::CancelDrag(CPoint /*point*/)
{
    DrawInsert(-1);
}

UINT CDragListBox::Dragging(CPoint point)
{
    DrawInsert(ItemFromPt(point));
    return DL_MOVECURSOR;
}

void CDragListBox::Dropped(int sourceIndex, CPoint point)
{
    DrawInsert(-1);
    int destination = ItemFromPt(point);
    // The destination is the item to insert before, so the source itself and the item after it
    // both mean no move. A drop outside the items gives -1 and changes nothing.
    if (sourceIndex < 0 || destination < 0 || destination == sourceIndex || destination == sourceIndex + 1)
        return;
    // Text and data are read before the deletion, which would lose them.
    std::wstring text;
    GetText(sourceIndex, text);
    const DWORD_PTR data = GetItemData(sourceIndex);
    DeleteString(static_cast<UINT>(sourceIndex));
    // The deletion moved the later items down by one. Moving B (1) before E (4) in A B C D E
    // leaves A C D E, so 4 becomes 3 and the result is A C D B E.
    if (sourceIndex < destination)
        --destination;
    destination = InsertString(destination, text.c_str());
    if (destination < 0)
        return;
    SetItemData(destination, data);
    SetCurSel(destination);
}

void CDragListBox::DrawInsert(int index)
{
    if (index == m_nLast)
        return;
    // The mark is drawn in the parent window, beside the list, so without a parent only the
    // position is recorded.
    if (const CWnd* parent = GetParent())
        ::DrawInsert(parent->m_hWnd, m_hWnd, index);
    m_nLast = index;
}

int CDragListBox::ItemFromPt(CPoint point, BOOL autoScroll) const
{
    return LBItemFromPt(m_hWnd, point, autoScroll);
}

void CDragListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // Turns the existing list box into a drag list, which needs its handle; from then on it sends
    // its parent the drag notifications handled below.
    MakeDragList(m_hWnd);
}

BOOL CDragListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != platform::DragListMessage() || lParam == 0)
        return CListBox::OnChildNotify(message, wParam, lParam, result);
    const auto* info = reinterpret_cast<const DRAGLISTINFO*>(lParam);
    if (info->hWnd != m_hWnd)
        return CListBox::OnChildNotify(message, wParam, lParam, result);
    const CPoint point(info->ptCursor);
    LRESULT answer = 0;
    switch (info->uNotification) {
    case DL_BEGINDRAG: {
        // The source is found before BeginDrag, which an override may change, and without
        // scrolling the list. If BeginDrag answers FALSE, no source is kept.
        const int source = ItemFromPt(point, FALSE);
        answer = BeginDrag(point);
        m_dragSource = answer != FALSE ? source : -1;
        break;
    }
    case DL_DRAGGING:
        answer = Dragging(point);
        break;
    case DL_DROPPED:
        // The source is reset as it is handed over, so no later drop can reuse it.
        Dropped(std::exchange(m_dragSource, -1), point);
        break;
    case DL_CANCELDRAG:
        m_dragSource = -1;
        CancelDrag(point);
        break;
    default:
        return CListBox::OnChildNotify(message, wParam, lParam, result);
    }
    if (result != nullptr)
        *result = answer;
    return TRUE;
}

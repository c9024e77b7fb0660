#pragma once
// A list box whose items the user drags to reorder them: the window is made a drag list when the
// object takes it over, and the drag's notifications, which its parent reflects, become the
// overridables below. By default a drag marks the place under the pointer with the insertion
// arrow and a drop moves the dragged item there.
#include "platform/controls/DragList.h"
#include "platform/mfc/controls/CListBox.h"
#include "platform/mfc/core/CPoint.h"

class CDragListBox : public CListBox {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A press over an item may start a drag (points in screen coordinates throughout). The
    // default marks the item under the point and answers TRUE.
    virtual BOOL BeginDrag(CPoint point);
    // Esc or the loss of the mouse ended the drag. The default erases the mark.
    virtual void CancelDrag(CPoint point);
    // The pointer moved during the drag; the answer is a cursor code (DL_STOPCURSOR,
    // DL_COPYCURSOR, DL_MOVECURSOR). The default marks the item under the point, scrolling when
    // the point lies just above or below the list, and answers DL_MOVECURSOR.
    virtual UINT Dragging(CPoint point);
    // The button went up: `sourceIndex` is the item the drag began on. The default erases the
    // mark and moves the item before the item under the point; onto itself or the item after
    // it, or with no item there, nothing moves.
    virtual void Dropped(int sourceIndex, CPoint point);
    // Marks the place before `index` with the insertion arrow in the parent (-1: no mark); a
    // repeat of the last index draws nothing.
    virtual void DrawInsert(int index);

    // The item under a screen point, -1 for none; see LBItemFromPt.
    int ItemFromPt(CPoint point, BOOL autoScroll = TRUE) const;

    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    int m_nLast = -1;   // the index of the insertion mark last drawn; -1: none

private:
    int m_dragSource = -1;   // the item the running drag began on
};

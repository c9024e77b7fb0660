#pragma once
// The screen area of the hanging-protocol editor: an owner-drawn static (SS_OWNERDRAW, and
// SS_NOTIFY for clicks to select) that shows the protocol's layout as a preview. A click on a
// view cell or a segment selects the protocol slot the item stands for, outlines the slot's
// cells in green and tells the parent by WM_COMMAND. When the layout shows two or more screens
// side by side on one monitor row, a screen can be dragged sideways over its neighbours; a
// release inside the control writes the new order into the screens' monitor columns and posts
// the reorder message to the parent.
//
// The owner sets the flag callback and the reorder message, fills the positioned slots, then
// calls SetLayout; it reads GetSelectedID on WM_COMMAND and copies the layout (GetLayout) on the
// reorder message.
#include "platform/mfc/controls/CStatic.h"
#include "platform/mfc/core/CPoint.h"
#include "workspace/pickers/CHPSequenceID.h"
#include "workspace/pickers/CLayoutPreview.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CDragScreenPreviewWnd;

class CScreenPreviewCtrl : public CStatic, public CLayoutPreview {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Cursors of the language resources: over a screen with the button pressed and while
    // dragging inside; over a screen with the button up; dragging outside the control.
    static constexpr WORD kDragCursor = 13526;
    static constexpr WORD kGrabCursor = 13650;
    static constexpr WORD kOutsideCursor = 776;
    // A pressed pointer starts a drag once it is more than this many pixels from the press
    // point, horizontally or vertically.
    static constexpr int kDragThreshold = 5;

    CScreenPreviewCtrl();
    ~CScreenPreviewCtrl() override;

    // The preview's items, upgraded to their positioned form when the owner listed that form
    // among the positioned slots, and each entered in the slot index under its normalised slot.
    std::int32_t AddItem(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                         std::int32_t type, std::int32_t index, std::int32_t number, std::int32_t firstPosition,
                         std::int32_t secondPosition, bool hasPosition, std::int32_t viewKind) override;
    // Also forgets the selection and the slot index, and ends a running drag: every
    // recomputation of the items clears the selection.
    void Reset() override;

    // Shows a copy of `layout` (may be null) and selects the top-left view cell's slot, or else
    // the first slot found leftwards from the centre. The positioned slots are read here: slots
    // listed after this call count from the next SetLayout on.
    void SetLayout(const Layouts::LAYOUTINFO* layout);
    // Selects the slot under `point` (client coordinates): a positioned cell, else the segment
    // around it; tells the parent when the selection changed. Nothing without SS_NOTIFY.
    void SelectAt(CPoint point);
    const CHPSequenceID& GetSelectedID() const { return m_selectedSlot; }
    // Outlines the selected slot's cells (black when `erase`) into `dc`, or the control's own DC
    // when null.
    void DrawSelection(bool erase, CDC* dc);
    // Ends a running drag without committing anything.
    void EndScreenDrag();

    void DrawItem(DRAWITEMSTRUCT* item) override;
    // Escape during a drag ends it.
    BOOL PreTranslateMessage(MSG* message) override;

    bool IsDragging() const { return m_draggedScreenId > 0; }
    const CPoint& GetPressPoint() const { return m_pressPoint; }
    const CDragScreenPreviewWnd* GetDragImage() const { return m_dragImage.get(); }
    // 0 and all bits set switch reordering off.
    bool CanReorder() const;

    // Filled by the owner: the slots that have a grid position in the protocol.
    std::set<CHPSequenceID> m_positionedSlots;
    // Posted to the parent after a reorder (wParam 0, lParam 0); 0 or all bits set switch
    // reordering off. The protocol editor sets WM_USER + 47.
    UINT m_reorderMessage = 0;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(HWND gaining);
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);
    void OnDestroy();

private:
    // The first screen record whose rectangle holds `point`; null when none does.
    const SCREEN_S* ScreenRecordAt(POINT point) const;
    void StartScreenDrag(const SCREEN_S& record, CPoint point);
    void ContinueScreenDrag(CPoint point);
    // Exchanges the dragged record with its neighbour when the pointer went far enough.
    bool JumpOverNeighbour(std::size_t dragged, int dx);
    // Commits the screens' order to a copy of the layout; true when a column changed.
    bool CommitScreenOrder();
    void InvalidateControl(BOOL erase = TRUE) const;

    CHPSequenceID m_selectedSlot;
    std::map<CHPSequenceID, std::vector<std::int32_t>> m_slotIndex;
    CPoint m_pressPoint;
    std::unique_ptr<CDragScreenPreviewWnd> m_dragImage;
};

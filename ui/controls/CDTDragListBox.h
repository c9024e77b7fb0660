#pragma once
// A list box whose items the user reorders by dragging, or drags into another such list box of
// the same parent window. A press selects as usual; only a move beyond the mouse dead zone with
// the button held starts the drag, which a floating window with the item's text follows, while a
// black insertion mark shows where the item will land. The owner hears of each drag begin with
// kBeginDragMessage and may take over the cursor and the drop through the floating window's
// callbacks. The list lives inside a wrapper with skinned scroll bars.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/controls/CDragListBox.h"
#include "platform/mfc/core/CPoint.h"
#include "ui/controls/CDragListBoxWrapper.h"

#include <cstdint>
#include <memory>

class CDragItemWnd;
class CSubclassDragListBox;

class CDTDragListBox : public CDragListBox {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Sent to the wrapper's parent when a drag begins, with a BeginDragInfo in wParam and 0 in
    // lParam; the answer is not used.
    static constexpr UINT kBeginDragMessage = WM_USER + 40;
    struct BeginDragInfo {
        DWORD_PTR itemData;     // the dragged item's data
        CDTDragListBox* list;   // the list the drag began in
        CDragItemWnd* floating; // the floating window, where the callbacks go
    };
    // The press point after the pointer left the list with the button held: no drag until the
    // next press.
    static constexpr LONG kNoPressPoint = INT32_MIN;

    CDTDragListBox();
    ~CDTDragListBox() override;

    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, LPVOID parameter = nullptr) override;
    using CWnd::CreateEx;

    BOOL BeginDrag(CPoint point) override;
    void CancelDrag(CPoint point) override;
    UINT Dragging(CPoint point) override;
    void Dropped(int sourceIndex, CPoint point) override;
    void DrawInsert(int index) override;

    // Set to 1 when an item moved within this list by a drop or was dropped into it; the owner
    // reads and clears it.
    DWORD GetChangedByDrag() const { return m_changedByDrag; }
    void SetChangedByDrag(DWORD changed) { m_changedByDrag = changed; }

    // The index the insertion mark is painted at, -1 for none.
    int GetInsertionIndex() const { return m_insertionIndex; }
    // The floating window while a drag runs; null otherwise.
    CDragItemWnd* GetDragItemWnd() const { return m_floating.get(); }
    bool IsWrapped() const { return m_wrapped; }
    CDragListBoxWrapper& GetWrapper() { return m_wrapper; }

    // The mark line of `index` (client coordinates) and the item's left and right edges; false
    // when the index has no mark.
    [[nodiscard]] bool GetMarkLine(int index, int& y, int& left, int& right) const;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnPaint();

private:
    // The subclass once, then the wrapper when the object takes over a window.
    void TakeOver();
    // The window that hears of this list and holds its siblings: the wrapper's parent while
    // wrapped, else the list's own parent.
    HWND OwnerWindow() const;
    // The drag list box among the children of the wrapper's parent at `screen`; null for none.
    CDTDragListBox* TargetAt(CPoint screen) const;
    // Whether `screen` lies at or below the bottom of the last item of `list`.
    static bool BelowLastItem(const CDTDragListBox& list, CPoint screen);
    void InvalidateMark(int index);
    void DestroyFloating();
    // The selection change a list's owner hears of when an item was dropped into it.
    void NotifySelectionChange() const;
    void PaintMark();

    DWORD m_changedByDrag = 0;
    CDTDragListBox* m_dropTarget = nullptr; // a sibling list; cleared when the drag ends
    POINT m_pressPoint{0, 0};
    int m_dragCandidate = -1;
    int m_insertionIndex = -1;
    int m_dragSource = -1;
    CPoint m_lastDragPoint;
    std::unique_ptr<CDragItemWnd> m_floating;
    CSubclassDragListBox* m_subclass = nullptr; // deletes itself with the window
    bool m_wrapOnTakeover = true;
    bool m_wrapped = false;
    CDragListBoxWrapper m_wrapper;
    platform::GdiHandle<HRGN> m_borderRegion;
};

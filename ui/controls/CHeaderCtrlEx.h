#pragma once
// The header of every skinned list, attached to the list's header window. Every item is drawn
// here from control styles: a background with hot, pressed and sorted states, a sort arrow on the
// top edge, a drop-down (split) zone with its glyph and a check box, then image, bitmap and text
// in the common header layout. The header sizes its height from the interface font, stretches to
// the list's full width, keeps the dividers still while the list's columns may not be resized,
// and tells the list's parent of drop-down and check-box clicks as if the list had sent them.
#include "platform/mfc/controls/CHeaderCtrl.h"
#include "platform/mfc/core/CPoint.h"

class CDC;

class CHeaderCtrlEx : public CHeaderCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The drop-down zone of an item with HDF_SPLITBUTTON: its last pixels.
    static constexpr int kDropDownWidth = 17;
    // Header check states: the offsets into the check-box style's states.
    static constexpr int kUnchecked = 0;
    static constexpr int kChecked = 4;

    CHeaderCtrlEx();
    ~CHeaderCtrlEx() override;

    // Set by the list with its own switch; while false the dividers neither show the sizing
    // cursor nor react to a double click.
    void SetColumnsResizable(bool resizable) { m_columnsResizable = resizable; }
    bool AreColumnsResizable() const { return m_columnsResizable; }
    // kUnchecked or kChecked, or another state offset of the check-box style an owner set (such
    // as 8, mixed); a click on the check zone turns any state but kUnchecked into kUnchecked.
    int GetHeaderCheckState() const { return m_headerCheckState; }
    // For owners whose rows decide the header's state; the caller repaints.
    void SetHeaderCheckState(int state) { m_headerCheckState = state; }
    // Mouse state, -1 for none.
    int GetHotItem() const { return m_hotItem; }
    int GetPressedItem() const { return m_pressedItem; }
    int GetHotSplitItem() const { return m_hotSplitItem; }
    int GetPressedSplitItem() const { return m_pressedSplitItem; }

    // One item composed off-screen over its rectangle and copied once.
    void DrawItem(DRAWITEMSTRUCT* item) override;
    // The background of `record`'s rectangle (item -1: the filler right of the last item), the
    // drop-down zone with its glyph, and the sort arrow.
    virtual void DrawItemBackground(CDC* dc, int format, bool hot, bool pressed, const DRAWITEMSTRUCT* record);
    // Check box, image, bitmap and text of `item` (read with its text) inside `record`'s rectangle.
    virtual void DrawItemContent(CDC* dc, HDITEMW* item, const DRAWITEMSTRUCT* record);
    // HDN_DROPDOWN for `item` to the list's parent, in the list's name.
    virtual void NotifyDropDown(int item);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Nothing to prepare: the header is drawn from its items at every paint.
    void PreSubclassWindow() override;

    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    void OnLButtonDblClk(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    LRESULT OnNcHitTest(CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnCaptureChanged(CWnd* window);
    void OnWindowPosChanging(WINDOWPOS* position);

    // False when `x` lies within half the cursor width of an item's right edge.
    bool IsAwayFromDividers(int x) const;

private:
    // Where a point lies by this header's own zones; the item or -1.
    int HitTestZones(POINT point, UINT& flags);
    // Whether the common control, given this press, would send a check or drop-down
    // notification of its own (its zones differ from this header's).
    bool CommonControlWouldNotify(POINT point);
    void ReleaseOwnCapture();
    // NotifyDropDown with the mouse free for the menu it may open and the zone still pressed.
    void TellDropDown(int item);
    bool HasCheckBox(int item, int format) const;
    // WM_NOTIFY with an NMHEADERW to the list's parent, in the list's name; nothing without one.
    void NotifyListParent(UINT code, int item);
    void ClearPressed();
    void InvalidateItem(int item);
    // The item's format; 0 for no item.
    int FormatOf(int item) const;

    bool m_cursorMaySize = true; // recomputed at every WM_NCHITTEST
    bool m_columnsResizable = true;
    int m_hotItem = -1;
    int m_pressedItem = -1;
    int m_hotSplitItem = -1;
    bool m_dropDownInProgress = false; // keeps the pressed split item while its notification runs
    int m_pressedSplitItem = -1;
    int m_headerCheckState = kUnchecked;
};

#pragma once
// The bar inside a popup menu: its items laid out one per row, in several columns when they do
// not fit the monitor's work area (the column positions are recorded), with a highlighted item
// moved by the mouse and the keyboard. A chosen command goes as WM_COMMAND to the popup's
// message window and the whole popup chain closes; the hot item's prompt goes to the message
// window as WM_SETMESSAGESTRING, and the idle prompt when the chain closes.
#include "platform/mfc/bars/CMFCToolBar.h"

#include <vector>

class CMFCPopupMenu;
class CMFCToolBarMenuButton;

class CMFCPopupMenuBar : public CMFCToolBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CMFCPopupMenuBar();
    ~CMFCPopupMenuBar() override;

    // Fills the bar from `menu`: every item becomes a copy of a CMFCToolBarMenuButton (sub-menus
    // as its sub-items) inserted through InsertButton, separators as separators. FALSE for a
    // handle that is not a menu. An item class InsertButton cannot create throws
    // std::invalid_argument and leaves the bar empty.
    virtual BOOL ImportFromMenu(HMENU menu, BOOL showAllCommands = FALSE);

    // --- Slots of the toolbar -----------------------------------------------------------------------

    void UpdateButtonsFrom(CCmdTarget* handlers, BOOL disableIfNoHandler) override;
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    void DoPaint(CDC* dc) override;
    CSize CalcSize(BOOL vertical) override;
    void AdjustLocations() override;
    void OnChangeHot(int hot) override;
    BOOL OnSendCommand(const CMFCToolBarButton* button) override;
    BOOL OnKey(UINT key) override;
    void Deactivate() override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

    // --- Slots of its own, in this order -----------------------------------------------------------

    // Shows the prompt of `command` (AFX_IDS_IDLEMESSAGE for the idle prompt) through the
    // message window.
    virtual void ShowCommandMessageString(UINT command);
    // Whether the highlighted item stays highlighted when the mouse leaves the bar.
    virtual BOOL IsHighlightKeptOnMouseLeave() const { return FALSE; }

    // --- Members ------------------------------------------------------------------------------------------

    int GetHighlightedButtonIndex() const { return m_iHighlighted; }
    CMFCToolBarButton* GetHighlightedButton() const { return GetButton(m_iHighlighted); }
    // Where each column ends, in client coordinates: the left edge of the column after it, and
    // for the last the right edge of the items. One entry for a single column.
    const std::vector<int>& GetColumnPositions() const { return m_arColumns; }
    CMFCPopupMenu* GetPopupMenu() const;
    // The width of the image column (also the side bar's) and the gap around the text.
    int GetGutterWidth() const;
    // The image side bar of every column in client coordinates: the gutter running down the
    // whole bar; none while the side bar is switched off.
    std::vector<CRect> GetSideBarRects() const;
    // The first visible row of a scrolled bar and scrolling by rows.
    int GetOffset() const { return m_iOffset; }
    void SetOffset(int offset);
    int GetVisibleRows() const;
    // Highlights item `index` and opens its sub-menu (closing another item's), with `delay`
    // after the menu show delay's timer; the timer opens nothing when the highlight has moved
    // on meanwhile. An item without a sub-menu only closes the open one; one that cannot be
    // chosen (hidden, greyed, a separator) and is not highlighted closes it at once.
    void OpenSubMenu(int index, BOOL delay);

    BOOL m_bDisableSideBarInXPMode = FALSE;   // the image side bar is not drawn
    // The height the rows may take before a new column starts (0: the monitor's work area).
    int m_nMaxHeight = 0;
    BOOL m_bScrollable = FALSE;
    // The height all rows take in one column, as CalcSize found it.
    int m_nItemsHeight = 0;

    static constexpr UINT_PTR kShowDelayTimer = 0xEC10;

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnTimer(UINT_PTR id);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void ChooseButton(int index, BOOL fromKeyboard);
    // The next selectable item from `from` in direction `step` (wrapping); -1 for none.
    int NextSelectable(int from, int step) const;
    BOOL IsSelectable(int index) const;
    void Highlight(int index);

    // The left edge of column `column` (one of the recorded columns) in client coordinates.
    // Only the ends are recorded: a column starts on the pixel where the one before it ends, the
    // first just inside the left border.
    int ColumnLeft(std::size_t column) const;

    std::vector<int> m_arColumns;
    int m_iOffset = 0;
    int m_iDelayedOpen = -1;
};

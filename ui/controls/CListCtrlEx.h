#pragma once
// The program's list view. In report view it paints every item itself from the custom-draw
// conversation of the common list view (skinned item backgrounds, hot tracking, a tinted sorted
// column, grid lines, skinned check boxes, colour overrides), shows a text while it is empty,
// tips over cut cell texts and edits cells in place. It always lives inside a wrapper window
// that draws its border and skinned scroll bars; its header is the skinned header.
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/controls/CListCtrl.h"
#include "platform/mfc/core/CPoint.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CHeaderCtrlEx;
class CInPlaceEdit;
class CLabelToolTipCtrl;
class CListCtrlWrapper;
class CSkinnedControlRenderer;

class CListCtrlEx : public CListCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The tool of the label tips over cut cell texts.
    static constexpr UINT_PTR kLabelToolTipId = 1274645410;
    // The longest text a label tip carries.
    static constexpr int kLabelTipMaxLength = 255;
    // A colour override that keeps the list's own colour.
    static constexpr COLORREF kKeepColor = 0xFFFFFFFF;

    CListCtrlEx();
    ~CListCtrlEx() override;

    // Clears LVIS_SELECTED on every selected item.
    virtual void ClearSelection();
    // The selected items, in ascending order.
    std::vector<int> GetSelectedItems() const;
    // Paints one cell (`column` is a column index) of `item` inside `cell`; `itemRecord` is the
    // item's custom-draw record, `controlResult` the answer of the paint's first stage.
    virtual void DrawSubItem(HDC dc, int item, int column, const RECT& cell, NMLVCUSTOMDRAW& itemRecord,
                             LRESULT controlResult);

    // Fits the columns (all of them for a negative `column`) to their texts, and to their header
    // titles too with `useHeaderText`, never below the minimum column width.
    void AutoSizeColumns(bool useHeaderText, int column = -1);
    // Scrolls the cell into view and opens an editor over it; null when the item cannot be made
    // visible or the column does not exist or is narrower than 5 pixels. The editor deletes itself.
    CInPlaceEdit* EditSubItem(int item, int column);
    // `key` +k: column k - `offset` ascending; -k: descending; 0: unsorted.
    void SetSortArrow(int key, int offset);
    int GetSortKey() const { return m_sortKey; }
    int GetSortKeyOffset() const { return m_sortKeyOffset; }
    void SetColumnsResizable(bool resizable);
    bool AreColumnsResizable() const { return m_columnsResizable; }
    void SetSortedColumnHighlight(bool highlight);
    // Changes the styles of the wrapper and the list without ever taking the child, clipping or
    // frame bits off either.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    // The item under `point` (client coordinates) with its column in `column`; -1 for none, and
    // always outside report view.
    int HitTestCell(POINT point, int* column) const;
    // The header's item count; 0 without a header window.
    int GetColumnCount() const;

    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, LPVOID parameter = nullptr) override;
    using CWnd::CreateEx;
    BOOL DestroyWindow() override;

    // Editable columns: bit c allows column c; with restricted editing only those columns edit.
    void SetEditableColumns(std::vector<bool> columns, bool restricted);
    // -1: no limit.
    void SetColumnWidthLimits(int minimum, int maximum);
    int GetMinimumColumnWidth() const { return m_minColumnWidth; }
    void SetEmptyText(std::wstring text, bool show);
    void SetHighlightedItem(int item) { m_highlightedItem = item; }
    int GetHighlightedItem() const { return m_highlightedItem; }
    // kKeepColor keeps the list's own colour.
    void SetCheckedItemColors(COLORREF textBackground, COLORREF text);
    void SetUncheckedItemColors(COLORREF textBackground, COLORREF text);
    void SetHighlightedItemColors(COLORREF textBackground, COLORREF text);
    void SetLabelTipColumn(int column) { m_labelTipColumn = column; }

    // While set, a click on a cell opens no editor (the in-place editor clears it when it ends).
    void SetSuppressEdit(bool suppress) { m_suppressEdit = suppress; }
    bool IsSuppressEdit() const { return m_suppressEdit; }

    // The item clicked last by any list of the process.
    static int GetLastClickedItem() { return s_lastClickedItem.load(); }

    // The list's own check-box images while check boxes are on; null otherwise.
    CImageList* GetCheckBoxImages();
    bool IsWrapped() const { return m_wrapped; }
    // The label tip over the hot cell while one is up; null otherwise.
    CLabelToolTipCtrl* GetLabelToolTip() const { return m_labelTip.get(); }
    CListCtrlWrapper& GetWrapper() { return *m_wrapper; }
    // The skinned header; its window exists once the list has taken over or made its header.
    CHeaderCtrlEx& GetHeaderCtrlEx() { return *m_header; }

    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void PreSubclassWindow() override;
    // The cell's text and background colours as the skin paints them.
    void ApplyItemColors(HDC dc, const NMLVCUSTOMDRAW& record) const;

    int OnCreate(CREATESTRUCTW* create);
    void OnHScroll(UINT code, UINT position, HWND bar);
    void OnVScroll(UINT code, UINT position, HWND bar);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnDestroy();
    LRESULT OnNcHitTest(CPoint point);

private:
    // The four steps of taking over a window or making one: the skinned header, the stored sort
    // arrow, no tooltip of the list view's own, and the wrapper.
    void TakeOverWindow();
    void DestroyOwnToolTip();
    void ApplySortArrow();
    void UpdateCheckBoxImages();
    void RefreshColumns();
    void KeepFocusedItem(const NMLISTVIEW& change);
    // Relays the message being handled to the label tip while one is up.
    void RelayToLabelTip(UINT message, WPARAM wParam, LPARAM lParam);
    void UpdateHotItem(CPoint point);
    void UpdateLabelTip();
    void RemoveLabelTip();

    // Painting.
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& record);
    LRESULT PaintItem(NMLVCUSTOMDRAW& record);
    // Offers a notification to the list's reflected handlers, then to the command routing of
    // the wrapper's parent; FALSE when nobody took it.
    BOOL ForwardNotify(NMHDR& header, LRESULT* result);
    LRESULT SendCustomDraw(DWORD stage, NMLVCUSTOMDRAW& cell);
    void DrawItemCells(HDC dc, NMLVCUSTOMDRAW& itemRecord);

    void PaintColumnBackgrounds(HDC dc, const RECT& band);
    void PaintBackground(HDC dc);
    void PaintEmptyText();
    COLORREF WindowBackground() const;
    COLORREF FillColour() const;
    int HorizontalOffset() const;
    // The item background's state for a cell's custom-draw state; -1 for none.
    int ItemBackgroundState(UINT itemState, bool showSelectionAlways) const;
    void DrawStateImage(HDC dc, int stateIndex, const RECT& icon, const RECT& label, const RECT& area,
                        const RECT& background, const RECT& cell);
    void DrawIcon(HDC dc, int image, const RECT& icon, const RECT& cell);
    void DrawCellText(HDC dc, int column, const std::wstring& text, RECT label, UINT itemState);
    // The border of an unwrapped list with a client edge; answers the region left for the
    // default painting.
    HRGN DrawOwnBorder(HRGN update);

    // Clicks and editing.
    bool MayEdit(int column) const;

    // Shared by every list of the process; read and written only from message handlers, but
    // those may run on any GUI thread.
    static std::atomic<int> s_lastClickedItem;

    std::vector<bool> m_editableColumns;
    bool m_restrictedEditing = false;
    int m_minColumnWidth = -1;
    int m_maxColumnWidth = -1;
    std::wstring m_emptyText;
    bool m_showEmptyText = false;
    bool m_wrapOnTakeover = true;
    int m_highlightedItem = -1;
    bool m_suppressEdit = false;
    COLORREF m_checkedTextBackground = kKeepColor;
    COLORREF m_checkedText = kKeepColor;
    COLORREF m_uncheckedTextBackground = kKeepColor;
    COLORREF m_uncheckedText = kKeepColor;
    COLORREF m_highlightedTextBackground = kKeepColor;
    COLORREF m_highlightedText = kKeepColor;
    bool m_columnsResizable = true;
    bool m_sortedColumnTint = false;
    int m_sortKey = 0;
    int m_sortKeyOffset = 0;
    int m_lastSortKeyApplied = -1;
    int m_focusedItem = -1;
    int m_hotItem = -1;
    bool m_paintingItem = false;
    LRESULT m_controlDrawResult = CDRF_DODEFAULT;
    LRESULT m_itemDrawResult = CDRF_DODEFAULT;
    // The first cell's answer, which decides whether the other cells are asked.
    LRESULT m_firstCellDrawResult = CDRF_DODEFAULT;
    // Set while a cell's stage goes to the owner, whose window offers it to this object first.
    bool m_sendingCustomDraw = false;
    // Whether the owner asked for the paint's post-paint stage; the list asks for it itself to
    // lay its column backgrounds over what the list view filled.
    bool m_ownerWantsPostPaint = false;
    COLORREF m_itemTextColor = CLR_DEFAULT;
    COLORREF m_itemTextBkColor = CLR_DEFAULT;
    int m_columnCount = 0;
    std::vector<int> m_columnOrder;
    bool m_hasFocus = false;
    // Borrowed from the thread's renderer cache for one paint; may be null.
    CSkinnedControlRenderer* m_itemBackground = nullptr;
    platform::GdiHandle<HRGN> m_borderRegion;
    bool m_wrapped = false;
    std::unique_ptr<CLabelToolTipCtrl> m_labelTip;
    int m_labelTipColumn = 0;
    CImageList m_checkBoxImages;
    // Last: the wrapper's window is destroyed before the header object and the fields above go.
    std::unique_ptr<CHeaderCtrlEx> m_header;
    std::unique_ptr<CListCtrlWrapper> m_wrapper;
};

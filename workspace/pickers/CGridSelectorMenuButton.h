#pragma once
// The board of the grid picker: an 8 x 8 grid of square cells in which the pointer marks the
// block from the top-left cell to the cell under it. Choosing the board sends the block's column
// and row counts to the thread's main window, which re-grids the selected pane.
#include "ui/menus/CQuenryCustomMenuButton.h"

class CGridSelectorMenuButton : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr int kColumns = 8;
    static constexpr int kRows = 8;

    // The cells take the menu-bar height at the interface scale; no block.
    CGridSelectorMenuButton();
    ~CGridSelectorMenuButton() override;

    // The anchor cell and the end cell of the block (-1: none).
    void SetSelection(int anchorColumn, int anchorRow, int endColumn, int endRow);
    // The block normalised (first and last column and row); false when any of the four values
    // is negative (no block).
    [[nodiscard]] bool GetSelection(int& firstColumn, int& firstRow, int& lastColumn, int& lastRow) const;
    // The block as cell counts (first column, first row, last column + 1, last row + 1); false
    // and (-1, -1, -1, -1) when there is none.
    [[nodiscard]] bool GetSelectionRect(RECT& cells) const;
    // The board's size: every cell and the closing line.
    CSize GetBoardSize() const;
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }

    // --- Slots ------------------------------------------------------------------------------------

    // The board's size whatever the bar offers.
    CSize OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal) override;
    // The board: flat menu-coloured cells when disabled, else the grid with the block lit.
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;
    // The block follows the pointer (bar client coordinates); a cell's both edges belong to it,
    // so a point on a shared edge falls in the lower-numbered cell.
    void OnItemMouseMove(UINT flags, CPoint point) override;
    // Sends the block to the thread's main window; FALSE (nothing sent) without a block.
    BOOL OnBeforeSendCommand() override;

private:
    bool IsDisabled() const;
    // The left edge of `column` and the top edge of `row` of the board over `rect`, shared by the
    // drawing and the pointer's hit test; m_columns and m_rows give the closing lines' edges.
    int ColumnEdge(const CRect& rect, int column) const;
    int RowEdge(const CRect& rect, int row) const;
    void InvalidateBar() const;
    void DrawDisabled(CDC& dc, const CRect& rect) const;
    void DrawBoard(CDC& dc, const CRect& rect) const;

    int m_columns = kColumns;
    int m_rows = kRows;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_anchorColumn = -1;
    int m_anchorRow = -1;
    int m_endColumn = -1;
    int m_endRow = -1;
};

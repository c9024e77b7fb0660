#pragma once
// The layout grid as the pickers of the bars see it (frames::LayoutsGrid): a CLayoutsGridWnd
// together with the layouts its items show, which it keeps alive as long as their buttons.
#include "frames/neighbours/LayoutPickerParts.h"
#include "workspace/pickers/CLayoutsGridWnd.h"

#include <memory>
#include <vector>

class PickerLayoutsGrid final : public frames::LayoutsGrid {
public:
    PickerLayoutsGrid();
    ~PickerLayoutsGrid() override;

    CWnd& GetWindow() override { return m_grid; }
    bool Create(CWnd& parent, DWORD style, UINT id) override;
    void AddItem(const std::wstring& label, std::shared_ptr<Layouts::LAYOUTINFO> preview,
                 std::function<void()> action) override;
    int SetMaxWidth(int width) override { return m_grid.SetMaxRowWidth(width); }
    int GetRowHeight() override { return m_grid.GetRowHeight(); }
    // Builds the rows when they are not yet.
    int GetRowCount() override;
    void SetVisibleRows(int rows) override { m_grid.SetShownRows(rows); }
    int GetVisibleHeight() override { return m_grid.GetShownHeight(); }
    int ScrollBy(int rows) override { return m_grid.ScrollBy(rows); }
    void ScrollTo(int firstRow) override { m_grid.ScrollTo(firstRow, false); }
    void MoveTo(POINT topLeft) override { m_grid.Place(topLeft); }

    CLayoutsGridWnd& GetGrid() { return m_grid; }

private:
    // Declared first, so that the layouts outlive the buttons that were made from them.
    std::vector<std::shared_ptr<Layouts::LAYOUTINFO>> m_layouts;
    CLayoutsGridWnd m_grid;
};

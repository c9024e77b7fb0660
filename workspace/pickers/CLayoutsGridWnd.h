#pragma once
// A child window holding one layout button per offered layout, arranged in rows of at most a
// given width. It shows a fixed number of rows and scrolls by whole rows: the shown rows always
// occupy the same places, scrolling only changes which rows are moved into them. Items are added
// before the window is created; the rows and buttons are built once, on first need.
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CWnd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CLayoutButton;
namespace Layouts {
struct LAYOUTINFO;
}

class CLayoutsGridWnd : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    struct ITEM {
        std::wstring name;                           // the button's caption
        const Layouts::LAYOUTINFO* layout = nullptr; // not owned; null: the item gets no button
        std::function<void()> clickHandler;          // may be empty
    };

    struct ROW {
        ROW();
        ~ROW();
        ROW(const ROW&) = delete;
        ROW& operator=(const ROW&) = delete;

        std::int32_t width = 0;                              // sum over its buttons of width + 2
        std::int32_t height = 0;                             // largest button height + 2
        std::int32_t y = 0;                                  // current top in window coordinates
        bool placed = false;                                 // Place has positioned its buttons
        std::vector<std::unique_ptr<CLayoutButton>> buttons; // left to right
        std::vector<std::int32_t> buttonX;                   // each button's x as Place put it
    };

    // The control id of the buttons.
    static constexpr UINT kButtonId = 111;

    CLayoutsGridWnd();
    ~CLayoutsGridWnd() override;

    // Appends an item. The layout must live until the rows are built: each button keeps its own
    // copy.
    void AddItem(const std::wstring& name, const Layouts::LAYOUTINFO* layout, std::function<void()> clickHandler);
    // Stores the widest a row may be (negative: no limit); builds the rows when they are not
    // yet; answers the widest row. Rows once built are kept when the limit changes later.
    std::int32_t SetMaxRowWidth(std::int32_t width);
    // A changed count scrolls back to row 0 once the rows are placed.
    void SetShownRows(std::int32_t count);
    std::int32_t GetRowHeight();
    // Shown rows × row height.
    std::int32_t GetShownHeight();
    // Rows − shown rows + 1.
    std::int32_t GetScrollPositionCount() const;
    // Moves the window to `origin` (parent client coordinates), as wide as the widest row and as
    // high as the shown rows, and positions the rows' buttons the first time.
    void Place(POINT origin);
    // The new first row, or -1 when nothing changed.
    std::int32_t ScrollBy(std::int32_t delta);
    // Makes `row` the first shown row; with `replace` the rows are put back to their first
    // places from row 0.
    void ScrollTo(std::int32_t row, bool replace);

    const std::vector<ITEM>& GetItems() const { return m_items; }
    const std::vector<std::unique_ptr<ROW>>& GetRows() const { return m_rows; }
    std::int32_t GetFirstRow() const { return m_firstRow; }
    std::int32_t GetWidestRow() const { return m_widestRow; }
    std::int32_t GetShownRows() const { return m_shownRows; }
    const std::vector<std::int32_t>& GetRowPositions() const { return m_rowPositions; }

protected:
    void OnPaint();
    // The window's own background takes no clicks or moves.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);

private:
    void BuildRows();
    void PlaceRows();
    // Moves row `index`'s buttons to its remembered x and `y` and shows them.
    void ShowRowAt(ROW& row, std::int32_t y);
    ROW* RowAt(std::int64_t index) const;

    std::vector<ITEM> m_items;
    std::int32_t m_firstRow = -1;
    std::int32_t m_widestRow = -1;
    std::int32_t m_rowHeight = -1;
    std::int32_t m_itemCount = 6;
    std::vector<std::unique_ptr<ROW>> m_rows;
    POINT m_origin{};
    std::int32_t m_maxRowWidth = -1;
    std::int32_t m_shownRows = 0;
    std::vector<std::int32_t> m_rowPositions;
};

#pragma once
// The two windows of the working areas that the layout and hanging-protocol pickers stack in
// their popup: the thumbnail grid of one group and the header button above it. The working
// areas make them (WorkingAreaServices::CreateLayoutsGrid, CreateGridExpandButton); the picker's
// bar owns them, creates their windows and places them.
#include "platform/base/Types.h"

#include <functional>
#include <memory>
#include <string>

class CWnd;

namespace Layouts {
struct LAYOUTINFO;
}

namespace frames {

// The thumbnail grid of one picker group. It owns the group's items; a click on an item runs
// the item's action, which may close the picker and so destroy the grid and the action itself:
// the grid touches nothing of its own once the action returns.
class LayoutsGrid {
public:
    virtual ~LayoutsGrid() = default;

    // The window object (its window exists once Create succeeded).
    virtual CWnd& GetWindow() = 0;
    // Creates the window as a child of `parent` with the style and control identifier.
    [[nodiscard]] virtual bool Create(CWnd& parent, DWORD style, UINT id) = 0;
    // Appends an item: its label (may be empty), its preview (null: none) and its action.
    virtual void AddItem(const std::wstring& label, std::shared_ptr<Layouts::LAYOUTINFO> preview,
                         std::function<void()> action) = 0;
    // Tells the grid the widest it may be; it answers the width it needs.
    virtual int SetMaxWidth(int width) = 0;
    virtual int GetRowHeight() = 0;
    virtual int GetRowCount() = 0;
    // The number of rows the grid shows; a changed count scrolls it back to its first row.
    virtual void SetVisibleRows(int rows) = 0;
    // The visible rows times the row height.
    virtual int GetVisibleHeight() = 0;
    // Scrolls by `rows` (negative: up); the new first row, or -1 when it did not move (out of
    // range, or already there).
    virtual int ScrollBy(int rows) = 0;
    // Makes `firstRow` the first visible row.
    virtual void ScrollTo(int firstRow) = 0;
    // Moves the window's top-left corner to the point (client coordinates of its parent); the
    // grid keeps the size its width and visible rows give it.
    virtual void MoveTo(POINT topLeft) = 0;
};

// The header button of a picker group: it draws its title with the expanded or collapsed mark
// and runs its click callback when the left button goes up inside it.
class GridExpandButton {
public:
    virtual ~GridExpandButton() = default;

    virtual CWnd& GetWindow() = 0;
    // Creates the window as a child of `parent` with the title, style, rectangle and identifier.
    [[nodiscard]] virtual bool Create(CWnd& parent, const std::wstring& title, DWORD style, const RECT& rect,
                                      UINT id) = 0;
    virtual bool IsExpanded() = 0;
    // Sets the mark (the caller repaints the button).
    virtual void SetExpanded(bool expanded) = 0;
};

}

#pragma once
// The "ListBox" control: a scrolling list of strings (or, owner-drawn without LBS_HASSTRINGS, of
// item data) with single, multiple (LBS_MULTIPLESEL) or extended (LBS_EXTENDEDSEL) selection.
#include "platform/controls/Control.h"
#include "platform/controls/ListBoxMessages.h"

#include <string>
#include <vector>

namespace platform {

class ListBoxControl : public Control {
public:
    explicit ListBoxControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What the accessible object reads.
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsSelected(int index) const;
    int CaretIndex() const { return m_caret; }
    std::wstring ItemText(int index) const;
    RECT ItemRect(int index) const;

protected:
    ControlAccessible* CreateAccessible() override;

private:
    struct Item {
        std::wstring text;
        ULONG_PTR data = 0;
        bool selected = false;   // multiple and extended selection
        int height = 0;          // LBS_OWNERDRAWVARIABLE only
    };
    // How a user's selection changes the selected items.
    enum class Pick {
        Only,     // this item alone (single selection, plain click in an extended box)
        Toggle,   // flips this item
        Range,    // the anchor to this item, others cleared
        AddRange, // the anchor to this item added (Ctrl+Shift in an extended box)
        Caret,    // only the caret moves
    };

    bool HasStrings() const;
    bool OwnerDrawn() const;
    bool Variable() const;
    bool MultipleSelection() const; // LBS_MULTIPLESEL or LBS_EXTENDEDSEL
    bool Extended() const;
    int HeightOf(int index) const;
    // Whole items shown from the top index (at least 1).
    int PageItems() const;
    int PageItemsFrom(int top) const;
    int LargestTop() const;
    int ItemAt(POINT client, bool* outside) const;
    RECT ClientArea() const;

    LRESULT Insert(int index, LPARAM value, bool sorted);
    LRESULT Delete(int index);
    void Reset();
    void Measure(int index);
    void MeasureFixed();
    void SendDeleteItem(int index);
    int SortedPlace(const Item& item) const;
    int Compare(const Item& a, int indexA, const Item& b) const;
    int Find(int start, LPARAM value, bool exact) const;
    int SelectedCount() const;

    // Programmatic selection: no notification.
    LRESULT SetCurrent(int index);
    LRESULT SetSelection(bool select, int index);
    // A user's choice of `index`; notifies the parent when the selection changed.
    void Choose(int index, Pick pick);
    void SetCaret(int index);
    void EnsureVisible(int index);
    void SetTop(int top);
    void ScrollHorizontally(int offset);
    void UpdateScrollBars();
    void FitIntegralHeight();

    void OnButtonDown(WPARAM keys, POINT client, bool doubleClick);
    void OnMouseMove(POINT client);
    void OnKeyDown(UINT key);
    void OnChar(wchar_t character);
    void OnVerticalScroll(WORD code, int position);
    void OnHorizontalScroll(WORD code, int position);
    void OnWheel(short delta);

    void Invalidate() const;
    void InvalidateItem(int index) const;
    // An owner-drawn item is drawn at once for a change of its selection (ODA_SELECT) or focus
    // (ODA_FOCUS); the box's own items repaint in their turn.
    void RedrawItem(int index, UINT action) const;
    void Paint(HDC dc) const;
    void PaintItem(HDC dc, int index, const RECT& rect, UINT action, HBRUSH background) const;

    std::vector<Item> m_items;
    int m_current = -1;      // the selected item of a single-selection box
    int m_caret = -1;        // the focus item
    int m_anchor = -1;       // where Shift ranges start
    int m_top = 0;
    int m_itemHeight = 0;    // fixed height of every item (not LBS_OWNERDRAWVARIABLE)
    int m_horizontalExtent = 0;
    int m_horizontalOffset = 0;
    int m_wheelRemainder = 0;
    bool m_focused = false;
    bool m_tracking = false;     // the left button went down in the box and is held
    bool m_redraw = true;
    bool m_wantsVertical = false;     // created with WS_VSCROLL
    bool m_wantsHorizontal = false;   // created with WS_HSCROLL
    bool m_fitting = false;           // FitIntegralHeight is resizing the window
    bool m_updatingBars = false;      // UpdateScrollBars is setting the bars
    Pick m_dragPick = Pick::Only;     // what dragging with the button held does
    int m_averageCharWidth = 0;       // a horizontal line's scroll
};

LRESULT ListBoxWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}

#pragma once
// The "SysHeader32" control: a row of column titles in a display order of their own, sized by
// dragging their dividers, pushed like buttons, dragged to other places and owner-drawn on
// request. Every step of the mouse is told to the parent as a header notification.
#include "platform/controls/Control.h"
#include "platform/controls/HeaderMessages.h"

#include <string>
#include <vector>

namespace platform {

class HeaderControl : public Control {
public:
    explicit HeaderControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Item {
        int width = 0;
        std::wstring text;
        int format = HDF_LEFT | HDF_STRING;
        LPARAM param = 0;
        HBITMAP bitmap = nullptr;
        int image = -1;
    };
    // Copies into the item the fields the record's mask names (its order aside); a missing text
    // empties the item's.
    static void Apply(const HDITEMW& record, Item& item);
    // What the left button held down is doing.
    enum class Mode {
        None,
        Pressing,   // on an item: a click, or a drag once the pointer moves far enough
        Tracking,   // a divider: the item's width follows the pointer
        Dragging,   // an item on its way to another place
    };

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    int PositionOf(int index) const;
    RECT ItemRect(int index) const;
    int Height() const;
    bool HasCheckBox(int index) const;
    UINT HitTest(POINT point, int* item) const;
    // The display position an item dropped at x goes to.
    int DropPosition(int x) const;

    LRESULT Insert(int index, const HDITEMW* item);
    LRESULT Delete(int index);
    LRESULT Get(int index, HDITEMW* item) const;
    LRESULT Set(int index, const HDITEMW* item);
    LRESULT Layout(HDLAYOUT* layout) const;
    LRESULT GetOrder(int count, int* order) const;
    LRESULT SetOrder(int count, const int* order);
    void Move(int index, int position);

    // WM_NOTIFY to the parent with an NMHEADERW; its answer.
    LRESULT Notify(UINT code, int item, HDITEMW* record, int button = 0) const;
    // A new width through HDN_ITEMCHANGINGW (true refuses) and HDN_ITEMCHANGEDW.
    bool ChangeWidth(int index, int width);

    void OnButtonDown(POINT point, bool doubleClick);
    void OnMouseMove(POINT point);
    void OnButtonUp(POINT point);
    void OnCaptureChanged();
    bool OnSetCursor() const;
    void EndCapture();

    void Invalidate() const;
    void Paint(HDC dc) const;
    void PaintItem(HDC dc, int index, const RECT& rect) const;
    void PaintContent(HDC dc, const Item& item, int index, RECT area) const;

    std::vector<Item> m_items;
    std::vector<int> m_order;   // item indexes in display order
    HIMAGELIST m_images = nullptr;
    int m_margin = 0;           // around images and bitmaps; set at creation
    Mode m_mode = Mode::None;
    int m_active = -1;          // the item pressed, tracked or dragged
    int m_pressedLook = -1;     // the item drawn pushed in
    POINT m_start{};            // where the button went down
    int m_startWidth = 0;       // the tracked item's width then
    int m_dragX = 0;            // where the dragged item is now
    bool m_capturing = false;   // the header holds the capture for one of the modes
    bool m_dragRefused = false; // the parent refused to let this press drag the item
};

LRESULT HeaderWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}

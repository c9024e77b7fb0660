#pragma once
// The "ComboBox" control: a selection field (an "Edit" child for CBS_SIMPLE and CBS_DROPDOWN,
// drawn by the box for CBS_DROPDOWNLIST) over a "ComboLBox" list, shown under the field for
// CBS_SIMPLE and as a pop-up that drops down and closes up for the others. The list holds the
// items; the box keeps the selection and speaks for both to its parent.
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/Control.h"

#include <string>

namespace platform {

class ComboBoxControl : public Control {
public:
    explicit ComboBoxControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What the list and the edit tell the box.
    bool Dropped() const { return m_dropped; }
    // The user chose an item of a simple box's list.
    void Pick(int index);
    // The open list closes: `accept` chooses its highlighted item; otherwise `restore` goes back
    // to the selection it opened with.
    void CloseUp(bool accept, bool restore);
    // The edit's messages pass here first: the box takes the keys that open, close and move
    // through the list, and follows the focus.
    LRESULT EditMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    enum class Kind { Simple, DropDown, DropDownList };

    Kind TheKind() const;
    bool OwnerDrawn() const;
    bool HasStrings() const;
    int Count() const;
    std::wstring ItemText(int index) const;
    LRESULT ToList(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // The sunken field with its button (for the drop-down kinds), in client coordinates.
    RECT FieldFrame() const;
    RECT ButtonRect() const;
    RECT FieldRect() const;
    // The height of the open list: its first items up to the visible minimum, at least one.
    int DroppedHeight() const;

    void OnCreate(const CREATESTRUCTW& create);
    void MeasureField();
    void Layout();
    void PlaceList();
    void DropDown();
    void Toggle();
    // Makes `index` the selection (-1: none) and shows it in the field; `user` notifies the
    // parent of a change.
    void Commit(int index, bool user);
    void SetEditText(const std::wstring& text);
    void Navigate(UINT key);
    void SelectByLetter(wchar_t letter);
    bool OnKey(UINT key, bool system);
    void GainFocus();
    void LoseFocus();
    void OnButtonDown(POINT client);
    void OnEditCommand(UINT code);
    LRESULT ForwardItemRecord(UINT message, LPARAM lParam);
    LRESULT ForwardColour(UINT message, WPARAM wParam, LPARAM lParam);
    void Inserted(int index);
    void Deleted(int index);
    LRESULT DialogCode(LRESULT base, LPARAM lParam) const;

    void Paint(HDC dc) const;
    void PaintField(HDC dc, const RECT& field) const;

    HWND m_edit = nullptr;
    HWND m_list = nullptr;
    WNDPROC m_editProcedure = nullptr;   // the edit's procedure before the box's
    DWORD m_listBars = 0;                // WS_VSCROLL and WS_HSCROLL asked of the box, for its list
    int m_selection = -1;
    int m_selectionAtDrop = -1;
    int m_fieldHeight = 0;               // CB_GETITEMHEIGHT of -1
    int m_minVisible = 30;
    bool m_dropped = false;
    bool m_focused = false;              // the box or its edit has the focus
    bool m_settingText = false;          // the box writes its edit's text
    bool m_sizing = false;
};

LRESULT ComboBoxWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}

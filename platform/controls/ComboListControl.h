#pragma once
// The "ComboLBox" control: the list of a combo box. It is a list box whose mouse belongs to the
// box: open as a pop-up it holds the capture, highlights the item under the pointer, chooses
// with a click and closes at a click outside; under a simple box's field a click chooses.
#include "platform/controls/ListBoxControl.h"

namespace platform {

class ComboListControl : public ListBoxControl {
public:
    explicit ComboListControl(HWND window) : ListBoxControl(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool PopUp() const;
    // The item under a point of the client area; -1 outside the items.
    int ItemUnder(POINT client) const;
    void Highlight(POINT client);
    void OnPopUpButtonDown(POINT client);

    bool m_trackingBar = false;   // a press on the list's own scroll bar is being tracked
};

LRESULT ComboListWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}

#pragma once
// A plain parent window for the common-control tests: a frameless pop-up that records the scroll
// messages and notifications its children send and answers them as a test says.
#include "ControlTestSupport.h"

#include "platform/window/ControlMessages.h"

#include <array>
#include <functional>
#include <vector>

namespace controltest {

// One message the parent heard from a child.
struct Heard {
    UINT message;   // WM_HSCROLL, WM_VSCROLL, WM_NOTIFY or WM_DRAWITEM
    WORD low;       // the scroll code, or the notification code's low word
    WORD high;      // the scroll position
    UINT code;      // the notification's code; 0 for the others
    LPARAM lParam;  // as sent: the scrolling control, the notification's record
};

struct ParentLog {
    std::vector<Heard> heard;
    // Called for every message recorded, with the record as sent; its answer is the parent's.
    // Without it the parent answers 0.
    std::function<LRESULT(UINT, WPARAM, LPARAM)> answer;
    // Called first for every message recorded, to copy what its record holds while it lives.
    std::function<void(UINT, WPARAM, LPARAM)> watch;
    // The parent's answer to WM_CTLCOLORSTATIC, when set.
    HBRUSH staticBrush = nullptr;
};

ParentLog& Parent();

// A rectangle's sides, for comparisons that print what differs.
using Sides = std::array<LONG, 4>;
inline Sides SidesOf(const RECT& rect)
{
    return Sides{rect.left, rect.top, rect.right, rect.bottom};
}

// The fixture: a shown, active parent of 400 x 300 at (20, 20), destroyed after the test.
class ParentedControlTest : public ControlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible child of the parent with id 50.
    HWND Child(LPCWSTR className, DWORD style, int x, int y, int width, int height) const;
    // What the parent heard, only the messages of one kind.
    static std::vector<Heard> HeardOf(UINT message);
    // Saves the parent as a PNG beside the test program, for a look at what was drawn.
    void SaveParent(const char* name) const;

    HWND m_parent = nullptr;
};

}

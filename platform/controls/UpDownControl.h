#pragma once
// The "msctls_updown32" control: two arrow halves that step a position within a range, asking
// the parent first (UDN_DELTAPOS) and telling it after (WM_VSCROLL, or WM_HSCROLL with UDS_HORZ);
// a held half repeats, faster as the accelerations say. Its buddy, usually an edit, can show the
// position as text and lend it the Up and Down keys.
#include "platform/controls/Control.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/window/WindowGeometry.h"

#include <string>
#include <vector>

namespace platform {

// The id of the timer that repeats a held half, first after kUpDownRepeatDelay, then every
// kUpDownRepeatPeriod milliseconds.
inline constexpr UINT_PTR kUpDownRepeatTimer = 1;
inline constexpr UINT kUpDownRepeatDelay = 500;
inline constexpr UINT kUpDownRepeatPeriod = 100;

class UpDownControl : public Control {
public:
    explicit UpDownControl(HWND window);

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The position as a buddy shows it: thousands separated by commas unless `plain`.
    static std::wstring FormatPosition(int position, bool plain);
    // The number a buddy's text holds (separators allowed); false when it holds none.
    [[nodiscard]] static bool ParsePosition(const std::wstring& text, int& position);

private:
    enum class Half { None, Up, Down };

    bool Horizontal() const { return (Style() & UDS_HORZ) != 0; }
    HWND Buddy();
    Half HalfAt(POINT client) const;
    RECT HalfRect(Half half) const;
    int Clamped(long long position) const;

    HWND SetBuddy(HWND buddy);
    void ChooseBuddyAtCreation();
    void ChooseBuddyAgain(const WINDOWPOS& position);
    void PlaceBeside(HWND buddy);
    // Takes the buddy's number when it shows the position; false when its text is no number.
    bool ReadBuddy();
    void WriteBuddy();
    int SetPosition(int position);
    void Step(Half half);
    void Notify(WORD code) const;
    void Press(POINT client);
    void Release();
    void Paint(HDC dc) const;

    int m_lower = 100;
    int m_upper = 0;
    int m_position = 0;
    HWND m_buddy = nullptr;
    std::vector<UDACCEL> m_accelerations;
    Half m_pressed = Half::None;
    UINT m_heldFor = 0;   // milliseconds the press has repeated for
    bool m_keyHeld = false;
    // The buddy chosen at creation may still be replaced: a dialog moves each new control below
    // the ones before it right after creating it, which changes its previous sibling.
    bool m_autoBuddyOpen = false;
    RECT m_buddyWas{};   // the chosen buddy's rectangle before it made room, in parent coordinates
    RECT m_ownWas{};     // the control's own then
};

LRESULT UpDownWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}

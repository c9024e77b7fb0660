#pragma once
// The modal loop of pop-up menus: the menu and its submenus shown in pop-up windows of their
// own, driven by the keyboard and the mouse while the loop holds the capture, with the owner
// told of each pop-up opened (WM_INITMENUPOPUP) and of the command chosen.
#include "platform/controls/MenuFunctions.h"

#include <memory>

inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_ENTERIDLE = 0x0121;
inline constexpr UINT WM_UNINITMENUPOPUP = 0x0125;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
// Opens a window's system menu at the screen point in lParam (x and y as signed 16-bit values).
inline constexpr UINT WM_POPUPSYSTEMMENU = 0x0313;
// WM_ENTERIDLE's wParam while a menu waits for input.
inline constexpr WPARAM MSGF_MENU = 2;

// Shows `menu` with its top-left corner (or the corner the alignment flags name) at the screen
// point, inside the monitor that holds it, and runs the loop until a command is chosen or the
// menu is cancelled (Esc, a click outside, the capture lost, EndMenu). The owner, a window of
// the calling thread, gets WM_ENTERMENULOOP, WM_INITMENUPOPUP before each pop-up opens (the
// system-menu flag in its high word for a system menu), WM_ENTERIDLE whenever the loop waits
// for input, and WM_EXITMENULOOP.
// With TPM_RETURNCMD the answer is the command chosen, 0 when cancelled. Otherwise the owner is
// posted WM_COMMAND (WM_SYSCOMMAND for a system menu) with the command, and the answer is TRUE.
// An empty menu, an owner of another thread or a loop already running answer 0 and show
// nothing.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, void* parameters);
// Cancels the calling thread's menu loop, or, when none runs, the menus the handler set with
// platform::SetEndMenuHandler stands for.
BOOL EndMenu();

namespace platform {

// Menus run outside the window layer's loop (a class library's own popups) are ended through
// EndMenu too: the handler closes the calling thread's open menu and answers whether there was
// one. Null takes it away.
using EndMenuHandler = BOOL (*)();
void SetEndMenuHandler(EndMenuHandler handler);

// How pop-up menus look: the default draws them plainly; the themes replace it.
class MenuPainter {
public:
    virtual ~MenuPainter() = default;
    // The size of an item (separators included) drawn into `dc` in the menu font.
    virtual SIZE MeasureItem(HDC dc, const MenuItemView& item);
    // The whole pop-up's background and border; `rect` is its client rectangle.
    virtual void DrawBackground(HDC dc, const RECT& rect);
    // One item in its rectangle, highlighted when selected.
    virtual void DrawItem(HDC dc, const MenuItemView& item, const RECT& rect, bool selected);
    // The room the border takes on each side.
    virtual int BorderWidth() const { return 2; }
};
// Null puts the default back.
void SetMenuPainter(std::shared_ptr<MenuPainter> painter);
std::shared_ptr<MenuPainter> GetMenuPainter();

// Makes the window manager's default procedure open system menus through this loop
// (WM_POPUPSYSTEMMENU, and WM_SYSCOMMAND's SC_KEYMENU). Done on first use of the menus; the
// class library does it at start-up.
void InstallSystemMenuHandler();

}

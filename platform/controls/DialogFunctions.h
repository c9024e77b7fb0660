#pragma once
// The dialog manager: dialogs created from templates, the default dialog procedure, the
// keyboard handling of dialogs (Tab, Enter, Esc) and the modal run of the platform's dialog box.
#include "platform/controls/DialogTemplate.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Messages.h"

#include <vector>

// A dialog procedure answers TRUE when it handled the message (the answer then lies in
// DWLP_MSGRESULT, or is the procedure's own for the messages that answer directly).
using DLGPROC = INT_PTR (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The extra bytes of a dialog window: a class that a template names must reserve them.
inline constexpr int DLGWINDOWEXTRA = 30;
inline constexpr int DWLP_MSGRESULT = 0;
inline constexpr int DWLP_DLGPROC = 8;
inline constexpr int DWLP_USER = 16;

inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT DM_GETDEFID = 0x0400;   // WM_USER
inline constexpr UINT DM_SETDEFID = 0x0401;
// The high word of DM_GETDEFID's answer when the dialog has a default id.
inline constexpr WORD DC_HASDEFID = 0x534B;

// What a control answers to WM_GETDLGCODE.
inline constexpr UINT DLGC_WANTARROWS = 0x0001;
inline constexpr UINT DLGC_WANTTAB = 0x0002;
inline constexpr UINT DLGC_WANTALLKEYS = 0x0004;
inline constexpr UINT DLGC_WANTMESSAGE = 0x0004;
inline constexpr UINT DLGC_HASSETSEL = 0x0008;
inline constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr UINT DLGC_RADIOBUTTON = 0x0040;
inline constexpr UINT DLGC_WANTCHARS = 0x0080;
inline constexpr UINT DLGC_STATIC = 0x0100;
inline constexpr UINT DLGC_BUTTON = 0x2000;

// The class of dialogs whose template names none.
inline constexpr const wchar_t* kDialogClassName = L"#32770";

// Creation. The dialog window and its children are made from the template (dialog units of the
// template font), the children get WM_SETFONT, the dialog WM_INITDIALOG with `parameter` (a TRUE
// answer focuses the first tab stop), and a dialog with DS_CENTER is centred. A template that is
// malformed or names a class that does not exist creates nothing: null. The by-name forms find
// the template in `instance` (null: the program's module) through FindResourceW and
// LoadResource, so that what the resource filters hand out is the template used.
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC procedure,
                                LPARAM parameter);
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure, LPARAM parameter);
// The modal form: the owner (the top-level window of `parent`) is disabled while the dialog
// runs, and enabled again before the dialog is destroyed. Answers what EndDialog was given, or
// -1 when the dialog could not be created.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC procedure,
                                LPARAM parameter);
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure, LPARAM parameter);

// The procedure of dialog windows: it gives each message to the dialog procedure first and
// handles DM_GETDEFID, DM_SETDEFID, WM_NEXTDLGCTL, WM_GETFONT/WM_SETFONT, the background, Close
// (as IDCANCEL) and the focus across activation.
LRESULT DefDlgProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A message for `dialog` or one of its descendants is handled here (TRUE) and must not be
// translated or dispatched again: Tab and Shift+Tab move the focus over the tab stops, the arrows
// move it within a group, Enter presses the default button, Esc sends IDCANCEL and a character
// acts on the control whose access key it is, unless the focused control wants the key (Alt and
// a character always act); anything else is translated and dispatched. FALSE for messages of
// other windows.
BOOL IsDialogMessageW(HWND dialog, MSG* message);

// Ends a dialog: a modal run returns `result`. FALSE for a window that is not a dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
// Sets the check state (BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE) of the button `id`.
// FALSE when the dialog has no control of that id.
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
// The check state of the button `id`; BST_UNCHECKED when the dialog has no control of that id.
UINT IsDlgButtonChecked(HWND dialog, int id);
// The next (or, with `previous`, the preceding) visible and enabled child with WS_TABSTOP after
// `control` in creation order, cycling; the first (last) when `control` is null. `control`
// itself when no other child qualifies. A visible, enabled child with WS_EX_CONTROLPARENT (as a
// child dialog made with DS_CONTROL has) is no item itself: its own children take its place in
// the order, at any depth.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or, with `previous`, the preceding) visible and enabled control of the group that
// holds `control`, wrapping within the group. A group starts at a child with WS_GROUP and runs
// up to the next one, in creation order. `control` itself when no other qualifies; with a null
// `control` the group of the first child.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units of the dialog's font to pixels. FALSE for a window that is not a dialog.
BOOL MapDialogRect(HWND dialog, RECT* rect);

namespace platform {

// CreateDialogParamW's work once the template's bytes are found: `size` bounds the read (a
// template from a pack), none reads the template as its header describes.
HWND CreateDialogFromBytes(HINSTANCE instance, const void* bytes, std::optional<std::size_t> size, HWND parent,
                           DLGPROC procedure, LPARAM parameter);

// Every child of `parent` in the group of its child `control` (which holds it), in creation
// order, whether visible and enabled or not. Empty when `control` is no child of `parent`.
std::vector<HWND> DialogGroupOf(HWND parent, HWND control);

// The default look follows the focus in a dialog: a push button that takes the focus shows as
// the default and the one that did loses it; when the focus rests elsewhere the button of the
// dialog's default id shows it again. `focus` is where the focus is now going; nothing happens
// for a window that is not a dialog.
void UpdateDefaultButtonForFocus(HWND dialog, HWND focus);

// Whether the dialog was ended with EndDialog, and with what.
bool IsDialogEnded(HWND dialog, INT_PTR* result = nullptr);
}

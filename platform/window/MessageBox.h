#pragma once
// The message box. Nothing is drawn here: the program registers its own box at start-up as the
// process's one replacement, and both entry points reach whatever is registered. Without a
// replacement the default answers the style's default button, writes caption and text to the
// error stream so that nothing is lost, and keeps a record of the call.
#include "platform/base/Types.h"

#include <string>
#include <vector>

// Button sets (the low four bits of the style).
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_CANCELTRYCONTINUE = 0x00000006;
// Icons.
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_USERICON = 0x00000080;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// The default button: its index in the set, times 0x100.
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFBUTTON4 = 0x00000300;
// Modality and placement.
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SYSTEMMODAL = 0x00001000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;
inline constexpr UINT MB_HELP = 0x00004000;
inline constexpr UINT MB_NOFOCUS = 0x00008000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_DEFAULT_DESKTOP_ONLY = 0x00020000;
inline constexpr UINT MB_TOPMOST = 0x00040000;
inline constexpr UINT MB_RIGHT = 0x00080000;
inline constexpr UINT MB_RTLREADING = 0x00100000;
inline constexpr UINT MB_SERVICE_NOTIFICATION = 0x00200000;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr UINT MB_DEFMASK = 0x00000F00;

// Button (and dialog command) identifiers; a box answers the one that ended it.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCLOSE = 8;
inline constexpr int IDHELP = 9;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

// Any thread. A null text or caption counts as empty. Answers the id of the button that ended
// the box, 0 when none could be shown.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style);
// `languageId` chooses the language of the button captions; MessageBoxW passes 0.
int MessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD languageId);

namespace platform {

// What both entry points call: MessageBoxW arrives with language 0.
using MessageBoxFunction = int (*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD languageId);

// Makes `replacement` what both entry points reach, from any thread, and answers the
// implementation reached until now (the default when nothing was registered), which the
// replacement may fall back to. A null replacement is refused (null answer,
// ERROR_INVALID_PARAMETER) and changes nothing.
MessageBoxFunction RegisterMessageBoxReplacement(MessageBoxFunction replacement);
// The default implementation answers again.
void RemoveMessageBoxReplacement();

// The default implementation. Answers the default button of the style's set: the index
// (style >> 8) & 0x0F, where an index past the set's last button means the first. A button set
// that does not exist (8 to 15) answers 0 with ERROR_INVALID_PARAMETER.
int DefaultMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD languageId);

// One call that reached the default implementation.
struct MessageBoxCall {
    HWND owner = nullptr;
    std::wstring text;
    std::wstring caption;
    UINT style = 0;
    WORD languageId = 0;
    int answer = 0;
};
// The calls of the process that reached the default implementation, oldest first; only the
// most recent ones are kept (kMessageBoxRecordSize), so that a box repeated in a loop cannot
// grow the record without end.
inline constexpr std::size_t kMessageBoxRecordSize = 256;
std::vector<MessageBoxCall> RecordedMessageBoxCalls();
void ClearRecordedMessageBoxCalls();

}

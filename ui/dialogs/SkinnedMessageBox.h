#pragma once
// The program's own message box for every message box of the process. Once installed it is the
// replacement both message-box entry points reach; it shows the skinned box whenever the calling
// situation allows one and hands every other call, unchanged, to the implementation that was in
// place before it (the system's own box).
#include "platform/base/Types.h"

class CWnd;

// Shows the skinned box when CanShowSkinnedBox holds and answers the id of the button that ended
// it (IDCANCEL for a closable box ended by Escape or its close button). Otherwise the call goes to
// the system's own box (owner's handle, text, caption, style, language 0), and 0 is answered when
// no replacement was ever installed; a box that cannot come up leaves its call to the system's
// box too. A null caption gives the application's name and, for the button sets without an icon
// of their own, the default icon.
int SkinnedMessageBox(LPCWSTR text, LPCWSTR caption, UINT style, CWnd* owner = nullptr);

// Whether a skinned box can be shown on the calling thread now: no skinned box exists on the
// thread, the thread is an interface thread, no window is being created on it, a resource module
// is set, the style has only the bits the box handles and the language is a neutral one. A thread
// whose window state is gone cannot show one.
bool CanShowSkinnedBox(UINT style, WORD languageId = 0);

// Makes the skinned box the process's message box (once; later calls only read the setting
// again) and reads the "FlatMessageBox" setting. Called by the application's start-up.
void InstallMessageBoxHooks();
// The system's own box answers every call again. Called at the application's end.
void DisableMessageBoxHooks();
// The "FlatMessageBox" setting as InstallMessageBoxHooks read it (off until then).
bool IsFlatMessageBoxEnabled();

// The replacement's entries: a skinned box when possible, else the call passed on unchanged.
int HookedMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style);
int HookedMessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD languageId);

#pragma once
// SIGTERM, which a desktop session sends its programs when it ends, and SIGINT, Ctrl+C in the
// terminal that started the program, end the program the way the end of a session does: the
// window given here receives WM_ENDSESSION (wParam TRUE) on its own thread's queue and closes
// itself as it does at that moment. A signal the program was started with ignored stays ignored,
// as its starter asked.
#include "platform/window/Messages.h"

namespace platform {

// The window's owner thread: from now on the two signals post WM_ENDSESSION to `window`. The
// signal handler does nothing else, as nothing else would be safe there. False when no handler
// could be installed (a signal that stays ignored is no failure).
bool InstallSessionEndSignals(HWND window);
// The same thread, before it ends: the signals get their default actions back.
void RemoveSessionEndSignals();

}

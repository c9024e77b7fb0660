#pragma once
// The message loop of every interface thread of the program: idle processing at most once per
// 40 ms with alertable waits between, so that calls queued by worker threads run while the
// thread is idle; every message offered to the shortcut dispatcher first; and the thread's
// redraw queue flushed after every message.
#include "platform/base/Types.h"

class CWinThread;

// Runs the loop of `thread` on the calling thread until WM_QUIT arrives (its exit code stays in
// the current message); the caller has made the thread's redraw queue current and calls
// ExitInstance afterwards.
void RunProgramMessageLoop(CWinThread& thread);

// The program's idle steps before the class library's: the idle counter grows once per idle
// phase (count 0), then the visible frame of the thread gets its idle call.
void RunProgramIdle(LONG count);
// The calling thread's number of idle phases.
DWORD GetIdleCounter();

// The handler of the thread message with which task threads ask an interface thread to run the
// calls they queued to it (kTaskFinishedMessage): an alertable sleep of no length.
void RunQueuedCalls();

// The millisecond tick count the loop throttles idle processing by; tests drive their own
// (null: the system's).
using LoopTickSource = DWORD (*)();
void SetLoopTickSource(LoopTickSource source);

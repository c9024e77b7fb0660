#pragma once
// One piece of work on a worker thread while a modal progress window watches it: the interface
// thread stays in the window's loop until the work has ended or the user cancelled it.
#include "platform/base/Types.h"
#include "studies/CWorkerThread.h"

#include <string>

// Runs `work` on `worker` behind a cancellable modal progress window with `caption`, owned by
// `owner`, and returns once the worker has ended. False when the thread could not be made (the
// work never ran). A window that could not be made, or that closed before the work was done,
// cancels the worker rather than wait for ever. The caller sets the worker's progress fields
// before and reads its cancel flag after; the worker is never deleted here.
bool RunWorkBehindProgress(CWorkerThread& worker, const std::wstring& caption, HWND owner,
                           CWorkerThread::WorkFunction work);

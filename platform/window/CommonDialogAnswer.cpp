/*
 * Keeps one process-wide answerer behind a mutex and runs it on the caller's thread, outside the
 * lock, for each session handed in.
 */
#include "platform/window/CommonDialogAnswer.h"

#include <mutex>

namespace platform {

namespace {

std::mutex g_answererLock;
CommonDialogAnswerer g_answerer;

}

void RegisterCommonDialogAnswerer(CommonDialogAnswerer answerer)
{
    const std::lock_guard lock(g_answererLock);
    g_answerer = std::move(answerer);
}

void RemoveCommonDialogAnswerer()
{
    RegisterCommonDialogAnswerer({});
}

bool HasCommonDialogAnswerer()
{
    const std::lock_guard lock(g_answererLock);
    return static_cast<bool>(g_answerer);
}

bool AnswerCommonDialog(CommonDialogSession& session)
{
    CommonDialogAnswerer answerer;
    {
        // A copy, so that an answerer may register another one (or open a nested dialog).
        const std::lock_guard lock(g_answererLock);
        answerer = g_answerer;
    }
    if (!answerer)
        return false;
    answerer(session);
    // An answerer may return with the dialog still open, for instance after a refused PressOK;
    // cancelling keeps it from waiting for a user.
    if (!session.Ended())
        session.PressCancel();
    return true;
}

}

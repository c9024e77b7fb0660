#include "studies/GlobalState.h"

#include "localstudies/Studies.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_stateLock; // Guards g_maker and g_state.
std::function<std::shared_ptr<IGlobalState>()> g_maker;
std::shared_ptr<IGlobalState> g_state;

std::mutex g_senderLock; // Guards g_sender.
std::shared_ptr<NotificationSender> g_sender;

}

bool IGlobalState::DeleteStoredObject(const std::string& studyInstanceUid, const std::string& sopInstanceUid)
{
    const utility::intrusive_ptr<LocalStudies::Studies> store = GetLocalStudies();
    return store && store->DeleteObject(studyInstanceUid, sopInstanceUid);
}

void IGlobalState::CloseStudyWithProgress(IFrameWindow* /*frame*/, const std::string& studyInstanceUid)
{
    StudiesContainer_C& openStudies = OpenStudies();
    if (const utility::intrusive_ptr<Study_C> study = openStudies.FindStudy(studyInstanceUid))
        openStudies.RemoveStudy(study);
}

void IGlobalState::RegisterMaker(std::function<std::shared_ptr<IGlobalState>()> maker)
{
    std::lock_guard guard(g_stateLock);
    g_maker = std::move(maker);
}

std::shared_ptr<IGlobalState> IGlobalState::Instance()
{
    // Made under the lock, so that two first users get the one state; the maker must not ask
    // for the state itself.
    std::lock_guard guard(g_stateLock);
    if (!g_state && g_maker)
        g_state = g_maker();
    return g_state;
}

std::shared_ptr<IGlobalState> IGlobalState::Existing()
{
    std::lock_guard guard(g_stateLock);
    return g_state;
}

void IGlobalState::Shutdown()
{
    std::shared_ptr<IGlobalState> state;
    {
        std::lock_guard guard(g_stateLock);
        state = std::move(g_state);
    }
    // Destroyed here, outside the lock: its destruction may close studies.
}

void NotificationSender::Register(std::shared_ptr<NotificationSender> sender)
{
    std::shared_ptr<NotificationSender> previous;
    {
        std::lock_guard guard(g_senderLock);
        previous = std::exchange(g_sender, std::move(sender));
    }
}

std::shared_ptr<NotificationSender> NotificationSender::Get()
{
    std::lock_guard guard(g_senderLock);
    return g_sender;
}

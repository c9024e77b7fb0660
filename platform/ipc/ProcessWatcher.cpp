/*
 * One background thread sleeps in poll on an eventfd and on the descriptor of each watched
 * process. Watch adds an object under m_lock and then writes the eventfd, which makes Run copy the
 * list afresh. When a process ends, Run reaps it if it was started here, marks it ended under
 * ObjectLock() and drops it from the list.
 */
#include "platform/ipc/ProcessWatcher.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/wait.h>

namespace platform {

ProcessWatcher& ProcessWatcher::OfThisProcess()
{
    static ProcessWatcher& watcher = *new ProcessWatcher;
    return watcher;
}

ProcessWatcher::ProcessWatcher() : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (!m_wake.IsValid())
        std::abort();   // Without it no process end could ever be seen.
    // The thread takes no signal meant for the program's own threads.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    // A new thread inherits its creator's mask, so everything is blocked around the creation and
    // restored afterwards.
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    m_thread = std::thread(&ProcessWatcher::Run, this);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void ProcessWatcher::Watch(std::shared_ptr<ProcessObject> process)
{
    {
        std::lock_guard guard(m_lock);
        m_watched.push_back(std::move(process));
    }
    // Written after the list has changed. The count stays readable until Run reads it, so an
    // addition made between its copy and its poll still wakes it.
    const std::uint64_t one = 1;
    (void)!::write(m_wake.Get(), &one, sizeof one);
}

void ProcessWatcher::Run()
{
    std::vector<std::shared_ptr<ProcessObject>> watched;
    std::vector<pollfd> descriptors;
    for (;;) {
        {
            std::lock_guard guard(m_lock);
            watched = m_watched;
        }
        descriptors.assign(1, pollfd{m_wake.Get(), POLLIN, 0});
        for (const auto& process : watched)
            descriptors.push_back(pollfd{process->Descriptor(), POLLIN, 0});
        if (::poll(descriptors.data(), descriptors.size(), -1) < 0)
            continue;   // EINTR: look again
        if (descriptors[0].revents != 0) {
            std::uint64_t count = 0;
            (void)!::read(m_wake.Get(), &count, sizeof count);
        }
        std::vector<std::shared_ptr<ProcessObject>> ended;
        for (std::size_t i = 1; i < descriptors.size(); ++i) {
            // Slot 0 is the eventfd, so descriptor i belongs to watched[i - 1]. The private copy
            // keeps this pairing while Watch appends.
            if (descriptors[i].revents != 0)
                ended.push_back(watched[i - 1]);
        }
        for (const auto& process : ended) {
            if (process->From() == ProcessObject::Origin::StartedHere) {
                siginfo_t info{};
                while (::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(process->Descriptor()), &info, WEXITED) != 0
                       && errno == EINTR) {
                }
            }
            {
                std::lock_guard guard(ObjectLock());
                process->MarkEnded();
            }
            std::lock_guard guard(m_lock);
            std::erase(m_watched, process);
        }
        // Objects whose handles are all closed die here, outside every lock.
        watched.clear();
        ended.clear();
    }
}

}

#pragma once
// Process descriptors through the system calls themselves: the C library's own declarations of
// these calls lack C linkage in this release, so a C++ program cannot link against them.
#include <csignal>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

// A descriptor that stays with the process `id` names now, whatever later reuses the id; -1 with
// errno on failure.
inline int OpenProcessDescriptor(pid_t id)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, id, 0));
}

// 0, or -1 with errno (ESRCH once the process has been reaped).
inline int SignalThroughDescriptor(int descriptor, int signal)
{
    return static_cast<int>(::syscall(SYS_pidfd_send_signal, descriptor, signal, nullptr, 0));
}

}

/*
 * Feeds a few quickly read machine values into OpenSSL's random generator, one after another; a
 * clock or memory query that fails is left out and the rest still go in.
 */
#include "app/core/Entropy.h"

#include "platform/base/SystemInfo.h"

#include <openssl/rand.h>
#include <sys/sysinfo.h>
#include <time.h>

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace {

template <class Value>
void Mix(const Value& value)
{
    // Takes the object's own bytes, so it suits plain values only.
    RAND_add(&value, static_cast<int>(sizeof value), 0.0);
}

}

int GatherEntropy()
{
#if defined(__x86_64__) || defined(__i386__)
    Mix(static_cast<std::uint64_t>(__rdtsc()));
#endif
    timespec monotonic{};
    if (clock_gettime(CLOCK_MONOTONIC_RAW, &monotonic) == 0)
        Mix(monotonic);
    Mix(GetTickCount());
    struct sysinfo memory {};
    if (sysinfo(&memory) == 0)
        Mix(memory);
    Mix(GetCurrentProcessId());
    return 1;
}

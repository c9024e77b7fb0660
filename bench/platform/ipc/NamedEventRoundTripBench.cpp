// Requests between two processes: named events and a mapping, as the curved-reformation worker
// is spoken to, beside a pipe between the same two processes. A 120-byte round trip (the size of
// a small call and its answer) and a 4 MiB block one way (a plane of a volume).
//
// The peer is this program again, started with "--qv-role" and a mode.
#include "platform/base/LastError.h"
#include "platform/ipc/FileMapping.h"
#include "platform/ipc/Process.h"
#include "platform/threads/Synchronization.h"
#include "tests/TestProgramPaths.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Measures request and answer cycles between this process and a copy of itself, over shared memory
// with events and over pipes. In the child, the initializer of g_roleRun sees the role arguments,
// serves requests through ServeEvents or ServePipe and exits before the benchmarks below are
// registered. In the parent, MappingRoundTrips and PipeRoundTrips start that child, time one
// request at a time and then tell it to stop. Both sides derive the layout and the kind of answer
// from the same size, so a change on one side has to be made on the other.
extern char** environ;

namespace {

constexpr std::size_t kSmall = 120;
constexpr std::size_t kBlock = 4u << 20;
// The mapping is kHeader + 2 * size bytes. For 120-byte calls the request starts at 64, the reply
// at 184, and the whole is 304 bytes.
constexpr std::size_t kHeader = 64;   // the operation word, then the request and reply areas
constexpr std::int32_t kStop = -1;

// The process id and a random number keep the names of parallel runs, and of repeated calls in one
// run, apart.
std::string UniqueName(const char* stem)
{
    std::random_device random;
    return std::string("Local\\qv-bench-") + stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(random());
}

// A read on a pipe may return fewer bytes than asked for, so the loop goes on until size is
// reached. End of file and an error both give false, which ServePipe takes as the signal to
// finish.
bool ReadFully(int fd, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t count = ::read(fd, bytes, size);
        if (count <= 0)
            return false;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

bool WriteFully(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t count = ::write(fd, bytes, size);
        if (count <= 0)
            return false;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

// The peer side over events: takes each request out of the mapping and, for small ones, writes
// the same bytes back as the reply.
int ServeEvents(const std::string& request, const std::string& response, const std::string& block, std::size_t size)
{
    // Creating an object under a name that already exists opens it, so these calls reach what the
    // parent made. Both events are auto-reset and start unsignaled: each SetEvent lets one wait
    // through.
    HANDLE requestEvent = CreateEventA(nullptr, FALSE, FALSE, request.c_str());
    HANDLE responseEvent = CreateEventA(nullptr, FALSE, FALSE, response.c_str());
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(kHeader + 2 * size), block.c_str());
    auto* base = mapping != nullptr ? static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
    if (requestEvent == nullptr || responseEvent == nullptr || base == nullptr)
        return 2;
    std::vector<char> received(size);
    for (;;) {
        if (WaitForSingleObject(requestEvent, INFINITE) != WAIT_OBJECT_0)
            return 3;
        std::int32_t operation = 0;
        std::memcpy(&operation, base, sizeof operation);
        // The stop word is checked before anything is copied or answered; after sending it the
        // parent waits for the process to end, not for a reply.
        if (operation == kStop)
            return 0;
        std::memcpy(received.data(), base + kHeader, size);
        if (size <= kSmall)
            std::memcpy(base + kHeader + size, received.data(), size);
        // Signaled last, since the parent reads the reply area as soon as its wait is released.
        SetEvent(responseEvent);
    }
}

// The peer side over a pipe: reads each request from descriptor 3 and answers on descriptor 4
// with the same bytes (small) or one byte (blocks).
int ServePipe(std::size_t size)
{
    std::vector<char> received(size);
    while (ReadFully(3, received.data(), size)) {
        if (!WriteFully(4, received.data(), size <= kSmall ? size : 1))
            return 2;
    }
    return 0;
}

// Seven arguments are the program, the flag, the mode, three names and the size; the pipe mode has
// four. An unknown mode or a wrong count exits with 99.
const bool g_roleRun = [] {
    const std::vector<std::string> arguments = qvtest::OwnArguments();
    if (arguments.size() < 3 || arguments[1] != "--qv-role")
        return false;
    int result = 99;
    if (arguments[2] == "events" && arguments.size() == 7)
        result = ServeEvents(arguments[3], arguments[4], arguments[5], std::stoul(arguments[6]));
    else if (arguments[2] == "pipe" && arguments.size() == 4)
        result = ServePipe(std::stoul(arguments[3]));
    std::_Exit(result);
}();

std::string Self()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

void MappingRoundTrips(benchmark::State& state, std::size_t size)
{
    const std::string request = UniqueName("request");
    const std::string response = UniqueName("response");
    const std::string block = UniqueName("block");
    HANDLE requestEvent = CreateEventA(nullptr, FALSE, FALSE, request.c_str());
    HANDLE responseEvent = CreateEventA(nullptr, FALSE, FALSE, response.c_str());
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(kHeader + 2 * size), block.c_str());
    auto* base = mapping != nullptr ? static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
    HANDLE peer = nullptr;
    if (base == nullptr
        || !platform::StartProcess({Self(), "--qv-role", "events", request, response, block, std::to_string(size)},
                                   platform::ProcessLifetime::Kept, &peer)) {
        state.SkipWithError("cannot set up the peer");
        return;
    }
    std::vector<char> payload(size, 'q');
    std::vector<char> reply(size);
    // The peer's handle is waited on too, because a process handle becomes signaled on exit. Its
    // index 1 then makes the wait return something other than WAIT_OBJECT_0, and the loop ends
    // instead of hanging.
    const HANDLE answers[] = {responseEvent, peer};
    for (auto _ : state) {
        // Zero marks an ordinary request, distinct from kStop. The word and the payload have to be
        // in place before the event is set.
        std::memset(base, 0, sizeof(std::int32_t));
        std::memcpy(base + kHeader, payload.data(), size);
        SetEvent(requestEvent);
        if (WaitForMultipleObjects(2, answers, FALSE, INFINITE) != WAIT_OBJECT_0) {
            state.SkipWithError("the peer ended");
            break;
        }
        if (size <= kSmall)
            std::memcpy(reply.data(), base + kHeader + size, size);
        benchmark::DoNotOptimize(reply.data());
    }
    std::memcpy(base, &kStop, sizeof kStop);
    SetEvent(requestEvent);
    WaitForSingleObject(peer, INFINITE);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
    CloseHandle(peer);
    UnmapViewOfFile(base);
    CloseHandle(mapping);
    CloseHandle(requestEvent);
    CloseHandle(responseEvent);
}

void PipeRoundTrips(benchmark::State& state, std::size_t size)
{
    int requests[2];
    int replies[2];
    // O_CLOEXEC keeps the parent's ends out of the peer. If the peer held the write end of
    // requests, its read would never see end of file and the waitpid after the loop would not
    // return.
    if (::pipe2(requests, O_CLOEXEC) != 0 || ::pipe2(replies, O_CLOEXEC) != 0) {
        state.SkipWithError("no pipes");
        return;
    }
    const std::string self = Self();
    const std::string sizeText = std::to_string(size);
    std::vector<char*> arguments = {const_cast<char*>(self.c_str()), const_cast<char*>("--qv-role"),
                                    const_cast<char*>("pipe"), const_cast<char*>(sizeText.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, requests[0], 3);
    posix_spawn_file_actions_adddup2(&actions, replies[1], 4);
    pid_t peer = -1;
    const int started = ::posix_spawn(&peer, self.c_str(), &actions, nullptr, arguments.data(), environ);
    // The parent then drops the peer's two ends. With replies[1] still open here, reading from a
    // peer that has exited would block instead of reporting end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(requests[0]);
    ::close(replies[1]);
    if (started != 0) {
        state.SkipWithError("cannot start the peer");
        return;
    }
    std::vector<char> payload(size, 'q');
    std::vector<char> reply(size);
    for (auto _ : state) {
        // A block is answered with one byte, so the iteration still lasts until the peer has read
        // all of it.
        if (!WriteFully(requests[1], payload.data(), size) || !ReadFully(replies[0], reply.data(), size <= kSmall ? size : 1)) {
            state.SkipWithError("the peer ended");
            break;
        }
        benchmark::DoNotOptimize(reply.data());
    }
    ::close(requests[1]);
    ::close(replies[0]);
    ::waitpid(peer, nullptr, 0);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}

void NamedEventsAndMapping120Bytes(benchmark::State& state)
{
    MappingRoundTrips(state, kSmall);
}

void Pipe120Bytes(benchmark::State& state)
{
    PipeRoundTrips(state, kSmall);
}

void NamedEventsAndMapping4MiB(benchmark::State& state)
{
    MappingRoundTrips(state, kBlock);
}

void Pipe4MiB(benchmark::State& state)
{
    PipeRoundTrips(state, kBlock);
}

}

// Wall time is used because the measuring thread sleeps while the peer works, which its own CPU
// time would leave out.
BENCHMARK(NamedEventsAndMapping120Bytes)->UseRealTime();
BENCHMARK(Pipe120Bytes)->UseRealTime();
BENCHMARK(NamedEventsAndMapping4MiB)->UseRealTime();
BENCHMARK(Pipe4MiB)->UseRealTime();

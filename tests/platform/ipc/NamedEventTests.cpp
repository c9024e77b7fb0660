#include "IpcTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/ipc/FileMapping.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/NamedObjects.h"
#include "platform/ipc/Process.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/threads/Synchronization.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "tests/OwnedHandle.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

using ipctest::kLongEnough;
using ipctest::Peer;

using Handle = qvtest::OwnedHandle;

}

TEST(NamedEvents, TenThousandRoundTripsSeeEveryValue)
{
    const std::string request = "Local\\" + ipctest::UniqueName("request");
    const std::string response = "Local\\" + ipctest::UniqueName("response");
    const std::string block = "Local\\" + ipctest::UniqueName("block");
    Handle requestEvent(CreateEventA(nullptr, FALSE, FALSE, request.c_str()));
    ASSERT_NE(requestEvent.value, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    Handle responseEvent(CreateEventA(nullptr, FALSE, FALSE, response.c_str()));
    Handle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8, block.c_str()));
    ASSERT_NE(mapping.value, nullptr);
    auto* slots = static_cast<std::int32_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(slots, nullptr);

    constexpr int kRounds = 10000;
    Peer echo("echo", {request, response, block, std::to_string(kRounds)});
    int seen = 0;
    for (int i = 0; i < kRounds; ++i) {
        slots[0] = i;
        ASSERT_TRUE(SetEvent(requestEvent));
        ASSERT_EQ(WaitForSingleObject(responseEvent, kLongEnough), WAIT_OBJECT_0) << "round " << i;
        if (slots[1] == i + 1)
            ++seen;
    }
    EXPECT_EQ(seen, kRounds);
    EXPECT_EQ(echo.WaitForExit(), 0);
    UnmapViewOfFile(slots);
}

TEST(NamedEvents, OneSetReleasesExactlyOneWaiterAmongProcesses)
{
    const std::string name = "Local\\" + ipctest::UniqueName("one");
    Handle event(CreateEventA(nullptr, FALSE, FALSE, name.c_str()));
    ASSERT_NE(event.value, nullptr);
    Peer first("peer");
    Peer second("peer");
    ASSERT_EQ(first.Ask("ce " + name), "ok 183");
    ASSERT_EQ(second.Ask("ce " + name), "ok 183");
    first.Send("we " + name + " 10000");
    second.Send("we " + name + " 10000");
    ASSERT_TRUE(SetEvent(event));

    pollfd replies[] = {{first.ReplyDescriptor(), POLLIN, 0}, {second.ReplyDescriptor(), POLLIN, 0}};
    ASSERT_EQ(::poll(replies, 2, ipctest::kLongEnoughMs), 1) << "exactly one peer woke";
    Peer& woken = replies[0].revents != 0 ? first : second;
    Peer& asleep = replies[0].revents != 0 ? second : first;
    EXPECT_EQ(woken.Receive(), "0");
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "the set was taken, not left standing";
    EXPECT_FALSE(asleep.Receive(0).has_value());

    ASSERT_TRUE(SetEvent(event));
    EXPECT_EQ(asleep.Receive(), "0");
}

TEST(NamedEvents, ASetBeforeAnyWaitIsKeptForTheNextWait)
{
    const std::string name = "Local\\" + ipctest::UniqueName("kept");
    Peer peer("peer");
    ASSERT_EQ(peer.Ask("ce " + name), "ok 0") << "the peer makes it";
    Handle event(CreateEventA(nullptr, FALSE, FALSE, name.c_str()));
    ASSERT_NE(event.value, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(SetEvent(event));
    EXPECT_EQ(peer.Ask("we " + name + " 0"), "0");
    EXPECT_EQ(peer.Ask("we " + name + " 0"), "258") << "taken once";
    ASSERT_TRUE(SetEvent(event));
    ASSERT_TRUE(ResetEvent(event));
    EXPECT_EQ(peer.Ask("we " + name + " 0"), "258") << "reset everywhere";
}

TEST(NamedEvents, HandlesOfOneProcessShareOneEvent)
{
    const std::wstring name = L"Local\\" + platform::Utf8ToWide(ipctest::UniqueName("local"));
    Handle first(CreateEventW(nullptr, FALSE, TRUE, name.c_str()));
    ASSERT_NE(first.value, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    Handle second(CreateEventW(nullptr, FALSE, FALSE, name.c_str()));
    ASSERT_NE(second.value, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0) << "made signalled by the first";
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_TIMEOUT);

    std::atomic<DWORD> result{WAIT_FAILED};
    std::thread waiter([&] { result = WaitForSingleObject(first, kLongEnough); });
    ASSERT_TRUE(SetEvent(second));
    waiter.join();
    EXPECT_EQ(result.load(), WAIT_OBJECT_0);
}

TEST(NamedEvents, RefuseManualResetAndWaitsForAll)
{
    const std::string name = "Local\\" + ipctest::UniqueName("refused");
    SetLastError(0);
    EXPECT_EQ(CreateEventA(nullptr, TRUE, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(CreateEventA(nullptr, FALSE, FALSE, "Local\\"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    Handle named(CreateEventA(nullptr, FALSE, TRUE, name.c_str()));
    Handle local(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    const HANDLE both[] = {named, local};
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0);
}

TEST(NamedEvents, ARecordWithTheWrongMagicIsRefused)
{
    const std::string name = "Local\\" + ipctest::UniqueName("magic");
    Handle event(CreateEventA(nullptr, FALSE, FALSE, name.c_str()));
    ASSERT_NE(event.value, nullptr);
    std::string rest;
    ASSERT_EQ(platform::ParseObjectName(name, rest), 0u);
    const int fd = ::openat(platform::RuntimeFolder::OfThisProcess().Descriptor(),
                            platform::ObjectFileName(platform::ObjectKind::Event, rest).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::uint32_t wrong = 0x12345678;
    ASSERT_EQ(::pwrite(fd, &wrong, sizeof wrong, 0), static_cast<ssize_t>(sizeof wrong));
    Peer peer("peer");
    EXPECT_EQ(peer.Ask("ce " + name), "err 13") << "ERROR_INVALID_DATA";
    ASSERT_EQ(::pwrite(fd, &platform::kNamedEventMagic, sizeof wrong, 0), static_cast<ssize_t>(sizeof wrong));
    ASSERT_EQ(::ftruncate(fd, 8), 0);
    EXPECT_EQ(peer.Ask("ce " + name), "err 13") << "too short";
    ::close(fd);
}

namespace {

constexpr UINT kPing = WM_USER + 7;

LRESULT AnswerPing(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kPing)
        return static_cast<LRESULT>(wParam * 2);
    return DefWindowProcW(window, message, wParam, lParam);
}

}

TEST(NamedEvents, AMessageAwareWaitServesSentMessagesWhileItWaits)
{
    ASSERT_NE(qvtest::WindowClassOnce(L"QvIpcTestPing", AnswerPing), nullptr);
    const std::string name = "Local\\" + ipctest::UniqueName("gui");
    Handle event(CreateEventA(nullptr, FALSE, FALSE, name.c_str()));
    Handle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<HWND> window{nullptr};
    std::atomic<DWORD> ended{WAIT_FAILED};
    std::thread gui([&] {
        window = CreateWindowExW(0, L"QvIpcTestPing", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        SetEvent(ready);
        const HANDLE handles[] = {event};
        for (;;) {
            const DWORD result = MsgWaitForMultipleObjectsEx(1, handles, kLongEnough, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            if (result != WAIT_OBJECT_0 + 1) {
                ended = result;
                break;
            }
            MSG message{};
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        }
        DestroyWindow(window);
    });
    ASSERT_EQ(WaitForSingleObject(ready, kLongEnough), WAIT_OBJECT_0);
    EXPECT_EQ(SendMessageW(window, kPing, 21, 0), 42) << "served while the thread waits on the named event";
    Peer peer("peer");
    ASSERT_EQ(peer.Ask("ce " + name), "ok 183");
    ASSERT_EQ(peer.Ask("se " + name), "ok");
    gui.join();
    EXPECT_EQ(ended.load(), WAIT_OBJECT_0);
}

TEST(EventOrPeerEnd, AWaitOnAKilledPeerEndsWithItsHandle)
{
    const std::string name = "Local\\" + ipctest::UniqueName("peer-end");
    Handle event(CreateEventA(nullptr, FALSE, FALSE, name.c_str()));
    HANDLE process = nullptr;
    DWORD id = 0;
    ASSERT_TRUE(platform::StartProcess(ipctest::RoleCommand("ignore-everything"), platform::ProcessLifetime::Kept, &process, &id));
    Handle owned(process);
    ASSERT_EQ(::kill(static_cast<pid_t>(id), SIGKILL), 0);
    const HANDLE both[] = {event, process};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, kLongEnough), WAIT_OBJECT_0 + 1);
}

TEST(EventOrPeerEnd, AWorkerSeesItsParentEndThroughTheOpenedProcess)
{
    const std::string name = "Local\\" + ipctest::UniqueName("parent-end");
    Peer middle("middle", {name});
    ASSERT_EQ(middle.Receive(), "waiting") << "the grandchild watches its parent";
    middle.Kill();
    EXPECT_EQ(middle.Receive(), "1") << "WAIT_OBJECT_0 + 1: the parent's end";
}

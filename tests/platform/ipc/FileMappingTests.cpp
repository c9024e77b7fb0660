#include "IpcTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/ipc/FileMapping.h"
#include "platform/ipc/NamedObjects.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/threads/Synchronization.h"
#include "tests/OwnRuntimeFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

using ipctest::Peer;

// A mapping handle with a view of all of it, both released with the owner.
struct Mapped {
    HANDLE handle = nullptr;
    void* view = nullptr;
    DWORD error = 0;

    Mapped(const std::wstring& name, DWORD size)
    {
        handle = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str());
        error = GetLastError();
        if (handle != nullptr)
            view = MapViewOfFile(handle, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    }
    ~Mapped()
    {
        if (view != nullptr)
            UnmapViewOfFile(view);
        if (handle != nullptr)
            CloseHandle(handle);
    }
    std::int32_t Read() const
    {
        std::int32_t value = 0;
        std::memcpy(&value, view, sizeof value);
        return value;
    }
    void Write(std::int32_t value) { std::memcpy(view, &value, sizeof value); }
};

std::wstring Wide(const std::string& text)
{
    return platform::Utf8ToWide(text);
}

std::set<std::string> ObjectFilesInFolder(const platform::RuntimeFolder& runtime = platform::RuntimeFolder::OfThisProcess())
{
    std::set<std::string> names;
    const int listing = ::openat(runtime.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* folder = ::fdopendir(listing);
    while (const dirent* entry = ::readdir(folder)) {
        if (platform::IsObjectFileName(entry->d_name))
            names.insert(entry->d_name);
    }
    ::closedir(folder);
    return names;
}

std::string MappingFileName(const std::string& name)
{
    std::string rest;
    platform::ParseObjectName(name, rest);
    return platform::ObjectFileName(platform::ObjectKind::Mapping, rest);
}

}

TEST(MappingsBetweenProcesses, EitherSideCreatesOrOpensAndBothSeeTheSameBytes)
{
    const std::string rest = ipctest::UniqueName("shared");
    const std::string name = "Local\\" + rest;
    Mapped mine(Wide(name), 4);
    ASSERT_NE(mine.view, nullptr);
    EXPECT_EQ(mine.error, 0u);
    EXPECT_EQ(mine.Read(), 0) << "new pages are zero";
    mine.Write(1);

    Peer peer("peer");
    EXPECT_EQ(peer.Ask("cm " + name + " 4"), "ok 183") << "ERROR_ALREADY_EXISTS";
    EXPECT_EQ(peer.Ask("r"), "1");
    EXPECT_EQ(peer.Ask("w -1"), "ok");
    EXPECT_EQ(mine.Read(), -1);
    EXPECT_EQ(peer.Ask("om " + name), "ok 0");
    EXPECT_EQ(peer.Ask("r"), "-1");

    // "Global\" and no prefix name the same object; one changed character or case does not.
    EXPECT_EQ(peer.Ask("cm Global\\" + rest + " 4"), "ok 183");
    EXPECT_EQ(peer.Ask("r"), "-1");
    EXPECT_EQ(peer.Ask("cm " + rest + " 4"), "ok 183");
    std::string otherCase = rest;
    otherCase[0] = 'Q';
    std::string otherCharacter = rest;
    otherCharacter.back() = otherCharacter.back() == '1' ? '2' : '1';
    for (const std::string& different : {otherCase, otherCharacter}) {
        SCOPED_TRACE(different);
        EXPECT_EQ(peer.Ask("cm Local\\" + different + " 4"), "ok 0");
        EXPECT_EQ(peer.Ask("r"), "0");
    }

    // A long name with a slash and characters beyond ASCII, wide here and UTF-8 there.
    std::string longName = "Local\\" + ipctest::UniqueName("long") + "/\xC3\xA9\xE2\x82\xAC/";
    while (platform::Utf8ToWide(longName).size() < 2100)
        longName += "\xC3\xA9x";
    Mapped longMapping(Wide(longName), 4);
    ASSERT_NE(longMapping.view, nullptr);
    EXPECT_EQ(longMapping.error, 0u);
    longMapping.Write(42);
    EXPECT_EQ(peer.Ask("cm " + longName + " 4"), "ok 183");
    EXPECT_EQ(peer.Ask("r"), "42");
}

TEST(MappingsBetweenProcesses, AnObjectOfAKilledProcessIsGoneForTheNextOne)
{
    const std::string name = "Local\\" + ipctest::UniqueName("killed");
    {
        Peer peer("peer");
        ASSERT_EQ(peer.Ask("cm " + name + " 4"), "ok 0");
        ASSERT_EQ(peer.Ask("w 7"), "ok");
        peer.Kill();
    }
    SetLastError(0);
    EXPECT_EQ(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, Wide(name).c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(ipctest::MappingFileExists(name)) << "the stale file went with the failed open";

    const std::string again = "Local\\" + ipctest::UniqueName("killed-again");
    {
        Peer peer("peer");
        ASSERT_EQ(peer.Ask("cm " + again + " 4"), "ok 0");
        ASSERT_EQ(peer.Ask("w 7"), "ok");
        peer.Kill();
    }
    Mapped fresh(Wide(again), 4);
    ASSERT_NE(fresh.view, nullptr);
    EXPECT_EQ(fresh.error, 0u) << "reported as new";
    EXPECT_EQ(fresh.Read(), 0) << "no stale value";
}

TEST(MappingsBetweenProcesses, TheFirstUseOfANewProcessSweepsObjectsOfDeadProcesses)
{
    // The peers share a runtime folder of their own: the test looks at (and locks) only their
    // files, and no other process's start sweeps the dead peer's file first.
    const qvtest::OwnRuntimeFolder own(qvtest::OwnRuntimeFolder::User::PeersOnly);
    const platform::RuntimeFolder runtime(platform::ChooseRuntimeLocation(own.path.c_str(), ::getuid()), ::getuid());
    ASSERT_EQ(runtime.Error(), 0u);
    ASSERT_EQ(runtime.Path().rfind(own.path + "/", 0), 0u) << runtime.Path();
    const std::string left = "Local\\" + ipctest::UniqueName("left");
    {
        Peer peer("peer", {}, {own.Variable()});
        ASSERT_EQ(peer.Ask("cm " + left + " 4"), "ok 0");
        peer.Kill();
    }
    const std::set<std::string> before = ObjectFilesInFolder(runtime);
    ASSERT_EQ(before.count(MappingFileName(left)), 1u) << "the dead peer's file is there";

    Peer next("peer", {}, {own.Variable()});
    ASSERT_EQ(next.Ask("cm Local\\" + ipctest::UniqueName("other") + " 4"), "ok 0");
    const std::set<std::string> after = ObjectFilesInFolder(runtime);
    EXPECT_EQ(after.count(MappingFileName(left)), 0u);
    EXPECT_FALSE(after.empty()) << "the live peer's mapping is there";
    // Whatever remains is held by a live process.
    for (const std::string& file : after) {
        const int fd = ::openat(runtime.Descriptor(), file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;   // closed meanwhile
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << file;
        ::close(fd);
    }
}

TEST(MappingsBetweenProcesses, ProcessesCreatingTheSameNamesAtOnceMakeEachObjectOnce)
{
    constexpr int kNames = 400;
    const std::string prefix = "Local\\" + ipctest::UniqueName("race");
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < 4; ++i)
        peers.push_back(std::make_unique<Peer>("create-many", std::vector<std::string>{prefix, std::to_string(kNames)}));
    for (const auto& peer : peers)
        peer->Send("go");
    int made = 0;
    for (const auto& peer : peers) {
        const std::string answer = peer->Receive().value_or("<no answer>");
        ASSERT_EQ(answer.rfind("new ", 0), 0u) << answer;
        made += std::stoi(answer.substr(4));
    }
    EXPECT_EQ(made, kNames) << "each name was made by exactly one of them, the other opened it";
}

TEST(MappingLifetime, TheFileGoesWithTheLastHandleAndViewOfAllProcesses)
{
    const std::string name = "Local\\" + ipctest::UniqueName("lifetime");
    Peer peer("peer");
    {
        Mapped mine(Wide(name), 4);
        ASSERT_NE(mine.view, nullptr);
        ASSERT_EQ(peer.Ask("cm " + name + " 4"), "ok 183");
        ASSERT_EQ(peer.Ask("ch"), "ok");
        ASSERT_EQ(peer.Ask("uv"), "ok");
        EXPECT_TRUE(ipctest::MappingFileExists(name)) << "still held here";
    }
    EXPECT_FALSE(ipctest::MappingFileExists(name));

    // A view kept after its handle is closed keeps the object for the other process.
    ASSERT_EQ(peer.Ask("cm " + name + " 4"), "ok 0");
    ASSERT_EQ(peer.Ask("w 5"), "ok");
    ASSERT_EQ(peer.Ask("ch"), "ok");
    HANDLE opened = OpenFileMappingW(FILE_MAP_READ, FALSE, Wide(name).c_str());
    ASSERT_NE(opened, nullptr);
    const void* view = MapViewOfFile(opened, FILE_MAP_READ, 0, 0, 4);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(*static_cast<const std::int32_t*>(view), 5);
    EXPECT_EQ(MapViewOfFile(opened, FILE_MAP_WRITE, 0, 0, 4), nullptr) << "a read handle gives no write view";
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_TRUE(CloseHandle(opened));
    EXPECT_TRUE(ipctest::MappingFileExists(name)) << "the peer's view holds it";
    ASSERT_EQ(peer.Ask("uv"), "ok");
    EXPECT_EQ(OpenFileMappingW(FILE_MAP_READ, FALSE, Wide(name).c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(ipctest::MappingFileExists(name));
}

TEST(MappingLifetime, TwoHandlesInOneProcessShareOneObject)
{
    const std::wstring name = Wide("Local\\" + ipctest::UniqueName("twice"));
    auto first = std::make_unique<Mapped>(name, 4);
    ASSERT_NE(first->view, nullptr);
    EXPECT_EQ(first->error, 0u);
    Mapped second(name, 64);
    ASSERT_NE(second.view, nullptr);
    EXPECT_EQ(second.error, ERROR_ALREADY_EXISTS);
    first->Write(9);
    EXPECT_EQ(second.Read(), 9);
    first.reset();
    second.Write(10);
    EXPECT_EQ(second.Read(), 10);
    EXPECT_TRUE(ipctest::MappingFileExists(platform::WideToUtf8(name)));
    EXPECT_EQ(MapViewOfFile(second.handle, FILE_MAP_READ, 0, 0, 5), nullptr) << "the first size holds";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(MappingCalls, RefuseWhatTheyDoNotDo)
{
    const std::wstring name = Wide("Local\\" + ipctest::UniqueName("calls"));
    struct Case {
        const char* what;
        HANDLE file;
        DWORD protect;
        DWORD high;
        DWORD low;
        const wchar_t* name;
        DWORD error;
    };
    const Case cases[] = {
        {"a file", nullptr, PAGE_READWRITE, 0, 4, name.c_str(), ERROR_NOT_SUPPORTED},
        {"no name", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 4, nullptr, ERROR_NOT_SUPPORTED},
        {"read-only pages", INVALID_HANDLE_VALUE, 0x02, 0, 4, name.c_str(), ERROR_NOT_SUPPORTED},
        {"no size", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 0, name.c_str(), ERROR_INVALID_PARAMETER},
        {"bad name", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, 4, L"Local\\a\\b", ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(0);
        EXPECT_EQ(CreateFileMappingW(c.file, nullptr, c.protect, c.high, c.low, c.name), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_FALSE(ipctest::MappingFileExists(platform::WideToUtf8(name))) << "nothing was left of the failed calls";

    Mapped mapping(name, 4);
    ASSERT_NE(mapping.handle, nullptr);
    EXPECT_EQ(WaitForSingleObject(mapping.handle, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(MapViewOfFile(mapping.handle, FILE_MAP_READ, 0, 4096, 4), nullptr) << "offsets are not taken";
    EXPECT_FALSE(UnmapViewOfFile(reinterpret_cast<void*>(0x1000)));
}

TEST(MappingDamage, AFileCutShortGivesNoViewBeyondItsEnd)
{
    const std::string name = "Local\\" + ipctest::UniqueName("cut");
    Mapped mapping(Wide(name), 4);
    ASSERT_NE(mapping.handle, nullptr);
    const int fd = ::openat(platform::RuntimeFolder::OfThisProcess().Descriptor(), MappingFileName(name).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 2), 0);
    ::close(fd);
    SetLastError(0);
    EXPECT_EQ(MapViewOfFile(mapping.handle, FILE_MAP_ALL_ACCESS, 0, 0, 4), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    void* whole = MapViewOfFile(mapping.handle, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    ASSERT_NE(whole, nullptr) << "the two bytes left";
    EXPECT_TRUE(UnmapViewOfFile(whole));
}

TEST(MappingDamage, AMappingLargerThanTheFreeSpaceFailsAtOnce)
{
    struct statvfs space {};
    ASSERT_EQ(::fstatvfs(platform::RuntimeFolder::OfThisProcess().Descriptor(), &space), 0);
    const ULONGLONG tooMuch = static_cast<ULONGLONG>(space.f_bavail) * space.f_frsize + (1ull << 30);
    const std::string name = "Local\\" + ipctest::UniqueName("huge");
    SetLastError(0);
    EXPECT_EQ(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, static_cast<DWORD>(tooMuch >> 32),
                                 static_cast<DWORD>(tooMuch), Wide(name).c_str()),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_FALSE(ipctest::MappingFileExists(name));
}

#include "IpcTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/ipc/FileMapping.h"
#include "platform/ipc/NamedObjects.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/threads/Synchronization.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ScratchParent = ipctest::ScratchFolder;

bool IsEmptyFolder(const std::string& path)
{
    return std::filesystem::is_empty(path);
}

}

TEST(ObjectNames, LoseOnePrefixAndRefuseEmptyOrNestedRests)
{
    std::string accented;
    for (int i = 0; i < 32767; ++i)
        accented += "\xC3\xA9";
    struct Case {
        std::string name;
        DWORD error;
        std::string rest;
    };
    const Case cases[] = {
        {"Local\\abc", 0, "abc"},
        {"Global\\abc", 0, "abc"},
        {"abc", 0, "abc"},
        {"Local\\Local\\abc", ERROR_INVALID_PARAMETER, ""},   // only one prefix goes
        {"local\\abc", ERROR_INVALID_PARAMETER, ""},          // a backslash that is no prefix
        {"Local\\", ERROR_INVALID_PARAMETER, ""},
        {"", ERROR_INVALID_PARAMETER, ""},
        {"Local\\a/b\xC3\xA9", 0, "a/b\xC3\xA9"},
        {"Local\\" + std::string(32767, 'x'), 0, std::string(32767, 'x')},
        {"Local\\" + std::string(32768, 'x'), ERROR_INVALID_PARAMETER, ""},
        // 32,767 characters of two bytes each: the limit counts characters, not bytes.
        {"Local\\" + accented, 0, accented},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        std::string rest;
        EXPECT_EQ(platform::ParseObjectName(c.name, rest), c.error);
        if (c.error == 0) {
            EXPECT_EQ(rest, c.rest);
        }
    }
}

TEST(ObjectNames, FilesKeepKindsAndExactNamesApart)
{
    using platform::ObjectFileName;
    using platform::ObjectKind;
    const std::string mapping = ObjectFileName(ObjectKind::Mapping, "qv");
    EXPECT_EQ(mapping.size(), 66u);
    EXPECT_EQ(mapping.substr(0, 2), "m-");
    EXPECT_TRUE(platform::IsObjectFileName(mapping));
    EXPECT_EQ(ObjectFileName(ObjectKind::Event, "qv").substr(2), mapping.substr(2));
    EXPECT_EQ(ObjectFileName(ObjectKind::Event, "qv")[0], 'e');
    EXPECT_NE(ObjectFileName(ObjectKind::Mapping, "Qv"), mapping);
    EXPECT_NE(ObjectFileName(ObjectKind::Mapping, "qw"), mapping);
    // SHA-256 of "abc", worked out independently.
    EXPECT_EQ(ObjectFileName(ObjectKind::Mapping, "abc"), "m-ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_FALSE(platform::IsObjectFileName("guard"));
    EXPECT_FALSE(platform::IsObjectFileName("x" + mapping.substr(1)));
}

TEST(RuntimeFolderChecks, AdmitOnlyPrivateEntriesOfTheUser)
{
    struct Case {
        const char* what;
        mode_t mode;
        uid_t owner;
        uid_t user;
        bool folder;
        bool file;
    };
    const Case cases[] = {
        {"private folder", S_IFDIR | 0700, 1000, 1000, true, false},
        {"folder of another user", S_IFDIR | 0700, 1001, 1000, false, false},
        {"folder others may enter", S_IFDIR | 0755, 1000, 1000, false, false},
        {"folder the group may write", S_IFDIR | 0770, 1000, 1000, false, false},
        {"folder with the sticky bit", S_IFDIR | 01700, 1000, 1000, false, false},
        {"root's own folder", S_IFDIR | 0700, 0, 0, true, false},
        {"private file", S_IFREG | 0600, 1000, 1000, false, true},
        {"file of another user", S_IFREG | 0600, 0, 1000, false, false},
        {"file others may read", S_IFREG | 0644, 1000, 1000, false, false},
        {"symbolic link", S_IFLNK | 0600, 1000, 1000, false, false},
        {"pipe", S_IFIFO | 0600, 1000, 1000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct stat status {};
        status.st_mode = c.mode;
        status.st_uid = c.owner;
        status.st_nlink = 1;
        EXPECT_EQ(platform::IsPrivateFolder(status, c.user), c.folder);
        EXPECT_EQ(platform::IsPrivateFile(status, c.user), c.file);
    }
}

TEST(RuntimeFolderChecks, TheUserRuntimeFolderIsUsedOnlyWhenPrivate)
{
    ScratchParent scratch;
    const std::string open = scratch.Child("open");
    const std::string closed = scratch.Child("closed");
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(closed.c_str(), 0700), 0);
    const uid_t me = ::getuid();
    const std::string prefix = "quenryvada-" + std::to_string(me) + "-";

    EXPECT_EQ(platform::ChooseRuntimeLocation(closed.c_str(), me).parent, closed);
    EXPECT_EQ(platform::ChooseRuntimeLocation(closed.c_str(), me).name, "quenryvada");
    std::string shared;
    for (const char* unusable : {open.c_str(), "relative/folder", "/no/such/folder", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(unusable != nullptr ? unusable : "(unset)");
        const platform::RuntimeLocation location = platform::ChooseRuntimeLocation(unusable, me);
        EXPECT_EQ(location.parent, "/dev/shm");
        EXPECT_EQ(location.name.substr(0, prefix.size()), prefix);
        if (shared.empty())
            shared = location.name;
        EXPECT_EQ(location.name, shared) << "the user's processes meet in the published folder";
    }
    const platform::RuntimeLocation other = platform::ChooseRuntimeLocation(closed.c_str(), me + 1);
    EXPECT_EQ(other.parent, "/dev/shm") << "owned by another user";
    if (!other.name.empty())
        ::rmdir((other.parent + "/" + other.name).c_str());
}

namespace {

// A sticky folder that anyone may write to, as the shared-memory file system is, and the
// user's own publishing folder beside it.
struct SharedPlace {
    ScratchParent scratch;
    std::string shared = scratch.Child("shm");
    std::string publish = scratch.Child("cache/quenryvada");
    SharedPlace()
    {
        ::mkdir(shared.c_str(), 0700);
        ::chmod(shared.c_str(), 01777);
    }
    platform::RuntimeLocation Choose() const
    {
        return platform::ChooseSharedRuntimeLocation(::getuid(), publish, shared);
    }
    void PublishName(const std::string& name, mode_t mode = 0600) const
    {
        const std::string file = publish + "/runtime-folder";
        FILE* out = std::fopen(file.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs((name + "\n").c_str(), out);
        std::fclose(out);
        ::chmod(file.c_str(), mode);
    }
};

}

TEST(RuntimeFolderChecks, TheSharedFolderIsNeverTakenByNameOnlyAsTheUsersOwnPrivateFolder)
{
    const uid_t me = ::getuid();
    const std::string squatted = "quenryvada-" + std::to_string(me);
    struct Case {
        const char* what;
        // Spoils what the first choice published (or its place), before the second choice.
        void (*spoil)(const SharedPlace& place, const std::string& first);
        bool sameAgain;
    };
    const Case cases[] = {
        {"left alone", [](const SharedPlace&, const std::string&) {}, true},
        {"opened to everyone",
         [](const SharedPlace& p, const std::string& first) { ::chmod((p.shared + "/" + first).c_str(), 0777); }, false},
        {"owned by another user",
         [](const SharedPlace& p, const std::string& first) {
             if (::getuid() == 0)
                 ::chown((p.shared + "/" + first).c_str(), 65534, 65534);
             else
                 ::chmod((p.shared + "/" + first).c_str(), 0750);
         },
         false},
        {"a link in its place",
         [](const SharedPlace& p, const std::string& first) {
             const std::string path = p.shared + "/" + first;
             ::rename(path.c_str(), (path + "x").c_str());
             ::symlink((path + "x").c_str(), path.c_str());
         },
         false},
        {"removed (the machine restarted)",
         [](const SharedPlace& p, const std::string& first) { std::filesystem::remove_all(p.shared + "/" + first); },
         false},
        {"the published file names a path",
         [](const SharedPlace& p, const std::string&) { p.PublishName("../../etc"); }, false},
        {"the published file names the squatted fixed name",
         [](const SharedPlace& p, const std::string&) {
             ::mkdir((p.shared + "/quenryvada-" + std::to_string(::getuid())).c_str(), 0700);
             p.PublishName("quenryvada-" + std::to_string(::getuid()));
         },
         false},
        {"the published file may be written by others",
         [](const SharedPlace& p, const std::string& first) { p.PublishName(first, 0666); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedPlace place;
        // Another user made the fixed name first and opened it to everyone.
        ASSERT_EQ(::mkdir((place.shared + "/" + squatted).c_str(), 0700), 0);
        ::chmod((place.shared + "/" + squatted).c_str(), 0777);

        const platform::RuntimeLocation first = place.Choose();
        ASSERT_FALSE(first.name.empty());
        EXPECT_NE(first.name, squatted);
        platform::RuntimeFolder opened(first, me);
        EXPECT_EQ(opened.Error(), 0u);
        c.spoil(place, first.name);
        const platform::RuntimeLocation second = place.Choose();
        ASSERT_FALSE(second.name.empty());
        EXPECT_EQ(second.name == first.name, c.sameAgain);
        EXPECT_NE(second.name, squatted);
        EXPECT_EQ(platform::RuntimeFolder(second, me).Error(), 0u) << "a private folder of the user";
        EXPECT_EQ(place.Choose().name, second.name) << "and the next process finds it";
    }
}

TEST(RuntimeFolderChecks, WithoutAPrivatePublishingFolderEachProcessGetsAFreshFolder)
{
    SharedPlace place;
    ASSERT_EQ(::mkdir(place.scratch.Child("cache").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(place.publish.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(place.publish.c_str(), 0777), 0);
    const platform::RuntimeLocation first = place.Choose();
    const platform::RuntimeLocation second = place.Choose();
    ASSERT_FALSE(first.name.empty());
    EXPECT_NE(first.name, second.name);
    EXPECT_EQ(platform::RuntimeFolder(first, ::getuid()).Error(), 0u);
    EXPECT_FALSE(std::filesystem::exists(place.publish + "/runtime-folder")) << "nothing published where others write";
}

TEST(RuntimeFolderChecks, AFolderFoundOpenOrALinkInItsPlaceIsRefusedAndLeftAlone)
{
    ScratchParent scratch;
    const uid_t me = ::getuid();
    ASSERT_EQ(::mkdir(scratch.Child("open").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(scratch.Child("open").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(scratch.Child("target").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(scratch.Child("target").c_str(), scratch.Child("link").c_str()), 0);
    ASSERT_EQ(::close(::open(scratch.Child("file").c_str(), O_CREAT | O_WRONLY, 0600)), 0);

    for (const char* name : {"open", "link", "file"}) {
        SCOPED_TRACE(name);
        const platform::RuntimeFolder folder({scratch.Path(), name}, me);
        EXPECT_EQ(folder.Error(), ERROR_ACCESS_DENIED);
    }
    EXPECT_TRUE(IsEmptyFolder(scratch.Child("open"))) << "nothing was made in it";
    EXPECT_TRUE(IsEmptyFolder(scratch.Child("target")));

    const platform::RuntimeFolder made({scratch.Path(), "made"}, me);
    EXPECT_EQ(made.Error(), 0u);
    struct stat status {};
    ASSERT_EQ(::stat(scratch.Child("made").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
}

TEST(RuntimeFolderChecks, ObjectFilesThatAreNotPrivateFilesOfTheUserAreRefused)
{
    platform::RuntimeFolder& folder = platform::RuntimeFolder::OfThisProcess();
    ASSERT_EQ(folder.Error(), 0u);
    const std::string readable = ipctest::UniqueName("readable");
    const std::string linked = ipctest::UniqueName("linked");
    std::string rest;
    ASSERT_EQ(platform::ParseObjectName(readable, rest), 0u);
    const std::string readableFile = platform::ObjectFileName(platform::ObjectKind::Mapping, rest);
    const int fd = ::openat(folder.Descriptor(), readableFile.c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fchmod(fd, 0644), 0);
    // Held, so that it is not taken for a file of a dead process.
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    ASSERT_EQ(platform::ParseObjectName(linked, rest), 0u);
    const std::string linkedFile = platform::ObjectFileName(platform::ObjectKind::Mapping, rest);
    ASSERT_EQ(::symlinkat("/dev/null", folder.Descriptor(), linkedFile.c_str()), 0);

    for (const std::string& name : {readable, linked}) {
        SCOPED_TRACE(name);
        SetLastError(0);
        EXPECT_EQ(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, name.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_EQ(OpenFileMappingW(FILE_MAP_READ, FALSE, platform::Utf8ToWide(name).c_str()), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }
    ::close(fd);
    ::unlinkat(folder.Descriptor(), readableFile.c_str(), 0);
    ::unlinkat(folder.Descriptor(), linkedFile.c_str(), 0);
}

TEST(Privacy, TheFolderAndFilesArePrivateWhateverTheUmask)
{
    ScratchParent runtime;
    ipctest::Peer peer("create-under-full-umask", {"Local\\" + ipctest::UniqueName("umask")}, {"XDG_RUNTIME_DIR=" + runtime.Path()});
    EXPECT_EQ(peer.WaitForExit(), 0);
    if (::getuid() == 0) {
        // Root may open a folder without permission bits; another user may not.
        constexpr uid_t kNobody = 65534;
        ScratchParent nobodys;
        ASSERT_EQ(::chown(nobodys.Path().c_str(), kNobody, kNobody), 0);
        ipctest::Peer other("create-under-full-umask", {"Local\\" + ipctest::UniqueName("umask"), std::to_string(kNobody)},
                            {"XDG_RUNTIME_DIR=" + nobodys.Path()});
        EXPECT_EQ(other.WaitForExit(), 0);
    }
}

TEST(Privacy, ARuntimeFolderOthersMayEnterIsRefusedAndLeftEmpty)
{
    ScratchParent runtime;
    ASSERT_EQ(::mkdir(runtime.Child("quenryvada").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(runtime.Child("quenryvada").c_str(), 0755), 0);
    ipctest::Peer peer("peer", {}, {"XDG_RUNTIME_DIR=" + runtime.Path()});
    EXPECT_EQ(peer.Ask("cm Local\\" + ipctest::UniqueName("refused") + " 4"), "err 5") << "ERROR_ACCESS_DENIED";
    EXPECT_EQ(peer.Ask("ce Local\\" + ipctest::UniqueName("refused")), "err 5");
    EXPECT_TRUE(IsEmptyFolder(runtime.Child("quenryvada")));
}

TEST(Privacy, EntriesOfAnotherUserAreRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to give files to another user";
    constexpr uid_t kNobody = 65534;
    ScratchParent scratch;
    const platform::RuntimeFolder first({scratch.Path(), "given"}, 0);
    ASSERT_EQ(first.Error(), 0u);
    ASSERT_EQ(::chown(scratch.Child("given").c_str(), kNobody, kNobody), 0);
    const platform::RuntimeFolder second({scratch.Path(), "given"}, 0);
    EXPECT_EQ(second.Error(), ERROR_ACCESS_DENIED);

    const std::string name = "Local\\" + ipctest::UniqueName("given");
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, name.c_str());
    ASSERT_NE(mapping, nullptr);
    std::string rest;
    ASSERT_EQ(platform::ParseObjectName(name, rest), 0u);
    const std::string file = platform::ObjectFileName(platform::ObjectKind::Mapping, rest);
    ASSERT_EQ(::fchownat(platform::RuntimeFolder::OfThisProcess().Descriptor(), file.c_str(), kNobody, kNobody, 0), 0);
    // Another process finds the file given away.
    ipctest::Peer peer("peer");
    EXPECT_EQ(peer.Ask("cm " + name + " 4"), "err 5");
    EXPECT_EQ(peer.Ask("om " + name), "err 5");
    CloseHandle(mapping);

    // A process that takes another user's identity has a folder of its own and cannot enter ours.
    HANDLE kept = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4, name.c_str());
    ASSERT_NE(kept, nullptr);
    ipctest::Peer other("open-as-user", {std::to_string(kNobody), name, ipctest::TestRuntimeParent()});
    EXPECT_EQ(other.WaitForExit(), 0);
    CloseHandle(kept);
}

// The bound on the stored objects' files kept open for reading.
#include "StoredObjectTestSupport.h"

#include "localstudies/OpenObjectFiles.h"
#include "localstudies/Study.h"
#include "localstudies/StudyFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

namespace {

using LocalStudies::OpenObjectFile;
using LocalStudies::OpenObjectFiles;

std::shared_ptr<OpenObjectFile> OpenedFile()
{
    auto file = std::make_shared<OpenObjectFile>();
    file->fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    return file;
}

bool IsOpen(const std::shared_ptr<OpenObjectFile>& file)
{
    std::lock_guard guard(file->lock);
    return file->fd >= 0;
}

TEST(OpenObjectFiles, TheLeastRecentlyUsedFileClosesWhenOneMoreIsNeeded)
{
    // Each row uses files by letter, then checks which are open; the limit is 3.
    const struct {
        const char* uses;
        const char* open;
    } cases[] = {
        {"abc", "abc"},
        {"abcd", "bcd"},      // a was the least recently used
        {"abcad", "acd"},     // a was used again: b goes
        {"abcdea", "ade"},    // a reopened: it is counted again and c, the oldest, goes
        {"aaaa", "a"},        // using one file again counts it once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uses);
        OpenObjectFiles files(3);
        std::map<char, std::shared_ptr<OpenObjectFile>> byLetter;
        for (const char* use = c.uses; *use != '\0'; ++use) {
            auto& file = byLetter[*use];
            if (!file)
                file = std::make_shared<OpenObjectFile>();
            files.Use(file);
            // As an owner does: opens the file when it was closed.
            std::lock_guard guard(file->lock);
            if (file->fd < 0)
                file->fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        }
        std::string open;
        for (const auto& [letter, file] : byLetter)
            if (IsOpen(file))
                open += letter;
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(files.Count(), open.size());
    }
}

TEST(OpenObjectFiles, ARemovedFileNoLongerCountsAndAGoneOneIsSkipped)
{
    OpenObjectFiles files(2);
    auto kept = OpenedFile();
    auto removed = OpenedFile();
    files.Use(kept);
    files.Use(removed);
    files.Remove(*removed);
    EXPECT_EQ(files.Count(), 1u);
    // The owner of a file may go without removing it first: the next file takes its place.
    {
        auto gone = OpenedFile();
        files.Use(gone);
        EXPECT_EQ(files.Count(), 2u);
    }
    auto next = OpenedFile();
    files.Use(next);
    EXPECT_TRUE(IsOpen(next));
    EXPECT_LE(files.Count(), 2u);
    EXPECT_TRUE(IsOpen(removed)); // not the container's to close once removed
}

// The descriptors of this process whose file is `path`.
std::size_t DescriptorsOf(const std::filesystem::path& path)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == path && !error)
            ++count;
    }
    return count;
}

TEST(ObjectFileSources, AFileClosedForAnotherWhileItIsBeingReadIsCountedWhenItOpensAgain)
{
    // Two sources share a limit of one while two threads read them in turn as fast as they can:
    // a source's file can be closed for the other one between being counted and being opened, and
    // must then be counted again when it opens, or both stay open.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "object-file-sources";
    std::filesystem::create_directories(folder);
    const std::filesystem::path paths[] = {folder / "first", folder / "second"};
    for (const auto& path : paths)
        std::ofstream(path) << "object";
    OpenObjectFiles files(1);
    std::vector<std::unique_ptr<LocalStudies::ObjectFileSource>> sources;
    for (const auto& path : paths)
        sources.push_back(std::make_unique<LocalStudies::ObjectFileSource>(
            [path] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }, files));
    // What is left open shows only once both stop, so they stop many times.
    for (int round = 0; round < 300; ++round) {
        std::atomic<int> failures{0};
        std::vector<std::thread> readers;
        for (auto& source : sources) {
            readers.emplace_back([&failures, &source] {
                for (int i = 0; i < 100; ++i) {
                    const int fd = source->OpenForRead();
                    if (fd < 0)
                        failures.fetch_add(1);
                    else
                        ::close(fd);
                }
            });
        }
        for (std::thread& reader : readers)
            reader.join();
        ASSERT_EQ(failures.load(), 0) << round;
        ASSERT_LE(DescriptorsOf(paths[0]) + DescriptorsOf(paths[1]), 1u) << round;
        ASSERT_EQ(files.Count(), 1u) << round;
    }
    sources.clear();
    std::filesystem::remove_all(folder);
}

// The descriptors of this process that name stored objects' files.
std::size_t OpenObjectDescriptors()
{
    std::size_t count = 0;
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr)
        return 0;
    while (const dirent* entry = ::readdir(folder)) {
        std::error_code error;
        const std::filesystem::path target =
            std::filesystem::read_symlink(std::filesystem::path("/proc/self/fd") / entry->d_name, error);
        if (!error && LocalStudies::StudyFolder::IsObjectFileName(target.filename().string()))
            ++count;
    }
    ::closedir(folder);
    return count;
}

class OpenObjectFilesOfTheStore : public storetest::StoreFixture {
protected:
    // `count` objects (at most 900) of one series, each a copy of CT_small with its own instance
    // UID, all UIDs of one length so that the copies differ only in their digits.
    void AddObjects(int count)
    {
        const std::string series = "1.2.826.0.1.3680043.8.498.53.1";
        for (int i = 0; i < count; ++i) {
            const std::string instance = series + "." + std::to_string(100 + i);
            const fs::path copy = storetest::MakeVariant(storetest::kSamples / "CT_small.dcm", m_folder / "copy.dcm",
                                                         {{DCM_StudyInstanceUID, "1.2.826.0.1.3680043.8.498.53"},
                                                          {DCM_SeriesInstanceUID, series},
                                                          {DCM_SOPInstanceUID, instance}});
            ASSERT_FALSE(copy.empty());
            m_objects.push_back(AddSample(copy, false));
            ASSERT_NE(m_objects.back(), nullptr) << i;
            m_bytes = storetest::ReadBytes(copy);
        }
    }
    // Reads 64 bytes of the object at `offset` and compares them with the file's.
    bool ReadMatches(const utility::intrusive_ptr<LocalStudies::DicomObject>& object, std::uint64_t offset)
    {
        utility::intrusive_ptr<LocalStudies::DicomDataFragment> fragment;
        if (!object->ReadFragment({}, offset, 64, 1, fragment) || !fragment)
            return false;
        // The copies differ only in their UIDs, which lie before the pixel data at the end.
        return std::string(reinterpret_cast<const char*>(fragment->Data()), 64) == m_bytes.substr(offset, 64);
    }

    std::vector<utility::intrusive_ptr<LocalStudies::DicomObject>> m_objects;
    std::string m_bytes;
};

TEST_F(OpenObjectFilesOfTheStore, ReadingManyObjectsKeepsAtMostTheLimitOpenAndReopensTheFirst)
{
    AddObjects(100);
    ASSERT_EQ(m_objects.size(), 100u);
    ASSERT_GT(m_bytes.size(), 2048u);
    const std::uint64_t tail = m_bytes.size() - 1024;
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        ASSERT_TRUE(ReadMatches(m_objects[i], tail)) << i;
        ASSERT_LE(OpenObjectDescriptors(), OpenObjectFiles::kLimit) << i;
    }
    // The first object's file was closed long ago: it is opened again and reads the same.
    EXPECT_TRUE(ReadMatches(m_objects.front(), tail - 512));
    EXPECT_LE(OpenObjectDescriptors(), OpenObjectFiles::kLimit);
}

TEST_F(OpenObjectFilesOfTheStore, ParsedDataSetsKeepNoMoreFilesOpenThanTheLimit)
{
    AddObjects(60);
    ASSERT_EQ(m_objects.size(), 60u);
    // Each object read again by a fresh object of the store, as after a restart; the data sets
    // are kept, with their pixel data left in the file.
    utility::intrusive_ptr<LocalStudies::Study> study;
    ASSERT_TRUE(m_store->FindStudy(m_objects.front()->GetStudyInstanceUID(), study));
    ASSERT_TRUE(study);
    std::vector<utility::intrusive_ptr<LocalStudies::DicomObject>> reread;
    std::vector<utility::intrusive_ptr<LocalStudies::IDataset>> datasets;
    for (const auto& object : m_objects) {
        reread.push_back(study->GetObject(object->GetSOPInstanceUID()));
        ASSERT_TRUE(reread.back());
        datasets.push_back(reread.back()->GetDataset(true));
        ASSERT_TRUE(datasets.back());
        ASSERT_LE(OpenObjectDescriptors(), OpenObjectFiles::kLimit) << reread.size();
    }
    // The first object's values left in its file are read again through its reopened file.
    const std::uint64_t tail = m_bytes.size() - 1024;
    EXPECT_TRUE(ReadMatches(reread.front(), tail));
    EXPECT_LE(OpenObjectDescriptors(), OpenObjectFiles::kLimit);
}

TEST_F(OpenObjectFilesOfTheStore, EightThreadsReadingObjectsAtRandomNeverFail)
{
    AddObjects(64);
    ASSERT_EQ(m_objects.size(), 64u);
    const std::uint64_t tail = m_bytes.size() - 1024;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(t + 1);
            std::uniform_int_distribution<std::size_t> pick(0, m_objects.size() - 1);
            // Distinct ranges, so that each read reaches the file rather than a kept fragment.
            for (int i = 0; i < 200; ++i)
                if (!ReadMatches(m_objects[pick(random)], tail - static_cast<std::uint64_t>(i % 16) * 8))
                    failures.fetch_add(1);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_LE(OpenObjectDescriptors(), OpenObjectFiles::kLimit);
}

}

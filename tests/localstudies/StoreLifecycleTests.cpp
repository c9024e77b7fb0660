// Filing, deleting, least-recently-used deletion, defragmentation and rebuilding of the store.
#include "localstudies/Catalogue.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Study.h"
#include "localstudies/StudyFolder.h"
#include "localstudies/StudyInfo.h"
#include "localstudies/Studies.h"
#include "dicom/StudyQuery.h"
#include "platform/base/KnownFolders.h"
#include "TestOptions.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <tuple>

#include <signal.h>
#include <sys/wait.h>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using LocalStudies::Catalogue;
using LocalStudies::Studies;

namespace {

// Runs a real store on a folder of its own and checks each result in up to three places: the
// store's answers, the files on disk and the events raised. The fixture makes the folder and one
// options object, which the store shares, so tests set options before opening it. Tests that read
// the catalogue directly close the store first and open it again afterwards if they need it. A
// deleted study's folder is emptied on the store's background thread, so tests either poll for the
// result or hold that thread with a gate while they look at the state in between.
STUDY MakeStudy(const std::string& uid, const std::string& patientName)
{
    STUDY study;
    study.studyInstanceUID = uid;
    study.patientName = patientName;
    study.patientID = "ID-" + uid;
    study.studyDate = 2451545;
    study.modality = "CT\\SR";
    return study;
}

// Returns a tuple of references, so two studies compare field by field without copying. The study
// must outlive the tuple. A field missing from this list is not checked by the rebuilding test.
auto Attributes(const STUDY& s)
{
    return std::tie(s.studyInstanceUID, s.studyID, s.accessionNumber, s.studyDescription, s.referringPhysician, s.studyDate,
                    s.studyTime, s.patientID, s.patientName, s.patientSex, s.birthDate, s.modality, s.status);
}

// The mask drops the file type and keeps the permission bits: a folder's 040700 becomes 0700. A
// path that cannot be read gives 0, which matches none of the modes expected here.
unsigned Mode(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777u) : 0u;
}

// Directory iteration has no fixed order, so the names are sorted to let callers compare whole
// lists. Subfolders are listed too, and a missing folder throws.
std::vector<std::string> Files(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class StoreLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code error;
        const fs::path temp = platform::PrivateTempFolder(error);
        ASSERT_FALSE(error) << error.message();
        // The process id keeps test programs running at the same time apart, and the test name
        // keeps the tests of one program apart.
        m_root = temp / ("lifecycle-" + std::to_string(getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that ended before its TearDown may have left a folder
        // of this name.
        fs::remove_all(m_root);
        m_options = utility::intrusive_ptr<TestOptions>(new TestOptions(m_root));
    }
    void TearDown() override
    {
        fs::remove_all(m_root);
        // Set only by the test whose store keeps its objects outside m_root. It is cleared here so
        // that a failed assertion in that test still leaves nothing behind.
        if (!m_temporaryObjects.empty())
            fs::remove_all(m_temporaryObjects);
    }

    // Uses EXPECT because ASSERT needs a function returning void. A failed opening is therefore
    // recorded, but the test goes on with the store it gets.
    utility::intrusive_ptr<Studies> OpenStore()
    {
        auto store = utility::intrusive_ptr<Studies>(new Studies(m_options, nullptr));
        int status = 0;
        EXPECT_TRUE(store->Open(&status)) << status;
        return store;
    }

    // The default query sets no condition, so every study is listed. The result is sorted, and
    // expected lists must be in the same order.
    std::vector<std::string> StoredUIDs(Studies& store)
    {
        std::vector<STUDY> found;
        EXPECT_TRUE(store.FindStudies(found, StudyQuery(), nullptr));
        std::vector<std::string> uids;
        for (const STUDY& study : found)
            uids.push_back(study.studyInstanceUID);
        std::sort(uids.begin(), uids.end());
        return uids;
    }

    // The study's folder inside the store's folder. In a temporary store it holds the description
    // and objects database, while the object files lie below GetObjectRoot().
    fs::path FolderOf(const std::string& uid) const { return m_root / Catalogue::FolderNameOf(uid); }

    // The folders of deleted studies moved aside in the store's folder.
    std::vector<fs::path> AsideFolders() const
    {
        std::vector<fs::path> folders;
        for (const auto& entry : fs::directory_iterator(m_root))
            if (LocalStudies::StudyFolder::IsAsideName(entry.path().filename().string()))
                folders.push_back(entry.path());
        return folders;
    }

    // Polls `done` for up to ten seconds: the store's background thread works on its own time.
    template <typename Done>
    static bool WaitUntil(Done done)
    {
        // The steady clock does not jump when the system time is set, so the limit holds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tried before the deadline, so one that already holds costs no sleep. It
        // may run many times, so a condition that collects results has to start afresh on each
        // call.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Holds the catalogue, studies.db, and one folder for each study.
    fs::path m_root;
    fs::path m_temporaryObjects;  // a temporary store's object folder, removed with the test
    // The same object is handed to each store the test opens, so a store opened again sees the
    // same settings.
    utility::intrusive_ptr<TestOptions> m_options;
};

TEST_F(StoreLifecycle, LeastRecentlyUsedStudiesGoAsTheOptionsSay)
{
    // Three studies of 100 bytes under a limit of 250: filing the third makes the first due,
    // since the second was looked at after the first was filed.
    struct Case {
        const char* name;
        bool deleteLRU;
        bool firstTime;
        bool temporary;
        // Expected events in the order raised. The list is empty where nothing may be announced or
        // deleted.
        std::vector<std::string> events;
        // Must be sorted, as StoredUIDs returns its list sorted.
        std::vector<std::string> remaining;
    };
    const std::vector<std::string> all = {"1.2.3.1", "1.2.3.2", "1.2.3.3"};
    const Case cases[] = {
        {"first time: announced, not deleted", true, true, false, {"due 1.2.3.1 announced"}, all},
        {"deleted with announcement", true, false, false, {"due 1.2.3.1", "removed 1.2.3.1"}, {"1.2.3.2", "1.2.3.3"}},
        {"switched off", false, false, false, {}, all},
        {"switched off, first time set", false, true, false, {}, all},
        {"temporary store", true, false, true, {}, all},
        {"temporary store, first time set", true, true, true, {}, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without studies. The store of the previous case is closed by then.
        fs::remove_all(m_root);
        m_options->deleteLRU = c.deleteLRU;
        m_options->deleteLRUFirstTime = c.firstTime;
        m_options->temporaryStore = c.temporary;
        m_options->maxSize = 250;
        auto store = OpenStore();
        // Declared before the handlers, which refer to it, so that it is destroyed after them.
        std::vector<std::string> events;
        events::handler<decltype(store->LocalStudyDeleteLRU)> onDue(
            [&](STUDY study, bool announced) { events.push_back("due " + study.studyInstanceUID + (announced ? " announced" : "")); });
        events::handler<decltype(store->LocalStudyRemoved)> onRemoved(
            [&](std::string uid) { events.push_back("removed " + uid); });
        ASSERT_TRUE(store->LocalStudyDeleteLRU.Subscribe(onDue));
        ASSERT_TRUE(store->LocalStudyRemoved.Subscribe(onRemoved));
        // Two studies make 200 bytes, below the limit, and the third makes 300. Deleting one
        // brings the total back to 200, so a single study goes.
        const std::string bytes(100, 'x');
        ASSERT_TRUE(store->StoreObject(MakeStudy(all[0], "A"), "1.2.9.1", "1.2.840.10008.5.1.4.1.1.2", bytes));
        ASSERT_TRUE(store->StoreObject(MakeStudy(all[1], "B"), "1.2.9.2", "1.2.840.10008.5.1.4.1.1.2", bytes));
        store->MarkStudySeen(all[1]);
        ASSERT_TRUE(store->StoreObject(MakeStudy(all[2], "C"), "1.2.9.3", "1.2.840.10008.5.1.4.1.1.2", bytes));
        // Compared without waiting: the events have to be raised before StoreObject returns.
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(StoredUIDs(*store), c.remaining);
        // Three remaining studies mean that nothing was deleted. Otherwise the first study's
        // folder must be gone from its place already.
        EXPECT_EQ(fs::exists(FolderOf(all[0])), c.remaining.size() == 3);
        // The store leaves its options as they were.
        EXPECT_EQ(m_options->deleteLRUFirstTime, c.firstTime);
        onDue.Unsubscribe();
        onRemoved.Unsubscribe();
        const fs::path objectRoot = store->GetObjectRoot();
        EXPECT_EQ(objectRoot == m_root, !c.temporary);
        store->Close();
        // Closing a store does not remove its object folder. A temporary store's lies outside
        // m_root, so clearing m_root for the next case would miss it.
        if (c.temporary)
            fs::remove_all(objectRoot);
        else
            EXPECT_TRUE(fs::exists(objectRoot));
    }
}

TEST_F(StoreLifecycle, ACatalogueDeletedByHandIsRebuiltFromTheFolders)
{
    std::vector<STUDY> before;
    {
        auto store = OpenStore();
        // The values carry characters with a meaning in a text file of settings or in a database
        // pattern: quotes, a backslash, a line break, an equals sign, a hash, a percent sign and
        // an underscore, besides accented and non-Latin letters. All must come back from the
        // study's folder unchanged.
        STUDY full = MakeStudy("1.2.826.0.1.3680043.2.1125.1", "O'Brien^Zoë 50%_off");
        full.studyID = "S\"1\\2";
        full.accessionNumber = "ACC\n7";
        full.studyDescription = "Thorax = \"both\" # sides";
        full.referringPhysician = "Иванов^Пётр";
        full.studyTime = 123456;
        full.patientSex = "F";
        full.birthDate = 2440588;
        ASSERT_TRUE(store->StoreObject(full, "1.2.9.1", "1.2.840.10008.5.1.4.1.1.2", std::string(300, 'a')));
        ASSERT_TRUE(store->StoreObject(full, "1.2.9.2", "1.2.840.10008.5.1.4.1.1.2", std::string(200, 'b')));
        ASSERT_TRUE(store->StoreObject(MakeStudy("1.2.3.4", "山田^太郎"), "1.2.9.3", "1.2.3", std::string(50, 'c')));
        store->MarkStudySeen("1.2.3.4");
        ASSERT_TRUE(store->FindStudies(before, StudyQuery(), nullptr));
        ASSERT_EQ(before.size(), 2u);
        // Closed so that no connection is using the catalogue's files when they are deleted below.
        store->Close();
    }
    // A folder that is not a study's, and a study folder whose description was changed by hand.
    fs::create_directories(m_root / "notes");
    std::ofstream(m_root / "notes" / "readme.txt") << "keep";
    const fs::path tampered = FolderOf("1.2.3.77");
    fs::create_directories(tampered);
    ASSERT_TRUE(fs::copy_file(FolderOf("1.2.3.4") / "study.ini", tampered / "study.ini"));
    // The write-ahead log and its index belong to the database file and go with it. Removing a
    // file that is not there is no error, so it does not matter whether closing already removed
    // them.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(m_root / (std::string("studies.db") + suffix));

    // With studies.db gone, opening has only the study folders to work from.
    auto store = OpenStore();
    std::vector<STUDY> after;
    ASSERT_TRUE(store->FindStudies(after, StudyQuery(), nullptr));
    // Still two: neither the notes folder nor the mismatched one became a study.
    ASSERT_EQ(after.size(), before.size());
    for (const STUDY& study : before) {
        SCOPED_TRACE(study.studyInstanceUID);
        STUDY rebuilt;
        ASSERT_TRUE(store->FindStudyRecord(study.studyInstanceUID, rebuilt));
        EXPECT_EQ(Attributes(rebuilt), Attributes(study));
    }
    // Folded search columns are rebuilt as well.
    StudyQuery byName;
    // Differs from the stored name in case and in the plain e for ë, so it matches only through
    // folding. The closing asterisk stands for "off", while the percent sign and underscore occur
    // in the name itself.
    byName.patientName = "o'brien^zoe 50%_*";
    std::vector<STUDY> found;
    ASSERT_TRUE(store->FindStudies(found, byName, nullptr));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].studyInstanceUID, "1.2.826.0.1.3680043.2.1125.1");
    EXPECT_TRUE(fs::exists(m_root / "notes" / "readme.txt"));
    EXPECT_TRUE(fs::exists(tampered / "study.ini"));
    store->Close();
    std::string error;
    auto catalogue = Catalogue::Open(m_root, error);
    ASSERT_TRUE(catalogue) << error;
    std::int64_t total = 0;
    ASSERT_TRUE(catalogue->GetTotalSize(total));
    // 300 + 200 + 50 bytes. The sizes are found again as well, and the mismatched folder adds
    // nothing.
    EXPECT_EQ(total, 550);
}

TEST_F(StoreLifecycle, DeletionRemovesOnlyTheStoresOwnFiles)
{
    auto store = OpenStore();
    const STUDY study = MakeStudy("1.2.3.4", "Doe^Jane");
    ASSERT_TRUE(store->StoreObject(study, "1.2.9.1", "1.2.3", std::string(10, 'a')));
    ASSERT_TRUE(store->StoreObject(study, "1.2.9.2", "1.2.3", std::string(20, 'b')));
    const fs::path folder = FolderOf(study.studyInstanceUID);
    EXPECT_EQ(Mode(folder), 0700u);
    // Covers every file in the folder, so the database and the description must be as private as
    // the objects.
    for (const std::string& name : Files(folder)) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Mode(folder / name), 0600u);
    }
    std::vector<std::string> changed;
    std::vector<std::string> removed;
    events::handler<decltype(store->LocalStudyChanged)> onChanged([&](STUDY s) { changed.push_back(s.studyInstanceUID); });
    events::handler<decltype(store->LocalStudyRemoved)> onRemoved([&](std::string uid) { removed.push_back(uid); });
    ASSERT_TRUE(store->LocalStudyChanged.Subscribe(onChanged));
    ASSERT_TRUE(store->LocalStudyRemoved.Subscribe(onRemoved));

    const std::size_t filesBefore = Files(folder).size();
    // Only the first call finds something to delete. The second names an object already gone and
    // the third a study that was never filed; both return false.
    EXPECT_TRUE(store->DeleteObject(study.studyInstanceUID, "1.2.9.1"));
    EXPECT_FALSE(store->DeleteObject(study.studyInstanceUID, "1.2.9.1"));
    EXPECT_FALSE(store->DeleteObject("9.9.9", "1.2.9.2"));
    // Exactly one file goes, the object's own; the description and the database stay.
    EXPECT_EQ(Files(folder).size(), filesBefore - 1);
    // One event for three calls: a deletion that fails raises none.
    EXPECT_EQ(changed, std::vector<std::string>{study.studyInstanceUID});

    // A file the store did not write must survive the deletion of the study around it.
    std::ofstream(folder / "report.pdf") << "not the store's";
    EXPECT_TRUE(store->DeleteStudy(study.studyInstanceUID));
    EXPECT_FALSE(store->DeleteStudy(study.studyInstanceUID));
    EXPECT_EQ(removed, std::vector<std::string>{study.studyInstanceUID});
    STUDY gone;
    EXPECT_FALSE(store->FindStudyRecord(study.studyInstanceUID, gone));
    EXPECT_FALSE(fs::exists(folder)) << "moved aside";
    // Emptied later of the store's files only.
    std::vector<fs::path> aside;
    // The folder moved aside has to stay as long as it holds the foreign file, so the end state is
    // one folder with that file alone.
    EXPECT_TRUE(WaitUntil([&] {
        aside = AsideFolders();
        return aside.size() == 1 && Files(aside.front()) == std::vector<std::string>{"report.pdf"};
    }));
    // Cleared by hand so that the last check of this test can expect no folder aside at all.
    fs::remove_all(aside.front());
    // The counterpart without a foreign file: here the folder moved aside disappears entirely.
    ASSERT_TRUE(store->StoreObject(MakeStudy("1.2.3.5", "X"), "1.2.9.3", "1.2.3", "y"));
    EXPECT_TRUE(store->DeleteStudy("1.2.3.5"));
    EXPECT_FALSE(fs::exists(FolderOf("1.2.3.5")));
    EXPECT_TRUE(WaitUntil([&] { return AsideFolders().empty(); }));
}

// The objects databases of the studies in use stay open, the least recently used closed first:
// filing into more studies than stay open loses nothing, keeps sizes exact, and closing the store
// leaves no log behind; a shared store leaves every database in the rollback journal.
TEST_F(StoreLifecycle, OnlyTheStudiesInUseKeepTheirObjectsDatabasesOpen)
{
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "single user");
        fs::remove_all(m_root);
        m_options->singleUser = !shared;
        auto store = OpenStore();
        // Must exceed the eight databases that may stay open, or none would be closed and opened
        // again.
        constexpr int kStudies = 12;
        const auto uidOf = [](int study) { return "1.2.3." + std::to_string(study); };
        // By the second round, eleven other studies have been filed into since study 0 was last
        // used, so its database was closed and has to be opened again.
        for (int round = 0; round < 2; ++round)
            for (int study = 0; study < kStudies; ++study)
                ASSERT_TRUE(store->StoreObject(MakeStudy(uidOf(study), "P"), uidOf(study) + ".9." + std::to_string(round),
                                               "1.2.3", std::string(10, 'a')));
        // Replaced by a longer one while its database was closed.
        ASSERT_TRUE(store->StoreObject(MakeStudy(uidOf(0), "P"), uidOf(0) + ".9.0", "1.2.3", std::string(25, 'b')));
        // SQLite keeps the -wal file while a database in that mode is open and removes it when the
        // last connection closes properly. Counting these files therefore counts the open
        // databases.
        const auto openLogs = [&] {
            int count = 0;
            for (int study = 0; study < kStudies; ++study)
                count += fs::exists(FolderOf(uidOf(study)) / "objects.db-wal") ? 1 : 0;
            return count;
        };
        // Holds for the shared store too: its databases use the write-ahead log while open and
        // change to the rollback journal when closed.
        EXPECT_GE(openLogs(), 1);
        EXPECT_LE(openLogs(), 8) << "at most eight stay open";
        for (int study = 0; study < kStudies; ++study) {
            std::vector<Studies::ListedObject> listed;
            ASSERT_TRUE(store->ListStudyObjects(listed, uidOf(study), nullptr));
            // One object from each round. Study 0 also has two, since its third filing replaced an
            // object.
            EXPECT_EQ(listed.size(), 2u) << uidOf(study);
        }
        store->Close();
        EXPECT_EQ(openLogs(), 0);
        std::string error;
        auto catalogue = Catalogue::Open(m_root, error);
        ASSERT_TRUE(catalogue) << error;
        std::int64_t total = 0;
        ASSERT_TRUE(catalogue->GetTotalSize(total));
        // Twelve studies with two objects of 10 bytes make 240. The replacement puts 25 bytes in
        // place of 10 and adds 15, which gives 255.
        EXPECT_EQ(total, kStudies * 20 + 15);
        catalogue.reset();
        auto objects = LocalStudies::Database::Open(FolderOf(uidOf(3)) / "objects.db", LocalStudies::OpenMode::Existing, error);
        ASSERT_TRUE(objects) << error;
        // Write-ahead mode is recorded in the database file, so a new connection reports the mode
        // in which the store left it.
        LocalStudies::Statement mode = objects->Prepare("PRAGMA journal_mode");
        ASSERT_EQ(mode.Step(), SQLITE_ROW);
        EXPECT_EQ(mode.Text(0), shared ? "delete" : "wal");
    }
}

TEST_F(StoreLifecycle, DefragmentationSweepsOrphanObjectFilesOnly)
{
    auto store = OpenStore();
    const STUDY study = MakeStudy("1.2.3.4", "Doe^Jane");
    ASSERT_TRUE(store->StoreObject(study, "1.2.9.1", "1.2.3", std::string(4000, 'a')));
    ASSERT_TRUE(store->StoreObject(study, "1.2.9.1", "1.2.3", std::string(10, 'b')));  // replaces the first
    const fs::path folder = FolderOf(study.studyInstanceUID);
    // Taken after the replacement, so it already lacks the first object's file.
    const std::vector<std::string> kept = Files(folder);
    // Has the form of an object-file name but no entry in the objects database, and is swept for
    // that reason. The lower-case name below does not have that form and stays; the two are
    // separate files only where the file system tells case apart.
    std::ofstream(folder / "ORPHAN22") << "left by a write that did not finish";
    std::ofstream(folder / "notes.txt") << "not the store's";
    std::ofstream(folder / "orphan22") << "not an object-file name";
    EXPECT_TRUE(store->Defragment());
    std::vector<std::string> expected = kept;
    expected.push_back("notes.txt");
    expected.push_back("orphan22");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(folder), expected);
    std::string error;
    // The sweep must leave the objects database sound and in step with the folder: one entry,
    // whose size is that of the file it names.
    auto objects = LocalStudies::StudyFolder::OpenObjects(folder, error);
    ASSERT_TRUE(objects) << error;
    std::string report;
    EXPECT_TRUE(objects->CheckIntegrity(report)) << report;
    std::vector<LocalStudies::StudyFolder::ObjectEntry> entries;
    ASSERT_TRUE(LocalStudies::StudyFolder::ListObjects(*objects, entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].size, 10);
    EXPECT_EQ(fs::file_size(folder / entries[0].fileName), 10u);
}

TEST_F(StoreLifecycle, KeepsSequenceNumbersAccessStatesAndRevisions)
{
    auto store = OpenStore();
    ASSERT_TRUE(store->StoreObject(MakeStudy("1.2.3.1", "A"), "1.2.9.1", "1.2.3", "a"));
    ASSERT_TRUE(store->StoreObject(MakeStudy("1.2.3.2", "B"), "1.2.9.2", "1.2.3", "b"));
    ASSERT_TRUE(store->StoreObject(MakeStudy("1.2.3.1", "A"), "1.2.9.3", "1.2.3", "c"));
    LocalStudies::StudyInfo first;
    LocalStudies::StudyInfo second;
    ASSERT_TRUE(store->GetStudyInfo("1.2.3.1", first));
    ASSERT_TRUE(store->GetStudyInfo("1.2.3.2", second));
    EXPECT_EQ(first.GetStudyInstanceUID(), "1.2.3.1");
    // The first study's second filing comes after the second study took number 2, so a new number
    // would show as 3.
    EXPECT_EQ(first.GetSequenceNumber(), 1);  // filing a study again keeps its number
    EXPECT_EQ(second.GetSequenceNumber(), 2);
    EXPECT_FALSE(store->GetStudyInfo("9.9", first));

    // 0 is the answer both for a study whose state was never set and for an unknown one, as 9.9
    // shows below. Only the setter's result tells them apart.
    EXPECT_EQ(store->GetStudyAccessState("1.2.3.1"), 0);
    EXPECT_TRUE(store->SetStudyAccessState("1.2.3.1", 3));
    EXPECT_EQ(store->GetStudyAccessState("1.2.3.1"), 3);
    EXPECT_EQ(store->GetStudyAccessState("9.9"), 0);
    EXPECT_FALSE(store->SetStudyAccessState("9.9", 3));

    // A revision of 0 (never revised) or -1 stays; any other takes the store's next one.
    std::vector<std::string> changed;
    events::handler<decltype(store->LocalStudyChanged)> onChanged([&](STUDY s) { changed.push_back(s.studyInstanceUID); });
    ASSERT_TRUE(store->LocalStudyChanged.Subscribe(onChanged));
    store->SetStudyRevision("1.2.3.1");
    EXPECT_EQ(store->GetStudyRevision("1.2.3.1"), 0);
    // The catalogue is opened directly below to plant revisions. The handler stays subscribed to
    // the same store object and goes on collecting after it is opened again.
    store->Close();
    {
        std::string error;
        auto catalogue = Catalogue::Open(m_root, error);
        ASSERT_TRUE(catalogue) << error;
        ASSERT_TRUE(catalogue->SetRevision("1.2.3.1", 5));
        ASSERT_TRUE(catalogue->SetRevision("1.2.3.2", -1));
    }
    ASSERT_TRUE(store->Open(nullptr));
    store->SetStudyRevision("1.2.3.1");
    store->SetStudyRevision("1.2.3.2");
    // 5 was the highest revision planted, so the next is 6 and the one after that 7.
    EXPECT_EQ(store->GetStudyRevision("1.2.3.1"), 6);
    EXPECT_EQ(store->GetStudyRevision("1.2.3.2"), -1);
    store->SetStudyRevision("1.2.3.1");
    EXPECT_EQ(store->GetStudyRevision("1.2.3.1"), 7);
    // Two events from four calls: those that met a revision of 0 or -1 changed nothing and raised
    // none.
    EXPECT_EQ(changed, (std::vector<std::string>{"1.2.3.1", "1.2.3.1"}));
}

// Holds the store's background thread: the thread drops the objects handed to ReleaseLater,
// and this one's destructor waits until the test opens the gate.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    // Flags guarded by the lock, not bare notifications: a notification sent before the other side
    // waits would be lost, while a flag is still seen.
    bool entered = false;
    bool open = false;

    // Waiting gives up the lock, so WaitEntered and Open can take it while the background thread
    // stands here. Once opened, the gate stays open and a later Pass returns at once.
    void Pass()
    {
        std::unique_lock guard(lock);
        entered = true;
        changed.notify_all();
        changed.wait(guard, [&] { return open; });
    }
    void WaitEntered()
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return entered; });
    }
    void Open()
    {
        std::lock_guard guard(lock);
        open = true;
        changed.notify_all();
    }
};

// Blocks whichever thread drops its last reference. A test hands its only reference to
// ReleaseLater, so that this is the background thread and not the test's own.
class GatedObject : public LocalStudies::DicomObject {
public:
    explicit GatedObject(std::shared_ptr<Gate> gate) : DicomObject(nullptr), m_gate(std::move(gate)) {}
    ~GatedObject() override { m_gate->Pass(); }

private:
    // Shared with the test, so the gate exists for as long as either side still uses it.
    std::shared_ptr<Gate> m_gate;
};

TEST_F(StoreLifecycle, ADeletedStudyIsGoneAtOnceAndItsFolderRemovedLater)
{
    auto store = OpenStore();
    const STUDY study = MakeStudy("1.2.3.4", "Doe^Jane");
    ASSERT_TRUE(store->StoreObject(study, "1.2.9.1", "1.2.3", std::string(10, 'a')));
    ASSERT_TRUE(store->StoreObject(MakeStudy("1.2.3.5", "Roe^Rick"), "1.2.9.2", "1.2.3", std::string(10, 'b')));
    const fs::path folder = FolderOf(study.studyInstanceUID);
    const std::vector<std::string> filed = Files(folder);

    auto gate = std::make_shared<Gate>();
    store->ReleaseLater(utility::intrusive_ptr<LocalStudies::IDicomObject>(new GatedObject(gate)));
    // Deleting before the thread is inside the destructor would let it empty the folder before the
    // test has looked.
    gate->WaitEntered();
    ASSERT_TRUE(store->DeleteStudy(study.studyInstanceUID));
    STUDY gone;
    EXPECT_FALSE(store->FindStudyRecord(study.studyInstanceUID, gone)) << "gone from the catalogue at once";
    EXPECT_FALSE(fs::exists(folder));
    const std::vector<fs::path> aside = AsideFolders();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Files(aside.front()), filed) << "moved aside whole, not yet removed";

    // The study's UID is free at once: what is filed now is listed, and stays.
    ASSERT_TRUE(store->StoreObject(study, "1.2.9.3", "1.2.3", "new"));
    // The removal now runs while a new folder stands under the study's old name. It must touch
    // only the one moved aside.
    gate->Open();
    EXPECT_TRUE(WaitUntil([&] { return AsideFolders().empty(); })) << "removed later";
    std::vector<LocalStudies::Studies::ListedObject> listed;
    ASSERT_TRUE(store->ListStudyObjects(listed, study.studyInstanceUID, nullptr));
    // One, not two: the object filed before the deletion does not come back with the reused UID.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().sopInstanceUID, "1.2.9.3");
    utility::intrusive_ptr<LocalStudies::Study> opened;
    ASSERT_TRUE(store->FindStudy(study.studyInstanceUID, opened) && opened);
    const auto object = opened->GetObject("1.2.9.3");
    ASSERT_TRUE(object);
    fs::path file;
    ASSERT_TRUE(object->GetFilePath(file));
    // The length of "new", so the file is the one filed after the deletion.
    EXPECT_EQ(fs::file_size(file), 3u);
    EXPECT_EQ(StoredUIDs(*store), (std::vector<std::string>{"1.2.3.4", "1.2.3.5"}));
}

TEST_F(StoreLifecycle, AProcessKilledBetweenMovingAsideAndRemovingLeavesAStoreThatOpensClean)
{
    {
        auto store = OpenStore();
        ASSERT_TRUE(store->StoreObject(MakeStudy("1.2.3.4", "Doe^Jane"), "1.2.9.1", "1.2.3", std::string(10, 'a')));
        ASSERT_TRUE(store->StoreObject(MakeStudy("1.2.3.5", "Roe^Rick"), "1.2.9.2", "1.2.3", std::string(10, 'b')));
        // Closed before the fork: threads do not continue in a child, and an SQLite connection
        // must not be carried into one.
        store->Close();
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child deletes a study while its background thread is held, says so, and waits to
        // be killed: the folder is moved aside and never removed.
        close(ready[0]);
        // Built here and not through OpenStore, whose EXPECT would record a failure only in the
        // child's copy of the test state.
        auto store = utility::intrusive_ptr<Studies>(new Studies(m_options, nullptr));
        if (!store->Open(nullptr))
            _exit(2);
        auto gate = std::make_shared<Gate>();
        store->ReleaseLater(utility::intrusive_ptr<LocalStudies::IDicomObject>(new GatedObject(gate)));
        gate->WaitEntered();
        const char done = store->DeleteStudy("1.2.3.4") ? 'y' : 'n';
        if (write(ready[1], &done, 1) != 1)
            _exit(3);
        // pause returns after a handled signal, so the loop keeps the child in place until it is
        // killed.
        for (;;)
            pause();
    }
    // With its own writing end still open, the parent would wait forever if the child ended
    // without writing. Closed, the read returns 0 and the assertion fails.
    close(ready[1]);
    char done = 0;
    // Blocks until the child has finished DeleteStudy, so the kill falls after the folder was
    // moved aside.
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Tells a child that was killed from one that left early with a code of its own.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(done, 'y');
    ASSERT_EQ(AsideFolders().size(), 1u) << "killed with the folder moved aside";
    EXPECT_FALSE(fs::exists(FolderOf("1.2.3.4")));

    auto store = OpenStore();
    EXPECT_EQ(StoredUIDs(*store), std::vector<std::string>{"1.2.3.5"});
    // The removal that the killed process still owed is taken up by the next store to open this
    // folder.
    EXPECT_TRUE(WaitUntil([&] { return AsideFolders().empty(); })) << "cleaned after opening";
    std::vector<LocalStudies::Studies::ListedObject> listed;
    ASSERT_TRUE(store->ListStudyObjects(listed, "1.2.3.5", nullptr));
    EXPECT_EQ(listed.size(), 1u);
    const std::vector<std::string> kept = Files(FolderOf("1.2.3.5"));
    // Counts object files only, since the folder also holds the description and the database.
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const std::string& name) {
                  return LocalStudies::StudyFolder::IsObjectFileName(name);
              }),
              1);
}

// With a base folder in the options, folders go aside there, and are emptied there.
TEST_F(StoreLifecycle, FoldersMovedAsideGoToTheBaseFolder)
{
    // Lies inside m_root, so TearDown removes it too. AsideFolders looks only at the direct
    // entries of m_root and does not see what is inside.
    const fs::path base = m_root / "base";
    fs::create_directories(base);
    m_options->baseFolder = base.wstring();
    auto store = OpenStore();
    ASSERT_TRUE(store->StoreObject(MakeStudy("1.2.3.4", "Doe^Jane"), "1.2.9.1", "1.2.3", "a"));
    const fs::path folder = FolderOf("1.2.3.4");
    std::ofstream(folder / "keep.txt") << "not the store's";
    ASSERT_TRUE(store->DeleteStudy("1.2.3.4"));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(AsideFolders().empty()) << "nothing aside in the store's folder";
    std::vector<fs::path> aside;
    EXPECT_TRUE(WaitUntil([&] {
        // The condition runs repeatedly, and entries from an earlier try would make the count
        // wrong.
        aside.clear();
        for (const auto& entry : fs::directory_iterator(base))
            aside.push_back(entry.path());
        return aside.size() == 1 && Files(aside.front()) == std::vector<std::string>{"keep.txt"};
    }));
    EXPECT_TRUE(LocalStudies::StudyFolder::IsAsideName(aside.front().filename().string()));
}

// A temporary store keeps its object files below the program's private temporary folder, deletes
// no least-recently-used study and moves nothing aside.
TEST_F(StoreLifecycle, ATemporaryStoreKeepsItsObjectsBelowTheTemporaryFolder)
{
    m_options->temporaryStore = true;
    m_options->deleteLRU = true;
    m_options->deleteLRUFirstTime = false;
    // Already passed by the second object, as 10 + 10 is above 15. Any other store with these
    // options would delete a study.
    m_options->maxSize = 15;
    auto store = OpenStore();
    std::error_code error;
    // Links are resolved here and in the paths compared with it, since the comparison is one of
    // text.
    const fs::path temp = fs::canonical(platform::PrivateTempFolder(error));
    ASSERT_FALSE(error);
    const std::vector<std::string> all = {"1.2.3.1", "1.2.3.2", "1.2.3.3"};
    for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_TRUE(store->StoreObject(MakeStudy(all[i], "P"), "1.2.9." + std::to_string(i), "1.2.3", std::string(10, 'x')));
    // Written through an object, as a load job writes it.
    utility::intrusive_ptr<LocalStudies::DicomObject> written(new LocalStudies::DicomObject(store));
    ASSERT_TRUE(written->Create("1.2.3", "1.2.9.9", "1.2.840.10008.1.2.1", 0, false));
    written->Close();
    fs::path staged;
    ASSERT_TRUE(written->GetFilePath(staged));
    // Searching backwards from position 0 tests for a prefix. The added slash keeps a neighbour
    // such as /tmp/ab from passing as a path below /tmp/a.
    EXPECT_EQ(fs::canonical(staged).string().rfind(temp.string() + "/", 0), 0u) << staged;
    // The object written above was not filed under a study, so the list still has three entries.
    EXPECT_EQ(StoredUIDs(*store), all) << "nothing deleted above the maximum size";

    const fs::path objectRoot = store->GetObjectRoot();
    // Remembered for TearDown before the next assertions, any of which may end the test.
    m_temporaryObjects = objectRoot;
    for (std::size_t i = 0; i < all.size(); ++i) {
        utility::intrusive_ptr<LocalStudies::Study> study;
        ASSERT_TRUE(store->FindStudy(all[i], study) && study);
        const auto object = study->GetObject("1.2.9." + std::to_string(i));
        ASSERT_TRUE(object);
        fs::path file;
        ASSERT_TRUE(object->GetFilePath(file));
        file = fs::canonical(file);
        EXPECT_EQ(file.string().rfind(temp.string() + "/", 0), 0u) << file;
        EXPECT_EQ(fs::file_size(file), 10u);
        // Two levels up from the file is the object root: one folder for each study, with the
        // files directly inside.
        EXPECT_EQ(file.parent_path().parent_path(), fs::canonical(store->GetObjectRoot()));
        // The study's description and objects database stay in the store's folder.
        EXPECT_TRUE(fs::exists(FolderOf(all[i]) / "objects.db"));
        for (const std::string& name : Files(FolderOf(all[i])))
            EXPECT_FALSE(LocalStudies::StudyFolder::IsObjectFileName(name)) << name;
    }
    // Deleted at once, here and below the temporary folder.
    ASSERT_TRUE(store->DeleteStudy(all[0]));
    // Checked without waiting, unlike in other stores: both of the study's folders are gone when
    // DeleteStudy returns.
    EXPECT_FALSE(fs::exists(FolderOf(all[0])));
    EXPECT_FALSE(fs::exists(objectRoot / Catalogue::FolderNameOf(all[0])));
    EXPECT_TRUE(AsideFolders().empty());

    // Opened again, the store finds its objects where it left them.
    store->Close();
    // A new store object with the same options has to find the object folder of the one before.
    store = OpenStore();
    utility::intrusive_ptr<LocalStudies::Study> study;
    ASSERT_TRUE(store->FindStudy(all[1], study) && study);
    const auto object = study->GetObject("1.2.9.1");
    ASSERT_TRUE(object);
    fs::path file;
    ASSERT_TRUE(object->GetFilePath(file));
    EXPECT_EQ(fs::file_size(file), 10u);
    store->Close();
}

}  // namespace

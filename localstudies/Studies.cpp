/*
 * Keeps a store of DICOM studies: one catalogue lists them, and each study has a folder with its
 * own objects database. FileObject places an object's file, commits its row in the study's
 * database, then commits the study's row and size in the catalogue; Open repairs sizes a crash
 * left between the two commits. m_lock guards the catalogue, the media and the open databases and
 * is taken again by nested calls, so it has to be recursive. m_releaseLock guards the queues of
 * the background thread. Signals are emitted after the emitting method has let m_lock go.
 */
#include "localstudies/Studies.h"

#include "core/diagnostics/LogFile.h"
#include "localstudies/AttachedData.h"
#include "localstudies/Catalogue.h"
#include "localstudies/DicomObject.h"
#include "localstudies/ObjectAttributes.h"
#include "localstudies/ObjectCipher.h"
#include "localstudies/ObjectDatabases.h"
#include "localstudies/ObjectReader.h"
#include "localstudies/StagingFolder.h"
#include "localstudies/Study.h"
#include "localstudies/ThumbnailRecord.h"
#include "localstudies/OptionsProvider.h"
#include "localstudies/StoreFault.h"
#include "localstudies/StoreLock.h"
#include "localstudies/StudyFolder.h"
#include "localstudies/StudyInfo.h"
#include "dicom/DicomStrippedDataset.h"
#include "dicom/StudyQuery.h"
#include "core/dicomtext/UidPack.h"
#include "platform/base/KnownFolders.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcxfer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalStudies {

namespace {
constexpr char kLockFileName[] = "studies.db-usr";
constexpr char kOlderCatalogueName[] = "studies.xqd";
// Objects being written live here until they are filed; what a crash leaves here was never
// acknowledged and goes when the store opens, unless another program is still writing it.
constexpr char kStagingFolderName[] = "incoming";
// Objects databases kept open: the studies that objects are arriving for at the same time.
constexpr std::size_t kOpenObjectDatabases = 8;
// AddObject's kind of an object that waits for a replacement.
constexpr int kWaitForReplacementKind = 3;

// The number DCMTK's own enumeration gives the transfer syntax. An empty UID and one DCMTK does
// not know both give -1, so a caller cannot tell them apart.
std::int32_t TransferSyntaxNumber(const std::string& uid)
{
    if (uid.empty())
        return -1;
    const E_TransferSyntax xfer = DcmXfer(uid.c_str()).getXfer();
    return xfer == EXS_Unknown ? -1 : static_cast<std::int32_t>(xfer);
}

// The store's folder for the first DICOMDIR path of the options: the path itself when it is a
// folder (or names none yet, which the store creates), the folder holding the file otherwise. A
// path ending in "DICOMDIR" names the media's index even before it exists, so the store never
// makes a folder of that name.
std::filesystem::path StoreRootOf(std::filesystem::path entry)
{
    if (!entry.has_filename())
        entry = entry.parent_path();  // "F/" is the folder F
    std::string name = entry.filename().string();
    // ASCII letters are raised by hand, so the result does not depend on the locale and "dicomdir"
    // on a disc matches as well.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    std::error_code error;
    // The overloads with an error code do not throw: a path that cannot be examined counts as
    // neither a folder nor another file and is returned as it stands.
    const bool isFolder = std::filesystem::is_directory(entry, error);
    const bool isOther = !isFolder && std::filesystem::exists(entry, error);
    // "/media/disc/dicomdir" gives "/media/disc" even while nothing is there; "/data/store" gives
    // itself when it is a folder or missing, and "/data" when it is a plain file.
    if (name == "DICOMDIR" || isOther)
        return entry.parent_path();
    return entry;
}

std::string Narrow(const std::wstring& text)
{
    // Folder names and user names reach the store as wide text; files take UTF-8.
    return std::filesystem::path(text).string();
}
}  // namespace

// Most options are copied here, so a later change of them does not reach a store already made. The
// user name and the birth-number setting are the exceptions: they are asked for when needed.
// Nothing is created on disk before Open.
Studies::Studies(utility::intrusive_ptr<OptionsProvider> options, eventlog::logger* logger)
    : m_options(std::move(options)), m_logger(logger)
{
    // Empty paths are skipped, so the first path that is not empty decides the store's folder,
    // while the whole list is read as media.
    for (const std::wstring& path : m_options->GetDicomDirPaths())
        if (!path.empty())
            m_mediaPaths.emplace_back(path);
    if (!m_mediaPaths.empty())
        m_root = StoreRootOf(m_mediaPaths.front());
    m_baseFolder = std::filesystem::path(m_options->GetBaseFolder());
    m_singleUser = m_options->IsSingleUser();
    m_temporaryStore = m_options->IsTemporaryStore();
    m_maxSize = m_options->GetMaxSize();
    m_deleteLRU = m_options->GetDeleteLRU();
    m_deleteLRUFirstTime = m_options->GetDeleteLRUFirstTime();
    m_flushFileBuffers = m_options->GetFlushFileBuffers();
    m_objectDatabases = std::make_unique<ObjectDatabases>(kOpenObjectDatabases, m_flushFileBuffers, !m_singleUser);
}

Studies::~Studies() { Close(); }

void Studies::Log(const char* level, const std::string& text) const
{
    if (m_logger)
        m_logger->PrintText(level, "local studies: " + text);
}

// The lock file lies in the base folder when one is configured and in the store's folder
// otherwise. Programs sharing a store must arrive at the same path here, or they would lock
// different files.
std::filesystem::path Studies::GetLockFilePath() const
{
    return (m_baseFolder.empty() ? m_root : m_baseFolder) / kLockFileName;
}

// Makes the store ready, in the order lock, catalogue, media, object folders, repairs. Everything
// that can fail is kept in locals and moved to the members at the end, so an early return drops
// the lock and closes the catalogue by itself. `status` is written on failure and left untouched
// on success. Opening an open store returns true and does nothing.
bool Studies::Open(int* status)
{
    int result = kStatusOtherFailure;
    // Asked before m_lock is taken: the thread that rebuilds holds that lock for the whole
    // rebuild, and a caller would otherwise wait for it instead of being told that the store is
    // not ready.
    if (m_rebuilding.load()) {
        if (status)
            *status = kStatusNotReady;
        return false;
    }
    std::lock_guard guard(m_lock);
    if (m_catalogue)
        return true;
    if (m_root.empty()) {
        Log(eventlog::kLevelError, "no store folder is configured");
        if (status)
            *status = result;
        return false;
    }
    std::error_code folderError;
    if (!platform::CreatePrivateFolders(m_root, folderError)) {
        Log(eventlog::kLevelError, "cannot create " + m_root.string() + ": " + folderError.message());
        if (status)
            *status = result;
        return false;
    }
    // For a single user this object stays without a lock, and the store opens with no lock file.
    auto storeLock = std::make_unique<StoreLock>();
    std::string error;
    if (!m_singleUser) {
        // The lock comes before the catalogue is touched, so that a store held by another program
        // is left as it is.
        switch (storeLock->Acquire(GetLockFilePath(), Narrow(m_options->GetUserName()), error)) {
        case StoreLock::Result::Acquired: break;
        case StoreLock::Result::HeldByOther:
            // flock does not hinder reading, so the holder's text can be read while the other
            // program keeps its lock.
            Log(eventlog::kLevelWarning, "the store is held by " + GetLockHolderText());
            if (status)
                *status = kStatusLockedByOther;
            return false;
        case StoreLock::Result::Failed:
            Log(eventlog::kLevelError, error);
            if (status)
                *status = result;
            return false;
        }
    }
    std::error_code existsError;
    if (std::filesystem::exists(m_root / kOlderCatalogueName, existsError))
        Log(eventlog::kLevelWarning, "the store holds studies of the older format (" + std::string(kOlderCatalogueName) +
                                         "); they are not migrated and stay where they are");
    const std::filesystem::path cataloguePath = m_root / Catalogue::kFileName;
    std::error_code catalogueError;
    // Asked before Catalogue::Open, which may create the file and so hide that it was missing. A
    // check that fails counts as "there is one": taking it for a missing catalogue would start a
    // rebuild, and a failed rebuild deletes the catalogue's files.
    const bool hadCatalogue = std::filesystem::exists(cataloguePath, catalogueError) || catalogueError;
    auto catalogue = Catalogue::Open(m_root, error);
    if (!catalogue || !catalogue->GetDatabase().SetJournalMode(JournalMode::Wal)) {
        Log(eventlog::kLevelError, catalogue ? catalogue->GetDatabase().ErrorText() : error);
        if (status)
            *status = result;
        return false;
    }
    if (!hadCatalogue) {
        // Set while m_lock is held, so that Open and IsReady on other threads answer at once. It
        // is taken back before the result is looked at, which covers both outcomes.
        m_rebuilding = true;
        const bool rebuilt = RebuildCatalogue(*catalogue);
        m_rebuilding = false;
        if (!rebuilt) {
            Log(eventlog::kLevelError, "cannot rebuild the catalogue: " + catalogue->GetDatabase().ErrorText());
            // The half-filled catalogue is the store's own; without it the next Open starts over.
            catalogue.reset();
            // The database and the side files SQLite may keep next to it. A log or journal left
            // behind could be played into a new database of the same name, so they go together,
            // after the catalogue has been closed.
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
                std::error_code removeError;
                std::filesystem::remove(cataloguePath.string() + suffix, removeError);
            }
            if (status)
                *status = result;
            return false;
        }
    }
    // The media are read before the object folders are prepared, so the failure paths below clear
    // them again; a closed store must not keep a media list.
    ReadMediaLocked();
    std::filesystem::path objectRoot = m_root;
    std::error_code stagingError;
    // In a temporary store the object files live under the user's private temporary folder, while
    // the catalogue, the descriptions and the objects databases stay in the store's folder.
    // Otherwise both roots are the same.
    if (m_temporaryStore) {
        objectRoot = TemporaryObjectRoot(stagingError);
        if (objectRoot.empty()) {
            m_media.Clear();
            Log(eventlog::kLevelError, "cannot find the temporary object folder: " + stagingError.message());
            if (status)
                *status = result;
            return false;
        }
    }
    const std::filesystem::path staging = objectRoot / kStagingFolderName;
    if (!platform::CreatePrivateFolders(staging, stagingError)) {
        m_media.Clear();
        Log(eventlog::kLevelError, "cannot create " + staging.string() + ": " + stagingError.message());
        if (status)
            *status = result;
        return false;
    }
    StagingFolder::RemoveLeftovers(staging);
    // In write-ahead mode NORMAL leaves out the sync at each commit: a power cut may take back the
    // last commits but does not damage the database. Failure only costs speed, so the store still
    // opens.
    if (!m_flushFileBuffers && !catalogue->GetDatabase().Execute("PRAGMA synchronous = NORMAL"))
        Log(eventlog::kLevelWarning, "cannot relax the catalogue's synchronous mode");
    // Nothing below returns false any more. The members must be set before ReconcileStudySizes,
    // which reads m_catalogue.
    m_catalogue = std::move(catalogue);
    m_storeLock = std::move(storeLock);
    m_objectRoot = objectRoot;
    ReconcileStudySizes();
    // Folders a crash left moved aside go first; nothing lists them any more.
    std::vector<std::filesystem::path> aside;
    std::error_code asideError;
    // A base folder that cannot be listed yields no entries, and the leftovers wait for the next
    // Open. Links are passed over so that nothing outside the folder is queued for removal.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(AsideBase(), asideError))
        if (entry.is_directory() && !entry.is_symlink() && StudyFolder::IsAsideName(entry.path().filename().string()))
            aside.push_back(entry.path());
    {
        std::lock_guard releaseGuard(m_releaseLock);
        // An earlier Close left this set, and with it set ReleaseLater drops what it gets and the
        // thread would end after its first round. It is cleared before the thread starts.
        m_stopping = false;
        m_asideFolders.insert(m_asideFolders.end(), aside.begin(), aside.end());
    }
    if (!m_releaseThread.joinable())
        m_releaseThread = std::thread([this] { ReleaseThread(); });
    return true;
}

// Reads the media again and logs what is wrong with them. The caller holds m_lock.
void Studies::ReadMediaLocked()
{
    // A medium that cannot be read is left out and the others listed: one hostile or broken
    // DICOMDIR on a share or a disc must not keep the whole store shut.
    std::vector<std::string> notes;
    std::vector<DicomdirMediaSet::Failure> failures;
    m_media.Read(m_mediaPaths, notes, failures);
    for (const std::string& line : notes)
        Log(eventlog::kLevelWarning, line);
    // The failures of this reading replace those of the last. A medium broken for the same reason
    // stays silent at the next refresh, a new reason is logged, and a medium that recovers drops
    // out, so a later failure is reported afresh.
    std::map<std::filesystem::path, std::string> current;
    for (DicomdirMediaSet::Failure& failure : failures) {
        const auto known = m_mediaFailures.find(failure.dicomdir);
        if (known == m_mediaFailures.end() || known->second != failure.reason)
            Log(eventlog::kLevelWarning, "the medium " + failure.dicomdir.parent_path().string() +
                                             " is left out of the study list: " + failure.reason);
        // The path and the reason are moved out of the failure here, so this has to follow the
        // lines that compare and log them.
        current.emplace(std::move(failure.dicomdir), std::move(failure.reason));
    }
    m_mediaFailures = std::move(current);
}

void Studies::RefreshMedia()
{
    std::lock_guard guard(m_lock);
    if (m_catalogue)
        ReadMediaLocked();
}

// Closes the store in two steps, because handlers of the closing signal must be able to call it
// without meeting a held lock. A store that is not open returns at once and emits nothing.
void Studies::Close()
{
    {
        std::lock_guard guard(m_lock);
        if (!m_catalogue)
            return;
    }
    // Handlers may still ask the store for what they need before it goes.
    LocalStudiesClosing.Emit();
    // The lock was free during the signal, so another thread or a handler may have closed the
    // store meanwhile; the second test catches that.
    std::lock_guard guard(m_lock);
    if (!m_catalogue)
        return;
    // The next holder of a shared store may open it from another machine, where a write-ahead
    // log cannot be shared; leave the catalogue in the plain rollback-journal mode.
    if (!m_singleUser && !m_catalogue->GetDatabase().SetJournalMode(JournalMode::Delete))
        Log(eventlog::kLevelWarning, "cannot reset the catalogue's journal mode: " + m_catalogue->GetDatabase().ErrorText());
    // The studies' databases and the catalogue close before the store lock is dropped, so that the
    // next holder does not find them still open here.
    m_objectDatabases->Clear();
    m_catalogue.reset();
    m_storeLock.reset();
    m_media.Clear();
    // Retained objects hold the store; letting them go here ends that cycle.
    std::vector<utility::intrusive_ptr<IDicomObject>> retained = std::exchange(m_retained, {});
    StopReleaseThread();
}

// Answers false straight away during a rebuild instead of waiting for the lock that the rebuild
// holds.
bool Studies::IsReady() const
{
    if (m_rebuilding.load())
        return false;
    std::lock_guard guard(m_lock);
    return m_catalogue != nullptr;
}

std::string Studies::GetLockHolderText() const { return StoreLock::ReadHolderText(GetLockFilePath()); }

// Collects the studies in a list. After a false return `found` may still hold those taken before
// the search stopped.
bool Studies::FindStudies(std::vector<STUDY>& found, const StudyQuery& query, const std::atomic<bool>* cancel)
{
    found.clear();
    return FindStudies(query, cancel, [&found](STUDY& study) { found.push_back(std::move(study)); });
}

// Hands each match to `take`, stored studies first and then those on the media. `take` runs with
// m_lock held, so it must not wait for another thread that needs the store. False means a closed
// store, a failed search or a cancelled one.
bool Studies::FindStudies(const StudyQuery& query, const std::atomic<bool>* cancel,
                          const std::function<void(STUDY&)>& take)
{
    const bool patientIDIsRC = m_options->GetPatientIDIsRC();
    std::lock_guard guard(m_lock);
    if (!m_catalogue)
        return false;
    // A study both hold is listed once, as stored: the stored copy is the one read.
    const bool withMedia = !m_media.IsEmpty();
    std::set<std::string> stored;
    const auto takeStored = [&](STUDY& study) {
        // The UID is noted before `take` runs, since `take` may move the study's strings away.
        // Without media the set is not needed and stays empty.
        if (withMedia)
            stored.insert(study.studyInstanceUID);
        take(study);
    };
    if (!m_catalogue->Search(query, patientIDIsRC, cancel, takeStored))
        return false;
    if (!withMedia)
        return true;
    std::vector<STUDY> onMedia;
    m_media.Find(query, patientIDIsRC, onMedia);
    // insert reports whether the UID is new, which drops stored studies and also a study found
    // twice on the media. With A and B stored and B, B and C on the media, `take` gets A, B and C.
    for (STUDY& study : onMedia)
        if (stored.insert(study.studyInstanceUID).second)
            take(study);
    return !(cancel && cancel->load());
}

// Looks in the catalogue first and on the media second, the same preference FindStudies has, so
// both show the same record for a study that is in both places.
bool Studies::FindStudyRecord(const std::string& studyInstanceUID, STUDY& study)
{
    std::lock_guard guard(m_lock);
    if (!m_catalogue)
        return false;
    if (m_catalogue->FindStudy(studyInstanceUID, study))
        return true;
    const STUDY* onMedia = m_media.FindStudy(studyInstanceUID);
    if (!onMedia)
        return false;
    study = *onMedia;
    return true;
}

// Records the use of a stored study and turns the status "new" into "seen"; another status stays
// as it is. A study found only on the media is not in the catalogue and is left alone.
void Studies::MarkStudySeen(const std::string& studyInstanceUID)
{
    STUDY study;
    {
        std::lock_guard guard(m_lock);
        if (!m_catalogue || !m_catalogue->FindStudy(studyInstanceUID, study))
            return;
        // Looking at a study makes it the most recently used one.
        if (!m_catalogue->MarkUsed(studyInstanceUID))
            Log(eventlog::kLevelWarning, "cannot record a study's use: " + m_catalogue->GetDatabase().ErrorText());
        if (study.status != "new")
            return;
        if (!m_catalogue->SetStatus(studyInstanceUID, "seen")) {
            Log(eventlog::kLevelWarning, "cannot mark a study seen: " + m_catalogue->GetDatabase().ErrorText());
            return;
        }
        // The local copy is brought in line for the signal below. WriteDescription does not use
        // it: it reads the record again from the catalogue.
        study.status = "seen";
        WriteDescription(studyInstanceUID);
    }
    LocalStudyChanged.Emit(study);
}

bool Studies::GetRecentHangingProtocol(const std::string& studyInstanceUID, std::string& protocol)
{
    std::lock_guard guard(m_lock);
    return m_catalogue && m_catalogue->GetRecentHangingProtocol(studyInstanceUID, protocol);
}

void Studies::SetRecentHangingProtocol(const std::string& studyInstanceUID, const std::string& protocol)
{
    std::lock_guard guard(m_lock);
    if (m_catalogue && !m_catalogue->SetRecentHangingProtocol(studyInstanceUID, protocol))
        Log(eventlog::kLevelWarning, "cannot record a study's hanging protocol");
}

// The study's folder under the store, or an empty path for a UID that gives no folder name.
// Callers must test for empty: joining an empty name to m_root would give the store's own folder,
// and removing a study would then reach all of them.
std::filesystem::path Studies::StudyFolderOf(const std::string& studyInstanceUID) const
{
    const std::string name = Catalogue::FolderNameOf(studyInstanceUID);
    return name.empty() ? std::filesystem::path() : m_root / name;
}

// Where the study's object files lie: the study folder itself, or a folder of the same name under
// the temporary root. It is empty until the first successful Open has set m_objectRoot.
std::filesystem::path Studies::ObjectFolderOf(const std::string& studyInstanceUID) const
{
    const std::string name = Catalogue::FolderNameOf(studyInstanceUID);
    return name.empty() || m_objectRoot.empty() ? std::filesystem::path() : m_objectRoot / name;
}

std::filesystem::path Studies::TemporaryObjectRoot(std::error_code& error) const
{
    // The folder's identity rather than its path names the store's temporary objects: two
    // paths of one store share them, and a store made anew in the same place does not inherit
    // the objects of the one before.
    struct stat identity {};
    if (::stat(m_root.c_str(), &identity) != 0) {
        error.assign(errno, std::generic_category());
        return {};
    }
    const std::filesystem::path temp = platform::PrivateTempFolder(error);
    if (temp.empty() || error)
        return {};
    // Device 2049 and inode 131 give "localstudies-2049-131". The inode alone would not do, as it
    // is unique only within one file system.
    return temp / ("localstudies-" + std::to_string(identity.st_dev) + "-" + std::to_string(identity.st_ino));
}

std::filesystem::path Studies::GetObjectRoot() const
{
    std::lock_guard guard(m_lock);
    return m_objectRoot;
}

// The place deleted study folders are moved to. Open looks for leftovers in the same place, so
// both must go through this method.
std::filesystem::path Studies::AsideBase() const { return m_baseFolder.empty() ? m_root : m_baseFolder; }

// Writes the study's description file from the catalogue's current record. RebuildCatalogue files
// studies from these descriptions, so a changed record has to be followed by this call. A study
// without a record or folder is passed over, and a failed write is only logged.
void Studies::WriteDescription(const std::string& studyInstanceUID)
{
    std::lock_guard guard(m_lock);
    STUDY study;
    const std::filesystem::path folder = StudyFolderOf(studyInstanceUID);
    std::error_code existsError;
    if (!m_catalogue || folder.empty() || !std::filesystem::is_directory(folder, existsError) ||
        !m_catalogue->FindStudy(studyInstanceUID, study))
        return;
    std::string error;
    if (!StudyFolder::WriteDescription(folder, study, error))
        Log(eventlog::kLevelWarning, error);
}

// Files one object: its file, its row, then the study's catalogue row. `place` must create the
// given path exclusively and leave the reason in errno, where EEXIST asks for another name. An
// empty keyText means an object without a key, and a null `series` leaves the series records
// alone. On success `stored` holds the catalogue's record and `folder` the folder of the object's
// file.
bool Studies::FileObject(const STUDY& study, const StudyFolder::SeriesEntry* series, StudyFolder::ObjectEntry& entry,
                         const std::string& keyText, const std::function<bool(const std::filesystem::path&)>& place,
                         STUDY& stored, std::filesystem::path& folder)
{
    const bool patientIDIsRC = m_options->GetPatientIDIsRC();
    std::lock_guard guard(m_lock);
    folder = StudyFolderOf(study.studyInstanceUID);
    const std::filesystem::path objectFolder = ObjectFolderOf(study.studyInstanceUID);
    const std::string objectKey = Catalogue::KeyOf(entry.sopInstanceUID);
    // UIDs that give no folder name or no key are refused here, before anything is written to
    // disk.
    if (!m_catalogue || folder.empty() || objectFolder.empty() || objectKey.empty())
        return false;
    const auto makeFolders = [&] {
        for (const std::filesystem::path& made : {folder, objectFolder}) {
            std::error_code folderError;
            if (!platform::CreatePrivateFolders(made, folderError)) {
                Log(eventlog::kLevelError, "cannot create " + made.string() + ": " + folderError.message());
                return false;
            }
        }
        return true;
    };
    // A study whose database is open has its folders; they are made again only when placing the
    // file finds them gone.
    bool foldersMade = false;
    if (!m_objectDatabases->IsOpen(folder)) {
        if (!makeFolders())
            return false;
        foldersMade = true;
    }
    // The object's file first, under a name no other file has; a row names only a whole file.
    std::string fileName;
    bool placed = false;
    for (int attempt = 0; attempt < 16 && !placed; ++attempt) {
        fileName = StudyFolder::MakeObjectFileName();
        // Cleared so that a `place` which fails without setting errno is not judged by an older
        // value.
        errno = 0;
        placed = place(objectFolder / fileName);
        // Folders may have been removed while the study's database stayed open. They are made
        // again once; a second ENOENT finds foldersMade set and ends the loop, since another name
        // would not help.
        if (!placed && errno == ENOENT && !foldersMade) {
            if (!makeFolders())
                return false;
            foldersMade = true;
            continue;
        }
        if (!placed && errno != EEXIST)
            break;
    }
    if (!placed) {
        Log(eventlog::kLevelError, "cannot create an object file in " + objectFolder.string() + ": " + std::strerror(errno));
        return false;
    }
    // For failures up to the commit of the object's row. After that commit a row names the file,
    // so the later failure paths must leave it in place.
    const auto dropFile = [&] {
        std::error_code removeError;
        std::filesystem::remove(objectFolder / fileName, removeError);
    };
    // The name is settled before the key is protected, because the file name goes into the
    // protection and has to be the one under which the object is filed.
    entry.fileName = fileName;
    entry.keyBlob.clear();
    if (!keyText.empty()) {
        std::vector<std::uint8_t> blob;
        if (!ProtectObjectKey(keyText, fileName, blob)) {
            dropFile();
            return false;
        }
        entry.keyBlob.assign(blob.begin(), blob.end());
    }
    // Only now: protecting the key may open other studies' databases.
    std::string error;
    Database* objects = m_objectDatabases->Get(folder, error);
    if (objects == nullptr) {
        Log(eventlog::kLevelError, error);
        dropFile();
        return false;
    }
    // The replaced row, the new one, its series and the study's new size in one commit.
    bool replacing = false;
    std::string replacedFile;
    std::int64_t replacedSize = 0;
    std::int64_t studySize = 0;
    {
        // The total is read under the write lock the transaction holds, so that no other
        // program's object can be filed between reading it and adding this one.
        Transaction transaction(*objects);
        // The steps run from left to right and stop at the first failure. The replaced object and
        // the total must be read before PutObject, which changes both.
        if (!transaction.IsActive() ||
            !StudyFolder::FindObjectFile(*objects, entry.sopInstanceUID, replacing, replacedFile, replacedSize) ||
            !m_objectDatabases->TotalSize(folder, *objects, studySize) || !StudyFolder::PutObject(*objects, entry) ||
            (series != nullptr && !series->seriesInstanceUID.empty() && !StudyFolder::PutSeries(*objects, *series)) ||
            !transaction.Commit()) {
            Log(eventlog::kLevelError, "cannot record an object: " + objects->ErrorText());
            // The remembered total is dropped, so that the next filing does not build on a sum
            // from a transaction that failed.
            m_objectDatabases->ForgetTotalSize(folder);
            dropFile();
            return false;
        }
    }
    // In a study of 2000 bytes, an object of 700 that replaces one of 500 adds 200 and gives 2200;
    // as a new object it adds its full 700 and gives 2700.
    const std::int64_t change = entry.size - (replacing ? replacedSize : 0);
    studySize += change;
    m_objectDatabases->AdjustTotalSize(folder, change);
    StoreFaultPoint(StoreFault::ObjectsCommitted);
    // The replaced object's file, if any, goes once the new row is in place.
    if (replacing && replacedFile != fileName && StudyFolder::IsObjectFileName(replacedFile)) {
        // A row's text is used as a path only after it proved to be an object file name. If the
        // removal fails, the file is one that no row names, which Defragment takes later.
        std::error_code removeError;
        std::filesystem::remove(objectFolder / replacedFile, removeError);
    }
    STUDY filed = study;
    if (filed.status.empty())
        filed.status = "new";  // kept only when the study is new to the store
    // The description changes only with the study's attributes.
    const auto described = [](const STUDY& s) {
        // std::tie holds references, so the comparison copies no strings; both studies have to
        // live until it is done.
        return std::tie(s.studyInstanceUID, s.studyID, s.accessionNumber, s.studyDescription, s.referringPhysician,
                        s.studyDate, s.studyTime, s.patientID, s.patientName, s.patientSex, s.birthDate, s.modality,
                        s.status);
    };
    // The study's row, size and use in one commit; the description is written inside it, so
    // that programs filing objects of one study at the same time write it one after the other.
    Transaction transaction(m_catalogue->GetDatabase());
    StoreFaultPoint(StoreFault::CatalogueBegun);
    std::int64_t sequenceNumber = 0;
    STUDY previous;
    // The earlier record is read before PutStudy overwrites it, as it is needed below to see
    // whether the description changed.
    const bool known = transaction.IsActive() && m_catalogue->FindStudy(study.studyInstanceUID, previous);
    // The size is read again under the catalogue's write lock: another program may have filed
    // an object of the study after this one, and have its size in the catalogue already.
    if (!transaction.IsActive() || !m_objectDatabases->TotalSize(folder, *objects, studySize) ||
        !m_catalogue->PutStudy(filed, patientIDIsRC, sequenceNumber) ||
        !m_catalogue->SetSize(study.studyInstanceUID, studySize) || !m_catalogue->MarkUsed(study.studyInstanceUID) ||
        !m_catalogue->FindStudy(study.studyInstanceUID, stored)) {
        Log(eventlog::kLevelError, "cannot file a study: " + m_catalogue->GetDatabase().ErrorText());
        return false;
    }
    std::error_code existsError;
    // Filing another image of an unchanged study skips this write. It happens for a study new to
    // the catalogue, for changed attributes and when the description file has gone missing.
    if ((!known || described(previous) != described(stored) ||
         !std::filesystem::exists(folder / StudyFolder::kDescriptionFileName, existsError)) &&
        !StudyFolder::WriteDescription(folder, stored, error)) {
        Log(eventlog::kLevelError, error);
        return false;
    }
    StoreFaultPoint(StoreFault::CatalogueWritten);
    if (!transaction.Commit()) {
        Log(eventlog::kLevelError, "cannot file a study: " + m_catalogue->GetDatabase().ErrorText());
        return false;
    }
    // The caller gets the folder of the object files, which differs from the study folder in a
    // temporary store.
    folder = objectFolder;
    return true;
}

// Protects an object's key for storing and fills `blob`. The first try does not make a missing
// protection key; the second may, once it is known that no stored object depends on an older one.
// A refusal for that reason is kept in m_protectionKeyProblem for the user to see, and a later
// success clears it.
bool Studies::ProtectObjectKey(const std::string& keyText, const std::string& fileName, std::vector<std::uint8_t>& blob)
{
    std::lock_guard guard(m_lock);
    std::string error;
    if (ObjectCipher::ProtectKeyText(keyText, fileName, blob, error, false)) {
        m_protectionKeyProblem.clear();
        return true;
    }
    if (!ObjectCipher::ProtectionKeyIsMissing(error)) {
        Log(eventlog::kLevelError, "cannot protect an object's key: " + error);
        return false;
    }
    // No key yet: the first encrypted object makes it. A key that went missing while objects
    // it protects are stored is never replaced without a word.
    const std::int64_t encrypted = CountEncryptedObjects();
    // With a count of 0 a new key is made. With 3, or with -1 for a count that failed, the object
    // is refused, since not knowing is treated like having some.
    if (encrypted != 0) {
        m_protectionKeyProblem =
            error + "; " +
            (encrypted < 0 ? std::string("the store's encrypted objects cannot be counted")
                           : std::to_string(encrypted) + " encrypted objects of the store were protected with it") +
            ". A new key would leave them unreadable for good: encrypted objects are refused until the key file "
            "is restored or those objects are deleted";
        Log(eventlog::kLevelError, m_protectionKeyProblem);
        return false;
    }
    if (!ObjectCipher::ProtectKeyText(keyText, fileName, blob, error, true)) {
        Log(eventlog::kLevelError, "cannot protect an object's key: " + error);
        return false;
    }
    m_protectionKeyProblem.clear();
    return true;
}

// Adds up the encrypted objects of the catalogued studies. One study that cannot be read makes the
// whole result -1, because a sum that leaves it out could be 0 and let a new key be made. It goes
// through Get for each study, so a Database pointer obtained earlier must not be used after this
// call.
std::int64_t Studies::CountEncryptedObjects()
{
    std::lock_guard guard(m_lock);
    std::vector<std::string> studies;
    if (!m_catalogue || !m_catalogue->ListStudyInstanceUIDs(studies))
        return -1;
    std::int64_t total = 0;
    for (const std::string& uid : studies) {
        std::string error;
        Database* objects = m_objectDatabases->Get(StudyFolderOf(uid), error);
        std::int64_t count = 0;
        if (!objects || !StudyFolder::CountEncryptedObjects(*objects, count))
            return -1;
        total += count;
    }
    return total;
}

std::string Studies::GetProtectionKeyProblem() const
{
    std::lock_guard guard(m_lock);
    return m_protectionKeyProblem;
}

// Files an object given as bytes, with neither a key nor a series record. The bytes are not
// parsed, so the UIDs and the study's attributes are the caller's word.
bool Studies::StoreObject(const STUDY& study, const std::string& sopInstanceUID, const std::string& sopClassUID,
                          std::string_view bytes)
{
    const bool flush = m_flushFileBuffers;
    StudyFolder::ObjectEntry entry;
    entry.sopInstanceUID = sopInstanceUID;
    entry.sopClassUID = sopClassUID;
    entry.size = static_cast<std::int64_t>(bytes.size());
    STUDY stored;
    std::filesystem::path folder;
    const auto place = [&](const std::filesystem::path& target) {
        // O_EXCL makes a taken name fail with EEXIST and a missing folder gives ENOENT, the two
        // reasons FileObject answers with another try.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            // A call interrupted by a signal wrote nothing and is repeated. A short write is
            // normal too: the loop goes on from what was written.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        const bool whole = written == bytes.size() && (!flush || ::fsync(fd) == 0);
        // close stands first, so the descriptor is closed even when the write fell short, and an
        // error that shows up only at closing counts as a failure.
        if (::close(fd) != 0 || !whole) {
            std::error_code removeError;
            std::filesystem::remove(target, removeError);
            // Set after the removal, which may change errno. A value of EEXIST or ENOENT left
            // there would make FileObject try again.
            errno = EIO;
            return false;
        }
        return true;
    };
    if (!FileObject(study, nullptr, entry, {}, place, stored, folder))
        return false;
    LocalStudyChanged.Emit(stored);
    // Runs after the new object is counted, and spares the study it belongs to.
    DeleteLeastRecentlyUsed(study.studyInstanceUID);
    return true;
}

// Files an object that was written to a file of its own and turns it into a stored one. It accepts
// only objects made for this store that still have an unfiled file. The file is parsed first, and
// what it says decides the study, series and instance. After filing, the object is bound to its
// record, and its waiting thumbnails follow.
bool Studies::AddObject(utility::intrusive_ptr<IDicomObject> object, int kind, int)
{
    auto* dicomObject = dynamic_cast<DicomObject*>(object.get());
    if (dicomObject == nullptr || dicomObject->GetStore().get() != this)
        return false;
    const std::filesystem::path file = dicomObject->GetUnfiledFile();
    if (file.empty())
        return false;
    const std::shared_ptr<ObjectCipher> cipher = dicomObject->GetCipher();
    ObjectReader::Parsed parsed;
    std::string error;
    if (!ObjectReader::Read(file, cipher, false, parsed, error)) {
        Log(eventlog::kLevelError, "cannot add an object: " + error);
        return false;
    }
    ObjectAttributes::Attributes attributes;
    if (!ObjectAttributes::Read(*parsed.file->getDataset(), parsed.file->getMetaInfo(), attributes)) {
        Log(eventlog::kLevelError, "cannot add an object that names no study or instance");
        return false;
    }
    // The UIDs the writer announced must be the file's.
    const std::string announcedInstance = dicomObject->AnnouncedSOPInstanceUID();
    const std::string announcedClass = dicomObject->AnnouncedSOPClassUID();
    // An announced UID that is empty was not given and is not compared.
    if ((!announcedInstance.empty() && announcedInstance != attributes.object.sopInstanceUID) ||
        (!announcedClass.empty() && announcedClass != attributes.object.sopClassUID)) {
        Log(eventlog::kLevelError, "cannot add an object whose file holds another instance than announced");
        return false;
    }
    StudyFolder::ObjectEntry& entry = attributes.object;
    entry.size = parsed.fileSize;
    // The cursors are encoded here because they are moved into the data set further down.
    const std::vector<std::uint8_t> attached = AttachedData::EncodeCursors(parsed.cursors);
    entry.attachedData.assign(attached.begin(), attached.end());
    dicomObject->GetOriginText(entry.origin, entry.originPath);
    entry.studySourceGUID = dicomObject->GetStudySourceGUID();
    entry.accessUri = dicomObject->GetAccessUri();
    entry.tunnelTokenPath = dicomObject->GetTunnelTokenPath();
    entry.onDemandStatus = kind == kWaitForReplacementKind ? static_cast<std::int32_t>(OnDemandLoadStatus::WaitingForReplacement)
                                                           : static_cast<std::int32_t>(dicomObject->GetOnDemandLoadStatus());
    const std::string keyText = dicomObject->GetKeyText();
    const auto place = [&](const std::filesystem::path& target) {
        // A hard link names the written file in the study's folder without copying it, and
        // fails when the name is taken.
        return ::link(file.c_str(), target.c_str()) == 0;
    };
    STUDY stored;
    std::filesystem::path folder;
    if (!FileObject(attributes.study, &attributes.series, entry, keyText, place, stored, folder))
        return false;
    // The file now has two names, and removing the staging one leaves the other. This waits for
    // FileObject to succeed; after a failure the object still has its staging file.
    std::error_code removeError;
    std::filesystem::remove(file, removeError);
    dicomObject->BindToRecord(attributes.study.studyInstanceUID, folder, entry, keyText);
    // The data set read for filing is the one the object would read again on first use: it
    // keeps it. Its reader holds the file itself, which the new name in the study's folder keeps.
    const bool deferred = !parsed.cursors.empty();
    dicomObject->KeepFiledDataset(
        utility::intrusive_ptr<IDataset>(new DicomStrippedDataset(std::move(parsed.file), std::move(parsed.cursors), deferred)));
    if (kind == kWaitForReplacementKind)
        dicomObject->SetOnDemandLoadStatus(OnDemandLoadStatus::WaitingForReplacement);
    // An object whose bytes come later gets its thumbnails once they are there.
    if (dicomObject->GetOnDemandLoadStatus() == OnDemandLoadStatus::Waiting)
        dicomObject->SetDeferredThumbnails(true);
    // Thumbnails made before filing could not be stored without a record. Failing to store them
    // does not undo the filing and is only logged.
    const auto pending = dicomObject->TakePendingThumbnails();
    if (!pending.empty() && !StoreObjectThumbnails(attributes.study.studyInstanceUID, entry.sopInstanceUID, pending))
        Log(eventlog::kLevelWarning, "cannot store the thumbnails of an object");
    LocalStudyChanged.Emit(stored);
    DeleteLeastRecentlyUsed(attributes.study.studyInstanceUID);
    return true;
}

// Opens a study from the store or, when it is not stored, from the media. A UID known to neither
// returns true with a null `study`; false is for a closed store or a database that cannot be read.
// Callers therefore test both.
bool Studies::FindStudy(const std::string& studyInstanceUID, utility::intrusive_ptr<Study>& study)
{
    study = nullptr;
    std::lock_guard guard(m_lock);
    if (!m_catalogue)
        return false;
    STUDY record;
    const std::filesystem::path folder = StudyFolderOf(studyInstanceUID);
    if (folder.empty() || !m_catalogue->FindStudy(studyInstanceUID, record)) {
        // A study the store does not hold may be on the media; its objects are read there.
        if (const STUDY* onMedia = m_media.FindStudy(studyInstanceUID)) {
            const std::vector<DicomdirMedia::Object>* objects = m_media.ObjectsOf(studyInstanceUID);
            // The study is given a counted reference to the store, which stays alive as long as
            // the study does. Media without an object list give a study with no objects.
            study = utility::intrusive_ptr<Study>(new Study(utility::intrusive_ptr<Studies>(this), *onMedia,
                                                            objects ? *objects : std::vector<DicomdirMedia::Object>()));
        }
        return true;
    }
    std::string error;
    Database* objects = m_objectDatabases->Get(folder, error);
    std::vector<StudyFolder::ObjectEntry> entries;
    std::vector<StudyFolder::SeriesEntry> series;
    if (!objects || !StudyFolder::ListObjects(*objects, entries) || !StudyFolder::ListSeries(*objects, series)) {
        Log(eventlog::kLevelError, "cannot open a study: " + (objects ? objects->ErrorText() : error));
        return false;
    }
    // The rows are handed over as read now; objects filed later do not show in this study.
    study = utility::intrusive_ptr<Study>(new Study(utility::intrusive_ptr<Studies>(this), studyInstanceUID,
                                                    ObjectFolderOf(studyInstanceUID), std::move(entries), std::move(series)));
    return true;
}

bool Studies::IsStoredStudy(const std::string& studyInstanceUID)
{
    std::lock_guard guard(m_lock);
    STUDY record;
    return m_catalogue && m_catalogue->FindStudy(studyInstanceUID, record);
}

// Lists the series with their instances, from the objects database of a stored study or from the
// media. The lock is held across the nested calls, so the study cannot be removed from this store
// between the test and the reading.
bool Studies::GetSeriesList(const std::string& studyInstanceUID, std::vector<SERIES>& list)
{
    list.clear();
    std::lock_guard guard(m_lock);
    if (!IsStoredStudy(studyInstanceUID)) {
        const STUDY* onMedia = m_media.FindStudy(studyInstanceUID);
        if (!onMedia)
            return false;
        list = onMedia->series;
        std::sort(list.begin(), list.end(),
                  [](const SERIES& a, const SERIES& b) { return a.seriesInstanceUID < b.seriesInstanceUID; });
        return true;
    }
    utility::intrusive_ptr<Study> study;
    if (!FindStudy(studyInstanceUID, study) || !study)
        return false;
    for (const StudyFolder::SeriesEntry& entry : study->GetSeriesRecords()) {
        SERIES& series = list.emplace_back();
        series.seriesInstanceUID = entry.seriesInstanceUID;
        series.seriesDescription = entry.seriesDescription;
        // atoi gives 0 for an empty or non-numeric series number.
        series.seriesNumber = std::atoi(entry.seriesNumber.c_str());
        series.seriesDate = entry.seriesDate;
        series.seriesTime = entry.seriesTime;
        series.modality = entry.modality;
    }
    // Objects filed without a series record still show, under their series UID.
    for (const StudyFolder::ObjectEntry& object : study->GetObjectRecords()) {
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const SERIES& series) { return series.seriesInstanceUID == object.seriesInstanceUID; });
        // With one record for series S1 and objects in S1 and S2, the list ends with S1 and a
        // second entry that carries only the UID of S2. The iterator is taken anew because growing
        // the list may move its elements.
        if (found == list.end()) {
            list.emplace_back().seriesInstanceUID = object.seriesInstanceUID;
            found = list.end() - 1;
        }
        INSTANCE& instance = found->instances.emplace_back();
        instance.sopInstanceUID = object.sopInstanceUID;
        instance.sopClassUID = object.sopClassUID;
        // Set again after each added instance, so the count agrees with the list.
        found->imageCount = static_cast<std::int32_t>(found->instances.size());
    }
    return true;
}

// Lists the objects of a study, narrowed to some series if wanted. A null `seriesInstanceUIDs`
// means no narrowing. Objects of the class kKeptSOPClassUID pass in either case, so an empty list
// of series still returns those.
bool Studies::ListStudyObjects(std::vector<ListedObject>& list, const std::string& studyInstanceUID,
                               const std::vector<std::string>* seriesInstanceUIDs)
{
    list.clear();
    const auto wanted = [&](const std::string& sopClassUID, const std::string& seriesInstanceUID) {
        return seriesInstanceUIDs == nullptr || sopClassUID == kKeptSOPClassUID ||
               std::find(seriesInstanceUIDs->begin(), seriesInstanceUIDs->end(), seriesInstanceUID) !=
                   seriesInstanceUIDs->end();
    };
    std::lock_guard guard(m_lock);
    if (!IsStoredStudy(studyInstanceUID)) {
        const std::vector<DicomdirMedia::Object>* onMedia = m_media.ObjectsOf(studyInstanceUID);
        if (!onMedia)
            return false;
        // Entries from the media carry UIDs and the transfer syntax; date and time are filled in
        // for stored objects only.
        for (const DicomdirMedia::Object& object : *onMedia) {
            if (!wanted(object.sopClassUID, object.seriesInstanceUID))
                continue;
            ListedObject& listed = list.emplace_back();
            listed.sopInstanceUID = object.sopInstanceUID;
            listed.sopClassUID = object.sopClassUID;
            listed.transferSyntax = TransferSyntaxNumber(object.transferSyntaxUID);
        }
        return true;
    }
    utility::intrusive_ptr<Study> study;
    if (!FindStudy(studyInstanceUID, study) || !study)
        return false;
    for (const StudyFolder::ObjectEntry& object : study->GetObjectRecords()) {
        if (!wanted(object.sopClassUID, object.seriesInstanceUID))
            continue;
        ListedObject& listed = list.emplace_back();
        listed.sopInstanceUID = object.sopInstanceUID;
        listed.sopClassUID = object.sopClassUID;
        listed.transferSyntax = TransferSyntaxNumber(object.transferSyntaxUID);
        listed.objectDate = object.objectDate;
        listed.objectTime = object.objectTime;
    }
    return true;
}

// Records where the named objects came from. It works on stored studies only, as the media are
// read and not written.
bool Studies::UpdateStudyObjects(const std::string& studyInstanceUID, const std::string& origin,
                                 const std::string& originPath, const std::vector<std::string>& sopInstanceUIDs)
{
    std::lock_guard guard(m_lock);
    const std::filesystem::path folder = StudyFolderOf(studyInstanceUID);
    STUDY study;
    if (!m_catalogue || folder.empty() || !m_catalogue->FindStudy(studyInstanceUID, study))
        return false;
    std::string error;
    Database* objects = m_objectDatabases->Get(folder, error);
    if (!objects || !StudyFolder::SetOrigin(*objects, sopInstanceUIDs, origin, originPath)) {
        Log(eventlog::kLevelError, "cannot record the origin of objects: " + (objects ? objects->ErrorText() : error));
        return false;
    }
    return true;
}

bool Studies::FindObjectRecord(const std::string& studyInstanceUID, const std::string& sopInstanceUID,
                               StudyFolder::ObjectEntry& entry)
{
    std::lock_guard guard(m_lock);
    const std::filesystem::path folder = StudyFolderOf(studyInstanceUID);
    if (!m_catalogue || folder.empty())
        return false;
    std::string error;
    Database* objects = m_objectDatabases->Get(folder, error);
    return objects && StudyFolder::FindObject(*objects, sopInstanceUID, entry);
}

std::filesystem::path Studies::GetStudyFolder(const std::string& studyInstanceUID) const
{
    std::lock_guard guard(m_lock);
    return m_catalogue ? StudyFolderOf(studyInstanceUID) : std::filesystem::path();
}

// Changes the source and the access address of one object. PutObject takes a complete entry, so
// the row is read first and put back with two fields changed; an entry built from these two values
// alone would lose the rest. The size stays the same, so no total has to follow.
bool Studies::SetObjectLocator(const std::string& studyInstanceUID, const std::string& sopInstanceUID,
                               const std::string& studySourceGUID, const std::string& accessUri)
{
    std::lock_guard guard(m_lock);
    const std::filesystem::path folder = StudyFolderOf(studyInstanceUID);
    if (!m_catalogue || folder.empty())
        return false;
    std::string error;
    Database* objects = m_objectDatabases->Get(folder, error);
    StudyFolder::ObjectEntry entry;
    if (!objects || !StudyFolder::FindObject(*objects, sopInstanceUID, entry))
        return false;
    entry.studySourceGUID = studySourceGUID;
    entry.accessUri = accessUri;
    if (!StudyFolder::PutObject(*objects, entry)) {
        Log(eventlog::kLevelError, "cannot record the location of an object: " + objects->ErrorText());
        return false;
    }
    return true;
}

bool Studies::ListObjectThumbnails(const std::string& studyInstanceUID, const std::string& sopInstanceUID,
                                   std::vector<StudyFolder::ThumbnailEntry>& entries)
{
    std::lock_guard guard(m_lock);
    const std::filesystem::path folder = StudyFolderOf(studyInstanceUID);
    if (!m_catalogue || folder.empty())
        return false;
    std::string error;
    Database* objects = m_objectDatabases->Get(folder, error);
    return objects && StudyFolder::ListThumbnails(*objects, sopInstanceUID, entries);
}

// Stores the thumbnails of one object in a single transaction: a failure at any of them returns
// before the commit. An empty list commits nothing and still returns true.
bool Studies::StoreObjectThumbnails(const std::string& studyInstanceUID, const std::string& sopInstanceUID,
                                    const std::vector<utility::intrusive_ptr<DicomThumbnail>>& thumbnails)
{
    std::lock_guard guard(m_lock);
    const std::filesystem::path folder = StudyFolderOf(studyInstanceUID);
    if (!m_catalogue || folder.empty())
        return false;
    std::string error;
    Database* objects = m_objectDatabases->Get(folder, error);
    if (!objects)
        return false;
    Transaction transaction(*objects);
    if (!transaction.IsActive())
        return false;
    for (const auto& thumbnail : thumbnails)
        if (!StudyFolder::PutThumbnail(*objects, sopInstanceUID,
                                       {thumbnail->frame, thumbnail->kind, ThumbnailRecord::Encode(*thumbnail)}))
            return false;
    return transaction.Commit();
}

void Studies::RecordStudyUse(const std::string& studyInstanceUID)
{
    std::lock_guard guard(m_lock);
    if (m_catalogue && !m_catalogue->MarkUsed(studyInstanceUID))
        Log(eventlog::kLevelWarning, "cannot record the use of a study: " + m_catalogue->GetDatabase().ErrorText());
}

void Studies::LogWarning(const std::string& text) const { Log(eventlog::kLevelWarning, text); }

// Empty while the store is closed. The folder lies under the same root as the object files because
// AddObject files by hard link, which cannot cross file systems.
std::filesystem::path Studies::GetStagingFolder() const
{
    std::lock_guard guard(m_lock);
    return m_catalogue ? m_objectRoot / kStagingFolderName : std::filesystem::path();
}

// Keeps an object alive until the store closes. When the store is not open the reference is let go
// at once, since no later Close would free it.
void Studies::RetainObject(utility::intrusive_ptr<IDicomObject> object)
{
    std::lock_guard guard(m_lock);
    if (!m_catalogue || !object)
        return;
    m_retained.push_back(std::move(object));
}

// Hands a reference to the background thread, so that the object's destructor, if this was the
// last one, does not run in the caller. No wake-up is sent; the thread looks at the queue at least
// about every 100 milliseconds.
void Studies::ReleaseLater(utility::intrusive_ptr<IDicomObject> object)
{
    std::unique_lock guard(m_releaseLock);
    if (m_stopping)
        return;  // the reference goes with the argument, here
    m_toRelease.push_back(std::move(object));
}

// The background loop that lets go of queued objects and empties folders moved aside. Both queues
// are taken whole under the lock and worked on without it, so callers adding to them do not wait
// for destructors or file removal.
void Studies::ReleaseThread()
{
    std::unique_lock guard(m_releaseLock);
    for (;;) {
        // No condition is given: a wake-up without cause finds empty queues and goes round again,
        // and a missed notification costs one interval.
        m_releaseWake.wait_for(guard, std::chrono::milliseconds(100));
        std::vector<utility::intrusive_ptr<IDicomObject>> batch = std::exchange(m_toRelease, {});
        // Read in the same locked stretch that took the batch, so a stop asked for later is seen
        // in the next round, after that round's queues.
        const bool stopping = m_stopping;
        guard.unlock();
        batch.clear();  // the objects' destructors run without the lock
        guard.lock();
        // Folders moved aside are emptied here, so that deleting a study never waits for its files.
        const std::vector<std::filesystem::path> aside = std::exchange(m_asideFolders, {});
        if (!aside.empty()) {
            guard.unlock();
            RemoveAsideFolders(aside);
            guard.lock();
        }
        // The queues are tested again because they may have been filled while the lock was free;
        // the loop then makes another round before it ends.
        if (stopping && m_toRelease.empty() && m_asideFolders.empty())
            return;
    }
}

// Asks the background thread to finish its queues and waits for it. Without a running thread there
// is nothing to wait for. A later Open starts a new one.
void Studies::StopReleaseThread()
{
    {
        std::lock_guard guard(m_releaseLock);
        m_stopping = true;
    }
    m_releaseWake.notify_all();
    if (!m_releaseThread.joinable())
        return;
    // The last reference to the store may go on its own release thread.
    if (m_releaseThread.get_id() == std::this_thread::get_id())
        m_releaseThread.detach();
    else
        m_releaseThread.join();
}

// Renames a study's folder to a fresh name in the base folder and queues it for removal, which is
// quick whatever the folder holds. It takes over the open database in either case: on failure that
// closes too, and the caller removes the folder in place.
bool Studies::MoveAside(const std::filesystem::path& folder, std::unique_ptr<Database> objects)
{
    const std::filesystem::path base = AsideBase();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::filesystem::path aside = base / StudyFolder::MakeAsideName(folder.filename().string());
        // Never onto another folder: a plain rename would replace an empty one.
        if (::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            // The study's database closes only once the folder is aside, so that the folder goes
            // aside as it was filed; what the closing leaves (its log) is the store's and goes
            // with the rest, before the background thread sees the folder.
            objects.reset();
            {
                std::lock_guard releaseGuard(m_releaseLock);
                m_asideFolders.push_back(aside);
            }
            m_releaseWake.notify_all();
            return true;
        }
        // Only a taken name is worth another try. Other reasons stay the same for any name, such
        // as a base folder on another file system, which a rename cannot reach.
        if (errno != EEXIST)
            break;
    }
    Log(eventlog::kLevelWarning, "cannot move " + folder.string() + " aside (" + std::strerror(errno) + "); removing it now");
    return false;
}

// Runs on the background thread without m_lock, so it uses nothing but its argument and the log. A
// folder may remain after a successful Remove, when it holds files the store did not write; that
// is reported and not forced.
void Studies::RemoveAsideFolders(const std::vector<std::filesystem::path>& folders) const
{
    for (const std::filesystem::path& folder : folders) {
        std::string error;
        if (!StudyFolder::Remove(folder, error))
            Log(eventlog::kLevelWarning, error);
        else if (std::error_code existsError; std::filesystem::exists(folder, existsError))
            Log(eventlog::kLevelWarning, folder.string() + " holds files that are not the store's; they stay there");
    }
}

// Takes a study out of the catalogue and gets rid of its folders, without a signal; DeleteStudy
// adds that. Once the catalogue row is gone the method returns true, even when files could not be
// removed.
bool Studies::RemoveStudy(const std::string& studyInstanceUID)
{
    std::lock_guard guard(m_lock);
    const std::filesystem::path folder = StudyFolderOf(studyInstanceUID);
    const std::filesystem::path objectFolder = ObjectFolderOf(studyInstanceUID);
    if (!m_catalogue || folder.empty() || !m_catalogue->RemoveStudy(studyInstanceUID))
        return false;
    // The catalogue no longer lists the study, so nothing of its folder is listed any more: it
    // can go aside whole, and a crash afterwards loses nothing that is listed. What cannot be
    // removed now is an orphan that the next defragmentation or rebuild meets.
    std::unique_ptr<Database> objects = m_objectDatabases->Take(folder);
    std::error_code existsError;
    // A temporary store has its objects in a second folder, so it is not moved aside but removed
    // below.
    if (!m_temporaryStore && std::filesystem::exists(folder, existsError) && MoveAside(folder, std::move(objects)))
        return true;
    // Closes the database, if it is still held here, before its files are deleted.
    objects.reset();
    std::vector<std::filesystem::path> removed{folder};
    // The two paths are the same unless the store is temporary, and one folder must not be listed
    // twice.
    if (objectFolder != folder)
        removed.push_back(objectFolder);
    for (const std::filesystem::path& each : removed) {
        std::string error;
        if (std::filesystem::exists(each, existsError) && !StudyFolder::Remove(each, error))
            Log(eventlog::kLevelWarning, error);
    }
    return true;
}

bool Studies::DeleteStudy(const std::string& studyInstanceUID)
{
    if (!RemoveStudy(studyInstanceUID))
        return false;
    LocalStudyRemoved.Emit(studyInstanceUID);
    return true;
}

// Deletes one object: first the row, then the file, so a crash between the two leaves a file no
// row names, which Defragment removes, and not a row without its file. The study stays in the
// catalogue even when this was its last object.
bool Studies::DeleteObject(const std::string& studyInstanceUID, const std::string& sopInstanceUID)
{
    STUDY study;
    {
        std::lock_guard guard(m_lock);
        const std::filesystem::path folder = StudyFolderOf(studyInstanceUID);
        if (!m_catalogue || folder.empty() || !m_catalogue->FindStudy(studyInstanceUID, study))
            return false;
        std::string error;
        Database* objects = m_objectDatabases->Get(folder, error);
        if (!objects) {
            Log(eventlog::kLevelError, error);
            return false;
        }
        // Forgotten before the deletion, so the total asked for afterwards is worked out from the
        // remaining rows.
        m_objectDatabases->ForgetTotalSize(folder);
        // RETURNING hands back the file's name from the same statement that deletes the row. No
        // row means that there is no such object.
        Statement remove = objects->Prepare("DELETE FROM objects WHERE sopInstanceKey = ?1 RETURNING fileName");
        if (!remove.IsValid())
            return false;
        remove.BindBlob(1, Catalogue::KeyOf(sopInstanceUID));
        if (remove.Step() != SQLITE_ROW)
            return false;
        const std::string fileName = remove.Text(0);
        std::int64_t total = 0;
        // The second Step runs the statement to its end, which completes the deletion; the file is
        // touched only after that.
        if (remove.Step() != SQLITE_DONE || !m_objectDatabases->TotalSize(folder, *objects, total))
            return false;
        if (StudyFolder::IsObjectFileName(fileName)) {
            const std::filesystem::path file = ObjectFolderOf(studyInstanceUID) / fileName;
            std::error_code removeError;
            std::filesystem::remove(file, removeError);
            if (removeError)
                Log(eventlog::kLevelWarning, "cannot remove " + file.string() + ": " + removeError.message());
        }
        if (!m_catalogue->SetSize(studyInstanceUID, total))
            Log(eventlog::kLevelWarning, "cannot record a study's size: " + m_catalogue->GetDatabase().ErrorText());
    }
    LocalStudyChanged.Emit(study);
    return true;
}

// Deletes studies, the longest unused first, until the store fits its limit. The study just filed
// is passed in and spared, so the store may stay above the limit when that study alone is too
// large.
void Studies::DeleteLeastRecentlyUsed(const std::string& keepStudyInstanceUID)
{
    if (m_temporaryStore || !m_deleteLRU)
        return;
    // The limit is unsigned and the total signed. A limit above INT64_MAX is cut to it, as it
    // could otherwise turn negative and make any store look too full.
    const std::int64_t maxSize = static_cast<std::int64_t>(std::min<std::uint64_t>(m_maxSize, INT64_MAX));
    // Each pass deletes one study, so the store runs out of studies before the loop runs out.
    for (;;) {
        STUDY due;
        {
            std::lock_guard guard(m_lock);
            std::int64_t total = 0;
            // With a limit of 1000, a total of 1300 and the oldest studies taking 200 and 150, the
            // passes see 1300, 1100 and 950, and the third one stops.
            if (!m_catalogue || !m_catalogue->GetTotalSize(total) || total <= maxSize ||
                !m_catalogue->FindLeastRecentlyUsed(keepStudyInstanceUID, due))
                return;
        }
        // With this option the handlers are told which study is due, and nothing is deleted.
        if (m_deleteLRUFirstTime) {
            LocalStudyDeleteLRU.Emit(due, true);
            return;
        }
        LocalStudyDeleteLRU.Emit(due, false);
        Log(eventlog::kLevelNotify, "deleting the least recently used study " + due.studyInstanceUID);
        // A study that cannot be deleted would be chosen again in the next pass, so the loop ends
        // here.
        if (!DeleteStudy(due.studyInstanceUID))
            return;
    }
}

// Compacts the catalogue and the studies' databases and removes object files that no row names. A
// problem with one study is logged and turns the result false, but the others are still done.
// m_lock is held throughout, so other calls wait until it ends.
bool Studies::Defragment()
{
    std::lock_guard guard(m_lock);
    if (!m_catalogue)
        return false;
    bool whole = true;
    if (!m_catalogue->GetDatabase().Vacuum()) {
        Log(eventlog::kLevelWarning, "cannot vacuum the catalogue: " + m_catalogue->GetDatabase().ErrorText());
        whole = false;
    }
    std::vector<std::string> studies;
    if (!m_catalogue->ListStudyInstanceUIDs(studies))
        return false;
    for (const std::string& uid : studies) {
        const std::filesystem::path folder = StudyFolderOf(uid);
        std::error_code existsError;
        // A study without an objects database is passed over, as there is nothing to compact or
        // compare.
        if (folder.empty() || !std::filesystem::exists(folder / StudyFolder::kObjectsFileName, existsError))
            continue;
        std::string error;
        Database* objects = m_objectDatabases->Get(folder, error);
        std::vector<StudyFolder::ObjectEntry> entries;
        // Without the list of rows no file can be told to be unlisted, so the study's folder is
        // left untouched.
        if (!objects || !StudyFolder::ListObjects(*objects, entries)) {
            Log(eventlog::kLevelWarning, objects ? objects->ErrorText() : error);
            whole = false;
            continue;
        }
        if (!objects->Vacuum()) {
            Log(eventlog::kLevelWarning, "cannot vacuum " + objects->Path().string() + ": " + objects->ErrorText());
            whole = false;
        }
        std::vector<std::string> listed;
        listed.reserve(entries.size());
        for (const StudyFolder::ObjectEntry& entry : entries)
            listed.push_back(entry.fileName);
        // Sorted for the binary search below.
        std::sort(listed.begin(), listed.end());
        // Object files that no row names are left over from writes that did not finish.
        std::error_code listError;
        const std::filesystem::path objectFolder = ObjectFolderOf(uid);
        // FileObject places a file before its row exists, both under m_lock. Holding that lock
        // here keeps a file this process is just filing from looking unlisted.
        for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(objectFolder, listError)) {
            const std::string name = file.path().filename().string();
            // The database, the description and foreign files do not have object file names and
            // stay.
            if (!file.is_regular_file() || !StudyFolder::IsObjectFileName(name) ||
                std::binary_search(listed.begin(), listed.end(), name))
                continue;
            std::error_code removeError;
            // remove also returns false when the file is already gone; only a real error counts.
            if (!std::filesystem::remove(file.path(), removeError) && removeError) {
                Log(eventlog::kLevelWarning, "cannot remove " + file.path().string() + ": " + removeError.message());
                whole = false;
            }
        }
    }
    return whole;
}

// Brings catalogue sizes back in line with the objects after a crash between the two commits of
// FileObject. Open calls it once the members are set, with m_lock held. A failure for one study is
// logged and the next one is tried.
void Studies::ReconcileStudySizes()
{
    std::vector<std::string> studyInstanceUIDs;
    if (!m_catalogue->ListStudyInstanceUIDs(studyInstanceUIDs)) {
        Log(eventlog::kLevelWarning, "cannot list the studies to check their sizes: " +
                                         m_catalogue->GetDatabase().ErrorText());
        return;
    }
    const std::string logName = std::string(StudyFolder::kObjectsFileName) + "-wal";
    for (const std::string& uid : studyInstanceUIDs) {
        const std::filesystem::path folder = StudyFolderOf(uid);
        std::error_code existsError;
        // SQLite deletes the write-ahead log when the last connection closes in order. A log still
        // there marks a study whose database was not closed that way or is open elsewhere, so the
        // other studies need not be opened.
        if (folder.empty() || !std::filesystem::exists(folder / logName, existsError))
            continue;
        std::string error;
        Database* objects = m_objectDatabases->Get(folder, error);
        if (objects == nullptr) {
            std::string message = "cannot check the size of study " + uid;
            message += ": ";
            message += error;
            Log(eventlog::kLevelWarning, message);
            continue;
        }
        // Under the catalogue's write lock, as filing an object sets the size.
        Transaction transaction(m_catalogue->GetDatabase());
        std::int64_t catalogued = 0;
        std::int64_t total = 0;
        if (!transaction.IsActive() || !m_catalogue->GetSize(uid, catalogued) ||
            !m_objectDatabases->TotalSize(folder, *objects, total)) {
            Log(eventlog::kLevelWarning, "cannot check the size of study " + uid + ": " +
                                             m_catalogue->GetDatabase().ErrorText() + "; " + objects->ErrorText());
            continue;
        }
        // Sizes that agree need no write. After a crash between the commits the catalogue may say
        // 2000 where the rows add up to 2700, and 2700 is then recorded.
        if (catalogued == total)
            continue;
        if (!m_catalogue->SetSize(uid, total) || !transaction.Commit()) {
            Log(eventlog::kLevelWarning, "cannot correct the size of study " + uid + ": " +
                                             m_catalogue->GetDatabase().ErrorText());
            continue;
        }
        Log(eventlog::kLevelWarning, "study " + uid + ": the catalogue gave " + std::to_string(catalogued) +
                                         " bytes, its objects take " + std::to_string(total) + "; corrected");
    }
}

// Fills a new catalogue from the study folders and their description files. It gets the catalogue
// as an argument because m_catalogue is not set yet. A folder that cannot be read is logged and
// left out; false is returned only when the store cannot be listed or the catalogue cannot be
// written.
bool Studies::RebuildCatalogue(Catalogue& catalogue)
{
    const bool patientIDIsRC = m_options->GetPatientIDIsRC();
    std::vector<std::filesystem::path> folders;
    std::error_code listError;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(m_root, listError))
        if (entry.is_directory() && !entry.is_symlink())
            folders.push_back(entry.path());
    if (listError) {
        Log(eventlog::kLevelError, "cannot list " + m_root.string() + ": " + listError.message());
        return false;
    }
    // No folders means a store made just now, which is no reason for a warning.
    if (folders.empty())
        return true;
    Log(eventlog::kLevelWarning, "the catalogue is missing; filing the study folders again");
    // Directory order is arbitrary. Sorting makes the order of filing, and with it the order of
    // use that MarkUsed records, the same for the same folders.
    std::sort(folders.begin(), folders.end());
    for (const std::filesystem::path& folder : folders) {
        const std::string name = folder.filename().string();
        std::string uid;
        // Only a folder named by a study's letter form can be a study's.
        if (!UidPack::Unpack<char, char>(name.c_str(), uid, UIDPACK_B26) || Catalogue::FolderNameOf(uid) != name)
            continue;
        STUDY study;
        std::string error;
        if (!StudyFolder::ReadDescription(folder, study, error)) {
            Log(eventlog::kLevelWarning, "not filed: " + error);
            continue;
        }
        // A folder's name and its description must agree on the UID; a copied or renamed folder
        // would otherwise be filed under a study whose files lie elsewhere.
        if (study.studyInstanceUID != uid) {
            Log(eventlog::kLevelWarning, "not filed: " + folder.string() + " describes another study");
            continue;
        }
        std::int64_t size = 0;
        std::error_code existsError;
        // A described study without an objects database is filed with size 0.
        if (std::filesystem::exists(folder / StudyFolder::kObjectsFileName, existsError)) {
            // Opened directly instead of through the kept databases, so it closes again at the end
            // of this round.
            auto objects = StudyFolder::OpenObjects(folder, error);
            std::vector<StudyFolder::ObjectEntry> entries;
            if (!objects || !StudyFolder::ListObjects(*objects, entries)) {
                Log(eventlog::kLevelWarning, "not filed: " + (objects ? objects->ErrorText() : error));
                continue;
            }
            for (const StudyFolder::ObjectEntry& entry : entries)
                size += entry.size;
        }
        std::int64_t sequenceNumber = 0;
        if (!catalogue.PutStudy(study, patientIDIsRC, sequenceNumber) || !catalogue.SetSize(uid, size) ||
            !catalogue.MarkUsed(uid))
            return false;
    }
    return true;
}

}  // namespace LocalStudies

namespace LocalStudies {

// Combines the catalogue's record with its sequence number. A study found only on the media has no
// such record and gives false.
bool Studies::GetStudyInfo(const std::string& studyInstanceUID, StudyInfo& info)
{
    std::lock_guard guard(m_lock);
    STUDY study;
    Catalogue::Bookkeeping bookkeeping;
    if (!m_catalogue || !m_catalogue->FindStudy(studyInstanceUID, study) ||
        !m_catalogue->GetBookkeeping(studyInstanceUID, bookkeeping))
        return false;
    info = StudyInfo::FromStudy(study, bookkeeping.sequenceNumber);
    return true;
}

// Returns 0 for a closed store or an unknown study, which a caller cannot tell from a stored state
// of 0.
std::int32_t Studies::GetStudyAccessState(const std::string& studyInstanceUID)
{
    std::lock_guard guard(m_lock);
    Catalogue::Bookkeeping bookkeeping;
    return m_catalogue && m_catalogue->GetBookkeeping(studyInstanceUID, bookkeeping) ? bookkeeping.accessState : 0;
}

bool Studies::SetStudyAccessState(const std::string& studyInstanceUID, std::int32_t state)
{
    std::lock_guard guard(m_lock);
    return m_catalogue && m_catalogue->SetAccessState(studyInstanceUID, state);
}

// As with the access state, 0 also stands for a closed store or an unknown study.
std::int64_t Studies::GetStudyRevision(const std::string& studyInstanceUID)
{
    std::lock_guard guard(m_lock);
    Catalogue::Bookkeeping bookkeeping;
    return m_catalogue && m_catalogue->GetBookkeeping(studyInstanceUID, bookkeeping) ? bookkeeping.revision : 0;
}

// Asks the catalogue to raise the study's revision and tells the handlers, after the lock is
// released, if that changed anything. An unchanged revision sends no signal.
void Studies::SetStudyRevision(const std::string& studyInstanceUID)
{
    STUDY study;
    {
        std::lock_guard guard(m_lock);
        bool changed = false;
        if (!m_catalogue)
            return;
        if (!m_catalogue->BumpRevision(studyInstanceUID, changed)) {
            Log(eventlog::kLevelWarning, "cannot record a study's revision: " + m_catalogue->GetDatabase().ErrorText());
            return;
        }
        if (!changed || !m_catalogue->FindStudy(studyInstanceUID, study))
            return;
    }
    LocalStudyChanged.Emit(study);
}

}  // namespace LocalStudies

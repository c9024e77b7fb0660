#pragma once
// The local study store: a folder with the catalogue "studies.db" and one folder per study (a
// temporary store keeps the studies' object files below the program's private temporary folder),
// with the studies of DICOMDIR media listed beside them and read in place.
#include "core/diagnostics/Forward.h"
#include "core/events/Event.h"
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/STUDY.h"
#include "dicom/StoredObjectInterfaces.h"
#include "localstudies/DicomdirMediaSet.h"
#include "localstudies/StudyFolder.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct StudyQuery;

namespace LocalStudies {
class Catalogue;
class Database;
class ObjectDatabases;
class OptionsProvider;
class DicomObject;
class StoreLock;
class Study;
class StudyInfo;

class Studies : public IStudies, public events::emitter {
public:
    // Failure statuses of Open.
    static constexpr int kStatusNotReady = 1;
    static constexpr int kStatusOtherFailure = 2;
    static constexpr int kStatusDicomDirUnreadable = 3;
    static constexpr int kStatusDicomDirInvalid = 4;
    static constexpr int kStatusLockedByOther = 5;

    struct event_LocalStudiesClosing;
    struct event_LocalStudyChanged;
    struct event_LocalStudyRemoved;
    struct event_LocalStudyDeleteLRU;
    events::event<event_LocalStudiesClosing> LocalStudiesClosing;
    events::event<event_LocalStudyChanged, STUDY> LocalStudyChanged;
    events::event<event_LocalStudyRemoved, std::string> LocalStudyRemoved;  // Study Instance UID
    // The study due for deletion, and true while it is only announced.
    events::event<event_LocalStudyDeleteLRU, STUDY, bool> LocalStudyDeleteLRU;

    // The store lives in the first of the options' DICOMDIR paths: that folder, or the folder
    // holding the DICOMDIR it names. Every path's DICOMDIR media are listed beside the stored
    // studies while the store is open. logger may be null and must outlive the store.
    Studies(utility::intrusive_ptr<OptionsProvider> options, eventlog::logger* logger);
    ~Studies() override;

    // True when the store is open. Otherwise status (may be null) is one of the kStatus values.
    [[nodiscard]] bool Open(int* status);
    // Announces the closing, resets the catalogue's journal mode when the store is shared, and
    // releases the catalogue and the "-usr" lock file. Nothing when not open.
    void Close();
    bool IsReady() const;
    // Reads the media of the options again, as Open does: a medium that could not be read is
    // tried again, one that went away is no longer listed. Nothing while the store is closed.
    void RefreshMedia();
    // Who holds the store's "-usr" lock file, as its holder wrote it; empty when unreadable.
    std::string GetLockHolderText() const;

    // The stored studies that match query, then the studies of the DICOMDIR media that the store
    // does not hold, listed as the local store's (source kind 1). False
    // when the store is not open, on failure, or when cancel (may be null) was set meanwhile.
    [[nodiscard]] bool FindStudies(std::vector<STUDY>& found, const StudyQuery& query, const std::atomic<bool>* cancel);
    // The same studies in the same order, each handed to `take`, which may take the record over.
    // `take` runs under the store's lock and must not call the store.
    [[nodiscard]] bool FindStudies(const StudyQuery& query, const std::atomic<bool>* cancel,
                                   const std::function<void(STUDY&)>& take);
    // True and the stored record when the store knows the study; else the media's record.
    [[nodiscard]] bool FindStudyRecord(const std::string& studyInstanceUID, STUDY& study);
    // A study whose status is "new" becomes "seen"; announced by LocalStudyChanged.
    void MarkStudySeen(const std::string& studyInstanceUID);
    [[nodiscard]] bool GetRecentHangingProtocol(const std::string& studyInstanceUID, std::string& protocol);
    void SetRecentHangingProtocol(const std::string& studyInstanceUID, const std::string& protocol);

    // Files an object written through a DicomObject (Create, Write, Close): reads its file,
    // files it in its study's folder under a new name with its record, series and pending
    // thumbnails, and binds the object to the record. `kind` 1 comes from a load job, 2 is a
    // projection; an object of kind 3 waits for a replacement. `storeFlag` is the job's and
    // changes nothing here. False when the object is not a DicomObject with a written, readable
    // file naming a study and an instance, or when a UID given at creation disagrees with the file.
    [[nodiscard]] bool AddObject(utility::intrusive_ptr<IDicomObject> object, int kind, int storeFlag) override;
    // Whether new objects are written encrypted; off at first.
    void SetEncryptNewObjects(bool encrypt) { m_encryptNewObjects = encrypt; }
    // Why the last encrypted object was refused for its key, for the user to decide: empty when
    // it was not. The user's protection key went missing while the store holds objects it
    // protects; a new key would leave those unreadable for good, so encrypted objects are not
    // filed until the key file is back, or those objects are deleted.
    std::string GetProtectionKeyProblem() const;
    bool GetEncryptNewObjects() const { return m_encryptNewObjects.load(); }

    // False (study cleared) when the store is not open; otherwise true, with the stored study
    // opened (or, for a study only the DICOMDIR media hold, the media's study, whose objects read
    // their files on the media), or cleared when neither holds it. False when a stored study's
    // objects database cannot be read (logged).
    [[nodiscard]] bool FindStudy(const std::string& studyInstanceUID, utility::intrusive_ptr<Study>& study);
    // The study's series with their objects (SOP Instance and Class UIDs), in UID order; a study
    // only the media hold gives the media's series.
    [[nodiscard]] bool GetSeriesList(const std::string& studyInstanceUID, std::vector<SERIES>& series);
    // One stored object as ListStudyObjects gives it.
    struct ListedObject {
        std::string sopInstanceUID;
        std::string sopClassUID;
        std::int32_t transferSyntax = -1;  // the toolkit's transfer-syntax number; -1 unknown
        std::int32_t objectDate = -1;      // Julian day number
        std::int32_t objectTime = -1;      // 1/10000 s
    };
    // Objects of the study; with `seriesInstanceUIDs` only those of the listed series and those
    // of the always-kept SOP class kKeptSOPClassUID; a study only the media hold gives the media's
    // objects (without dates). False when neither holds the study.
    static constexpr char kKeptSOPClassUID[] = "1.3.6.1.4.1.32473.1.14";
    [[nodiscard]] bool ListStudyObjects(std::vector<ListedObject>& objects, const std::string& studyInstanceUID,
                                        const std::vector<std::string>* seriesInstanceUIDs);
    // Records the origin (source text and path) of the listed objects of the study.
    [[nodiscard]] bool UpdateStudyObjects(const std::string& studyInstanceUID, const std::string& origin,
                                          const std::string& originPath, const std::vector<std::string>& sopInstanceUIDs);
    // Keeps a reference to the object until the store closes; nothing while it is closing.
    void RetainObject(utility::intrusive_ptr<IDicomObject> object);
    // Hands the reference to the store's background thread, which drops it within about 100 ms;
    // while the store is stopping the reference is dropped at once.
    void ReleaseLater(utility::intrusive_ptr<IDicomObject> object);

    // --- For the store's objects.
    // Where objects are written before they are filed (beside the study folders' object files,
    // so filing is a rename); empty when the store is not open.
    std::filesystem::path GetStagingFolder() const;
    bool FlushesFileBuffers() const { return m_flushFileBuffers; }
    [[nodiscard]] bool FindObjectRecord(const std::string& studyInstanceUID, const std::string& sopInstanceUID,
                                        StudyFolder::ObjectEntry& entry);
    // The folder of the study's records; empty when the store is not open or the UID names none.
    std::filesystem::path GetStudyFolder(const std::string& studyInstanceUID) const;
    // Records the source GUID and access URI of a filed object; false when the store holds no
    // record of it or the write fails.
    [[nodiscard]] bool SetObjectLocator(const std::string& studyInstanceUID, const std::string& sopInstanceUID,
                                        const std::string& studySourceGUID, const std::string& accessUri);
    [[nodiscard]] bool ListObjectThumbnails(const std::string& studyInstanceUID, const std::string& sopInstanceUID,
                                            std::vector<StudyFolder::ThumbnailEntry>& entries);
    [[nodiscard]] bool StoreObjectThumbnails(const std::string& studyInstanceUID, const std::string& sopInstanceUID,
                                             const std::vector<utility::intrusive_ptr<DicomThumbnail>>& thumbnails);
    // The study becomes the most recently used one.
    void RecordStudyUse(const std::string& studyInstanceUID);
    void LogWarning(const std::string& text) const;

    // Files one object of a study: the study's catalogue row and description (a study new to the
    // store starts "new"), the object's bytes in a new object file (0600) of the study's folder
    // (0700), replacing an earlier object with the same SOP Instance UID, and the object's row.
    // The study becomes the most recently used one; then least-recently-used studies are deleted
    // as the options ask. LocalStudyChanged announces the study.
    [[nodiscard]] bool StoreObject(const STUDY& study, const std::string& sopInstanceUID, const std::string& sopClassUID,
                                   std::string_view bytes);
    // Removes the study from the catalogue and then the store's files from its folder (files of
    // others stay); LocalStudyRemoved announces it. False when the store does not hold it. Unless
    // the store is temporary the folder is first moved aside (into the options' base folder, else
    // the store's folder) and emptied later by the background thread, or when the store next
    // opens after a crash; the study's UID is free for new objects at once.
    [[nodiscard]] bool DeleteStudy(const std::string& studyInstanceUID);
    // Removes one object of a stored study with its file; LocalStudyChanged announces the study.
    [[nodiscard]] bool DeleteObject(const std::string& studyInstanceUID, const std::string& sopInstanceUID);
    // While the stored studies take more than the options' maximum size, the least recently used
    // study other than keepStudyInstanceUID is due: announced instead of deleted while the
    // first-time option is set, announced and deleted otherwise; nothing when deletion is
    // switched off or the store is temporary.
    void DeleteLeastRecentlyUsed(const std::string& keepStudyInstanceUID);
    // Vacuums the catalogue and every study's objects database and removes object files that no
    // objects database lists. False when the store is not open or a step failed (logged).
    [[nodiscard]] bool Defragment();

    // The study's attributes with its sequence number; false when the store does not hold it.
    [[nodiscard]] bool GetStudyInfo(const std::string& studyInstanceUID, StudyInfo& info);
    // The study's data-access state; 0 when the store does not hold the study.
    std::int32_t GetStudyAccessState(const std::string& studyInstanceUID);
    [[nodiscard]] bool SetStudyAccessState(const std::string& studyInstanceUID, std::int32_t state);
    // The study's revision; 0 when the store does not hold it.
    std::int64_t GetStudyRevision(const std::string& studyInstanceUID);
    // A study whose revision is neither -1 nor 0 takes the store's next revision; announced by
    // LocalStudyChanged.
    void SetStudyRevision(const std::string& studyInstanceUID);

    const std::filesystem::path& GetRoot() const noexcept { return m_root; }
    // Where the object files are: the root, or a temporary store's temporary object folder;
    // empty before the store first opens.
    std::filesystem::path GetObjectRoot() const;
    std::filesystem::path GetLockFilePath() const;

private:
    void Log(const char* level, const std::string& text) const;
    // Files an object: `place` makes the object file at the path it is given (exclusively; false
    // with errno EEXIST asks for another name), then the row (with the key protected for the
    // user when `keyText` is set), the series and the study's catalogue row and description.
    // The filed row in `entry`; the study's record in `stored`; the folder of the object file in
    // `folder`.
    [[nodiscard]] bool FileObject(const STUDY& study, const StudyFolder::SeriesEntry* series,
                                  StudyFolder::ObjectEntry& entry, const std::string& keyText,
                                  const std::function<bool(const std::filesystem::path&)>& place, STUDY& stored,
                                  std::filesystem::path& folder);
    // Protects an object's key text for the user, bound to its file name. A missing protection
    // key is made anew only while the store holds no encrypted object; otherwise false, with
    // the reason logged and kept for GetProtectionKeyProblem.
    [[nodiscard]] bool ProtectObjectKey(const std::string& keyText, const std::string& fileName,
                                        std::vector<std::uint8_t>& blob);
    // How many encrypted objects the stored studies hold; -1 when a study cannot be read.
    std::int64_t CountEncryptedObjects();
    void ReleaseThread();
    void StopReleaseThread();
    std::filesystem::path StudyFolderOf(const std::string& studyInstanceUID) const;
    // Whether the catalogue holds the study (false when the store is not open).
    bool IsStoredStudy(const std::string& studyInstanceUID);
    // Where the study's object files are: its folder, or for a temporary store the folder of the
    // same name below the store's temporary object folder.
    std::filesystem::path ObjectFolderOf(const std::string& studyInstanceUID) const;
    // The temporary object folder of a temporary store: below the program's private temporary
    // folder, named after the identity of the store's folder. Empty on failure (error set).
    std::filesystem::path TemporaryObjectRoot(std::error_code& error) const;
    // Where folders are moved aside for deferred deletion.
    std::filesystem::path AsideBase() const;
    // Moves a deleted study's folder aside, closes its objects database `objects` (may be
    // null), and hands the folder to the background thread; false when it cannot be moved (the
    // caller then removes it in place, with the database closed).
    [[nodiscard]] bool MoveAside(const std::filesystem::path& folder, std::unique_ptr<Database> objects);
    // Removes the store's files of folders moved aside, and each folder once it is empty.
    void RemoveAsideFolders(const std::vector<std::filesystem::path>& folders) const;
    // Files every study folder's study in the fresh catalogue. Logs and skips folders that are
    // not a study's; true unless the catalogue failed.
    [[nodiscard]] bool RebuildCatalogue(Catalogue& catalogue);
    // Corrects the catalogue's size of every study that a program may have left between the
    // commit of an object's row and that of the study's new size: one whose objects database
    // still has its write-ahead log, which a program that closes the database removes. Each
    // corrected study is logged once.
    void ReconcileStudySizes();
    // The catalogue's row of the study written again as the folder's description.
    void WriteDescription(const std::string& studyInstanceUID);
    [[nodiscard]] bool RemoveStudy(const std::string& studyInstanceUID);
    // Reads m_media from m_mediaPaths and logs what was left out. With m_lock held.
    void ReadMediaLocked();

    const utility::intrusive_ptr<OptionsProvider> m_options;
    eventlog::logger* const m_logger;  // The program's logger outlives the store.
    // Answers read once, at construction.
    std::vector<std::filesystem::path> m_mediaPaths;
    std::filesystem::path m_root;
    std::filesystem::path m_baseFolder;
    bool m_singleUser;
    bool m_temporaryStore;
    std::uint64_t m_maxSize;
    bool m_deleteLRU;
    bool m_deleteLRUFirstTime;
    bool m_flushFileBuffers;

    // Set while Open files the study folders in a new catalogue; Open then answers kStatusNotReady.
    std::atomic<bool> m_rebuilding{false};
    mutable std::recursive_mutex m_lock;  // Guards the members below.
    std::unique_ptr<Catalogue> m_catalogue;
    // The studies' objects databases that stay open between uses; closed with the store.
    std::unique_ptr<ObjectDatabases> m_objectDatabases;
    // Where the object files and the staging folder are: the root, or for a temporary store its
    // temporary object folder. Set by Open.
    std::filesystem::path m_objectRoot;
    std::unique_ptr<StoreLock> m_storeLock;
    DicomdirMediaSet m_media;  // read by Open and RefreshMedia, cleared by Close
    // The media that could not be read at the last reading, by DICOMDIR, with the reason
    // logged for each: a medium that stays unreadable is logged once, not at every reading.
    std::map<std::filesystem::path, std::string> m_mediaFailures;
    std::vector<utility::intrusive_ptr<IDicomObject>> m_retained;

    std::atomic<bool> m_encryptNewObjects{false};
    std::string m_protectionKeyProblem;  // guarded by m_lock

    // The background thread that drops references handed to ReleaseLater.
    std::mutex m_releaseLock;  // guards the members below
    std::condition_variable m_releaseWake;
    std::vector<utility::intrusive_ptr<IDicomObject>> m_toRelease;
    std::vector<std::filesystem::path> m_asideFolders;  // moved aside, to be removed
    bool m_stopping = true;
    std::thread m_releaseThread;
};

}  // namespace LocalStudies

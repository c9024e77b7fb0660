#pragma once
// One stored DICOM object: its record in the store, its object file (plain or encrypted with a
// key of its own), the stripped data set read from the file with the positions of the values
// left there, the fragments read from those positions, its thumbnails and its on-demand load
// state.
//
// An object comes to the store by being written (Create, Write, Close) and then filed with
// Studies::AddObject, or it is bound to an existing record when a stored study hands it out, or
// it is bound to a file of DICOMDIR media, which it only ever reads: nothing it is given (origin,
// thumbnails, load state) goes further than the object itself.
//
// Locks, never taken in the reverse order: the dataset lock (loading and dropping the data set),
// then the object's lock (record fields, status, replacement); the thumbnail lock, the range
// lock and the fragment lock each guard only their own members.
#include "dicom/StoredObjectInterfaces.h"
#include "localstudies/DicomdirMedia.h"
#include "localstudies/ObjectReader.h"
#include "localstudies/OpenObjectFiles.h"
#include "localstudies/StudyFolder.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace LocalStudies {

class ObjectCipher;
class Studies;
class Study;

class DicomObject : public IDicomObject, public IObjectWriter {
public:
    // `store` may be null: the object is then written to the system's temporary folder and can
    // be read back, but not filed.
    explicit DicomObject(utility::intrusive_ptr<Studies> store);
    ~DicomObject() override;

    // --- Writing a new object.
    // Starts the object file. `reserved` is 0. With `encrypt` the file is written encrypted
    // under a fresh key of the object's own. False when the object already has a file or the
    // file cannot be made.
    [[nodiscard]] bool Create(const std::string& sopClassUID, const std::string& sopInstanceUID,
                              const std::string& transferSyntaxUID, std::int32_t reserved, bool encrypt) override;
    // Appends bytes of the object's file (its preamble or meta header first); `last` closes
    // the file after them. False when the object is not being written or the write fails.
    [[nodiscard]] bool Write(const void* bytes, std::size_t count, bool last) override;
    // Ends writing and releases the file. Nothing when not writing.
    void Close() override;
    // Removes the unfiled file (written or still being written) with its key, and gives the
    // object back the identity it had before Create (an expected one stays); its data set read
    // from the file is dropped. Nothing for an object without a file, filed or on media.
    void Discard() override;
    // The store's choice for new objects; false without a store.
    bool EncryptsNewObjects() override;
    // Gives an object not written yet the identity of the object it is to hold (a placeholder's
    // object that a device sends later): its UIDs are answered without a file, a Create that
    // announces none keeps them, and the file written must hold that instance. False once the
    // object has a file.
    bool ExpectIdentity(const std::string& studyInstanceUID, const std::string& seriesInstanceUID,
                        const std::string& sopInstanceUID, const std::string& sopClassUID);
    // Writes the object as a copy of the file at `source` (Create, Write, Close).
    [[nodiscard]] bool CreateFromFile(const std::filesystem::path& source, bool encrypt);

    // --- IDicomObject.
    bool IsStoredObject() const override { return true; }
    IObjectWriter* GetWriter() override { return this; }
    void Reset() override;
    void AdjustDatasetHold(bool add) override;
    utility::intrusive_ptr<IDataset> GetDataset(bool load) override;
    bool HasStoredStudy() override;
    void SetReplacement(utility::intrusive_ptr<IDicomObject> replacement) override;
    std::string GetStudySourceGUID() override;
    std::string GetAccessUri() override;
    std::string GetTunnelTokenPath() override;
    void SetStudySourceGUID(const std::string& text) override;
    void SetAccessUri(const std::string& text) override;
    void SetTunnelTokenPath(const std::string& text) override;

    std::string GetStudyInstanceUID() override;
    std::string GetSeriesInstanceUID() override;
    std::string GetSOPInstanceUID() override;
    std::string GetSOPClassUID() override;
    std::string GetTransferSyntaxUID() override;
    bool IsIdentityKnown() override;
    [[nodiscard]] bool LoadDataset(bool force) override;
    [[nodiscard]] bool LoadDatasetFor(std::string& reason) override;

    utility::intrusive_ptr<ElementValueLocation> GetElementData(const DicomServices::DicomTagKey& tag,
                                                                const DicomServices::DicomPath& path = {}) override;
    [[nodiscard]] bool ReadFragment(const utility::intrusive_ptr<ElementValueLocation>& location, std::uint64_t offset,
                                    std::uint32_t length, std::uint32_t swapUnit,
                                    utility::intrusive_ptr<DicomDataFragment>& fragment) override;
    bool HasDeferredValues() override;
    [[nodiscard]] bool ReadFileFormat(DcmFileFormat& file) override;
    [[nodiscard]] bool SaveToFile(const std::filesystem::path& path) override;
    void RecordUse(bool flag) override;

    OnDemandLoadStatus GetOnDemandLoadStatus() override;
    void SetOnDemandLoadStatus(OnDemandLoadStatus status) override;
    utility::intrusive_ptr<IDicomObject> GetReplacement() override;
    bool IsOnDemand() override;
    bool IsLoadComplete() override;
    void GetLoadedRanges(std::vector<ByteRangeRecord>& ranges, std::uint64_t& counter) override;
    std::uint64_t GetLoadedRangeCounter() override;
    void AddLoadedRange(const ByteRangeRecord& range) override;

    std::uint32_t GetThumbnailCount() override;
    utility::intrusive_ptr<DicomThumbnail> FindThumbnail(std::int32_t frame, std::int32_t kind) override;
    void AddThumbnail(std::int32_t frame, std::int32_t kind, utility::intrusive_ptr<DicomThumbnail> thumbnail) override;
    bool HasDeferredThumbnails() override;
    bool ThumbnailsPending() override;

    void GetStudySourceKey(std::string& guid, std::string& path) override;
    void SetOrigin(const std::string& sourceText, const std::string& path) override;
    void SetAccessToken(const std::string& firstPart, const std::string& randomValue,
                        const std::string& secondPart) override;
    [[nodiscard]] bool GetAccessToken(std::string& firstPart, std::string& randomValue, std::string& secondPart) override;
    void SetLocationText(const std::string& text) override;
    std::string GetLocationText() override;
    std::shared_ptr<zodcm::StudiesSource> GetSource() override;
    void SetSource(std::shared_ptr<zodcm::StudiesSource> source) override;
    [[nodiscard]] bool GetStoredStudy(STUDY& study) override;
    std::int32_t GetStoreStudyState() override;
    std::uint64_t GetStoredSize() override;
    bool HasEncryptionKey() override;
    [[nodiscard]] bool GetFilePath(std::filesystem::path& path) override;

    // --- The store's side.
    utility::intrusive_ptr<Studies> GetStore() const;
    // The stored study that holds the object; null when none.
    utility::intrusive_ptr<Study> GetStudy();
    // The object's key text; empty for a plain file.
    std::string GetKeyText();
    // Binds the object to its record in the folder of the study `studyInstanceUID`; `keyText`
    // is the object's key text, empty for a plain file.
    void BindToRecord(const std::string& studyInstanceUID, const std::filesystem::path& folder,
                      const StudyFolder::ObjectEntry& entry, const std::string& keyText);
    // How TakeStoredRecord ended.
    enum class RecordTaking { Taken, NotTaken, Mismatched };
    // Makes an object not written yet (a placeholder's, waiting for its bytes) stand for the
    // whole object the store filed meanwhile by another way (a device's copy sent unasked):
    // bound to `entry`, the record of its instance in the study `studyInstanceUID`, in `folder`,
    // keeping its load status until it is bound, then Loaded (one status change). Not taken: the object has a file or is being written, it does not
    // wait, or the record is not of a whole object. A record of another series or class than the
    // object expects is logged with both, and the object is Failed.
    RecordTaking TakeStoredRecord(const std::string& studyInstanceUID, const std::filesystem::path& folder,
                                  const StudyFolder::ObjectEntry& entry);
    // Binds the object, read-only, to its file on DICOMDIR media (a plain file, its size as the
    // file has it) for the study `studyInstanceUID`, with the UIDs its record gives.
    void BindToMediaFile(const std::string& studyInstanceUID, const DicomdirMedia::Object& object);
    // True when the object reads a file of DICOMDIR media.
    bool IsOnMedia();
    // The UIDs given to Create; empty when none were given.
    std::string AnnouncedSOPInstanceUID();
    std::string AnnouncedSOPClassUID();
    // The stored source text and path as SetOrigin set them.
    void GetOriginText(std::string& origin, std::string& path);
    // The file written by Create/Write/Close that is not filed yet; empty otherwise.
    std::filesystem::path GetUnfiledFile();
    // Keeps the stripped data set the store read when filing the object.
    void AdoptDataset(utility::intrusive_ptr<IDataset> dataset);
    // Keeps the data set the store parsed to file the object, for its first use: that use takes
    // the identifiers from it, as it would from reading the file again.
    void KeepFiledDataset(utility::intrusive_ptr<IDataset> dataset);
    // Thumbnails added but not stored; the store takes them when it writes them.
    std::vector<utility::intrusive_ptr<DicomThumbnail>> TakePendingThumbnails();
    void SetDeferredThumbnails(bool deferred);
    std::shared_ptr<ObjectCipher> GetCipher();

private:
    // Media: bound to a file of DICOMDIR media, never written, removed or filed.
    enum class FileState { None, Writing, Written, Filed, Media };

    // Whether the object has a file to read (written, filed or on media). With the object's lock held.
    bool HasReadableFile() const { return m_fileState == FileState::Written || IsBound(); }
    // Whether the object stands for an object the store lists (filed or on media). With the lock held.
    bool IsBound() const { return m_fileState == FileState::Filed || m_fileState == FileState::Media; }

    // BindToRecord's work with the object's lock held; `cipher` made from the key text.
    void BindLocked(const std::string& studyInstanceUID, const std::filesystem::path& folder,
                    const StudyFolder::ObjectEntry& entry, const std::string& keyText,
                    std::shared_ptr<ObjectCipher> cipher);
    std::string CachedUid(std::string DicomObject::*field);
    std::string RecordedSOPInstanceUID();
    [[nodiscard]] bool ReadFileBytes(std::uint8_t* destination, std::uint64_t offset, std::size_t count);
    [[nodiscard]] bool OpenForReading();
    // A descriptor of the object's file for one read, which the caller closes; the file is
    // opened again when the process's open files closed it meanwhile. -1 when it cannot be read.
    [[nodiscard]] int DuplicateReadDescriptor();
    // The object's file as the process's open files count it; null without a readable file.
    // With the object's lock held.
    std::shared_ptr<ObjectFileSource> ReadSourceLocked();
    // Lets the file kept open for reading go: closed at once when `close`, else when the last
    // reader of it (a parsed data set may be one) lets it go. With the object's lock held.
    void ReleaseReadFile(bool close);
    // LoadDataset with the reason of a failure in `reason`, unlogged.
    [[nodiscard]] bool ReadStrippedDataset(bool force, std::string& reason);
    // Parses the object's file (whole, or leaving long values in it); `path` names the file.
    // False, with the reason in `reason` (unlogged), on failure.
    [[nodiscard]] bool ParseFile(bool whole, ObjectReader::Parsed& parsed, std::filesystem::path& path,
                                 std::string& reason);
    void LoadStoredThumbnails();
    void StoreThumbnails();

    const utility::intrusive_ptr<Studies> m_store;

    std::recursive_mutex m_datasetLock; // guards m_dataset, m_datasetHolds
    utility::intrusive_ptr<IDataset> m_dataset;
    std::int32_t m_datasetHolds = 0;

    std::recursive_mutex m_lock; // guards the members below
    // Identity, with the flag that it is known.
    std::string m_studyInstanceUID;
    std::string m_seriesInstanceUID;
    std::string m_sopInstanceUID;
    std::string m_sopClassUID;
    std::string m_transferSyntaxUID;
    bool m_identityKnown = false;
    // The identity as Create found it, which Discard gives back: reading the file written
    // replaces the one above.
    struct Identity {
        std::string studyInstanceUID;
        std::string seriesInstanceUID;
        std::string sopInstanceUID;
        std::string sopClassUID;
        std::string transferSyntaxUID;
        bool known = false;
    };
    Identity m_identityBeforeWriting;
    // The record.
    FileState m_fileState = FileState::None;
    std::filesystem::path m_folder;  // the study's folder once filed; the staging folder before
    // A media file: its media folder, held open, and its path below it.
    std::shared_ptr<const MediaFolder> m_mediaFolder;
    std::filesystem::path m_mediaFile;
    std::string m_fileName;
    std::uint64_t m_storedSize = 0;
    std::string m_keyText;
    std::shared_ptr<ObjectCipher> m_cipher;
    std::string m_origin;      // the stored source text
    std::string m_originPath;  // the stored path
    std::string m_studySourceGUID;
    std::string m_accessUri;
    std::string m_tunnelTokenPath;
    // The access token's parts and random value: secrets, wiped when replaced and on release.
    bool m_hasAccessToken = false;
    std::string m_tokenFirstPart;
    std::string m_tokenRandomValue;
    std::string m_tokenSecondPart;
    std::string m_locationText;
    std::shared_ptr<zodcm::StudiesSource> m_source;
    OnDemandLoadStatus m_status = OnDemandLoadStatus::Loaded;
    utility::intrusive_ptr<IDicomObject> m_replacement;
    bool m_deferredThumbnails = false;
    // The file being written, open until it is filed or dropped: it holds the file's lock in
    // the staging folder.
    int m_writeFd = -1;
    // The file kept open for reading, one of the process's bounded open object files; made on
    // the first read, let go when the object is reset or bound elsewhere.
    std::shared_ptr<ObjectFileSource> m_readSource;

    std::mutex m_rangeLock; // guards the loaded ranges and their counter
    std::vector<ByteRangeRecord> m_loadedRanges;
    std::uint64_t m_rangeCounter = 0;

    std::mutex m_fragmentLock; // guards the fragment cache
    std::map<std::tuple<std::uint64_t, std::uint32_t, std::uint32_t>, utility::intrusive_ptr<DicomDataFragment>>
        m_fragments;

    std::mutex m_thumbnailLock; // guards the thumbnails
    bool m_thumbnailsLoaded = false;
    std::vector<utility::intrusive_ptr<DicomThumbnail>> m_thumbnails;
    std::vector<utility::intrusive_ptr<DicomThumbnail>> m_pendingThumbnails;
};

}  // namespace LocalStudies

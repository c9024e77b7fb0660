/*
 * Keeps one DICOM object through the life of its file: written to a locked staging file, then
 * bound to a store record or a media file, and read back as a data set, as fragments or as a copy.
 * m_fileState decides which calls apply; writing goes Create, Write, Close, and Discard leads back
 * to the start. After binding, the identifiers count as unconfirmed until a data set is loaded.
 * m_lock guards the file and record fields; where m_datasetLock or m_thumbnailLock is needed
 * together with it, that one is taken first.
 */
#include "dcmtk/config/osconfig.h"

#include "localstudies/DicomObject.h"

#include "dicom/SecretText.h"

#include "dicom/DicomStrippedDataset.h"
#include "dicom/STUDY.h"
#include "localstudies/AttachedData.h"
#include "localstudies/ObjectCipher.h"
#include "localstudies/StagingFolder.h"
#include "localstudies/ObjectReader.h"
#include "localstudies/Studies.h"
#include "localstudies/Study.h"
#include "localstudies/ThumbnailRecord.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalStudies {

namespace {

// Fragments kept for sharing beyond those that readers still hold.
constexpr std::size_t kSharedFragmentLimit = 64;

// Writes the whole buffer or reports failure. write may take fewer bytes than asked, so the loop
// goes on where it stopped: if 60 of 100 bytes are taken, the next call offers 40. A result of 0
// is a failure, since repeating it could loop forever.
bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count)
{
    std::size_t written = 0;
    while (written < count) {
        const ssize_t n = ::write(fd, bytes + written, count - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Reverses the bytes inside each unit, in place: 01 02 03 04 becomes 02 01 04 03 for unit 2 and 04
// 03 02 01 for unit 4. A tail shorter than a unit is left as it is. The unit must not be 0, or the
// loop would not advance.
void Swap(std::uint8_t* bytes, std::size_t length, std::uint32_t unit)
{
    for (std::size_t i = 0; i + unit <= length; i += unit)
        std::reverse(bytes + i, bytes + i + unit);
}

// A file of the media is read only while it is still a plain file, not a link or a FIFO.
std::string StringOf(DcmItem& item, const DcmTagKey& tag)
{
    OFString value;
    if (item.findAndGetOFString(tag, value).bad())
        return {};
    return std::string(value.c_str(), value.length());
}

}  // namespace

DicomObject::DicomObject(utility::intrusive_ptr<Studies> store) : m_store(std::move(store)) {}

DicomObject::~DicomObject()
{
    // Wiped while the strings still own their buffers: a string's destructor frees the memory
    // without clearing it.
    SecretText::Wipe(m_tokenFirstPart);
    SecretText::Wipe(m_tokenRandomValue);
    SecretText::Wipe(m_tokenSecondPart);
    ReleaseReadFile(false);
    // A file written but never filed is nobody's once the object goes; it is removed while its
    // lock is still held.
    if (m_fileState == FileState::Writing || m_fileState == FileState::Written) {
        std::error_code removeError;
        std::filesystem::remove(m_folder / m_fileName, removeError);
    }
    if (m_writeFd >= 0)
        ::close(m_writeFd);
}

// ---------------------------------------------------------------------------------------------
// Writing

bool DicomObject::Create(const std::string& sopClassUID, const std::string& sopInstanceUID,
                         const std::string& transferSyntaxUID, std::int32_t, bool encrypt)
{
    std::lock_guard guard(m_lock);
    if (m_fileState != FileState::None)
        return false;
    std::filesystem::path folder = m_store ? m_store->GetStagingFolder() : std::filesystem::temp_directory_path();
    if (folder.empty())
        return false;
    // CreateLockedFile picks the name and gives a descriptor that holds the file's lock. A later
    // failure has to close it and remove the file. Members change only after the steps that can
    // fail, so a failed Create leaves the object as it was.
    std::string fileName;
    const int fd = StagingFolder::CreateLockedFile(folder, fileName);
    if (fd < 0)
        return false;
    std::shared_ptr<ObjectCipher> cipher;
    std::string keyText;
    if (encrypt) {
        keyText = ObjectCipher::MakeKeyText();
        cipher = std::make_shared<ObjectCipher>();
        if (!cipher->SetKeyText(keyText)) {
            ::close(fd);
            std::error_code removeError;
            std::filesystem::remove(folder / fileName, removeError);
            return false;
        }
    }
    // Saved before the identifiers are overwritten below, so that Discard can bring back an
    // expected identity for another attempt.
    m_identityBeforeWriting = {m_studyInstanceUID, m_seriesInstanceUID, m_sopInstanceUID,
                               m_sopClassUID,      m_transferSyntaxUID, m_identityKnown};
    m_writeFd = fd;
    m_folder = folder;
    m_fileName = fileName;
    m_storedSize = 0;
    m_keyText = keyText;
    m_cipher = cipher;
    // An expected identity stays when the writer announces none.
    if (!sopClassUID.empty() || !m_identityKnown)
        m_sopClassUID = sopClassUID;
    if (!sopInstanceUID.empty() || !m_identityKnown)
        m_sopInstanceUID = sopInstanceUID;
    // Unlike the two identifiers above, the transfer syntax is replaced even by an empty text:
    // with an expected instance 1.2.3, a Create with empty texts keeps 1.2.3 but clears the
    // transfer syntax.
    m_transferSyntaxUID = transferSyntaxUID;
    m_fileState = FileState::Writing;
    return true;
}

// Sets the identity an arrival should have, before the object has a file. With m_identityKnown
// set, Create keeps these texts where the writer names none, and the UID getters answer without
// loading a data set.
bool DicomObject::ExpectIdentity(const std::string& studyInstanceUID, const std::string& seriesInstanceUID,
                                 const std::string& sopInstanceUID, const std::string& sopClassUID)
{
    std::lock_guard guard(m_lock);
    if (m_fileState != FileState::None)
        return false;
    m_studyInstanceUID = studyInstanceUID;
    m_seriesInstanceUID = seriesInstanceUID;
    m_sopInstanceUID = sopInstanceUID;
    m_sopClassUID = sopClassUID;
    m_identityKnown = true;
    return true;
}

// Appends bytes to the staging file; calls must come in file order, as no offset is given. A null
// pointer is accepted only with a count of 0, which lets a caller end the file without more bytes.
// The result speaks of these bytes alone: last ends the writing even when they could not be
// written.
bool DicomObject::Write(const void* bytes, std::size_t count, bool last)
{
    std::lock_guard guard(m_lock);
    if (m_fileState != FileState::Writing || m_writeFd < 0 || (bytes == nullptr && count != 0))
        return false;
    bool ok = true;
    if (count != 0) {
        if (m_cipher) {
            // Encrypted in a copy, since the caller's bytes are const. The position is the file
            // size so far: writes of 100 and 50 bytes are applied at 0 and 100, the offsets that
            // ReadFileBytes later uses to decrypt them.
            std::vector<std::uint8_t> buffer(static_cast<const std::uint8_t*>(bytes),
                                             static_cast<const std::uint8_t*>(bytes) + count);
            ok = m_cipher->Apply(buffer.data(), buffer.size(), m_storedSize) &&
                 WriteAll(m_writeFd, buffer.data(), buffer.size());
        } else {
            ok = WriteAll(m_writeFd, static_cast<const std::uint8_t*>(bytes), count);
        }
        if (ok)
            m_storedSize += count;
    }
    // Close takes m_lock again while it is held here, so the lock has to be recursive.
    if (last)
        Close();
    return ok;
}

// Moves the state from Writing to Written, in which GetUnfiledFile and the announced identifiers
// answer. In another state it does nothing, so a Close after a last Write has no effect. fsync is
// called only when there is a store that asks for it.
void DicomObject::Close()
{
    std::lock_guard guard(m_lock);
    if (m_fileState != FileState::Writing)
        return;
    const bool flush = m_store && m_store->FlushesFileBuffers();
    if (m_writeFd >= 0 && flush)
        ::fsync(m_writeFd);
    // The descriptor keeps the file's lock until the file is filed or dropped: until then
    // another program opening the store must not take it for a leftover.
    m_fileState = FileState::Written;
}

// Gives up a file that is not filed yet and returns the object to its state before Create; filed
// and media files are not touched. m_datasetLock is held to the end, so that no load can bring
// back a data set between the removal of the file and the clearing below.
void DicomObject::Discard()
{
    std::lock_guard datasetGuard(m_datasetLock);
    {
        std::lock_guard guard(m_lock);
        if (m_fileState != FileState::Writing && m_fileState != FileState::Written)
            return;
        ReleaseReadFile(true);
        // Removed while the descriptor still holds the file's lock: no other program may take
        // the name meanwhile.
        std::error_code removeError;
        std::filesystem::remove(m_folder / m_fileName, removeError);
        if (m_writeFd >= 0) {
            ::close(m_writeFd);
            m_writeFd = -1;
        }
        m_folder.clear();
        m_fileName.clear();
        m_storedSize = 0;
        SecretText::Wipe(m_keyText);
        m_cipher.reset();
        // Undoes what Create and, where it ran meanwhile, AdoptDataset did to the identifiers. An
        // identity set by ExpectIdentity is in force again, together with its m_identityKnown.
        m_studyInstanceUID = m_identityBeforeWriting.studyInstanceUID;
        m_seriesInstanceUID = m_identityBeforeWriting.seriesInstanceUID;
        m_sopInstanceUID = m_identityBeforeWriting.sopInstanceUID;
        m_sopClassUID = m_identityBeforeWriting.sopClassUID;
        m_transferSyntaxUID = m_identityBeforeWriting.transferSyntaxUID;
        m_identityKnown = m_identityBeforeWriting.known;
        m_identityBeforeWriting = {};
        m_fileState = FileState::None;
    }
    // The data set and its fragments came from the file that is gone.
    m_dataset = nullptr;
    std::lock_guard guard(m_fragmentLock);
    m_fragments.clear();
}

bool DicomObject::EncryptsNewObjects()
{
    return m_store && m_store->GetEncryptNewObjects();
}

// Copies a file into staging through Create and Write, so encryption and size count work as for
// other arrivals. The source is opened before Create, so a missing one leaves the object
// unchanged. If copying fails midway, the object stays in Writing with a partial file until
// Discard or the destructor removes it.
bool DicomObject::CreateFromFile(const std::filesystem::path& source, bool encrypt)
{
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !Create({}, {}, {}, 0, encrypt)) {
        ::close(fd);
        return false;
    }
    // A buffer the size of the file, up to 1 MiB, left unfilled: every byte of it that is
    // written was read first.
    constexpr std::size_t kMaxChunk = 1 << 20;
    // The size only picks the buffer: a file of 300 bytes gets 300, one of 5 MiB gets 1 MiB, and
    // an empty one gets 1, since a read of 0 bytes could not be told from the end of the file. How
    // much is copied is decided by read alone.
    const std::size_t chunk = std::clamp<std::size_t>(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), 1, kMaxChunk);
    const auto buffer = std::make_unique_for_overwrite<char[]>(chunk);
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.get(), chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (!Write(buffer.get(), static_cast<std::size_t>(got), false)) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    if (!ok)
        return false;
    Close();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The store's side

utility::intrusive_ptr<Studies> DicomObject::GetStore() const { return m_store; }

// Null when there is no store, the object is not bound or the store does not find the study. The
// UID is copied under m_lock and the store is asked after its release, so store work does not
// block the object's fields. RecordUse, GetStoredStudy and the thumbnail methods treat m_lock the
// same way.
utility::intrusive_ptr<Study> DicomObject::GetStudy()
{
    std::string studyInstanceUID;
    {
        std::lock_guard guard(m_lock);
        if (!m_store || !IsBound())
            return nullptr;
        studyInstanceUID = m_studyInstanceUID;
    }
    utility::intrusive_ptr<Study> study;
    if (!m_store->FindStudy(studyInstanceUID, study))
        return nullptr;
    return study;
}

std::string DicomObject::GetKeyText()
{
    std::lock_guard guard(m_lock);
    return m_keyText;
}

std::shared_ptr<ObjectCipher> DicomObject::GetCipher()
{
    std::lock_guard guard(m_lock);
    return m_cipher;
}

// Ties the object to its store record with a key recovered by the caller; an empty keyText means a
// plain file. The status is set directly, so no event fires, unlike in SetOnDemandLoadStatus. The
// range is tested before the cast: a recorded 7 becomes Failed.
void DicomObject::BindToRecord(const std::string& studyInstanceUID, const std::filesystem::path& folder,
                               const StudyFolder::ObjectEntry& entry, const std::string& keyText)
{
    std::shared_ptr<ObjectCipher> cipher;
    if (!keyText.empty()) {
        cipher = std::make_shared<ObjectCipher>();
        if (!cipher->SetKeyText(keyText))
            cipher.reset();
    }
    std::lock_guard guard(m_lock);
    BindLocked(studyInstanceUID, folder, entry, keyText, std::move(cipher));
    // A status the store never writes reads as a failed load.
    m_status = entry.onDemandStatus >= 0 && entry.onDemandStatus <= 4
                   ? static_cast<OnDemandLoadStatus>(entry.onDemandStatus)
                   : OnDemandLoadStatus::Failed;
}

// The caller holds m_lock and sets m_status itself, as it is left alone here.
void DicomObject::BindLocked(const std::string& studyInstanceUID, const std::filesystem::path& folder,
                             const StudyFolder::ObjectEntry& entry, const std::string& keyText,
                             std::shared_ptr<ObjectCipher> cipher)
{
    // The kept source opens the old path, so it has to go before folder and name change; the next
    // read makes one for the new place. It is not closed, because data sets may still read through
    // it.
    ReleaseReadFile(false);
    // A written file is filed now: its lock in the staging folder is no longer needed.
    if (m_writeFd >= 0) {
        ::close(m_writeFd);
        m_writeFd = -1;
    }
    m_folder = folder;
    m_fileName = entry.fileName;
    // A negative size must not be converted as it is: -1 would become the largest unsigned value
    // and defeat the range check in ReadFileBytes.
    m_storedSize = entry.size < 0 ? 0 : static_cast<std::uint64_t>(entry.size);
    m_keyText = keyText;
    m_cipher = std::move(cipher);
    m_sopInstanceUID = entry.sopInstanceUID;
    m_sopClassUID = entry.sopClassUID;
    m_seriesInstanceUID = entry.seriesInstanceUID;
    m_transferSyntaxUID = entry.transferSyntaxUID;
    m_origin = entry.origin;
    m_originPath = entry.originPath;
    m_studySourceGUID = entry.studySourceGUID;
    m_accessUri = entry.accessUri;
    m_tunnelTokenPath = entry.tunnelTokenPath;
    m_studyInstanceUID = studyInstanceUID;
    m_fileState = FileState::Filed;
    // The record names the object; the data set confirms it when it is loaded.
    m_identityKnown = false;
}

// Fills an object that waits for its bytes, or failed to get them, from a record the store now
// holds. NotTaken leaves the object unchanged. Mismatched means the right instance under another
// series or class, and turns the object to Failed. Taken means bound and Loaded.
DicomObject::RecordTaking DicomObject::TakeStoredRecord(const std::string& studyInstanceUID,
                                                        const std::filesystem::path& folder,
                                                        const StudyFolder::ObjectEntry& entry)
{
    // Only a whole object's record: one still waiting for its own bytes holds nothing to read.
    if (entry.onDemandStatus != static_cast<std::int32_t>(OnDemandLoadStatus::Loaded) || folder.empty())
        return RecordTaking::NotTaken;
    std::string keyText;
    std::shared_ptr<ObjectCipher> cipher;
    if (!entry.keyBlob.empty()) {
        const std::vector<std::uint8_t> blob(entry.keyBlob.begin(), entry.keyBlob.end());
        std::string reason;
        // The key is recovered before a member changes, so a record with an unusable key leaves
        // the object as it was. The file name takes part in the recovery, so blob and name must
        // come from the same record.
        cipher = std::make_shared<ObjectCipher>();
        if (!ObjectCipher::UnprotectKeyText(blob, entry.fileName, keyText, reason) || !cipher->SetKeyText(keyText)) {
            if (m_store)
                m_store->LogWarning("the key of the encrypted object " + entry.sopInstanceUID +
                                    " cannot be recovered: " + reason);
            SecretText::Wipe(keyText);
            return RecordTaking::NotTaken;
        }
    }
    std::string mismatch;
    {
        std::lock_guard guard(m_lock);
        // An object with a file, or being written by an arrival that claimed it, keeps it.
        const bool awaits = m_status == OnDemandLoadStatus::Waiting || m_status == OnDemandLoadStatus::Failed;
        if (m_fileState != FileState::None || !awaits || entry.sopInstanceUID != m_sopInstanceUID ||
            studyInstanceUID != m_studyInstanceUID) {
            SecretText::Wipe(keyText);
            return RecordTaking::NotTaken;
        }
        // The instance is the right one here, but series and class must agree too. A class not
        // known yet accepts the record's: an awaited class 1.2.3 rejects a record of 1.2.4, an
        // empty one binds it. The series has no such exception.
        if (entry.seriesInstanceUID != m_seriesInstanceUID)
            mismatch = "series " + entry.seriesInstanceUID + " where " + m_seriesInstanceUID + " was expected";
        else if (!m_sopClassUID.empty() && entry.sopClassUID != m_sopClassUID)
            mismatch = "class " + entry.sopClassUID + " where " + m_sopClassUID + " was expected";
        else
            BindLocked(studyInstanceUID, folder, entry, keyText, std::move(cipher));
    }
    SecretText::Wipe(keyText);
    if (!mismatch.empty()) {
        if (m_store)
            m_store->LogWarning("the stored object " + entry.sopInstanceUID + " is not the one awaited: it is of " +
                                mismatch);
        SetOnDemandLoadStatus(OnDemandLoadStatus::Failed);
        return RecordTaking::Mismatched;
    }
    // Announced after binding, so that a handler reading the object at once finds its file. From
    // here on ReadFragment no longer asks for loaded ranges.
    SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
    return RecordTaking::Taken;
}

// Ties the object to a file listed on media. It is read as plain bytes, so key and cipher are
// dropped, and it counts as Loaded at once, without an event. Folder object and relative name are
// kept for opening the file; the joined path serves messages and GetFilePath. If the file cannot
// be opened now, the object is bound all the same, with size 0.
void DicomObject::BindToMediaFile(const std::string& studyInstanceUID, const DicomdirMedia::Object& object)
{
    std::uint64_t size = 0;
    if (object.folder) {
        const int fd = object.folder->OpenFile(object.relative);
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) == 0)
            size = static_cast<std::uint64_t>(info.st_size);
        if (fd >= 0)
            ::close(fd);
    }
    std::lock_guard guard(m_lock);
    ReleaseReadFile(false);
    m_folder = object.file.parent_path();
    m_fileName = object.file.filename().string();
    m_mediaFolder = object.folder;
    m_mediaFile = object.relative;
    m_storedSize = size;
    m_keyText.clear();
    m_cipher.reset();
    m_sopInstanceUID = object.sopInstanceUID;
    m_sopClassUID = object.sopClassUID;
    m_seriesInstanceUID = object.seriesInstanceUID;
    m_transferSyntaxUID = object.transferSyntaxUID;
    m_studyInstanceUID = studyInstanceUID;
    m_fileState = FileState::Media;
    m_status = OnDemandLoadStatus::Loaded;
    m_identityKnown = false;
}

bool DicomObject::IsOnMedia()
{
    std::lock_guard guard(m_lock);
    return m_fileState == FileState::Media;
}

// Answers only between Close and filing or Discard; the empty text of other states means no
// answer. The member is given as it stands, while GetSOPInstanceUID may load a data set to confirm
// it.
std::string DicomObject::AnnouncedSOPInstanceUID()
{
    std::lock_guard guard(m_lock);
    return m_fileState == FileState::Written ? m_sopInstanceUID : std::string();
}

std::string DicomObject::AnnouncedSOPClassUID()
{
    std::lock_guard guard(m_lock);
    return m_fileState == FileState::Written ? m_sopClassUID : std::string();
}

void DicomObject::GetOriginText(std::string& origin, std::string& path)
{
    std::lock_guard guard(m_lock);
    origin = m_origin;
    path = m_originPath;
}

std::filesystem::path DicomObject::GetUnfiledFile()
{
    std::lock_guard guard(m_lock);
    return m_fileState == FileState::Written ? m_folder / m_fileName : std::filesystem::path();
}

// Makes the data set the object's own and takes the identifiers from it, over expected or recorded
// ones; one that the data set lacks becomes empty. A null dataset only clears the kept one.
// ReadStrippedDataset calls this with m_datasetLock held, so that lock is recursive too.
void DicomObject::AdoptDataset(utility::intrusive_ptr<IDataset> dataset)
{
    std::lock_guard datasetGuard(m_datasetLock);
    m_dataset = std::move(dataset);
    if (!m_dataset)
        return;
    DcmDataset* data = m_dataset->GetDcmDataset();
    if (data == nullptr)
        return;
    std::lock_guard guard(m_lock);
    m_studyInstanceUID = StringOf(*data, DCM_StudyInstanceUID);
    m_seriesInstanceUID = StringOf(*data, DCM_SeriesInstanceUID);
    m_sopInstanceUID = StringOf(*data, DCM_SOPInstanceUID);
    m_sopClassUID = StringOf(*data, DCM_SOPClassUID);
    // Meta information may be absent or lack the transfer syntax; the one known from the writer or
    // the record then stays.
    if (DcmMetaInfo* meta = m_dataset->GetMetaInfo()) {
        const std::string xfer = StringOf(*meta, DCM_TransferSyntaxUID);
        if (!xfer.empty())
            m_transferSyntaxUID = xfer;
    }
    m_identityKnown = true;
}

// Keeps the data set without reading its identifiers. If they are unconfirmed, as after binding,
// the next ReadStrippedDataset adopts this data set instead of reading the file.
void DicomObject::KeepFiledDataset(utility::intrusive_ptr<IDataset> dataset)
{
    std::lock_guard datasetGuard(m_datasetLock);
    m_dataset = std::move(dataset);
}

void DicomObject::SetDeferredThumbnails(bool deferred)
{
    std::lock_guard guard(m_lock);
    m_deferredThumbnails = deferred;
}

// ---------------------------------------------------------------------------------------------
// Data set

void DicomObject::Reset()
{
    // Drops what is held in memory: data set, open file, fragments and thumbnails. Pending
    // thumbnails stay, since the store does not have them yet. Binding and identifiers stay too,
    // so GetDataset(true) can load anew.
    std::lock_guard datasetGuard(m_datasetLock);
    m_dataset = nullptr;
    {
        std::lock_guard guard(m_lock);
        ReleaseReadFile(true);
    }
    {
        std::lock_guard guard(m_fragmentLock);
        m_fragments.clear();
    }
    std::lock_guard guard(m_thumbnailLock);
    m_thumbnails.clear();
    m_thumbnailsLoaded = false;
}

// A release at 0 is ignored, so that one too many does not cancel a later add: a release and then
// an add leave 1.
void DicomObject::AdjustDatasetHold(bool add)
{
    std::lock_guard guard(m_datasetLock);
    if (add)
        ++m_datasetHolds;
    else if (m_datasetHolds > 0)
        --m_datasetHolds;
}

// With load false, null means that no data set is in memory, not that none can be had. With load
// true, null means that loading failed; the reason is in the store's log, if there is a store.
utility::intrusive_ptr<IDataset> DicomObject::GetDataset(bool load)
{
    std::lock_guard guard(m_datasetLock);
    if (!m_dataset && load && !LoadDataset(false))
        return nullptr;
    return m_dataset;
}

bool DicomObject::LoadDataset(bool force)
{
    std::string reason;
    if (ReadStrippedDataset(force, reason))
        return true;
    if (m_store && !reason.empty())
        m_store->LogWarning(reason);
    return false;
}

// For callers that report the failure themselves: the reason is handed back instead of logged,
// with the recorded instance UID in front of it.
bool DicomObject::LoadDatasetFor(std::string& reason)
{
    if (ReadStrippedDataset(false, reason))
        return true;
    reason = RecordedSOPInstanceUID() + ": " + reason;
    return false;
}

// Loads the data set and adopts it once it agrees with the record. On failure an earlier data set
// stays in place and reason tells why. m_datasetLock is held throughout, so two threads asking at
// once without force lead to one load.
bool DicomObject::ReadStrippedDataset(bool force, std::string& reason)
{
    std::lock_guard datasetGuard(m_datasetLock);
    if (m_dataset && !force) {
        // A data set kept from filing confirms the identifiers on first use.
        if (!IsIdentityKnown())
            AdoptDataset(m_dataset);
        return true;
    }
    std::string attached;
    bool filed = false;
    {
        std::lock_guard guard(m_lock);
        filed = m_fileState == FileState::Filed;
    }
    if (filed && m_store) {
        // The record's attached data gives the cursors; re-read so that a record changed since
        // binding is what the data set is checked against.
        StudyFolder::ObjectEntry entry;
        std::string studyInstanceUID;
        {
            std::lock_guard guard(m_lock);
            studyInstanceUID = m_studyInstanceUID;
        }
        if (!m_store->FindObjectRecord(studyInstanceUID, RecordedSOPInstanceUID(), entry)) {
            reason = "the store no longer holds a record of the object " + RecordedSOPInstanceUID();
            return false;
        }
        attached = entry.attachedData;
    }
    ObjectReader::Parsed parsed;
    std::filesystem::path path;
    if (!ParseFile(false, parsed, path, reason))
        return false;
    // The positions found by the parser serve files without attached data in a record, such as
    // unfiled ones and media. Attached data that does not decode fails the load; there is no
    // return to the parser's positions.
    AttachedData::Cursors cursors = parsed.cursors;
    if (!attached.empty()) {
        const std::vector<std::uint8_t> bytes(attached.begin(), attached.end());
        if (!AttachedData::DecodeCursors(bytes, cursors)) {
            reason = "the stored value positions of " + path.string() + " are damaged";
            return false;
        }
    }
    // Positions from the record are used only where they lie inside the file.
    if (!ObjectReader::CursorsFit(cursors, parsed.fileSize)) {
        reason = "the stored value positions of " + path.string() + " lie outside the file";
        return false;
    }
    DcmDataset* data = parsed.file->getDataset();
    const std::string study = StringOf(*data, DCM_StudyInstanceUID);
    const std::string series = StringOf(*data, DCM_SeriesInstanceUID);
    const std::string instance = StringOf(*data, DCM_SOPInstanceUID);
    const std::string sopClass = StringOf(*data, DCM_SOPClassUID);
    {
        std::lock_guard guard(m_lock);
        // An identifier the record leaves empty is not compared. A recorded 1.2.3 disagrees with
        // 1.2.4 and also with a missing tag, which reads as empty.
        const auto disagrees = [](const std::string& recorded, const std::string& read) {
            return !recorded.empty() && recorded != read;
        };
        if (disagrees(m_studyInstanceUID, study) || disagrees(m_seriesInstanceUID, series) ||
            disagrees(m_sopInstanceUID, instance) || disagrees(m_sopClassUID, sopClass)) {
            reason = "the object file " + path.string() + " does not hold the object its record names";
            return false;
        }
    }
    // Worked out before the next statement, which moves cursors away in the same argument list:
    // the order in which arguments are evaluated is not fixed, and a list already moved from could
    // look empty.
    const bool deferred = !cursors.empty();
    AdoptDataset(utility::intrusive_ptr<IDataset>(new DicomStrippedDataset(std::move(parsed.file), std::move(cursors), deferred)));
    return true;
}

std::string DicomObject::RecordedSOPInstanceUID()
{
    std::lock_guard guard(m_lock);
    return m_sopInstanceUID;
}

// Shared body of the UID getters. A known identity is answered at once; otherwise the data set is
// loaded, so the first call after binding may read the file. m_lock is released before that,
// because loading takes m_datasetLock first. An empty text means a failed load or a value the data
// set lacks.
std::string DicomObject::CachedUid(std::string DicomObject::*field)
{
    {
        std::lock_guard guard(m_lock);
        if (m_identityKnown)
            return this->*field;
    }
    if (!LoadDataset(false))
        return {};
    std::lock_guard guard(m_lock);
    return this->*field;
}

std::string DicomObject::GetStudyInstanceUID() { return CachedUid(&DicomObject::m_studyInstanceUID); }
std::string DicomObject::GetSeriesInstanceUID() { return CachedUid(&DicomObject::m_seriesInstanceUID); }
std::string DicomObject::GetSOPInstanceUID() { return CachedUid(&DicomObject::m_sopInstanceUID); }
std::string DicomObject::GetSOPClassUID() { return CachedUid(&DicomObject::m_sopClassUID); }
std::string DicomObject::GetTransferSyntaxUID() { return CachedUid(&DicomObject::m_transferSyntaxUID); }

bool DicomObject::IsIdentityKnown()
{
    std::lock_guard guard(m_lock);
    return m_identityKnown;
}

utility::intrusive_ptr<ElementValueLocation> DicomObject::GetElementData(const DicomServices::DicomTagKey& tag,
                                                                         const DicomServices::DicomPath& path)
{
    const utility::intrusive_ptr<IDataset> dataset = GetDataset(true);
    return dataset ? dataset->FindCursor(tag, path) : nullptr;
}

bool DicomObject::HasDeferredValues()
{
    std::lock_guard guard(m_datasetLock);
    return m_dataset && m_dataset->HasDeferredValues();
}

// ---------------------------------------------------------------------------------------------
// Bytes of the object file

bool DicomObject::OpenForReading()
{
    // Opens the file just to learn whether it can be read. The caller also gains a refreshed
    // m_storedSize, which SaveToFile relies on.
    const int fd = DuplicateReadDescriptor();
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The caller must close the descriptor; -1 means that there is no readable file or that it cannot
// be opened. A successful open also refreshes m_storedSize from the source, a failed one leaves
// it.
int DicomObject::DuplicateReadDescriptor()
{
    std::lock_guard guard(m_lock);
    const std::shared_ptr<ObjectFileSource> source = ReadSourceLocked();
    if (!source)
        return -1;
    std::uint64_t size = m_storedSize;
    const int fd = source->OpenForRead(&size);
    if (fd >= 0)
        m_storedSize = size;
    return fd;
}

// Makes the source at first use and shares it from then on; the caller holds m_lock. The openers
// capture path or folder by value and do not follow later changes of the members, so whoever
// changes these must call ReleaseReadFile.
std::shared_ptr<ObjectFileSource> DicomObject::ReadSourceLocked()
{
    if (!HasReadableFile())
        return nullptr;
    if (!m_readSource) {
        if (m_fileState == FileState::Media) {
            // Media may change under the program: the file is opened below the folder that was
            // listed, through no link (and only while it is a plain file, which the source checks:
            // a FIFO would block the open).
            m_readSource = std::make_shared<ObjectFileSource>([folder = m_mediaFolder, file = m_mediaFile] {
                return folder ? folder->OpenFile(file) : -1;
            });
        } else {
            m_readSource = std::make_shared<ObjectFileSource>(
                [path = m_folder / m_fileName] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
        }
    }
    return m_readSource;
}

// Forgets the source, so that the next read makes a new one. With close, the source itself is
// closed too, for others that share it as well; without it they keep it open. Called under m_lock,
// except in the destructor.
void DicomObject::ReleaseReadFile(bool close)
{
    if (m_readSource && close)
        m_readSource->Close();
    m_readSource.reset();
}

// Reads exactly count bytes at offset and decrypts them; after a failure destination may hold part
// of the data. Descriptor, size and cipher are taken under one hold of m_lock, so that they belong
// to the same file even if the object is bound anew meanwhile. The reading itself runs without the
// lock.
bool DicomObject::ReadFileBytes(std::uint8_t* destination, std::uint64_t offset, std::size_t count)
{
    std::uint64_t size = 0;
    std::shared_ptr<ObjectCipher> cipher;
    int fd = -1;
    {
        std::lock_guard guard(m_lock);
        // Comes before the size is copied, because the open may correct m_storedSize.
        fd = DuplicateReadDescriptor();
        size = m_storedSize;
        cipher = m_cipher;
    }
    if (fd < 0)
        return false;
    // Written as a subtraction so that a huge count cannot wrap around: with size 100 and offset
    // 90, a count of 10 passes and 11 does not. offset is tested first, or the subtraction itself
    // could wrap.
    bool ok = offset <= size && count <= size - offset;
    std::size_t done = 0;
    while (ok && done < count) {
        const ssize_t n = ::pread(fd, destination + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (ok && cipher)
        ok = cipher->Apply(destination, count, offset);
    return ok;
}

// Gives a range of the file, byte-swapped if asked, and shares one fragment among readers of the
// same range. offset counts from the start of the file; the location is not used. A swapUnit of 0
// or 1 means no swapping. When the result is false, fragment is null.
bool DicomObject::ReadFragment(const utility::intrusive_ptr<ElementValueLocation>&, std::uint64_t offset,
                               std::uint32_t length, std::uint32_t swapUnit,
                               utility::intrusive_ptr<DicomDataFragment>& fragment)
{
    fragment = nullptr;
    const std::uint32_t unit = swapUnit <= 1 ? 1 : swapUnit;
    if (unit != 1 && unit != 2 && unit != 4 && unit != 8)
        return false;
    // A partial unit cannot be swapped: length 8 with unit 4 holds two whole units, length 6 is
    // refused.
    if (length % unit != 0)
        return false;
    // Bytes of an object still loading are there only where a load has delivered them.
    if (GetOnDemandLoadStatus() != OnDemandLoadStatus::Loaded) {
        std::lock_guard guard(m_rangeLock);
        if (!CoversRange(m_loadedRanges, offset, length))
            return false;
    }
    // The unit is part of the key, because swapped and unswapped bytes of one range are different
    // contents.
    const auto key = std::make_tuple(offset, length, unit);
    {
        std::lock_guard guard(m_fragmentLock);
        const auto found = m_fragments.find(key);
        if (found != m_fragments.end()) {
            fragment = found->second;
            return true;
        }
    }
    // Read without m_fragmentLock, so that a slow file does not hold up other readers. Two threads
    // may read the same range; emplace keeps the first fragment and both callers get that one.
    utility::intrusive_ptr<DicomDataFragment> read = DicomDataFragment::Create(offset, length);
    if (!read || !ReadFileBytes(read->MutableData(), offset, length))
        return false;
    if (unit != 1)
        Swap(read->MutableData(), length, unit);
    std::lock_guard guard(m_fragmentLock);
    const auto [entry, inserted] = m_fragments.emplace(key, read);
    fragment = entry->second;  // a concurrent read of the same range may have won
    // The map may stay above the limit while readers hold its fragments. The one being returned
    // has a second holder here and is not dropped.
    if (m_fragments.size() > kSharedFragmentLimit) {
        // Keep the fragments readers still hold; the others are read again when asked for.
        std::erase_if(m_fragments, [](const auto& item) { return item.second->use_count() == 1; });
    }
    return true;
}

// Reads the file anew into the caller's object; m_dataset is neither used nor changed. The
// assignment copies, as parsed ends with this call.
bool DicomObject::ReadFileFormat(DcmFileFormat& file)
{
    ObjectReader::Parsed parsed;
    std::filesystem::path path;
    std::string reason;
    if (!ParseFile(true, parsed, path, reason)) {
        if (m_store && !reason.empty())
            m_store->LogWarning(reason);
        return false;
    }
    file = *parsed.file;
    return true;
}

// Cipher and source are collected under m_lock, but the file is parsed without it. whole is handed
// to the reader: ReadStrippedDataset passes false, ReadFileFormat true.
bool DicomObject::ParseFile(bool whole, ObjectReader::Parsed& parsed, std::filesystem::path& path,
                            std::string& reason)
{
    std::shared_ptr<ObjectCipher> cipher;
    std::shared_ptr<ObjectFileSource> source;
    bool onMedia = false;
    {
        std::lock_guard guard(m_lock);
        if (!HasReadableFile()) {
            reason = "no file of the object " + m_sopInstanceUID + " is known";
            return false;
        }
        path = m_folder / m_fileName;
        cipher = m_cipher;
        onMedia = m_fileState == FileState::Media;
        // A filed object and a media file stay where they are: their data sets read through the
        // object's counted file. A written file is filed (moved) soon: read on its own.
        if (IsBound())
            source = ReadSourceLocked();
    }
    bool read = false;
    if (source) {
        // The descriptor taken here sizes the file for the reader, which closes it.
        const int fd = source->OpenForRead();
        if (fd < 0) {
            // Saved at once, since building the text below may change errno.
            const int openError = errno;
            // Media may change under the program: said as such when its file is gone.
            reason = onMedia ? path.string() + " is no longer a plain file inside the media folder"
                             : "cannot open " + path.string() + ": " + std::strerror(openError);
            return false;
        }
        read = ObjectReader::ReadReopenable(source, fd, path.string(), cipher, whole, parsed, reason);
    } else {
        read = ObjectReader::Read(path, cipher, whole, parsed, reason);
    }
    return read;
}

// Writes a decrypted copy in pieces of up to 1 MiB: 2.5 MiB go in three steps of 1, 1 and 0.5.
// path is opened only after the object's own file proved readable, so until then a file already
// there is untouched; after that it is overwritten. A copy that fails midway is removed.
bool DicomObject::SaveToFile(const std::filesystem::path& path)
{
    if (!OpenForReading())
        return false;
    const std::uint64_t size = GetStoredSize();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    std::vector<std::uint8_t> buffer(1 << 20);
    bool ok = true;
    for (std::uint64_t offset = 0; ok && offset < size;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - offset));
        ok = ReadFileBytes(buffer.data(), offset, count) && WriteAll(fd, buffer.data(), count);
        offset += count;
    }
    // close stands first so that it runs after a failure too. Its own result counts, as a write
    // error may show up only here.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        std::error_code removeError;
        std::filesystem::remove(path, removeError);
    }
    return ok;
}

void DicomObject::RecordUse(bool)
{
    std::string studyInstanceUID;
    {
        std::lock_guard guard(m_lock);
        if (!m_store || m_fileState != FileState::Filed)  // the catalogue keeps no use of media
            return;
        studyInstanceUID = m_studyInstanceUID;
    }
    m_store->RecordStudyUse(studyInstanceUID);
}

// ---------------------------------------------------------------------------------------------
// On-demand loading

OnDemandLoadStatus DicomObject::GetOnDemandLoadStatus()
{
    std::lock_guard guard(m_lock);
    return m_status;
}

// Fires only on a real change: setting Loaded twice gives one event. The event carries the status
// passed in, which another thread may have replaced by the time a handler runs.
void DicomObject::SetOnDemandLoadStatus(OnDemandLoadStatus status)
{
    {
        std::lock_guard guard(m_lock);
        if (m_status == status)
            return;
        m_status = status;
    }
    // Fired outside the lock: handlers may read the object.
    OnDemandLoadStatusChanged.Emit(utility::intrusive_ptr<IDicomObject>(this), status);
}

utility::intrusive_ptr<IDicomObject> DicomObject::GetReplacement()
{
    std::lock_guard guard(m_lock);
    return m_replacement;
}

void DicomObject::SetReplacement(utility::intrusive_ptr<IDicomObject> replacement)
{
    std::lock_guard guard(m_lock);
    m_replacement = std::move(replacement);
}

bool DicomObject::IsOnDemand()
{
    std::lock_guard guard(m_lock);
    // A failed load is neither on demand nor complete: both this and IsLoadComplete then answer
    // false.
    return m_status == OnDemandLoadStatus::Waiting;
}

bool DicomObject::IsLoadComplete()
{
    std::lock_guard guard(m_lock);
    return m_status == OnDemandLoadStatus::Loaded;
}

// Both are copied under one lock, so the counter belongs to exactly these ranges. A caller can
// compare it with GetLoadedRangeCounter later to learn whether a new copy is needed.
void DicomObject::GetLoadedRanges(std::vector<ByteRangeRecord>& ranges, std::uint64_t& counter)
{
    std::lock_guard guard(m_rangeLock);
    ranges = m_loadedRanges;
    counter = m_rangeCounter;
}

std::uint64_t DicomObject::GetLoadedRangeCounter()
{
    std::lock_guard guard(m_rangeLock);
    return m_rangeCounter;
}

// The bytes must be in the file before this call, since ReadFragment serves them from then on. The
// counter goes up even for a range already covered, so a new value does not prove new bytes.
void DicomObject::AddLoadedRange(const ByteRangeRecord& range)
{
    std::lock_guard guard(m_rangeLock);
    m_loadedRanges.push_back(range);
    m_loadedRanges = NormalizeRanges(std::move(m_loadedRanges));
    ++m_rangeCounter;
}

// ---------------------------------------------------------------------------------------------
// Thumbnails

void DicomObject::LoadStoredThumbnails()
{
    // Called with the thumbnail lock held.
    if (m_thumbnailsLoaded)
        return;
    // Set before the store is asked, so that a failed query is not repeated on each call; Reset
    // clears it.
    m_thumbnailsLoaded = true;
    std::string studyInstanceUID;
    std::string sopInstanceUID;
    {
        std::lock_guard guard(m_lock);
        if (!m_store || m_fileState != FileState::Filed)
            return;
        studyInstanceUID = m_studyInstanceUID;
        sopInstanceUID = m_sopInstanceUID;
    }
    std::vector<StudyFolder::ThumbnailEntry> entries;
    if (!m_store->ListObjectThumbnails(studyInstanceUID, sopInstanceUID, entries))
        return;
    for (const StudyFolder::ThumbnailEntry& entry : entries) {
        utility::intrusive_ptr<DicomThumbnail> thumbnail = ThumbnailRecord::Decode(entry.record);
        if (thumbnail)
            m_thumbnails.push_back(thumbnail);
    }
}

std::uint32_t DicomObject::GetThumbnailCount()
{
    std::lock_guard guard(m_thumbnailLock);
    LoadStoredThumbnails();
    return static_cast<std::uint32_t>(m_thumbnails.size());
}

utility::intrusive_ptr<DicomThumbnail> DicomObject::FindThumbnail(std::int32_t frame, std::int32_t kind)
{
    std::lock_guard guard(m_thumbnailLock);
    LoadStoredThumbnails();
    for (const auto& thumbnail : m_thumbnails)
        if (thumbnail->frame == frame && thumbnail->kind == kind)
            return thumbnail;
    return nullptr;
}

// Adds a thumbnail or replaces the one of the same frame and kind, and stores it at once if the
// object is filed. The passed thumbnail is shared, not copied, and gets frame and kind written
// into it.
void DicomObject::AddThumbnail(std::int32_t frame, std::int32_t kind, utility::intrusive_ptr<DicomThumbnail> thumbnail)
{
    if (!thumbnail)
        return;
    thumbnail->frame = frame;
    thumbnail->kind = kind;
    {
        std::lock_guard guard(m_thumbnailLock);
        // Loaded first, so that a stored thumbnail of the same frame and kind is there to be
        // replaced; loaded later, it would stand beside the new one.
        LoadStoredThumbnails();
        std::erase_if(m_thumbnails, [&](const auto& held) { return held->frame == frame && held->kind == kind; });
        m_thumbnails.push_back(thumbnail);
        // The media are never written: their objects keep thumbnails in memory only.
        if (IsOnMedia())
            return;
        m_pendingThumbnails.push_back(thumbnail);
    }
    // Called outside the block, so that the store is not written to while the thumbnail lock is
    // held.
    StoreThumbnails();
}

void DicomObject::StoreThumbnails()
{
    std::string studyInstanceUID;
    std::string sopInstanceUID;
    {
        std::lock_guard guard(m_lock);
        if (!m_store || m_fileState != FileState::Filed)
            return;  // stored when the object is filed
        studyInstanceUID = m_studyInstanceUID;
        sopInstanceUID = m_sopInstanceUID;
    }
    // Taken only after the state check, or the thumbnails of an unfiled object would leave the
    // list without being stored. Taking empties the list, so two threads cannot store the same
    // ones.
    const std::vector<utility::intrusive_ptr<DicomThumbnail>> pending = TakePendingThumbnails();
    if (!pending.empty() && !m_store->StoreObjectThumbnails(studyInstanceUID, sopInstanceUID, pending)) {
        std::lock_guard guard(m_thumbnailLock);
        // Put back in front of those added meanwhile, so that the older ones still come first at
        // the next attempt.
        m_pendingThumbnails.insert(m_pendingThumbnails.begin(), pending.begin(), pending.end());
    }
}

std::vector<utility::intrusive_ptr<DicomThumbnail>> DicomObject::TakePendingThumbnails()
{
    std::lock_guard guard(m_thumbnailLock);
    return std::exchange(m_pendingThumbnails, {});
}

bool DicomObject::HasDeferredThumbnails()
{
    std::lock_guard guard(m_lock);
    return m_deferredThumbnails;
}

bool DicomObject::ThumbnailsPending()
{
    std::lock_guard guard(m_thumbnailLock);
    return !m_pendingThumbnails.empty();
}

// ---------------------------------------------------------------------------------------------
// Record texts

bool DicomObject::HasStoredStudy()
{
    std::lock_guard guard(m_lock);
    return m_store && IsBound();
}

std::string DicomObject::GetStudySourceGUID()
{
    std::lock_guard guard(m_lock);
    return m_studySourceGUID;
}

std::string DicomObject::GetAccessUri()
{
    std::lock_guard guard(m_lock);
    return m_accessUri;
}

std::string DicomObject::GetTunnelTokenPath()
{
    std::lock_guard guard(m_lock);
    return m_tunnelTokenPath;
}

void DicomObject::SetStudySourceGUID(const std::string& text)
{
    std::lock_guard guard(m_lock);
    m_studySourceGUID = text;
}

void DicomObject::SetAccessUri(const std::string& text)
{
    std::lock_guard guard(m_lock);
    m_accessUri = text;
}

void DicomObject::SetTunnelTokenPath(const std::string& text)
{
    std::lock_guard guard(m_lock);
    m_tunnelTokenPath = text;
}

// Splits the recorded origin into a GUID and a path. An origin in braces is the GUID, and
// m_originPath is its path: {A} with p gives {A} and p. Another origin is itself the path: x/y
// gives an empty guid and x/y, and m_originPath is not used. Both are empty without an origin.
void DicomObject::GetStudySourceKey(std::string& guid, std::string& path)
{
    std::lock_guard guard(m_lock);
    guid.clear();
    path.clear();
    if (m_origin.empty())
        return;
    if (m_origin.size() >= 2 && m_origin.front() == '{' && m_origin.back() == '}') {
        guid = m_origin;
        path = m_originPath;
    } else {
        path = m_origin;
    }
}

void DicomObject::SetOrigin(const std::string& sourceText, const std::string& path)
{
    std::lock_guard guard(m_lock);
    m_origin = sourceText;
    m_originPath = path;
}

std::shared_ptr<zodcm::StudiesSource> DicomObject::GetSource()
{
    std::lock_guard guard(m_lock);
    return m_source;
}

void DicomObject::SetSource(std::shared_ptr<zodcm::StudiesSource> source)
{
    std::lock_guard guard(m_lock);
    m_source = std::move(source);
}

bool DicomObject::GetStoredStudy(STUDY& study)
{
    std::string studyInstanceUID;
    {
        std::lock_guard guard(m_lock);
        if (!m_store || !IsBound())
            return false;
        studyInstanceUID = m_studyInstanceUID;
    }
    return m_store->FindStudyRecord(studyInstanceUID, study);
}

std::int32_t DicomObject::GetStoreStudyState()
{
    std::string studyInstanceUID;
    {
        std::lock_guard guard(m_lock);
        if (!m_store || m_fileState != FileState::Filed)
            return 0;
        studyInstanceUID = m_studyInstanceUID;
    }
    return m_store->GetStudyAccessState(studyInstanceUID);
}

// While the file is written, this is the count of bytes so far; after filing it is the record's
// size until an open for reading refreshes it.
std::uint64_t DicomObject::GetStoredSize()
{
    std::lock_guard guard(m_lock);
    return m_storedSize;
}

bool DicomObject::HasEncryptionKey()
{
    std::lock_guard guard(m_lock);
    return !m_keyText.empty();
}

// The file at this path may be encrypted; plain bytes come from SaveToFile or ReadFragment.
bool DicomObject::GetFilePath(std::filesystem::path& path)
{
    std::lock_guard guard(m_lock);
    if (!HasReadableFile())
        return false;
    path = m_folder / m_fileName;
    return true;
}


void DicomObject::SetAccessToken(const std::string& firstPart, const std::string& randomValue,
                                 const std::string& secondPart)
{
    std::lock_guard guard(m_lock);
    // Wiped before the assignments: a longer text may move a string to a new buffer and free the
    // old one with the former token still in it.
    SecretText::Wipe(m_tokenFirstPart);
    SecretText::Wipe(m_tokenRandomValue);
    SecretText::Wipe(m_tokenSecondPart);
    m_tokenFirstPart = firstPart;
    m_tokenRandomValue = randomValue;
    m_tokenSecondPart = secondPart;
    m_hasAccessToken = true;
}

bool DicomObject::GetAccessToken(std::string& firstPart, std::string& randomValue, std::string& secondPart)
{
    std::lock_guard guard(m_lock);
    // The flag, not the texts, tells whether a token was set, so one with empty parts still
    // counts. Without a token the three outputs keep their contents.
    if (!m_hasAccessToken)
        return false;
    firstPart = m_tokenFirstPart;
    randomValue = m_tokenRandomValue;
    secondPart = m_tokenSecondPart;
    return true;
}

void DicomObject::SetLocationText(const std::string& text)
{
    std::lock_guard guard(m_lock);
    m_locationText = text;
}

std::string DicomObject::GetLocationText()
{
    std::lock_guard guard(m_lock);
    return m_locationText;
}

}  // namespace LocalStudies

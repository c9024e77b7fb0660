/*
 * Turns the DICOMDIR of a medium into in-memory lists of its studies, series and objects. Read
 * locates the file, loads it whole, opens the media folder, parses the bytes with DCMTK and hands
 * the record sequence to a Walk, which writes straight into the DicomdirMedia it was given. The
 * Walk's steps depend on their order: Index builds the offset map that CheckOffset and Run look
 * records up in, and Finish prunes what Run listed. Broken structure ends the read with an error
 * and empty lists, while a problem with a single record only adds a note.
 */
#include "dcmtk/config/osconfig.h"

#include "localstudies/DicomdirMedia.h"

#include "dicom/ToolkitParse.h"
#include "localstudies/DcmMemoryInputStream.h"
#include "localstudies/ItemTexts.h"
#include "localstudies/MediaPath.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcdirrec.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"
#include "dcmtk/dcmdata/dcsequen.h"
#include "dcmtk/dcmdata/dcuid.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalStudies {

namespace {

namespace fs = std::filesystem;

constexpr char kDicomdirName[] = "DICOMDIR";
// Values up to this length are read while the DICOMDIR is parsed; longer ones when asked for.
constexpr Uint32 kLoadedValueLength = 4096;

// Strips spaces only, at both ends; text made of spaces alone becomes empty. For " CT " first is 1
// and the last non-space is at 2, so 2 - 1 + 1 = 2 characters are kept.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An offset element of a record; 0 (no record) when absent.
std::uint32_t Offset(DcmItem& item, const DcmTagKey& tag)
{
    Uint32 value = 0;
    if (item.findAndGetUint32(tag, value).bad())
        return 0;
    return value;
}

// Takes the leading decimal number and ignores what follows it, so "12\13" gives 12. Text without
// a leading number, or with one outside 32 bits, gives 0, which callers cannot tell from a real 0.
std::int32_t Number(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // long can be wider than 32 bits, so the range is tested before the cast narrows the value.
    if (end == text.c_str() || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<std::int32_t>(value);
}

// The lengths are compared first because strncasecmp looks at name.size() characters only: without
// that test "DICOM", or an empty name, would match "DICOMDIR".
bool SameNameIgnoringCase(const std::string& name, const char* wanted)
{
    return name.size() == std::strlen(wanted) && strncasecmp(name.c_str(), wanted, name.size()) == 0;
}

// The DICOMDIR a configured path names: the path itself, or the DICOMDIR of the folder it names.
// Empty when there is none.
fs::path LocateDicomdir(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status))
        return {};
    // Anything that is not a folder is taken as the DICOMDIR itself, whatever its name;
    // ReadWholeFile later rejects what is not a regular file.
    if (!fs::is_directory(status))
        return path;
    fs::path exact = path / kDicomdirName;
    if (fs::exists(fs::status(exact, error)))
        return exact;
    fs::path found;
    int matches = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
        if (SameNameIgnoringCase(entry.path().filename().string(), kDicomdirName)) {
            found = entry.path();
            ++matches;
        }
    // Without an exact name, a single variant such as "dicomdir" is accepted. With both "dicomdir"
    // and "Dicomdir" matches is 2 and the result is empty, since the choice would otherwise hang
    // on the folder's listing order.
    return matches == 1 ? found : fs::path();
}

// The whole file, read through one descriptor. False with the reason in error.
bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string& error)
{
    // Not blocking: a FIFO named like a DICOMDIR must not hold the store's opening.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool read = false;
    // Type and size are asked of the open descriptor, not of the path, so they describe the very
    // file that is read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0)
        error = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        error = "not a file";
    else if (static_cast<std::uintmax_t>(info.st_size) > DicomdirMedia::kMaxFileSize)
        error = "larger than " + std::to_string(DicomdirMedia::kMaxFileSize) + " bytes";
    else {
        // The size is fixed here: bytes appended to the file later are not read, and an empty file
        // succeeds with no bytes because the loop below never runs.
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        read = true;
        // read may deliver less than asked for, so it is repeated from where the last call stopped
        // until the buffer is full.
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            // A result of 0 is the end of the file, reached here before the size fstat gave. On
            // this path bytes keeps its full size with an unfilled tail, so callers must not use
            // it after false.
            if (got <= 0) {
                error = got < 0 ? std::strerror(errno) : "the file shrank while it was read";
                read = false;
                break;
            }
            done += static_cast<std::size_t>(got);
        }
    }
    ::close(fd);
    return read;
}

}  // namespace

// One pass over the records the DICOMDIR's offsets reach, from the root's first record down.
class DicomdirMedia::Walk {
public:
    // The path resolver is built from the media's folder, so m_folder has to be set before a Walk
    // is made.
    Walk(DicomdirMedia& media, std::uintmax_t fileSize) : m_media(media), m_fileSize(fileSize), m_paths(media.m_folder) {}

    // Indexes the records by where they start in the file. False when a record's place is not
    // known or two records claim one place.
    bool Index(DcmSequenceOfItems& records)
    {
        // The offsets in a DICOMDIR count from the first byte of the file. The parse starts at
        // that byte too, so the toolkit's positions can be compared with them directly.
        for (unsigned long i = 0; i < records.card(); ++i) {
            auto* record = dynamic_cast<DcmDirectoryRecord*>(records.getItem(i));
            if (record == nullptr) {
                m_media.m_error = "record " + std::to_string(i + 1) + " is not a directory record";
                return false;
            }
            // emplace keeps the first record and reports false for a second one at the same
            // offset; accepting it would make the target of that offset ambiguous.
            if (!m_records.emplace(record->getFileOffset(), record).second) {
                m_media.m_error = "two records at offset " + std::to_string(record->getFileOffset());
                return false;
            }
        }
        return true;
    }

    // True when offset is 0 (no record) or the start of a record; otherwise the error says why.
    bool CheckOffset(std::uint32_t offset, const std::string& what)
    {
        // Passing this test is what lets Run call m_records.at without its throwing. The file size
        // plays no part in the decision, only in the wording of the error.
        if (offset == 0 || m_records.count(offset) != 0)
            return true;
        m_media.m_error = what + " (" + std::to_string(offset) + ") " +
                          (offset >= m_fileSize ? "points outside the file" : "does not point at the start of a record");
        return false;
    }

    // Walks every chain reachable from the root and lists what it finds. False when the
    // structure is broken (the error says where).
    bool Run(std::uint32_t rootOffset)
    {
        if (!CheckOffset(rootOffset, "the root's first record offset"))
            return false;
        // A root offset of 0 queues nothing, so the walk succeeds with empty lists. The two zero
        // indices are placeholders until a study and a series record set them.
        if (rootOffset != 0)
            m_chains.push_back({rootOffset, kPatientLevel, true, {}, 0, 0});
        // The pending chains are kept on an explicit stack instead of the call stack, so deeply
        // nested records cannot exhaust the latter.
        while (!m_chains.empty()) {
            const Chain chain = m_chains.back();
            m_chains.pop_back();
            // The lower levels of this chain's records, walked after it in the records' order.
            std::vector<Chain> lower;
            for (std::uint32_t offset = chain.first; offset != 0;) {
                // Marking each record on arrival guarantees that the walk ends. A record at 400
                // whose next offset is 400 fails the second insert, and so does a lower chain
                // shared by two parents.
                if (!m_visited.insert(offset).second) {
                    m_media.m_error = "the record at offset " + std::to_string(offset) + " is reached twice";
                    return false;
                }
                DcmDirectoryRecord& record = *m_records.at(offset);
                const std::uint32_t next = Offset(record, DCM_OffsetOfTheNextDirectoryRecord);
                const std::uint32_t down = Offset(record, DCM_OffsetOfReferencedLowerLevelDirectoryEntity);
                const std::string at = "the record at offset " + std::to_string(offset);
                // Both offsets are verified before either is followed, also in chains that are not
                // listed, so a broken link below a skipped record still invalidates the DICOMDIR.
                if (!CheckOffset(next, at + ": its next record offset") ||
                    !CheckOffset(down, at + ": its lower-level offset"))
                    return false;
                // The lower chain inherits the patient, study and series of this one; List then
                // overwrites the part that belongs to the current level. It stays unlisted unless
                // List says otherwise.
                Chain below{down, chain.level + 1, false, chain.patient, chain.study, chain.series};
                if (chain.listed)
                    below.listed = List(record, offset, chain, below);
                if (down != 0)
                    lower.push_back(below);
                offset = next;
            }
            // Pushed in reverse so that the first record's chain is popped first. For records A
            // and B the stack gets B's chain, then A's; whatever A's chain adds lands above B's,
            // so all of A is walked before B. This keeps studies in DICOMDIR order.
            m_chains.insert(m_chains.end(), lower.rbegin(), lower.rend());
        }
        return true;
    }

    // Drops the series without objects and the studies without series, and gathers each study's
    // modalities.
    void Finish()
    {
        // Removing studies shifts positions in m_studies, which makes the indices held in the
        // chains and in m_studyIndex stale. Finish must therefore run after the whole walk.
        std::vector<STUDY> kept;
        for (STUDY& study : m_media.m_studies) {
            // Empty series go first, so that a study holding nothing but empty series is itself
            // seen as empty below.
            std::erase_if(study.series, [&](const SERIES& series) {
                if (!series.instances.empty())
                    return false;
                m_media.m_notes.push_back("series " + series.seriesInstanceUID + " of study " + study.studyInstanceUID +
                                          " lists no readable object and is left out");
                return true;
            });
            if (study.series.empty()) {
                m_media.m_notes.push_back("study " + study.studyInstanceUID +
                                          " lists no readable object and is left out");
                m_media.m_objects.erase(study.studyInstanceUID);
                continue;
            }
            std::vector<std::string> modalities;
            for (SERIES& series : study.series) {
                series.imageCount = static_cast<std::int32_t>(series.instances.size());
                // Keeps each modality once, in order of first appearance: series of CT, MR and CT
                // give "CT\MR".
                if (!series.modality.empty() &&
                    std::find(modalities.begin(), modalities.end(), series.modality) == modalities.end())
                    modalities.push_back(series.modality);
            }
            study.modality.clear();
            for (const std::string& modality : modalities)
                study.modality += (study.modality.empty() ? "" : "\\") + modality;
            kept.push_back(std::move(study));
        }
        m_media.m_studies = std::move(kept);
    }

private:
    static constexpr int kPatientLevel = 0;
    static constexpr int kStudyLevel = 1;
    static constexpr int kSeriesLevel = 2;
    static constexpr int kObjectLevel = 3;

    // A run of sibling records waiting to be walked, with what the records above it established.
    // Study and series are held as indices because the vectors may reallocate as they grow, which
    // would break pointers.
    struct Chain {
        std::uint32_t first;
        int level;
        bool listed;  // whether the chain's records are listed or only checked
        // Only the patient attributes are filled; each new study starts as a copy of this.
        STUDY patient;
        // Index into m_studies, meaningful from the series level down.
        std::size_t study;
        // Index into that study's series, meaningful at the object level.
        std::size_t series;
    };

    // Lists one record of a listed chain and fills what its lower level needs. False when the
    // record's lower level is not listed.
    bool List(DcmDirectoryRecord& record, std::uint32_t offset, const Chain& chain, Chain& below)
    {
        const std::string type = Trimmed(ItemValues(record, DCM_DirectoryRecordType));
        const std::string at = "the " + (type.empty() ? std::string("untyped") : type) + " record at offset " +
                               std::to_string(offset);
        // The preset value makes a record without the flag count as in use; only an explicit 0
        // turns it off.
        Uint16 inUse = 0xFFFF;
        if (record.findAndGetUint16(DCM_RecordInUseFlag, inUse).good() && inUse == 0)
            return false;  // an inactive record stands for nothing, and neither do those below it
        ItemTexts texts(record);
        // The level reached, not the record's own type, decides what is expected. A type that does
        // not fit breaks out of the switch to the note at the end, as an IMAGE record in the root
        // chain would.
        switch (chain.level) {
        case kPatientLevel:
            if (type != "PATIENT")
                break;
            below.patient.patientName = texts.Utf8(DCM_PatientName, EVR_PN);
            below.patient.patientID = texts.Utf8(DCM_PatientID, EVR_LO);
            below.patient.patientSex = Trimmed(ItemValues(record, DCM_PatientSex));
            below.patient.birthDate = ItemDate(record, DCM_PatientBirthDate);
            return true;
        case kStudyLevel: {
            if (type != "STUDY")
                break;
            const std::string uid = ItemValues(record, DCM_StudyInstanceUID);
            if (uid.empty()) {
                m_media.m_notes.push_back(at + " names no Study Instance UID; it is left out");
                return false;
            }
            // A study met again, for instance under a second patient record, is merged: its series
            // join the first entry, and the attributes of the later record are ignored.
            if (const auto known = m_studyIndex.find(uid); known != m_studyIndex.end()) {
                below.study = known->second;
                return true;
            }
            STUDY study = chain.patient;
            study.studyInstanceUID = uid;
            study.studyID = texts.Utf8(DCM_StudyID, EVR_SH);
            study.accessionNumber = texts.Utf8(DCM_AccessionNumber, EVR_SH);
            study.studyDescription = texts.Utf8(DCM_StudyDescription, EVR_LO);
            study.referringPhysician = texts.Utf8(DCM_ReferringPhysicianName, EVR_PN);
            study.studyDate = ItemDate(record, DCM_StudyDate);
            study.studyTime = ItemTime(record, DCM_StudyTime);
            study.sourceKey = {1, -1};
            // The index is taken before the push, so it is the position the new study is about to
            // occupy.
            below.study = m_media.m_studies.size();
            m_studyIndex.emplace(uid, below.study);
            m_media.m_studies.push_back(std::move(study));
            return true;
        }
        case kSeriesLevel: {
            if (type != "SERIES")
                break;
            const std::string uid = ItemValues(record, DCM_SeriesInstanceUID);
            if (uid.empty()) {
                m_media.m_notes.push_back(at + " names no Series Instance UID; it is left out");
                return false;
            }
            // This reference holds because no study is added while a series record is handled.
            // Series are matched within their study only.
            std::vector<SERIES>& series = m_media.m_studies[chain.study].series;
            for (std::size_t i = 0; i < series.size(); ++i)
                if (series[i].seriesInstanceUID == uid) {
                    below.series = i;
                    return true;
                }
            SERIES entry;
            entry.seriesInstanceUID = uid;
            entry.seriesNumber = Number(ItemValues(record, DCM_SeriesNumber));
            entry.modality = Trimmed(ItemValues(record, DCM_Modality));
            entry.seriesDate = ItemDate(record, DCM_SeriesDate);
            entry.seriesTime = ItemTime(record, DCM_SeriesTime);
            entry.seriesDescription = texts.Utf8(DCM_SeriesDescription, EVR_LO);
            below.series = series.size();
            series.push_back(std::move(entry));
            return true;
        }
        case kObjectLevel:
            // Returning false leaves whatever hangs below an object record checked for structure
            // but not listed.
            ListObject(record, at, chain);
            return false;
        // Run does not get here with a listed chain, because the object level never lets its lower
        // chain be listed.
        default: return false;
        }
        m_media.m_notes.push_back(at + " is not listed at this level; it and the records below it are left out");
        return false;
    }

    // Adds the object in two places: its UIDs to the series that Studies() shows, and its file
    // details to m_objects under the study. Every check comes before the first addition, so a
    // rejected record leaves neither half behind.
    void ListObject(DcmDirectoryRecord& record, const std::string& at, const Chain& chain)
    {
        // A file ID has several values, one for each folder and one for the file name, as in
        // "IMAGES\CT1\0001"; reading just the first value would lose the rest of the path.
        const std::string fileID = ItemValues(record, DCM_ReferencedFileID);
        if (fileID.empty()) {
            m_media.m_notes.push_back(at + " names no file; it is left out");
            return;
        }
        Object object;
        object.sopInstanceUID = ItemValues(record, DCM_ReferencedSOPInstanceUIDInFile);
        object.sopClassUID = ItemValues(record, DCM_ReferencedSOPClassUIDInFile);
        if (object.sopInstanceUID.empty() || object.sopClassUID.empty()) {
            m_media.m_notes.push_back(at + " names no SOP Instance or Class UID; it is left out");
            return;
        }
        // The set covers the whole medium, so the same SOP Instance UID under another series or
        // study is left out as well.
        if (!m_instances.insert(object.sopInstanceUID).second) {
            m_media.m_notes.push_back(at + " names object " + object.sopInstanceUID + " again; it is left out");
            return;
        }
        std::string reason;
        // A refused or missing file costs only this object; the read goes on, and a series left
        // without objects is dropped by Finish.
        switch (m_paths.Resolve(fileID, object.file, reason)) {
        case MediaPath::Result::Resolved:
            // Each object shares ownership of the open folder, so a copy of an Object keeps the
            // folder open even after the media are cleared or read again.
            object.folder = m_media.m_handle;
            // With a canonical folder /media/cd and the file /media/cd/IMG/1 this gives IMG/1, the
            // part to be opened below the folder handle.
            object.relative = object.file.lexically_relative(m_paths.CanonicalFolder());
            break;
        case MediaPath::Result::Refused:
            m_media.m_notes.push_back(at + " is refused: " + reason);
            return;
        case MediaPath::Result::Missing:
            m_media.m_notes.push_back(at + " is left out: " + reason);
            return;
        }
        object.transferSyntaxUID = ItemValues(record, DCM_ReferencedTransferSyntaxUIDInFile);
        object.instanceNumber = Trimmed(ItemValues(record, DCM_InstanceNumber));
        STUDY& study = m_media.m_studies[chain.study];
        SERIES& series = study.series[chain.series];
        object.seriesInstanceUID = series.seriesInstanceUID;
        INSTANCE instance;
        instance.sopInstanceUID = object.sopInstanceUID;
        instance.sopClassUID = object.sopClassUID;
        series.instances.push_back(std::move(instance));
        // The study's entry is created with its first object, so ObjectsOf returns null for a
        // study that has none.
        m_media.m_objects[study.studyInstanceUID].push_back(std::move(object));
    }

    DicomdirMedia& m_media;
    const std::uintmax_t m_fileSize;
    MediaPath m_paths;
    // Record start offset to record. The pointers are borrowed from the parsed file, which must
    // outlive the Walk.
    std::map<std::uint32_t, DcmDirectoryRecord*> m_records;
    std::set<std::uint32_t> m_visited;
    std::vector<Chain> m_chains;
    // Study Instance UID to index in m_studies, valid until Finish removes entries.
    std::map<std::string, std::size_t> m_studyIndex;
    std::set<std::string> m_instances;
};

// Leaves the two paths alone: Read assigns them itself, and they stay available after a failed
// read so that the failure can be reported with its DICOMDIR.
void DicomdirMedia::Clear()
{
    m_handle.reset();
    m_error.clear();
    m_notes.clear();
    m_studies.clear();
    m_objects.clear();
}

DicomdirMedia::Status DicomdirMedia::Read(const fs::path& path)
{
    Clear();
    m_dicomdir = LocateDicomdir(path);
    m_folder.clear();
    if (m_dicomdir.empty()) {
        m_error = path.string() + " names no DICOMDIR";
        return Status::Absent;
    }
    m_folder = m_dicomdir.parent_path();
    // The parent of a bare "DICOMDIR" is an empty path, which stands for the current folder here.
    if (m_folder.empty())
        m_folder = ".";
    const std::string name = m_dicomdir.string();

    std::string bytes;
    std::string error;
    if (!ReadWholeFile(m_dicomdir, bytes, error)) {
        m_error = "cannot read " + name + ": " + error;
        return Status::Unreadable;
    }
    std::error_code canonicalError;
    const fs::path canonical = fs::canonical(m_folder, canonicalError);
    // The folder is opened only if its canonical path was found, so a null handle below has one of
    // two causes, and the message is picked by canonicalError.
    m_handle = canonicalError ? nullptr : MediaFolder::Open(canonical, error);
    if (!m_handle) {
        m_error = canonicalError ? "cannot find the media folder " + m_folder.string() + ": " + canonicalError.message()
                                 : error;
        return Status::Unreadable;
    }

    // Parsed from the bytes in memory: the toolkit never holds the file, so it can neither
    // rewrite it nor read a different version of it later.
    // Values longer than a record's attributes are left in the bytes: a length that the data
    // claims but does not hold then costs no allocation of that length.
    DcmMemoryInputStream stream(bytes.data(), static_cast<offile_off_t>(bytes.size()));
    DcmFileFormat file;
    // DCMTK expects transferInit before a read and transferEnd after it; the result of the read is
    // kept aside so that transferEnd runs for a failed one too.
    const OFCondition condition = DicomServices::GuardedParse([&] {
        file.transferInit();
        const OFCondition read = file.read(stream, EXS_Unknown, EGL_noChange, kLoadedValueLength);
        file.transferEnd();
        return read;
    });
    // Undoes everything a partial walk has listed, so a DICOMDIR that fails late holds nothing.
    // Callers may pass m_error itself as why: the new text is fully built before it is assigned.
    auto invalid = [&](const std::string& why) {
        m_error = name + " is not a valid DICOMDIR: " + why;
        m_studies.clear();
        m_objects.clear();
        m_notes.clear();
        m_handle.reset();
        return Status::Invalid;
    };
    if (condition.bad())
        return invalid(condition.text());
    if (ItemValues(*file.getMetaInfo(), DCM_MediaStorageSOPClassUID) != UID_MediaStorageDirectoryStorage)
        return invalid("its media storage SOP class is not that of a DICOMDIR");
    DcmDataset& dataset = *file.getDataset();
    DcmSequenceOfItems* records = nullptr;
    if (dataset.findAndGetSequence(DCM_DirectoryRecordSequence, records).bad() || records == nullptr)
        return invalid("it has no directory record sequence");

    // The walk reads the records' values, and values longer than those parsed at once are
    // parsed when first read: the toolkit may throw there too.
    try {
        Walk walk(*this, bytes.size());
        if (!walk.Index(*records))
            return invalid(m_error);
        const std::uint32_t root = Offset(dataset, DCM_OffsetOfTheFirstDirectoryRecordOfTheRootDirectoryEntity);
        // A root offset of 0 is accepted only for an empty sequence; otherwise the records would
        // silently go unlisted.
        if (root == 0 && records->card() != 0)
            return invalid("it has records but its root names none");
        const std::uint32_t last = Offset(dataset, DCM_OffsetOfTheLastDirectoryRecordOfTheRootDirectoryEntity);
        // The last record's offset is checked but never followed; the walk goes by the next
        // offsets alone.
        if (!walk.CheckOffset(last, "the root's last record offset") || !walk.Run(root))
            return invalid(m_error);
        walk.Finish();
    } catch (const std::exception& thrown) {
        return invalid(std::string("the toolkit failed on its records (") + thrown.what() + ")");
    }
    m_error.clear();
    return Status::Read;
}

// The returned pointer refers into m_objects and is valid until the next Read.
const std::vector<DicomdirMedia::Object>* DicomdirMedia::ObjectsOf(const std::string& studyInstanceUID) const
{
    const auto found = m_objects.find(studyInstanceUID);
    return found == m_objects.end() ? nullptr : &found->second;
}

const DicomdirMedia::Object* DicomdirMedia::FindObject(const std::string& studyInstanceUID,
                                                       const std::string& sopInstanceUID) const
{
    const std::vector<Object>* objects = ObjectsOf(studyInstanceUID);
    if (objects == nullptr)
        return nullptr;
    for (const Object& object : *objects)
        if (object.sopInstanceUID == sopInstanceUID)
            return &object;
    return nullptr;
}

}  // namespace LocalStudies

/*
 * Holds the records of one opened study in memory and builds its objects when they are asked for.
 * The records are either lists the caller passes in or DICOMDIR media records converted here to
 * the same entry types, so the record lookups work alike for both. GetObject takes one of two
 * ways, chosen by whether the folder is empty, and keeps what it builds in m_handedOut. The
 * records are const once constructed and are read without a lock; the map of built objects is what
 * changes, under m_lock.
 */
#include "localstudies/Study.h"

#include "localstudies/DicomObject.h"
#include "localstudies/ObjectCipher.h"
#include "localstudies/Studies.h"

namespace LocalStudies {

// The folder must not be empty here: IsOnMedia would be true, and GetObject would then search
// m_mediaFiles, which this constructor leaves empty.
Study::Study(utility::intrusive_ptr<Studies> store, std::string studyInstanceUID, std::filesystem::path folder,
             std::vector<StudyFolder::ObjectEntry> objects, std::vector<StudyFolder::SeriesEntry> series)
    : m_store(std::move(store)), m_studyInstanceUID(std::move(studyInstanceUID)), m_folder(std::move(folder)),
      m_objects(std::move(objects)), m_series(std::move(series))
{
}

namespace {

StudyFolder::ObjectEntry EntryOf(const DicomdirMedia::Object& object)
{
    StudyFolder::ObjectEntry entry;
    entry.sopInstanceUID = object.sopInstanceUID;
    entry.sopClassUID = object.sopClassUID;
    entry.fileName = object.file.filename().string();
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(object.file, sizeError);
    // On an error file_size gives the largest value of its type, which the cast would turn into
    // -1. A media file that cannot be measured is recorded with size 0 instead and does not stop
    // the study from opening.
    entry.size = sizeError ? 0 : static_cast<std::int64_t>(size);
    entry.seriesInstanceUID = object.seriesInstanceUID;
    entry.transferSyntaxUID = object.transferSyntaxUID;
    entry.instanceNumber = object.instanceNumber;
    return entry;
}

std::vector<StudyFolder::ObjectEntry> EntriesOf(const std::vector<DicomdirMedia::Object>& objects)
{
    std::vector<StudyFolder::ObjectEntry> entries;
    entries.reserve(objects.size());
    for (const DicomdirMedia::Object& object : objects)
        entries.push_back(EntryOf(object));
    return entries;
}

std::vector<StudyFolder::SeriesEntry> SeriesOf(const STUDY& study)
{
    std::vector<StudyFolder::SeriesEntry> entries;
    for (const SERIES& series : study.series) {
        StudyFolder::SeriesEntry& entry = entries.emplace_back();
        entry.seriesInstanceUID = series.seriesInstanceUID;
        // The media give a number where the record holds text, so 3 becomes "3".
        entry.seriesNumber = std::to_string(series.seriesNumber);
        entry.modality = series.modality;
        entry.seriesDate = series.seriesDate;
        entry.seriesTime = series.seriesTime;
        entry.seriesDescription = series.seriesDescription;
    }
    return entries;
}

// An instance listed twice stays twice in m_objects, but FindObjectRecord also stops at the first
// match, so both lookups settle on the same record.
std::map<std::string, DicomdirMedia::Object> FilesOf(const std::vector<DicomdirMedia::Object>& objects)
{
    std::map<std::string, DicomdirMedia::Object> files;
    for (const DicomdirMedia::Object& object : objects)
        files.emplace(object.sopInstanceUID, object);  // the first record of an instance wins
    return files;
}

}  // namespace

// m_folder is not initialised here and so stays empty, which is what makes IsOnMedia true.
Study::Study(utility::intrusive_ptr<Studies> store, const STUDY& study, const std::vector<DicomdirMedia::Object>& objects)
    : m_store(std::move(store)), m_studyInstanceUID(study.studyInstanceUID), m_objects(EntriesOf(objects)),
      m_series(SeriesOf(study)), m_mediaFiles(FilesOf(objects))
{
}

Study::~Study() = default;

bool Study::FindObjectRecord(const std::string& sopInstanceUID, StudyFolder::ObjectEntry& entry) const
{
    for (const StudyFolder::ObjectEntry& object : m_objects)
        if (object.sopInstanceUID == sopInstanceUID) {
            entry = object;
            return true;
        }
    return false;
}

bool Study::FindSeriesRecord(const std::string& seriesInstanceUID, StudyFolder::SeriesEntry& entry) const
{
    for (const StudyFolder::SeriesEntry& series : m_series)
        if (series.seriesInstanceUID == seriesInstanceUID) {
            entry = series;
            return true;
        }
    return false;
}

utility::intrusive_ptr<DicomObject> Study::GetObject(const std::string& sopInstanceUID, std::string* error)
{
    const auto fail = [&](const std::string& why) {
        if (error != nullptr)
            *error = why;
        return nullptr;
    };
    // Held to the end, through key recovery too. Otherwise two threads asking for the same UID
    // could both miss in m_handedOut and build two objects.
    std::lock_guard guard(m_lock);
    const auto found = m_handedOut.find(sopInstanceUID);
    if (found != m_handedOut.end())
        return found->second;
    if (IsOnMedia()) {
        const auto file = m_mediaFiles.find(sopInstanceUID);
        if (file == m_mediaFiles.end())
            return fail("the study holds no object " + sopInstanceUID);
        utility::intrusive_ptr<DicomObject> object(new DicomObject(m_store));
        object->BindToMediaFile(m_studyInstanceUID, file->second);
        m_handedOut.emplace(sopInstanceUID, object);
        return object;
    }
    StudyFolder::ObjectEntry entry;
    if (!FindObjectRecord(sopInstanceUID, entry))
        return fail("the study holds no object " + sopInstanceUID);
    std::string keyText;
    if (!entry.keyBlob.empty()) {
        const std::vector<std::uint8_t> blob(entry.keyBlob.begin(), entry.keyBlob.end());
        std::string reason;
        if (!ObjectCipher::UnprotectKeyText(blob, entry.fileName, keyText, reason)) {
            const std::string why = "the key of the encrypted object " + sopInstanceUID + " of study " +
                                    m_studyInstanceUID + " cannot be recovered: " + reason;
            if (m_store)
                m_store->LogWarning(why);
            // A failure leaves nothing in m_handedOut, so the next call for this UID tries the key
            // again.
            return fail(why);
        }
    }
    utility::intrusive_ptr<DicomObject> object(new DicomObject(m_store));
    // keyText is still empty when the record has no key blob.
    object->BindToRecord(m_studyInstanceUID, m_folder, entry, keyText);
    m_handedOut.emplace(sopInstanceUID, object);
    return object;
}

}  // namespace LocalStudies

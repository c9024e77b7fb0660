#include "localstudies/Study.h"

#include "localstudies/DicomObject.h"
#include "localstudies/ObjectCipher.h"
#include "localstudies/Studies.h"

namespace LocalStudies {

Study::Study(utility::intrusive_ptr<Studies> store, std::string studyInstanceUID, std::filesystem::path folder,
             std::vector<StudyFolder::ObjectEntry> objects, std::vector<StudyFolder::SeriesEntry> series)
    : m_store(std::move(store)), m_studyInstanceUID(std::move(studyInstanceUID)), m_folder(std::move(folder)),
      m_objects(std::move(objects)), m_series(std::move(series))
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

utility::intrusive_ptr<DicomObject> Study::GetObject(const std::string& sopInstanceUID)
{
    std::lock_guard guard(m_lock);
    const auto found = m_handedOut.find(sopInstanceUID);
    if (found != m_handedOut.end())
        return found->second;
    StudyFolder::ObjectEntry entry;
    if (!FindObjectRecord(sopInstanceUID, entry))
        return nullptr;
    std::string keyText;
    if (!entry.keyBlob.empty()) {
        const std::vector<std::uint8_t> blob(entry.keyBlob.begin(), entry.keyBlob.end());
        if (!ObjectCipher::UnprotectKeyText(blob, entry.fileName, keyText))
            return nullptr;
    }
    utility::intrusive_ptr<DicomObject> object(new DicomObject(m_store));
    object->BindToRecord(m_studyInstanceUID, m_folder, entry, keyText);
    m_handedOut.emplace(sopInstanceUID, object);
    return object;
}

}  // namespace LocalStudies

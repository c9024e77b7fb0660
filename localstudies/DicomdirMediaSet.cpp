/*
 * Holds several DICOMDIR media and answers searches and lookups over all of them. Read fills the
 * list in the order of the paths, and that order is a priority: when media share a study, the
 * first one that lists it stands for it. Find applies this rule while it searches, and the other
 * lookups get it from MediumOf, so a study found by a search leads to the objects of the same
 * medium.
 */
#include "localstudies/DicomdirMediaSet.h"

#include "dicom/StudyQuery.h"
#include "localstudies/SearchText.h"

#include <sqlite3.h>

#include <set>

namespace LocalStudies {

namespace {

// The catalogue's comparison of a folded value with a folded query text: SQLite's own GLOB.
bool Matches(const std::string& folded, const std::string& foldedQuery)
{
    // An empty query matches every value, including an empty one. sqlite3_strglob returns 0 for a
    // match and is case-sensitive, so both sides must have been folded the same way.
    return foldedQuery.empty() || sqlite3_strglob(SearchText::ToGlob(foldedQuery).c_str(), folded.c_str()) == 0;
}

}  // namespace

// Replaces the media held before, but only appends to log and failures; entries already in them
// stay.
void DicomdirMediaSet::Read(const std::vector<std::filesystem::path>& paths, std::vector<std::string>& log,
                            std::vector<Failure>& failures)
{
    m_media.clear();
    for (const std::filesystem::path& path : paths) {
        auto medium = std::make_unique<DicomdirMedia>();
        const DicomdirMedia::Status status = medium->Read(path);
        if (status == DicomdirMedia::Status::Absent)
            continue;
        if (status != DicomdirMedia::Status::Read) {
            failures.push_back({medium->GetDicomdirPath(), medium->GetError()});
            continue;
        }
        for (const std::string& note : medium->GetNotes())
            log.push_back(medium->GetDicomdirPath().string() + ": " + note);
        m_media.push_back(std::move(medium));
    }
}

// A negative date bound leaves that end of the range open, and the bounds themselves are included.
void DicomdirMediaSet::Find(const StudyQuery& query, bool patientIDIsRC, std::vector<STUDY>& found) const
{
    const std::string name = SearchText::Fold(query.patientName);
    const std::string id = SearchText::FoldPatientID(query.patientID, patientIDIsRC);
    const std::string accession = SearchText::Fold(query.accessionNumber);
    const std::string modality = SearchText::Fold(query.modality);
    std::set<std::string> listed;
    for (const auto& medium : m_media)
        for (const STUDY& study : medium->Studies()) {
            // The study is marked before it is compared, so if the first medium's entry does not
            // match, a later medium's entry is not tried instead.
            if (!listed.insert(study.studyInstanceUID).second)
                continue;  // an earlier medium lists it
            // The modality test wraps both sides in backslashes so that only a whole value
            // matches: "CT\MR" is compared as "\CT\MR\" with "*\MR\*", while a query of "M" finds
            // nothing in it.
            if (!Matches(SearchText::Fold(study.patientName), name) ||
                !Matches(SearchText::FoldPatientID(study.patientID, patientIDIsRC), id) ||
                !Matches(SearchText::Fold(study.accessionNumber), accession) ||
                !Matches("\\" + SearchText::Fold(study.modality) + "\\", modality.empty() ? "" : "*\\" + modality + "\\*"))
                continue;
            // A study without a date is outside every date range, as in the catalogue.
            if ((query.studyDateFrom >= 0 && (study.studyDate < 0 || study.studyDate < query.studyDateFrom)) ||
                (query.studyDateTo >= 0 && (study.studyDate < 0 || study.studyDate > query.studyDateTo)))
                continue;
            found.push_back(study);
        }
}

// A medium drops studies without objects while reading, so a non-null object list is equivalent to
// listing the study.
const DicomdirMedia* DicomdirMediaSet::MediumOf(const std::string& studyInstanceUID) const
{
    for (const auto& medium : m_media)
        if (medium->ObjectsOf(studyInstanceUID) != nullptr)
            return medium.get();
    return nullptr;
}

// The pointer refers into the medium, so Read or Clear on this set invalidates it.
const STUDY* DicomdirMediaSet::FindStudy(const std::string& studyInstanceUID) const
{
    const DicomdirMedia* medium = MediumOf(studyInstanceUID);
    if (medium == nullptr)
        return nullptr;
    for (const STUDY& study : medium->Studies())
        if (study.studyInstanceUID == studyInstanceUID)
            return &study;
    return nullptr;
}

const std::vector<DicomdirMedia::Object>* DicomdirMediaSet::ObjectsOf(const std::string& studyInstanceUID) const
{
    const DicomdirMedia* medium = MediumOf(studyInstanceUID);
    return medium == nullptr ? nullptr : medium->ObjectsOf(studyInstanceUID);
}

// Searches just the medium that stands for the study, even if another one also lists it.
const DicomdirMedia::Object* DicomdirMediaSet::FindObject(const std::string& studyInstanceUID,
                                                          const std::string& sopInstanceUID) const
{
    const DicomdirMedia* medium = MediumOf(studyInstanceUID);
    return medium == nullptr ? nullptr : medium->FindObject(studyInstanceUID, sopInstanceUID);
}

}  // namespace LocalStudies

#pragma once
// The DICOMDIR media the store's options name, read together: their studies are listed beside
// the stored ones and their objects read in place. Not thread-safe; the store serialises its calls.
#include "localstudies/DicomdirMedia.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct StudyQuery;

namespace LocalStudies {

class DicomdirMediaSet {
public:
    // A medium that could not be read: its DICOMDIR and why.
    struct Failure {
        std::filesystem::path dicomdir;
        std::string reason;
    };

    // Reads every path (a DICOMDIR, or a folder holding one; a path that names none adds
    // nothing). A medium that cannot be read is left out, its failure added to `failures`, so
    // that one hostile or broken medium never hides the others. log receives, in order, what
    // was left out of the media that were read and why.
    void Read(const std::vector<std::filesystem::path>& paths, std::vector<std::string>& log,
              std::vector<Failure>& failures);
    void Clear() { m_media.clear(); }

    // Appends the media's studies that match query to found, with the store's search rules:
    // patient name, patient ID and accession number folded and matched with the wildcards "*"
    // and "?", one modality matching any of the study's, the study date within the range.
    void Find(const StudyQuery& query, bool patientIDIsRC, std::vector<STUDY>& found) const;
    // The study as the first medium that holds it lists it; null when none does.
    const STUDY* FindStudy(const std::string& studyInstanceUID) const;
    const std::vector<DicomdirMedia::Object>* ObjectsOf(const std::string& studyInstanceUID) const;
    const DicomdirMedia::Object* FindObject(const std::string& studyInstanceUID,
                                            const std::string& sopInstanceUID) const;
    bool IsEmpty() const noexcept { return m_media.empty(); }

private:
    // The medium that lists the study first; null when none does.
    const DicomdirMedia* MediumOf(const std::string& studyInstanceUID) const;

    std::vector<std::unique_ptr<DicomdirMedia>> m_media;
};

}  // namespace LocalStudies

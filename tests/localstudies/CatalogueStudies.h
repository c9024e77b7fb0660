#pragma once
// A catalogue's worth of generated studies, the same records on every run: patient names of
// sixteen families (several with letters beyond ASCII) with a number and a given name, six-digit
// patient IDs, ten years of study dates from 1 January 2000, each study "CT" with its own UID.
#include "dicom/STUDY.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace cataloguetest {

inline constexpr int kCatalogueStudies = 100000;
inline constexpr std::int32_t kFirstStudyDay = 2451545; // 1 January 2000

inline std::vector<STUDY> MakeCatalogueStudies(int count = kCatalogueStudies)
{
    static const char* const families[] = {"Novák",   "Svoboda", "Dvořák",    "Černý",       "Müller",  "Smith",
                                           "O'Brien", "Nguyen",  "García",    "Kowalski",    "Schmidt", "Rossi",
                                           "Jansen",  "Lefèvre", "Andersson", "Papadopoulos"};
    static const char* const given[] = {"Jan", "Marie", "Petr", "Jana", "Tomáš", "Eva", "Anna", "Jiří"};
    std::mt19937 random(20240229);
    std::vector<STUDY> studies(static_cast<std::size_t>(count < 0 ? 0 : count));
    for (std::size_t i = 0; i < studies.size(); ++i) {
        STUDY& study = studies[i];
        study.studyInstanceUID = "1.2.826.0.1.3680043.9." + std::to_string(i + 1);
        study.patientName = families[random() % 16];
        study.patientName.append(std::to_string(random() % 1000));
        study.patientName.append("^");
        study.patientName.append(given[random() % 8]);
        study.patientID = std::to_string(100000 + random() % 900000);
        study.accessionNumber = std::to_string(i).insert(0, 1, 'A');
        study.modality = "CT";
        study.studyDate = kFirstStudyDay + static_cast<std::int32_t>(random() % 3650);
    }
    return studies;
}

}

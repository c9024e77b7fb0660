#pragma once
// A CT study made from pydicom's CT_small.dcm for the retrieval tests: new study, series and
// instance UIDs (below the test root 1.2.826.0.1.3680043.10.2), the series numbered from 1, the
// instances numbered and positioned 1 mm apart along the slice normal, everything else as the
// sample has it, in explicit little endian with sequences of explicit length and no trailing
// padding.
#include <filesystem>
#include <string>
#include <vector>

namespace netpeers {

struct CtStudyFiles {
    std::string studyInstanceUID;
    struct Series {
        std::string seriesInstanceUID;
        std::vector<std::string> sopInstanceUIDs;
        std::vector<std::filesystem::path> files;
    };
    std::vector<Series> series;
    std::string error; // what could not be made; empty when all files were written

    std::size_t ObjectCount() const;
    std::vector<std::filesystem::path> AllFiles() const;
};

// Writes `seriesCount` series of `perSeries` objects into `folder`; `tag` tells studies made by
// one test program apart (it becomes part of their UIDs, so use small numbers).
CtStudyFiles MakeCtStudy(const std::filesystem::path& folder, int tag, int seriesCount, int perSeries);

// The UID of CT_small.dcm's class.
inline constexpr char kCtImageStorage[] = "1.2.840.10008.5.1.4.1.1.2";

}

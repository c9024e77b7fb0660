#pragma once
// The files of pydicom's dicomdirtests folders, which the studies-list checks file into a local
// store: the three patient folders, 31 files of two patients and six studies (DoeStudiesStore.h
// describes them). The test program's target names pydicom's test files folder with
// QV_PYDICOM_TEST_FILES (target_compile_definitions).
#ifndef QV_PYDICOM_TEST_FILES
#error "a test program that reads the dicomdirtests files names pydicom's test files with QV_PYDICOM_TEST_FILES"
#endif
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <vector>

namespace browsertest {

inline const std::filesystem::path kDoeFolder = std::filesystem::path(QV_PYDICOM_TEST_FILES) / "dicomdirtests";
inline constexpr std::size_t kDoeFileCount = 31;

// Doe^Peter's MR "Carotids" of 2003-05-05 05:07:43, the newest of the six studies.
inline constexpr char kPeterCarotidsUid[] = "1.3.6.1.4.1.5962.1.1.0.0.0.1196533885.18148.0.427";

// The files of the three patient folders, in the order of their paths.
inline std::vector<std::filesystem::path> DoeStudyFiles()
{
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"77654033", "98892001", "98892003"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kDoeFolder / folder)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}

#pragma once
// Series for the synchronisation tests, imported through the study model: pydicom's MR700
// (radial MR planes at several angles), MR2 (one image in each of three orientations), and
// copies of CT5N and of other files changed with dcmodify at test time (tilted, given a sequence
// name), each copy with SOP instance UIDs of its own.
#include "tests/CommandOutput.h"
#include "tests/workspace/SegmentImportFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace workspacetest {

inline const std::string kSyncTestFiles = std::string(QV_PYDICOM_TEST_FILES) + "/dicomdirtests/";
// Seven radial planes through one axis, echo time 6, no sequence name.
inline const std::string kMR700Folder = kSyncTestFiles + "98892003/MR700/";
inline const std::vector<std::string> kMR700Files = {"4467", "4528", "4558", "4588", "4618", "4648", "4678"};
// One series of a coronal, an axial and a sagittal image, echo time 12.5, no sequence name.
inline const std::string kMR2Folder = kSyncTestFiles + "98892003/MR2/";
inline const std::vector<std::string> kMR2Files = {"4950", "4981", "5011"};

class SyncSeriesFixture : public SegmentImportFixture {
protected:
    SeriesPtr ImportMR700() { return ImportFiles(kMR700Folder, kMR700Files); }
    SeriesPtr ImportMR2() { return ImportFiles(kMR2Folder, kMR2Files); }

    // Copies of the files changed by the dcmodify modifications (each "-m '(gggg,eeee)=value'" or
    // "-i ..."), written to the scratch folder under `tag`; their one series, or null.
    SeriesPtr ImportModifiedCopies(const std::string& folder, const std::vector<std::string>& names,
                                   const std::string& tag, const std::string& modifications)
    {
        std::vector<std::string> copies;
        for (const std::string& name : names) {
            const std::string copy = raw.File(tag + "-" + name);
            std::error_code error;
            std::filesystem::create_directories(std::filesystem::path(copy).parent_path(), error);
            std::filesystem::copy_file(folder + name, copy, std::filesystem::copy_options::overwrite_existing, error);
            EXPECT_FALSE(error) << copy;
            const std::string output =
                qvtest::CommandOutput("dcmodify -nb -gin " + modifications + " '" + copy + "' 2>&1 && echo ok");
            EXPECT_NE(output.find("ok"), std::string::npos) << output;
            copies.push_back(tag + "-" + name);
        }
        return ImportFiles(raw.File(""), copies);
    }

    // CT5N turned by `degrees` about the patient's x axis (the rows stay, the columns turn towards
    // the head), as a series of a study of its own.
    SeriesPtr ImportTiltedCT5N(double degrees, const std::string& tag)
    {
        const double angle = degrees * std::numbers::pi / 180.0;
        char orientation[128];
        std::snprintf(orientation, sizeof orientation, "1\\0\\0\\0\\%.9f\\%.9f", std::cos(angle), std::sin(angle));
        // UIDs hold digits only: the angle (in tenths of a degree, from -360) names the series and study.
        const std::string uidRoot =
            "1.2.826.0.1.3680043.10.543.7." + std::to_string(std::lround((degrees + 360.0) * 10.0));
        return ImportModifiedCopies(kCT5NFolder, kCT5NFiles, tag,
                                    "-m '(0020,0037)=" + std::string(orientation) + "' -m '(0020,000e)=" + uidRoot +
                                        ".1' -m '(0020,000d)=" + uidRoot + ".2'");
    }
};

}

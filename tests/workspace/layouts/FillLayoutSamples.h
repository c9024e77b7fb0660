#pragma once
// The open studies the fill tests take their series from: pydicom's CT_small and MR_small, each
// in its study, with copies made at test time by dcmodify: CT_small as a second series of its
// study whose SOP class is the private class no layout view shows, and MR_small as a second
// series of the MR study.
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/CommandOutput.h"
#include "tests/workspace/SegmentImportFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace filllayouttest {

inline const std::string kSampleFolder = std::string(QV_PYDICOM_TEST_FILES) + "/";
inline const std::string kCtStudyUid = "1.3.6.1.4.1.5962.1.2.1.20040119072730.12322";
inline const std::string kMrStudyUid = "1.3.6.1.4.1.5962.1.2.4.20040826185059.5457";
inline const std::string kCtSeriesUid = "1.3.6.1.4.1.5962.1.3.1.1.20040119072730.12322";
inline const std::string kMrSeriesUid = "1.3.6.1.4.1.5962.1.3.4.1.20040826185059.5457";
inline const std::string kPrivateSeriesUid = "1.2.826.0.1.3680043.10.543.128.1";
inline const std::string kSecondMrSeriesUid = "1.2.826.0.1.3680043.10.543.128.2";
inline const std::string kPrivateSopClassUid = "1.3.6.1.4.1.32473.1.13";

class FillSampleStudies : public workspacetest::SegmentImportFixture {
protected:
    // Stores and opens the four series; false when a step failed.
    [[nodiscard]] bool OpenSamples()
    {
        const std::string privateCopy =
            Modified("CT_small.dcm", "fill-private.dcm",
                     "-i '(0008,0016)=" + kPrivateSopClassUid + "' -i '(0020,000e)=" + kPrivateSeriesUid +
                         "' -i '(0008,0018)=1.2.826.0.1.3680043.10.543.128.11'" + " -i '(0020,0011)=2'");
        const std::string secondMr =
            Modified("MR_small.dcm", "fill-second-mr.dcm",
                     "-i '(0020,000e)=" + kSecondMrSeriesUid + "' -i '(0008,0018)=1.2.826.0.1.3680043.10.543.128.12'" +
                         " -i '(0020,0011)=2'");
        if (privateCopy.empty() || secondMr.empty())
            return false;
        return OpenStudy({kSampleFolder + "CT_small.dcm", privateCopy}) &&
               OpenStudy({kSampleFolder + "MR_small.dcm", secondMr});
    }

    // The open series of that instance UID, or null.
    static workspacetest::SeriesPtr SeriesOf(const std::string& seriesUid)
    {
        const StudiesContainer_C::SnapshotPtr studies = OpenStudies().GetStudies();
        for (const auto& study : *studies) {
            for (const workspacetest::SeriesPtr& series : study->GetSeriesDict().GetSeriesList(false)) {
                if (series->GetSeriesUID() == seriesUid)
                    return series;
            }
        }
        return nullptr;
    }

    static workspacetest::ImagePtr FirstImageOf(const workspacetest::SeriesPtr& series)
    {
        const auto images = series ? series->GetImageList() : nullptr;
        return images ? images->GetFirst() : nullptr;
    }

private:
    // A copy of the sample changed by the dcmodify modifications; its path, empty on failure.
    std::string Modified(const std::string& sample, const std::string& name, const std::string& modifications)
    {
        const std::string copy = raw.File(name);
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(copy).parent_path(), error);
        std::filesystem::copy_file(kSampleFolder + sample, copy, std::filesystem::copy_options::overwrite_existing,
                                   error);
        EXPECT_FALSE(error) << copy;
        const std::string output =
            qvtest::CommandOutput("dcmodify -nb " + modifications + " '" + copy + "' 2>&1 && echo ok");
        EXPECT_NE(output.find("ok"), std::string::npos) << output;
        return error || output.find("ok") == std::string::npos ? std::string() : copy;
    }

    bool OpenStudy(const std::vector<std::string>& paths)
    {
        std::vector<std::string> uids;
        std::string studyUid;
        for (const std::string& path : paths) {
            const auto object = Store(path);
            EXPECT_TRUE(object) << path;
            if (!object)
                return false;
            uids.push_back(object->GetSOPInstanceUID());
            studyUid = object->GetStudyInstanceUID();
        }
        return LoadStudy(studyUid, uids) != nullptr;
    }
};

}

#pragma once
// The series of the dimension row tests, imported through the study model: four copies of
// pydicom's MR_small, changed with dcmodify at test time to two slice positions (z 6.6406 and
// 11.6406) with two echo times (10 and 20) each. The study model numbers them (slice, echo), so
// the series splits in both dimensions once it is split by plane position, as the main frame
// does after loading. CT5N, CT2 and CT2N come from the fusion fixture for a
// fusion record.
#include "tests/CommandOutput.h"
#include "tests/workspace/FusionImportFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace edgestest {

class DimensionSeriesFixture : public workspacetest::FusionImportFixture {
protected:
    void SetUp() override
    {
        FusionImportFixture::SetUp();
        dimensions = ImportEchoPairs();
        ASSERT_TRUE(dimensions);
        // As the main frame does once a study is loaded.
        ASSERT_TRUE(dimensions->SplitByPlanePosition());
    }

    utility::intrusive_ptr<odm::SeriesBase_C> ImportEchoPairs()
    {
        const std::string source = std::string(QV_PYDICOM_TEST_FILES) + "/MR_small.dcm";
        std::vector<std::string> copies;
        for (int i = 0; i < 4; ++i) {
            const std::string name = "echo-" + std::to_string(i);
            const std::string copy = raw.File(name);
            std::error_code error;
            std::filesystem::create_directories(std::filesystem::path(copy).parent_path(), error);
            std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing, error);
            EXPECT_FALSE(error) << copy;
            const std::string z = i / 2 == 0 ? "6.6406" : "11.6406";
            const std::string echo = i % 2 == 0 ? "10" : "20";
            const std::string modifications = "-m '(0018,0081)=" + echo + "' -m '(0020,0032)=-83.9063\\-91.2000\\" + z +
                                              "' -m '(0020,0013)=" + std::to_string(i + 1) + "'";
            const std::string output =
                qvtest::CommandOutput("dcmodify -nb -gin " + modifications + " '" + copy + "' 2>&1 && echo ok");
            EXPECT_NE(output.find("ok"), std::string::npos) << output;
            copies.push_back(name);
        }
        return ImportFiles(raw.File(""), copies);
    }

    utility::intrusive_ptr<odm::SeriesBase_C> dimensions;
};

}

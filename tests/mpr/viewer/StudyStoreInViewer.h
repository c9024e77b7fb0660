#pragma once
// The start the viewer checks of the sections and projections share: an emptied folder beside
// this program for the screenshots, and the viewer on the made store's study with the series'
// first slice on the screen in the selected image view.
#include "tests/TestProgramPaths.h"
#include "tests/ViewerWithStudy.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace mprtest {

// The folder `name` beside this program, emptied of what an earlier run kept.
inline std::filesystem::path EmptyFolderBesideThisProgram(const char* name)
{
    const std::filesystem::path folder = qvtest::BesideThisProgram(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The viewer started on the store's study: the selected image view in `image`, once it shows
// the series' first slice.
inline ::testing::AssertionResult StartOnFirstSlice(qvtest::Session& session, const qvtest::StudyStore& store,
                                                    std::uint64_t& image)
{
    if (!session.Start({"/localstudies", store.folder.string(), "/openstudy", store.seriesStudyUID}))
        return ::testing::AssertionFailure() << "the viewer did not start";
    image = session.SelectedView();
    if (image == 0)
        return ::testing::AssertionFailure() << "no selected image view" << session.Viewer().Log();
    std::string seen;
    if (!session.ShowsSlice(image, 0, seen))
        return ::testing::AssertionFailure() << seen;
    return ::testing::AssertionSuccess();
}

}

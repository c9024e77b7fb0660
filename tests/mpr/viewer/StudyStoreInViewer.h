#pragma once
// The start the viewer checks of the sections and projections share: the viewer on the made
// store's study with the series' first slice on the screen in the selected image view.
#include "tests/ViewerWithStudy.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace mprtest {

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

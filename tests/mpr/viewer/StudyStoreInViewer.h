#pragma once
// The start the viewer checks of the sections and projections share: the viewer on the made
// store's study with the series' first slice on the screen in the selected image view; and the
// poll of the viewer against one deadline for a whole run.
#include "tests/ViewerWithStudy.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace mprtest {

// One deadline for the whole run: the polls of a check share it instead of each taking a patience.
using Deadline = std::chrono::steady_clock::time_point;
inline bool PollUntil(Deadline deadline, const std::function<bool()>& done)
{
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // a poll of the other process
    }
    return true;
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

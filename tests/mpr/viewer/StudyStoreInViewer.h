#pragma once
// The steps the viewer checks of the sections and projections share: the viewer on the made
// store's study with the series' first slice on the screen in the selected image view, the series
// a view shows, and the main frame's projection command run to its end.
#include "tests/ViewerWithStudy.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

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

// One deadline for a whole run: the polls below share it instead of each taking a patience.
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

inline std::string ShownSeries(qvtest::Session& session, std::uint64_t view)
{
    return session.Description(view)["viewState"]["viewContext"]["SeriesInstanceUID"].asString();
}

inline bool ProjectionProgressShown(qvtest::Session& session)
{
    Json::Value windows;
    if (!session.Viewer().TryAsk("windows", windows))
        return false;
    for (const Json::Value& window : windows["windows"]) {
        if (window["text"].asString().rfind("Computing the projection", 0) == 0 && window["visible"].asBool())
            return true;
    }
    return false;
}

// Runs the projection command on the active view and waits for its progress window to come and
// go.
inline ::testing::AssertionResult Project(qvtest::Session& session, Deadline deadline)
{
    const std::string action =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_MIP_DISPLAY","post":true})");
    if (action.find("\"ok\"") == std::string::npos)
        return ::testing::AssertionFailure() << "the command is refused: " << action;
    if (!PollUntil(deadline, [&] { return ProjectionProgressShown(session); }))
        return ::testing::AssertionFailure() << "no progress window";
    if (!PollUntil(deadline, [&] { return !ProjectionProgressShown(session); }))
        return ::testing::AssertionFailure() << "the progress window stays";
    return ::testing::AssertionSuccess();
}
}

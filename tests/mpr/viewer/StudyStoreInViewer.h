#pragma once
// The steps the viewer checks of the sections and projections share: the viewer on the made
// store's study with the series' first slice on the screen in the selected image view, the series
// a view shows, the greys the file's window gives the slices' values along a screen row, the
// projection's progress window, and the main frame's projection command run to its end.
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mprtest {

// The stored values of slice `slice` (from 1) of the store's series of `seriesSlices` slices, as
// signed samples of the phantom's size row by row; empty, with a failure, when it cannot be read.
inline std::vector<Sint16> StoredSlice(const qvtest::StudyStore& store, int seriesSlices, int slice)
{
    char name[16];
    std::snprintf(name, sizeof name, "IM%03d", slice);
    DcmFileFormat file;
    const Uint16* samples = nullptr;
    unsigned long count = 0;
    const std::filesystem::path path = store.folder / "DATA" / ("CT" + std::to_string(seriesSlices)) / name;
    if (file.loadFile(path.c_str()).bad() ||
        file.getDataset()->findAndGetUint16Array(DCM_PixelData, samples, &count).bad() || samples == nullptr ||
        count != static_cast<unsigned long>(qvtest::SlicePhantom::kSize) * qvtest::SlicePhantom::kSize) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return std::vector<Sint16>(samples, samples + count);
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

// One deadline for a whole run: its waits share it instead of each taking a patience.
using Deadline = std::chrono::steady_clock::time_point;

// The grey of a value through the linear window function of a window (the file's unless given).
inline double WindowGrey(double value, double centre = qvtest::SlicePhantom::kWindowCentre,
                         double width = qvtest::SlicePhantom::kWindowWidth)
{
    return std::clamp(((value - (centre - 0.5)) / (width - 1) + 0.5) * 255.0, 0.0, 255.0);
}

// The probes at screen x of row y of the shot whose pixel is not grey within 2 of the expected
// grey of the volume's place that x shows, the first ten written out; empty when all match.
inline std::string RowGreyMismatches(const qvtest::Screenshot& shot, const std::vector<int>& probes, int y,
                                     const std::function<double(int)>& volumeRow,
                                     const std::function<double(double)>& expected)
{
    std::string mismatches;
    int reported = 0;
    for (const int x : probes) {
        const COLORREF colour = shot.At(x, y);
        const double grey = expected(volumeRow(x));
        if (qvtest::IsGrey(colour) && std::fabs(qvtest::Grey(colour) - grey) <= 2.0)
            continue;
        if (reported++ < 10)
            mismatches += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + "), the volume's place " +
                          std::to_string(volumeRow(x)) + ": " + qvtest::Hex(colour) + " instead of grey " +
                          std::to_string(grey);
    }
    if (reported > 10)
        mismatches += "\n  and " + std::to_string(reported - 10) + " more";
    return mismatches;
}

// Waits until the screen's pixel at each probe x of row y is grey, within 2 of the expected grey
// of the volume's place that x shows; false after the wait, with the first mismatches written out.
inline bool WaitForRowGreys(const std::vector<int>& probes, int y, const std::function<double(int)>& volumeRow,
                            const std::function<double(double)>& expected, std::string& mismatches)
{
    return qvtest::WaitUntil([&] {
        mismatches = RowGreyMismatches(qvtest::TakeScreenshot(), probes, y, volumeRow, expected);
        return mismatches.empty();
    });
}

inline std::string ShownSeries(qvtest::Session& session, std::uint64_t view)
{
    return session.Description(view)["viewState"]["viewContext"]["SeriesInstanceUID"].asString();
}

// The progress window of the projection among the program's top-level windows; 0 while none.
// Its caption starts with the job's text (the window adds an ellipsis).
inline std::uint64_t ProjectionProgressWindow(qvtest::Session& session)
{
    Json::Value windows;
    if (!session.Viewer().TryAsk("windows", windows))
        return 0;
    for (const Json::Value& window : windows["windows"]) {
        if (window["text"].asString().rfind("Computing the projection", 0) == 0 && window["visible"].asBool())
            return window["hwnd"].asUInt64();
    }
    return 0;
}

// Runs the projection command on the active view and waits for its progress window to come and
// go.
inline ::testing::AssertionResult Project(qvtest::Session& session, Deadline deadline)
{
    const std::string action =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_MIP_DISPLAY","post":true})");
    if (action.find("\"ok\"") == std::string::npos)
        return ::testing::AssertionFailure() << "the command is refused: " << action;
    if (!qvtest::WaitUntil(deadline, [&] { return ProjectionProgressWindow(session) != 0; }))
        return ::testing::AssertionFailure() << "no progress window";
    if (!qvtest::WaitUntil(deadline, [&] { return ProjectionProgressWindow(session) == 0; }))
        return ::testing::AssertionFailure() << "the progress window stays";
    return ::testing::AssertionSuccess();
}
}

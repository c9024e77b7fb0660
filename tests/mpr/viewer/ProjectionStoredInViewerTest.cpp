// The rotating projection in the viewer the tree builds, run to its end on an Xvfb screen: the
// store's CT series open in an image view, the main frame's maximum-projection command shows its
// progress window until the job is done, and the view then shows the new series of the stored
// projection (the screenshot stays as "projection-shown.png" in "projection-stored-screens"
// beside this program). The command once more shows the same series and stores nothing new.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/mpr/viewer/StudyStoreInViewer.h"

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
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The files of the store's folder: its catalogue, the studies' folders and object lists, and
// the objects it files. (What it keeps is encrypted, so the files are counted, not read; the
// work folder's other files, the viewer's logs among them, are left out.)
std::size_t StoreFileCount(const fs::path& folder)
{
    std::size_t count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        count += it->is_regular_file() ? 1 : 0;
    return count;
}

using mprtest::Deadline;
using mprtest::Project;
using mprtest::ShownSeries;

// The largest stored value of each column of one slice of the store's series.
std::vector<int> ColumnMaxima(const qvtest::StudyStore& store, int slice)
{
    const std::vector<Sint16> samples = mprtest::StoredSlice(store, qvtest::SlicePhantom::kSlices, slice);
    if (samples.empty())
        return {};
    constexpr int kSize = qvtest::SlicePhantom::kSize;
    std::vector<int> maxima(kSize, -32768);
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            maxima[column] = std::max<int>(maxima[column], samples[row * kSize + column]);
    return maxima;
}

// The window the program gives a CT projection (the view's overlay shows it as "W: 4096 L:
// 1024"), in the rescaled values of the source: its stored values are the Hounsfield values +
// 1024, as CT_small's.
constexpr double kProjectionWindowCentre = 1024.0;
constexpr double kProjectionWindowWidth = 4096.0;
constexpr double kSourceSlope = 1.0;
constexpr double kSourceIntercept = -1024.0;

// The grey level a linear window of `centre` and `width` gives the stored value.
int WindowedGrey(int stored, double slope, double intercept, double centre, double width)
{
    return static_cast<int>(std::lround(mprtest::WindowGrey(stored * slope + intercept, centre, width)));
}

TEST(ProjectionStoredInViewer, TheProjectionIsShownAsANewSeriesAndTheCommandOnceMoreReusesIt)
{
    const qvtest::StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "store");
    ASSERT_TRUE(fs::exists(store.folder / "DICOMDIR"));
    const fs::path screens = qvtest::FreshScreensFolder("projection-stored-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t image = 0;
    ASSERT_TRUE(mprtest::StartOnFirstSlice(session, store, image));
    const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    const std::string source = ShownSeries(session, image);
    ASSERT_FALSE(source.empty()) << platform::WriteJson(session.Description(image));
    qvtest::XDo("mousemove " + qvtest::At(session.Location(image).Centre()));
    qvtest::XDo("click 1");
    const std::size_t filesBefore = StoreFileCount(store.folder);

    ASSERT_TRUE(Project(session, deadline)) << session.Viewer().Log();
    std::string projection;
    ASSERT_TRUE(qvtest::WaitUntil(deadline,
                                  [&] {
                                      projection = ShownSeries(session, image);
                                      return !projection.empty() && projection != source;
                                  }))
        << "the view does not show the new series: " << platform::WriteJson(session.Description(image));
    // The view shows the stored object of the new series, both under the program's roots.
    const Json::Value shown = session.Description(image);
    const std::string shownObject = shown["viewState"]["viewContext"]["SOPInstanceUID"].asString();
    EXPECT_EQ(shownObject.rfind("1.3.6.1.4.1.32473.2.5.6.", 0), 0u) << platform::WriteJson(shown);
    EXPECT_EQ(projection.rfind("1.3.6.1.4.1.32473.2.5.5.", 0), 0u) << projection;
    // The store filed the object.
    const std::size_t filesAfter = StoreFileCount(store.folder);
    EXPECT_GT(filesAfter, filesBefore) << "no stored object";

    // What the view shows of frame 0, kept to be looked at: its middle row holds the column
    // maxima of the middle slice (the slice diagonal wide, the line centred), through the
    // object's window. The frame's columns run along the stack's normal from the start point,
    // so its row k is the series' slice k.
    constexpr int kSize = qvtest::SlicePhantom::kSize;
    constexpr int kRows = qvtest::SlicePhantom::kSlices;
    const int frameWidth = static_cast<int>(std::sqrt(2.0) * kSize + 0.5);
    const int offset = (frameWidth - kSize) / 2;
    const int row = kRows / 2;
    // The view shows the frame smaller than its bitmap and smooths between neighbouring columns:
    // a probe is the centre of a run of four equal columns of the enlarged slice whose
    // neighbours as far as three runs on either side show the same grey within one level.
    const std::vector<int> maxima = ColumnMaxima(store, row);
    ASSERT_EQ(maxima.size(), static_cast<std::size_t>(kSize));
    const auto greyOf = [&](int column) {
        return WindowedGrey(maxima[static_cast<std::size_t>(column)], kSourceSlope, kSourceIntercept,
                            kProjectionWindowCentre, kProjectionWindowWidth);
    };
    constexpr int kReach = 3 * 4;
    std::vector<int> columns;
    std::vector<int> expected;
    for (int column = kReach + 2; column + kReach < kSize; column += 4) {
        int lowest = 255;
        int highest = 0;
        for (int near = column - kReach; near <= column + kReach; ++near) {
            lowest = std::min(lowest, greyOf(near));
            highest = std::max(highest, greyOf(near));
        }
        if (highest - lowest <= 1) {
            columns.push_back(column);
            expected.push_back(greyOf(column));
        }
    }
    ASSERT_GE(*std::max_element(expected.begin(), expected.end()) - *std::min_element(expected.begin(), expected.end()),
              20)
        << "the probes do not tell the projection from a flat picture";
    std::string why;
    // The view may still be painting when it names the new series.
    const bool matches = qvtest::WaitUntil(deadline, [&] {
        const std::optional<qvtest::ImagePlace> place = session.PlaceOf(image, frameWidth, kRows);
        if (!place) {
            why = "the view has not painted its bitmap";
            return false;
        }
        const qvtest::Screenshot shot = qvtest::TakeScreenshot();
        why.clear();
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const POINT at = place->At(offset + columns[k], row);
            const int grey = GetRValue(shot.At(at.x, at.y));
            if (std::abs(grey - expected[k]) > 2)
                why += "column " + std::to_string(columns[k]) + " shows " + std::to_string(grey) + ", not " +
                       std::to_string(expected[k]) + "; ";
        }
        return why.empty();
    });
    qvtest::KeepLastScreenshot(screens / "projection-shown.png");
    EXPECT_TRUE(matches) << why;

    ASSERT_TRUE(Project(session, deadline)) << session.Viewer().Log();
    EXPECT_TRUE(qvtest::WaitUntil(deadline, [&] { return ShownSeries(session, image) == projection; }))
        << platform::WriteJson(session.Description(image));
    EXPECT_EQ(StoreFileCount(store.folder), filesAfter) << "the second projection stored another object";

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0);
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}

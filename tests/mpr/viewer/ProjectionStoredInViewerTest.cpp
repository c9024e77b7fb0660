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
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr char kProgressCaption[] = "Computing the projection";

bool ProgressShown(qvtest::Session& session)
{
    Json::Value windows;
    if (!session.Viewer().TryAsk("windows", windows))
        return false;
    for (const Json::Value& window : windows["windows"]) {
        if (window["text"].asString().rfind(kProgressCaption, 0) == 0 && window["visible"].asBool())
            return true;
    }
    return false;
}

// The files below the folder: the store's objects among them.
std::size_t FileCount(const fs::path& folder)
{
    std::size_t count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        count += it->is_regular_file() ? 1 : 0;
    return count;
}

std::string ShownSeries(qvtest::Session& session, std::uint64_t view)
{
    return session.Description(view)["viewState"]["viewContext"]["SeriesInstanceUID"].asString();
}

// The largest stored value of each column of one slice of the store's series.
std::vector<int> ColumnMaxima(const qvtest::StudyStore& store, int slice)
{
    char name[16];
    std::snprintf(name, sizeof name, "IM%03d", slice);
    DcmFileFormat file;
    const Uint16* samples = nullptr;
    unsigned long count = 0;
    const fs::path path = store.folder / "DATA" / ("CT" + std::to_string(qvtest::SlicePhantom::kSlices)) / name;
    if (file.loadFile(path.c_str()).bad() ||
        file.getDataset()->findAndGetUint16Array(DCM_PixelData, samples, &count).bad() || samples == nullptr) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    constexpr int kSize = qvtest::SlicePhantom::kSize;
    std::vector<int> maxima(kSize, -32768);
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            maxima[column] = std::max<int>(maxima[column], static_cast<Sint16>(samples[row * kSize + column]));
    return maxima;
}

// Whether the grey levels rise with the values (a window keeps their order), within two levels,
// for values far enough apart that the view's smoothing between neighbouring columns cannot
// swap them (the program's window of 4096 units gives 16 units a grey level).
constexpr int kDistinctValues = 64;
bool GreysFollowValues(const std::vector<int>& values, const std::vector<int>& greys, std::string& why)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = 0; j < values.size(); ++j) {
            if (values[i] + kDistinctValues < values[j] && greys[i] > greys[j] + 2) {
                why = "value " + std::to_string(values[i]) + " shows " + std::to_string(greys[i]) + ", value " +
                      std::to_string(values[j]) + " shows " + std::to_string(greys[j]);
                return false;
            }
        }
    }
    return true;
}

// Runs the command on the active view and waits for its progress window to come and go.
::testing::AssertionResult Project(qvtest::Session& session)
{
    const std::string action =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_MIP_DISPLAY","post":true})");
    if (action.find("\"ok\"") == std::string::npos)
        return ::testing::AssertionFailure() << "the command is refused: " << action;
    if (!qvtest::WaitUntil([&] { return ProgressShown(session); }))
        return ::testing::AssertionFailure() << "no progress window";
    // A long job: the progress window is watched over several patiences.
    for (int round = 0; round < 10; ++round) {
        if (qvtest::WaitUntil([&] { return !ProgressShown(session); }))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the progress window stays";
}

TEST(ProjectionStoredInViewer, TheProjectionIsShownAsANewSeriesAndTheCommandOnceMoreReusesIt)
{
    const qvtest::StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "store");
    ASSERT_TRUE(fs::exists(store.folder / "DICOMDIR"));
    const fs::path screens = qvtest::FreshScreensFolder("projection-stored-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t image = 0;
    ASSERT_TRUE(mprtest::StartOnFirstSlice(session, store, image));
    const std::string source = ShownSeries(session, image);
    ASSERT_FALSE(source.empty()) << platform::WriteJson(session.Description(image));
    qvtest::XDo("mousemove " + qvtest::At(session.Location(image).Centre()));
    qvtest::XDo("click 1");
    const std::size_t filesBefore = FileCount(qvtest::WorkFolder());

    ASSERT_TRUE(Project(session)) << session.Viewer().Log();
    std::string projection;
    ASSERT_TRUE(qvtest::WaitUntil([&] {
        projection = ShownSeries(session, image);
        return !projection.empty() && projection != source;
    })) << "the view does not show the new series: " << platform::WriteJson(session.Description(image));
    // The view shows the stored object of the new series, both under the program's roots.
    const Json::Value shown = session.Description(image);
    EXPECT_EQ(shown["viewState"]["viewContext"]["SOPInstanceUID"].asString().rfind("1.3.6.1.4.1.32473.2.5.6.", 0), 0u)
        << platform::WriteJson(shown);
    EXPECT_EQ(projection.rfind("1.3.6.1.4.1.32473.2.5.5.", 0), 0u) << projection;
    const std::size_t filesAfter = FileCount(qvtest::WorkFolder());
    EXPECT_GT(filesAfter, filesBefore) << "no stored object";
    // What the view shows of frame 0, kept to be looked at: a row of it holds the column maxima of
    // its slice (the slice diagonal wide, the line centred), in the order the window keeps. The
    // middle row is the middle slice, counted from either end of the series.
    constexpr int kSize = qvtest::SlicePhantom::kSize;
    constexpr int kRows = qvtest::SlicePhantom::kSlices;
    const int width = static_cast<int>(std::sqrt(2.0) * kSize + 0.5);
    const int offset = (width - kSize) / 2;
    const int row = kRows / 2;
    // The centre of every third run of four equal columns of the enlarged slice.
    std::vector<int> columns;
    for (int column = 2; column < kSize; column += 4 * 3)
        columns.push_back(column);
    std::vector<std::vector<int>> candidates;
    for (const int slice : {row, kRows - 1 - row}) {
        const std::vector<int> maxima = ColumnMaxima(store, slice);
        ASSERT_EQ(maxima.size(), static_cast<std::size_t>(kSize));
        std::vector<int> values;
        for (const int column : columns)
            values.push_back(maxima[static_cast<std::size_t>(column)]);
        candidates.push_back(std::move(values));
    }
    std::string why;
    // The view may still be painting when it names the new series.
    const bool follows = qvtest::WaitUntil([&] {
        const std::optional<qvtest::ImagePlace> place = session.PlaceOf(image, width, kRows);
        if (!place) {
            why = "the view has not painted its bitmap";
            return false;
        }
        const qvtest::Screenshot shot = qvtest::TakeScreenshot();
        std::vector<int> greys;
        for (const int column : columns) {
            const POINT at = place->At(offset + column, row);
            greys.push_back(GetRValue(shot.At(at.x, at.y)));
        }
        if (*std::max_element(greys.begin(), greys.end()) - *std::min_element(greys.begin(), greys.end()) <= 20) {
            why = "the view shows no projection";
            return false;
        }
        for (const std::vector<int>& values : candidates) {
            if (GreysFollowValues(values, greys, why))
                return true;
        }
        return false;
    });
    qvtest::KeepLastScreenshot(screens / "projection-shown.png");
    EXPECT_TRUE(follows) << why;

    ASSERT_TRUE(Project(session)) << session.Viewer().Log();
    EXPECT_TRUE(qvtest::WaitUntil([&] { return ShownSeries(session, image) == projection; }))
        << platform::WriteJson(session.Description(image));
    EXPECT_EQ(FileCount(qvtest::WorkFolder()), filesAfter) << "the second projection stored another object";

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0);
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}

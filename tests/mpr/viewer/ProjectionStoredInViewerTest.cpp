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

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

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
    // What the view shows of frame 0, kept to be looked at.
    (void)qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "projection-shown.png");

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

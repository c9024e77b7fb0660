// The rotating projection in the viewer the tree builds, on an Xvfb screen: the store's 200-slice
// 512 x 512 CT series open in an image view, the main frame's maximum-projection command shows
// the progress window with the projection's caption while the job runs (the screenshot stays as
// "projection-progress.png" in "projection-viewer-screens" beside this program); its Cancel
// button, pressed with the mouse, closes it, the program keeps answering, and the study holds no
// new series.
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

// The window below `window` whose text is `text`; 0 when there is none.
std::uint64_t DescendantWithText(qvtest::Session& session, std::uint64_t window, const std::string& text)
{
    for (const Json::Value& child : session.Descendants(window)) {
        if (child["text"].asString() == text)
            return child["hwnd"].asUInt64();
    }
    return 0;
}

// Whether the Cancel button of the progress window still takes a press; false once it went.
bool CancelEnabled(qvtest::Session& session, std::uint64_t window)
{
    for (const Json::Value& child : session.Descendants(window)) {
        if (child["text"].asString() == "Cancel")
            return child["enabled"].asBool();
    }
    return false;
}

// The series of the open studies.
std::size_t SeriesCount(qvtest::Session& session)
{
    const std::string reply = session.Viewer().Command(session.Frame(), "LOADED_STUDIES", "{}");
    std::size_t count = 0;
    for (std::size_t at = reply.find("eriesInstanceUID"); at != std::string::npos;
         at = reply.find("eriesInstanceUID", at + 1))
        ++count;
    return count;
}

TEST(ProjectionJobInViewer, TheProgressWindowOfTheProjectionShowsAndItsCancelEndsTheJobWithoutNewSeries)
{
    const qvtest::StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "store");
    ASSERT_TRUE(fs::exists(store.folder / "DICOMDIR"));
    const fs::path screens = qvtest::FreshScreensFolder("projection-viewer-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t image = 0;
    ASSERT_TRUE(mprtest::StartOnFirstSlice(session, store, image));
    const std::size_t seriesBefore = SeriesCount(session);
    // A click makes the image view the active one, whose selection the command projects.
    qvtest::XDo("mousemove " + qvtest::At(session.Location(image).Centre()));
    qvtest::XDo("click 1");

    // What the screen shows where the progress window will come, to see when it is drawn.
    const qvtest::Screenshot before = qvtest::TakeScreenshot();

    // The command runs the job behind a modal window: it is posted, so that the program answers
    // while the window shows.
    const std::string action =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_MIP_DISPLAY","post":true})");
    ASSERT_NE(action.find("\"ok\""), std::string::npos) << "the command is refused: " << action;
    std::uint64_t progress = 0;
    ASSERT_TRUE(qvtest::WaitUntil([&] { return (progress = mprtest::ProjectionProgressWindow(session)) != 0; }))
        << "no progress window" << session.Viewer().Log();
    qvtest::ScreenRect button;
    ASSERT_TRUE(qvtest::WaitUntil([&] {
        const std::uint64_t cancel = DescendantWithText(session, progress, "Cancel");
        button = cancel != 0 ? session.Location(cancel) : qvtest::ScreenRect{};
        return button.HasRoom();
    })) << "the progress window has no Cancel button on the screen";
    // The window is on the screen once the button's middle is no longer what was there before.
    const POINT middle = button.Centre();
    const bool drawn = qvtest::WaitUntil(
        [&] { return qvtest::TakeScreenshot().At(middle.x, middle.y) != before.At(middle.x, middle.y); });
    qvtest::KeepLastScreenshot(screens / "projection-progress.png");
    ASSERT_TRUE(drawn) << "the progress window is not drawn";

    qvtest::XDo("mousemove " + qvtest::At(middle));
    qvtest::XDo("click 1");
    // The press is taken when the button goes disabled at once; the window goes when the job
    // has stopped.
    EXPECT_TRUE(qvtest::WaitUntil([&] {
        const std::uint64_t shown = mprtest::ProjectionProgressWindow(session);
        return shown == 0 || !CancelEnabled(session, shown);
    })) << "the Cancel button does not take the press";
    EXPECT_TRUE(qvtest::WaitUntil([&] { return mprtest::ProjectionProgressWindow(session) == 0; }))
        << "the progress window stays";

    const std::string idle = session.Viewer().Command(session.Frame(), "IDLE_COUNTER", "{}");
    EXPECT_NE(idle.find("\"counter\""), std::string::npos) << "the program does not answer: " << idle;
    EXPECT_EQ(SeriesCount(session), seriesBefore) << "the cancelled projection left a series";

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0);
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}

// The studies explorer in the viewer the tree builds, on an Xvfb screen of 1280 x 1024: the viewer
// starts with a fresh home on a local store that holds pydicom's dicomdirtests studies and offers
// the explorer by itself. The explorer's search page lists the six studies, newest first; a double
// click on the first row opens Doe^Peter's "Carotids" study and closes the explorer; the open
// command brings the explorer back over the open study, and Escape closes it again. The end of the
// desktop session while the explorer shows ends the viewer cleanly. The screenshots stay as PNG files in "studies-explorer-screens" beside this program.
#include "dicom/STUDY.h"
#include "dicom/StudyQuery.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/browser/DoeStudyFiles.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/localstudies/TestOptions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace studies_explorer_in_viewer_test {

namespace fs = std::filesystem;
using qvtest::ScreenRect;
using qvtest::Screenshot;
using qvtest::Session;

constexpr int kStudiesListId = 11007;
constexpr int kStudiesInStore = 6;
// The list's leading column shows a study's state, no text.
constexpr int kStateColumnWidth = 20;
// The strip of the list read for rows of text, in pixels right of the list's left edge.
constexpr int kStripLeft = 100;
constexpr int kStripRight = 160;
// Where a row is clicked, right of the list's left edge: past the state column, in the strip.
constexpr int kClickLeft = 100;

const fs::path& ScreensFolder()
{
    static const fs::path folder = qvtest::BesideThisProgram("studies-explorer-screens");
    return folder;
}

void KeepScreen(const std::string& name)
{
    int status = 0;
    qvtest::Run("import -window root png:'" + (ScreensFolder() / (name + ".png")).string() + "'", status);
    EXPECT_EQ(status, 0) << name;
}

// The local store the viewer opens with --localstudies: the dicomdirtests files filed with the
// store's own calls. The viewer keeps its store as a temporary one, whose object files lie in the
// user's private temporary folder under a name of the store folder's identity, so the store is
// made the same way; those files go with this object.
class DoeLocalStore {
public:
    explicit DoeLocalStore(fs::path folder) : m_folder(std::move(folder)) {}
    ~DoeLocalStore()
    {
        std::error_code error;
        if (!m_objectRoot.empty())
            fs::remove_all(m_objectRoot, error);
    }
    DoeLocalStore(const DoeLocalStore&) = delete;
    DoeLocalStore& operator=(const DoeLocalStore&) = delete;

    // Files the 31 files and closes the store; a failure fails the test.
    void Make()
    {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        const utility::intrusive_ptr<TestOptions> options(new TestOptions(m_folder));
        options->temporaryStore = true;
        const utility::intrusive_ptr<LocalStudies::Studies> store(new LocalStudies::Studies(options, nullptr));
        int status = 0;
        ASSERT_TRUE(store->Open(&status)) << "status " << status;
        m_objectRoot = store->GetObjectRoot();
        const std::vector<fs::path> files = browsertest::DoeStudyFiles();
        ASSERT_EQ(files.size(), browsertest::kDoeFileCount);
        for (const fs::path& file : files) {
            const utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
            ASSERT_TRUE(object->CreateFromFile(file, false)) << file;
            ASSERT_TRUE(store->AddObject(object, 1, 0)) << file;
        }
        std::vector<STUDY> studies;
        ASSERT_TRUE(store->FindStudies(studies, StudyQuery{}, nullptr));
        ASSERT_EQ(studies.size(), static_cast<std::size_t>(kStudiesInStore));
        store->Close();
    }

    const fs::path& Folder() const { return m_folder; }

private:
    fs::path m_folder;
    fs::path m_objectRoot;
};

std::string ControlNameOf(Session& session, std::uint64_t window)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("controlname " + std::to_string(window) + " 256", reply))
        return {};
    return reply["text"].asString();
}

// The visible children of `window`.
std::vector<Json::Value> ShownChildren(Session& session, std::uint64_t window)
{
    std::vector<Json::Value> shown;
    Json::Value reply;
    if (!session.Viewer().TryAsk("children " + std::to_string(window), reply))
        return shown;
    for (const Json::Value& child : reply["children"]) {
        if (child["visible"].asBool())
            shown.push_back(child);
    }
    return shown;
}

// The visible top-level window that names itself the studies explorer; 0 for none.
std::uint64_t ShownExplorer(Session& session)
{
    Json::Value windows;
    if (!session.Viewer().TryAsk("windows", windows))
        return 0;
    for (const Json::Value& window : windows["windows"]) {
        const std::uint64_t handle = window["hwnd"].asUInt64();
        if (window["visible"].asBool() && ControlNameOf(session, handle) == "STUDIESSELECT_WINDOW")
            return handle;
    }
    return 0;
}

// The explorer's windows as the checks use them.
struct ExplorerWindows {
    std::uint64_t explorer = 0;
    std::uint64_t searchPage = 0;
    std::uint64_t list = 0;
    std::uint64_t header = 0;
};

// Waits within the patience for the explorer with its search page, the page's list and the list's
// header; what it found.
ExplorerWindows WaitForExplorer(Session& session)
{
    ExplorerWindows found;
    qvtest::WaitUntil([&] {
        found = {};
        found.explorer = ShownExplorer(session);
        if (found.explorer == 0)
            return false;
        for (const Json::Value& child : ShownChildren(session, found.explorer)) {
            if (ControlNameOf(session, child["hwnd"].asUInt64()) == "STUDIESSEARCH_WINDOW")
                found.searchPage = child["hwnd"].asUInt64();
        }
        if (found.searchPage == 0)
            return false;
        // The list lies in the frame that draws its skinned scroll bars, below the page.
        for (const Json::Value& child : session.Descendants(found.searchPage)) {
            if (child["id"].asInt() == kStudiesListId)
                found.list = child["hwnd"].asUInt64();
        }
        if (found.list == 0)
            return false;
        for (const Json::Value& child : ShownChildren(session, found.list)) {
            if (child["class"].asString() == "SysHeader32")
                found.header = child["hwnd"].asUInt64();
        }
        return found.header != 0;
    });
    return found;
}

// Gives the explorer's X window, found by the page title its caption shows, the keyboard focus,
// as a desktop's window manager gives it to a window that appears: the screen has no window
// manager of its own. False, with a failure, when there is no such window.
bool FocusExplorer(Session& session)
{
    int status = 0;
    const std::string found =
        qvtest::Run(Session::SearchUntilFound(30, "--all --pid " + std::to_string(session.Viewer().Process()) +
                                                      " --name '^Select Study'"),
                    status);
    const std::string window = found.substr(0, found.find('\n'));
    EXPECT_EQ(status, 0) << "no X window of the explorer: " << found;
    if (status != 0 || window.empty())
        return false;
    const std::string focused = qvtest::Run("timeout 30 xdotool windowfocus --sync " + window, status);
    EXPECT_EQ(status, 0) << "the keyboard focus to the explorer: " << focused;
    return status == 0;
}

// The studies the main window names as open, by their study UIDs.
std::vector<std::string> OpenStudies(Session& session)
{
    std::vector<std::string> uids;
    const std::string reply = session.Viewer().Command(session.Frame(), "LOADED_STUDIES", "{}");
    Json::Value document;
    std::string error;
    if (!platform::ParseJsonObject(reply, document, error))
        return uids;
    for (const Json::Value& study : document["studies"])
        uids.push_back(study["studyInstanceUID"].asString());
    return uids;
}

// The bands of rows of the screenshot between `top` and `bottom` in which the strip from `left`
// to `right` holds ink: a pixel unlike the colour most of that screen row shows in the strip.
// Each band as its first and one-past-last screen row.
std::vector<std::pair<int, int>> InkBands(const Screenshot& shot, int left, int right, int top, int bottom)
{
    std::vector<std::pair<int, int>> bands;
    bool inBand = false;
    for (int y = top; y < bottom; ++y) {
        std::map<COLORREF, int> counts;
        for (int x = left; x < right; ++x)
            ++counts[shot.At(x, y)];
        COLORREF background = 0;
        int most = 0;
        for (const auto& [colour, count] : counts) {
            if (count > most) {
                most = count;
                background = colour;
            }
        }
        bool ink = false;
        for (int x = left; x < right && !ink; ++x) {
            const COLORREF seen = shot.At(x, y);
            const int difference = std::abs(qvtest::Grey(seen) - qvtest::Grey(background));
            ink = difference >= 64;
        }
        if (ink && !inBand)
            bands.emplace_back(y, y + 1);
        if (ink)
            bands.back().second = y + 1;
        inBand = ink;
    }
    return bands;
}

std::string BandsText(const std::vector<std::pair<int, int>>& bands)
{
    std::string text;
    for (const auto& [first, end] : bands)
        text += "[" + std::to_string(first) + "," + std::to_string(end) + ") ";
    return text;
}

TEST(StudiesExplorerInViewer, TheExplorerAtTheStartOpensTheNewestStudyAndComesBackForTheOpenCommand)
{
    fs::remove_all(ScreensFolder());
    fs::create_directories(ScreensFolder());
    DoeLocalStore store(qvtest::WorkFolder() / "doe-store");
    ASSERT_NO_FATAL_FAILURE(store.Make());
    const qvtest::StudyStore noPhantoms;
    Session session(noPhantoms, qvtest::WorkFolder() / "home", qvtest::StudiesSearchAtStart::AsSettingsSay);
    ASSERT_TRUE(session.Start({"--localstudies", store.Folder().string()}));

    // The explorer the start-up offers, with its search page and the page's list.
    const ExplorerWindows first = WaitForExplorer(session);
    if (first.header == 0)
        KeepScreen("00-no-explorer");
    ASSERT_NE(first.header, 0u) << "explorer " << first.explorer << ", search page " << first.searchPage << ", list "
                                << first.list << "\n"
                                << session.Viewer().Log();
    const ScreenRect list = session.Location(first.list);
    const ScreenRect header = session.Location(first.header);
    ASSERT_TRUE(list.HasRoom());
    ASSERT_TRUE(header.HasRoom());

    // Six rows of text below the header in the strip, and nothing below the sixth: the search
    // the page ran at its first show has listed every study.
    std::vector<std::pair<int, int>> bands;
    Screenshot shot;
    qvtest::WaitUntil([&] {
        shot = qvtest::TakeScreenshot();
        bands = InkBands(shot, list.left + kStripLeft, list.left + kStripRight, header.Bottom(), list.Bottom());
        return bands.size() == static_cast<std::size_t>(kStudiesInStore);
    });
    qvtest::KeepLastScreenshot(ScreensFolder() / "01-explorer-at-start.png");
    EXPECT_EQ(bands.size(), static_cast<std::size_t>(kStudiesInStore))
        << BandsText(bands) << "list " << list.left << "," << list.top << " " << list.width << "x" << list.height
        << ", header bottom " << header.Bottom();

    // A double click on the first row, past the state column, opens it.
    const POINT firstRow{list.left + kClickLeft, header.Bottom() + 4};
    ASSERT_GT(firstRow.x, list.left + kStateColumnWidth);
    qvtest::XDo("mousemove " + qvtest::At(firstRow) + " click --repeat 2 1");
    EXPECT_TRUE(qvtest::WaitUntil([&] { return ShownExplorer(session) == 0; })) << "the explorer stays";
    std::vector<std::string> open;
    qvtest::WaitUntil([&] {
        open = OpenStudies(session);
        return !open.empty();
    });
    EXPECT_EQ(open, std::vector<std::string>{browsertest::kPeterCarotidsUid});
    KeepScreen("02-carotids-opened");

    // The open command brings the explorer back over the open study; Escape closes it and
    // opens nothing.
    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_OPEN_STUDY\",\"post\":true}");
    const ExplorerWindows again = WaitForExplorer(session);
    ASSERT_NE(again.list, 0u) << "no explorer after the open command\n" << session.Viewer().Log();
    KeepScreen("03-explorer-again");
    ASSERT_TRUE(FocusExplorer(session));
    qvtest::XDo("key Escape");
    EXPECT_TRUE(qvtest::WaitUntil([&] { return ShownExplorer(session) == 0; })) << "Escape leaves the explorer";
    EXPECT_EQ(OpenStudies(session), std::vector<std::string>{browsertest::kPeterCarotidsUid});
    KeepScreen("04-explorer-closed");

    // The exit command ends the program cleanly; the client may lose its connection to the ending
    // program before it reads the answer.
    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_APP_EXIT\",\"post\":true}");
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}

// The end of the desktop session (SIGTERM) while the explorer the start offered is open, its
// modal loop running over the disabled main window, ends the viewer cleanly.
TEST(StudiesExplorerInViewer, TheEndOfTheSessionWhileTheExplorerShowsEndsTheViewerWithZero)
{
    DoeLocalStore store(qvtest::WorkFolder() / "doe-store-ending");
    ASSERT_NO_FATAL_FAILURE(store.Make());
    const qvtest::StudyStore noPhantoms;
    Session session(noPhantoms, qvtest::WorkFolder() / "home-ending", qvtest::StudiesSearchAtStart::AsSettingsSay);
    ASSERT_TRUE(session.Start({"--localstudies", store.Folder().string()}));
    ASSERT_NE(WaitForExplorer(session).list, 0u) << session.Viewer().Log();
    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}

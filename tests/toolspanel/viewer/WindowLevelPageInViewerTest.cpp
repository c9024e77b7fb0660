// The window/level page in the viewer the tree builds, on an Xvfb screen of 1280 x 1024 with a
// fresh home: a copy of pydicom's CT_small with the presets 40\400 and 400\2000 (SOFT and BONE),
// written with the DCMTK API at test time into a store folder and opened from the command line.
// The cine tool's command shows the Tools page, which holds the window/level group. The window
// slider's thumb is dragged 60 pixels to the right and let go: the page's window text then
// names a wider window, and the view's picture is the copy's pixels through that window and the
// preset's level, as DCMTK's DicomImage renders them, within two grey levels on probed rows.
// The screenshots stay as PNG files in "window-level-page-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/toolspanel/viewer/RenderedDifference.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/SliderThumb.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace window_level_page_in_viewer_test {

namespace fs = std::filesystem;
using qvtest::ScreenRect;

// The page's window slider and its value text (IDC_SB_WINDOW, IDC_WINDOW_TEXT).
constexpr int kWindowSliderId = 2702;
constexpr int kWindowTextId = 2002;
// CT_small's size, and the level of the copy's first preset.
constexpr int kColumns = 128;
constexpr int kRows = 128;
constexpr double kLevel = 40;
constexpr double kFirstWindow = 400;

// The copy of CT_small with its two presets under a new instance; empty when it was not written.
std::string WriteCtCopy(const fs::path& path)
{
    DcmFileFormat file;
    const std::string source = qvtest::kPydicomFiles + "CT_small.dcm";
    if (file.loadFile(source.c_str()).bad() || file.loadAllDataIntoMemory().bad())
        return {};
    DcmDataset& data = *file.getDataset();
    char uid[100];
    const std::string instance = dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT);
    data.putAndInsertString(DCM_SOPInstanceUID, instance.c_str());
    file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, instance.c_str());
    data.putAndInsertString(DCM_WindowCenter, "40\\400");
    data.putAndInsertString(DCM_WindowWidth, "400\\2000");
    data.putAndInsertString(DCM_WindowCenterWidthExplanation, "SOFT\\BONE");
    return file.saveFile(path.string().c_str(), EXS_LittleEndianExplicit).good() ? path.string() : std::string{};
}

// The copy's pixels through the window, 8 bits a pixel, as DCMTK renders them; empty on failure.
std::vector<std::uint8_t> RenderedThrough(const std::string& path, double centre, double width)
{
    return qvtest::RenderedThrough(path, centre, width, static_cast<std::size_t>(kColumns * kRows));
}

using qvtest::VisibleChild;

// The largest difference between the screen and the rendered pixels over every fourth row and
// column inside the image, and where it is. The view smooths what it magnifies, so only pixels
// whose neighbours render as they do are probed.
using Difference = qvtest::RenderedDifference;
Difference Compare(const qvtest::Screenshot& shot, const qvtest::ImagePlace& place,
                   const std::vector<std::uint8_t>& rendered)
{
    return qvtest::CompareWithRendered(shot, place, rendered, kColumns, kRows, 2, 1, 0.5);
}

TEST(WindowLevelPageInViewer, DraggingTheWindowThumbWidensTheViewsWindowAsTheTextSays)
{
    const fs::path screens = qvtest::FreshScreensFolder("window-level-page-viewer-screens");
    const fs::path copyFolder = qvtest::WorkFolder() / "copy";
    fs::create_directories(copyFolder);
    const std::string copy = WriteCtCopy(copyFolder / "ct-presets.dcm");
    ASSERT_FALSE(copy.empty());
    qvtest::StudyStore store;
    store.folder = qvtest::WorkFolder() / "store";
    store.ctSmallStudyUID = qvtest::detail::StudyUIDOf(copy);
    ASSERT_FALSE(store.ctSmallStudyUID.empty());
    ASSERT_TRUE(e2etest::MakeStoreFolder(store.folder, "SMALL", {{copy, "CTCOPY"}}));

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t view = 0;
    ASSERT_TRUE(qvtest::StartOnStudy(session, store, store.ctSmallStudyUID, view));

    // The Tools page, brought up as the menu's command for the cine tool does: the window/level
    // group shows on it.
    qvtest::ShowToolsPage(session);
    std::uint64_t page = 0;
    Json::Value slider;
    std::string firstText;
    const bool shown = qvtest::WaitUntil([&] {
        page = qvtest::FindChildWithId(session, session.Frame(), kWindowSliderId).parent;
        slider = page != 0 ? VisibleChild(session, page, kWindowSliderId) : Json::Value();
        const Json::Value text = page != 0 ? VisibleChild(session, page, kWindowTextId) : Json::Value();
        firstText = text.isObject() ? text["text"].asString() : std::string();
        return slider.isObject() && slider["enabled"].asBool() && !firstText.empty();
    });
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "tools-page.png");
    ASSERT_TRUE(shown) << "no window slider with a window shows" << session.Viewer().Log();
    // The copy opens at its first preset.
    EXPECT_EQ(std::atof(firstText.c_str()), kFirstWindow) << firstText;
    const ScreenRect sliderRect = session.Location(slider["hwnd"].asUInt64());
    ASSERT_TRUE(sliderRect.HasRoom());

    std::optional<qvtest::ImagePlace> place;
    qvtest::WaitUntil([&] { return (place = session.PlaceOf(view, kColumns, kRows)).has_value(); });
    ASSERT_TRUE(place.has_value()) << "the view names no bitmap place";

    // The thumb is one arrow long and stands just after the left arrow: the window of 400 is
    // position 60 of 10000 on a window range of 1 to 65536.
    const POINT thumb = qvtest::ThumbCentre(sliderRect, 60, 0, 10000);
    qvtest::XDo("mousemove " + qvtest::At(thumb));
    qvtest::XDo("mousedown 1");
    for (int step = 1; step <= 6; ++step)
        qvtest::XDo("mousemove " + qvtest::At(POINT{thumb.x + 10 * step, thumb.y}));
    qvtest::XDo("mouseup 1");

    // The text names the new window, the same at two reads in a row once the drag has ended;
    // the view shows the copy through it, and no longer through the first window.
    const std::vector<std::uint8_t> first = RenderedThrough(copy, kLevel, kFirstWindow);
    ASSERT_FALSE(first.empty());
    double window = 0;
    double previous = -1;
    Difference difference;
    Difference fromFirst;
    const bool redrawn = qvtest::WaitUntil([&] {
        const Json::Value text = VisibleChild(session, page, kWindowTextId);
        previous = std::exchange(window, text.isObject() ? std::atof(text["text"].asString().c_str()) : 0);
        if (window <= kFirstWindow || window != previous)
            return false;
        const std::vector<std::uint8_t> rendered = RenderedThrough(copy, kLevel, window);
        if (rendered.empty())
            return false;
        const qvtest::Screenshot shot = qvtest::TakeScreenshot();
        difference = Compare(shot, *place, rendered);
        fromFirst = Compare(shot, *place, first);
        return difference.probed > 100 && difference.largest <= 2 && fromFirst.largest > 2;
    });
    qvtest::KeepLastScreenshot(screens / "dragged.png");
    EXPECT_TRUE(redrawn) << "window " << window << ", " << difference.probed << " pixels probed: at " << difference.x
                         << "," << difference.y << " the screen shows " << difference.screen << ", the window gives "
                         << difference.rendered << session.Viewer().Log();
    // 60 pixels of the track are far more than the first window: the thumb moved.
    EXPECT_GT(window, 10 * kFirstWindow);

    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_APP_EXIT\",\"post\":true}");
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}

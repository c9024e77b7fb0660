// The zoom and window/level pages in the viewer the tree builds, on an Xvfb screen of 1280 x 1024
// with a fresh home: two copies of pydicom's CT_small in one series, each with the presets 40\400
// and 400\2000 (SOFT and BONE) and a white frame two pixels wide around the picture, written
// with the DCMTK API at test time into a store folder and opened from the command line. The
// grid button lays the series' segment out in 1 x 2 cells, and the cine tool's command shows the
// Tools page.
//
// The zoom slider's thumb is dragged to the left and let go: the page's text names the smaller
// factor, and once the page's delay has passed both views show their picture at that factor, as
// the width of the white frame's top edge on the screen tells. Then the presets button is
// clicked and the second preset of the image chosen with the keys: the active view shows the
// copy through that window, as DCMTK's DicomImage renders it, within two grey levels on probed
// rows. The screenshots stay as PNG files in "zoom-page-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/toolspanel/viewer/RenderedDifference.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/PopupMenus.h"
#include "tests/e2e/SliderThumb.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ToolbarButtons.h"
#include "tests/e2e/ViewerSession.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zoom_page_in_viewer_test {

namespace fs = std::filesystem;
using qvtest::ScreenRect;
using qvtest::VisibleChild;

// The zoom page's factor label, slider and text (IDC_STATIC_FACTOR, IDC_ZOOM_SCROLL,
// IDC_ZOOM_TXT); the window/level page's presets button (IDC_PRESETGRAY) and window text
// (IDC_WINDOW_TEXT).
constexpr int kFactorLabelId = 17945;
constexpr int kZoomSliderId = 1001;
constexpr int kZoomTextId = 1002;
constexpr int kPresetsId = 1631;
constexpr int kWindowTextId = 2002;
// CT_small's size; the copies' second preset.
constexpr int kColumns = 128;
constexpr int kRows = 128;
constexpr double kSecondLevel = 400;
constexpr double kSecondWindow = 2000;
// The frame's stored value: 1976 HU, white through both presets.
constexpr Uint16 kFrameValue = 3000;
constexpr int kFrameWidth = 2;

// Copy `number` (1 or 2) of CT_small in one new series with the two presets and the white frame;
// empty when it was not written.
std::string WriteCtCopy(const fs::path& path, const std::string& seriesUid, int number)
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
    data.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str());
    data.putAndInsertString(DCM_InstanceNumber, std::to_string(number).c_str());
    // The second copy lies 5 mm further along the series.
    const std::string position = "-158.135803\\-179.035797\\" + std::to_string(-75.699997 + 5 * (number - 1));
    data.putAndInsertString(DCM_ImagePositionPatient, position.c_str());
    data.putAndInsertString(DCM_SliceLocation, std::to_string(-77.2040634155 + 5 * (number - 1)).c_str());
    data.putAndInsertString(DCM_WindowCenter, "40\\400");
    data.putAndInsertString(DCM_WindowWidth, "400\\2000");
    data.putAndInsertString(DCM_WindowCenterWidthExplanation, "SOFT\\BONE");
    const Uint16* pixels = nullptr;
    if (data.findAndGetUint16Array(DCM_PixelData, pixels).bad() || pixels == nullptr)
        return {};
    std::vector<Uint16> framed(pixels, pixels + kColumns * kRows);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if (x < kFrameWidth || y < kFrameWidth || x >= kColumns - kFrameWidth || y >= kRows - kFrameWidth)
                framed[static_cast<std::size_t>(y * kColumns + x)] = kFrameValue;
    data.putAndInsertUint16Array(DCM_PixelData, framed.data(), static_cast<unsigned long>(framed.size()));
    return file.saveFile(path.string().c_str(), EXS_LittleEndianExplicit).good() ? path.string() : std::string{};
}

// The copy's pixels through the window, 8 bits a pixel, as DCMTK renders them; empty on failure.
std::vector<std::uint8_t> RenderedThrough(const std::string& path, double centre, double width)
{
    return qvtest::RenderedThrough(path, centre, width, static_cast<std::size_t>(kColumns * kRows));
}

// The largest difference between the screen and the rendered pixels over every fourth row and
// column inside the frame, and where it is. The view smooths what it shows at another scale, so
// only pixels whose neighbours two pixels around render as they do are probed.
using Difference = qvtest::RenderedDifference;
Difference Compare(const qvtest::Screenshot& shot, const qvtest::ImagePlace& place,
                   const std::vector<std::uint8_t>& rendered)
{
    return qvtest::CompareWithRendered(shot, place, rendered, kColumns, kRows, kFrameWidth + 3, 2, 0.0);
}

// The longest run of white pixels along the screen row `y` within the view at `view`: on the row
// of the frame's top edge, the picture's width on the screen. 0 when the row shows no white.
int WhiteRun(const qvtest::Screenshot& shot, const ScreenRect& view, int y)
{
    int longest = 0;
    int run = 0;
    for (int x = view.left; x < view.Right(); ++x) {
        run = qvtest::Grey(shot.At(x, y)) >= 200 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The picture's width on the screen in each of the two views, from one screenshot; false before
// both views have painted their bitmaps.
bool PictureWidths(qvtest::Session& session, std::uint64_t first, std::uint64_t second, int& firstWidth,
                   int& secondWidth)
{
    const std::optional<qvtest::ImagePlace> firstPlace = session.PlaceOf(first, kColumns, kRows);
    const std::optional<qvtest::ImagePlace> secondPlace = session.PlaceOf(second, kColumns, kRows);
    if (!firstPlace || !secondPlace)
        return false;
    const qvtest::Screenshot shot = qvtest::TakeScreenshot();
    firstWidth = WhiteRun(shot, session.Location(first), firstPlace->At(kColumns / 2.0, 0).y);
    secondWidth = WhiteRun(shot, session.Location(second), secondPlace->At(kColumns / 2.0, 0).y);
    return firstWidth > 0 && secondWidth > 0;
}

// The factor a zoom text names ("212.5 %"), as a factor; 0 for another text.
double FactorOf(const std::string& text)
{
    char* end = nullptr;
    const double percent = std::strtod(text.c_str(), &end);
    return end != text.c_str() && text.find('%') != std::string::npos ? percent / 100 : 0;
}

// The text of the child `id` of `window`; empty when it does not show.
std::string TextOf(qvtest::Session& session, std::uint64_t window, int id)
{
    const Json::Value child = VisibleChild(session, window, id);
    return child.isObject() ? child["text"].asString() : std::string();
}

TEST(ZoomPageInViewer, TheSliderZoomsBothViewsOfTheSegmentAndThePresetMenuSetsTheSecondPreset)
{
    const fs::path screens = qvtest::FreshScreensFolder("zoom-page-viewer-screens");
    const fs::path copyFolder = qvtest::WorkFolder() / "copy";
    fs::create_directories(copyFolder);
    char uid[100];
    const std::string series = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
    const std::string first = WriteCtCopy(copyFolder / "ct-1.dcm", series, 1);
    const std::string second = WriteCtCopy(copyFolder / "ct-2.dcm", series, 2);
    ASSERT_FALSE(first.empty() || second.empty());
    qvtest::StudyStore store;
    store.folder = qvtest::WorkFolder() / "store";
    store.ctSmallStudyUID = qvtest::detail::StudyUIDOf(first);
    ASSERT_FALSE(store.ctSmallStudyUID.empty());
    ASSERT_TRUE(e2etest::MakeStoreFolder(store.folder, "SMALL", {{first, "CTCOPY1"}, {second, "CTCOPY2"}}));

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t view = 0;
    ASSERT_TRUE(qvtest::StartOnStudy(session, store, store.ctSmallStudyUID, view));
    ASSERT_EQ(qvtest::ChooseGrid(session, 2, 1), "") << "two views side by side";
    const std::vector<std::uint64_t> views = session.ImageViews();
    ASSERT_EQ(views.size(), 2u);
    view = session.SelectedView();
    ASSERT_NE(view, 0u);
    const std::uint64_t other = view == views[0] ? views[1] : views[0];

    // The Tools page: the zoom group shows the selected view's factor.
    qvtest::ShowToolsPage(session);
    std::uint64_t page = 0;
    Json::Value slider;
    double fitted = 0;
    const bool shown = qvtest::WaitUntil([&] {
        page = qvtest::FindChildWithId(session, session.Frame(), kFactorLabelId).parent;
        slider = page != 0 ? VisibleChild(session, page, kZoomSliderId) : Json::Value();
        fitted = page != 0 ? FactorOf(TextOf(session, page, kZoomTextId)) : 0;
        return slider.isObject() && slider["enabled"].asBool() && fitted > 0;
    });
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "tools-page.png");
    ASSERT_TRUE(shown) << "no zoom slider with a factor shows" << session.Viewer().Log();
    const ScreenRect sliderRect = session.Location(slider["hwnd"].asUInt64());
    ASSERT_TRUE(sliderRect.HasRoom());

    // The picture's width at the fitted factor, in each view.
    int fittedWidth = 0;
    int otherFittedWidth = 0;
    ASSERT_TRUE(qvtest::WaitUntil([&] { return PictureWidths(session, view, other, fittedWidth, otherFittedWidth); }))
        << "the views show no framed picture" << session.Viewer().Log();

    // The slider runs from 0.5 to 16 (positions -1000 to 4000; the fitted factor lies between).
    const int usable = qvtest::ThumbTravel(sliderRect);
    const POINT thumb = qvtest::ThumbCentre(sliderRect, 1000 * std::log2(fitted), -1000, 4000);
    // A tenth of the track to the left: the factor falls to about 2^-0.5 of the fitted one.
    const int drag = usable / 10;
    qvtest::XDo("mousemove " + qvtest::At(thumb));
    qvtest::XDo("mousedown 1");
    for (int step = 1; step <= 5; ++step)
        qvtest::XDo("mousemove " + qvtest::At(POINT{thumb.x - drag * step / 5, thumb.y}));
    qvtest::XDo("mouseup 1");

    // The text names the new factor, the same at two reads in a row once the drag has ended;
    // then both views show the frame at that factor, the other one once the delay has passed.
    double factor = 0;
    double previous = -1;
    const bool settled = qvtest::WaitUntil([&] {
        previous = std::exchange(factor, FactorOf(TextOf(session, page, kZoomTextId)));
        return factor > 0 && factor < fitted * 0.9 && factor == previous;
    });
    ASSERT_TRUE(settled) << "factor " << factor << " after " << fitted << session.Viewer().Log();
    // The thumb followed the pointer: its drag moved the position by the drag's share of the
    // range, where a press beside the thumb would have paged to 1/1.2 of the factor (0.833).
    const double moved = 1000 * std::log2(factor / fitted);
    EXPECT_NEAR(moved, -drag * 5000.0 / usable, 40) << "from " << fitted << " to " << factor;
    EXPECT_LT(factor, fitted * 0.8);
    int width = 0;
    int otherWidth = 0;
    const double expected = fittedWidth * factor / fitted;
    const double otherExpected = otherFittedWidth * factor / fitted;
    const bool zoomed = qvtest::WaitUntil([&] {
        return PictureWidths(session, view, other, width, otherWidth) && std::abs(width - expected) <= 3 &&
               std::abs(otherWidth - otherExpected) <= 3;
    });
    qvtest::KeepLastScreenshot(screens / "zoomed.png");
    EXPECT_TRUE(zoomed) << "from " << fitted << " to " << factor << " the pictures of " << fittedWidth << " and "
                        << otherFittedWidth << " pixels become " << width << " and " << otherWidth << ", not "
                        << expected << " and " << otherExpected << session.Viewer().Log();

    // The presets button of the window/level group, then the menu's second item with the keys:
    // the copy's second preset.
    const qvtest::FoundChild presets = qvtest::FindChildWithId(session, session.Frame(), kPresetsId);
    ASSERT_NE(presets.parent, 0u) << "no presets button shows";
    const ScreenRect button = session.Location(presets.child["hwnd"].asUInt64());
    qvtest::XDo("mousemove " + qvtest::At(button.Centre()));
    qvtest::XDo("click 1");
    ASSERT_TRUE(qvtest::WaitUntil([&] { return !qvtest::OpenPopups(session).empty(); }))
        << "no presets menu opened" << session.Viewer().Log();
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "presets-menu.png");
    qvtest::XDo("key Down Down Return");
    ASSERT_TRUE(qvtest::WaitUntil([&] { return qvtest::OpenPopups(session).empty(); }));

    const std::vector<std::uint8_t> rendered = RenderedThrough(first, kSecondLevel, kSecondWindow);
    ASSERT_FALSE(rendered.empty());
    Difference difference;
    std::string window;
    const bool windowed = qvtest::WaitUntil([&] {
        window = TextOf(session, presets.parent, kWindowTextId);
        const std::optional<qvtest::ImagePlace> place = session.PlaceOf(view, kColumns, kRows);
        if (!place)
            return false;
        difference = Compare(qvtest::TakeScreenshot(), *place, rendered);
        return difference.probed > 100 && difference.largest <= 2;
    });
    qvtest::KeepLastScreenshot(screens / "second-preset.png");
    EXPECT_TRUE(windowed) << "window text " << window << ", " << difference.probed << " pixels probed: at "
                          << difference.x << "," << difference.y << " the screen shows " << difference.screen
                          << ", the preset gives " << difference.rendered << session.Viewer().Log();
    EXPECT_EQ(std::atof(window.c_str()), kSecondWindow) << window;

    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_APP_EXIT\",\"post\":true}");
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}

// The cine page in the viewer the tree builds, on an Xvfb screen of 1280 x 1024 with a fresh
// home: a 10-frame 16-bit MR image whose frames hold distinct grey levels, written with the DCMTK
// API into a store folder made at test time and opened from the command line. The cine tool's
// command shows the Tools page with the cine group, whose position text reads "1/10"; a click on
// the slider's thumb and two Right keys step the view to the third frame: the text reads "3/10"
// and the view shows another picture. A click on the Measurements tab of the panel's strip shows
// that page and hides the Tools page, and a right click on the view opens its context menu, whose
// series sub-menu lists the image's series, checked. The screenshots stay as PNG files in
// "cine-page-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/PopupMenus.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/thumbnails/viewer/ThumbnailsPage.h"
#include "tests/e2e/ViewerSession.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cine_page_in_viewer_test {

namespace fs = std::filesystem;
using qvtest::ScreenRect;

constexpr int kFrames = 10;
constexpr int kSide = 64;
// The page's slider and position text (IDC_SLIDER_SPEED, IDC_STATIC_ACT_FRAME).
constexpr int kSliderId = 1016;
constexpr int kPositionTextId = 17922;
constexpr const char* kStudyUID = "1.2.826.0.1.3680043.10.1172.207.1";
// The tools panel's strip, the Tools page's roll-up and the Measurements page's are its
// accessible children 1, 2 and 4.
constexpr int kStripChild = 1;
constexpr int kToolsPageChild = 2;
constexpr int kMeasurementsPageChild = 4;
// The view's context menu: the item opening the series sub-menu, and what each of its series
// entries sends.
constexpr const char* kSeriesSubMenuText = "&Series";
constexpr const char* kSeriesEntryCommand = "ID_MENUITEM_SERIES";
constexpr long kStateChecked = 0x10;

// The MR image: frame f holds the value 100 f everywhere, shown through a window over 0 ... 900.
bool WriteCineImage(const fs::path& file)
{
    DcmFileFormat dicom;
    DcmDataset& data = *dicom.getDataset();
    const std::string series = std::string(kStudyUID) + ".1";
    const std::string sop = series + ".1";
    bool good =
        data.putAndInsertString(DCM_SOPClassUID, UID_MRImageStorage).good() &&
        data.putAndInsertString(DCM_SOPInstanceUID, sop.c_str()).good() &&
        data.putAndInsertString(DCM_StudyInstanceUID, kStudyUID).good() &&
        data.putAndInsertString(DCM_SeriesInstanceUID, series.c_str()).good() &&
        data.putAndInsertString(DCM_Modality, "MR").good() &&
        data.putAndInsertString(DCM_PatientName, "Cine^Frames").good() &&
        data.putAndInsertString(DCM_PatientID, "CINE10").good() &&
        data.putAndInsertString(DCM_StudyDate, "20240105").good() &&
        data.putAndInsertString(DCM_StudyID, "207").good() && data.putAndInsertString(DCM_SeriesNumber, "1").good() &&
        data.putAndInsertString(DCM_InstanceNumber, "1").good() &&
        data.putAndInsertString(DCM_SeriesDescription, "Ten frames").good() &&
        data.putAndInsertUint16(DCM_SamplesPerPixel, 1).good() &&
        data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2").good() &&
        data.putAndInsertUint16(DCM_Rows, kSide).good() && data.putAndInsertUint16(DCM_Columns, kSide).good() &&
        data.putAndInsertUint16(DCM_BitsAllocated, 16).good() && data.putAndInsertUint16(DCM_BitsStored, 16).good() &&
        data.putAndInsertUint16(DCM_HighBit, 15).good() && data.putAndInsertUint16(DCM_PixelRepresentation, 0).good() &&
        data.putAndInsertString(DCM_NumberOfFrames, std::to_string(kFrames).c_str()).good() &&
        data.putAndInsertString(DCM_FrameTime, "100").good() &&
        data.putAndInsertString(DCM_WindowCenter, "450").good() &&
        data.putAndInsertString(DCM_WindowWidth, "900").good();
    std::vector<Uint16> pixels;
    for (int frame = 0; frame < kFrames; ++frame)
        pixels.insert(pixels.end(), static_cast<std::size_t>(kSide * kSide), static_cast<Uint16>(100 * frame));
    good = good &&
           data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size())).good();
    const OFCondition saved = good ? dicom.saveFile(file.c_str(), EXS_LittleEndianExplicit) : EC_IllegalCall;
    EXPECT_TRUE(saved.good()) << file << ": " << saved.text();
    return saved.good();
}

// The text of the child with `id` of `page`; empty when it is not there.
std::string ChildText(qvtest::Session& session, std::uint64_t page, int id)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("children " + std::to_string(page), reply))
        return {};
    for (const Json::Value& child : reply["children"])
        if (child["id"].asInt64() == id)
            return child["text"].asString();
    return {};
}

// The tools panel of the main window and the windows of its strip and of two of its pages; zeros
// while the panel is not there.
struct ToolsPanel {
    std::uint64_t panel = 0;
    std::uint64_t strip = 0;
    std::uint64_t toolsPage = 0;
    std::uint64_t measurementsPage = 0;
};
ToolsPanel FindToolsPanel(qvtest::Session& session)
{
    for (const Json::Value& window : session.Descendants(session.Frame())) {
        const std::uint64_t hwnd = window["hwnd"].asUInt64();
        if (thumbnailsviewer::WithoutLineEnd(thumbnailsviewer::NameOf(session, hwnd)) !=
            thumbnailsviewer::kToolsPanelName)
            continue;
        ToolsPanel found;
        found.panel = hwnd;
        found.strip = thumbnailsviewer::AccessibleChildWindow(session, hwnd, kStripChild);
        found.toolsPage = thumbnailsviewer::AccessibleChildWindow(session, hwnd, kToolsPageChild);
        found.measurementsPage = thumbnailsviewer::AccessibleChildWindow(session, hwnd, kMeasurementsPageChild);
        return found;
    }
    return {};
}

// Whether the child `window` of `parent` is visible, as the window list of `parent` says;
// nothing when the list does not hold it.
std::optional<bool> ChildShown(qvtest::Session& session, std::uint64_t parent, std::uint64_t window)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("children " + std::to_string(parent), reply))
        return std::nullopt;
    for (const Json::Value& child : reply["children"])
        if (child["hwnd"].asUInt64() == window)
            return child["visible"].asBool();
    return std::nullopt;
}

// Rows of the screen, from `top` up to `bottom`.
struct Rows {
    int top = 0;
    int bottom = 0;
    int Length() const { return bottom - top; }
    bool operator==(const Rows&) const = default;
};

// The rows of the strip's selected tab on the screen. The strip draws a line down its whole
// length on the side of the pages, which every tab leaves alone but the selected one: that tab
// spans the strip's width, its fill covering the line between its two end lines. So down the
// line's column only the selected tab's fill differs from the line's colour, which the column
// shows below the tabs. Nothing while the column shows no stretch, or more than one, off the line.
std::optional<Rows> SelectedTabRows(const qvtest::Screenshot& shot, const ScreenRect& strip)
{
    // The tools pane lies at the frame's left edge, so the tabs stand on the right of the pages
    // and the line runs down the strip's left edge.
    const int column = strip.left;
    const COLORREF line = shot.At(column, strip.Bottom() - 1);
    std::optional<Rows> found;
    int from = -1;
    for (int y = strip.top; y <= strip.Bottom(); ++y) {
        const bool covered = y < strip.Bottom() && shot.At(column, y) != line;
        if (covered && from < 0)
            from = y;
        if (!covered && from >= 0) {
            if (found)
                return std::nullopt;
            found = Rows{from, y};
            from = -1;
        }
    }
    return found;
}

// The place of the Measurements tab. The strip lays its tabs down its length from 2 pixels below
// its top, all as long as one another, one after the other, in the order of the panel's pages: the
// Tools, Layout and Measurements tabs follow one another, as the panel's accessible children do,
// so with the Tools tab selected the Measurements tab lies two tabs below the selected one. The
// selected tab's fill reaches one pixel above its tab and two below, so the fill's rows are three
// longer than a tab. Nothing when the selected tab does not lie where that layout puts a tab.
std::optional<Rows> MeasurementsTabBelowTools(const Rows& tools, const ScreenRect& strip)
{
    constexpr int kFirstTabGap = 2;
    const int length = tools.Length() - 3;
    if (length <= 0 || (tools.top + 1 - strip.top - kFirstTabGap) % length != 0)
        return std::nullopt;
    return Rows{tools.top + 2 * length, tools.bottom + 2 * length};
}

// The series entries of an open sub-menu: what each shows, whether it is checked.
struct SeriesEntry {
    std::string text;
    bool checked = false;
    bool operator==(const SeriesEntry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SeriesEntry& entry)
{
    return out << "\"" << entry.text << "\"" << (entry.checked ? " checked" : "");
}

// The screen's pixels inside `rect`.
std::vector<COLORREF> PixelsIn(const qvtest::Screenshot& shot, const ScreenRect& rect)
{
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.Bottom(); ++y)
        for (int x = rect.left; x < rect.Right(); ++x)
            pixels.push_back(shot.At(x, y));
    return pixels;
}

TEST(CinePageInViewer, TheSliderAndTheKeysStepTheViewThroughTheFrames)
{
    const fs::path image = qvtest::WorkFolder() / "cine-mr.dcm";
    ASSERT_TRUE(WriteCineImage(image));
    qvtest::StudyStore store;
    store.folder = qvtest::WorkFolder() / "store";
    ASSERT_TRUE(e2etest::MakeStoreFolder(store.folder, "CINE", {{image, "MR10"}}));
    const fs::path screens = qvtest::FreshScreensFolder("cine-page-viewer-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t view = 0;
    ASSERT_TRUE(qvtest::StartOnStudy(session, store, kStudyUID, view));

    // The Tools page with its cine group, brought up as the menu's command for the cine tool does:
    // a fresh home starts on the Thumbnails page. The position is that of the first frame.
    qvtest::ShowToolsPage(session);
    qvtest::FoundChild position;
    const bool shown = qvtest::WaitUntil([&] {
        position = qvtest::FindChildWithId(session, session.Frame(), kPositionTextId);
        return position.parent != 0 && position.child["text"].asString() == "1/10";
    });
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "frame-1.png");
    ASSERT_TRUE(shown) << "the cine page's position text: " << platform::WriteJson(position.child)
                       << session.Viewer().Log();
    const std::uint64_t page = position.parent;
    const ScreenRect viewRect = session.Location(view);
    ASSERT_TRUE(viewRect.HasRoom());
    const std::vector<COLORREF> first = PixelsIn(qvtest::TakeScreenshot(), viewRect);

    // The thumb lies at the slider's left end on the first frame: a click there takes the focus
    // without moving it, then each Right key is one frame on.
    std::uint64_t slider = 0;
    Json::Value children = session.Viewer().Ask("children " + std::to_string(page));
    for (const Json::Value& child : children["children"])
        if (child["id"].asInt64() == kSliderId)
            slider = child["hwnd"].asUInt64();
    ASSERT_NE(slider, 0u) << platform::WriteJson(children);
    const ScreenRect sliderRect = session.Location(slider);
    qvtest::XDo("mousemove " + qvtest::At(POINT{sliderRect.left + 4, sliderRect.top + sliderRect.height / 2}));
    qvtest::XDo("click 1");
    qvtest::XDo("key Right");
    qvtest::XDo("key Right");

    std::string text;
    const bool stepped =
        qvtest::WaitUntil([&] { return (text = ChildText(session, page, kPositionTextId)) == "3/10"; });
    EXPECT_TRUE(stepped) << "the position text reads " << text;
    std::vector<COLORREF> third;
    const bool changed = qvtest::WaitUntil([&] {
        third = PixelsIn(qvtest::TakeScreenshot(), viewRect);
        return third != first;
    });
    qvtest::KeepLastScreenshot(screens / "frame-3.png");
    EXPECT_TRUE(changed) << "the view at " << viewRect.left << "," << viewRect.top << " shows the first frame still";

    // The Measurements tab, found from the strip's place and its tab layout (the tabs of these
    // pages show no picture of their own yet), takes a user's click: its page shows, the Tools
    // page hides, and the strip draws that tab as the selected one.
    ToolsPanel tools;
    ScreenRect stripRect;
    std::optional<Rows> toolsTab;
    const bool tabbed = qvtest::WaitUntil([&] {
        tools = FindToolsPanel(session);
        if (tools.strip == 0 || tools.toolsPage == 0 || tools.measurementsPage == 0)
            return false;
        stripRect = session.Location(tools.strip);
        toolsTab = SelectedTabRows(qvtest::TakeScreenshot(), stripRect);
        return toolsTab.has_value();
    });
    ASSERT_TRUE(tabbed) << "the tools panel " << tools.panel << " with its strip " << tools.strip << " at "
                        << stripRect.left << "," << stripRect.top << " " << stripRect.width << "x" << stripRect.height
                        << ", the Tools page " << tools.toolsPage << " and the Measurements page "
                        << tools.measurementsPage << ", and a selected tab";
    const std::optional<Rows> measurementsTab = MeasurementsTabBelowTools(*toolsTab, stripRect);
    ASSERT_TRUE(measurementsTab.has_value()) << "the selected tab at rows " << toolsTab->top << "-" << toolsTab->bottom
                                             << " of the strip from " << stripRect.top;
    ASSERT_LE(measurementsTab->bottom, stripRect.Bottom());
    EXPECT_EQ(ChildShown(session, tools.panel, tools.toolsPage), true);
    EXPECT_EQ(ChildShown(session, tools.panel, tools.measurementsPage), false);
    qvtest::XDo("mousemove " + qvtest::At(POINT{stripRect.left + stripRect.width / 2,
                                                (measurementsTab->top + measurementsTab->bottom) / 2}));
    qvtest::XDo("click 1");
    std::optional<bool> measurementsShown;
    std::optional<bool> toolsShown;
    const bool switched = qvtest::WaitUntil([&] {
        measurementsShown = ChildShown(session, tools.panel, tools.measurementsPage);
        toolsShown = ChildShown(session, tools.panel, tools.toolsPage);
        return measurementsShown == true && toolsShown == false;
    });
    EXPECT_TRUE(switched) << "the Measurements page shown " << measurementsShown.value_or(false)
                          << ", the Tools page shown " << toolsShown.value_or(true);
    std::optional<Rows> selected;
    const bool drawn = qvtest::WaitUntil(
        [&] { return (selected = SelectedTabRows(qvtest::TakeScreenshot(), stripRect)) == measurementsTab; });
    qvtest::KeepLastScreenshot(screens / "measurements-page.png");
    EXPECT_TRUE(drawn) << "the strip draws the selected tab at rows "
                       << (selected ? std::to_string(selected->top) + "-" + std::to_string(selected->bottom)
                                    : std::string("(none)"))
                       << ", not " << measurementsTab->top << "-" << measurementsTab->bottom;

    // A right click on the view opens its context menu; a click on its series item opens the
    // series sub-menu, which lists the image's one series, checked.
    qvtest::XDo("mousemove " + qvtest::At(viewRect.Centre()));
    qvtest::XDo("click 3");
    std::vector<qvtest::PopupMenu> popups;
    ASSERT_TRUE(qvtest::WaitUntil([&] { return !(popups = qvtest::OpenPopups(session)).empty(); }))
        << "no context menu opened";
    const std::uint64_t contextBar = popups.front().bar;
    std::optional<qvtest::MenuItem> seriesItem;
    for (const qvtest::MenuItem& item : qvtest::ItemsOf(session, contextBar))
        if (!seriesItem && qvtest::ItemText(session, contextBar, item.child) == kSeriesSubMenuText)
            seriesItem = item;
    ASSERT_TRUE(seriesItem.has_value()) << "the context menu holds no series item";
    qvtest::XDo("mousemove " + qvtest::At(seriesItem->rect.Centre()));
    qvtest::XDo("click 1");
    std::uint64_t seriesBar = 0;
    ASSERT_TRUE(qvtest::WaitUntil([&] {
        return (seriesBar = qvtest::OpenSubMenuBar(session, contextBar, seriesItem->child)) != 0;
    })) << "the series item opened no sub-menu";
    std::vector<SeriesEntry> entries;
    std::vector<std::string> others;
    qvtest::WaitUntil([&] {
        entries.clear();
        others.clear();
        for (const qvtest::MenuItem& item : qvtest::ItemsOf(session, seriesBar)) {
            if (item.name != kSeriesEntryCommand) {
                others.push_back(item.name);
                continue;
            }
            entries.push_back({qvtest::ItemText(session, seriesBar, item.child),
                               (qvtest::ItemState(session, seriesBar, item.child) & kStateChecked) != 0});
        }
        return !entries.empty();
    });
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "series-menu.png");
    EXPECT_EQ(entries, (std::vector<SeriesEntry>{{"MR 1 (Ten frames, 1 slices)", true}}));
    EXPECT_TRUE(others.empty()) << "the series sub-menu holds other items: " << others.size();
    qvtest::XDo("key Escape");
    qvtest::XDo("key Escape");
    EXPECT_TRUE(qvtest::WaitUntil([&] { return qvtest::OpenPopups(session).empty(); })) << "the menu stays open";

    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_APP_EXIT\",\"post\":true}");
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}

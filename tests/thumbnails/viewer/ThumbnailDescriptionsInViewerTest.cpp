// The viewer's thumbnails as an automation client reads them, on the two-series store in the
// Separated display mode, the palette in the tools panel's Thumbnails page brought to the front
// with a click on its tab: through `qvauto acc` the palette's block of the study lists the two
// series grids, each grid describes its series with one image, its cell names the image DCMTK
// reads from the series' file, loaded, with the selection border for the image the active view
// shows only. Once the main window is made so low that series B's grid lies below the palette,
// selecting that grid through accessibility scrolls it back inside. The screenshots stay
// as PNGs in "thumbnail-descriptions-screens" beside this program.
#include "platform/access/Accessible.h"
#include "platform/access/AutomationJson.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/thumbnails/viewer/PaletteWindows.h"
#include "tests/thumbnails/viewer/ThumbnailsPage.h"
#include "tests/thumbnails/viewer/TwoSeriesViewerTest.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qvtest::ScreenRect;
using qvtest::Session;
using thumbnailsviewer::AccessibleChildWindow;
using thumbnailsviewer::NameOf;

// The block's accessible name and the accessible number of its first grid in Separated mode,
// where no tab strip comes before the grids.
constexpr const char* kBlockName = "StudyThumbnails";
// The palette lists its scroll bar before its blocks.
constexpr int kFirstBlockChild = 2;

struct FileUids {
    std::string sop;
    std::string series;
    std::string study;
};

FileUids UidsOf(const std::filesystem::path& path)
{
    FileUids uids;
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad()) {
        ADD_FAILURE() << path << " cannot be read";
        return uids;
    }
    OFString text;
    DcmDataset& data = *file.getDataset();
    if (data.findAndGetOFString(DCM_SOPInstanceUID, text).good())
        uids.sop = text.c_str();
    if (data.findAndGetOFString(DCM_SeriesInstanceUID, text).good())
        uids.series = text.c_str();
    if (data.findAndGetOFString(DCM_StudyInstanceUID, text).good())
        uids.study = text.c_str();
    return uids;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer)
{
    return inner.width > 0 && inner.height > 0 && inner.left >= outer.left && inner.top >= outer.top &&
           inner.Right() <= outer.Right() && inner.Bottom() <= outer.Bottom();
}

class ThumbnailDescriptionsInViewer : public thumbnailsviewer::TwoSeriesViewerTest {
protected:
    ThumbnailDescriptionsInViewer() : TwoSeriesViewerTest("thumbnail-descriptions-screens") {}
};

TEST_F(ThumbnailDescriptionsInViewer, TheBlockItsGridsAndTheirCellsDescribeTheStudysFiles)
{
    const FileUids fileA = UidsOf(m_store.seriesAFile);
    const FileUids fileB = UidsOf(m_store.seriesBFile);
    ASSERT_EQ(fileA.series, m_store.seriesAUID);
    ASSERT_EQ(fileB.series, m_store.seriesBUID);

    Session session(m_sessionStore, qvtest::WorkFolder() / "home");
    ASSERT_TRUE(WriteSeparatedMode(session));
    ASSERT_TRUE(StartOnStore(session));
    // A fresh home's first start puts the palette into the tools panel's Thumbnails page.
    std::string seen;
    const std::uint64_t bar = thumbnailsviewer::ShowThumbnailsPage(session, seen);
    ASSERT_NE(bar, 0u) << seen;
    const auto places = thumbnailsviewer::WaitForGrids(session, bar, 2, seen);
    ASSERT_TRUE(places) << seen;

    // The pane's view becomes the active view, which shows series A's image.
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";
    qvtest::XDo("mousemove " + qvtest::At(session.Location(view).Centre()) + " click 1");

    // The palette's block of the study, with its two series grids as its children.
    const std::uint64_t block = AccessibleChildWindow(session, places->palette, kFirstBlockChild);
    ASSERT_NE(block, 0u) << "the palette's child " << kFirstBlockChild << " is no window's object";
    Json::Value reply;
    ASSERT_TRUE(session.Viewer().TryAsk("acc " + std::to_string(block) + " get_accChildCount", reply));
    EXPECT_EQ(reply["count"].asInt(), 2) << platform::WriteJson(reply);
    const Json::Value blockState = session.Description(block);
    EXPECT_EQ(NameOf(session, block), kBlockName);
    EXPECT_EQ(blockState["studyInstanceUID"].asString(), m_store.studyUID) << platform::WriteJson(blockState);

    std::vector<std::uint64_t> grids;
    for (int child = 1; child <= 2; ++child)
        grids.push_back(AccessibleChildWindow(session, block, child));
    ASSERT_NE(grids[0], 0u);
    ASSERT_NE(grids[1], 0u);

    struct Series {
        const char* what;
        std::uint64_t grid;
        const FileUids& file;
        const char* border;
    };
    const Series series[] = {
        {"series A", grids[0], fileA, "Selected"},
        {"series B", grids[1], fileB, "Standard"},
    };
    // The ring follows the click on the view at the grids' next paint; the description is asked
    // until it says so.
    Json::Value cellA;
    EXPECT_TRUE(qvtest::WaitUntil([&] {
        cellA = session.ChildDescription(grids[0], 1);
        return cellA["border"].asString() == "Selected";
    })) << platform::WriteJson(cellA);
    for (const Series& s : series) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(NameOf(session, s.grid), "ThumbnailsGrid");
        const Json::Value state = session.Description(s.grid);
        EXPECT_EQ(state["studyInstanceUID"].asString(), m_store.studyUID) << platform::WriteJson(state);
        EXPECT_EQ(state["type"].asString(), "SERIES") << platform::WriteJson(state);
        const Json::Value& info = state["seriesInfo"];
        EXPECT_EQ(info["seriesIdentification"]["SeriesInstanceUID"].asString(), s.file.series)
            << platform::WriteJson(state);
        EXPECT_EQ(info["imagesCount"].asString(), "1") << platform::WriteJson(state);

        ASSERT_TRUE(session.Viewer().TryAsk("acc " + std::to_string(s.grid) + " get_accChildCount", reply));
        EXPECT_EQ(reply["count"].asInt(), 1);
        ASSERT_TRUE(session.Viewer().TryAsk("acc " + std::to_string(s.grid) + " get_accRole --child 1", reply));
        EXPECT_EQ(reply["variant"]["value"].asInt(), ROLE_SYSTEM_CELL) << platform::WriteJson(reply);
        const Json::Value cell = session.ChildDescription(s.grid, 1);
        EXPECT_EQ(cell["type"].asString(), "Image") << platform::WriteJson(cell);
        const Json::Value& image = cell["image"];
        EXPECT_EQ(image["SOPInstanceUID"].asString(), s.file.sop) << platform::WriteJson(cell);
        EXPECT_EQ(image["SeriesInstanceUID"].asString(), s.file.series) << platform::WriteJson(cell);
        EXPECT_EQ(image["StudyInstanceUID"].asString(), s.file.study) << platform::WriteJson(cell);
        EXPECT_EQ(image["OnDemandLoadStatus"].asString(), "Loaded") << platform::WriteJson(cell);
        EXPECT_EQ(cell["border"].asString(), s.border) << platform::WriteJson(cell);
        // A cell lies within its grid on the screen.
        ASSERT_TRUE(session.Viewer().TryAsk("acc " + std::to_string(s.grid) + " accLocation --child 1", reply));
        EXPECT_TRUE(Inside(Session::RectOf(reply), session.Location(s.grid))) << platform::WriteJson(reply);
    }

    // The main window made lower, until the palette ends a little above series B's grid: the
    // palette keeps its scroll at the start, so the grid lies wholly outside what it shows. (A grid
    // whose start is still in view counts as shown: the palette only clips it, and selecting it
    // would scroll nothing.)
    const ScreenRect before = session.Location(places->palette);
    const ScreenRect shownB = session.Location(grids[1]);
    ASSERT_TRUE(Inside(shownB, before)) << "grid B " << thumbnailsviewer::Describe(shownB) << " in the palette "
                                        << thumbnailsviewer::Describe(before);
    const ScreenRect frame = Session::XPlace(session.XWindow());
    constexpr int kGap = 10;
    ASSERT_GT(shownB.top - kGap - before.top, shownB.height) << "the lowered palette would not hold grid B";
    const int lower = before.Bottom() - (shownB.top - kGap);
    const std::string size = std::to_string(frame.width) + "x" + std::to_string(frame.height - lower);
    qvtest::XDo("windowsize " + session.XWindow() + " " + std::to_string(frame.width) + " " +
                std::to_string(frame.height - lower));
    int status = 0;
    std::string geometry;
    ASSERT_TRUE(qvtest::WaitUntil([&] {
        geometry = qvtest::Run("xdotool getwindowgeometry " + session.XWindow(), status);
        return geometry.find("Geometry: " + size) != std::string::npos;
    })) << "the main window is not "
        << size << ": " << geometry;
    ScreenRect palette;
    ScreenRect gridB;
    ASSERT_TRUE(qvtest::WaitUntil([&] {
        palette = session.Location(places->palette);
        gridB = session.Location(grids[1]);
        return palette.Bottom() < before.Bottom();
    })) << "the palette "
        << thumbnailsviewer::Describe(palette) << " kept its height";
    EXPECT_FALSE(Inside(gridB, palette)) << "grid B " << thumbnailsviewer::Describe(gridB) << " in the palette "
                                         << thumbnailsviewer::Describe(palette);

    // Taking the selection of series B's grid scrolls it into the palette.
    ASSERT_TRUE(session.Viewer().TryAsk(
        "acc " + std::to_string(grids[1]) + " accSelect " + std::to_string(SELFLAG_TAKESELECTION), reply));
    EXPECT_EQ(reply["hr"].asInt(), S_OK) << platform::WriteJson(reply);
    EXPECT_TRUE(qvtest::WaitUntil([&] {
        palette = session.Location(places->palette);
        gridB = session.Location(grids[1]);
        return Inside(gridB, palette);
    })) << "grid B "
        << thumbnailsviewer::Describe(gridB) << " in the palette " << thumbnailsviewer::Describe(palette);
    // Moved up by the scroll, not merely clipped to what the palette shows.
    EXPECT_LT(gridB.top, shownB.top) << "grid B " << thumbnailsviewer::Describe(gridB) << " was not scrolled";
    qvtest::TakeScreenshot();
    KeepLastScreenshot("thumbnail-descriptions.png");
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}

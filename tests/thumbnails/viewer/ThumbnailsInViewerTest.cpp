// The viewer the tree builds shows a study's thumbnails, on an Xvfb screen of 1280 x 1024: a
// store folder of one study of two series (pydicom's MR_small, and a phantom of four flat grey
// quadrants), the viewer's fresh home set to the Separated display mode before its start, the
// study opened from the command line. The first start puts the thumbnails palette into the tools
// panel's Thumbnails page, which a click on its tab brings to the front; the palette and its two
// grid windows are found through the automation channel; once both grids show their cells and
// the user has clicked the pane's view, the screenshot shows one block with its study line and the grids' label
// strips, each grid's first cell at its origin with the picture DCMTK renders of its image, and
// the rings that tell which image the active view shows. The screenshot stays as a PNG in
// "thumbnails-screens" beside this program.
#include "platform/access/Accessible.h"
#include "platform/access/AutomationJson.h"
#include "settings/PaneFrameSettings.h"
#include "settings/ThumbnailPaneSettings.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/thumbnails/viewer/CellReferences.h"
#include "tests/thumbnails/viewer/PaletteOnScreen.h"
#include "tests/thumbnails/viewer/PaletteWindows.h"
#include "tests/thumbnails/viewer/ThumbnailsPage.h"
#include "tests/thumbnails/viewer/TwoSeriesStore.h"
#include "tests/thumbnails/viewer/TwoSeriesViewerTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvtest::ScreenRect;
using qvtest::Screenshot;
using qvtest::Session;
using thumbnailsviewer::CellFailures;
using thumbnailsviewer::Describe;
using thumbnailsviewer::FindPalette;
using thumbnailsviewer::InkFailures;
using thumbnailsviewer::PalettePlaces;

class ThumbnailsInViewer : public thumbnailsviewer::TwoSeriesViewerTest {
protected:
    ThumbnailsInViewer() : TwoSeriesViewerTest("thumbnails-screens") {}
};

// What the cells should show, worked out in this process.
struct Expected {
    COLORREF selectedRing = 0;
    COLORREF standardRing = 0;
    thumbnailsviewer::GreyImage seriesA;
    RECT captionA{};
    RECT captionB{};
};

// What the screenshot shows otherwise than a palette of one block whose two grids lie below its
// header, with their labels and cells as expected; empty when all holds.
std::string ScreenFailures(const Screenshot& shot, const PalettePlaces& places, const Expected& expected)
{
    using thumbnailsviewer::QuadrantPhantom;
    if (places.grids.size() != 2)
        return "the palette shows " + std::to_string(places.grids.size()) + " grids, not 2; ";
    const ScreenRect& a = places.grids[0];
    const ScreenRect& b = places.grids[1];
    const ScreenRect& palette = places.place;
    // Without series information the grids have no header strips: below the block's header
    // band, which holds the two study lines and an edge pixel (twice the line height plus 5),
    // the grids follow one another, each with its label in the strip on its left.
    const int header = a.top - palette.top;
    const int line = (header - 5) / 2;
    if (line <= 0 || 2 * line + 5 != header || b.top != a.Bottom() || a.left != b.left || a.left <= palette.left)
        return "grid A " + Describe(a) + " and grid B " + Describe(b) + " in the palette " + Describe(palette) +
               " are not two grids stacked below a header of two study lines; ";
    std::string failure;
    const RECT studyLine{palette.left + line, palette.top + 2, places.contentRight - 2, palette.top + 2 + line};
    failure += InkFailures(shot, "the study line", studyLine, POINT{palette.left + line, palette.top + 1});
    for (const ScreenRect* grid : {&a, &b}) {
        // The label of the grid the active view shows starts with a bar of the selection colour,
        // which is no text.
        const RECT label{palette.left + 2, grid->top, grid->left, grid->Bottom()};
        failure += InkFailures(shot, grid == &a ? "grid A's label strip" : "grid B's label strip", label,
                               POINT{grid->left - 1, grid->Bottom() - 1});
    }
    const std::string cellA = CellFailures(
        shot, a, expected.selectedRing, [&](int x, int y) { return expected.seriesA.At(x, y); }, expected.captionA);
    const std::string cellB = CellFailures(
        shot, b, expected.standardRing,
        [](int x, int y) {
            return QuadrantPhantom::kGreys[static_cast<std::size_t>(QuadrantPhantom::QuadrantOf(x, y))];
        },
        expected.captionB);
    if (!cellA.empty())
        failure += "series A's cell: " + cellA;
    if (!cellB.empty())
        failure += "series B's cell: " + cellB;
    return failure;
}

TEST_F(ThumbnailsInViewer, TheBarShowsBothSeriesCellsWithTheirPicturesAndRings)
{
    ASSERT_TRUE(fs::exists(m_store.folder / "DICOMDIR"));
    Session session(m_sessionStore, qvtest::WorkFolder() / "home");
    ASSERT_TRUE(WriteSeparatedMode(session));

    // Read in this process only now: a process fixes its settings store at the first use, and
    // the writer above is a fork of this one. This program names no profile, so these are the
    // defaults, which the viewer's fresh home also gives.
    Expected expected;
    expected.selectedRing = static_cast<COLORREF>(Settings::GetDefaultSelectedWindowFrameColor());
    expected.standardRing = static_cast<COLORREF>(Settings::GetDefaultWindowFrameColor());
    expected.seriesA = thumbnailsviewer::ToolkitRendering(m_store.seriesAFile);
    ASSERT_EQ(expected.seriesA.width, thumbnailsviewer::kPictureSide);
    ASSERT_EQ(expected.seriesA.height, thumbnailsviewer::kPictureSide);
    expected.captionA = thumbnailsviewer::CaptionArea(m_store.seriesACaption);
    expected.captionB = thumbnailsviewer::CaptionArea(m_store.seriesBCaption);
    const bool groupByPatient = Settings::GetThumbnailsStudiesGroupByPatientID();
    const bool byDate = Settings::GetThumbnailsStudiesSortingByDate();
    const bool reverse = Settings::GetThumbnailsStudiesReverseSorting();

    ASSERT_TRUE(StartOnStore(session));
    // A fresh home's first start puts the palette into the tools panel's Thumbnails page.
    std::string seen;
    const std::uint64_t bar = thumbnailsviewer::ShowThumbnailsPage(session, seen);
    ASSERT_NE(bar, 0u) << seen;

    // Both grids show a cell's room once the study has loaded.
    std::optional<PalettePlaces> places = thumbnailsviewer::WaitForGrids(session, bar, 2, seen);
    ASSERT_TRUE(places) << seen;

    // The pane's view becomes the active view, which shows series A's image.
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";
    qvtest::XDo("mousemove " + qvtest::At(session.Location(view).Centre()) + " click 1");

    std::string failure = "no screenshot taken";
    const bool matched = qvtest::WaitUntil([&] {
        places = FindPalette(session, bar, seen);
        if (!places) {
            failure = seen;
            return false;
        }
        failure = ScreenFailures(qvtest::TakeScreenshot(), *places, expected);
        return failure.empty();
    });
    KeepLastScreenshot("thumbnails-in-viewer.png");
    EXPECT_TRUE(matched) << failure;

    ASSERT_TRUE(places);
    const std::string palette = std::to_string(places->palette);
    Json::Value reply;
    ASSERT_TRUE(session.Viewer().TryAsk("acc " + palette + " get_accChildCount", reply));
    EXPECT_EQ(reply["count"].asInt(), 2) << "one block and the scroll bar: " << platform::WriteJson(reply);
    const Json::Value description = session.Description(places->palette);
    EXPECT_TRUE(description["vertical"].isBool() && description["vertical"].asBool())
        << platform::WriteJson(description);
    const Json::Value& sort = description["studySortMode"];
    EXPECT_EQ(sort["groupByPatientID"], Json::Value(groupByPatient)) << platform::WriteJson(description);
    EXPECT_EQ(sort["sortByStudyDate"], Json::Value(byDate)) << platform::WriteJson(description);
    EXPECT_EQ(sort["reverse"], Json::Value(reverse)) << platform::WriteJson(description);
    ASSERT_TRUE(session.Viewer().TryAsk("acc " + palette + " get_accState", reply));
    EXPECT_EQ(reply["variant"]["vt"].asString(), "I4") << platform::WriteJson(reply);
    EXPECT_EQ(reply["variant"]["value"].asInt() & STATE_SYSTEM_INVISIBLE, 0) << platform::WriteJson(reply);
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}

// A thumbnail dragged from the viewer's thumbnails palette onto the pane's image view shows there, on
// an Xvfb screen of 1280 x 1024: the store folder of one study of two series (series A pydicom's
// MR_small, which the pane shows first; series B a phantom of four flat grey quadrants), the
// viewer's fresh home set to the Separated display mode, the study opened from the command line,
// the palette brought to the front in the tools panel's Thumbnails page. Series B's cell, found through the automation channel and checked on the screen, is pressed,
// moved past the drag threshold and released over the view: the view then names series B and
// each quadrant's middle shows its grey. Series A's cell dragged the same way puts series A back.
// The screenshots stay as PNG files in "thumbnail-drop-screens" beside this program.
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

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using qvtest::ScreenRect;
using qvtest::Screenshot;
using qvtest::Session;
using thumbnailsviewer::PalettePlaces;
using thumbnailsviewer::QuadrantPhantom;

// The middle of each quadrant of the phantom, in image pixels, in the order of its greys.
constexpr std::array<POINT, 4> kQuadrantMiddles{
    {{16, 16}, {48, 16}, {16, 48}, {48, 48}},
};

// The series the view names as shown; empty when it names none.
std::string SeriesOfView(Session& session, std::uint64_t view)
{
    return session.Description(view)["viewState"]["viewContext"]["SeriesInstanceUID"].asString();
}

// What the view shows at the middles of the phantom's quadrants.
struct QuadrantReading {
    // What it shows otherwise than the phantom's greys, within one level; empty when it shows them.
    std::string failures;
    // The view told where the image lies, and a middle within the view shows another grey than its
    // quadrant's.
    bool otherGrey = false;
};

QuadrantReading ReadQuadrants(Session& session, std::uint64_t view, const Screenshot& shot)
{
    QuadrantReading reading;
    const std::optional<qvtest::ImagePlace> place =
        session.PlaceOf(view, QuadrantPhantom::kSide, QuadrantPhantom::kSide);
    if (!place) {
        reading.failures = "the view tells no place of a " + std::to_string(QuadrantPhantom::kSide) + "-pixel bitmap; ";
        return reading;
    }
    const ScreenRect bounds = session.Location(view);
    std::string& failure = reading.failures;
    for (std::size_t quadrant = 0; quadrant < kQuadrantMiddles.size(); ++quadrant) {
        const POINT at = place->At(kQuadrantMiddles[quadrant].x, kQuadrantMiddles[quadrant].y);
        if (at.x < bounds.left || at.y < bounds.top || at.x >= bounds.Right() || at.y >= bounds.Bottom() ||
            at.x >= shot.width || at.y >= shot.height) {
            failure += "quadrant " + std::to_string(quadrant) + "'s middle " + thumbnailsviewer::Place(at.x, at.y) +
                       " lies outside the view " + thumbnailsviewer::Describe(bounds) + "; ";
            continue;
        }
        const COLORREF seen = shot.At(at.x, at.y);
        const int grey = QuadrantPhantom::kGreys[quadrant];
        if (std::abs(GetRValue(seen) - grey) > 1 || std::abs(GetGValue(seen) - grey) > 1 ||
            std::abs(GetBValue(seen) - grey) > 1) {
            failure += "quadrant " + std::to_string(quadrant) + "'s middle " + thumbnailsviewer::Place(at.x, at.y) +
                       " shows " + qvtest::Hex(seen) + ", not grey " + std::to_string(grey) + "; ";
            reading.otherGrey = true;
        }
    }
    return reading;
}

// A press in the middle of the grid's first cell, moves well past the drag threshold, then on to
// the middle of `target` and a release there.
void DragFirstCell(const ScreenRect& grid, const ScreenRect& target)
{
    const POINT cell{grid.left + thumbnailsviewer::kCellSide / 2, grid.top + thumbnailsviewer::kCellSide / 2};
    const POINT drop = target.Centre();
    const POINT halfway{(cell.x + drop.x) / 2, (cell.y + drop.y) / 2};
    qvtest::XDo("mousemove " + qvtest::At(cell) + " mousedown 1");
    qvtest::XDo("mousemove " + qvtest::At({cell.x + 4, cell.y + 4}) + " mousemove " +
                qvtest::At({cell.x + 12, cell.y + 12}) + " mousemove " + qvtest::At(halfway) + " mousemove " +
                qvtest::At(drop));
    qvtest::XDo("mouseup 1");
}

class ThumbnailDropInViewer : public thumbnailsviewer::TwoSeriesViewerTest {
protected:
    ThumbnailDropInViewer() : TwoSeriesViewerTest("thumbnail-drop-screens") {}
};

TEST_F(ThumbnailDropInViewer, ADraggedCellShowsItsSeriesInTheViewAndTheOtherPutsItsOwnBack)
{
    ASSERT_TRUE(fs::exists(m_store.folder / "DICOMDIR"));
    Session session(m_sessionStore, qvtest::WorkFolder() / "home");
    ASSERT_TRUE(WriteSeparatedMode(session));
    // The settings' defaults, as in the viewer's fresh home (read only now: see WriteSettings).
    const auto standardRing = static_cast<COLORREF>(Settings::GetDefaultWindowFrameColor());
    const RECT captionB = thumbnailsviewer::CaptionArea(m_store.seriesBCaption);
    const std::string& seriesA = m_store.seriesAUID;
    const std::string& seriesB = m_store.seriesBUID;

    ASSERT_TRUE(StartOnStore(session));
    // A fresh home's first start puts the palette into the tools panel's Thumbnails page.
    std::string seen;
    const std::uint64_t bar = thumbnailsviewer::ShowThumbnailsPage(session, seen);
    ASSERT_NE(bar, 0u) << seen;
    std::optional<PalettePlaces> places = thumbnailsviewer::WaitForGrids(session, bar, 2, seen);
    ASSERT_TRUE(places) << seen;

    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";
    ASSERT_TRUE(qvtest::WaitUntil([&] { return SeriesOfView(session, view) == seriesA; }))
        << "the pane's view shows " << SeriesOfView(session, view) << ", not series A";
    const ScreenRect viewPlace = session.Location(view);
    ASSERT_TRUE(viewPlace.HasRoom());
    // The user works in the viewer: a click makes the pane's view the active view.
    qvtest::XDo("mousemove " + qvtest::At(viewPlace.Centre()) + " click 1");

    // The lower grid's first cell shows series B's quadrants: that is the cell to drag.
    std::string cellFailure;
    const bool cellShown = qvtest::WaitUntil([&] {
        places = thumbnailsviewer::FindPalette(session, bar, seen);
        if (!places || places->grids.size() != 2) {
            cellFailure = seen;
            return false;
        }
        cellFailure = thumbnailsviewer::CellFailures(
            qvtest::TakeScreenshot(), places->grids[1], standardRing,
            [](int x, int y) {
                return QuadrantPhantom::kGreys[static_cast<std::size_t>(QuadrantPhantom::QuadrantOf(x, y))];
            },
            captionB);
        return cellFailure.empty();
    });
    KeepLastScreenshot("before-the-drop.png");
    ASSERT_TRUE(cellShown) << "series B's cell: " << cellFailure;

    DragFirstCell(places->grids[1], viewPlace);
    std::string named;
    std::string failure = "no screenshot taken";
    const bool shownB = qvtest::WaitUntil([&] {
        named = SeriesOfView(session, view);
        if (named != seriesB)
            return false;
        failure = ReadQuadrants(session, view, qvtest::TakeScreenshot()).failures;
        return failure.empty();
    });
    KeepLastScreenshot("series-b-dropped.png");
    EXPECT_EQ(named, seriesB) << "the view's series after series B's cell was dropped on it";
    EXPECT_TRUE(shownB) << failure;

    // Series A's cell, where the palette has it now, dragged onto the view.
    places = thumbnailsviewer::WaitForGrids(session, bar, 2, seen);
    ASSERT_TRUE(places) << seen;
    DragFirstCell(places->grids[0], viewPlace);
    // Gone only where the view's image is seen to show something else: a view that tells no
    // place, or places the middles outside itself, proves nothing.
    QuadrantReading reading;
    const bool shownA = qvtest::WaitUntil([&] {
        named = SeriesOfView(session, view);
        reading = ReadQuadrants(session, view, qvtest::TakeScreenshot());
        return named == seriesA && reading.otherGrey;
    });
    KeepLastScreenshot("series-a-dropped.png");
    EXPECT_EQ(named, seriesA) << "the view's series after series A's cell was dropped on it";
    EXPECT_TRUE(reading.otherGrey) << "the view is not seen to show other than series B's quadrants: "
                                   << (reading.failures.empty() ? "it shows them" : reading.failures);
    EXPECT_TRUE(shownA);
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}

// A grid whose cells grow after it has painted composes its larger cells whole: the cell bitmap
// follows the new side, so the far corner of a cell shows the cell's picture, not whatever lay
// beyond the old, smaller bitmap.
#include "tests/thumbnails/gridpaint/GridPaintScene.h"

#include "tests/thumbnails/ThumbnailsSizeScope.h"

namespace gridcellsizetest {
namespace {

using gridpainttest::GridPaintScene;
using gridpainttest::ProbeDC;

using thumbnailstest::ThumbnailsSizeScope;

using GridCellSize = GridPaintScene;

TEST_F(GridCellSize, ALargerCellAfterAPaintShowsItsPictureToTheFarCorner)
{
    // Thumbnails of 32 pixels give 34-pixel cells, those of 64 the scene's 66-pixel cells.
    ThumbnailsSizeScope size(32);
    MakeGrid(ImageItems());
    ASSERT_EQ(grid->GetCellSize(), 34);

    size.Set(64);
    RECT strip{0, 0, 300, 0};
    grid->Layout(strip, true);
    ASSERT_EQ(grid->GetCellSize(), kCell);
    Paint();
    SavePng("gridpaint_grown_cells.png");

    // The picture each cell's interior should show, drawn by itself the size of the interior.
    constexpr int kInterior = kCell - 2;
    for (int cell = 0; cell < 3; ++cell) {
        SCOPED_TRACE(cell);
        ProbeDC expected(kInterior, kInterior);
        ThumbObjectInfo info = grid->GetItem(cell).GetObjectInfo();
        grid->DrawCellImage(expected.dc, RECT{0, 0, kInterior, kInterior}, info, cell);
        // The lower-right quarter, beyond the old bitmap's side and clear of the caption.
        int differing = 0;
        int lit = 0;
        for (int y = kInterior / 2; y < kInterior; ++y)
            for (int x = kInterior / 2; x < kInterior; ++x) {
                const COLORREF want = expected.Pixel(x, y);
                differing += Pixel(cell * kCell + 1 + x, 1 + y) != want ? 1 : 0;
                lit += want != RGB(0, 0, 0) ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
        // The quarter holds part of the picture, not only the black around it.
        EXPECT_GT(lit, 100);
        // The pixel next to the far corner, inside the ring.
        EXPECT_EQ(Pixel(cell * kCell + kCell - 2, kCell - 2), expected.Pixel(kInterior - 1, kInterior - 1));
    }
}

}
}

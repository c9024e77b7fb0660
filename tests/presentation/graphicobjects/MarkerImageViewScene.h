#pragma once
// A real image view of the factory showing a phantom made from CT_small: 128 columns by 64 rows
// (so that a quarter turn exchanges unequal sides), every pixel black but one white marker
// pixel, and where the view shows that marker.
#include "imagedata/Graph.h"
#include "tests/views/draw/ImageViewDrawScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace graphicobjectstest {

// The client pixels that show the marker: the box of the bright pixels and their mean position.
struct ShownBlock {
    RECT box{0, 0, 0, 0};
    double centreX = 0;
    double centreY = 0;
    int count = 0;
};

class MarkerImageViewScene : public drawtest::ImageViewDrawScene {
protected:
    static constexpr int kColumns = 128;
    static constexpr int kRows = 64;

    // The phantom with its marker at (column, row) shown in a factory view at one view pixel per
    // image pixel; the view, or null when a step failed.
    CImageView* ShowMarker(int column, int row)
    {
        const std::vector<imageviewtest::ImagePtr> copies = ImportCopies("CT_small.dcm", 1, [=](DcmDataset& data) {
            std::vector<Uint16> pixels(std::size_t(kColumns) * kRows, 0);
            pixels[std::size_t(row) * kColumns + std::size_t(column)] = 3000;
            data.putAndInsertUint16(DCM_Rows, kRows);
            data.putAndInsertUint16(DCM_Columns, kColumns);
            data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
            // A fixed window, so that the marker is white and every other pixel black.
            data.putAndInsertString(DCM_WindowCenter, "500");
            data.putAndInsertString(DCM_WindowWidth, "1000");
        });
        if (copies.size() != 1)
            return nullptr;
        CImageView* view = MakeFactoryView();
        if (view == nullptr)
            return nullptr;
        view->ShowObject(At(copies.front()), 0, false, false);
        Paint(*view);
        graph = view->GetViewGraph();
        if (graph == nullptr)
            return nullptr;
        graph->SetZoom(graph->GetUnitZoom());
        Paint(*view);
        return view;
    }

    void SetZoom(double factor)
    {
        graph->SetZoom(factor * graph->GetUnitZoom());
        Paint(*factoryView);
    }

    // Where the view shows the marker now (read from the screen inside the bitmap).
    ShownBlock FindMarker() const
    {
        ShownBlock block;
        const RECT place = BitmapRectOf(*graph);
        block.box = RECT{kCellSize, kCellSize, -1, -1};
        double sumX = 0, sumY = 0;
        for (LONG y = std::max<LONG>(place.top, 0); y < std::min<LONG>(place.bottom, kCellSize); ++y)
            for (LONG x = std::max<LONG>(place.left, 0); x < std::min<LONG>(place.right, kCellSize); ++x) {
                COLORREF shown = 0;
                if (!screen->ReadWindowPixel(host.window.m_hWnd, POINT{x, y}, shown) || GetGValue(shown) < 128)
                    continue;
                block.box.left = std::min(block.box.left, x);
                block.box.top = std::min(block.box.top, y);
                block.box.right = std::max(block.box.right, x + 1);
                block.box.bottom = std::max(block.box.bottom, y + 1);
                sumX += x;
                sumY += y;
                ++block.count;
            }
        if (block.count > 0) {
            block.centreX = sumX / block.count;
            block.centreY = sumY / block.count;
        }
        return block;
    }

    ImageData::Graph* graph = nullptr;
};

}

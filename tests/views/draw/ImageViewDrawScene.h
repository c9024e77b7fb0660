#pragma once
// The drawing tests' scene: an image view made by the panes' factory in the 512 x 512 pane of the
// image-view scene, shown and sized as the pane's layout would, with the draw-context switch on;
// and the picture the view must show (the graph's output frame through its display palette inside
// the bitmap rectangle, the background colour outside it).
#include "frames/generic/DrawContextSwitch.h"
#include "imagedata/Graph.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/gdi/Png.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/CornerTextsHidden.h"
#include "tests/views/RulersHidden.h"
#include "tests/views/bitmap/CtSmallScene.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "views/image/CImageView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace drawtest {

// What a view must show, one colour per client pixel.
using Picture = bitmapviewtest::ExpectedPicture;

class ImageViewDrawScene : public imageviewtest::ImageViewScene {
protected:
    ImageViewDrawScene()
    {
        frames::EnableDrawContext();
        screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    }
    ~ImageViewDrawScene() override { DestroyFactoryView(); }

    // The pane's image view made by the factory, then placed and shown as the pane's layout does
    // with its cells.
    [[nodiscard]] CImageView* MakeFactoryView(int width = kCellSize, int height = kCellSize)
    {
        CBaseView* made = CreateImageViewInPane(pane, nullptr);
        factoryView = dynamic_cast<CImageView*>(made);
        if (factoryView == nullptr)
            return nullptr;
        factoryView->SetBackgroundMode(3);
        factoryView->MoveWindow(0, 0, width, height, FALSE);
        factoryView->ShowWindow(SW_SHOW);
        return factoryView;
    }

    void DestroyFactoryView()
    {
        if (factoryView == nullptr)
            return;
        // The window owns a view the factory made: destroying it deletes the view.
        if (::IsWindow(factoryView->GetSafeHwnd()) != FALSE)
            factoryView->DestroyWindow();
        factoryView = nullptr;
    }

    // CT_small imported and shown in a factory-made view of the cell, painted once; its graph.
    ImageData::Graph* ShowCtSmall(int width = kCellSize, int height = kCellSize)
    {
        const imageviewtest::ImagePtr image = ImportFile("CT_small.dcm");
        EXPECT_TRUE(image);
        CImageView* view = image ? MakeFactoryView(width, height) : nullptr;
        if (view == nullptr)
            return nullptr;
        view->ShowObject(At(image), 0, false, false);
        Paint(*view);
        return view->GetViewGraph();
    }

    // A full paint of the view through its paint path.
    static void Paint(CImageView& view)
    {
        view.Invalidate(FALSE);
        ::UpdateWindow(view.m_hWnd);
    }

    static Json::Value& DrawContextOf(CImageView& view) { return view.GetViewJson()["drawContext"]; }

    // The bitmap's rectangle as the graph places its output frame.
    static RECT BitmapRectOf(ImageData::Graph& graph)
    {
        const auto left = static_cast<LONG>(graph.GetStageOffsetX(0));
        const auto top = static_cast<LONG>(graph.GetStageOffsetY(0));
        return RECT{left, top, left + static_cast<LONG>(graph.GetOutputWidth()),
                    top + static_cast<LONG>(graph.GetOutputHeight())};
    }

    // The output frame through its palette inside `place`, the background elsewhere.
    static Picture PictureOf(ImageData::Graph& graph, const RECT& place, COLORREF background, int width, int height)
    {
        Picture picture;
        picture.width = width;
        picture.height = height;
        picture.pixels.assign(std::size_t(width) * std::size_t(height), background);
        const ImageData::FrameData frame = graph.GetOutputFrame();
        const BITMAPINFO256* info = graph.GetDisplayBitmapInfo(true);
        EXPECT_TRUE(frame.IsValid());
        EXPECT_NE(info, nullptr);
        if (!frame.IsValid() || info == nullptr)
            return picture;
        // Grey output is 8-bit through the palette; extended grey comes as 32-bit colours.
        const std::uint32_t bits = graph.GetOutputBitsAllocated() * std::uint32_t(graph.GetOutputSamplesPerPixel());
        EXPECT_TRUE(bits == 8 || bits == 32) << bits;
        for (LONG y = std::max<LONG>(place.top, 0); y < std::min<LONG>(place.bottom, height); ++y) {
            const auto* row = static_cast<const std::uint8_t*>(frame.pixels) +
                              std::size_t(y - place.top) * graph.GetOutputRowStride();
            for (LONG x = std::max<LONG>(place.left, 0); x < std::min<LONG>(place.right, width); ++x) {
                COLORREF colour = 0;
                if (bits == 8) {
                    const RGBQUAD entry = info->bmiColors[row[x - place.left]];
                    colour = RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
                } else {
                    const std::uint8_t* pixel = row + std::size_t(x - place.left) * 4;
                    colour = RGB(pixel[2], pixel[1], pixel[0]);
                }
                picture.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = colour;
            }
        }
        return picture;
    }

    // Pixels of the host window (the view lies at its origin) that differ from the picture.
    int CountDifferences(const Picture& picture, std::string& first) const
    {
        return bitmapviewtest::CountDifferences(*screen, host.window.m_hWnd, picture, first);
    }
    // The same over the top-left part of a PNG file read back (the host window's screenshot is
    // larger than the view); -1 when it cannot be read as a picture that large.
    static int CountDifferences(const std::filesystem::path& file, const Picture& picture, std::string& error)
    {
        const HBITMAP bitmap = platform::ReadPng(file, error);
        if (bitmap == nullptr)
            return -1;
        BITMAP description{};
        int count = -1;
        if (::GetObjectW(bitmap, sizeof(description), &description) == sizeof(description) &&
            description.bmBits != nullptr && description.bmWidth >= picture.width &&
            std::abs(description.bmHeight) >= picture.height) {
            count = 0;
            const auto* bits = static_cast<const std::uint8_t*>(description.bmBits);
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) {
                    const std::uint8_t* pixel = bits + std::size_t(y) * std::size_t(description.bmWidthBytes) + 4 * x;
                    if (RGB(pixel[2], pixel[1], pixel[0]) != picture.At(x, y))
                        ++count;
                }
        } else {
            error = "smaller than " + std::to_string(picture.width) + " x " + std::to_string(picture.height);
        }
        ::DeleteObject(bitmap);
        return count;
    }

    // Plain 8-bit grey, as the program's own settings choose by default.
    ImageDataTests::ScopedTestSettings plainGrey;
    // The pictures are the bitmap's alone.
    viewstest::CornerTextsHidden noCornerTexts;
    viewstest::RulersHidden noRulers;
    std::shared_ptr<platform::DisplayHeadless> screen;
    CImageView* factoryView = nullptr;
};

}

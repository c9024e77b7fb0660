#pragma once
// pydicom's CT_small.dcm in a bitmap view whose graph is built over the DICOM frame source of a
// temporary local store, window 40/400, on a white background, and the picture the view must show: the graph's output
// frame seen through its display palette inside the bitmap rectangle, the background colour
// outside it.
#include "tests/TestProgramPaths.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bitmapviewtest {

inline std::string CtSmallPath()
{
    return std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm";
}

inline ImageData::WindowLevelPreset UserWindow(double centre, double width)
{
    ImageData::WindowLevelPreset preset;
    preset.centre = centre;
    preset.width = width;
    preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
    preset.kind = ImageData::WindowLevelPreset::kKindUser;
    return preset;
}

// What the view must show: the output frame through its palette inside the bitmap rectangle,
// the background colour elsewhere.
struct ExpectedPicture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

inline ExpectedPicture PictureOf(bitmapviewtest::BitmapViewStandIn& view, ImageData::Graph& graph, int width,
                                 int height)
{
    ExpectedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(std::size_t(width) * std::size_t(height), view.GetBackgroundColor());
    const ImageData::FrameData frame = graph.GetOutputFrame();
    const BITMAPINFO256* info = graph.GetDisplayBitmapInfo(true);
    EXPECT_TRUE(frame.IsValid());
    EXPECT_NE(info, nullptr);
    if (!frame.IsValid() || info == nullptr)
        return picture;
    EXPECT_EQ(graph.GetOutputBitsAllocated(), 8u);
    EXPECT_EQ(graph.GetOutputSamplesPerPixel(), 1);
    const RECT& place = view.bitmapRect;
    for (LONG y = place.top; y < place.bottom; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(frame.pixels) + std::size_t(y - place.top) * graph.GetOutputRowStride();
        for (LONG x = place.left; x < place.right; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height)
                continue;
            const RGBQUAD colour = info->bmiColors[row[x - place.left]];
            picture.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                RGB(colour.rgbRed, colour.rgbGreen, colour.rgbBlue);
        }
    }
    return picture;
}

// Pixels of a top-level window that differ from the picture; the first one for the report.
inline int CountDifferences(const platform::DisplayHeadless& host, HWND window, const ExpectedPicture& picture,
                            std::string& first)
{
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            COLORREF shown = CLR_INVALID;
            if (!host.ReadWindowPixel(window, POINT{x, y}, shown) || shown != picture.At(x, y)) {
                if (count++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    return count;
}

// The same count over a PNG file read back; -1 when it cannot be read.
inline int CountDifferences(const std::filesystem::path& file, const ExpectedPicture& picture, std::string& error)
{
    const HBITMAP bitmap = platform::ReadPng(file, error);
    if (bitmap == nullptr)
        return -1;
    // ReadPng gives a 32-bit top-down DIB section; its alpha is opaque, so the colours are plain.
    BITMAP description{};
    int count = -1;
    if (::GetObjectW(bitmap, sizeof(description), &description) == sizeof(description) &&
        description.bmBits != nullptr && description.bmWidth == picture.width &&
        std::abs(description.bmHeight) == picture.height) {
        count = 0;
        const auto* bits = static_cast<const std::uint8_t*>(description.bmBits);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const std::uint8_t* pixel = bits + std::size_t(y) * std::size_t(description.bmWidthBytes) + 4 * x;
                if (RGB(pixel[2], pixel[1], pixel[0]) != picture.At(x, y))
                    ++count;
            }
    } else {
        error = "not a " + std::to_string(picture.width) + " x " + std::to_string(picture.height) + " picture";
    }
    ::DeleteObject(bitmap);
    return count;
}

class CtSmallPaint : public BitmapViewScene {
protected:
    void SetUp() override
    {
        BitmapViewScene::SetUp();
        ASSERT_TRUE(store.IsOpen());
        std::string reason;
        source = qvtest::MakeStoredSource(store, CtSmallPath(), &reason);
        ASSERT_TRUE(source) << reason;
    }

    // A view of the given client size over CT_small with window 40/400, not painted yet.
    void MakeCtSmallView(int width, int height, int requestedKind)
    {
        view = std::make_unique<BitmapViewStandIn>();
        view->SetSource(source);
        view->SetWindowLevelField(UserWindow(40, 400));
        view->SetRendererKind(requestedKind);
        // A white background, so that the bitmap's dark border is told from it.
        view->SetBackgroundMode(3);
        ASSERT_TRUE(
            view->CreateEx(0, nullptr, L"CT_small", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr));
        ImageData::Graph* graph = view->GetGraph(true);
        ASSERT_NE(graph, nullptr);
        graph->SetWindowLevelPreset(UserWindow(40, 400), view.get());
    }

    // The same view painted once through the paint path.
    void ShowView(int width, int height, int requestedKind)
    {
        MakeCtSmallView(width, height, requestedKind);
        if (HasFatalFailure())
            return;
        view->Invalidate(FALSE);
        ::UpdateWindow(view->m_hWnd);
        ASSERT_GT(view->bitmapDraws, 0);
    }

    ImageDataTests::ScopedTestSettings settings;
    qvtest::TemporaryStore store;
    utility::intrusive_ptr<ImageData::DICOM> source;
};

}

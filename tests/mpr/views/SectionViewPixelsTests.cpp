// What a section view shows on the screen at one view pixel per image pixel: the graph's output
// of its section, which is the section resliced from the volume as DCMTK reads it, seen through
// the view's window/level. Read back from the headless screen over the CT fixture's volume.
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "mpr/sections/CSection.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/Volume_C.h"
#include "platform/base/BitmapInfo.h"
#include "tests/HeadlessScreen.h"
#include "tests/WindowScreenshot.h"
#include "tests/mpr/ResampleChecks.h"
#include "tests/mpr/SectionScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace mprtest {
namespace {

using Vector = ImageData::Graph::Vector;

// The grey of a real value through a linear window as DICOM defines it.
int LinearGrey(double value, double centre, double width)
{
    const double low = centre - 0.5 - (width - 1) / 2;
    const double high = centre - 0.5 + (width - 1) / 2;
    if (value <= low)
        return 0;
    if (value > high)
        return 255;
    return static_cast<int>(std::lround(((value - (centre - 0.5)) / (width - 1) + 0.5) * 255));
}

class PixelsView : public CSectionView {
public:
    PixelsView() : CSectionView(nullptr, 0, nullptr) {}
};

class SectionViewPixels : public SectionScene {
protected:
    static constexpr int kMargin = 40;

    void SetUp() override
    {
        ImageData::SetMemoryBudgets(std::uint64_t{256} << 20, std::uint64_t{256} << 20, std::uint64_t{256} << 20);
        screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(screen);
        series = ImportCtVolume();
        ASSERT_TRUE(series);
        reference = ReadReferenceVolume(ctPaths);
        ASSERT_FALSE(reference.slices.empty());
    }
    void TearDown() override
    {
        view.reset();
        qvtest::UseStandardHeadlessDisplay();
    }

    zolib::Point3 Centre() const
    {
        mpr::CSection probe;
        Bind(probe, series);
        odm::Volume_C* volume = probe.GetVolumeObject();
        return volume != nullptr && volume->HasBounds() ? volume->GetCenter() : zolib::Point3{};
    }

    std::shared_ptr<platform::DisplayHeadless> screen;
    importtest::SeriesPtr series;
    ReferenceVolume reference;
    std::unique_ptr<PixelsView> view;
};

TEST_F(SectionViewPixels, OneToOneTheScreenShowsTheWindowedReslice)
{
    struct Case {
        const char* name;
        zolib::Point3 normal;
        // A window of real values; width 0 keeps the middle slice's default.
        double centre;
        double width;
    };
    const Case cases[] = {
        {"axial", {0, 0, 1}, 0, 0},
        {"sagittal", {1, 0, 0}, 0, 0},
        {"coronal", {0, -1, 0}, 0, 0},
        {"oblique", zolib::Point3{0.3, 0.2, 0.93}.Normalized(), 0, 0},
        // A narrow window: the pipeline maps it before the zoom.
        {"oblique, narrow window", zolib::Point3{0.3, 0.2, 0.93}.Normalized(), 40, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view = std::make_unique<PixelsView>();
        ASSERT_TRUE(
            view->CreateEx(0, nullptr, L"section view", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
        Bind(view->GetSectionObject(), series);
        view->SetPlane(zolib::Plane(Centre(), c.normal), true);
        const mpr::CSection& section = view->GetSectionObject();
        ASSERT_FALSE(section.IsDirty());
        const int width = section.GetWidth();
        const int height = section.GetHeight();
        // Even margins: the centred image starts on a whole view pixel, where one to one shows
        // each image pixel unblended.
        const int clientWidth = width + 2 * kMargin;
        const int clientHeight = height + 2 * kMargin;
        view->MoveWindow(0, 0, clientWidth, clientHeight, FALSE);
        ImageData::Graph* graph = view->GetGraph(true);
        ASSERT_NE(graph, nullptr);
        // The zoom counts in fitted sizes: the unit zoom shows an image pixel on a view pixel.
        view->SetZoom(graph->GetUnitZoom());
        if (c.width > 0) {
            ImageData::WindowLevelPreset preset = graph->GetWindowLevelPreset(-1);
            preset.centre = c.centre;
            preset.width = c.width;
            preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
            graph->SetWindowLevelPreset(preset, view.get());
        }
        view->Invalidate(FALSE);
        ::UpdateWindow(view->m_hWnd);
        qvtest::SaveWhenAsked(view->m_hWnd, (std::string("section-view-") + c.name + ".png").c_str());

        // One to one: an image pixel spans one view pixel each way.
        const Vector origin = graph->NormalizedToView(Vector{0, 0}, false, false);
        const Vector far = graph->NormalizedToView(Vector{1, 1}, false, false);
        ASSERT_NEAR(far.x - origin.x, width, 1e-6);
        ASSERT_NEAR(far.y - origin.y, height, 1e-6);

        const ImageData::FrameData output = graph->GetOutputFrame();
        ASSERT_TRUE(output.IsValid());
        const BITMAPINFO256* info = graph->GetDisplayBitmapInfo(true);
        ASSERT_NE(info, nullptr);
        const int bits = info->bmiHeader.biBitCount;
        ASSERT_TRUE(bits == 8 || bits == 32) << bits;
        const int outputWidth = static_cast<int>(graph->GetOutputWidth());
        const int outputHeight = static_cast<int>(graph->GetOutputHeight());
        // Where the view transformation puts the image's first pixel: the output starts there.
        const auto left = static_cast<int>(std::floor(origin.x));
        const auto top = static_cast<int>(std::floor(origin.y));
        const std::size_t stride = graph->GetOutput()->geometry.rowStride;
        ASSERT_GE(stride, static_cast<std::size_t>(outputWidth * bits / 8));
        const bool bottomUp = info->bmiHeader.biHeight > 0;
        const ImageData::WindowLevelPreset window = graph->GetWindowLevelPreset(-1);
        ASSERT_GT(window.width, 1.0);

        int compared = 0;
        int reported = 0;
        for (int y = std::max(top, 0); y < std::min(top + outputHeight, clientHeight); ++y) {
            for (int x = std::max(left, 0); x < std::min(left + outputWidth, clientWidth); ++x) {
                const std::size_t row = static_cast<std::size_t>(bottomUp ? outputHeight - 1 - (y - top) : y - top);
                const std::uint8_t* at =
                    static_cast<const std::uint8_t*>(output.pixels) + row * stride + (x - left) * (bits / 8);
                // A 32-bit frame holds blue, green, red; an 8-bit one an index into its table.
                const RGBQUAD entry = bits == 8 ? info->bmiColors[*at] : RGBQUAD{at[0], at[1], at[2], 0};
                // The screen shows the output as it stands: the headless screen's back buffer,
                // which is what its PNG screenshot encodes.
                const COLORREF shown = qvtest::ScreenPixel(view->m_hWnd, POINT{x, y});
                if (shown != RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue) && reported++ < 10)
                    ADD_FAILURE() << "view pixel (" << x << ", " << y << ") shows " << std::hex << shown
                                  << " instead of the output's " << int(entry.rgbRed);

                // The output's pixel is the image pixel under the view pixel, and its grey the
                // section's sample through the window.
                const Vector image = graph->ViewToNormalized(Vector{x + 0.5, y + 0.5}, false, false);
                const int column = static_cast<int>(std::floor(image.x * width));
                const int line = static_cast<int>(std::floor(image.y * height));
                if ((column != x - left || line != y - top) && reported++ < 10)
                    ADD_FAILURE() << "view pixel (" << x << ", " << y << ") lies over image pixel (" << column << ", "
                                  << line << ")";
                if (column < 0 || line < 0 || column >= width || line >= height)
                    continue;
                const int grey = entry.rgbRed;
                const int own = LinearGrey(RealAt(section, column, line), window.centre, window.width);
                if (std::abs(grey - own) > 1 && reported++ < 10)
                    ADD_FAILURE() << "image pixel (" << column << ", " << line << ") shows " << grey
                                  << " instead of the section's " << own;
                // The section is the reference reslice in whole stored units: one of the two stored
                // values around the reference, through the window, within one grey level.
                const zolib::Point3 point = SamplePoint(section, column, line);
                if (!reference.Sample(point, -kFaceSlack))
                    continue;
                const double stored = section.RealToStored(*reference.Sample(point));
                const int lowest =
                    LinearGrey(section.StoredToReal(std::floor(stored)), window.centre, window.width) - 1;
                const int highest =
                    LinearGrey(section.StoredToReal(std::ceil(stored)), window.centre, window.width) + 1;
                ++compared;
                if ((grey < lowest || grey > highest) && reported++ < 10)
                    ADD_FAILURE() << "image pixel (" << column << ", " << line << ") shows " << grey
                                  << " outside the reference's " << lowest << " to " << highest;
            }
        }
        // Most of the section lies inside the volume.
        EXPECT_GT(compared, width * height / 4);
        // Around the image the background.
        EXPECT_EQ(qvtest::ScreenPixel(view->m_hWnd, POINT{clientWidth - 1, clientHeight - 1}),
                  view->GetBackgroundColor());
        view.reset();
    }
}

}
}

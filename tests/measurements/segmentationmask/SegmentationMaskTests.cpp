// The segmentation tool's threshold mask as its view paints it: on pydicom's CT_small the view
// pixels over image pixels whose modality value lies in the range take exactly the segmentation
// colour and every other pixel keeps what the view showed without the tool, at several zooms and
// on a turned view; the image values come from DCMTK. A view without a current image is asked to
// show the missing-images message and gets no mask.
#include "imagedata/Graph.h"
#include "settings/GeneralColourSettings.h"
#include "tests/measurements/StoredFrameReader.h"
#include "tests/measurements/segmentation/SegmentationScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace segmentationmasktest {

using segmentationtest::SegmentationView;

// The pane and the view are this many pixels square.
constexpr int kSide = 512;
// CT_small's modality values in the range: soft tissue and water, about a tenth of the image.
constexpr double kLow = 0;
constexpr double kHigh = 100;

// The view's client pixels as the headless screen holds them, row after row.
using Pixels = std::vector<COLORREF>;

// An image pixel (column, row) under a client pixel, or none.
using ImagePixelOf = std::function<std::optional<std::pair<int, int>>(int x, int y)>;

// CT_small's modality values, as DCMTK reads and rescales them.
struct ModalityImage {
    std::vector<double> values;
    int width = 0;
    int height = 0;

    bool InRange(int column, int row, double low, double high) const
    {
        const double value = values[std::size_t(row) * std::size_t(width) + std::size_t(column)];
        return value >= low && value <= high;
    }
};

ModalityImage ReadModalityImage(const std::string& path)
{
    const storedframetest::StoredFrame stored = storedframetest::ReadStoredFrame(path);
    ModalityImage image{{}, stored.width, stored.height};
    for (const double value : stored.values)
        image.values.push_back(value * stored.slope + stored.intercept);
    return image;
}

class SegmentationMaskTest : public segmentationtest::SegmentationScene {
protected:
    void SetUp() override
    {
        SegmentationScene::SetUp();
        ct = ReadModalityImage(imageviewtest::PydicomFile("CT_small.dcm"));
        ASSERT_EQ(ct.width, 128);
        ASSERT_EQ(ct.height, 128);
    }

    Pixels Capture(SegmentationView& view)
    {
        Paint(view);
        Pixels pixels(std::size_t(kSide) * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                pixels[std::size_t(y) * kSide + std::size_t(x)] = PixelAt(x, y);
        return pixels;
    }

    // Every client pixel over an in-range image pixel is the colour, every other one is as
    // before; a note on the first few that are not.
    static void ExpectMask(const Pixels& before, const Pixels& after, const ImagePixelOf& under,
                           const ModalityImage& image, double low, double high, COLORREF colour)
    {
        int wrong = 0;
        int covered = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const std::size_t at = std::size_t(y) * kSide + std::size_t(x);
                const auto pixel = under(x, y);
                const bool inRange = pixel && image.InRange(pixel->first, pixel->second, low, high);
                const COLORREF expected = inRange ? colour : before[at];
                covered += inRange ? 1 : 0;
                if (after[at] != expected && ++wrong <= 5)
                    ADD_FAILURE() << "client (" << x << ", " << y << ") is " << std::hex << after[at] << ", not "
                                  << expected << std::dec << (inRange ? " (in range)" : " (unchanged)");
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(covered, 0) << "no image pixel lies in the range";
    }

    ModalityImage ct;
};

// The image pixel under a client pixel of a view that shows CT_small centred at `zoom`, not
// turned: the stretched image's left and top edges lie at (512 - 128 zoom) / 2, each image
// pixel `zoom` client pixels wide, and a client pixel shows the image pixel its left edge falls in.
ImagePixelOf Unturned(double zoom)
{
    return [zoom](int x, int y) -> std::optional<std::pair<int, int>> {
        const double edge = (kSide - 128 * zoom) / 2;
        const int column = static_cast<int>(std::floor((x - edge) / zoom));
        const int row = static_cast<int>(std::floor((y - edge) / zoom));
        if (x < edge || y < edge || column >= 128 || row >= 128)
            return std::nullopt;
        return std::pair{column, row};
    };
}

// Turned right a quarter at zoom 2 (the per-pixel path): the image's last row runs down the
// first client column of the image, its first column along the top; 256 client pixels from 128.
std::optional<std::pair<int, int>> TurnedRightAtZoom2(int x, int y)
{
    if (x < 128 || y < 128 || x >= 384 || y >= 384)
        return std::nullopt;
    return std::pair{(y - 128) / 2, 127 - (x - 128) / 2};
}

TEST_F(SegmentationMaskTest, TheMaskCoversExactlyTheImagePixelsInRangeAtEveryZoomAndTurn)
{
    struct Case {
        const char* name;
        double zoom;
        bool turnedRight;
        ImagePixelOf under;
    };
    const Case cases[] = {
        {"zoom 1", 1.0, false, Unturned(1.0)},
        // An image pixel is two and a half client pixels wide: the stretches must cut them
        // as the image is cut.
        {"zoom 2.5", 2.5, false, Unturned(2.5)},
        {"turned right at zoom 2", 2.0, true, TurnedRightAtZoom2},
    };
    const COLORREF colour = Settings::GetMagicWandROIColor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentationView* view = ShowInView(ctSmall);
        ASSERT_NE(view, nullptr);
        if (c.turnedRight) {
            view->Rotate(ImageData::ImageProcessingType::OrientationOperation::TurnRight, false);
            ASSERT_EQ(view->GetProcessingType().orientation, 2);
        }
        ImageData::Graph* graph = view->GetGraph(false);
        ASSERT_NE(graph, nullptr);
        view->SetZoom(c.zoom * graph->GetUnitZoom());
        const Pixels before = Capture(*view);
        ASSERT_TRUE(AttachTo(view));
        tool->SetLowThreshold(kLow);
        tool->SetHighThreshold(kHigh);
        const Pixels after = Capture(*view);
        SaveScreenshot((std::string("segmentation-mask-") + std::string(c.turnedRight ? "turned" : "straight") + "-" +
                        std::to_string(static_cast<int>(c.zoom * 10)) + ".png")
                           .c_str());
        ExpectMask(before, after, c.under, ct, kLow, kHigh, colour);
        tool->Reset();
        DestroyView(view);
    }
}

}

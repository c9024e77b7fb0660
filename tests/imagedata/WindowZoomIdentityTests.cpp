// The window/level and zoom/pan stages give the same pixels whichever way a frame is made: the
// zoom stage reading through the pre-zoom stage's table against resampling its mapped frame, and
// a pan that keeps what the frame shown already holds against computing the frame anew.
#include "tests/imagedata/GreyPhantomStage.h"
#include "tests/imagedata/WindowZoomChain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using ImageData::FrameData;
using ImageData::WindowLevelPreset;

struct ChainCase {
    const char* name;
    std::uint32_t bits;       // 16 or 8
    std::int32_t highBit;
    std::int32_t photometric; // 1: lowest black, 0: lowest white
    double width;             // window in stored values
    double centre;
    double zoom;
    int interpolation;        // the setting: nearest, linear, cubic, supersampling
    bool supersampling;
};

// Every window kind the stages map differently: narrow ones before zooming, wide ones after,
// the two-level threshold, 8-bit data; zooms up, down and at one; every interpolation.
const ChainCase kCases[] = {
    {"narrow 12-bit, linear", 16, 11, 1, 200, 1500, 1.3, 1, false},
    {"narrow 16-bit, cubic", 16, 15, 1, 120, 30000, 2.7, 2, false},
    {"narrow, lowest white, nearest", 16, 11, 0, 90, 2000, 1.7, 0, false},
    {"narrow, shrunk with supersampling", 16, 11, 1, 200, 1500, 0.6, 1, true},
    {"narrow, area averaging", 16, 11, 1, 250, 1800, 1.45, 3, true},
    {"narrow, zoom one", 16, 11, 1, 200, 1500, 1.0, 1, false},
    {"wide 12-bit, linear", 16, 11, 1, 2000, 1500, 1.3, 1, false},
    {"wide 16-bit, cubic", 16, 15, 1, 40000, 30000, 2.2, 2, false},
    {"wide, shrunk", 16, 11, 1, 3000, 1000, 0.7, 1, false},
    {"threshold", 16, 11, 1, 1, 1500, 1.3, 1, false},
    {"8-bit, linear", 8, 7, 1, 100, 120, 1.6, 1, false},
};

// A frame with detail at every scale: ramps, a ring and noise over the case's stored range.
std::vector<std::uint16_t> Phantom(std::uint32_t width, std::uint32_t height, std::int32_t highBit)
{
    const std::uint32_t range = 1u << (highBit + 1);
    std::vector<std::uint16_t> values(std::size_t{width} * height);
    std::uint32_t noise = 17;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const double dx = x - width / 2.0, dy = y - height / 2.0;
            const bool ring = dx * dx + dy * dy > 900 && dx * dx + dy * dy < 1300;
            const std::uint32_t v = (x * 37 + y * 23 + (ring ? range / 3 : 0) + ((noise >> 16) & 255)) % range;
            values[std::size_t{y} * width + x] = static_cast<std::uint16_t>(v);
        }
    return values;
}

std::unique_ptr<ImageDataTests::GreyPhantomStage> MakePhantom(ImageData::Graph* graph, const ChainCase& c)
{
    constexpr std::uint32_t kWidth = 97;
    constexpr std::uint32_t kHeight = 83;
    auto phantom = std::make_unique<ImageDataTests::GreyPhantomStage>(graph);
    const std::vector<std::uint16_t> values = Phantom(kWidth, kHeight, c.highBit);
    if (c.bits == 16) {
        phantom->SetGrey16(kWidth, kHeight, values, c.highBit);
    } else {
        std::vector<std::uint8_t> bytes(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(values[i]);
        phantom->SetBytes(kWidth, kHeight, 1, bytes);
    }
    phantom->geometry.photometric = c.photometric;
    return phantom;
}

class Chain : public ImageDataTests::WindowZoomChain {
public:
    explicit Chain(const ChainCase& c)
        : WindowZoomChain([&c](ImageData::Graph* graph) { return MakePhantom(graph, c); },
                          ImageDataTests::WindowZoomOptions{180, 140, c.width, c.centre, c.zoom, c.interpolation,
                                                            c.supersampling})
    {
    }

    // The displayed samples and their format.
    struct Output {
        std::vector<std::uint8_t> bytes;
        ImageData::FrameGeometry geometry;
    };
    Output Read()
    {
        FrameData frame;
        post->GetFrame(frame);
        Output out;
        out.geometry = post->geometry;
        if (!frame.IsValid())
            return out;
        const std::uint32_t rowBytes = out.geometry.width * out.geometry.bitsAllocated / 8 *
                                       static_cast<std::uint32_t>(out.geometry.samplesPerPixel);
        for (std::uint32_t y = 0; y < out.geometry.height; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + std::size_t{y} * out.geometry.rowStride;
            out.bytes.insert(out.bytes.end(), row, row + rowBytes);
        }
        return out;
    }
    // Everything after the source anew, the zoom stage without history; with `mappedFirst` the
    // pre-zoom stage's mapped frame is made before the zoom stage reads it.
    Output Fresh(bool mappedFirst)
    {
        for (ImageData::Processing* stage : {static_cast<ImageData::Processing*>(pre),
                                             static_cast<ImageData::Processing*>(zoom),
                                             static_cast<ImageData::Processing*>(post)})
            stage->Invalidate();
        zoom->Release();
        if (mappedFirst) {
            FrameData mapped;
            pre->GetFrame(mapped);
        }
        return Read();
    }
    // A pan by (x, y) view pixels from the pan now set, as the view asks for it.
    Output PanBy(double x, double y)
    {
        const double extent = kLimitingExtent * zoom->GetZoom();
        const ImageData::ZoomPan::Vector pan = zoom->GetPan();
        zoom->SetPan(pan.x + x / extent, pan.y + y / extent);
        post->Invalidate();
        return Read();
    }

    // The view's limiting extent at zoom 1: its height, the image being the taller relative to it.
    static constexpr double kLimitingExtent = 140;

    // The phantom's pixels, for tests that change them.
    std::vector<std::uint8_t>& Pixels() { return static_cast<ImageDataTests::GreyPhantomStage*>(source)->pixels; }
};

void ExpectSame(const Chain::Output& actual, const Chain::Output& expected, const std::string& what)
{
    EXPECT_EQ(actual.geometry, expected.geometry) << what;
    ASSERT_FALSE(expected.bytes.empty()) << what;
    EXPECT_TRUE(actual.bytes == expected.bytes) << what;
}

}

// The zoom stage reading 16-bit values through the pre-zoom table gives the pixels of resampling
// the mapped frame, and the pre-zoom stage tells the stage after zooming the same.
TEST(WindowZoomIdentity, ResamplingThroughTheTableEqualsMappingFirst)
{
    for (const ChainCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Chain chain(c);
        const Chain::Output mappedFirst = chain.Fresh(true);
        const bool preMapped = chain.pre->MappedLastFrame();
        const Chain::Output through = chain.Fresh(false);
        EXPECT_EQ(chain.pre->MappedLastFrame(), preMapped);
        ExpectSame(through, mappedFirst, "through the table");
        // A frame of the pre-zoom stage asked for later is its mapped frame as before.
        FrameData mapped;
        chain.pre->GetFrame(mapped);
        EXPECT_TRUE(mapped.IsValid());
    }
}

// Pans of whole and fractional view pixels, each way, keep what they can and give the pixels of a
// frame computed anew.
TEST(WindowZoomIdentity, PansEqualFramesComputedAnew)
{
    struct Pan {
        double x, y;
    };
    const Pan pans[] = {{50, 0}, {-50, 0}, {7, 0}, {0, 12}, {-9, -13}, {0.3, 0}, {31.5, 2}, {400, 0}, {-400, -300}};
    for (const ChainCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Chain chain(c);
        Chain reference(c);
        chain.Fresh(false);
        for (const Pan& pan : pans) {
            const std::string what = std::to_string(pan.x) + "," + std::to_string(pan.y);
            const Chain::Output panned = chain.PanBy(pan.x, pan.y);
            const ImageData::ZoomPan::Vector at = chain.zoom->GetPan();
            reference.zoom->SetPan(at.x, at.y);
            const Chain::Output fresh = reference.Fresh(false);
            if (fresh.bytes.empty()) {
                EXPECT_TRUE(panned.bytes.empty()) << what;   // panned out of the view
                continue;
            }
            ExpectSame(panned, fresh, what);
        }
    }
}

// A pan after the window changed, or after the stored frame changed, computes from the new input.
TEST(WindowZoomIdentity, PansAfterOtherChangesReadTheNewInput)
{
    // A narrow window mapped before zooming, a wide one after.
    for (const ChainCase& c : {kCases[0], kCases[6]}) {
        SCOPED_TRACE(c.name);
        Chain chain(c);
        chain.Fresh(false);
        WindowLevelPreset preset = chain.pre->GetPreset();
        preset.centre += 40;
        chain.pre->SetPreset(preset, &chain.view);
        chain.post->SetPreset(preset, &chain.view);
        chain.graph.Invalidate(ImageData::kPreZoomWindowLevelStage, true);
        const Chain::Output afterWindow = chain.PanBy(20, 0);

        Chain reference(c);
        reference.pre->SetPreset(preset, &reference.view);
        reference.post->SetPreset(preset, &reference.view);
        const ImageData::ZoomPan::Vector at = chain.zoom->GetPan();
        reference.zoom->SetPan(at.x, at.y);
        ExpectSame(afterWindow, reference.Fresh(false), "after a window change");

        for (std::size_t i = 0; i < chain.Pixels().size(); i += 2)
            chain.Pixels()[i] = static_cast<std::uint8_t>(chain.Pixels()[i] ^ 0x5A);
        reference.Pixels() = chain.Pixels();
        chain.graph.Invalidate(ImageData::kFrameSelectorStage, true);
        const Chain::Output afterFrame = chain.PanBy(-20, 0);
        const ImageData::ZoomPan::Vector back = chain.zoom->GetPan();
        reference.zoom->SetPan(back.x, back.y);
        reference.source->Invalidate();
        ExpectSame(afterFrame, reference.Fresh(false), "after a new frame");
    }
}

// Pans on one thread while another evicts the zoom and post-zoom stages' frames and histories:
// every frame shown is one of the two the pans alternate between.
TEST(WindowZoomIdentity, ConcurrentPansAndEvictions)
{
    for (const ChainCase& c : {kCases[0], kCases[6]}) {
        SCOPED_TRACE(c.name);
        Chain chain(c);
        const Chain::Output first = chain.Fresh(false);
        const Chain::Output second = chain.PanBy(25, 0);
        std::atomic<bool> done{false};
        std::thread evictor([&] {
            while (!done) {
                chain.zoom->Release();
                chain.post->Release();
            }
        });
        for (int i = 0; i < 60; ++i) {
            const Chain::Output out = chain.PanBy(i % 2 == 0 ? -25 : 25, 0);
            const Chain::Output& expected = i % 2 == 0 ? first : second;
            EXPECT_TRUE(out.bytes == expected.bytes) << i;
        }
        done = true;
        evictor.join();
    }
}

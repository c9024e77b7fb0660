// The 3D view's section: its dirty levels and its lack of a depth range, the graph it builds
// over itself (the output against the section through the window), the fusion stage, and an
// eviction that leaves it usable.
#include "imagedata/ColorMap.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/DataProperties.h"
#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "imagedata/PoolReference.h"
#include "imagedata/Section.h"
#include "imagedata/StageId.h"
#include "imagedata/SettingsColorMaps.h"
#include "imagedata/WindowLevelPreset.h"
#include "mpr/sections/CSection3D.h"
#include "mpr/sections/SectionOrientation.h"
#include "settings/ModalitySettings.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/mpr/SectionScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace mprtest {
namespace {

using Sections3D = SectionScene;

// The shape has to stay linear, because SectionGraphGrey works out the expected greys with the
// linear formula.
ImageData::WindowLevelPreset SectionGraphWindow(double centre, double width)
{
    ImageData::WindowLevelPreset preset;
    preset.centre = centre;
    preset.width = width;
    preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
    preset.kind = ImageData::WindowLevelPreset::kKindUser;
    return preset;
}

// The grey of a real value under a linear window, as the display shows it (0 to 255).
double SectionGraphGrey(double value, double centre, double width)
{
    // With centre 40 and width 400, -160 gives (-199.5 / 399 + 0.5) x 255 = 0 and 239 gives 255;
    // values beyond them are clamped. The width must be greater than 1, or the division is by
    // zero.
    const double grey = ((value - (centre - 0.5)) / (width - 1.0) + 0.5) * 255.0;
    return std::clamp(grey, 0.0, 255.0);
}

// The 3D view's axial square through the middle of the fixture's volume.
void ComputeCentralSquare(mpr::CSection3D& section, const importtest::SeriesPtr& series, bool powerOfTwo)
{
    // A fatal assertion leaves just this helper, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a section that was not
    // computed.
    ASSERT_TRUE(series);
    Bind(section, series);
    // Binding comes first because the plane is laid through the centre of the bound volume.
    section.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, section.GetVolumeObject()->GetCenter()));
    ASSERT_TRUE(section.CalculateSquare(powerOfTwo));
}

// The copy is made from a plain section, which does have a depth range. It takes over plane,
// orientation and image list, but not the range, whose two ends read 0.
TEST_F(Sections3D, AnEmptySectionMustBeComputedACopyNotAndNeitherHasADepthRange)
{
    const mpr::CSection3D empty;
    EXPECT_EQ(empty.GetDirtyLevel(), mpr::kDirtyLevelRecompute);
    EXPECT_EQ(empty.GetViewMark(), 0);
    EXPECT_TRUE(empty.Is3DSection());
    EXPECT_EQ(empty.GetImageList(), nullptr);
    EXPECT_EQ(empty.GetGraph(), nullptr);

    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection original;
    Bind(original, series);
    original.SetStandardOrientation(mpr::kOrientationSagittal);
    original.SetPlane(
        mpr::MakeStandardSectionPlane(mpr::kOrientationSagittal, original.GetVolumeObject()->GetCenter()));
    // Without this the copy could lack a range simply because its original had none.
    ASSERT_TRUE(original.IsDepthRangeValid());

    const mpr::CSection3D copy(original);
    // The dirty level and the dirty flag are separate answers: the copy has level 0, yet IsDirty
    // is true below.
    EXPECT_EQ(copy.GetDirtyLevel(), 0);
    EXPECT_TRUE(copy.Is3DSection());
    EXPECT_FALSE(copy.IsDepthRangeValid());
    EXPECT_EQ(copy.GetDepthMinimum(), 0.0);
    EXPECT_EQ(copy.GetDepthMaximum(), 0.0);
    EXPECT_EQ(copy.GetPlane(), original.GetPlane());
    EXPECT_EQ(copy.GetStandardOrientation(), mpr::kOrientationSagittal);
    EXPECT_EQ(copy.GetImageList(), original.GetImageList());
    EXPECT_TRUE(copy.IsDirty());
}

// Compares the graph's output with greys worked out independently from the section's real values.
// The order matters: the section is computed, the graph built over it, the window set, and then
// the output frame is fetched.
TEST_F(Sections3D, TheGraphShowsTheSectionThroughItsWindow)
{
    const auto series = ImportCtVolume();
    ASSERT_TRUE(series);
    mpr::CSection3D section;
    Bind(section, series);
    section.SetStandardOrientation(mpr::kOrientationAxial);
    section.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, section.GetVolumeObject()->GetCenter()));
    ASSERT_TRUE(section.CalculateSquare(false));
    section.BuildGraph(false);
    ImageData::Graph* graph = section.GetGraph();
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(section.GetGraphSource(), nullptr);
    EXPECT_NE(graph->GetStage(ImageData::kPreZoomWindowLevelStage), nullptr);
    EXPECT_NE(graph->GetStage(ImageData::kZoomPanStage), nullptr);
    EXPECT_NE(graph->GetStage(ImageData::kPostZoomWindowLevelStage), nullptr);
    EXPECT_EQ(graph->GetStage(ImageData::kFusionStage), nullptr);
    // At zoom 1 an output pixel is a section pixel, which the comparison by column and row below
    // relies on.
    EXPECT_EQ(graph->GetZoom(), 1.0);

    const double centre = 40.0;
    const double width = 400.0;
    graph->SetWindowLevelPreset(SectionGraphWindow(centre, width), nullptr);
    const ImageData::FrameData frame = graph->GetOutputFrame();
    ASSERT_TRUE(frame.IsValid());
    // The loops run over the section's size but read the output's memory, so the two sizes must
    // agree before any pixel is read.
    ASSERT_EQ(graph->GetOutputWidth(), static_cast<std::uint32_t>(section.GetWidth()));
    ASSERT_EQ(graph->GetOutputHeight(), static_cast<std::uint32_t>(section.GetHeight()));
    // The series' colour map turns each grey into a colour of its table; without one (a CT's
    // default) the grey shows as it is.
    const ColorMaps::ColorMap map = graph->GetDisplayColorMap();
    // Starts as plain greys, with the same value in all three channels: 0x80 becomes 0x808080. A
    // colour map, if there is one, replaces the whole table.
    ColorMaps::ColorTable table{};
    for (std::uint32_t g = 0; g < 256; ++g)
        table[g] = g * 0x010101u;
    if (map)
        table = map.GetForm()->table;
    const BITMAPINFO256* palette = graph->GetDisplayBitmapInfo(false);
    const std::uint32_t bits =
        graph->GetOutputBitsAllocated() * static_cast<std::uint32_t>(graph->GetOutputSamplesPerPixel());
    // Two layouts can be read: 8 bits are an index into the palette, 32 bits hold the colour
    // itself. The palette is therefore required for 8 bits alone.
    ASSERT_TRUE(bits == 8 || bits == 32) << bits;
    ASSERT_TRUE(bits == 32 || palette != nullptr);
    const auto* out = static_cast<const std::uint8_t*>(frame.pixels);
    const std::uint32_t stride = graph->GetOutputRowStride();
    int reported = 0;
    // Every fifth row and column, one pixel in 25, keeps the test short while still crossing the
    // whole image.
    for (int row = 0; row < section.GetHeight(); row += 5) {
        for (int column = 0; column < section.GetWidth(); column += 5) {
            // Rows are stepped by the stride, which may be larger than the pixels of a row need; a
            // pixel takes 1 or 4 bytes.
            const std::uint8_t* at = out + static_cast<std::size_t>(row) * stride + (bits / 8) * column;
            std::uint32_t seen = 0; // 0x00RRGGBB
            if (bits == 32) {
                // The bytes lie in memory as blue, green, red, so the third one goes to the top of
                // the 0x00RRGGBB value.
                seen = std::uint32_t{at[2]} << 16 | std::uint32_t{at[1]} << 8 | at[0];
            } else {
                const RGBQUAD entry = palette->bmiColors[*at];
                seen = std::uint32_t{entry.rgbRed} << 16 | std::uint32_t{entry.rgbGreen} << 8 | entry.rgbBlue;
            }
            const double grey = SectionGraphGrey(RealAt(section, column, row), centre, width);
            // One grey level either way for the window's own rounding, and one step per channel
            // for the extended grey, which shows steps between two greys.
            const auto low = static_cast<std::size_t>(std::max(0.0, std::floor(grey) - 1.0));
            // A grey of 127.8 tries the entries 126 to 129. The limits 0 and 255 keep the index
            // inside the table at both ends of the window.
            const auto high = static_cast<std::size_t>(std::min(255.0, std::ceil(grey) + 1.0));
            bool matched = false;
            // One entry has to fit in all three channels at once; channels matched by different
            // entries do not count.
            for (std::size_t g = low; g <= high; ++g) {
                bool close = true;
                for (int shift : {0, 8, 16})
                    close = close && std::abs(static_cast<int>((table[g] >> shift) & 0xFFu) -
                                              static_cast<int>((seen >> shift) & 0xFFu)) <= 1;
                matched = matched || close;
            }
            // The counter moves for mismatches only, since the right side is not evaluated
            // otherwise. The first ten are reported, which is enough to fail the test without
            // flooding the log.
            if (!matched && reported++ < 10)
                ADD_FAILURE() << "pixel (" << column << ", " << row << ") of " << RealAt(section, column, row)
                              << ": colour " << std::hex << seen << " instead of grey " << std::dec << grey
                              << " through the map, " << std::hex
                              << (table[static_cast<std::size_t>(grey)] & 0xFFFFFFu);
        }
    }
}

// The stage depends on the argument of each build: it is there after the first and gone after the
// second, so nothing of the old graph is carried over.
TEST_F(Sections3D, AFusionGraphHasTheFusionStage)
{
    mpr::CSection3D section;
    ASSERT_NO_FATAL_FAILURE(ComputeCentralSquare(section, ImportCtVolume(), true));
    section.BuildGraph(true);
    ASSERT_NE(section.GetGraph(), nullptr);
    EXPECT_NE(section.GetGraph()->GetStage(ImageData::kFusionStage), nullptr);
    EXPECT_NE(section.GetGraph()->GetStage(ImageData::kPostZoomWindowLevelStage), nullptr);
    // Building again replaces graph and source.
    const ImageData::Section* firstSource = section.GetGraphSource();
    section.BuildGraph(false);
    EXPECT_NE(section.GetGraphSource(), firstSource);
    EXPECT_EQ(section.GetGraph()->GetStage(ImageData::kFusionStage), nullptr);
}

// The fusion stage cannot blend extended grey: with the setting on, only the fusion graph goes
// without it.
TEST_F(Sections3D, AFusionGraphGoesWithoutExtendedGrey)
{
    // The setting lasts as long as this object, so it has to outlive both builds.
    ImageDataTests::ScopedTestSettings settings;
    settings->extendiGray = true;
    mpr::CSection3D section;
    ASSERT_NO_FATAL_FAILURE(ComputeCentralSquare(section, ImportCtVolume(), false));
    // The plain graph shows that the setting takes effect at all; otherwise its absence from the
    // fusion graph would prove nothing. Both graphs come from the same section, so the choice is
    // made anew in each build.
    for (const bool fusion : {false, true}) {
        SCOPED_TRACE(fusion ? "fusion" : "plain");
        section.BuildGraph(fusion);
        ASSERT_NE(section.GetGraph(), nullptr);
        // A fresh record for each pass, so the answer cannot be left over from the graph before.
        ImageData::DataProperties state;
        section.GetGraph()->SaveState(state);
        EXPECT_EQ(state.extendedGray, !fusion);
    }
}

// The series' colour map, here the modality's default, is the graph's display map.
TEST_F(Sections3D, TheGraphTakesTheSeriesColourMap)
{
    const ColorMaps::ColorMapRef before = Settings::GetModalityDefaultColorMap("CT");
    const ColorMaps::ColorMap chosen = ColorMaps::GetColorMap(2);
    // An empty map would make the final comparison meaningless, as a graph without a map could
    // then pass.
    ASSERT_TRUE(chosen);
    // Set before the series is imported and the graph is built, so that it is in force whenever
    // the map is looked up.
    Settings::SetModalityDefaultColorMap("CT", ColorMaps::ToSettingsColorMap(chosen));
    mpr::CSection3D section;
    ASSERT_NO_FATAL_FAILURE(ComputeCentralSquare(section, ImportCtVolume(), false));
    section.BuildGraph(false);
    // Put back before the checks below, so that a failure there does not leave the map to later
    // tests. The graph must have taken its map by now, since it is asked for it after the default
    // has changed back.
    Settings::SetModalityDefaultColorMap("CT", before);
    ASSERT_NE(section.GetGraph(), nullptr);
    EXPECT_TRUE(section.GetGraph()->GetDisplayColorMap() == chosen);
}

// The section is linked into the pool but accounted with 0 bytes. Releasing it must keep the
// pixels at the same address, leave the section clean and the graph able to deliver a frame.
TEST_F(Sections3D, EvictionFreesNothingAndTheSectionStaysUsable)
{
    mpr::CSection3D section;
    ASSERT_NO_FATAL_FAILURE(ComputeCentralSquare(section, ImportCtVolume(), false));
    section.BuildGraph(false);
    // Accounted in the image library's pool of sources.
    EXPECT_EQ(section.TargetPool(), ManagedMemory::PoolReference::Sources);
    section.Touch();
    EXPECT_TRUE(section.IsLinked());
    EXPECT_EQ(section.AccountedBytes(), 0u);

    // Taken before the release, to show that the buffer was neither freed nor allocated anew.
    const std::uint8_t* pixels = section.GetCachedPixels();
    section.Release();
    EXPECT_EQ(section.GetCachedPixels(), pixels);
    EXPECT_FALSE(section.IsDirty());
    EXPECT_TRUE(section.GetGraph()->GetOutputFrame().IsValid());
    // The section was clean until here; marked dirty, it has to compute again from the images and
    // plane it still holds.
    section.MarkDirty();
    EXPECT_TRUE(section.CalculateSquare(false));
}
}
}

// The window/level page's grey-scale strip over real image views: where the view's window and
// level fall on the strip's 256 greys, which maps the strip offers for each kind of view and which
// one stands for the view's default, the shape it is given only for the shaped curves, what a pick
// on it does to the view's segment or to the fused series' shared map, and the strip as painted.
#include "tests/toolspanel/pages/WindowLevelTabScene.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/LutDescriptor.h"
#include "imagedata/SettingsColorMaps.h"
#include "objectmodel/FusionSettings.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "settings/SettingsCache.h"
#include "tests/AccessibleChild.h"
#include "tests/WindowScreenshot.h"
#include "tests/ui/controls/ColorMapButtonFixture.h"
#include "tests/ui/controls/ControlPixels.h"
#include "ui/controls/CGrayAdjustIndicator.h"
#include "workspace/segments/IFusionView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace wl_indicator_tests {

using ColorMaps::ColorMap;
using wltest::P;
using wltest::UserPreset;
using wltest::WindowLevelPreset;
using wltest::WindowLevelShown;

// Identifiers of the built-in maps.
constexpr std::int32_t kGrey = 0;
constexpr std::int32_t kHotIron = 2;
constexpr std::int32_t kRainbow2 = 10;
constexpr std::int32_t kFusion1B = 68;
constexpr std::int32_t kFusion2B = 72;

std::vector<std::int32_t> Identifiers(const std::vector<ColorMap>& maps)
{
    std::vector<std::int32_t> identifiers;
    identifiers.reserve(maps.size());
    for (const ColorMap& map : maps)
        identifiers.push_back(map.GetIdentifier());
    return identifiers;
}

// The general maps after a leading default entry of `first`.
std::vector<std::int32_t> DefaultThenGeneralMaps(std::int32_t first)
{
    std::vector<std::int32_t> identifiers{first};
    for (const std::int32_t identifier : Identifiers(ColorMaps::GetColorMapList()))
        identifiers.push_back(identifier);
    return identifiers;
}

// The window the strip previews, read from its look-up table: centre and width on its 256
// greys, and the shape factor of a shaped curve (0 for any other curve).
struct StripWindow {
    double centre = 0;
    double width = 0;
    double shapeFactor = 0;
    friend bool operator==(const StripWindow&, const StripWindow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const StripWindow& w)
    {
        return out << "centre " << w.centre << " width " << w.width << " shape " << w.shapeFactor;
    }
};

std::optional<StripWindow> StripWindowOf(const CGrayAdjustIndicator& strip)
{
    if (strip.GetLut() == nullptr)
        return std::nullopt;
    const ImageDataLut::LutDescriptor& descriptor = strip.GetLut()->GetDescriptor();
    if (const auto* shaped = dynamic_cast<const ImageDataLut::ShapedLutDescriptor*>(&descriptor))
        return StripWindow{shaped->centre, shaped->width, shaped->shapeFactor};
    if (const auto* linear = dynamic_cast<const ImageDataLut::LinearLutDescriptor*>(&descriptor))
        return StripWindow{linear->centre, linear->width, 0};
    return std::nullopt;
}

// A view whose colour-map answer is the test's: empty for a view that takes no map.
class AnsweringView : public wltest::WindowLevelView {
public:
    std::pair<ColorMap, ColorMap> GetColorMaps(const char*) override { return maps; }
    std::pair<ColorMap, ColorMap> maps;
};

// A fusion image view with a display type whose window/level goes to its fused series while
// `fusedWindowLevel` is set; its maps are the test's.
class FusionView : public AnsweringView, public IFusionView {
public:
    FusionView() { settings.SetDisplayType(1); }
    const FusionSettings& GetFusionSettings() const override { return settings; }
    utility::intrusive_ptr<odm::Image> GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>&) const override { return false; }
    bool IsFusionView() const override { return true; }
    bool IsFusionView() override { return true; }
    bool IsFusedWindowLevelOn() override { return fusedWindowLevel; }

    FusionSettings settings;
    bool fusedWindowLevel = true;
};

template <class View>
using ShownOf = cinetest::ShownViewOf<wltest::GridSegment, View>;

// The 3D views' answers: volume data, and the series the view shows.
class SeriesOfThreeDViews final : public ThreeDViewStandIn {
public:
    bool HasVolumeData(C3DView&, int volume) override { return volume == 0; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeries(C3DView&) override { return series; }
    utility::intrusive_ptr<odm::SeriesBase_C> series;
};

class WindowLevelIndicator : public wltest::WindowLevelTabScene {
protected:
    void SetUp() override
    {
        wltest::WindowLevelTabScene::SetUp();
        // The modalities' default maps are named through the pipeline's lookup.
        ColorMaps::RegisterSettingsColorMapLookup();
        Settings::ResetCache();
    }
    void TearDown() override
    {
        toolstest::DestroyPageInHost(m_page, m_host);
        if (m_frame != nullptr)
            m_frame->activeView = nullptr;
        m_answering.clear();
        m_fusion.clear();
        wltest::WindowLevelTabScene::TearDown();
    }

    CGrayAdjustIndicator& Strip() { return *dynamic_cast<CGrayAdjustIndicator*>(&Control(P::kIndicatorId)); }

    // A view of `View` beside the frame in a segment of its own, showing the file's image.
    template <class View>
    ShownOf<View>* ShowIn(std::vector<std::unique_ptr<ShownOf<View>>>& views, const std::string& path,
                          const std::string& modality)
    {
        return cinetest::AddShownView(views, m_store,
                                      cinetest::ViewPlace(m_views.size() + m_answering.size() + m_fusion.size()),
                                      L"strip view", path, modality);
    }
    // The CT copy with presets shown in a view that keeps its segment.
    WindowLevelShown* ShowCtInSegment()
    {
        return cinetest::AddShownView(m_views, m_store, cinetest::ViewPlace(m_views.size()), L"segment view",
                                      CtWithPresets(), "CT");
    }

    void ActivateView(CBaseView* view)
    {
        m_frame->activeView = view;
        m_page->UpdateFromView();
    }
    // The user's pick of the strip's entry `index`, as an accessibility client makes it: the strip
    // selects it and tells the page.
    void Pick(int index) { Strip().accSelect(SELFLAG_TAKESELECTION, qvtest::Child(index + 1)); }

    std::vector<std::unique_ptr<ShownOf<AnsweringView>>> m_answering;
    std::vector<std::unique_ptr<ShownOf<FusionView>>> m_fusion;
};

// --- Where the window falls on the strip ---------------------------------------------------------------

TEST_F(WindowLevelIndicator, TheWindowAndLevelFallOnTheStripsGreysByTheirRanges)
{
    WindowLevelShown* ct = ShowCt();
    WindowLevelShown* uniform = Show(UniformCt(), "CT");
    WindowLevelShown* reprojection = ShowCt();
    WindowLevelShown* data = Show(CtWithUnnamedPreset(), "CT");
    ASSERT_TRUE(ct && uniform && reprojection && data && data->shown.image);
    reprojection->view.reprojection = true;
    reprojection->view.reprojectionMaximum = -1;
    WindowLevelPreset table = AddVoiLut(*data->shown.image);
    table.width = 0.5;
    table.centre = -0.25;
    ASSERT_TRUE(MakePage());

    struct Case {
        const char* name;
        WindowLevelShown* shown;
        const char* adjust; // the CT settings' AdjustGrayScale
        WindowLevelPreset preset;
        P::IntRange levelRange;
        P::IntRange windowRange;
        double level;  // the strip's centre, on its greys
        double window; // the strip's width (at least one grey)
    };
    // The view's values are CT_small's signed stored ones moved up by 32768: the level runs over
    // 0 to 65535, the window over 1 to 65536.
    const P::IntRange ctLevels{0, 65535};
    const P::IntRange ctWindows{1, 65536};
    const Case cases[] = {
        // A level of -1024 is value 32768, on the strip 256 / 65536 x 32768 = 128; a window of
        // 16385 gives 256 / 65536 x 16384 = 64.
        {"CT at 16385 / -1024", ct, "WL", UserPreset(16385, -1024), ctLevels, ctWindows, 128, 64},
        // 256 / 65536 x 33832 = 132.16 and 256 / 65536 x 399 = 1.56, truncated.
        {"CT at 400 / 40", ct, "WL", UserPreset(400, 40), ctLevels, ctWindows, 132, 1},
        // Shown as percent of its values, a uniform image's ranges have no width.
        {"a uniform image: both ranges without width",
         uniform,
         "%",
         UserPreset(100, -24),
         {-24, -24},
         {1, 1},
         127,
         127},
        // A reprojection whose largest value lies below 0 spans the level 0 to -1 and the window
        // 1 to 0: ends the wrong way round, which hold no place.
        {"ranges whose maximum lies below their minimum",
         reprojection,
         "WL",
         UserPreset(400, 40),
         {0, -1},
         {1, 0},
         127,
         127},
        // The table's relative values reach the strip as they are, and it spreads them itself:
        // 256 x (1 - 0.5) wide about 128 x (1 - 0.25).
        {"the image's own table: its relative values", data, "WL", table, {-10000, 10000}, {-10000, 10000}, 96, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::SetModalityAdjustGrayScale("CT", c.adjust);
        Apply(c.shown, c.preset);
        Activate(c.shown);
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
        EXPECT_EQ(m_page->GetLevelRange(), c.levelRange);
        EXPECT_EQ(m_page->GetWindowRange(), c.windowRange);
        EXPECT_EQ(StripWindowOf(Strip()), (StripWindow{c.level, c.window, 0}));
    }
}

// Without a target view the strip shows no map, holds no default and keeps the window it had.
TEST_F(WindowLevelIndicator, WithoutATargetViewTheStripSelectsNothingAndIsGivenNoWindow)
{
    WindowLevelShown* ct = ShowCt();
    ASSERT_TRUE(ct);
    ASSERT_TRUE(MakePage());
    Apply(ct, UserPreset(400, 40));
    ActivateAndRefresh(ct);
    const ImageDataLut::Lut* lut = Strip().GetLut();
    ASSERT_NE(lut, nullptr);
    ASSERT_TRUE(Strip().GetDefaultColorMap());

    ActivateAndRefresh(nullptr);
    EXPECT_EQ(Strip().GetSelectedIndex(), -1);
    EXPECT_FALSE(Strip().GetDefaultColorMap());
    EXPECT_FALSE(Strip().currentColorMap);
    EXPECT_EQ(Strip().GetLut(), lut) << "the strip was given no window: the CT's stays";
    // The page's own stand-in window still reaches the page's record.
    EXPECT_EQ(m_page->GetIndicatorPreset().width, 256);
}

// --- The maps on offer ----------------------------------------------------------------------------------

TEST_F(WindowLevelIndicator, TheOfferedMapsAndTheDefaultFollowTheKindOfView)
{
    WindowLevelShown* ct = ShowCt();
    WindowLevelShown* pet = ShowPet();
    WindowLevelShown* threeD = ShowCt();
    WindowLevelShown* colour = Show(cinetest::kPydicomFiles + "SC_rgb_rle.dcm", "OT");
    ShownOf<FusionView>* fusion = ShowIn(m_fusion, CtWithPresets(), "CT");
    ShownOf<FusionView>* fusionOfBase = ShowIn(m_fusion, CtWithPresets(), "CT");
    ShownOf<FusionView>* fusionWithoutType = ShowIn(m_fusion, CtWithPresets(), "CT");
    ASSERT_TRUE(ct && pet && threeD && colour && fusion && fusionOfBase && fusionWithoutType);
    // The 3D view shows the PET series, whatever image it was given.
    threeD->view.threeD = true;
    SeriesOfThreeDViews volumes;
    volumes.series = pet->shown.series;
    const auto inPlace = OverrideThreeDViewServices(volumes);
    fusion->view.maps = {ColorMaps::GetColorMap(kGrey), ColorMaps::GetColorMap(kFusion1B)};
    // Adjusting its base series, a fusion view offers the general maps, its base series' default
    // first: PET's.
    fusionOfBase->view.fusedWindowLevel = false;
    fusionOfBase->view.maps = {ColorMaps::GetColorMap(kHotIron), {}};
    fusionOfBase->view.settings.SetBaseSeries(FusionSettings::ImageSelection{pet->shown.series, {}});
    // Without a display type a fusion view is offered the general maps even while it adjusts its
    // fused series: it shows as chosen the map of its base series, which that list holds.
    fusionWithoutType->view.settings = FusionSettings{};
    ASSERT_EQ(fusionWithoutType->view.settings.GetDisplayType(), 0);
    fusionWithoutType->view.maps = {ColorMaps::GetColorMap(kHotIron), ColorMaps::GetColorMap(kFusion1B)};
    ASSERT_TRUE(MakePage());

    struct Case {
        const char* name;
        CBaseView* view;
        std::vector<std::int32_t> offered;
        bool defaultEntry;
        std::int32_t shownDefault; // the map the strip holds for the default; -1 none
        std::int32_t selected;     // -1 none
        bool pairs;
    };
    const Case cases[] = {
        {"a CT image view", &ct->view, DefaultThenGeneralMaps(kGrey), true, kGrey, kGrey, false},
        {"a PET image view", &pet->view, DefaultThenGeneralMaps(kRainbow2), true, kRainbow2, kRainbow2, false},
        {"a 3D view of a PET series", &threeD->view, DefaultThenGeneralMaps(kRainbow2), true, kRainbow2, kGrey, false},
        {"a colour image", &colour->view, {}, false, kGrey, -1, false},
        {"a fusion view adjusting its fused series", &fusion->view, Identifiers(ColorMaps::GetFusedColorMapList()),
         false, -1, kFusion1B, true},
        {"a fusion view adjusting its base series", &fusionOfBase->view, DefaultThenGeneralMaps(kRainbow2), true,
         kRainbow2, kHotIron, false},
        {"a fusion view without display type", &fusionWithoutType->view, DefaultThenGeneralMaps(kGrey), true, kGrey,
         kHotIron, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivateView(c.view);
        EXPECT_EQ(Identifiers(Strip().GetColorMaps()), c.offered);
        EXPECT_EQ(Strip().HasDefaultEntry(), c.defaultEntry);
        EXPECT_EQ(Strip().currentColorMap.GetIdentifier(), c.shownDefault);
        EXPECT_EQ(Strip().GetSelectedColorMap().GetIdentifier(), c.selected);
        EXPECT_EQ(Strip().pairMode, c.pairs);
    }
    EXPECT_EQ(Identifiers(ColorMaps::GetFusedColorMapList()), (std::vector<std::int32_t>{68, 66, 72, 70, 76, 74}));
}

// An image with a palette of its own shows in it: the palette is the default entry, and selected
// as that entry rather than appended as a map of its own.
TEST_F(WindowLevelIndicator, AnImagesOwnPaletteIsTheDefaultEntryAndSelectedAsIt)
{
    WindowLevelShown* ct = ShowCt();
    ASSERT_TRUE(ct && ct->shown.image);
    std::vector<std::uint32_t> entries(256);
    for (std::uint32_t i = 0; i < entries.size(); ++i)
        entries[i] = i << 16; // a red ramp
    ct->shown.image->SetPaletteColorMap(entries.data(), static_cast<std::uint32_t>(entries.size()));
    const ColorMap palette = ct->shown.image->GetPaletteColorMap();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(MakePage());
    ActivateView(&ct->view);
    ASSERT_EQ(Strip().GetColorMaps().size(), ColorMaps::GetColorMapList().size() + 1);
    EXPECT_TRUE(Strip().GetColorMaps()[0] == palette);
    EXPECT_TRUE(Strip().HasDefaultEntry());
    EXPECT_EQ(Strip().GetSelectedIndex(), 0);
    EXPECT_TRUE(Strip().currentColorMap == palette);
}

// A colour image's strip paints the map it stands for, having no list to choose from: moving to
// a colour image whose map differs repaints the strip, not only the page's record of it.
TEST_F(WindowLevelIndicator, MovingBetweenColourImagesRepaintsTheStripInTheNewMap)
{
    Settings::SetModalityDefaultColorMap("XC", ColorMaps::ToSettingsColorMap(ColorMaps::GetColorMap(kHotIron)));
    WindowLevelShown* greyDefault = Show(cinetest::kPydicomFiles + "SC_rgb_rle.dcm", "OT");
    WindowLevelShown* hotIronDefault = Show(cinetest::kPydicomFiles + "SC_rgb_rle.dcm", "XC");
    ASSERT_TRUE(greyDefault && hotIronDefault);
    ASSERT_TRUE(MakePage());
    ActivateView(&greyDefault->view);
    ASSERT_EQ(Strip().currentColorMap.GetIdentifier(), kGrey);
    const HWND host = m_host.GetSafeHwnd();
    uitest::PaintWhole(host);
    CRect client;
    Strip().GetClientRect(&client);
    CRect bar;
    {
        CClientDC dc(&Strip());
        bar = Strip().GetBarRect(dc, client);
    }
    const POINT probe = bar.CenterPoint();
    const COLORREF inGrey = uitest::ClientPixel(host, Strip().GetSafeHwnd(), probe);

    ActivateView(&hotIronDefault->view);
    ASSERT_EQ(Strip().currentColorMap.GetIdentifier(), kHotIron);
    // Only what waits for paint is painted now: a strip nobody invalidated keeps its greys.
    ::UpdateWindow(Strip().GetSafeHwnd());
    const COLORREF shown = uitest::ClientPixel(host, Strip().GetSafeHwnd(), probe);
    uitest::PaintWhole(host);
    const COLORREF inHotIron = uitest::ClientPixel(host, Strip().GetSafeHwnd(), probe);
    EXPECT_NE(inHotIron, inGrey);
    EXPECT_EQ(shown, inHotIron) << std::hex << shown << " was painted for the earlier image";
}

// The shape value reaches the strip only with the curves that have a shape.
TEST_F(WindowLevelIndicator, OnlyTheShapedCurvesGiveTheStripTheirShape)
{
    WindowLevelShown* ct = Show(CtWithUnnamedPreset(), "CT");
    ASSERT_TRUE(ct && ct->shown.image);
    const WindowLevelPreset table = AddVoiLut(*ct->shown.image);
    ASSERT_TRUE(MakePage());
    struct Case {
        std::uint32_t shape;
        double shapeFactor; // of the strip's curve; 0 for an unshaped one
    };
    const Case cases[] = {
        {WindowLevelPreset::kShapeLinear, 0},        {WindowLevelPreset::kShapeSigmoid, 0.5},
        {WindowLevelPreset::kShapeExponential, 0.5}, {WindowLevelPreset::kShapeHistogram, 0},
        {WindowLevelPreset::kShapeData, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        WindowLevelPreset preset = c.shape == WindowLevelPreset::kShapeData ? table : UserPreset(400, 40, c.shape);
        ASSERT_EQ(preset.shape, c.shape);
        preset.shapeValue = 50;
        Apply(ct, preset);
        ActivateAndRefresh(ct);
        const std::optional<StripWindow> shown = StripWindowOf(Strip());
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->shapeFactor, c.shapeFactor);
    }
}

// --- Picks -------------------------------------------------------------------------------------------------

// A pick goes to the view's segment: the default entry, or the default's map further down, drops
// the view's own choice so that the modality's default shows; any other map becomes it.
TEST_F(WindowLevelIndicator, APickSetsOrClearsTheSegmentsMapForTheView)
{
    WindowLevelShown* ct = ShowCtInSegment();
    ASSERT_TRUE(ct);
    ASSERT_TRUE(MakePage());
    ActivateView(&ct->view);
    // The list: grey as the default, then grey, grey inverted, hot iron, ...
    ASSERT_EQ(Identifiers(Strip().GetColorMaps()), DefaultThenGeneralMaps(kGrey));
    struct Case {
        const char* name;
        int entry;
        std::int32_t segmentMap; // -1: none
        std::int32_t shown;
    };
    const Case cases[] = {
        {"hot iron", 3, kHotIron, kHotIron},
        {"the default entry", 0, -1, kGrey},
        {"grey inverted", 2, 3, 3},
        {"grey, the default's map further down", 1, -1, kGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pick(c.entry);
        EXPECT_EQ(ct->segment.GetBaseColorMap().GetIdentifier(), c.segmentMap);
        EXPECT_EQ(ct->view.GetColorMaps("").first.GetIdentifier(), c.shown);
        EXPECT_EQ(::GetFocus(), ct->view.GetSafeHwnd()) << "the keys go back to the view";
        m_page->UpdateFromView();
        EXPECT_EQ(Strip().GetSelectedColorMap().GetIdentifier(), c.shown);
    }
}

TEST_F(WindowLevelIndicator, AViewWithoutAColourMapIgnoresPicks)
{
    ShownOf<AnsweringView>* view = ShowIn(m_answering, CtWithPresets(), "CT");
    ASSERT_TRUE(view);
    ASSERT_TRUE(MakePage());
    view->segment.SetColorMap(&view->view, ColorMaps::GetColorMap(kHotIron));
    ActivateView(&view->view);
    Pick(1);
    EXPECT_EQ(view->segment.GetBaseColorMap().GetIdentifier(), kHotIron);
}

// A fusion view whose window/level goes to its fused series shares the pick with every fusion view
// that follows the shared map; its segment keeps its own.
TEST_F(WindowLevelIndicator, AFusionViewAdjustingItsFusedSeriesSetsTheSharedMap)
{
    ShownOf<FusionView>* fusion = ShowIn(m_fusion, CtWithPresets(), "CT");
    ASSERT_TRUE(fusion);
    fusion->view.maps = {ColorMaps::GetColorMap(kGrey), ColorMaps::GetColorMap(kFusion1B)};
    const ColorMap before = Global_C::Instance().GetSharedColorMap();
    ASSERT_TRUE(MakePage());
    ActivateView(&fusion->view);
    ASSERT_EQ(Strip().GetSelectedColorMap().GetIdentifier(), kFusion1B);
    Pick(2);
    EXPECT_EQ(Global_C::Instance().GetSharedColorMap().GetIdentifier(), kFusion2B);
    EXPECT_FALSE(fusion->segment.GetBaseColorMap());
    Global_C::Instance().SetSharedColorMap(before);
}

// --- The strip as painted ----------------------------------------------------------------------------------

// The sigmoid curve of the greys 0 to 255 for a window 64 wide about 128 with the shape 50 %:
// half the line through the window, half the sigmoid, limited to 0..255 and truncated.
std::vector<int> SigmoidWindow()
{
    const double top = 255;
    const double width = 64;
    const double centre = 128;
    const double k = 0.5;
    const double slope = top / (width - 1);
    const double intercept = top / 2 - (centre - 0.5) * slope + 0.5;
    std::vector<int> table;
    for (int i = 0; i < 256; ++i) {
        const double line = slope * i + intercept;
        const double sigmoid = top / (1 + std::exp(-4 * (i - centre) / width));
        table.push_back(static_cast<int>(std::clamp((1 - k) * line + k * sigmoid, 0.0, top)));
    }
    return table;
}

TEST_F(WindowLevelIndicator, TheStripShowsTheViewsSigmoidWindowAcrossItsGreys)
{
    WindowLevelShown* ct = ShowCt();
    ASSERT_TRUE(ct);
    ASSERT_TRUE(MakePage());
    // Positions 128 and 64 on the strip (see the positions' table).
    Apply(ct, UserPreset(16385, -1024, WindowLevelPreset::kShapeSigmoid, 50));
    ActivateAndRefresh(ct);
    ASSERT_EQ(StripWindowOf(Strip()), (StripWindow{128, 64, 0.5}));
    ASSERT_EQ(Strip().GetSelectedColorMap().GetIdentifier(), kGrey);

    uitest::PaintWhole(m_host.GetSafeHwnd());
    qvtest::SaveWhenAsked(m_host.GetSafeHwnd(), "window-level-strip-sigmoid.png");
    CRect client;
    Strip().GetClientRect(&client);
    CRect bar;
    {
        CClientDC dc(&Strip());
        bar = Strip().GetBarRect(dc, client);
    }
    ASSERT_GT(bar.Width(), 64);
    const std::vector<int> table = SigmoidWindow();
    // Each column of the bar shows one of the greys it covers of the 256 stretched across it.
    const ColorMap grey = ColorMaps::GetColorMap(kGrey);
    int wrong = 0;
    for (int x = bar.left; x < bar.right; ++x) {
        const int first = (x - bar.left) * 256 / bar.Width();
        const int last = std::min(255, ((x - bar.left + 1) * 256 - 1) / bar.Width());
        const COLORREF shown =
            uitest::ClientPixel(m_host.GetSafeHwnd(), Strip().GetSafeHwnd(), POINT{x, bar.CenterPoint().y});
        bool matches = false;
        for (int i = first; i <= last; ++i)
            matches = matches || shown == colormaptest::EntryColour(grey, table[static_cast<std::size_t>(i)]);
        if (!matches && wrong++ < 3)
            ADD_FAILURE() << "column " << x - bar.left << " (greys " << first << " to " << last << "): " << std::hex
                          << shown;
    }
    EXPECT_EQ(wrong, 0);
}

}

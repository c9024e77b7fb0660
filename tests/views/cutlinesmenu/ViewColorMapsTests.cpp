// The colour maps a view's graph applies and the notice of a recomputed window: the segment's
// choice first, a 3D view's fused pair, the current fusion map with its partner, the modality
// default of the shown series (PT's own map by the settings default), and notification 36 only
// from the selected view of a pane. CT_small in a 512 x 512 image view of a pane (the window
// tests' scene), and copies of it written with DCMTK as PT.
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/SettingsColorMaps.h"
#include "settings/SettingsCache.h"
#include "tests/views/selection/SelectionScene.h"
#include "tests/views/viewstate/ViewStateScene.h"
#include "tests/views/window/ImageViewWindowScene.h"
#include "tests/views/windowlevel/WindowLevelScene.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "workspace/segments/CSegment.h"

#include <cstdint>
#include <memory>
#include <string>

namespace viewcolormapstest {
namespace {

constexpr std::int32_t kGrey = 0;
constexpr std::int32_t kHotIron = 2;
constexpr std::int32_t kRainbow2 = 10;
constexpr std::int32_t kNone = -1;

// The settings name maps through the pipeline's lookup, and their records are read anew.
void UseBuiltInMaps()
{
    ColorMaps::RegisterSettingsColorMapLookup();
    Settings::ResetCache();
}

std::pair<std::int32_t, std::int32_t> Identifiers(const std::pair<ColorMaps::ColorMap, ColorMaps::ColorMap>& maps)
{
    return {maps.first.GetIdentifier(), maps.second.GetIdentifier()};
}

class SelectedImageViewColorMaps : public imageviewwindowtest::ImageViewWindowScene {
protected:
    SelectedImageViewColorMaps() { UseBuiltInMaps(); }
};

TEST_F(SelectedImageViewColorMaps, TheSegmentsChoiceWinsOverTheModalityDefault)
{
    ShowCtSmall();
    EXPECT_EQ(Identifiers(view->GetColorMaps("")), std::make_pair(kGrey, kNone));
    CSegment* segment = view->GetSegment();
    ASSERT_NE(segment, nullptr);
    segment->SetColorMap(nullptr, ColorMaps::GetColorMap(kHotIron));
    EXPECT_EQ(Identifiers(view->GetColorMaps("")), std::make_pair(kHotIron, kNone));
    EXPECT_EQ(Identifiers(view->GetColorMaps("PT")), std::make_pair(kHotIron, kNone));
    segment->ClearColorMaps(nullptr, false);
    EXPECT_EQ(Identifiers(view->GetColorMaps("")), std::make_pair(kGrey, kNone));

    // An image with a colour table of its own shows in it, unless the caller names a modality.
    const utility::intrusive_ptr<odm::Image> shown = view->GetShownObject().image;
    ASSERT_TRUE(shown);
    const std::uint32_t table[] = {0x000000FF, 0x0000FF00, 0x00FF0000};
    shown->SetPaletteColorMap(table, 3);
    const ColorMaps::ColorMap own = shown->GetPaletteColorMap();
    ASSERT_TRUE(own);
    EXPECT_EQ(view->GetColorMaps("").first, own);
    EXPECT_EQ(Identifiers(view->GetColorMaps("CT")), std::make_pair(kGrey, kNone));
    shown->SetPaletteColorMap(nullptr, 0);
}

TEST_F(SelectedImageViewColorMaps, OnlyTheSelectedViewOfAPaneTellsOfARecomputedWindow)
{
    ShowCtSmall();
    windowleveltest::WindowLevelNotifications notifications;
    view->OnGraphWindowChanged();
    view->OnSubtractionRemoved();
    view->OnSubtractionUnavailable();
    EXPECT_EQ(notifications.Codes(), (std::vector<std::uint32_t>{36, 36, 36}));
    for (const auto& received : notifications.received) {
        EXPECT_EQ(received.first, 0u);
        EXPECT_EQ(received.second, 0u);
    }
    notifications.received.clear();
    // A view outside a pane, and the same view once its pane selects no view, stay silent.
    viewstest::BaseViewStandIn alone;
    alone.OnGraphWindowChanged();
    pane->SetGrid(0, 0);
    ASSERT_FALSE(view->IsSelectedInPane());
    view->OnGraphWindowChanged();
    EXPECT_TRUE(notifications.received.empty());
}

// What a 3D view and a fusion view contribute to their colour maps, as the stand-in gives them.
struct Sources {
    std::string shownModality;
    bool hasFusedSeries = false;
    std::string fusedModality;
    bool followsCurrentFusionMap = false;
    bool hasBaseSeries = false;
    std::string baseModality;
};

// The 3D view's and the fusion view's answers as the stand-in gives them, with a fusion view's
// fused and third series.
class ColorMapSourcesStandIn : public viewstest::ViewNeighbours {
public:
    views::ThreeDViewServices::ColorMapSources GetThreeDColorMapSources(CBaseView&) override
    {
        return {sources.shownModality, sources.hasFusedSeries, sources.fusedModality};
    }
    views::FusionServices::ColorMapSources GetFusionColorMapSources(CBaseView&) override
    {
        return {sources.followsCurrentFusionMap, sources.hasBaseSeries, sources.baseModality};
    }
    bool IsFusionView(CBaseView&) override { return fusionView; }
    std::int32_t GetCurrentFusionColorMapId() override { return currentFusionMap; }
    void GetFusionSeries(CBaseView&, SeriesRef& fusedOut, SeriesRef& thirdOut) override
    {
        fusedOut = fused;
        thirdOut = third;
    }
    Sources sources;
    bool fusionView = false;
    std::int32_t currentFusionMap = -1;
    SeriesRef fused;
    SeriesRef third;
};

class SeriesColorMaps : public selectiontest::SelectionScene {
protected:
    SeriesColorMaps()
    {
        UseBuiltInMaps();
        auto services = std::make_unique<ColorMapSourcesStandIn>();
        standIn = services.get();
        fusionSeries = standIn;
        m_viewNeighbours.emplace(std::move(services));
    }
    ~SeriesColorMaps() override { m_viewNeighbours.reset(); }

    // CT_small written again with the modality changed.
    selectiontest::SeriesPtr ImportAs(const std::string& modality, const std::string& uidRoot)
    {
        DcmFileFormat file;
        EXPECT_TRUE(file.loadFile((std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm").c_str()).good());
        DcmDataset& data = *file.getDataset();
        data.putAndInsertString(DCM_Modality, modality.c_str());
        data.putAndInsertString(DCM_SOPInstanceUID, (uidRoot + ".1").c_str());
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, (uidRoot + ".1").c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (uidRoot + ".2").c_str());
        data.putAndInsertString(DCM_StudyInstanceUID, (uidRoot + ".3").c_str());
        const std::string path = raw.File(uidRoot + ".dcm");
        EXPECT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
        return ImportFiles({path});
    }

    ColorMapSourcesStandIn* standIn = nullptr;      // the neighbours' scope owns it
    ColorMapSourcesStandIn* fusionSeries = nullptr; // the same stand-in

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
};

TEST_F(SeriesColorMaps, APetSeriesWithoutAChoiceTakesTheDefaultMapOfItsModality)
{
    const selectiontest::SeriesPtr pet = ImportAs("PT", "1.2.826.0.1.3680043.8.498.71");
    ASSERT_TRUE(pet);
    viewstatetest::ContextView view;
    view.shown = pet;
    EXPECT_EQ(Identifiers(view.GetColorMaps("")), std::make_pair(kRainbow2, kNone));
    // A modality given by the graph stands for the series' own.
    EXPECT_EQ(Identifiers(view.GetColorMaps("CT")), std::make_pair(kGrey, kNone));
    // Without a shown series the view names no map.
    view.shown = nullptr;
    EXPECT_EQ(Identifiers(view.GetColorMaps("")), std::make_pair(kNone, kNone));
}

TEST_F(SeriesColorMaps, AThreeDViewFillsBothMapsOnlyWithAFusedSeries)
{
    struct Case {
        const char* name;
        const char* shown;
        bool fused;
        std::pair<std::int32_t, std::int32_t> maps;
    };
    // With no map stored for the pair, the base takes its modality's default and the overlay
    // the fused modality's.
    const Case cases[] = {
        {"CT with PT fused", "CT", true, {kGrey, kRainbow2}},
        {"PT alone", "PT", false, {kRainbow2, kNone}},
        {"CT alone", "CT", false, {kGrey, kNone}},
    };
    struct ThreeDView final : viewstatetest::ContextView {
        std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::ThreeD); }
    } view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standIn->sources = {};
        standIn->sources.shownModality = c.shown;
        standIn->sources.hasFusedSeries = c.fused;
        standIn->sources.fusedModality = c.fused ? "PT" : "";
        EXPECT_EQ(Identifiers(view.GetColorMaps("")), c.maps);
    }
}

TEST_F(SeriesColorMaps, AViewFollowingTheCurrentFusionMapTakesItsPartnerAsBase)
{
    constexpr std::int32_t kFusion1A = 66;
    constexpr std::int32_t kFusion1AInverted = 67;
    constexpr std::int32_t kFusion1B = 68;
    struct Case {
        const char* name;
        bool follows;
        std::int32_t current;
        bool fused;
        std::pair<std::int32_t, std::int32_t> maps;
    };
    const Case cases[] = {
        {"fusion 1A", true, kFusion1A, true, {kFusion1B, kFusion1A}},
        // The inverted form has its normal form's partner.
        {"fusion 1A inverted", true, kFusion1AInverted, true, {kFusion1B, kFusion1AInverted}},
        // Not following it: the pair's stored maps, here the modalities' defaults; the fused
        // series is the one the fusion view names.
        {"CT with PT fused", false, kFusion1A, true, {kGrey, kRainbow2}},
        // Without a fused series neither takes the pair's maps: the base takes CT's base map,
        // by default none.
        {"CT alone", false, kFusion1A, false, {kNone, kNone}},
    };
    const selectiontest::SeriesPtr pet = ImportAs("PT", "1.2.826.0.1.3680043.8.498.72");
    ASSERT_TRUE(pet);
    viewstatetest::ContextView view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standIn->sources = {};
        standIn->fusionView = true;
        standIn->sources.followsCurrentFusionMap = c.follows;
        standIn->sources.hasBaseSeries = true;
        standIn->sources.baseModality = "CT";
        fusionSeries->fused = c.fused ? pet : nullptr;
        standIn->currentFusionMap = c.current;
        EXPECT_EQ(Identifiers(view.GetColorMaps("")), c.maps);
    }
}
}
}

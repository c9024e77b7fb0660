// The colour-map menu of a right click on the palette: the maps offered for the followed view's
// kind and the bar clicked (a default entry first where there is one, "* " before its name only
// when it has one), what choosing an item does to the view's segment or to the shared fusion
// map, and no menu without a first map. CT_small and pydicom's RGB image imported, and a copy of
// CT_small written as PT with DCMTK.
#include "tests/views/palette/PaletteScene.h"

#include "app/state/Global_C.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/DICOM.h"
#include "workspace/segments/CSegment.h"

#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palettetest {
namespace {

// The bar of the standard 12 x 258 vertical palette: a point in its upper and its lower half.
constexpr POINT kUpperHalf{5, 40};
constexpr POINT kLowerHalf{5, 200};

// The labels of the general list after a default entry: the grey forms show no name.
const std::vector<std::wstring> kGeneralLabels = {L"",          L"",
                                                  L"Hot iron",  L"Hot iron (inv.)",
                                                  L"PET",       L"PET (inv.)",
                                                  L"Hot metal", L"Hot metal (inv.)",
                                                  L"PET 2",     L"PET 2 (inv.)",
                                                  L"Rainbow",   L"Rainbow (inv.)",
                                                  L"Rainbow 2", L"Rainbow 2 (inv.)"};

std::vector<std::wstring> WithDefault(const std::wstring& first)
{
    std::vector<std::wstring> labels{first, L"-"};
    labels.insert(labels.end(), kGeneralLabels.begin(), kGeneralLabels.end());
    return labels;
}

class PaletteMenu : public PaletteScene {
protected:
    // A vertical palette of the standard size over the pane's first view, which shows
    // CT_small (imported once) with `first` and `second` as its maps.
    void ShowCtSmall(ColorMap first, ColorMap second = {})
    {
        if (!ct)
            ct = ImportFile("CT_small.dcm");
        ASSERT_TRUE(ct);
        MakeGrid(1, 1);
        View(0).Show(ct, std::move(first), std::move(second));
        MakePalette(1, 12, 258);
    }

    ImagePtr ct;
};

TEST_F(PaletteMenu, AViewOfAnImageOffersItsModalitysDefaultThenTheGeneralList)
{
    ShowCtSmall(ColorMaps::GetColorMap(kHotIron));
    EXPECT_EQ(MenuLabelsAt(kUpperHalf), WithDefault(L"* Gray"));

    // A PT copy in a series of its own: its modality's default map, rainbow 2, comes first.
    const std::vector<ImagePtr> pet = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
        data.putAndInsertString(DCM_Modality, "PT");
        data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.8.498.7.900");
    });
    ASSERT_EQ(pet.size(), 1u);
    View(0).current = pet.front();
    EXPECT_EQ(MenuLabelsAt(kUpperHalf), WithDefault(L"* Rainbow 2"));
}

TEST_F(PaletteMenu, TheListsOfThreeDAndFusionViewsFollowTheBarClicked)
{
    const std::vector<std::wstring> fusionLabels(6, L"");
    // The sub-fusion maps have no names; a separator parts them from the general list.
    std::vector<std::wstring> subFusionLabels(4, L"");
    subFusionLabels.emplace_back(L"-");
    subFusionLabels.insert(subFusionLabels.end(), kGeneralLabels.begin(), kGeneralLabels.end());
    struct Case {
        const char* name;
        bool threeD;
        bool followsShared;
        bool thirdSeries;
        POINT click;
        std::vector<std::wstring> labels;
    };
    // The 3D view's shown series is CT and its second volume PT.
    const Case cases[] = {
        {"3D view, first bar", true, false, false, kUpperHalf, WithDefault(L"* Gray")},
        {"3D view, second bar", true, false, false, kLowerHalf, WithDefault(L"* Rainbow 2")},
        {"3D view in paired colours, first bar", true, true, false, kUpperHalf, WithDefault(L"* Gray")},
        {"paired fusion, first bar", false, true, false, kUpperHalf, fusionLabels},
        {"paired fusion, second bar", false, true, true, kLowerHalf, fusionLabels},
        {"fusion with a third series, second bar", false, false, true, kLowerHalf, subFusionLabels},
        // No base series: the default of no modality, grey.
        {"fusion with a third series, first bar", false, false, true, kUpperHalf, WithDefault(L"* Gray")},
    };
    threeDAndFusion.threeD = {"CT", true, "PT"};
    segment.makeFusionViews = true;
    MakeGrid(1, 1);
    FusionTestView& view = FusionView(0);
    view.Show(nullptr, ColorMaps::GetColorMap(kFusion1B), ColorMaps::GetColorMap(kFusion1A));
    MakePalette(1, 12, 258);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.threeD = c.threeD;
        view.viewType = c.threeD ? frames::ToKind(frames::ViewType::ThreeD) : 1;
        view.followsShared = c.followsShared;
        view.thirdSeries = c.thirdSeries;
        EXPECT_EQ(MenuLabelsAt(c.click), c.labels);
    }
}

TEST_F(PaletteMenu, AFusionViewsFirstBarOffersTheDefaultOfItsBaseSeries)
{
    const std::vector<ImagePtr> pet =
        ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) { data.putAndInsertString(DCM_Modality, "PT"); });
    ASSERT_EQ(pet.size(), 1u);
    segment.makeFusionViews = true;
    MakeGrid(1, 1);
    FusionTestView& view = FusionView(0);
    view.settings.SetBaseSeries({utility::downcast<odm::SeriesBase_C>(pet.front()->GetSeries()), {}});
    view.Show(nullptr, ColorMaps::GetColorMap(kHotIron), ColorMaps::GetColorMap(kGrey));
    MakePalette(1, 12, 258);
    EXPECT_EQ(MenuLabelsAt(kUpperHalf), WithDefault(L"* Rainbow 2"));
    // The fused series is none: grey.
    EXPECT_EQ(MenuLabelsAt(kLowerHalf), WithDefault(L"* Gray"));
}

TEST_F(PaletteMenu, WithoutThe3DViewsAnswersA3DViewOffersTheGreyDefault)
{
    MakeGrid(1, 1);
    View(0).Show(nullptr, ColorMaps::GetColorMap(kHotIron));
    View(0).viewType = frames::ToKind(frames::ViewType::ThreeD);
    MakePalette(1, 12, 258);
    EXPECT_EQ(MenuLabelsAt(kUpperHalf), WithDefault(L"* Gray"));
}

TEST_F(PaletteMenu, AChoiceGoesToTheSegmentAndTheDefaultEntryOrItsMapBringsBackTheDefault)
{
    struct Case {
        const char* name;
        int item; // -1: the menu is closed without a choice
        std::int32_t chosen;
    };
    // Items: 0 "* Gray", 1 separator, then the general list from grey (2).
    const Case cases[] = {
        {"the default entry", 0, -1},        {"grey, the map of the default entry", 2, -1},
        {"grey inverted", 3, kGreyInverted}, {"hot iron", 4, kHotIron},
        {"no choice", -1, kHotIron},
    };
    ShowCtSmall(ColorMaps::GetColorMap(kHotIron));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment.SetColorMap(nullptr, ColorMaps::GetColorMap(kHotIron));
        const bool shown = c.item >= 0 ? ChooseAt(kUpperHalf, c.item)
                                       : RightClick(kUpperHalf, [](CMFCPopupMenu* popup) { popup->CloseMenu(TRUE); });
        EXPECT_TRUE(shown);
        EXPECT_EQ(segment.GetBaseColorMap().GetIdentifier(), c.chosen);
    }
}

TEST_F(PaletteMenu, APairedFusionViewMakesThePartnerOfTheChosenMapTheSharedMap)
{
    struct Case {
        const char* name;
        POINT click;
        int item;
        std::int32_t shared;
    };
    // The partners of fusion 1A, 1B, 2A, 2B, 3A, 3B are 1B, 1A, 2B, 2A, 3B, 3A.
    const Case cases[] = {
        {"2A on the first bar", kUpperHalf, 2, 72},
        {"3A on the second bar", kLowerHalf, 4, 76},
        {"1B on the first bar", kUpperHalf, 1, kFusion1A},
    };
    segment.makeFusionViews = true;
    MakeGrid(1, 1);
    FusionTestView& view = FusionView(0);
    view.followsShared = true;
    view.Show(nullptr, ColorMaps::GetColorMap(kFusion1B), ColorMaps::GetColorMap(kFusion1A));
    MakePalette(1, 12, 258);
    // Each item draws its fusion map with its partner.
    const std::vector<ColorMap> fusion = ColorMaps::GetFusionColorMapList();
    const std::vector<ColorMap> partners = ColorMaps::GetFusedColorMapList();
    std::vector<std::pair<ColorMap, ColorMap>> pairs;
    for (std::size_t i = 0; i < fusion.size(); ++i)
        pairs.emplace_back(fusion[i], partners[i]);
    EXPECT_TRUE(MenuMapsAt(kUpperHalf) == pairs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global_C::Instance().SetSharedColorMap(ColorMaps::GetColorMap(kGrey));
        EXPECT_TRUE(ChooseAt(c.click, c.item));
        EXPECT_EQ(Global_C::Instance().GetSharedColorMap().GetIdentifier(), c.shared);
    }
    Global_C::Instance().SetSharedColorMap({});
}

// A 3D view in the paired-colour mode is offered the general list, which has no partners: the
// choice is its bar's, and the shared fusion map stays.
TEST_F(PaletteMenu, A3DViewInPairedColoursKeepsTheSharedMapAndTakesTheChoice)
{
    segment.makeFusionViews = true;
    MakeGrid(1, 1);
    FusionTestView& view = FusionView(0);
    view.threeD = true;
    view.viewType = frames::ToKind(frames::ViewType::ThreeD);
    view.followsShared = true;
    view.Show(nullptr, ColorMaps::GetColorMap(kGrey));
    MakePalette(1, 12, 258);
    Global_C::Instance().SetSharedColorMap(ColorMaps::GetColorMap(kFusion1A));
    EXPECT_TRUE(ChooseAt(kUpperHalf, 4));
    EXPECT_EQ(Global_C::Instance().GetSharedColorMap().GetIdentifier(), kFusion1A);
    EXPECT_EQ(segment.GetBaseColorMap().GetIdentifier(), kHotIron);
    Global_C::Instance().SetSharedColorMap({});
}

TEST_F(PaletteMenu, NoFirstMapOpensNoMenu)
{
    const IntSettingScope background(L"Settings", L"BackgroundColor", static_cast<int>(RGB(0, 0, 200)));
    // A colour image clears the first map, whatever the view answers.
    const ImagePtr rgb = ImportFile("SC_rgb_small_odd.dcm");
    ASSERT_TRUE(rgb);
    ASSERT_TRUE(rgb->GetFrameSource());
    ASSERT_EQ(rgb->GetFrameSource()->geometry.samplesPerPixel, 3);
    MakeGrid(1, 1);
    View(0).Show(rgb, ColorMaps::GetColorMap(kHotIron));
    MakePalette(1, 12, 258);
    EXPECT_EQ(PaletteShows({5, 100}), RGB(0, 0, 200));
    EXPECT_FALSE(palette->GetFirstColorMap());
    EXPECT_FALSE(RightClick(kUpperHalf, [](CMFCPopupMenu* popup) { popup->CloseMenu(TRUE); }));
    EXPECT_FALSE(Description().isMember("colormaps"));

    // A view that shows no map.
    View(0).Show(ct ? ct : ImportFile("CT_small.dcm"), {});
    palette->Refresh();
    EXPECT_FALSE(RightClick(kUpperHalf, [](CMFCPopupMenu* popup) { popup->CloseMenu(TRUE); }));
}

TEST_F(PaletteMenu, AClickOutsideTheWindowOpensNoMenu)
{
    ShowCtSmall(ColorMaps::GetColorMap(kHotIron));
    palette->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    bool shown = false;
    qvtest::MenuScript script({[&](HWND) {
        shown = true;
        if (CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu())
            popup->CloseMenu(TRUE);
    }});
    // A keyboard's request (-1, -1) and a point left of the window.
    for (const POINT screen : {POINT{-1, -1}, POINT{kPaletteLeft - 3, 40}}) {
        palette->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(palette->GetSafeHwnd()),
                             static_cast<LPARAM>(MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))));
    }
    qvtest::CloseOpenPopups();
    EXPECT_FALSE(shown);
}

}
}

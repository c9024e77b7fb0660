// A fusion view (a stand-in answers which view is fused into which) writes the fused series'
// values as the fused view does, offers the fused series' settings presets in a submenu of their
// own, and resolves a fused placeholder from the fused view's image.
#include "tests/views/presets/PresetScene.h"

#include "platform/resources/ResourceIdentifiers.h"
#include "tests/views/ViewNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace presettest {

namespace {

class FusionStandIn final : public viewstest::ViewNeighbours {
public:
    bool IsFusionView(CBaseView& view) override { return &view == fusion; }
    CBaseView* GetFusedView(CBaseView& view) override { return &view == fusion ? fused : nullptr; }

    CBaseView* fusion = nullptr;
    CBaseView* fused = nullptr;
};

using ServicesGuard = viewstest::ViewNeighboursScope;

}

class FusedSeries : public PresetScene {
protected:
    // The fusion view shows CT_small as it is (slope 1), its fused view a copy with slope 0.01.
    void ShowBoth()
    {
        StorePresets({{L"Abdomen", L"400", L"40", L"F5", L"WL"}, {L"Lung", L"-1000", L"200", L"", L"LU"}});
        const std::vector<imageviewtest::ImagePtr> fine = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
            data.putAndInsertString(DCM_RescaleSlope, "0.01");
            data.putAndInsertString(DCM_WindowCenter, "4\\30");
            data.putAndInsertString(DCM_WindowWidth, "40\\150");
        });
        ASSERT_EQ(fine.size(), 1u);
        fusedView = std::make_unique<imageviewtest::ImageViewUnderTest>();
        ASSERT_TRUE(fusedView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 64, 64}, pane,
                                      CImageView::kImageViewControlId + 1));
        fusedView->ShowObject(At(fine[0]), 0, true, false);
        ASSERT_EQ(fusedView->GetCurrentImage(), fine[0]);
        ASSERT_TRUE(ShowCopy(&kNamedWindows));
        auto services = std::make_unique<FusionStandIn>();
        services->fusion = view.get();
        services->fused = fusedView.get();
        m_services = std::make_unique<ServicesGuard>(std::move(services));
    }
    void TearDown() override
    {
        m_services.reset();
        fusedView.reset();
    }

    std::unique_ptr<imageviewtest::ImageViewUnderTest> fusedView;

private:
    std::unique_ptr<ServicesGuard> m_services;
};

TEST_F(FusedSeries, TheFusedFormIsTheFusedViewsOwn)
{
    ShowBoth();
    EXPECT_EQ(view->FormatValue(12.5, 2, false, false), L"13");
    EXPECT_EQ(view->FormatValue(12.5, 2, false, true), L"12.50");
    EXPECT_EQ(view->FormatPixelValue(12.5, true, 2, false, true), L"12.50");
    // The fused view itself is no fusion view: its fused form is its own.
    EXPECT_EQ(fusedView->FormatValue(12.5, 2, false, true), L"12.50");
}

TEST_F(FusedSeries, TheFusedSeriesPresetsComeInASecondSubmenu)
{
    ShowBoth();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_WLPRESET_MENU, L"Presets"));
    EXPECT_NE(view->UpdateContextMenu(&menu), 0);
    ASSERT_EQ(Items(menu.GetSafeHmenu()),
              (std::vector<std::wstring>{L"Window/Level &Presets", L"&Fused Series Presets"}));
    CMenu* fusedPresets = menu.GetSubMenu(1);
    ASSERT_NE(fusedPresets, nullptr);
    // Settings presets only, numbered from the fused series' first identifier.
    EXPECT_EQ(Items(fusedPresets->GetSafeHmenu()), (std::vector<std::wstring>{L"Abdomen\tF5", L"Lung"}));
    EXPECT_EQ(Ids(fusedPresets->GetSafeHmenu()),
              (std::vector<UINT>{ID_FUSION_SERIES_WLPRESET_FIRST, ID_FUSION_SERIES_WLPRESET_FIRST + 1}));
}

TEST_F(FusedSeries, AFusedPlaceholderTakesTheFusedViewsImage)
{
    ShowBoth();
    ImageData::WindowLevelPreset preset;
    preset.name = "%PRESET2";
    ASSERT_TRUE(CBaseView::ResolvePresetPlaceholder(*view, preset, true));
    EXPECT_DOUBLE_EQ(preset.width, 150);
    EXPECT_DOUBLE_EQ(preset.centre, 30);
    preset.name = "%PRESET2";
    ASSERT_TRUE(CBaseView::ResolvePresetPlaceholder(*view, preset, false));
    EXPECT_DOUBLE_EQ(preset.width, 1500);
    EXPECT_DOUBLE_EQ(preset.centre, 300);
}

}

#pragma once
// The palette tests' scene: the image-view scene's host window, store and 512 x 512 pane, whose
// segment fills the cells with test views; the palette beside the pane, a child of the host at
// (520, 0), with its side read from the "Align" setting the test writes. A test view answers the
// colour maps, the inversion and the shown image the test gives it; the fusion and the 3D test
// views add the fusion side and the 3D kind. Pixels are read from the headless screen.
#include "app/automation/CompactJson.h"
#include "app/core/CViewContext.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/SettingsColorMaps.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/MenuScript.h"
#include "tests/WindowScreenshot.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/workspace/SegmentStandIns.h"
#include "ui/menus/CColorMapMenuButton.h"
#include "ui/menus/CQuenryPopupMenu.h"
#include "ui/menus/ColorMapMenuItemText.h"
#include "views/palette/CColorPaletteView.h"
#include "workspace/segments/IFusionView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace palettetest {

using ColorMaps::ColorMap;
using ImagePtr = utility::intrusive_ptr<odm::Image>;

inline constexpr const wchar_t* kPaletteKey = L"Settings\\WorkingArea\\ColorPalette";

// Identifiers of the built-in maps the tests use.
inline constexpr std::int32_t kGrey = 0;
inline constexpr std::int32_t kHotIron = 2;
inline constexpr std::int32_t kGreyInverted = 3;
inline constexpr std::int32_t kFusion1A = 66;
inline constexpr std::int32_t kFusion1B = 68;

// A whole-number setting written for one test and removed after.
class IntSettingScope {
public:
    IntSettingScope(const wchar_t* key, const wchar_t* name, int value) : m_key(key), m_name(name)
    {
        Profile::WriteInt(m_key, m_name, value);
        Settings::ResetCache();
    }
    ~IntSettingScope()
    {
        Profile::DeleteValue(m_key, m_name);
        Settings::ResetCache();
    }
    IntSettingScope(const IntSettingScope&) = delete;
    IntSettingScope& operator=(const IntSettingScope&) = delete;

private:
    const wchar_t* m_key;
    const wchar_t* m_name;
};

// A view of the pane's cells: the maps, the inversion, the shown image and series and the
// emptiness are the test's.
class PaletteTestView : public viewstest::BaseViewStandIn, public CViewContext {
public:
    std::pair<ColorMap, ColorMap> GetColorMaps(const char*) override { return maps; }
    bool IsInverted() override { return inverted; }
    bool IsEmpty() override { return empty; }
    std::uint32_t GetViewType() override { return viewType; }
    ImagePtr GetCurrentImage() override { return current; }
    utility::intrusive_ptr<odm::Series> GetShownObject(bool) override
    {
        return current ? current->GetSeries() : nullptr;
    }
    // Shows `image` (may be null) with the maps given.
    void Show(ImagePtr image, ColorMap first, ColorMap second = {})
    {
        current = std::move(image);
        maps = {std::move(first), std::move(second)};
        empty = false;
    }

    std::pair<ColorMap, ColorMap> maps;
    bool inverted = false;
    bool empty = true;
    std::uint32_t viewType = 1;
    ImagePtr current;
};

// A fusion view: its fusion settings, whether it follows the shared fusion map and whether it
// holds a third series are the test's.
class FusionTestView : public PaletteTestView, public IFusionView {
public:
    const FusionSettings& GetFusionSettings() const override { return settings; }
    ImagePtr GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const ImagePtr&) const override { return false; }
    bool IsFusionView() const override { return !threeD; }
    bool FollowsSharedColorMap() const override { return followsShared; }
    bool HasThirdSeries() const override { return thirdSeries; }

    FusionSettings settings;
    bool followsShared = false;
    bool thirdSeries = false;
    bool threeD = false; // a 3D view's fusion side, which is no fusion view
};

// The segment of the pane: cell i shows the scene's test view i, made on demand (a fusion view
// where the test asks for one), or the first cell a view the test made.
class PaletteSegment : public workspacetest::TestSegment {
public:
    ISegmentView* CreateView(ISegmentPane& pane, std::int32_t cell) override
    {
        if (cell == 0 && firstCell != nullptr) {
            firstCell->SetPane(&pane);
            return firstCell;
        }
        while (views.size() <= static_cast<std::size_t>(cell))
            views.push_back(makeFusionViews ? std::make_unique<FusionTestView>() : std::make_unique<PaletteTestView>());
        PaletteTestView* view = views[static_cast<std::size_t>(cell)].get();
        view->SetPane(&pane);
        return view;
    }

    bool makeFusionViews = false;
    ISegmentView* firstCell = nullptr; // shown in cell 0 instead of a test view when set
    std::vector<std::unique_ptr<PaletteTestView>> views;
};

// The label of each item of the popup, as far as it reads before the colour-map marker; "-" for
// a separator.
inline std::vector<std::wstring> ItemLabels(CMFCPopupMenu* popup)
{
    std::vector<std::wstring> labels;
    CMFCPopupMenuBar* bar = popup != nullptr ? popup->GetMenuBar() : nullptr;
    for (int index = 0; bar != nullptr && index < bar->GetCount(); ++index) {
        const CMFCToolBarButton* button = bar->GetButton(index);
        if ((button->GetStyle() & TBBS_SEPARATOR) != 0) {
            labels.emplace_back(L"-");
            continue;
        }
        labels.push_back(menus::ReadColorMapMenuItemText(button->m_strText.c_str()).label);
    }
    return labels;
}

// The map and the partner each colour-map item of the popup draws; empty for other items.
inline std::vector<std::pair<ColorMap, ColorMap>> ItemMaps(CMFCPopupMenu* popup)
{
    std::vector<std::pair<ColorMap, ColorMap>> maps;
    CMFCPopupMenuBar* bar = popup != nullptr ? popup->GetMenuBar() : nullptr;
    for (int index = 0; bar != nullptr && index < bar->GetCount(); ++index) {
        const auto* item = dynamic_cast<const CColorMapMenuButton*>(bar->GetButton(index));
        maps.emplace_back(item != nullptr ? std::pair{item->colorMap, item->partnerColorMap}
                                          : std::pair<ColorMap, ColorMap>{});
    }
    return maps;
}

class PaletteScene : public imageviewtest::ImageViewScene {
protected:
    static constexpr int kPaletteLeft = 520;

    PaletteScene()
    {
        // The settings name maps through the pipeline's lookup, and their records are read anew.
        ColorMaps::RegisterSettingsColorMapLookup();
        Settings::ResetCache();
        // The program's popups, whose bars make colour-map items of the marked texts.
        SetReplaceableClass(ReplaceableClass::ContextMenuPopup, &CQuenryPopupMenu::kRuntimeClass);
        m_neighbours.emplace(threeDAndFusion);
        if (pane != nullptr)
            pane->SetSegment(&segment);
    }
    ~PaletteScene() override
    {
        palette.reset();
        if (pane != nullptr) {
            pane->SetGrid(0, 0);
            pane->SetSegment(nullptr);
        }
        m_neighbours.reset();
        SetReplaceableClass(ReplaceableClass::ContextMenuPopup, m_popupClass);
    }

    // The pane's grid of test views; the first one selected, unless told otherwise.
    void MakeGrid(int columns, int rows, bool selectFirst = true)
    {
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->SetGrid(0, 0));
        ASSERT_TRUE(pane->SetGrid(columns, rows));
        if (selectFirst) {
            ASSERT_TRUE(pane->SelectView(0));
        }
    }
    PaletteTestView& View(std::size_t index) { return *segment.views.at(index); }

    // The scene's image view alone in the pane, selected, showing `image`.
    void ShowInImageView(const ImagePtr& image)
    {
        ASSERT_TRUE(MakeView());
        segment.firstCell = view.get();
        MakeGrid(1, 1);
        view->ShowObject(At(image), 0, true, false);
        ASSERT_EQ(view->GetCurrentImage(), image);
    }
    FusionTestView& FusionView(std::size_t index) { return dynamic_cast<FusionTestView&>(View(index)); }

    // The palette of the pane with `align` as its side, its window `width` x `height` beside the
    // pane.
    void MakePalette(int align, int width, int height)
    {
        const IntSettingScope side(kPaletteKey, L"Align", align);
        palette = std::make_unique<CColorPaletteView>(pane);
        ASSERT_EQ(palette->GetAlign(), align);
        ASSERT_TRUE(palette->Create(nullptr, L"", WS_CHILD | WS_VISIBLE,
                                    RECT{kPaletteLeft, 0, kPaletteLeft + width, height}, &host.window, 2));
    }

    // What the palette shows at a client point once it has painted.
    COLORREF PaletteShows(POINT client)
    {
        palette->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return qvtest::ScreenPixel(palette->GetSafeHwnd(), client);
    }

    // A right click at the client point of the palette, with `step` run once its menu waits for
    // input; a menu still open at its next wait is closed. Whether a menu came.
    bool RightClick(POINT client, const std::function<void(CMFCPopupMenu*)>& step)
    {
        bool shown = false;
        const auto closeOpen = [](HWND) {
            if (CMFCPopupMenu* open = CMFCPopupMenu::GetActiveMenu())
                open->GetTopPopupMenu()->CloseMenu(TRUE);
        };
        qvtest::MenuScript script({[&](HWND) {
                                       shown = true;
                                       step(CMFCPopupMenu::GetActiveMenu());
                                   },
                                   closeOpen});
        // A user clicks what the screen shows: the bar has painted, and read its maps.
        palette->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        palette->SendMessage(WM_RBUTTONUP, 0,
                             static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y))));
        qvtest::CloseOpenPopups();
        return shown;
    }

    // The labels of the menu a right click at the client point opens; empty without a menu.
    std::vector<std::wstring> MenuLabelsAt(POINT client)
    {
        std::vector<std::wstring> labels;
        RightClick(client, [&](CMFCPopupMenu* popup) {
            labels = ItemLabels(popup);
            if (popup != nullptr) {
                popup->UpdateWindow();
                qvtest::SaveWhenAsked(popup->GetSafeHwnd(), "palette-menu.png");
                popup->CloseMenu(TRUE);
            }
        });
        return labels;
    }

    // The maps of the menu a right click at the client point opens; empty without a menu.
    std::vector<std::pair<ColorMap, ColorMap>> MenuMapsAt(POINT client)
    {
        std::vector<std::pair<ColorMap, ColorMap>> maps;
        RightClick(client, [&](CMFCPopupMenu* popup) {
            maps = ItemMaps(popup);
            if (popup != nullptr)
                popup->CloseMenu(TRUE);
        });
        return maps;
    }

    // Chooses item `index` of the menu a right click at the client point opens, with a click on
    // it; whether a menu came.
    bool ChooseAt(POINT client, int index)
    {
        return RightClick(client, [&](CMFCPopupMenu* popup) {
            ASSERT_NE(popup, nullptr);
            qvtest::InjectClick(qvtest::ItemCentreOf(popup, index));
        });
    }

    // The palette's JSON description, parsed.
    Json::Value Description()
    {
        Json::Value value;
        EXPECT_TRUE(automation::ReadLenientJson(platform::WideToUtf8(palette->GetDescription()), value));
        return value;
    }

    // What the views ask of the 3D views and the fusion views: the 3D view's two modalities.
    class Neighbours : public viewstest::ViewNeighbours {
    public:
        views::ThreeDViewServices::ColorMapSources GetThreeDColorMapSources(CBaseView&) override { return threeD; }
        views::ThreeDViewServices::ColorMapSources threeD;
    };

    Neighbours threeDAndFusion;
    PaletteSegment segment;
    std::unique_ptr<CColorPaletteView> palette;

private:
    const CRuntimeClass* m_popupClass = GetReplaceableClass(ReplaceableClass::ContextMenuPopup);
    std::optional<viewstest::ViewNeighboursScope> m_neighbours;
};

}

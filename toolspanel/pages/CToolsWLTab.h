#pragma once
// The Tools page's window/level sub-dialog: a window and a level slider (lower and upper bound
// when the modality's settings ask for bounds, contrast and brightness for the image's own VOI
// LUT), a shape slider for the sigmoid and exponential functions, the choice of the function
// type, the invert box, the presets button and the grey-scale strip. The page keeps no
// window/level of its own: each refresh reads the active view's preset, and each change goes back
// to the view as a whole preset: to the view alone while a slider is dragged, to the view's
// scope when the drag ends.
//
// The operations are split by concern: CToolsWLTab.cpp (maps, life, commands),
// CToolsWLTabRefresh.cpp (the refresh and its ranges), CToolsWLTabSliders.cpp (positions and the
// scroll steps), CToolsWLTabTexts.cpp (the value texts), CToolsWLTabFunctionTypes.cpp (the
// function type choice) and CToolsWLTabWatching.cpp (the images of a selection that are still
// loading).
//
// Of the base's names, GetName gives the settings key (GetSettingsKey) and UpdateFromView is the
// refresh from the active view (UpdateFromActiveView); a preset's function name (GetFunctionName)
// is WindowLevelPreset::GetShapeName.
#include "core/events/Event.h"
#include "core/events/intrusive_ptr.h"
#include "imagedata/ColorMap.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/mfc/controls/CStatic.h"
#include "studies/Study_C.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CChoiceButton.h"
#include "ui/controls/CGrayAdjustIndicator.h"
#include "ui/controls/CScrollBarEx.h"

#include <mutex>
#include <optional>
#include <string>

class CBaseView;
class CDataExchange;
class IFrameView;

namespace odm {
class Image;
}

class CToolsWLTab : public CToolsRollUpSubDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_WL_TAB.
    static constexpr int kInvertId = 2301;         // IDC_CHECK_INVERT
    static constexpr int kIndicatorId = 1121;      // IDC_GRAY_PREVIEW
    static constexpr int kLevelTextId = 2001;      // IDC_LEVEL_TEXT
    static constexpr int kWindowTextId = 2002;     // IDC_WINDOW_TEXT
    static constexpr int kShapeTextId = 2003;      // IDC_SHAPE_TEXT
    static constexpr int kWindowSliderId = 2702;   // IDC_SB_WINDOW
    static constexpr int kLevelSliderId = 2701;    // IDC_SB_LEVEL
    static constexpr int kShapeSliderId = 1637;    // IDC_SB_SHAPE
    static constexpr int kPresetsId = 1631;        // IDC_PRESETGRAY
    static constexpr int kFunctionTypeId = 1636;   // IDC_COMBO_TYPE_GRAY
    static constexpr int kWindowLabelId = 17899;   // IDC_STATIC_W
    static constexpr int kLevelLabelId = 17900;    // IDC_STATIC_L
    static constexpr int kShapeLabelId = 1638;     // IDC_STATIC_SHAPE
    static constexpr int kFunctionLabelId = 17946; // IDC_STATIC_WINDOW_TYPE
    // The icon of the page's window.
    static constexpr UINT kPageIcon = 177;
    // Posted by the image events of the watched selection; the page refreshes on it.
    static constexpr UINT kImageEventMessage = WM_USER + 39;
    // The window and level sliders run over this many positions.
    static constexpr int kSliderPositions = 10000;
    static constexpr int kShapeMinimum = -100;
    static constexpr int kShapeMaximum = 100;

    // Display modes: to be decided at the next refresh, window and level, lower and upper
    // bound, contrast and brightness (the image's own VOI LUT).
    static constexpr int kModeUndecided = 0;
    static constexpr int kModeWindowLevel = 1;
    static constexpr int kModeBounds = 2;
    static constexpr int kModeContrast = 3;

    struct IntRange {
        int minimum = 0;
        int maximum = 0;
        bool operator==(const IntRange&) const = default;
    };
    struct ValueRange {
        double minimum = 0;
        double maximum = 0;
        bool operator==(const ValueRange&) const = default;
    };

    CToolsWLTab();
    ~CToolsWLTab() override;

    std::string GetName() override { return "WL"; }
    BOOL OnInitDialog() override;
    // The refresh from the main frame's active view.
    void UpdateFromView() override;
    const NotificationMap& GetNotificationMap() const override;

    // --- What the page shows now.
    int GetDisplayMode() const { return m_displayMode; }
    bool IsPercentShown() const { return m_percent; }
    bool IsRangeInPresetUnits() const { return m_rangeInPresetUnits; }
    IntRange GetLevelRange() const { return m_levelRange; }
    IntRange GetWindowRange() const { return m_windowRange; }
    ValueRange GetValueRange() const { return m_valueRange; }
    const std::string& GetFunctionName() const { return m_functionName; }
    // The view the page shows and the image whose presets and values it uses; null for none.
    CBaseView* GetView() const { return m_view; }
    const utility::intrusive_ptr<odm::Image>& GetReferenceImage() const { return m_referenceImage; }
    // Whether the page waits for images of a selection.
    bool IsWatching() const;

    // --- For the tests only: what the page did, counted, and what it gave the grey-scale strip
    // until the strip draws it.
    // The preset last given to the strip, window and level in slider units.
    const ImageData::WindowLevelPreset& GetIndicatorPreset() const { return m_indicatorPreset; }
    // How often the sliders were read from the view in full.
    int GetSliderSynchronisations() const { return m_sliderSynchronisations; }
    // How many subscriptions to a selection's events the page made, each event counted.
    int GetWatchSubscriptions() const { return m_watchSubscriptions; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    using Preset = ImageData::WindowLevelPreset;
    using LoadHandler = events::handler<decltype(odm::Series::OnDemandLoadStatusChanged)>;
    using NewImageHandler = events::handler<decltype(Study_C::NewImageAdded)>;

    // --- Messages and commands (CToolsWLTab.cpp).
    void OnDestroy();
    void OnShowWindow(BOOL show, UINT status);
    void OnHScroll(UINT code, UINT position, HWND bar);
    void OnInvert();
    LRESULT OnImageEventMessage(WPARAM, LPARAM);
    INT_PTR OnActiveViewChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnViewChanged(UINT_PTR sender, UINT_PTR view);
    INT_PTR OnViewInvertChanged(UINT_PTR sender, UINT_PTR);
    INT_PTR OnRefreshNotification(UINT_PTR, UINT_PTR);
    INT_PTR OnModalitySettingsChanged(UINT_PTR, UINT_PTR);

    // The view the page shows while it is still the active view; else, when the view went or
    // another became active, the page is refreshed and there is none. Each handler that acts on
    // the view starts with it: the page is told of a change of view only after it.
    CBaseView* LiveView();

    // --- The refresh (CToolsWLTabRefresh.cpp).
    void SetView(CBaseView* view);
    void DecideDisplayMode(CBaseView& view);
    void SetRanges(CBaseView& view, IFrameView& frameView);
    void SetPercentRange(CBaseView& view, IFrameView& frameView);
    void ShowDisabled();
    // The values the sliders span outside percent display: 0 to the reprojection's largest value,
    // else the view's smallest and largest value, truncated to ints.
    static ValueRange FullValueRange(CBaseView& view);

    // --- Sliders (CToolsWLTabSliders.cpp).
    void SyncSlidersFromView();
    void ApplyPreset(Preset preset, bool end);

    // --- Texts (CToolsWLTabTexts.cpp).
    void ShowWindowValue(double value);
    void ShowLevelValue(double value);
    void ShowLowerValue();
    void ShowUpperValue();
    void ShowShapeValue(int value);
    std::wstring ValueText(double value, bool isWidth);
    std::wstring BoundText(bool upper);

    // --- The function type (CToolsWLTabFunctionTypes.cpp).
    void OnLutTypeChanged();
    void SyncLutTypeChoice();
    // The item selected, when it is not selected already.
    void SelectFunctionItem(int item);

    // --- Watching loading images (CToolsWLTabWatching.cpp).
    void StartWatching(const odm::SeriesSubset& selection);
    void StopWatching();
    void Resubscribe();
    void EndSubscriptions();
    void OnImageEvent(const utility::intrusive_ptr<odm::Image>& image);

    // --- The presets' menu (CToolsWLTabPresets.cpp).
    // The menu of the image's presets and the modality's stored presets, with the items that
    // make a new stored preset and delete one, shown at the presets button; the chosen item is
    // carried out.
    void OnPresetsButton();
    // Carries out an item of the menu: the command and the second word of its WM_COMMAND (0 from
    // the menu).
    void OnPresetMenuCommand(UINT command, LPARAM secondWord);
    // A new preset of the modality from the preset editor, unless the modality has all it keeps.
    void AddStoredPreset();
    // The modality's preset at `position` of its name list deleted.
    void DeleteStoredPreset(UINT position);

    // The controls.
    CButtonEx m_invert;
    CGrayAdjustIndicator m_indicator;
    CStatic m_levelText;
    CStatic m_windowText;
    CStatic m_shapeText;
    CScrollBarEx m_windowSlider;
    CScrollBarEx m_levelSlider;
    CScrollBarEx m_shapeSlider;
    CButtonEx m_presets;
    CChoiceButton m_functionType;
    CStatic m_windowLabel;
    CStatic m_levelLabel;
    CStatic m_shapeLabel;
    CStatic m_functionLabel;
    // The invert box's check state as the dialog exchanges it.
    int m_inverted = 0;

    // The state read from the view.
    CBaseView* m_view = nullptr;
    utility::intrusive_ptr<odm::Image> m_referenceImage;
    std::string m_functionName = "Linear";
    int m_displayMode = kModeUndecided;
    bool m_percent = false;
    bool m_rangeInPresetUnits = false;
    IntRange m_levelRange{0, 255};
    IntRange m_windowRange{0, 256};
    ValueRange m_valueRange{0.0, 255.0};
    IntRange m_shapeRange{kShapeMinimum, kShapeMaximum};
    Preset m_preset;
    Preset m_indicatorPreset;
    bool m_is3DView = false;
    int m_sliderSynchronisations = 0;
    // The view's preset before the first change of a drag or of steps, and the view it is of: the
    // end hands the change to a scope that takes it relative to this preset.
    std::optional<Preset> m_changeStart;
    CBaseView* m_changeStartView = nullptr;

    // The selection whose images are still loading, with the study that adds images to it;
    // written and read under the lock, from the events' handler too.
    mutable std::mutex m_watchLock;
    odm::SeriesSubset m_watched;
    utility::intrusive_ptr<Study_C> m_watchedStudy;
    LoadHandler m_loadHandler;
    NewImageHandler m_newImageHandler;
    bool m_loadConnected = false;
    bool m_newImageConnected = false;
    int m_watchSubscriptions = 0;

    // --- The grey-scale strip and the colour maps it offers (CToolsWLTabIndicator.cpp).
    // The strip's window, level and shape from the preset (window and level in slider units),
    // and the maps it offers, stands for as the default and shows as chosen, for the target view.
    void UpdateIndicator(const Preset& preset);
    // The user's pick on the strip goes to the target view's segment, or to the fused series'
    // shared map.
    void OnColorMapChosen();
    // Which maps the strip offers for the target view and which one stands for its default.
    void OfferColorMaps(IFrameView& target);
    // The map the strip paints where it has no selection of its own; repainted when it changes.
    void ShowStripColorMap(const ColorMaps::ColorMap& map);
};

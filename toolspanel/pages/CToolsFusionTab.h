#pragma once
// The fusion sub-dialog of the tools panel: which series is the base, which is fused over it
// and which third series takes part; the fusion type; where in the view the fused image shows,
// flipped or not and with its region editable on the view; the translucency or threshold level;
// the colour maps of the base and the fused series; and, with a third series, a graph of the two
// value histograms. It reads the target view's fusion into FusionPageState on every refresh and
// after each change it makes; changes go to the view's segment (and to every segment linked with
// it), to the frame's segment manager or to the settings.
//
// Files: CToolsFusionTab.cpp (making, set-up, notifications, target views, registration),
// CToolsFusionTabState.cpp (reading the view, the controls), CToolsFusionTabInput.cpp (the
// user's changes), CToolsFusionTabLevel.cpp (the level slider and its texts),
// CToolsFusionTabColorMaps.cpp (colour maps and the histogram graph).
#include "imagedata/ColorMap.h"
#include "platform/mfc/controls/CStatic.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/pages/FusionPageState.h"
#include "browser/series/CSeriesSelectionCtrl.h"
#include "ui/controls/CAdjustableGraphWnd.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CChoiceButton.h"
#include "ui/controls/CColorMapSelector.h"
#include "ui/controls/CSliderCtrlEx.h"
#include "ui/controls/CStaticSeparator.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CDataExchange;
class CGenericFrameWnd;
class CSegment;
class IFrameView;

namespace odm {
class SeriesHistogram;
}

class CToolsFusionTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_FUSION_TAB.
    static constexpr int IDC_SERIES_BASE = 1369;
    static constexpr int IDC_SERIES_FUSION = 1364;
    static constexpr int IDC_SERIES_SUBT = 1365;
    static constexpr int IDC_TYPE_FUSION = 1375;
    static constexpr int IDC_VERTICAL = 1370;
    static constexpr int IDC_HORIZONTAL = 1371;
    static constexpr int IDC_RECTANGLE = 1372;
    static constexpr int IDC_WHOLE_VIEW = 1374;
    static constexpr int IDC_FLIP = 2301;
    static constexpr int IDC_EDIT = 2100;
    static constexpr int IDC_SLIDER_TRANS = 1016;
    static constexpr int IDC_TRANS = 1373;
    static constexpr int IDC_STATIC1 = 2001;
    static constexpr int IDC_STATIC2 = 2002;
    static constexpr int IDC_COLOR_MAP_BASE = 17772;
    static constexpr int IDC_COLOR_MAP_FUSION = 1559;
    static constexpr int IDC_STATIC_TF = 17950;
    static constexpr int IDC_STATIC_BS = 17948;
    static constexpr int IDC_STATIC_FS = 17949;
    static constexpr int IDC_STATIC_TYP = 17956;

    // The message the histogram graph sends when the user moved one of its ranges.
    static constexpr UINT kGraphRangesChanged = CAdjustableGraphWnd::kDragEndedMessage;
    // The colour map offered to the fused series when a third series takes part and none is
    // stored for the modalities.
    static constexpr int kThirdSeriesFusedColorMap = 16;

    explicit CToolsFusionTab(CWnd* parent = nullptr);
    ~CToolsFusionTab() override;

    // --- The base's slots.
    std::string GetName() override { return "Fusion"; }
    BOOL OnInitDialog() override;
    void UpdateFromView() override;
    void OnBeforeCloseStudy(const std::optional<std::string>& studyUid) override;
    const NotificationMap& GetNotificationMap() const override;

    // Reads the target view's fusion into the state, then brings the controls up to date.
    void ReadViewState();

    // The main frame's active view, or the view its segment addresses in its place; a
    // reformation view of a curved-MPR area gives that area's main view. Null without one.
    IFrameView* FindTargetView();
    // FindTargetView for a change: a replacing main view is also selected, and `replaced` says so.
    IFrameView* ActivateTargetView(bool* replaced = nullptr);

    // The level text of a slider position (-1: none) for the fusion type; `valueOnly` leaves the
    // label out and every colon with it.
    std::wstring FormatLevelText(int value, bool valueOnly = false);
    // Display type 1 to 4 (others: 4) for the target fusion view's segments.
    void SetDisplayType(int type);

    // The colour map the fused selector shows; empty without one. The panel's answer to the
    // interface library's question.
    ColorMaps::ColorMap GetFusedColorMap() const { return m_fusedMapSelector.GetSelectedColorMap(); }

protected:
    // What the page last read, for classes that look at it.
    const FusionPageState& GetState() const { return m_state; }
    const std::wstring& GetLevelText() const { return m_levelText; }
    CAdjustableGraphWnd* GetGraph() const { return m_graph.get(); }
    std::pair<const odm::SeriesHistogram*, const odm::SeriesHistogram*> GetHistograms() const
    {
        return {m_firstHistogram, m_secondHistogram};
    }

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // --- State and controls (CToolsFusionTabState.cpp).
    void FillSeriesSelectors();
    // The third series leaves the state, and with it the two histograms the graph would show.
    void DropThirdSeries();
    bool IsThirdSeriesCandidate(const FusionPageState::SeriesPtr& fused, const FusionPageState::SeriesPtr& candidate);
    void UpdateRegionChecks();
    void UpdateRegionButtons();

    // --- The user's changes (CToolsFusionTabInput.cpp).
    void OnSeriesChosen(int id);
    void OnFusionTypeChosen();
    void OnVertical() { SetDisplayType(1); }
    void OnHorizontal() { SetDisplayType(2); }
    void OnRectangle() { SetDisplayType(3); }
    void OnWholeView() { SetDisplayType(4); }
    void OnFlip();
    void OnEditRegion();
    void OnShowWindow(BOOL show, UINT status);
    // The segments a change of the target view goes to: its own and, while it is linked, every
    // segment of the frame's manager with the same link number.
    std::vector<CSegment*> SegmentsOf(IFrameView& view);
    // The modalities of the base, fused and third series, copied under each series' lock.
    struct Modalities {
        std::string base;
        std::string fused;
        std::string third;
    };
    Modalities ReadModalities() const;

    // --- The level (CToolsFusionTabLevel.cpp).
    void OnHScroll(UINT code, UINT position, HWND bar);
    void UpdateLevelControls();
    void InitLevelSlider();
    void SetLevelPosition(int value);
    // The fused image's window as (low, high) pixel values; none without one.
    std::optional<std::pair<double, double>> WindowRangeOf(IFrameView& view);

    // --- Colour maps and the graph (CToolsFusionTabColorMaps.cpp).
    void UpdateColorMapSelectors();
    void OnBaseColorMapChosen();
    void OnFusedColorMapChosen();
    std::pair<ColorMaps::ColorMap, bool> GetBaseColorMapSetting() const;
    std::pair<ColorMaps::ColorMap, bool> GetFusedColorMapSetting() const;
    void UpdateGraph();
    void OnGraphRangesChanged();

    // --- Notifications.
    INT_PTR OnViewStateChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnViewWindowLevelChanged(UINT_PTR view, UINT_PTR);
    INT_PTR OnFusionPresetChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnSeriesWindowLevelChanged(UINT_PTR, UINT_PTR);

    static CGenericFrameWnd* MainFrame();

    FusionPageState m_state;
    std::wstring m_levelText;
    int m_flip = 0;
    std::unique_ptr<CAdjustableGraphWnd> m_graph;
    // The page's height before the graph grew it; -1 while no graph is shown.
    int m_heightWithoutGraph = -1;
    // Owned by their series, which the state keeps alive.
    const odm::SeriesHistogram* m_firstHistogram = nullptr;
    const odm::SeriesHistogram* m_secondHistogram = nullptr;
    std::vector<ColorMaps::ColorMap> m_sharedBaseMaps;
    std::vector<ColorMaps::ColorMap> m_sharedFusedMaps;

    CSeriesSelectionCtrl m_baseSelector;
    CSeriesSelectionCtrl m_fusedSelector;
    CSeriesSelectionCtrl m_thirdSelector;
    CChoiceButton m_typeChoice;
    CButtonEx m_vertical;
    CButtonEx m_horizontal;
    CButtonEx m_rectangle;
    CButtonEx m_wholeView;
    CButtonEx m_flipButton;
    CButtonEx m_editButton;
    CSliderCtrlEx m_slider;
    CStatic m_levelLabel;
    CStatic m_lowText;
    CStatic m_highText;
    CColorMapSelector m_baseMapSelector;
    CColorMapSelector m_fusedMapSelector;
    CStaticSeparator m_typeSeparator;
    CStaticSeparator m_baseSeparator;
    CStaticSeparator m_fusedSeparator;
    CStaticSeparator m_displaySeparator;
};

namespace toolspanel {
// The fusion sub-dialog's maker for the panel.
void RegisterFusionPage();
}

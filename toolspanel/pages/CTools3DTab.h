#pragma once
// The 3D sub-dialog of the tools panel: which series the 3D view shows and which series is fused
// with it; volume rendering or a maximum, average or minimum intensity projection; the axial,
// sagittal and coronal section planes inside the scene with the structure that clips them; the
// cropping box, the volume outline and the orbit; the volume-rendering settings and a menu of the
// built-in layouts. It works on the 3D view of the view it last read (that view itself, or the 3D
// view an image or section view is linked with) and mirrors that view's state in its controls,
// each written only when it changes.
//
// Files: CTools3DTab.cpp (making, set-up, notifications, cursor), CTools3DTabState.cpp (reading
// the view, the enabled and checked states), CTools3DTabSeries.cpp (the two series lists, the
// clipping list, closing studies), CTools3DTabInput.cpp (the user's changes),
// CTools3DTabLayouts.cpp (the layouts menu).
#include "browser/series/CSeriesSelectionCtrl.h"
#include "frames/neighbours/ViewTypes.h"
#include "platform/mfc/controls/CStatic.h"
#include "studies/StudyContainers.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CColoredChoiceButton.h"
#include "ui/controls/CStaticSeparator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class C3DView;
class CDataExchange;
class CGenericFrameWnd;
class CImageSelection;
class IFrameView;

class CTools3DTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_3D_TAB.
    static constexpr int IDC_STATIC_SERIES = 1041;
    static constexpr int IDC_COMBO_SERIESTYPE = 1480;
    static constexpr int IDC_STATIC_SERIES_FUSED = 18015;
    static constexpr int IDC_COMBO_SERIES_FUSED = 18016;
    static constexpr int IDC_CREATE_3D_VIEW = 18017;
    static constexpr int IDC_3D_LAYOUTS = 18007;
    static constexpr int IDC_STATIC_VR = 1044;
    static constexpr int IDC_VOLUME_RENDERING = 17741;
    static constexpr int IDC_VLMRND_IP_MAX = 17957;
    static constexpr int IDC_VLMRND_IP_AVG = 17978;
    static constexpr int IDC_VLMRND_IP_MIN = 17958;
    static constexpr int IDC_VOLUME_RENDERING_SETTINGS = 1684;
    static constexpr int IDC_STATIC_MPR = 17955;
    static constexpr int IDC_CHECKAXIAL = 1133;
    static constexpr int IDC_CHECKSAGITTAL = 1134;
    static constexpr int IDC_CHECKCORONAL = 1135;
    static constexpr int IDC_CHECKONLINE = 2309;
    static constexpr int IDC_STATIC_CLIP = 17947;
    static constexpr int IDC_CMB_CLIP_VOI = 17670;
    static constexpr int IDC_STATIC_VIEW = 1043;
    static constexpr int IDC_VOLUME = 2302;
    static constexpr int IDC_CROPPING_VOLUME = 1768;
    static constexpr int IDC_CROP = 18027;
    static constexpr int IDC_CORRELATED_VOIS = 1585;
    static constexpr int IDC_ORBIT_VISIBLE = 1190;
    static constexpr int IDC_RESET_CROPPING = 18028;
    static constexpr int IDC_RESET_ZOOM_AND_PAN = 18029;

    // The nine check values, in the order the page keeps them.
    enum CheckValue {
        kAxial,
        kCoronal,
        kSagittal,
        kOnline,
        kVolumeOutline,
        kCroppingCube,
        kCrop,
        kCorrelatedVois,
        kOrbit,
        kCheckValueCount
    };

    // The display mode SetDisplayMode takes besides the projection modes (frames::ThreeDProjectionMode).
    static constexpr int kVolumeRenderingMode = -1;
    // The section planes of the scene: 0 axial, 1 sagittal, 2 coronal.
    static constexpr int kSectionPlanes = 3;

    // The 3D view a view stands for: the view itself when it is a 3D view, else the 3D view it
    // is linked with (`linked`). Empty without one.
    struct ThreeDTarget {
        IFrameView* view = nullptr;
        C3DView* rendering = nullptr;
        bool linked = false;
        explicit operator bool() const { return rendering != nullptr; }
        bool IsDirect() const { return rendering != nullptr && !linked; }
    };

    explicit CTools3DTab(CWnd* parent = nullptr);
    ~CTools3DTab() override;

    // --- The base's slots.
    std::string GetName() override { return "3DTab"; }
    BOOL OnInitDialog() override;
    void UpdateFromView() override;
    void OnBeforeCloseStudy(const std::optional<std::string>& studyUid) override;
    const NotificationMap& GetNotificationMap() const override;

    // --- Reading the view (CTools3DTabState.cpp).
    // The 3D view of the view last read.
    ThreeDTarget Get3DViewOfActiveView() const;
    // Keeps the view and reads the nine values from its 3D view (all clear without one), then
    // puts them into the check boxes.
    void ReadViewState(IFrameView* view);
    void UpdateControlStates();
    int GetCheckValue(CheckValue value) const { return m_checks[static_cast<std::size_t>(value)]; }

    // --- The lists (CTools3DTabSeries.cpp).
    void FillSeries();
    void FillFusedSeries();
    void SelectCurrentSeries();
    void SelectCurrentFusedSeries();
    // Rebuilds the clipping list, or in refresh mode (with items present) only selects in it.
    void FillClipStructures(bool refresh);
    // Empties the clipping list, for the next refresh to rebuild it.
    void EmptyClipStructures();

    // --- The user's changes (CTools3DTabInput.cpp).
    // kVolumeRenderingMode, or a projection mode.
    void SetDisplayMode(int mode);

    // --- The layouts menu (CTools3DTabLayouts.cpp).
    void DropLayoutMenu();
    // The cursor the page shows over itself since the layouts menu was opened; null before.
    HCURSOR GetForcedCursor() const { return m_forcedCursor; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // --- Messages and notifications (CTools3DTab.cpp).
    void OnShowWindow(BOOL show, UINT status);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    INT_PTR OnActiveViewChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnViewModeChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnVolumeRenderingChanged(UINT_PTR first, UINT_PTR second);
    INT_PTR OnStructuresChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnStudyContentChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnCorrelationsChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnStructureListChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnStructureAdded(UINT_PTR, UINT_PTR);

    // --- State (CTools3DTabState.cpp).
    // The 3D view a view stands for.
    static ThreeDTarget ThreeDOf(IFrameView* view);
    // The main frame's active 3D view (the application's answer) with the view it is.
    static ThreeDTarget Active3DView();
    static CGenericFrameWnd* MainFrame();
    // The view last read while it is still the main frame's active view; null once another view
    // is active (the one read may be gone with its cell).
    IFrameView* LiveView() const;
    // Whether the series makes a volume for a 3D view.
    static bool CanShowIn3D(const browser::SeriesRef& series);
    // The view type a 3D view's volume and selections are built for.
    static constexpr int kThreeDPurpose = static_cast<int>(frames::ToKind(frames::ViewType::ThreeD));

    // --- Input (CTools3DTabInput.cpp).
    void OnPlaneChecked();
    void OnOnlineChecked();
    void OnVolumeOutlineChecked();
    void OnCroppingCubeChecked();
    void OnCropChecked();
    void OnCorrelatedVoisChecked();
    void OnOrbitChecked();
    void OnResetCropping();
    void OnResetZoomAndPan();
    void OnCreate3DView();
    void OnVolumeRenderingSettings();
    void OnSeriesChosen();
    void OnFusedSeriesChosen();
    void OnClipStructureChosen();
    // The stored view shown in a new 3D view of the selection in its cell; the page then works
    // on the new view. The new view, or null when none came.
    IFrameView* ShowStoredViewIn3D(const std::shared_ptr<CImageSelection>& selection);
    // Notification 23 with the page and the view.
    void NotifyViewChanged(IFrameView& view);
    // The 3D view redraws its scene at the next paint and is repainted.
    static void Redraw(const ThreeDTarget& target);

    // The view last read; not owned, and used only through LiveView. It changes in ReadViewState
    // and when the page replaced it by a new 3D view (the replaced view is destroyed).
    IFrameView* m_view = nullptr;
    std::array<int, kCheckValueCount> m_checks{};
    HCURSOR m_forcedCursor = nullptr;
    // The structures the clipping list's items stand for (an item's data is its structure), held
    // while they are listed.
    std::vector<utility::intrusive_ptr<IStructure>> m_clipStructures;

    CStatic m_seriesLabel;
    CSeriesSelectionCtrl m_seriesSelector;
    CStatic m_fusedLabel;
    CSeriesSelectionCtrl m_fusedSelector;
    CButtonEx m_create3DView;
    CButtonEx m_layouts;
    CStaticSeparator m_renderingSeparator;
    CButtonEx m_volumeRendering;
    CButtonEx m_maximumProjection;
    CButtonEx m_averageProjection;
    CButtonEx m_minimumProjection;
    CButtonEx m_renderingSettings;
    CStaticSeparator m_sectionsSeparator;
    CButtonEx m_axial;
    CButtonEx m_sagittal;
    CButtonEx m_coronal;
    CButtonEx m_online;
    CStatic m_clipLabel;
    CColoredChoiceButton m_clipChoice;
    CStaticSeparator m_viewSeparator;
    CButtonEx m_volumeOutline;
    CButtonEx m_croppingCube;
    CButtonEx m_crop;
    CButtonEx m_correlatedVois;
    CButtonEx m_orbit;
};

#pragma once
// The ROI page's properties sub-dialog: name, series, colour, volume, visibility, display mode
// with the opacity of its fill, closure and the contour resolution of the current structure.
// Every edit goes to the structure at once (there is no undo here), marks what it changed as
// modified and tells every listener, this page included, which then reads the structure again.
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CChoiceButton.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CEditEnter.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CSliderCtrlEx.h"
#include "ui/controls/CSpinButtonCtrlEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CStaticSeparator.h"

#include <cstdint>
#include <string>

class CDataExchange;
class IStructure;

namespace toolspanel {

// The opacity slider's position of a stored transparency byte (0 to 255), in percent.
int OpacityPositionOf(int transparencyByte);
// The byte a structure stores for a slider position: floor(position / 100 x 255 + 0.5).
int TransparencyByteOf(int position);
// One resolution spin step: a tenth of the value per step of `delta` (positive is down), held
// within [1, 15].
double SteppedResolution(double resolution, int delta);
// The volume as the page shows it: -3 "???", -2 the text of IDS_IMPOSSIBLE, -1 "0.0", others
// "%.1lf".
std::wstring FormatStructureVolume(double volume);
}

class CToolsRoiPropertiesTab : public CToolsRollUpSubDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_ROI_PROP_TAB.
    static constexpr int IDC_STATIC_NAME = 18077;
    static constexpr int IDC_ROI_NAME = 17738;
    static constexpr int IDC_STATIC_ROI_SERIES = 18097;
    static constexpr int IDC_ROI_SERIES = 18091;
    static constexpr int IDC_STATIC_COLOR = 18080;
    static constexpr int IDC_COLORBUT = 1112;
    static constexpr int IDC_STATIC_VOL = 18058;
    static constexpr int IDC_STATIC_VOL_VALUE = 18079;
    static constexpr int IDC_STATIC_VIS = 18073;
    static constexpr int IDC_VISIBLE = 1417;
    static constexpr int IDC_COMBO_DRAW_MODE = 1770;
    static constexpr int IDC_OPACITY_MIN = 1186;
    static constexpr int IDC_STATIC_OPACITY = 17744;
    static constexpr int IDC_OPACITY_MAX = 1187;
    static constexpr int IDC_OPACITY = 1178;
    static constexpr int IDC_STATIC_CLOSURE = 18074;
    static constexpr int IDC_COMBO_CLOSURE = 1767;
    static constexpr int IDC_STATIC_VOXELS = 18075;
    static constexpr int IDC_STATIC_MM = 18078;
    static constexpr int IDC_BTN_AUTO_VOXELSIZE = 18018;
    static constexpr int IDC_PRECISION = 3019;
    static constexpr int IDC_SPIN_PRECISION = 1004;

    // The opacity slider's ends, percent.
    static constexpr int kOpacityMin = 10;
    static constexpr int kOpacityMax = 90;

    CToolsRoiPropertiesTab();
    ~CToolsRoiPropertiesTab() override;

    std::string GetName() override { return "ROI_PROP"; }
    BOOL OnInitDialog() override;
    void UpdateFromView() override;
    const NotificationMap& GetNotificationMap() const override;

    void EnableStructureControls(bool enable);
    void EnableOpacityControls(bool enable);
    // The resolution group from the current structure: usable unless its mode is none, the
    // check box on in automatic mode, where the edit takes the spin's place.
    void UpdateVoxelControls();
    void DetachPrecisionSpin();
    void AttachPrecisionSpin();
    // The visibility check box follows the current structure's flag.
    void SyncVisibleCheck();

    // The colour the page shows, as the controls take it (0x00BBGGRR).
    COLORREF GetColorValue() const { return m_color; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnColor();
    void OnVisible();
    void OnAutoVoxelSize();
    void OnDrawModeChanged();
    void OnClosureChanged();
    void OnPrecisionSpin(NMHDR* header, LRESULT* result);
    void OnHScroll(UINT code, UINT position, HWND bar);
    INT_PTR OnStructureNotification(UINT_PTR, UINT_PTR);
    INT_PTR OnVisibilityNotification(UINT_PTR, UINT_PTR);
    // Notification 94 or 85 with the structure, after its study or container was marked.
    static void SendStructureNotification(std::uint32_t code, IStructure& structure);

    COLORREF m_color = 0;
    bool m_initialised = false;

    CStaticEx m_nameLabel;
    CEditEx m_name;
    CStaticEx m_seriesLabel;
    CEditEx m_series;
    CStaticEx m_colorLabel;
    CColorButton m_colorButton;
    CStaticEx m_volumeLabel;
    CEditEx m_volume;
    CStaticSeparator m_visibilitySeparator;
    CButtonEx m_visible;
    CChoiceButton m_drawMode;
    CStaticEx m_opacityMin;
    CStaticEx m_opacityLabel;
    CStaticEx m_opacityMax;
    CSliderCtrlEx m_opacity;
    CStaticEx m_closureLabel;
    CChoiceButton m_closure;
    CStaticSeparator m_voxelSeparator;
    CStaticEx m_unitLabel;
    CButtonEx m_autoVoxelSize;
    CEditEnter m_precision;
    CSpinButtonCtrlEx m_precisionSpin;
};

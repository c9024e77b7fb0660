#pragma once
// The AutoROI page's sub-dialog: the threshold segmentation of the current structure. The drawing
// page begins it; the page then sits alone on its own tab, lets the user choose a lower and an
// optional upper threshold, the extent (a range of the series' images, or of parallel sections in
// a section view), a constraint box and the contour options, and either runs the segmentation
// (Start) or abandons it (Cancel). Either way the tab goes again and the ROI list comes forward.
//
// The values live in the main frame's segmentation tool, which also paints the live preview; the
// structure handler's workers segment. The page turns bar and slider positions into values and
// back, formats them, and keeps its controls in step with the tool, writing a control only when
// what it shows changes.
//
// Files: CToolsRoiSegmentationTab.cpp (making, set-up, notifications, beginning and ending),
// CToolsRoiSegmentationTabThresholds.cpp (the value range, the threshold texts and bars),
// CToolsRoiSegmentationTabSections.cpp (the slice range, the section positions and sliders, the
// interval, the spins' steps), CToolsRoiSegmentationTabRun.cpp (Start),
// CToolsRoiSegmentationTabRefresh.cpp (reading the tool), CToolsRoiSegmentationTabLayout.cpp (the
// rows of the two variants); RoiSegmentationExchange.h (the interval's exchange and the texts with
// two decimals), GeometricImages.h (the series' images with a plane).
#include "app/notify/CNotificationTarget.h"
#include "core/events/intrusive_ptr.h"
#include "platform/mfc/core/CRect.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CScrollBarEx.h"
#include "ui/controls/CSliderCtrlEx.h"
#include "ui/controls/CSpinButtonCtrlEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CStaticSeparator.h"

#include <string>
#include <vector>

class CBaseView;
class CDataExchange;
class CRoiSegmentationTool;
class IStructure;

namespace odm {
class Image;
}

namespace toolspanel {

// The number of positions of a threshold bar: 0 is the low end of the value range, this the high.
inline constexpr int kThresholdBarPositions = 10000;

// The bar position of a modality value over the value range, truncated. A range that is empty or
// reversed (an image whose stored values are all equal) puts every value at 0, as does a value
// that is no number; positions beyond the ends are kept to the bar's range.
int ThresholdBarPosition(double value, double low, double high);

// The section positions (plane offsets) from `lower` to `upper`: a hundredth of the span apart
// for spans below 50, else 0.5, the last step shortened to end exactly at `upper`. Empty when
// lower > upper or when either is not finite (a degenerate geometry), when the span holds more
// than kMostSectionPositions steps, or when a step does not move the offset.
inline constexpr double kMostSectionPositions = 100000;
std::vector<double> BuildSectionPositions(double lower, double upper);

// The interval a spin position stands for (tenths), and the spin position of an interval.
double IntervalAtSpinPosition(int position);
int SpinPositionOfInterval(double interval);

// The offsets the section run takes: start and end moved onto the grid of sections `interval`
// apart through the current plane's offset `current`; as they are for an interval that is not a
// positive finite number.
struct SnappedSectionRange {
    double start = 0.0;
    double end = 0.0;
};
SnappedSectionRange SnapSectionRange(double current, double interval, double start, double end);

}

class CToolsRoiSegmentationTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_AUTO_ROI_TAB.
    static constexpr int IDC_STATIC_ROI_NAME = 18096;
    static constexpr int IDC_ROI_NAME = 17738;
    static constexpr int IDC_STATIC_ROI_SERIES = 18097;
    static constexpr int IDC_ROI_SERIES = 18091;
    static constexpr int IDC_STATIC_ROI_PLANE = 18098;
    static constexpr int IDC_ROI_PLANE = 18093;
    static constexpr int IDC_STATIC_THRESHOLD = 1427;
    static constexpr int IDC_STATIC_MIN = 18071;
    static constexpr int IDC_MIN = 1130;
    static constexpr int IDC_SCROLLMIN = 1128;
    static constexpr int IDC_ENABLE_MAX = 18092;
    static constexpr int IDC_STATIC_MAX = 1426;
    static constexpr int IDC_MAX = 1131;
    static constexpr int IDC_SCROLLMAX = 1129;
    static constexpr int IDC_STATIC_EXTENT = 18072;
    static constexpr int IDC_STATIC_FIRSTSLICE = 18094;
    static constexpr int IDC_FIRSTSLICE = 1481;
    static constexpr int IDC_SPIN_FIRSTSLICE = 1483;
    static constexpr int IDC_STATIC_LASTSLICE = 18095;
    static constexpr int IDC_LASTSLICE = 1482;
    static constexpr int IDC_SPIN_LASTSLICE = 1484;
    static constexpr int IDC_STARTPOS_LBL = 17959;
    static constexpr int IDC_STARTPOS_EDT = 17955;
    static constexpr int IDC_STARTUNIT_LBL = 17964;
    static constexpr int IDC_STARTPOS_SLIDER = 17947;
    static constexpr int IDC_ENDPOS_LBL = 17956;
    static constexpr int IDC_ENDPOS_EDT = 17954;
    static constexpr int IDC_ENDUNIT_LBL = 17965;
    static constexpr int IDC_ENDPOS_SLIDER = 17948;
    static constexpr int IDC_INTERVAL_LBL = 17960;
    static constexpr int IDC_INTERVAL_EDT = 17961;
    static constexpr int IDC_INTERVAL_SPIN = 17938;
    static constexpr int IDC_INTERVALUNIT_LBL = 17966;
    static constexpr int IDC_CONSTRAIN = 1260;
    static constexpr int IDC_STATIC_OPTIONS = 18073;
    static constexpr int IDC_ADDING = 13606;
    static constexpr int IDC_REMOVING = 12785;
    static constexpr int IDC_HOLES = 2301;
    static constexpr int IDC_SINGLE_POLYGON = 17741;
    static constexpr int IDC_BTN_START = 18070;
    static constexpr int IDC_BTN_CANCEL = 18036;

    // The tools panel's page the sub-dialog sits on alone.
    static constexpr int kAutoRoiPage = 8;
    // The interval spin's range: tenths of a millimetre.
    static constexpr int kIntervalSpinLow = 1;
    static constexpr int kIntervalSpinHigh = 100;

    // Receives the deletion of structures for the page's whole life (the page's own target hears
    // only while it is shown or a segmentation is pending).
    class CRoiDeletedNotificationReceiver : public CNotificationTarget {
    public:
        explicit CRoiDeletedNotificationReceiver(CToolsRoiSegmentationTab& page) : m_page(page) {}
        const NotificationMap& GetNotificationMap() const override;

    private:
        INT_PTR OnRoiDeleted(UINT_PTR structure, UINT_PTR);
        CToolsRoiSegmentationTab& m_page;
    };

    // One control of the rows the two variants show, with its template place.
    struct RowEntry {
        CWnd* window = nullptr;
        CRect templateRect;
        bool inImageVariant = false;
        bool inSectionVariant = false;
    };

    CToolsRoiSegmentationTab();
    ~CToolsRoiSegmentationTab() override;

    // --- The base's slots.
    std::string GetName() override { return "AUTO_ROI"; }
    bool IsDockable() override { return false; }
    bool IsCollapsible() override { return false; }
    BOOL OnInitDialog() override;
    void UpdateFromView() override;
    const NotificationMap& GetNotificationMap() const override;

    // --- Beginning and ending (CToolsRoiSegmentationTab.cpp).
    // Prepares the segmentation of the structure; when that succeeds the AutoROI page comes
    // forward with its tab and the segmentation is pending.
    bool BeginSegmentation(const utility::intrusive_ptr<IStructure>& structure);
    // The structure's series shown in the active view, the tool started there, the value range
    // read, the page's target subscribed, the section positions and controls and the rows set.
    bool PrepareSegmentation(const utility::intrusive_ptr<IStructure>& structure);
    // The tool cancelled; when one was pending the ROI list comes forward and the tab goes.
    void EndSegmentation();
    bool IsPending() const { return m_pending; }
    // A structure was deleted (null: none named).
    void OnRoiDeleted(IStructure* structure);

    // --- The thresholds (CToolsRoiSegmentationTabThresholds.cpp).
    // The value range of the bars from the view's image (with `start`, the thresholds too);
    // false when the tool is not set up or no image gives a range.
    bool InitValueRange(CBaseView* view, bool start);
    // The value in the conversion image's units ("" without one).
    std::wstring FormatThresholdValue(double value) const;
    double GetRangeLow() const { return m_rangeLow; }
    double GetRangeHigh() const { return m_rangeHigh; }

    // --- The extent (CToolsRoiSegmentationTabSections.cpp).
    void MoveSliceRange(int firstDelta, int lastDelta);
    void BuildPositionList();
    void SetupSectionControls();
    // Slider positions, -1 for unchanged.
    void SetSectionRange(int start, int end);
    const std::vector<double>& GetPositions() const { return m_positions; }
    double GetInterval() const { return m_interval; }

    // --- Start (CToolsRoiSegmentationTabRun.cpp).
    void RunSegmentation();

    // --- The rows (CToolsRoiSegmentationTabLayout.cpp).
    void CaptureRowLayout();
    void ApplyRowLayout();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The main frame's segmentation tool; null without one.
    CRoiSegmentationTool* GetTool() const;
    void OnHScroll(UINT code, UINT position, HWND bar);
    void OnShowWindow(BOOL show, UINT status);
    void OnDestroy();
    void OnThresholdScroll(UINT code, bool lower);
    void OnSectionSliderScroll(UINT code, UINT position, bool start);
    void OnIntervalSpin(int delta);
    void OnConstrainClicked();
    // Notification 3 while pending; notification 98.
    INT_PTR OnActiveViewChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnContourModeChanged(UINT_PTR, UINT_PTR);
    // The page's own target hears while a segmentation is pending too.
    void SubscribeTarget();
    void UnsubscribeTarget();
    void EnableAllControls(bool active, bool upperActive);

    CRoiDeletedNotificationReceiver m_receiver{*this};
    bool m_receiverSubscribed = false;
    bool m_targetSubscribed = false;
    bool m_pending = false;
    bool m_initialised = false;

    double m_rangeLow = 0.0;
    double m_rangeHigh = 0.0;
    utility::intrusive_ptr<odm::Image> m_conversionImage;

    double m_interval = 3.0;
    double m_startOffset = 0.0;
    double m_endOffset = 10.0;
    std::wstring m_startText;
    std::wstring m_endText;
    std::vector<double> m_positions;

    // What the controls show.
    std::wstring m_shownName;
    std::wstring m_shownSeries;
    std::wstring m_shownPlane;
    std::wstring m_shownFirst;
    std::wstring m_shownLast;
    double m_shownLower = 0.0;
    double m_shownUpper = 0.0;
    double m_shownRangeLow = 0.0;
    double m_shownRangeHigh = 0.0;
    int m_shownActive = 1;
    int m_shownUseUpper = 1;
    int m_shownConstraint = 0;
    int m_shownHoles = 0;
    int m_shownSinglePolygon = 0;

    std::vector<RowEntry> m_rows;
    int m_sectionOffset = 0;
    int m_imageOffset = 0;

    CStaticEx m_nameLabel;
    CEditEx m_name;
    CStaticEx m_seriesLabel;
    CEditEx m_series;
    CStaticEx m_planeLabel;
    CEditEx m_plane;
    CStaticSeparator m_thresholdHeading;
    CStaticEx m_lowerLabel;
    CStaticEx m_lower;
    CScrollBarEx m_lowerBar;
    CButtonEx m_useUpper;
    CStaticEx m_upperLabel;
    CStaticEx m_upper;
    CScrollBarEx m_upperBar;
    CStaticSeparator m_extentHeading;
    CStaticEx m_firstLabel;
    CEditEx m_first;
    CSpinButtonCtrlEx m_firstSpin;
    CStaticEx m_lastLabel;
    CEditEx m_last;
    CSpinButtonCtrlEx m_lastSpin;
    CStaticEx m_startLabel;
    CEditEx m_start;
    CStaticEx m_startUnit;
    CSliderCtrlEx m_startSlider;
    CStaticEx m_endLabel;
    CEditEx m_end;
    CStaticEx m_endUnit;
    CSliderCtrlEx m_endSlider;
    CStaticEx m_intervalLabel;
    CEditEx m_intervalEdit;
    CSpinButtonCtrlEx m_intervalSpin;
    CStaticEx m_intervalUnit;
    CButtonEx m_constrain;
    CStaticSeparator m_optionsHeading;
    CButtonEx m_adding;
    CButtonEx m_removing;
    CButtonEx m_holes;
    CButtonEx m_singlePolygon;
    CButtonEx m_startButton;
    CButtonEx m_cancelButton;
};

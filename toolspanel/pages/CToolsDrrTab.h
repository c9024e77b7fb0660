#pragma once
// The Sections page's reprojection sub-dialog: the view point, target, window size and direction
// preset of a digitally reconstructed radiograph of the active view's volume, put into a
// reprojection view (the active one, or a new one made in the active view's pane) and computed
// there under a progress window. While its coordinate edits have the focus, a point picked in a
// view of the same series fills them.
#include "core/geometry/Point3.h"
#include "objectmodel/SeriesSubset.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/drr/DrrJob.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CEditEx.h"

#include "platform/mfc/controls/CStatic.h"

#include <cstdint>
#include <functional>
#include <string>

class CDataExchange;
class CReprojectionView;
class IFrameView;

namespace toolspanel {

// What the page puts into a reprojection view.
struct DrrParameters {
    zolib::Point3 viewPoint;
    zolib::Point3 target;
    double windowSize = 300.0;      // mm
    std::int32_t direction = 0;     // 0 anterior, 1 right, 2 top, 3 arbitrary
    std::int32_t takenFromView = 0; // the values mirror a computed reprojection view
    odm::SeriesSubset selection;
};

}

class CToolsDrrTab : public CToolsRollUpSubDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_DRR_TAB.
    static constexpr int kUpdateId = 40140;      // IDC_UPDATE_BITMAP
    static constexpr int kAnteriorId = 1546;     // IDC_ANTERIOR: direction 0
    static constexpr int kRightId = 1547;        // IDC_RIGHT: direction 1
    static constexpr int kTopId = 1548;          // IDC_TOP: direction 2
    static constexpr int kArbitraryId = 1490;    // IDC_ARBITRARY: direction 3
    static constexpr int kViewXId = 40141;       // IDC_VIEWX_EDIT, then IDC_VIEWY_EDIT, IDC_VIEWZ_EDIT
    static constexpr int kTargetXId = 40144;     // IDC_TARGETX_EDIT, then IDC_TARGETY_EDIT, IDC_TARGETZ_EDIT
    static constexpr int kWindowSizeId = 40147;  // IDC_WINDOWSIZE_EDIT
    static constexpr int kViewLabelId = 17930;   // IDC_VIEW_LBL
    static constexpr int kTargetLabelId = 17931; // IDC_TARGET_LBL
    static constexpr int kSizeLabelId = 17932;   // IDC_SIZE_LBL
    static constexpr int kXLabelId = 17933;      // IDC_X_LBL, then IDC_Y_LBL, IDC_Z_LBL

    // The window sizes the computation accepts (mm).
    static constexpr double kSmallestWindow = 50.0;
    static constexpr double kLargestWindow = 5000.0;

    // The process hook of the page: the computation its worker thread runs on the job, which
    // the page applies to the view afterwards. The program's page runs ComputeDrr (an empty
    // argument); tests hand in one that counts, computes or cancels.
    using Computation = std::function<std::intptr_t(toolspanel::DrrJob&, CWorkerThread&)>;

    explicit CToolsDrrTab(Computation computation = {});
    ~CToolsDrrTab() override;

    std::string GetName() override { return "Drr"; }
    BOOL OnInitDialog() override;
    void UpdateFromView() override;
    const NotificationMap& GetNotificationMap() const override;

    void SetDirection(std::int32_t direction);
    void ReadParametersFromView(IFrameView* view);
    void UpdateControlStates();
    // Reads a number from the edit into `value`; false (the value untouched) when the text holds
    // none.
    bool ParseCoordinateEdit(CEditEx& edit, double& value);
    void LeaveCoordinateGroup(bool moveFocus);
    void OnUpdate();

    const toolspanel::DrrParameters& GetParameters() const { return m_parameters; }
    // 1 the view-point edits, 2 the target edits, the negative of a group left, 0 none.
    int GetFocusedGroup() const { return m_focusedGroup; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnDirection(UINT id);
    void OnEditChange(UINT id);
    void OnEditSetFocus(UINT id);
    void OnEditKillFocus(UINT id);
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type);
    void OnShowWindow(BOOL show, UINT status);
    INT_PTR OnPointSelectionChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnControlKeyDown(UINT_PTR, UINT_PTR);
    INT_PTR OnControlKeyUp(UINT_PTR, UINT_PTR);
    INT_PTR OnViewChanged(UINT_PTR, UINT_PTR);

    // Whether the selection has a series and the active view a segment that is not a linked pair.
    bool CanCompute() const;
    // The message box, then the focus on the edit with its whole text selected.
    void RefuseEdit(CEditEx& edit, UINT text);
    // A new reprojection view in the active view's pane, given the parameters; null when it
    // cannot be made there.
    CReprojectionView* CreateReprojectionView(IFrameView& active);
    // Runs the computation of the job under the progress window; whether it ended without being
    // cancelled. The view is not touched meanwhile.
    bool Compute(toolspanel::DrrJob& job);
    // After the computation: the outputs go into the view when it is still the active one, a
    // new view takes the active view's cell only when the run finished and that view is still
    // in its cell, and is deleted otherwise.
    void FinishComputation(const toolspanel::DrrJob& job, CReprojectionView& view, IFrameView* active, bool made,
                           bool finished);
    CEditEx* CoordinateEdit(int index);

    Computation m_computation;
    toolspanel::DrrParameters m_parameters;
    int m_focusedGroup = 0;
    int m_suspended = 0;

    CButtonEx m_update;
    CButtonEx m_anterior;
    CButtonEx m_right;
    CButtonEx m_top;
    CButtonEx m_arbitrary;
    CEditEx m_coordinates[6]; // view point x, y, z, target x, y, z
    CEditEx m_windowSize;
    CStatic m_viewLabel;
    CStatic m_targetLabel;
    CStatic m_sizeLabel;
    CStatic m_axisLabels[3];
};

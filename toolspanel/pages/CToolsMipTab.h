#pragma once
// The Sections page's intensity projection sub-dialog: maximum or minimum projection, the region
// of interest that limits the projection with a margin around it, the inversion that projects
// outside the region, and the button that starts the projection. The parameters belong to the
// main frame (its CMIPCreateInfo): the page edits the region and the margin there directly and
// sends the mode, the inversion and the start as the frame's commands, whose update handlers
// decide what the radios, the check box and the button show.
#include "studies/StudyContainers.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CColoredChoiceButton.h"
#include "ui/controls/CSliderCtrlEx.h"
#include "ui/controls/CStaticSeparator.h"
#include "platform/mfc/controls/CStatic.h"

#include <string>
#include <vector>

class CDataExchange;
class CMainFrame;

namespace toolspanel {

// The margin a slider position stands for, mm: the middle (100) is none, each position a tenth.
float MipMarginAt(int position);
// The slider position of a margin: the nearer end beyond them, the middle for one that is no
// number.
int MipSliderPositionOf(float margin);
// The margin as the page shows it ("%4.1f").
std::wstring FormatMipMargin(float margin);

}

class CToolsMipTab : public CToolsRollUpSubDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_MIP_TAB.
    static constexpr int IDC_BTN_APPLY = 1690;
    static constexpr int IDC_RDB_MAXMIP = 17810;
    static constexpr int IDC_RDB_MINMIP = 17811;
    static constexpr int IDC_CHK_INVERT = 17741;
    static constexpr int IDC_STATIC_CLIP = 17947;
    static constexpr int IDC_CMB_ROI = 3079;
    static constexpr int IDC_LBL_MARGIN = 17827;
    static constexpr int kMarginTextId = 17828;
    static constexpr int IDC_SLD_MARGIN = 1016;
    // The margin slider's positions: 0 is -10 mm, 200 is +10 mm.
    static constexpr int kMarginPositions = 200;

    CToolsMipTab();
    ~CToolsMipTab() override;

    std::string GetName() override { return "Mip"; }
    BOOL OnInitDialog() override;
    void UpdateFromView() override;
    const NotificationMap& GetNotificationMap() const override;

    // Lists IDS_NONE, then the structures of the projection's series with their colours, and
    // selects the region the parameters hold (IDS_NONE when it is not among them). Nothing before
    // the dialog is initialised.
    void FillRoiList();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnHScroll(UINT code, UINT position, HWND bar);
    void OnRoiChosen();
    // Notification 3: the frame takes the parameters' source from its active view anew.
    INT_PTR OnViewChanged(UINT_PTR, UINT_PTR);
    // The hanging protocol's, the correlations' and the structures' changes.
    INT_PTR OnRefreshNotification(UINT_PTR, UINT_PTR);

    std::wstring m_marginText;
    bool m_initialised = false;
    // The structures the list shows at positions 1 on, kept while they are listed so that a
    // choice never reaches a structure that went meanwhile.
    std::vector<utility::intrusive_ptr<IStructure>> m_listed;

    CButtonEx m_apply;
    CButtonEx m_maximum;
    CButtonEx m_minimum;
    CButtonEx m_invert;
    CStaticSeparator m_clipSeparator;
    CColoredChoiceButton m_roi;
    CStatic m_marginLabel;
    CStatic m_marginValue;
    CSliderCtrlEx m_margin;
};

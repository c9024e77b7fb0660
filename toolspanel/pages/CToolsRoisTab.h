#pragma once
// The ROI page's structure list: one coloured choice of the structures of every open study in
// the structure order, whose choice becomes the application's current structure, and the buttons
// that select a contour, make and delete a structure and open the ROI administration, all four
// the main frame's commands. The automatic segmentation page comes back here when it ends.
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CColoredChoiceButton.h"

#include <string>

class CDataExchange;

class CToolsRoisTab : public CToolsRollUpSubDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_ROIS_TAB.
    static constexpr int IDC_SELECT_ROI = 18068;
    static constexpr int IDC_BTN_SELECT = 18069;
    static constexpr int IDC_NEW_ROI = 1768;
    static constexpr int IDC_DEL_ROI = 1769;
    static constexpr int IDC_ROI_ADMINISTRATION = 1770;

    CToolsRoisTab();
    ~CToolsRoisTab() override;

    std::string GetName() override { return "ROI"; }
    BOOL OnInitDialog() override;
    void OnApplicationLookChanged(UINT code) override;
    void UpdateFromView() override;
    const NotificationMap& GetNotificationMap() const override;

    // Lists the structures of all open studies in the structure order and selects the current
    // one (none selected, showing the caption, when it is not among them).
    void FillRoiList();
    // Selects the current structure's item, then refreshes.
    void SelectCurrentRoi();
    // The items of the structure take its colour again; the list is not rebuilt.
    void UpdateRoiColor(IStructure* structure);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnRoiSelected();
    void OnShowWindow(BOOL show, UINT status);
    INT_PTR OnListChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnListAndViewChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnCurrentChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnViewChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnPropertiesChanged(UINT_PTR structure, UINT_PTR);

    bool m_initialised = false;
    CColoredChoiceButton m_roiList;
    CButtonEx m_selectContour;
    CButtonEx m_newRoi;
    CButtonEx m_deleteRoi;
    CButtonEx m_administration;
};

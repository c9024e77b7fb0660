#pragma once
// The Measurements sub-dialog of the Measurements page: fourteen buttons that choose a
// measurement tool. The two ratio tools of the last rows are offered only in a pre-release build
// with the experimental measurements switched on; otherwise their buttons are hidden and the
// sub-dialog ends above them. It keeps no state: each button's enabled and checked state is the
// main frame's answer for its command.
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "ui/controls/CButtonEx.h"

#include <array>

class CToolsMeasurementsTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT IDC_BTN_RATIO_MEASUREMENT = 17923;
    static constexpr UINT IDC_BTN_DIST = 17925;
    static constexpr UINT IDC_BTN_ANGLE = 17926;
    static constexpr UINT IDC_BTN_COBB = 17927;
    static constexpr UINT IDC_BTN_PROBE = 17928;
    static constexpr UINT IDC_BTN_SPOT = 17929;
    static constexpr UINT IDC_BTN_PROFILE = 17930;
    static constexpr UINT IDC_BTN_CTR = 17931;
    static constexpr UINT IDC_BTN_ELLIPSE = 17934;
    static constexpr UINT IDC_BTN_RECT = 17935;
    static constexpr UINT IDC_BTN_DA = 17936;
    static constexpr UINT IDC_BTN_VALUE_RATIO = 18044;
    static constexpr UINT IDC_BTN_ELLIPSE_RATIO = 18506;
    static constexpr UINT IDC_BTN_RECTANGLE_RATIO = 18507;

    CToolsMeasurementsTab();

    std::string GetName() override { return "Measurements"; }
    void UpdateFromView() override;
    BOOL OnInitDialog() override;
    void OnApplicationLookChanged(UINT code) override;
    const NotificationMap& GetNotificationMap() const override;

    CButtonEx& Button(UINT control);

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    // Hides the two ratio buttons and moves the sub-dialog's bottom up by their rows.
    void HideRatioButtons();
    void OnCommandButton(UINT control);
    void OnRefreshNotification(UINT_PTR, UINT_PTR) { UpdateFromView(); }

    std::array<CButtonEx, 14> m_buttons;
};

#pragma once
// The Shutters sub-dialog of the Measurements page: buttons that draw a rectangular or an
// elliptical display shutter and that delete the shutter. It keeps no state: each button's
// enabled and checked state is the main frame's answer for its command.
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "ui/controls/CButtonEx.h"

#include <array>

class CToolsMsrShuttersTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT IDC_BTN_DELETE = 1684;
    static constexpr UINT IDC_BTN_ELLIPSE = 17934;
    static constexpr UINT IDC_BTN_RECT = 17935;
    // Posted to itself when a shutter drawing ends: the refresh after the view has the shutter.
    static constexpr UINT kRefreshMessage = WM_USER + 47;

    CToolsMsrShuttersTab();

    std::string GetName() override { return "Shutters"; }
    void UpdateFromView() override;
    BOOL OnInitDialog() override;
    void OnApplicationLookChanged(UINT code) override;
    const NotificationMap& GetNotificationMap() const override;

    CButtonEx& Button(UINT control);

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnCommandButton(UINT control);
    LRESULT OnRefreshMessage(WPARAM, LPARAM);
    void OnMouseModeChanged(UINT_PTR oldMode, UINT_PTR newMode);
    void OnRefreshNotification(UINT_PTR, UINT_PTR) { UpdateFromView(); }

    std::array<CButtonEx, 3> m_buttons;
};

#pragma once
// The Annotations sub-dialog of the Measurements page: buttons that choose the text, marker and
// elliptical marker tools. It keeps no state: each button's enabled and checked state is the
// main frame's answer for its command.
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "ui/controls/CButtonEx.h"

#include <array>

class CToolsAnnotationsTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT IDC_BTN_TEXT = 17924;
    static constexpr UINT IDC_BTN_MARKER = 17925;
    static constexpr UINT IDC_BTN_ELLIPSE_MARKER = 17926;

    CToolsAnnotationsTab();

    std::string GetName() override { return "Annotations"; }
    void UpdateFromView() override;
    BOOL OnInitDialog() override;
    void OnApplicationLookChanged(UINT code) override;
    const NotificationMap& GetNotificationMap() const override;

    CButtonEx& Button(UINT control);

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnCommandButton(UINT control);
    void OnRefreshNotification(UINT_PTR, UINT_PTR) { UpdateFromView(); }

    std::array<CButtonEx, 3> m_buttons;
};

#pragma once
// The Manage annotations sub-dialog of the Measurements page: buttons that delete all
// measurements or, through a small menu, those of the image, the series or the study; hide or
// show them; unlock them; and open the measurement list. Its buttons show their texts. It keeps
// no state: each button's enabled and checked state is the main frame's answer for its command.
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "ui/controls/CButtonEx.h"

#include <array>

class CToolsMsrBtnTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT IDC_BTN_DELETEALL = 1684;
    static constexpr UINT IDC_BTN_MSRLIST = 1685;
    static constexpr UINT IDC_BTN_UNLOCKALL = 17905;
    static constexpr UINT IDC_BTN_DISPLAYALL = 17927;
    static constexpr UINT IDC_BTN_DELETEIN = 17928;

    CToolsMsrBtnTab();

    std::string GetName() override { return "Manage annotations"; }
    void UpdateFromView() override;
    BOOL OnInitDialog() override;
    void OnAfterCloseStudy(const std::optional<std::string>& studyUid) override;
    const NotificationMap& GetNotificationMap() const override;

    CButtonEx& Button(UINT control);

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnCommandButton(UINT control);
    // The menu of the three deletions, its choice sent to the main frame's active frame.
    void OnDeleteIn();
    void OnRefreshNotification(UINT_PTR, UINT_PTR) { UpdateFromView(); }

    std::array<CButtonEx, 5> m_buttons;
};

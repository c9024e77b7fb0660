#pragma once
// The Layout page's hanging-protocol sub-dialog: two buttons that drop menus of the user's
// protocols, drawn as protocol previews (those that fit the open studies, and the others;
// choosing one has the main frame apply it), and the check boxes of the automatic application.
// The protocol manager's lock is held while the lists are read and for as long as a menu is open.
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CStaticSeparator.h"

#include <optional>
#include <string>

class CToolsHPTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr int kApplicableButton = 17985;
    static constexpr int kOtherButton = 17986;
    static constexpr int kAutoApplyCheck = 1768;
    static constexpr int kLastUsedCheck = 17741;

    explicit CToolsHPTab(CWnd* parent = nullptr);
    ~CToolsHPTab() override;

    std::string GetName() override { return "HP"; }
    const NotificationMap& GetNotificationMap() const override;

    BOOL OnInitDialog() override;
    void UpdateFromView() override;

    CButtonEx* GetButton(int id);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Drops the menu of the protocols that fit (`applicable`) or of the others from `button`.
    void ShowProtocolMenu(bool applicable, CButtonEx& button);
    INT_PTR OnProtocolsChanged(UINT_PTR, UINT_PTR);

    CButtonEx m_applicableButton;
    CButtonEx m_otherButton;
    CButtonEx m_autoApplyCheck;
    CButtonEx m_lastUsedCheck;
    CStaticSeparator m_separator;
    // What the two menu buttons were last set to; none before the first refresh.
    std::optional<bool> m_applicableEnabled;
    std::optional<bool> m_otherEnabled;
};

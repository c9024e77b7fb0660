#pragma once
// The Layout page's layouts sub-dialog: three buttons that drop menus of the layout store's
// recent, favourite and other layouts, drawn as layout previews (choosing one applies it), and a
// button that clears the views. A list button is enabled exactly while its list has layouts.
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"

#include <array>
#include <optional>
#include <string>

class CToolsLayoutTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr int kRecentButton = 395;
    static constexpr int kFavouriteButton = 394;
    static constexpr int kOtherButton = 393;
    static constexpr int kClearButton = 17749;

    explicit CToolsLayoutTab(CWnd* parent = nullptr);
    ~CToolsLayoutTab() override;

    std::string GetName() override { return "LAYOUT"; }
    const NotificationMap& GetNotificationMap() const override;

    BOOL OnInitDialog() override;
    void UpdateFromView() override;

    CButtonEx* GetButton(int id);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Drops the menu of list `kind` (the layout store's list numbers) from its button.
    void ShowLayoutMenu(int kind, CButtonEx& button);
    INT_PTR OnLayoutListChanged(UINT_PTR, UINT_PTR);

    // The list buttons by list kind, then the clear button.
    std::array<CButtonEx, 3> m_listButtons;
    CButtonEx m_clearButton;
    // What each list button was last set to; none before the first refresh.
    std::array<std::optional<bool>, 3> m_listEnabled;
};

#pragma once
// The Layout page's define-layout sub-dialog: buttons that split and edit the segments of the
// working area, link sequences, synchronise segments and pin views, each sending its main-frame
// command, and a button that opens the grid picker. What the buttons show (enabled, checked) is
// the main frame's update handlers' answer.
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CStaticSeparator.h"

#include <array>
#include <string>

class CToolsDefineLayoutTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // One button of the page: its control, the command it sends (and whose prompt is its
    // tooltip), and its picture: the strips of the light looks and of the dark look, or none
    // (0) for the command's own image, or no picture at all (`commandImage` false).
    struct ButtonRow {
        int id;
        UINT command;
        UINT strip;
        UINT darkStrip;
        bool commandImage;
        bool tooltip;
    };
    static constexpr int kViewsButton = 2209;
    static const std::array<ButtonRow, 21> kButtons;

    explicit CToolsDefineLayoutTab(CWnd* parent = nullptr);
    ~CToolsDefineLayoutTab() override;

    std::string GetName() override { return "DEFINE_LAYOUT"; }
    const NotificationMap& GetNotificationMap() const override;

    BOOL OnInitDialog() override;
    void OnApplicationLookChanged(UINT code) override;
    // Asks the main frame's update handler of every command for its button.
    void UpdateFromView() override;

    CButtonEx* GetButton(int id);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadButtonImages();
    // The grid picker drops from the sub-dialog's top-right corner and applies the grid itself.
    void OpenGridPicker();
    INT_PTR OnViewsNotification(UINT_PTR, UINT_PTR);

    std::array<CButtonEx, 21> m_buttons;
    std::array<CStaticSeparator, 4> m_separators;
};

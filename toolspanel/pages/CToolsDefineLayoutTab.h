#pragma once
// The Layout page's define-layout sub-dialog: buttons that split and edit the segments of the
// working area, link sequences, synchronise segments and pin views, each sending its main-frame
// command, and a button that opens the grid picker. What the buttons show (enabled, checked) is
// the main frame's update handlers' answer.
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CStaticSeparator.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>

class CToolsDefineLayoutTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The page's buttons, each with the main-frame command it sends (whose state it shows), in
    // three groups: the buttons with picture strips of their own (kStrips), then the buttons with
    // their command's own picture (kCommandPictureButtons, the grid picker's button last), then
    // the buttons without a picture. All but the last four show their command's prompt as tooltip
    // (kTooltipButtons).
    static const std::array<toolspanel::CommandButtonRow, 21> kButtons;
    // The pictures of the first buttons, in the same order: the strip of the light looks and the
    // strip of the dark look.
    struct PictureStrips {
        UINT light;
        UINT dark;
    };
    static const std::array<PictureStrips, 12> kStrips;
    static constexpr std::size_t kCommandPictureButtons = 6;
    static constexpr std::size_t kTooltipButtons = 17;
    static constexpr int kViewsButton = 2209;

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
    // The group of rows and buttons with their command's own picture.
    static std::span<const toolspanel::CommandButtonRow> CommandPictureRows();
    std::span<CButtonEx> CommandPictureButtons();
    // The grid picker drops from the sub-dialog's top-right corner and applies the grid itself.
    void OpenGridPicker();
    INT_PTR OnViewsNotification(UINT_PTR, UINT_PTR);

    std::array<CButtonEx, 21> m_buttons;
    std::array<CStaticSeparator, 4> m_separators;
};

#pragma once
// The Tools page's rotate and flip sub-dialog: four picture buttons that turn the active view's
// image a quarter left or right and mirror it across or down. The page does no image work: each
// button sends the main frame's command, and the frame's update rule of each command decides
// whether its button is enabled (and checked), so that the page and the menu always agree.
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "ui/controls/CButtonEx.h"

#include <array>
#include <cstddef>
#include <string>

class CDataExchange;

class CToolsRotateTab : public CToolsRollUpSubDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_ROTATE_TAB.
    static constexpr UINT IDC_FILTER_ROTATE_LEFT = 17921;
    static constexpr UINT IDC_FILTER_ROTATE_RIGHT = 17919;
    static constexpr UINT IDC_FILTER_FLIP_HORIZONTAL = 17918;
    static constexpr UINT IDC_FILTER_FLIP_VERTICAL = 17920;
    static constexpr std::size_t kButtons = 4;

    // In the order the page sets them up and refreshes them: rotate left, rotate right, flip
    // horizontally, flip vertically; each button's control and the main-frame command it sends.
    static const std::array<toolspanel::CommandButtonRow, kButtons> kButtonRows;
    // Beside each row: the button's picture in the light looks and in the dark look.
    struct ButtonPictures {
        UINT image;
        UINT darkImage;
    };
    static const std::array<ButtonPictures, kButtons> kButtonPictures;
    // Beside each row: the name automation clients read for the button.
    static const std::array<const wchar_t*, kButtons> kControlNames;

    CToolsRotateTab();
    ~CToolsRotateTab() override;

    std::string GetName() override { return "Rotate"; }
    BOOL OnInitDialog() override;
    // The pictures of the new look; the page is not rebuilt.
    void OnApplicationLookChanged(UINT code) override;
    // Each button as the main frame's update rule of its command leaves it.
    void UpdateFromView() override;
    const NotificationMap& GetNotificationMap() const override;

    // The pictures of `look` on the four buttons (the dark set for the dark look).
    void SetButtonImages(int look);

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnRotateLeft();
    void OnRotateRight();
    void OnFlipHorizontal();
    void OnFlipVertical();
    void Forward(std::size_t index);
    // Notification 3: the selected view or what it shows changed.
    INT_PTR OnViewChanged(UINT_PTR, UINT_PTR);

    std::array<CButtonEx, kButtons> m_buttons;
};

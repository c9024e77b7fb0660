#pragma once
// The multiplanar reformation sub-dialog: buttons that turn the active view into an axial,
// sagittal or coronal section, show or hide the orthogonal sections (a split button whose arrow
// drops the menu of the orthogonal area's layouts), switch on-line updating, keep linked sections
// at the same thickness, keep the orthogonal planes orthogonal, and show or hide the curved
// reformation. Every button sends a main-frame command and mirrors the frame's answer for it; the
// page keeps no state of its own. One class serves "Mpr" on the Sections page and "FusionMpr" on
// the Fusion page.
//
// Files: CToolsMprTab.cpp (making, set-up, refresh, buttons), CToolsMprTabLayouts.cpp (the
// layout drop-down).
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"

#include <array>
#include <optional>
#include <string>

class CDataExchange;
class IFrameView;

class CToolsMprTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_MPR_TAB.
    static constexpr UINT IDC_AXIAL = 1359;
    static constexpr UINT IDC_SAGITTAL = 1360;
    static constexpr UINT IDC_CORONAL = 1361;
    static constexpr UINT IDC_ORTHOGONAL = 1362;
    static constexpr UINT IDC_ON_LINE = 2301;
    static constexpr UINT IDC_SAME_THICKNESS_CHECK = 18433;
    static constexpr UINT IDC_MAINTAIN_ORTHO = 18434;
    static constexpr UINT IDC_CPR_SHOW_HIDE = 33602; // the control has the number of its command

    // `identifier` is the panel's kMprSubDialog or kFusionMprSubDialog.
    explicit CToolsMprTab(int identifier);
    ~CToolsMprTab() override;

    // "FusionMpr" for the Fusion page's sub-dialog, else "Mpr".
    std::string GetName() override;
    BOOL OnInitDialog() override;
    void UpdateFromView() override;
    const NotificationMap& GetNotificationMap() const override;

    CButtonEx& Button(UINT control);

    // The layout drop-down of the orthogonal button: the menu of the orthogonal area's layouts at
    // the button's top right corner, then the choice (Settings' "LastMultiplanarLayoutIdx", and
    // the shown orthogonal area laid out again or the orthogonal command sent).
    void DropLayoutMenu();

protected:
    // Applies the menu's answer, ID_CHOICE_FIRST + the layout's index; 0 (nothing chosen) and
    // commands outside the menu do nothing.
    void ChooseLayout(UINT command);
    void DoDataExchange(CDataExchange* exchange) override;
    // A click of a button sends its command.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnOrthogonalDropDown(NMHDR* header, LRESULT* result);
    INT_PTR OnRefreshNotification(UINT_PTR, UINT_PTR);

    // Shows the check button with the frame's answer for `command`, or hides it; the window is
    // written only when its shown state differs from `lastShown`.
    void ShowCommandCheck(CButtonEx& button, UINT command, bool shown, std::optional<bool>& lastShown);
    // The active view's embedded area when it is a shown orthogonal MPR area, reopened with the
    // chosen layout; false when there is none.
    bool ReopenShownOrthogonalArea(IFrameView* view);

    std::array<CButtonEx, 8> m_buttons;
    // Whether the same-thickness and maintain-ortho checks were last shown; none before the
    // first refresh.
    std::optional<bool> m_sameThicknessShown;
    std::optional<bool> m_maintainOrthoShown;
};

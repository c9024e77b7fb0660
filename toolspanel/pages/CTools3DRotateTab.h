#pragma once
// The ThreeD page's rotate sub-dialog: six auto-repeat buttons turn the camera of the 3D view in
// steps of 15 degrees about the axes of the screen or of the patient, a drop-down button points
// the camera in one of the standard view directions, and the rotate control in the middle shows
// the view's orientation. The 3D view is the main frame's active view when it is one, else the 3D
// view the active image or section view is linked with; it is looked up anew by every command.
//
// Files: CTools3DRotateTab.cpp (making, set-up, refresh, pictures, messages),
// CTools3DRotateTabTurns.cpp (the turns and the view directions).
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CStaticSeparator.h"

#include <array>
#include <memory>
#include <string>

class C3DView;
class CDataExchange;
class IFrameView;

class CTools3DRotateTab : public CToolsRollUpSubDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_3D_ROTATE_TAB.
    static constexpr int IDC_RADIO_SCREEN = 17993;
    static constexpr int IDC_RADIO_PATIENT = 17994;
    static constexpr int IDC_3D_ROTATE_0 = 17995; // to IDC_3D_ROTATE_5, 18000
    static constexpr int kTurnButtons = 6;
    static constexpr int IDC_VIEW_DIRECTION = 3079;
    static constexpr int IDC_VIEWDIR_ANTERIOR = 18058; // posterior, left, right, head, feet, default
    static constexpr int kDirectionButtons = 7;
    static constexpr int IDC_STATIC_RT = 18084;
    // Hidden; where the rotate control is placed.
    static constexpr int kRotateCtrlPlaceholderId = 18019;
    // The rotate control's own number: the hidden placeholder keeps 18019, and two children of
    // one number would make GetDlgItem's answer depend on their order.
    static constexpr int kRotateCtrlId = 18020;
    // The view-direction menu of the resource module.
    static constexpr UINT kViewDirectionMenu = 992;
    // Each press and each repeat of a rotate button turns the camera by this many degrees.
    static constexpr double kRotationStep = 15.0;
    // The rotate buttons' repeats: the first after 700 ms, then every 300 ms.
    static constexpr int kFirstRepeat = 700;
    static constexpr int kRepeatPeriod = 300;

    CTools3DRotateTab();
    ~CTools3DRotateTab() override;

    std::string GetName() override { return "3D Rotate"; }
    BOOL OnInitDialog() override;
    void UpdateFromView() override;
    void OnApplicationLookChanged(UINT code) override;
    const NotificationMap& GetNotificationMap() const override;

    // The rotate buttons' pictures and tooltips for the axis frame and the look (5, "Dark", has
    // its own pictures); each enabled while there is a 3D view.
    void SetButtonImages(int look);
    // Points the camera of the 3D view in the command's direction (ID_VIEWDIRECTION_...), or
    // gives it its default camera; nothing without a loaded 3D view or for other commands.
    void ApplyViewDirection(UINT command);
    // The menu of the view directions at the button's top right corner; the chosen direction is
    // applied.
    void DropViewDirectionMenu();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // One step of rotate button `index`.
    void Turn(int index);
    void FlipAxisFrame();
    // The 3D view of the active view: itself, or the one it is linked with; null for none.
    static IFrameView* Find3DView();
    // The 3D view when its data is loaded; null otherwise.
    static IFrameView* FindLoaded3DView();

    BOOL OnEraseBkgnd(HDC dc);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    INT_PTR OnViewChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnOptionsChanged(UINT_PTR, UINT_PTR);

    int m_axisFrame = 0;
    bool m_has3DView = false;
    HCURSOR m_forcedCursor = nullptr;

    std::array<CButtonEx, kTurnButtons> m_turns;
    CButtonEx m_screen;
    CButtonEx m_patient;
    CButtonEx m_viewDirection;
    std::array<CButtonEx, kDirectionButtons> m_directions;
    CStaticSeparator m_separator;
    // The rotate control of the 3D views' subsystem (C3DRotateCtrl); a child of the page.
    std::unique_ptr<CWnd> m_rotateCtrl;
};

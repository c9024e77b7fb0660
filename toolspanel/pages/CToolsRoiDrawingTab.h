#pragma once
// The ROI page's drawing sub-dialog: the contour tools (freehand, polygon, snake, magic wand,
// brush), adding to or removing from the contour, the magic wand's options, the brush radius,
// accepting interpolated or nearest contours, deleting a contour, and the button that begins the
// automatic segmentation of the current structure on the AutoROI page. The tools are the main
// frame's commands, whose update handlers enable and check the buttons; the magic wand's options
// are flags of the structure handler; the radius belongs to the active view's brush tool.
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/pages/CommandButtonRow.h"
#include "toolspanel/pages/SegmentationSeriesLoader.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CSpinButtonCtrlEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/controls/CStaticSeparator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class CDataExchange;
class CMouseTool;
class IStructure;
struct NMHDR;

class CToolsRoiDrawingTab : public CToolsRollUpSubDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_ROI_DRAWING_TAB.
    static constexpr int IDC_ADDING = 13606;
    static constexpr int IDC_REMOVING = 12785;
    static constexpr int IDC_BTN_FREEHAND = 18070;
    static constexpr int IDC_BTN_POLYGON = 18071;
    static constexpr int IDC_BTN_MW = 18072;
    static constexpr int IDC_BTN_BRUSH = 18073;
    static constexpr int IDC_BTN_SNAKE = 18074;
    static constexpr int IDC_BTN_AUTO_CONTOUR = 18075;
    static constexpr int IDC_BTN_MARGIN = 18076;
    static constexpr int IDC_BTN_ROI_BOLUS = 18077;
    static constexpr int IDC_BTN_ACCEPT_INTERPOLATED = 18078;
    static constexpr int IDC_BTN_ACCEPT_NEAREST = 18079;
    static constexpr int IDC_BTN_DELETE_CONTOUR = 18080;
    static constexpr int IDC_STATIC_AT = 18085;
    static constexpr int IDC_SPIN_BRUSH_SIZE = 18087;
    static constexpr int IDC_BRUSH_SIZE = 18088;
    static constexpr int IDC_STATIC_BRUSH_SIZE = 18089;
    static constexpr int IDC_STATIC_BRUSH_SIZE_MM = 18090;
    static constexpr int IDC_3D_GROWING = 1768;
    static constexpr int IDC_HOLES = 2301;
    static constexpr int IDC_SINGLE_POLYGON = 17741;

    // The brush radius the spin steps within, in the brush's units.
    static constexpr double kMinimumBrushRadius = 1.0;
    static constexpr double kMaximumBrushRadius = 50.0;
    // The menu resource whose first submenu the interpolated contour's arrow drops.
    static constexpr UINT kAcceptMenuId = 3094;
    // The view kind of a plain image view, the only kind that grows a region in 3D.
    static constexpr std::uint32_t kPlainImageViewKind = 11;

    // The buttons that each send one main-frame command, in the order their states are read.
    static constexpr std::array<toolspanel::CommandButtonRow, 10> kCommandButtons{{
        {IDC_BTN_FREEHAND, ID_ROI_FREEHAND},
        {IDC_BTN_POLYGON, ID_ROI_POLYGON},
        {IDC_BTN_MW, ID_ROI_MAGICWAND},
        {IDC_BTN_SNAKE, ID_ROI_SNAKE},
        {IDC_BTN_BRUSH, ID_ROI_BRUSH},
        {IDC_ADDING, ID_ROI_CONTOUR_ADD},
        {IDC_REMOVING, ID_ROI_CONTOUR_REMOVE},
        {IDC_BTN_ACCEPT_INTERPOLATED, ID_CONTOUR_ACCEPT_INTERPOLATED},
        {IDC_BTN_ACCEPT_NEAREST, ID_CONTOUR_ACCEPT_NEAREST},
        {IDC_BTN_DELETE_CONTOUR, ID_CONTOUR_DELETE},
    }};
    // The first rows are the five contour tools, which show their commands' pictures.
    static constexpr std::size_t kToolButtons = 5;

    CToolsRoiDrawingTab();
    ~CToolsRoiDrawingTab() override;

    // --- The base's slots.
    std::string GetName() override { return "ROI_DRAW"; }
    BOOL OnInitDialog() override;
    void OnApplicationLookChanged(UINT code) override;
    void UpdateFromView() override;
    const NotificationMap& GetNotificationMap() const override;

    // The brush controls from the active view's brush tool: usable, with the radius rounded to
    // the nearest whole number, while the tool is active on a bitmap view; else disabled and
    // empty.
    void UpdateBrushSize();
    // The current structure's series read completely and its segmentation begun on the AutoROI
    // page; nothing without a current structure, a tools panel or its AutoROI sub-dialog.
    void PrepareSeriesAndStartAutoContour();
    // The reading step: when the frame's segmentation tool works on images (not sections), the
    // structure's series is read behind a progress window, then announced (notification 126).
    // False when nothing more is to happen: the structure has no series, or the reading was
    // cancelled.
    bool PrepareSeriesForAutoContour(IStructure& structure);
    // The interpolated contour's drop-down, at the bottom left of the button.
    void DropAcceptMenu();

    // The button of that control; null for a control that is no button of the page.
    CButtonEx* Button(int id);
    // What reading a series before its automatic segmentation takes of the on-demand loader (the
    // process's loader unless set otherwise).
    void SetSeriesLoader(toolspanel::SegmentationSeriesLoader loader) { m_seriesLoader = std::move(loader); }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnBrushSpin(NMHDR* header, LRESULT* result);
    void OnAcceptDropDown(NMHDR* header, LRESULT* result);
    INT_PTR OnRefreshNotification(UINT_PTR, UINT_PTR);
    // The structure handler's option flipped, then everyone who shows it hears (notification 98).
    void ToggleOption(int control);
    // The active view as a bitmap view with its brush tool; null when it is another view or has
    // no brush.
    CMouseTool* ActiveBrushTool() const;

    std::array<CButtonEx, kCommandButtons.size()> m_commands;
    CButtonEx m_autoContour;
    CButtonEx m_margin;
    CButtonEx m_bolus;
    CButtonEx m_growing3D;
    CButtonEx m_holes;
    CButtonEx m_singlePolygon;
    CStaticEx m_brushLabel;
    CEditEx m_brushSize;
    CSpinButtonCtrlEx m_brushSpin;
    CStaticEx m_brushUnit;
    CStaticSeparator m_automaticHeading;
    toolspanel::SegmentationSeriesLoader m_seriesLoader;
};

#include "toolspanel/base/SubDialogIdentifiers.h"

#include <algorithm>
#include <array>

namespace toolspanel {

namespace {

// Page numbers of the tools panel's pages.
constexpr int kNoPage = -1;
constexpr int kToolsPage = 0;
constexpr int kLayoutPage = 1;
constexpr int kMeasurementsPage = 2;
constexpr int kSectionsPage = 3;
constexpr int kFusionPage = 4;
constexpr int kThreeDPage = 5;
constexpr int kDsaPage = 6;
constexpr int kRoiPage = 7;
constexpr int kAutoRoiPage = 8;
constexpr int kAnalysesPage = 10;
constexpr int kCprPage = 12;

// The names "AREA_MSR", "_3D_VIEWDIR" and "ROI_MARGIN" are kept for the identifiers other parts
// of the program use, though no sub-dialog is made under them.
constexpr std::array kIdentifiers{
    SubDialogIdentifierRow{0, "NONE", kNoPage, "", "", "", ""},
    SubDialogIdentifierRow{0x10001, "WL", kToolsPage, "CToolsWLTab", "IDD_TOOLS_WL_TAB", "IDS_TOOLS_GRAY_DLG", "WL"},
    SubDialogIdentifierRow{0x10002, "ZOOM", kToolsPage, "CToolsZoomTab", "IDD_TOOLS_ZOOM_TAB", "IDS_TOOLS_ZOOM_DLG",
                           "Zoom"},
    SubDialogIdentifierRow{0x10003, "ROTATE", kToolsPage, "CToolsRotateTab", "IDD_TOOLS_ROTATE_TAB",
                           "IDS_TOOLS_ROTATE_DLG", "Rotate"},
    SubDialogIdentifierRow{0x10004, "FILTER", kToolsPage, "CToolsFilterTab", "IDD_TOOLS_FILTER_TAB",
                           "IDS_TOOLS_FILTER_DLG", "Filter"},
    SubDialogIdentifierRow{0x10005, "CINE1", kToolsPage, "CToolsCineTab", "IDD_TOOLS_CINE_TAB", "IDS_TOOLS_CINE_DLG",
                           "Cine1"},
    SubDialogIdentifierRow{0x20001, "DEFINE_LAYOUT", kLayoutPage, "CToolsDefineLayoutTab",
                           "IDD_TOOLS_DEFINE_LAYOUT_TAB", "IDS_TOOLS_DEFINE_LAYOUT", "DEFINE_LAYOUT"},
    SubDialogIdentifierRow{0x20002, "LAYOUT", kLayoutPage, "CToolsLayoutTab", "IDD_TOOLS_LAYOUT_TAB",
                           "IDS_TOOLS_LAYOUT", "LAYOUT"},
    SubDialogIdentifierRow{0x20004, "HP", kLayoutPage, "CToolsHPTab", "IDD_TOOLS_HP_TAB", "IDS_TOOLS_HP", "HP"},
    SubDialogIdentifierRow{0x40001, "ANNOTATIONS", kMeasurementsPage, "CToolsAnnotationsTab",
                           "IDD_TOOLS_ANNOTATIONS_TAB", "IDS_TOOLS_ANN_DLG", "Annotations"},
    SubDialogIdentifierRow{0x40002, "MEASUREMENTS", kMeasurementsPage, "CToolsMeasurementsTab", "IDD_TOOLS_MSRS_TAB",
                           "IDS_TOOLS_MSR_LINE_DLG", "Measurements"},
    SubDialogIdentifierRow{0x40003, "AREA_MSR", kNoPage, "", "", "", ""},
    SubDialogIdentifierRow{0x40004, "SHUTTER", kMeasurementsPage, "CToolsMsrShuttersTab", "IDD_TOOLS_MSR_SHUTTERS_TAB",
                           "IDS_TOOLS_SHUTTER_DLG", "Shutters"},
    SubDialogIdentifierRow{0x40005, "MSR_BUTTONS", kMeasurementsPage, "CToolsMsrBtnTab", "IDD_TOOLS_MSR_BTNS_TAB",
                           "IDS_TOOLS_MSR_BTN_DLG", "Manage annotations"},
    SubDialogIdentifierRow{0x80001, "MPR", kSectionsPage, "CToolsMprTab", "IDD_TOOLS_MPR_TAB", "IDS_TOOLS_MPR_DLG",
                           "Mpr"},
    SubDialogIdentifierRow{0x80002, "MIP", kSectionsPage, "CToolsMipTab", "IDD_TOOLS_MIP_TAB", "IDS_TOOLS_MIP_DLG",
                           "Mip"},
    SubDialogIdentifierRow{0x80003, "DRR", kSectionsPage, "CToolsDrrTab", "IDD_TOOLS_DRR_TAB", "IDS_TOOLS_DRR_DLG",
                           "Drr"},
    SubDialogIdentifierRow{0x200001, "FUSION", kFusionPage, "CToolsFusionTab", "IDD_TOOLS_FUSION_TAB",
                           "IDS_TOOLS_FUSION_DLG", "Fusion"},
    SubDialogIdentifierRow{0x200002, "FUSION_MPR", kFusionPage, "CToolsMprTab", "IDD_TOOLS_MPR_TAB",
                           "IDS_TOOLS_MPR_DLG", "FusionMpr"},
    SubDialogIdentifierRow{0x400001, "_3D", kThreeDPage, "CTools3DTab", "IDD_TOOLS_3D_TAB", "IDS_TOOLS_3D_DLG",
                           "3DTab"},
    SubDialogIdentifierRow{0x400002, "_3D_VIEWDIR", kNoPage, "", "", "", ""},
    SubDialogIdentifierRow{0x400003, "_3D_LUTPREV", kThreeDPage, "CTools3DLUTPreviewTab", "IDD_TOOLS_LUT_PREVIEW",
                           "IDS_TOOLS_VR_LUT_PREVIEW", "LutPreview"},
    SubDialogIdentifierRow{0x400004, "_3D_ROTATE", kThreeDPage, "CTools3DRotateTab", "IDD_TOOLS_3D_ROTATE_TAB",
                           "IDS_TOOLS_3D_ROTATE", "3D Rotate"},
    SubDialogIdentifierRow{0x800001, "DSA", kDsaPage, "CToolsDsaDlg", "IDD_TOOLS_DSA_TAB", "IDS_TOOLS_DSA_DLG", "Dsa"},
    SubDialogIdentifierRow{0x800002, "CINE2", kDsaPage, "CToolsCineTab", "IDD_TOOLS_CINE_TAB", "IDS_TOOLS_CINE_DLG",
                           "Cine2"},
    SubDialogIdentifierRow{0x2000001, "ROI", kRoiPage, "CToolsRoisTab", "IDD_TOOLS_ROIS_TAB", "IDS_TOOLS_ROIS_DLG",
                           "ROI"},
    SubDialogIdentifierRow{0x2000002, "ROI_PROP", kRoiPage, "CToolsRoiPropertiesTab", "IDD_TOOLS_ROI_PROP_TAB",
                           "IDS_TOOLS_ROI_PROP_DLG", "ROI_PROP"},
    SubDialogIdentifierRow{0x2000003, "ROI_DRAW", kRoiPage, "CToolsRoiDrawingTab", "IDD_TOOLS_ROI_DRAWING_TAB",
                           "IDS_TOOLS_ROI_DRAWING_DLG", "ROI_DRAW"},
    SubDialogIdentifierRow{0x4000001, "ROI_AUTO", kAutoRoiPage, "CToolsRoiSegmentationTab", "IDD_TOOLS_AUTO_ROI_TAB",
                           "IDS_TOOLS_ROI_AUTO_DLG", "AUTO_ROI"},
    SubDialogIdentifierRow{0x8000001, "ROI_MARGIN", kNoPage, "", "", "", ""},
    SubDialogIdentifierRow{0x10000001, "ANALYSES", kAnalysesPage, "CToolsAnalysesTab", "IDD_TOOLS_ANALYSES_TAB",
                           "IDS_TOOLS_ANALYSES", "ANALYSES"},
    SubDialogIdentifierRow{0x20000001, "CPR", kCprPage, "CToolsCurvedMPRTab", "IDD_TOOLS_CPR_TAB",
                           "IDS_TOOLS_CURVED_MPR", "CURVED_MPR"},
};

}

std::span<const SubDialogIdentifierRow> GetSubDialogIdentifiers()
{
    return kIdentifiers;
}

std::string_view GetSubDialogIdentifierName(int identifier)
{
    const auto row =
        std::find_if(kIdentifiers.begin(), kIdentifiers.end(),
                     [identifier](const SubDialogIdentifierRow& entry) { return entry.identifier == identifier; });
    return row != kIdentifiers.end() ? row->name : std::string_view{};
}

}

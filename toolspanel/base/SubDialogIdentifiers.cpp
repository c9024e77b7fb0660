/*
 * Holds one constant table that ties each sub-dialog identifier to its name, its page and the
 * names of its class, template, caption and key. GetSubDialogIdentifiers hands out the whole table
 * as a view, and GetSubDialogIdentifierName searches it by identifier. The table is built at
 * compile time and never changes, so both can be called at any moment and their results stay valid
 * for the life of the program. A new sub-dialog needs its identifier constant in the header and a
 * row here.
 */
#include "toolspanel/base/SubDialogIdentifiers.h"

#include <algorithm>
#include <array>

namespace toolspanel {

namespace {

// Rows with this page also have empty class, template, caption and key names, so a caller that
// makes sub-dialogs must pass over them.
constexpr int kNoPage = -1;
// The page numbers are those of the frames code under shorter names, so the table follows any
// change made there. A row's page is stored on its own and is not worked out from the high bits of
// its identifier.
constexpr int kToolsPage = frames::kToolsToolsPage;
constexpr int kLayoutPage = frames::kLayoutToolsPage;
constexpr int kMeasurementsPage = frames::kMeasurementsToolsPage;
constexpr int kSectionsPage = frames::kSectionsToolsPage;
// The fusion page has its own MPR row with the same class, template and caption as the one on the
// sections page. Only the identifier, name, page and key tell the two apart, so a class name does
// not identify a row.
constexpr int kFusionPage = frames::kFusionToolsPage;
constexpr int kThreeDPage = frames::kThreeDToolsPage;
// Holds the second cine row, which shares its class and template with the first one on the tools
// page; the keys "Cine1" and "Cine2" differ.
constexpr int kDsaPage = frames::kDsaToolsPage;
constexpr int kRoiPage = frames::kRoiToolsPage;
// The automatic ROI row stands on this page, apart from the three rows of the ROI page. Its name
// is "ROI_AUTO" but its key is "AUTO_ROI": names and keys are not interchangeable.
constexpr int kAutoRoiPage = frames::kAutoRoiToolsPage;
constexpr int kAnalysesPage = frames::kAnalysesToolsPage;
constexpr int kCprPage = frames::kCurvedReformationToolsPage;

// The names "AREA_MSR", "_3D_VIEWDIR" and "ROI_MARGIN" are kept for the identifiers other parts
// of the program use, though no sub-dialog is made under them.
constexpr std::array kIdentifiers{
    SubDialogIdentifierRow{kNoSubDialog, "NONE", kNoPage, "", "", "", ""},
    SubDialogIdentifierRow{kWlSubDialog, "WL", kToolsPage, "CToolsWLTab", "IDD_TOOLS_WL_TAB", "IDS_TOOLS_GRAY_DLG",
                           "WL"},
    SubDialogIdentifierRow{kZoomSubDialog, "ZOOM", kToolsPage, "CToolsZoomTab", "IDD_TOOLS_ZOOM_TAB",
                           "IDS_TOOLS_ZOOM_DLG", "Zoom"},
    SubDialogIdentifierRow{kRotateSubDialog, "ROTATE", kToolsPage, "CToolsRotateTab", "IDD_TOOLS_ROTATE_TAB",
                           "IDS_TOOLS_ROTATE_DLG", "Rotate"},
    SubDialogIdentifierRow{kFilterSubDialog, "FILTER", kToolsPage, "CToolsFilterTab", "IDD_TOOLS_FILTER_TAB",
                           "IDS_TOOLS_FILTER_DLG", "Filter"},
    SubDialogIdentifierRow{kCine1SubDialog, "CINE1", kToolsPage, "CToolsCineTab", "IDD_TOOLS_CINE_TAB",
                           "IDS_TOOLS_CINE_DLG", "Cine1"},
    SubDialogIdentifierRow{kDefineLayoutSubDialog, "DEFINE_LAYOUT", kLayoutPage, "CToolsDefineLayoutTab",
                           "IDD_TOOLS_DEFINE_LAYOUT_TAB", "IDS_TOOLS_DEFINE_LAYOUT", "DEFINE_LAYOUT"},
    SubDialogIdentifierRow{kLayoutSubDialog, "LAYOUT", kLayoutPage, "CToolsLayoutTab", "IDD_TOOLS_LAYOUT_TAB",
                           "IDS_TOOLS_LAYOUT", "LAYOUT"},
    SubDialogIdentifierRow{kHangingProtocolSubDialog, "HP", kLayoutPage, "CToolsHPTab", "IDD_TOOLS_HP_TAB",
                           "IDS_TOOLS_HP", "HP"},
    SubDialogIdentifierRow{kAnnotationsSubDialog, "ANNOTATIONS", kMeasurementsPage, "CToolsAnnotationsTab",
                           "IDD_TOOLS_ANNOTATIONS_TAB", "IDS_TOOLS_ANN_DLG", "Annotations"},
    SubDialogIdentifierRow{kMeasurementsSubDialog, "MEASUREMENTS", kMeasurementsPage, "CToolsMeasurementsTab",
                           "IDD_TOOLS_MSRS_TAB", "IDS_TOOLS_MSR_LINE_DLG", "Measurements"},
    SubDialogIdentifierRow{kAreaMeasurementSubDialog, "AREA_MSR", kNoPage, "", "", "", ""},
    SubDialogIdentifierRow{kShutterSubDialog, "SHUTTER", kMeasurementsPage, "CToolsMsrShuttersTab",
                           "IDD_TOOLS_MSR_SHUTTERS_TAB", "IDS_TOOLS_SHUTTER_DLG", "Shutters"},
    SubDialogIdentifierRow{kMeasurementButtonsSubDialog, "MSR_BUTTONS", kMeasurementsPage, "CToolsMsrBtnTab",
                           "IDD_TOOLS_MSR_BTNS_TAB", "IDS_TOOLS_MSR_BTN_DLG", "Manage annotations"},
    SubDialogIdentifierRow{kMprSubDialog, "MPR", kSectionsPage, "CToolsMprTab", "IDD_TOOLS_MPR_TAB",
                           "IDS_TOOLS_MPR_DLG", "Mpr"},
    SubDialogIdentifierRow{kMipSubDialog, "MIP", kSectionsPage, "CToolsMipTab", "IDD_TOOLS_MIP_TAB",
                           "IDS_TOOLS_MIP_DLG", "Mip"},
    SubDialogIdentifierRow{kDrrSubDialog, "DRR", kSectionsPage, "CToolsDrrTab", "IDD_TOOLS_DRR_TAB",
                           "IDS_TOOLS_DRR_DLG", "Drr"},
    SubDialogIdentifierRow{kFusionSubDialog, "FUSION", kFusionPage, "CToolsFusionTab", "IDD_TOOLS_FUSION_TAB",
                           "IDS_TOOLS_FUSION_DLG", "Fusion"},
    SubDialogIdentifierRow{kFusionMprSubDialog, "FUSION_MPR", kFusionPage, "CToolsMprTab", "IDD_TOOLS_MPR_TAB",
                           "IDS_TOOLS_MPR_DLG", "FusionMpr"},
    SubDialogIdentifierRow{kThreeDSubDialog, "_3D", kThreeDPage, "CTools3DTab", "IDD_TOOLS_3D_TAB", "IDS_TOOLS_3D_DLG",
                           "3DTab"},
    SubDialogIdentifierRow{kThreeDViewDirectionSubDialog, "_3D_VIEWDIR", kNoPage, "", "", "", ""},
    SubDialogIdentifierRow{kThreeDLutPreviewSubDialog, "_3D_LUTPREV", kThreeDPage, "CTools3DLUTPreviewTab",
                           "IDD_TOOLS_LUT_PREVIEW", "IDS_TOOLS_VR_LUT_PREVIEW", "LutPreview"},
    SubDialogIdentifierRow{kThreeDRotateSubDialog, "_3D_ROTATE", kThreeDPage, "CTools3DRotateTab",
                           "IDD_TOOLS_3D_ROTATE_TAB", "IDS_TOOLS_3D_ROTATE", "3D Rotate"},
    SubDialogIdentifierRow{kDsaSubDialog, "DSA", kDsaPage, "CToolsDsaDlg", "IDD_TOOLS_DSA_TAB", "IDS_TOOLS_DSA_DLG",
                           "Dsa"},
    SubDialogIdentifierRow{kCine2SubDialog, "CINE2", kDsaPage, "CToolsCineTab", "IDD_TOOLS_CINE_TAB",
                           "IDS_TOOLS_CINE_DLG", "Cine2"},
    SubDialogIdentifierRow{kRoiSubDialog, "ROI", kRoiPage, "CToolsRoisTab", "IDD_TOOLS_ROIS_TAB", "IDS_TOOLS_ROIS_DLG",
                           "ROI"},
    SubDialogIdentifierRow{kRoiPropertiesSubDialog, "ROI_PROP", kRoiPage, "CToolsRoiPropertiesTab",
                           "IDD_TOOLS_ROI_PROP_TAB", "IDS_TOOLS_ROI_PROP_DLG", "ROI_PROP"},
    SubDialogIdentifierRow{kRoiDrawingSubDialog, "ROI_DRAW", kRoiPage, "CToolsRoiDrawingTab",
                           "IDD_TOOLS_ROI_DRAWING_TAB", "IDS_TOOLS_ROI_DRAWING_DLG", "ROI_DRAW"},
    SubDialogIdentifierRow{kAutoRoiSubDialog, "ROI_AUTO", kAutoRoiPage, "CToolsRoiSegmentationTab",
                           "IDD_TOOLS_AUTO_ROI_TAB", "IDS_TOOLS_ROI_AUTO_DLG", "AUTO_ROI"},
    SubDialogIdentifierRow{kRoiMarginSubDialog, "ROI_MARGIN", kNoPage, "", "", "", ""},
    SubDialogIdentifierRow{kAnalysesSubDialog, "ANALYSES", kAnalysesPage, "CToolsAnalysesTab", "IDD_TOOLS_ANALYSES_TAB",
                           "IDS_TOOLS_ANALYSES", "ANALYSES"},
    SubDialogIdentifierRow{kCprSubDialog, "CPR", kCprPage, "CToolsCurvedMPRTab", "IDD_TOOLS_CPR_TAB",
                           "IDS_TOOLS_CURVED_MPR", "CURVED_MPR"},
};
}

// The span refers to the static table and copies nothing, so it may be kept. Callers that walk it
// also meet the "NONE" row and the rows without a page.
std::span<const SubDialogIdentifierRow> GetSubDialogIdentifiers()
{
    return kIdentifiers;
}

std::string_view GetSubDialogIdentifierName(int identifier)
{
    // A linear search in which the first match wins, so a second row with the same identifier
    // would never be found. 0x200002 gives "FUSION_MPR", and 0x40003 gives "AREA_MSR" although
    // that row has no page.
    const auto row =
        std::find_if(kIdentifiers.begin(), kIdentifiers.end(),
                     [identifier](const SubDialogIdentifierRow& entry) { return entry.identifier == identifier; });
    // 0x20003 has no row and gives the empty view. Its data pointer is null, so test it with
    // empty() before handing it to code that expects a C string.
    return row != kIdentifiers.end() ? row->name : std::string_view{};
}

}

/*
 * Keeps the panel's pages in constant tables and answers look-ups on them by scanning the rows
 * from the first. A row views one of the identifier arrays above it, so those arrays must live as
 * long as the rows; with static storage they do. The rows are tied to the tab image commands by
 * position: a row's image number is an index into that second table. The look-ups change nothing
 * and share no other state, so they need no order of calls.
 */
#include "toolspanel/panel/ToolsPageTable.h"

#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/panel/CToolsGenericDlg.h"

#include <algorithm>
#include <array>

namespace toolspanel {

namespace {

// The cine and MPR sub-dialogs stand on two pages each, under one identifier per page.
constexpr std::array kToolsSubDialogs{kWlSubDialog, kZoomSubDialog, kRotateSubDialog, kFilterSubDialog,
                                      kCine1SubDialog};
constexpr std::array kLayoutSubDialogs{kDefineLayoutSubDialog, kLayoutSubDialog, kHangingProtocolSubDialog};
constexpr std::array kMeasurementsSubDialogs{kAnnotationsSubDialog, kMeasurementsSubDialog, kShutterSubDialog,
                                             kMeasurementButtonsSubDialog};
constexpr std::array kSectionsSubDialogs{kMprSubDialog, kMipSubDialog, kDrrSubDialog};
constexpr std::array kFusionSubDialogs{kFusionSubDialog, kFusionMprSubDialog};
// The 3D page makes its rotation before its preview, against the identifiers' order.
constexpr std::array kThreeDSubDialogs{kThreeDSubDialog, kThreeDRotateSubDialog, kThreeDLutPreviewSubDialog};
constexpr std::array kDsaSubDialogs{kCine2SubDialog, kDsaSubDialog};
constexpr std::array kRoiSubDialogs{kRoiSubDialog, kRoiPropertiesSubDialog, kRoiDrawingSubDialog};
constexpr std::array kAutoRoiSubDialogs{kAutoRoiSubDialog};
constexpr std::array kAnalysesSubDialogs{kAnalysesSubDialog};
constexpr std::array kCprSubDialogs{kCprSubDialog};

using Dialog = CToolsGenericDlg;

// The image column must agree with kTabImageCommands: the CPR row has image 4, and ID_CPR stands
// at index 4 there. The row order itself is free of the image order, as Thumbnails comes first
// here with image 12.
const std::array kPages{
    ToolsPageRow{
        Dialog::kThumbnailsPage, L"Thumbnails", ID_VIEW_MAINTHUMBNAILPALETTE, 12, IDS_TOOLS_THUMBNAILS_TIP, {}},
    ToolsPageRow{Dialog::kToolsPage, L"Tools", ID_VIEW_TOOLSPANEL, 0, IDS_TOOLS_TOOLS_TIP, kToolsSubDialogs},
    ToolsPageRow{Dialog::kLayoutPage, L"Layout", ID_TOOLS_LAYOUT, 1, IDS_TOOLS_LAYOUT_TIP, kLayoutSubDialogs},
    ToolsPageRow{Dialog::kMeasurementsPage, L"Measurements", ID_TOOLS_MEASUREMENTS, 2, IDS_TOOLS_MEASUREMENTS_TIP,
                 kMeasurementsSubDialogs},
    ToolsPageRow{Dialog::kSectionsPage, L"Sections", ID_SECTION_SER, 3, IDS_TOOLS_SECTIONS_TIP, kSectionsSubDialogs},
    ToolsPageRow{Dialog::kCprPage, L"CPR", ID_CPR, 4, IDS_TOOLS_CPR_TIP, kCprSubDialogs},
    ToolsPageRow{Dialog::kFusionPage, L"Fusion", ID_PLANNING_FUSION, 5, IDS_TOOLS_FUSION_TIP, kFusionSubDialogs},
    ToolsPageRow{Dialog::kThreeDPage, L"ThreeD", ID_3D, 6, IDS_TOOLS_3D_TIP, kThreeDSubDialogs},
    ToolsPageRow{Dialog::kDsaPage, L"DSA", ID_PLAY_IMG, 7, IDS_TOOLS_DSA_TIP, kDsaSubDialogs},
    ToolsPageRow{Dialog::kRoiPage, L"ROI", ID_PLANNING_VOI, 8, IDS_TOOLS_ROI_TIP, kRoiSubDialogs},
    ToolsPageRow{Dialog::kAutoRoiPage, L"AutoROI", ID_TOOLS_AUTOROI, 9, IDS_TOOLS_AUTO_ROI_TIP, kAutoRoiSubDialogs},
    ToolsPageRow{Dialog::kAnalysesPage, L"Analyses", ID_TOOLS_QUANTITATIVEANALYSES, 11, IDS_TOOLS_QA_TIP,
                 kAnalysesSubDialogs},
};

// A command's position is its image number, so one inserted in the middle shifts the images of the
// rows behind it. ID_TOOLS_ROIMARGIN fills index 10, which keeps Analyses at 11.
constexpr std::array kTabImageCommands{
    ID_VIEW_TOOLSPANEL,
    ID_TOOLS_LAYOUT,
    ID_TOOLS_MEASUREMENTS,
    ID_SECTION_SER,
    ID_CPR,
    ID_PLANNING_FUSION,
    ID_3D,
    ID_PLAY_IMG,
    ID_PLANNING_VOI,
    ID_TOOLS_AUTOROI,
    ID_TOOLS_ROIMARGIN,
    ID_TOOLS_QUANTITATIVEANALYSES,
    ID_VIEW_MAINTHUMBNAILPALETTE,
};

}

// A row's position is not its page number; to get from a number to its row, use FindToolsPage
// instead of indexing the span.
std::span<const ToolsPageRow> GetToolsPages()
{
    return kPages;
}

// The pointer leads into the static table, so it stays valid and must not be deleted.
const ToolsPageRow* FindToolsPage(int page)
{
    const auto row =
        std::find_if(kPages.begin(), kPages.end(), [page](const ToolsPageRow& r) { return r.page == page; });
    return row != kPages.end() ? &*row : nullptr;
}

// Returns the row's page number, not its position: "ROI" gives Dialog::kRoiPage, while "roi" gives
// -1.
int FindToolsPageByName(std::wstring_view name)
{
    const auto row =
        std::find_if(kPages.begin(), kPages.end(), [name](const ToolsPageRow& r) { return r.name == name; });
    return row != kPages.end() ? row->page : -1;
}

std::span<const UINT> GetTabImageCommands()
{
    return kTabImageCommands;
}

}

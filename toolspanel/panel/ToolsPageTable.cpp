#include "toolspanel/panel/ToolsPageTable.h"

#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/panel/CToolsGenericDlg.h"

#include <algorithm>
#include <array>

namespace toolspanel {

namespace {

// The cine and MPR sub-dialogs stand on two pages each, under one identifier per page.
constexpr std::array kToolsSubDialogs{0x10001, 0x10002, 0x10003, 0x10004, 0x10005};
constexpr std::array kLayoutSubDialogs{0x20001, 0x20002, 0x20004};
constexpr std::array kMeasurementsSubDialogs{0x40001, 0x40002, 0x40004, 0x40005};
constexpr std::array kSectionsSubDialogs{0x80001, 0x80002, 0x80003};
constexpr std::array kFusionSubDialogs{0x200001, 0x200002};
// The 3D page makes its rotation before its preview, against the identifiers' order.
constexpr std::array kThreeDSubDialogs{0x400001, 0x400004, 0x400003};
constexpr std::array kDsaSubDialogs{0x800002, 0x800001};
constexpr std::array kRoiSubDialogs{0x2000001, 0x2000002, 0x2000003};
constexpr std::array kAutoRoiSubDialogs{0x4000001};
constexpr std::array kAnalysesSubDialogs{0x10000001};
constexpr std::array kCprSubDialogs{0x20000001};

using Dialog = CToolsGenericDlg;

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

std::span<const ToolsPageRow> GetToolsPages()
{
    return kPages;
}

const ToolsPageRow* FindToolsPage(int page)
{
    const auto row =
        std::find_if(kPages.begin(), kPages.end(), [page](const ToolsPageRow& r) { return r.page == page; });
    return row != kPages.end() ? &*row : nullptr;
}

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

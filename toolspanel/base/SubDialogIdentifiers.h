#pragma once
// The identifiers of the tool sub-dialogs: the high 16 bits name the page group (bit 16 Tools,
// 17 Layout, 18 Measurements, 19 Sections, 21 Fusion, 22 ThreeD, 23 DSA, 25 ROI, 26 AutoROI,
// 27 ROI margin, 28 Analyses, 29 CPR), the low 16 bits count from 1 within the group. 0 stands
// for no sub-dialog.
#include "frames/neighbours/ToolsPanel.h"

#include <span>
#include <string_view>

namespace toolspanel {

// The identifiers by the names of the table below.
inline constexpr int kNoSubDialog = 0;
inline constexpr int kWlSubDialog = 0x10001;
inline constexpr int kZoomSubDialog = 0x10002;
inline constexpr int kRotateSubDialog = 0x10003;
inline constexpr int kFilterSubDialog = 0x10004;
inline constexpr int kCine1SubDialog = static_cast<int>(frames::kCine1SubDialogId);
inline constexpr int kDefineLayoutSubDialog = 0x20001;
inline constexpr int kLayoutSubDialog = 0x20002;
inline constexpr int kHangingProtocolSubDialog = 0x20004;
inline constexpr int kAnnotationsSubDialog = 0x40001;
inline constexpr int kMeasurementsSubDialog = 0x40002;
inline constexpr int kAreaMeasurementSubDialog = 0x40003;
inline constexpr int kShutterSubDialog = 0x40004;
inline constexpr int kMeasurementButtonsSubDialog = 0x40005;
inline constexpr int kMprSubDialog = 0x80001;
inline constexpr int kMipSubDialog = 0x80002;
inline constexpr int kDrrSubDialog = 0x80003;
inline constexpr int kFusionSubDialog = 0x200001;
inline constexpr int kFusionMprSubDialog = 0x200002;
inline constexpr int kThreeDSubDialog = 0x400001;
inline constexpr int kThreeDViewDirectionSubDialog = 0x400002;
inline constexpr int kThreeDLutPreviewSubDialog = 0x400003;
inline constexpr int kThreeDRotateSubDialog = 0x400004;
inline constexpr int kDsaSubDialog = 0x800001;
inline constexpr int kCine2SubDialog = static_cast<int>(frames::kCine2SubDialogId);
inline constexpr int kRoiSubDialog = 0x2000001;
inline constexpr int kRoiPropertiesSubDialog = 0x2000002;
inline constexpr int kRoiDrawingSubDialog = 0x2000003;
inline constexpr int kAutoRoiSubDialog = 0x4000001;
inline constexpr int kRoiMarginSubDialog = 0x8000001;
inline constexpr int kAnalysesSubDialog = 0x10000001;
inline constexpr int kCprSubDialog = 0x20000001;

struct SubDialogIdentifierRow {
    int identifier;
    std::string_view name;
    int page;                   // -1: no page
    std::string_view className; // empty: no sub-dialog is made under the identifier
    std::string_view templateName;
    std::string_view captionName;
    std::string_view keyName;
};

// Every identifier with a name, 0 first.
std::span<const SubDialogIdentifierRow> GetSubDialogIdentifiers();
// The identifier's name: "NONE" for 0, empty for an identifier outside the table.
std::string_view GetSubDialogIdentifierName(int identifier);

}

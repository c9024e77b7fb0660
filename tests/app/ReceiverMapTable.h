/*
 * Keeps a fixed table from receiver class names to notification codes and compares a class's real
 * notification map with it. A check starts from a class name and a map: the name selects a row,
 * the map's own entries are gathered into a list of codes, and the two lists are compared after
 * sorting. The table is built on first use and stays constant afterwards, so the lookup can hand
 * out pointers into it. A change to the codes a class handles itself therefore needs the same
 * change in its row, or that class's check fails.
 */
#pragma once
// The notification maps that the receiver classes of the program must have: each class with
// the codes it handles itself (its bases' codes come through the base map it names). The
// classes belong to many folders; each receiver class's own test compares its map with its row
// through ExpectOwnNotificationCodes.
#include "app/notify/CNotificationTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qvtest {

// One expected map. The name is the lookup key, and a nested receiver has a row of its own under
// its qualified name: CToolsRoiSegmentationTab expects 3 and 98, while its
// CRoiDeletedNotificationReceiver expects only 95.
struct ReceiverMapRow {
    // A view that owns no characters; the rows fill it from string literals, which live as long as
    // the program.
    std::string_view className;
    int subsystem; // the folder group the class belongs to
    // May be written in any order, because the check sorts a copy. An empty list is a real
    // expectation: the class must have a map without entries of its own.
    std::vector<std::uint32_t> codes;
};

// Threads, frames, dialogs, the view base and model objects; then the views, panes and tool
// pages; then the measurement, curved-reformation, report and analysis windows.
inline const std::vector<ReceiverMapRow>& ReceiverMapRows()
{
    // A static local of an inline function, so every source file that includes this header shares
    // one table, and its initialisation is thread-safe. The rows are grouped, not sorted by name:
    // CBitmapView comes after Structure_C. A binary search would not work on them.
    static const std::vector<ReceiverMapRow> rows{
        {"C3DView", 23, {2, 9, 10, 23, 25, 26, 46, 64, 65, 66, 68, 73, 84, 85, 94, 95, 96, 97, 99, 102, 116}},
        {"CBaseView", 12, {3, 46, 73, 74, 81, 82, 83, 102}},
        {"CCorrelationListDlg", 25, {67, 68}},
        {"CCorrelCACPDlg", 25, {81}},
        {"CCorrelLandmarkDlg", 25, {81}},
        {"CCorrSurfaceDlg", 25, {7, 8, 81, 85, 95, 96}},
        {"CDefineCorrelationDlg", 25, {}},
        {"CDICOMDumpDlg", 38, {15}},
        {"CDicomPrintFrameWnd", 36, {1, 20, 30, 66, 67, 109, 110, 111}},
        {"CDicomPrintPropDlg", 36, {31}},
        {"CFixedWidthPaneDialog::ApplicationLookChangedNotification", 39, {1}},
        {"CGenericFrameWnd", 9, {68, 69, 70, 112, 114, 126, 129, 134, 135}},
        {"CGuiThread", 8, {16, 17, 18, 48}},
        {"CGuiThread::CMainThreadNotificationReceiver", 8, {16, 17}},
        {"CHtmlReportViewerWnd", 32, {72}},
        {"CMagnifierCursor", 39, {15}},
        {"CMainFrame", 9, {1, 4, 8, 15, 28, 53, 109, 110, 111}},
        {"CManualRegistrationDlg", 25, {24}},
        {"CMeasurementsListDlg", 16, {83, 112, 113, 120}},
        {"CMonitorsOptionsPageDlg", 42, {71}},
        {"CNotificationTarget", 8, {}},
        {"CQuenryStatusBar", 39, {1, 2, 3, 13, 81}},
        {"CRoiAdministrationDlg", 26, {3, 64, 65, 67, 85, 94, 95, 96, 97}},
        {"CRoiBrushTool", 26, {15}},
        {"CRoiSegmentationTool", 16, {95}},
        {"CSkinnedDialog", 41, {}},
        {"CSkinnedDialog::ApplicationLookChangedNotification", 41, {1}},
        {"CSkinnedDialog::IdleUpdateNotification", 41, {50}},
        {"CStructureHandler", 26, {2, 3, 64, 65, 85, 95}},
        {"CStudiesExplorer", 20, {}},
        {"CThmbStudyInfo", 18, {1}},
        {"CThumbnailPaletteWnd", 19, {3, 50, 72, 73, 78, 79, 80, 105, 112, 116, 120}},
        {"CThumbnailsTabCtrl", 19, {1}},
        {"CToolsCurvedMPRTab", 27, {2, 3, 45, 55, 56, 57, 60, 133}},
        {"CTouchModeCineTabDlg", 39, {3, 21}},
        {"CTouchModeFrameWnd", 39, {}},
        {"CTouchModeGenericDlg", 39, {3, 36}},
        {"CTouchModeLayoutTabDlg", 39, {}},
        {"CTouchModeWLTabDlg", 39, {3}},
        {"CTouchModeZoomTabDlg", 39, {3}},
        {"CViewContextMenu", 12, {46}},
        {"CVoiceReportDlg", 32, {104}},
        {"CWaveFormECGWnd", 33, {15, 72}},
        {"CWaveformView", 33, {72, 137}},
        {"CWaveFormWnd", 33, {15, 72}},
        {"CWorkingAreaFrameWnd", 11, {1}},
        {"CWorkingAreaWnd", 11, {2, 11, 21, 51, 67, 72}},
        {"Structure_C", 26, {84, 85, 95}},
        {"CBitmapView", 13, {2, 3, 15, 68, 83, 85, 93, 94, 95, 96, 97, 98, 99, 125}},
        {"CExportedImageView", 13, {46}},
        {"CFusionImageView", 25, {3, 66, 116}},
        {"CFusionSectionView", 25, {3, 66, 116}},
        {"CImageView", 13, {2, 3, 7, 8, 9, 10, 11, 12, 23, 46, 76, 77, 78, 79, 86, 87, 90, 91, 92, 116, 130}},
        {"CMultipleViewPane", 11, {66, 74, 75, 80, 128}},
        {"CSectionView", 22, {7, 8, 9, 10, 11, 12, 15, 23, 55, 58, 59, 66, 116}},
        {"CStudiesSearchDlg", 20, {136}},
        {"CTools3DLUTPreviewTab", 24, {3, 22, 27, 28, 29, 72}},
        {"CTools3DRotateTab", 21, {3, 23, 72}},
        {"CTools3DTab", 21, {3, 23, 27, 39, 54, 67, 68, 84, 85, 94, 95, 96, 102}},
        {"CToolsAnnotationsTab", 21, {2, 3, 40, 113}},
        {"CToolsCineTab", 21, {3, 21, 51}},
        {"CToolsDefineLayoutTab", 21, {2, 3, 4, 5, 45}},
        {"CToolsDrrTab", 21, {3, 7, 8, 67, 81}},
        {"CToolsDsaDlg", 21, {3, 41, 47}},
        {"CToolsFilterTab", 21, {3, 32}},
        {"CToolsFusionTab", 21, {3, 23, 24, 27, 37, 67, 68, 108}},
        {"CToolsGenericDlg", 21, {1}},
        {"CToolsHPTab", 21, {67, 103}},
        {"CToolsLayoutTab", 21, {6}},
        {"CToolsMeasurementsTab", 21, {2, 3, 40, 112}},
        {"CToolsMipTab", 21, {3, 67, 68, 85, 94, 95, 96}},
        {"CToolsMprTab", 21, {3, 33, 34, 35, 45, 133}},
        {"CToolsMsrBtnTab", 21, {3, 46, 112}},
        {"CToolsMsrShuttersTab", 21, {2, 3}},
        {"CToolsRoiDrawingTab", 21, {2, 3, 19, 33, 67, 85, 93, 98}},
        {"CToolsRoiPropertiesTab", 21, {64, 65, 85, 93, 94, 97}},
        {"CToolsRoiSegmentationTab", 21, {3, 98}},
        {"CToolsRoiSegmentationTab::CRoiDeletedNotificationReceiver", 21, {95}},
        {"CToolsRoisTab", 21, {2, 67, 85, 93, 94, 95, 96}},
        {"CToolsRollUpSubDialog", 21, {}},
        {"CToolsRollupCtrl", 21, {}},
        {"CToolsRotateTab", 21, {3}},
        {"CToolsThmbWnd", 21, {}},
        {"CToolsWLTab", 21, {3, 23, 24, 27, 36, 83, 127}},
        {"CToolsZoomTab", 21, {2, 3, 38, 49, 67}},
        {"CVRAdvancedTab", 24, {3, 27, 28}},
        {"CVRLightTab", 24, {3, 27, 28}},
        {"CVRSettingsTab", 24, {3, 27, 28}},
        {"CVlmRndCtrlDlg", 24, {3, 23, 27, 29, 72, 83, 127}},
        {"CZoomManager", 39, {33, 41, 42, 43, 45, 47, 71}},
        {"DPView", 13, {46, 116}},
        {"CMeasurementValueRatioWnd", 16, {15, 73, 83, 120}},
        {"CCPRView", 27, {7, 8, 9, 10, 15, 55, 56, 57}},
        {"CCurvedMPRWorkingArea", 27, {55, 56, 68, 114}},
        {"CReportDockablePane", 32, {104, 131, 132}},
        {"CReportGenericWnd", 32, {1}},
        {"CEmbeddedWorkingAreaWnd", 11, {1}},
        {"CWaveformWorkingArea", 11, {}},
        {"CQuantitativeAnalysisGraph", 34, {72, 90, 92, 130}},
        {"CQuantitativeAnalysisView", 34, {91}},
        {"CQuantitativeAnalysisViewWnd", 34, {3, 86, 87, 88, 89, 90, 92, 130}},
        {"CQuantitativeAnalysisTable", 34, {}},
        {"CToolsAnalysesTab", 34, {2, 52, 89}},
        {"CToolsAnalysesTab::CAnalysisDeletedNotificationReceiver", 34, {3, 86, 87, 88, 90, 91, 130}},
        {"CColorPaletteView", 4, {3, 24, 27, 41, 67, 72, 74}},
    };
    return rows;
}

// The row of `className`, or null.
inline const ReceiverMapRow* FindReceiverMapRow(std::string_view className)
{
    // A linear scan in table order; if a name stood in two rows, the first would win and the
    // second would never be checked.
    for (const ReceiverMapRow& row : ReceiverMapRows()) {
        // The whole name must match, including case and any qualifier: "CWaveformWnd" would not
        // find the row of CWaveFormWnd.
        if (row.className == className)
            return &row;
    }
    // An unknown name is different from a class with no codes, which gets a row with an empty
    // list.
    return nullptr;
}

// The codes of the map's own entries, up to the entry without a handler, in their order.
inline std::vector<std::uint32_t> OwnNotificationCodes(const NotificationMap& map)
{
    std::vector<std::uint32_t> codes;
    // The entry with a null handler is the only bound of this loop, so the map must have one, and
    // its entries pointer must not be null. The code of that last entry is not collected. The base
    // map is not followed, so inherited codes stay out of the result.
    for (const NotificationMapEntry* entry = map.entries; entry->handler != nullptr; ++entry)
        codes.push_back(entry->code);
    return codes;
}

// Checks that the class's own map handles exactly the codes of its row.
inline void ExpectOwnNotificationCodes(std::string_view className, const NotificationMap& map)
{
    const ReceiverMapRow* row = FindReceiverMapRow(className);
    // A fatal assertion, which returns from this function before the row is dereferenced below;
    // the calling test itself goes on. It also requires this function to return void.
    ASSERT_NE(row, nullptr) << className << " has no row";
    std::vector<std::uint32_t> codes = OwnNotificationCodes(map);
    // Entry order in the map does not matter to the check: entries for 9, 2, 10 compare equal to a
    // row of 2, 9, 10.
    std::sort(codes.begin(), codes.end());
    // A copy, since the shared table is const and sorting needs a list it can change.
    std::vector<std::uint32_t> expected = row->codes;
    std::sort(expected.begin(), expected.end());
    // Sorting keeps duplicates, so a code entered twice in the map fails against a row that lists
    // it once: 3, 3 is not equal to 3. Missing and additional codes fail as well.
    EXPECT_EQ(codes, expected) << className;
}

}

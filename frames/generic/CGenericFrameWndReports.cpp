// Opening a study report in the frame: a structured report in a report edit pane (one per report,
// tabbed together), a PDF report outside the program, a voice report in its own dialog.
#include "frames/generic/CGenericFrameWnd.h"

#include "frames/generic/FrameDialogList.h"
#include "frames/generic/ReportPaneIds.h"
#include "frames/neighbours/ReportWindows.h"
#include "platform/mfc/docking/CDockablePane.h"

void CGenericFrameWnd::OpenReport(frames::ReportReference report)
{
    (void)report;
}

CDockablePane* CGenericFrameWnd::CreateReportPane(const frames::ReportReference& report, frames::ReportEditor editor)
{
    (void)report;
    (void)editor;
    return nullptr;
}

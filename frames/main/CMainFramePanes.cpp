#include "frames/main/CMainFrame.h"

void CMainFrame::MarkPickablePanes(CMultipleViewPane*) {}

void CMainFrame::RefreshAllPanes() {}

void CMainFrame::RemoveExtraScreenFrame(CWorkingAreaFrameWnd*) {}

void CMainFrame::ShowToolsPane(bool) {}

// The commands of the bars, panes and windows, and the main toolbar's optional buttons.
#include "frames/main/CMainFrame.h"

void CMainFrame::UpdateMainToolBar() {}

void CMainFrame::GetMainToolbarCommands(std::vector<UINT>& commands)
{
    commands.clear();
}

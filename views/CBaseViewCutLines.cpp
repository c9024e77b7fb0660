// The cut-line sources menu of a view and the copy of its cut-line state.
#include "views/CBaseView.h"

void CBaseView::UpdateCutLinesMenu(CMenu*, bool) {}

void CBaseView::ClearCutLineSources() {}

void CBaseView::CopyCutLineState(CBaseView*) {}

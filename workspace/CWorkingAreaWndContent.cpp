/*
 * The steps that choose cell content, exchange pane entries and give a view its fusion settings;
 * each returns without changing its records or the view.
 */
#include "workspace/CWorkingAreaWnd.h"

#include "workspace/CMultipleViewPane.h"
#include "workspace/IColorPaletteView.h"
#include "workspace/layouts/LayoutContent.h"

void CWorkingAreaWnd::ChooseCellContent(ApplyScreenRecords&, const LayoutContent*) {}

void CWorkingAreaWnd::ExchangePaneEntries(std::int32_t, std::size_t, ApplyScreenRecords&) {}

void CWorkingAreaWnd::ApplyFusionSettingsToView(ISegmentView*, const LayoutContent&) {}

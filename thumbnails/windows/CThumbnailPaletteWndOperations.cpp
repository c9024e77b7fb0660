// What the frames and the tools panel ask of the palette, and the typed events it follows.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

void CThumbnailPaletteWnd::ShowObject(const RecordPtr&, bool, bool, int) {}

void CThumbnailPaletteWnd::ShowStudy(const StudyPtr&, bool, bool) {}

void CThumbnailPaletteWnd::ApplySignatureFilter(const SignaturePtr&) {}

void CThumbnailPaletteWnd::OnSegmentSeriesChanged(const SeriesPtr&) {}

void CThumbnailPaletteWnd::AttachToThumbnailsBar() {}

void CThumbnailPaletteWnd::RelayoutBlock(CThmbStudyInfo*) {}

void CThumbnailPaletteWnd::RestoreCollapsedBlocks() {}

void CThumbnailPaletteWnd::SubscribeEvents() {}

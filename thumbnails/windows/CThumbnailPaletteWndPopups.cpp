// The popups of a block header: the study's reports, and its signatures (waiting, when needed,
// for the signatures still being fetched).
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

void CThumbnailPaletteWnd::OpenReportsPopup(CThmbStudyInfo*) {}

void CThumbnailPaletteWnd::OpenSignaturesPopup(CThmbStudyInfo*) {}

// Owner: cine. Cine playback of image views: stepping on the cine thread, preparing frames ahead
// and showing them when the cine draw thread hands them over.
#include "views/CImageView.h"

LRESULT CImageView::OnCineFrameMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 1;
}

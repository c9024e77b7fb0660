// The reprojection view's window, made as a child of the pane the DRR page puts the view in.
#include "mpr/reprojection/CReprojectionView.h"

#include "platform/mfc/core/CRect.h"
#include "platform/window/WindowFunctions.h"

bool CReprojectionView::CreateViewWindow(CWnd& parent)
{
    if (::IsWindow(m_hWnd) != FALSE)
        return false;
    return Create(nullptr, L"", kReprojectionViewStyle, CRect(0, 0, 0, 0), &parent, 0) != FALSE;
}

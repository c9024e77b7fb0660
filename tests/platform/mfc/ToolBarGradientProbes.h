#pragma once
// Where a docked toolbar's background shows the two ends of its gradient: its top and bottom
// rows at the bar's right end, beyond its buttons. Under the styled look with a border picture
// the rows are those inside the frame of that picture, left of its corners.
#include "platform/mfc/CMFCToolBar.h"
#include "platform/mfc/CMFCVisualManagerOffice2007.h"

#include <utility>

namespace mfctest {

// The sides or corners of the calling thread's toolbar border picture; none without one.
inline CRect ToolBarBorderMargins(CRect CMFCControlRendererInfo::*margins)
{
    auto* styled = dynamic_cast<CMFCVisualManagerOffice2007*>(CMFCVisualManager::GetInstance());
    CMFCControlRenderer* border = styled != nullptr ? styled->GetStyleRenderer("BARS/TOOLBAR", "BORDER") : nullptr;
    return border != nullptr && border->IsValid() ? border->GetParams().*margins : CRect();
}

// The top and bottom probe points, in the bar's client coordinates.
inline std::pair<CPoint, CPoint> ToolBarGradientProbes(const CMFCToolBar& bar)
{
    CRect client;
    bar.GetClientRect(&client);
    const CRect sides = ToolBarBorderMargins(&CMFCControlRendererInfo::rectSides);
    const int x = client.right - 2 - ToolBarBorderMargins(&CMFCControlRendererInfo::rectCorners).right;
    return {CPoint(x, sides.top), CPoint(x, client.bottom - 1 - sides.bottom)};
}

}

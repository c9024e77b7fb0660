#pragma once
// Where a docked toolbar's background shows the two ends of its gradient: its top and bottom
// rows at the bar's right end, beyond its buttons. Under the styled look with a border picture
// the rows are those inside the frame of that picture, left of its corners.
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"

#include <utility>

namespace mfctest {

// The calling thread's toolbar border picture; none without one.
inline CMFCControlRenderer* ToolBarBorder()
{
    auto* styled = dynamic_cast<CMFCVisualManagerOffice2007*>(CMFCVisualManager::GetInstance());
    CMFCControlRenderer* border = styled != nullptr ? styled->GetStyleRenderer("BARS/TOOLBAR", "BORDER") : nullptr;
    return border != nullptr && border->IsValid() ? border : nullptr;
}

// The top and bottom probe points, in the bar's client coordinates: inside the edges the
// picture draws in the bar (its sides, else its corners), left of its right corners.
inline std::pair<CPoint, CPoint> ToolBarGradientProbes(const CMFCToolBar& bar)
{
    CRect client;
    bar.GetClientRect(&client);
    const CMFCControlRenderer* border = ToolBarBorder();
    const CRect sides = border != nullptr ? border->GridSizesIn(client).sides : CRect();
    const int x = client.right - 2 - (border != nullptr ? border->GetParams().rectCorners.right : 0);
    return {CPoint(x, sides.top), CPoint(x, client.bottom - 1 - sides.bottom)};
}

}

#include "views/drawers/CSectionViewTypeRectangleDrawer.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "settings/GeneralColourSettings.h"
#include "settings/PaneFrameSettings.h"
#include "settings/SectionLineSettings.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/neighbours/Sections.h"

#include <algorithm>

namespace views {
namespace {

// The colour of a section kind: A, C, B, a curved reformation's transversal, any other.
COLORREF SectionKindColour(int kind)
{
    switch (kind) {
    case 1:
        return Settings::GetFrameMPRColorA();
    case 2:
        return Settings::GetFrameMPRColorC();
    case 3:
        return Settings::GetFrameMPRColorB();
    case 4:
        return Settings::GetCPRTransversalIntersection();
    default:
        return Settings::GetSectionColor();
    }
}

// The side of the square in a client area of that size.
int SectionKindSquareSide(int clientWidth, int clientHeight)
{
    // The set size grows with the display's resolution but never covers more than a twentieth of
    // the view.
    const int scaled =
        static_cast<int>(Settings::GetSizeOfRectangleColorIndicatorMPR() * GetGlobalData().GetImageScale() + 0.5);
    const int bound = static_cast<int>(std::max(clientWidth, clientHeight) / 20.0 + 0.5);
    return std::min(scaled, bound);
}

}

void CSectionViewTypeRectangleDrawer::Draw(CDC* dc)
{
    if (m_view == nullptr || dc == nullptr || !IsOfViewTypes(m_view->GetViewType(), kSectionViewTypes))
        return;
    const std::optional<int> kind = GetSectionServices().GetSectionFrameStyle(*m_view);
    if (!kind || *kind == 0)
        return;
    RECT client{};
    m_view->GetClientRect(&client);
    const int width = client.right - client.left;
    const int side = SectionKindSquareSide(width, client.bottom - client.top);
    const RECT square{width - side, 0, width, side};
    const COLORREF previous = dc->SetBkColor(SectionKindColour(*kind));
    dc->ExtTextOut(square.left, square.top, ETO_OPAQUE, &square, std::wstring());
    dc->SetBkColor(previous);
}
}

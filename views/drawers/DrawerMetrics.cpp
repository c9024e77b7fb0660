/*
 * Works out line widths, the text font and the client height for overlays from the view's type and
 * window. Nothing is cached, so a resized print cell gets its new width at the next call.
 */
#include "views/drawers/DrawerMetrics.h"

#include "frames/neighbours/ViewTypes.h"
#include "settings/DynamicTextFonts.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/image/DPView.h"

#include <algorithm>

namespace views {

namespace {

constexpr int kPrintLineWidthDivisor = 500;

bool IsPrintCell(CBaseView* view)
{
    return view != nullptr && frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Print);
}

}

int GetLineWidthForView(CBaseView* view)
{
    if (!IsPrintCell(view))
        return 1;
    // Stays all zero without a window, which gives side 0 and a width of 1.
    RECT client{0, 0, 0, 0};
    if (view->GetSafeHwnd() != nullptr)
        view->GetClientRect(&client);
    const int side = std::min(client.right - client.left, client.bottom - client.top);
    // A cell of 2000 x 1500 gives 1500 / 500 = 3; below 1000 the result is 1.
    return std::max(1, side / kPrintLineWidthDivisor);
}

int GetThinLineWidthForView(CBaseView* view)
{
    if (!IsPrintCell(view))
        return 1;
    // Multiplies before dividing: width 3 gives 6 / 3 = 2, while width 1 gives 2 / 3 = 0, raised
    // to 1.
    return std::max(1, 2 * GetLineWidthForView(view) / 3);
}

LOGFONTW GetTextFontForView(CBaseView* view)
{
    LOGFONTW font{};
    if (auto* cell = dynamic_cast<DPView*>(view); cell != nullptr && IsPrintCell(view)) {
        cell->GetPrintTextFont(font);
        return font;
    }
    Settings::GetDynamicTextFont(&font);
    return font;
}

int ViewClientHeight(CBaseView* view)
{
    if (!HasViewWindow(view))
        return 0;
    RECT client{0, 0, 0, 0};
    view->GetClientRect(&client);
    return client.bottom - client.top;
}

}

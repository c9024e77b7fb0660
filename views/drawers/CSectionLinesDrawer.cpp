#include "views/drawers/CSectionLinesDrawer.h"

#include "views/base/CBaseView.h"

namespace views {

bool CSectionLinesDrawer::ShowsSectionLines(std::uint32_t)
{
    return false;
}

bool CSectionLinesDrawer::Attach(CBaseView*)
{
    return false;
}

void CSectionLinesDrawer::Draw(CDC*) {}

}

/*
 * Reports an empty size and paints nothing, so its JSON entry is the one thing it contributes.
 */
#include "views/drawers/CViewIndicatorDrawer.h"

#include <json/value.h>

namespace views {

void CViewIndicatorDrawer::GetSize(RECT& size, CDC*)
{
    size = RECT{0, 0, 0, 0};
}

void CViewIndicatorDrawer::DrawAt(CDC*, const RECT&) {}

bool CViewIndicatorDrawer::WriteJson(Json::Value& object)
{
    object["isVisible"] = false;
    return CTextDrawer::WriteJson(object);
}

}

/*
 * Writes the four edges as integers; the casts pick one Json::Value constructor, since a LONG
 * would be ambiguous.
 */
#include "views/drawers/RectJson.h"

namespace views {

Json::Value RectJson(const RECT& rect)
{
    Json::Value value(Json::objectValue);
    value["left"] = static_cast<int>(rect.left);
    value["top"] = static_cast<int>(rect.top);
    value["right"] = static_cast<int>(rect.right);
    value["bottom"] = static_cast<int>(rect.bottom);
    return value;
}

}

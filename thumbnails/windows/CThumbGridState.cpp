// The grid's state and its cells' states as automation clients read them.
#include "thumbnails/windows/CThumbGrid.h"

#include <json/value.h>

Json::Value CThumbGrid::BuildStateJson() const
{
    return Json::Value(Json::objectValue);
}

Json::Value CThumbGrid::BuildCellJson(int) const
{
    return Json::Value(Json::objectValue);
}

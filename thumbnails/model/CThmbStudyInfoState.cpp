// The block's state as automation clients read it.
#include "thumbnails/model/CThmbStudyInfo.h"

#include <json/value.h>

bool CThmbStudyInfo::WriteState(Json::Value&)
{
    return true;
}

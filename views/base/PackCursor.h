#pragma once
// A cursor of the language resource library by its identifier.
#include "platform/base/Types.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"

namespace views {

inline HCURSOR PackCursor(WORD id)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

}

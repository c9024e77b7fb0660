#include "views/base/FrameKindWord.h"

namespace views {

const char* FrameKindWord(std::int32_t kind)
{
    switch (kind) {
    case 1:
        return "OBJECT";
    case 2:
        return "SOURCE";
    case 3:
        return "CONCAT";
    default:
        return nullptr;
    }
}

}

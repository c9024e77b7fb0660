#include "thumbnails/windows/CThumbGrid.h"

const char* GetImageModeName(int mode)
{
    switch (mode) {
    case CThumbGrid::kImageModeFirst:
        return "First";
    case CThumbGrid::kImageModeFirstMiddleLast:
        return "FirstMiddleLast";
    case CThumbGrid::kImageModeAll:
        return "All";
    case 2:
        return "OneOf2";
    case 3:
        return "OneOf3";
    case 4:
        return "OneOf4";
    case 5:
        return "OneOf5";
    case 6:
        return "OneOf6";
    case 7:
        return "OneOf7";
    case 8:
        return "OneOf8";
    case 9:
        return "OneOf9";
    case 10:
        return "OneOf10";
    case CThumbGrid::kImageModeFirstMiddle:
        return "FirstMiddle";
    case CThumbGrid::kImageModeMiddle:
        return "Middle";
    default:
        return "Invalid";
    }
}

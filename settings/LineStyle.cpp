#include "settings/LineStyle.h"

namespace Settings {

int LineStyleToPenStyle(int style)
{
    switch (style) {
    case 1:
    case 2:
    case 3:
        return style;
    case 4:
        return 5;
    default:
        return 0;
    }
}

}

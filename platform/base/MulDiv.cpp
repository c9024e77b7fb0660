#include "platform/base/MulDiv.h"

int MulDiv(int, int, int)
{
    return -1;
}

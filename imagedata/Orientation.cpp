/*
 * Composes, undoes and looks up the eight orientation codes. Turns and flips reduce to arithmetic
 * modulo 8, and removing an operation is composing with its inverse.
 */
#include "imagedata/Orientation.h"

namespace ImageData {
namespace {

// The remainder keeps the sign of its operand, hence the second step: -3 gives -3 + 8 = 5.
std::int32_t Modulo8(std::int32_t value) { return ((value % 8) + 8) % 8; }

}

std::int32_t ComposeOrientation(std::int32_t code, std::int32_t operation, bool resetAllowed)
{
    switch (operation) {
    case 0:
        return resetAllowed ? 0 : code;
    case 1:
        // Odd operations subtract the code, since a flip reverses the turns before it: code 2
        // gives 1 - 2 = -1, hence 7.
        return Modulo8(1 - code);
    case 2:
        return Modulo8(code + 2);
    case 3:
        return Modulo8(3 - code);
    case 4:
        // For codes 0 to 7 this equals adding 4 modulo 8: 3 gives 7 and 7 gives 3.
        return code ^ 4;
    case 5:
        return Modulo8(-code - 3);
    case 6:
        return Modulo8(code - 2);
    case 7:
        return Modulo8(7 - code);
    default:
        return code;
    }
}

std::int32_t InvertOrientation(std::int32_t operation)
{
    if (operation == 2)
        return 6;
    if (operation == 6)
        return 2;
    return operation;
}

std::int32_t RemoveOrientation(std::int32_t code, std::int32_t operation)
{
    return ComposeOrientation(code, InvertOrientation(operation), false);
}

int ShownImageSide(std::int32_t code, int displaySide)
{
    // Rows: codes 0 to 7; columns: display sides left, right, top, bottom.
    static constexpr int kShown[8][4] = {
        {1, 2, 3, 4}, {1, 2, 4, 3}, {4, 3, 1, 2}, {3, 4, 1, 2},
        {2, 1, 4, 3}, {2, 1, 3, 4}, {3, 4, 2, 1}, {4, 3, 2, 1},
    };
    if (code < 0 || code > 7 || displaySide < kSideLeft || displaySide > kSideBottom)
        return 0;
    return kShown[code][displaySide - 1];
}

int GetEdgeAtSide(std::int32_t state, int side)
{
    return ShownImageSide(state, side);
}

}

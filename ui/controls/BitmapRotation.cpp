/*
 * Turns a top-down 24-bit picture by walking the result row by row and fetching each pixel from
 * the source column that becomes that row.
 */
#include "ui/controls/BitmapRotation.h"

std::vector<BYTE> TurnPixels24CounterClockwise(const BYTE* source, int width, int height)
{
    if (source == nullptr || width <= 0 || height <= 0)
        return {};
    const std::size_t sourceStride = Row24Stride(width);
    const std::size_t turnedStride = Row24Stride(height);
    std::vector<BYTE> turned(turnedStride * static_cast<std::size_t>(width), 0);
    for (int y = 0; y < width; ++y) {
        BYTE* row = turned.data() + turnedStride * static_cast<std::size_t>(y);
        // The result's top row is the source's last column: at width 5, y 0 reads from byte 12 and
        // y 4 from byte 0.
        const std::size_t sourceColumn = static_cast<std::size_t>(width - 1 - y) * 3;
        for (int x = 0; x < height; ++x) {
            const BYTE* pixel = source + sourceStride * static_cast<std::size_t>(x) + sourceColumn;
            row[3 * x] = pixel[0];
            row[3 * x + 1] = pixel[1];
            row[3 * x + 2] = pixel[2];
        }
    }
    return turned;
}

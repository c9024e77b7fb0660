/*
 * Builds the table of row offsets, one line per angle from 0 to 45 degrees, with an integer error
 * term that decides at which steps a line rises by one row.
 */
#include "mpr/projection/COffsetLine.h"

#include "mpr/projection/CSimpleMIP.h"

#include <cmath>
#include <numbers>

COffsetLine::COffsetLine(double lineAngle, std::int32_t lineLength)
    : angle(lineAngle),
      offsets(std::make_unique<std::int32_t[]>(static_cast<std::size_t>(lineLength) + 1)),
      length(lineLength)
{
}

std::vector<COffsetLine> CSimpleMIP::BuildOffsetLines(std::int32_t largerDimension, std::int32_t steps)
{
    std::vector<COffsetLine> table;
    if (largerDimension <= 0 || steps <= 0)
        return table;
    const std::int32_t length = (largerDimension + steps - 1) / steps * steps;
    table.reserve(static_cast<std::size_t>(steps) + 3);
    table.emplace_back();
    for (std::int32_t k = 0; k <= steps; ++k) {
        const double angle = k * std::numbers::pi / 4.0 / steps;
        // Near 90 degrees the tangent is unusable; the line then rises one row per step.
        const std::int32_t rise =
            std::abs(std::cos(angle)) <= 1e-6 ? length : static_cast<std::int32_t>(length * std::tan(angle) + 0.5);
        COffsetLine& line = table.emplace_back(angle, length);
        // For length 9 and an angle of 25 degrees the rise is 4, and the offsets become 0, 0, 1,
        // 1, 2, 2, 3, 3, 4, 4: error starts at -9, gains 8 a step and drops by 18 at each rise.
        std::int32_t error = -length;
        std::int32_t count = 0;
        line.offsets[0] = 0;
        for (std::int32_t i = 0; i < length; ++i) {
            error += 2 * rise;
            if (error >= 0) {
                ++count;
                error -= 2 * length;
            }
            line.offsets[static_cast<std::size_t>(i) + 1] = count;
        }
    }
    table.emplace_back();
    return table;
}

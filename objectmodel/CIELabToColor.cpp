/*
 * Converts 16-bit encoded CIELab values through XYZ to gamma-companded sRGB, packed in one
 * integer.
 */
#include "objectmodel/CIELabToColor.h"

#include <cmath>

namespace odm {

namespace {

double LabInverse(double f)
{
    const double cube = f * f * f;
    return cube > 0.008856 ? cube : (f - 16.0 / 116.0) / 7.787;
}

double SrgbCompand(double c)
{
    // Negative components take the linear branch, which keeps pow from receiving a negative base
    // and returning NaN.
    return c > 0.0031308 ? 1.055 * std::pow(c, 1.0 / 2.4) - 0.055 : 12.92 * c;
}

std::uint32_t ToByte(double c)
{
    const double scaled = c * 255.0;
    if (scaled < 0.0)
        return 0;
    if (scaled > 255.0)
        return 255;
    // The cast truncates: 0.5 gives 127.5 and so 127.
    return static_cast<std::uint32_t>(scaled);
}

}

std::uint32_t CIELabToColor(std::uint16_t l, std::uint16_t a, std::uint16_t b)
{
    // Maps 0 to -128, 32896 to 0 and 65535 to 127.
    const double aStar = a * 255.0 / 65535.0 - 128.0;
    const double bStar = b * 255.0 / 65535.0 - 128.0;
    const double fy = (l * 100.0 / 65535.0 + 16.0) / 116.0;
    const double fx = fy + aStar / 500.0;
    const double fz = fy - bStar / 200.0;
    const double x = LabInverse(fx) * 0.95047;
    const double y = LabInverse(fy);
    const double z = LabInverse(fz) * 1.08883;
    const double red = SrgbCompand(3.2406 * x - 1.5372 * y - 0.4986 * z);
    const double green = SrgbCompand(-0.9689 * x + 1.8758 * y + 0.0415 * z);
    const double blue = SrgbCompand(0.0557 * x - 0.2040 * y + 1.0570 * z);
    // Red lies in the lowest byte, so full red alone is 0x0000FF.
    return ToByte(blue) << 16 | ToByte(green) << 8 | ToByte(red);
}

}

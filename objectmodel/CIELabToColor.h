#pragma once
#include <cstdint>

namespace odm {

// A DICOM CIELab triple (L* 0..65535 for 0..100; a* and b* 0..65535 for -128..127) to an sRGB
// colour 0x00BBGGRR, through XYZ with the D65 white point. Colours outside the sRGB gamut are
// clamped channel by channel.
std::uint32_t CIELabToColor(std::uint16_t l, std::uint16_t a, std::uint16_t b);

}

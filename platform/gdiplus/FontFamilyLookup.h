#pragma once
// Which installed family a family name stands for, the description of its faces, and the
// family's design metrics.
#include <memory>
#include <string>
#include <string_view>

struct _PangoFontDescription;

namespace platform::gdiplus {

// The installed family a name stands for: an installed family of that name (compared without
// regard to case), or for one of the platform's core face names the installed family that
// the drawing module draws it with. Empty when there is none: no other substitute is made, so
// that callers can fall back as they choose. Any thread; the list of installed families is
// read once and again only when the process's own fonts change.
std::string FindInstalledFamily(std::string_view name);

// The family behind the generic sans-serif family.
inline constexpr std::string_view kGenericSansSerifName = "Microsoft Sans Serif";

struct FaceDescriptionRelease {
    void operator()(_PangoFontDescription* description) const noexcept;
};
using UniqueFaceDescription = std::unique_ptr<_PangoFontDescription, FaceDescriptionRelease>;

// The family's face for the style's bold and italic bits, at an em of `pixels`.
UniqueFaceDescription DescribeFace(const std::string& family, int style, double pixels);

// A face's metrics in design units.
struct FamilyMetrics {
    int emHeight = 2048;
    int cellAscent = 0;    // the face's Windows ascent
    int cellDescent = 0;   // the face's Windows descent
    int lineSpacing = 0;   // ascent and descent plus the line gap
};

// The metrics of the family's face for the style's bold and italic bits (the regular face's
// when the family has no such face). Made on the calling thread's text context.
FamilyMetrics LoadFamilyMetrics(const std::string& family, int style);

}

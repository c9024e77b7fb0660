/*
 * Compares window presets, translates their shape names and "%PRESET" references, and carries a
 * window from one image to another. For the last, GetRelativeWindow expresses a window as
 * fractions of a base preset, and ApplyRelativeWindow undoes this against another base. Both work
 * on a data-shaped base without scaling and share one refusal test, though only the first also
 * refuses a zero width. The functions keep no state between calls.
 */
#include "imagedata/WindowLevelPreset.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace ImageData {

// The range is not a parameter and stays absent until SetRange is called. Gamma precedes
// shapeValue here, and swapped numbers would convert without an error.
WindowLevelPreset::WindowLevelPreset(double width_, double centre_, double gamma_, std::int32_t shapeValue_,
                                     std::string name_, std::int32_t kind_, std::uint32_t shape_,
                                     std::int32_t valueForm_,
                                     utility::intrusive_ptr<ImageDataLut::VoiLutData> voiLutData_)
    : width(width_),
      centre(centre_),
      name(std::move(name_)),
      shapeValue(shapeValue_),
      gamma(gamma_),
      shape(shape_),
      kind(kind_),
      valueForm(valueForm_),
      voiLutData(std::move(voiLutData_))
{
}

WindowLevelPreset::~WindowLevelPreset() = default;

bool WindowLevelPreset::operator==(const WindowLevelPreset& other) const
{
    // Cheapest and most often different members first; no tolerance anywhere.
    if (width != other.width || centre != other.centre || name != other.name || shapeValue != other.shapeValue ||
        gamma != other.gamma || shape != other.shape || kind != other.kind || valueForm != other.valueForm ||
        voiLutData.get() != other.voiLutData.get() || range.present != other.range.present)
        return false;
    // Presence already matched above, so testing this side covers both.
    return !range.present || (range.lower == other.range.lower && range.upper == other.range.upper);
}

const char* WindowLevelPreset::GetShapeName() const
{
    return ShapeName(shape);
}

const char* ShapeName(std::uint32_t shape)
{
    switch (shape) {
    case WindowLevelPreset::kShapeLinear: return "Linear";
    case WindowLevelPreset::kShapeExponential: return "Exponential";
    case WindowLevelPreset::kShapeSigmoid: return "Sigmoid";
    case WindowLevelPreset::kShapeHistogram: return "Histogram";
    case WindowLevelPreset::kShapeData: return "Data";
    default: return "";
    }
}

std::int32_t ParseShapeName(std::string_view text)
{
    // "Data" is no stored curve: a data preset always comes with its own table.
    if (text == "Linear")
        return 1;
    if (text == "Exponential")
        return 2;
    if (text == "Sigmoid")
        return 3;
    if (text == "Histogram")
        return 4;
    // The same value as kShapeNone, so an unknown spelling reads as no shape, not as an error.
    return 0;
}

bool ParsePresetNumber(std::string_view name, long& number)
{
    constexpr std::string_view kPrefix = "%PRESET";
    if (name.size() <= kPrefix.size() || !name.starts_with(kPrefix))
        return false;
    // Read like a formatted scan of a long: leading blanks and a sign are allowed, text after the
    // digits is ignored; the digits are decimal.
    const std::string rest(name.substr(kPrefix.size()));
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long value = std::strtol(rest.c_str(), &end, 10);
    // "%PRESETx" has no digits and fails here, leaving number unchanged; "%PRESET2x" gives 2.
    if (end == rest.c_str() || errno == ERANGE)
        return false;
    number = value;
    return true;
}

namespace {

bool RefusesRelativeWindows(const WindowLevelPreset& base)
{
    // Tested first so that a data preset of the automatic kind is still accepted.
    if (base.shape == WindowLevelPreset::kShapeData)
        return false;
    return base == WindowLevelPreset() || base.kind == WindowLevelPreset::kKindAutomaticSubtracted;
}

}

bool IsSubtractedKind(std::int32_t kind)
{
    // Listed one by one because parity does not decide it: 6 is even yet subtracted, 9 is odd yet
    // not.
    return kind == WindowLevelPreset::kKindImageSubtracted || kind == WindowLevelPreset::kKindListSubtracted ||
           kind == WindowLevelPreset::kKindUserSubtracted || kind == WindowLevelPreset::kKindAutomaticSubtracted;
}

std::int32_t UserKindFor(std::int32_t kind)
{
    const bool plain = kind == WindowLevelPreset::kKindImage || kind == WindowLevelPreset::kKindList ||
                       kind == WindowLevelPreset::kKindUser;
    return plain ? WindowLevelPreset::kKindUser : WindowLevelPreset::kKindUserSubtracted;
}

bool GetRelativeWindow(double& width, double& level, const WindowLevelPreset& base, int direction)
{
    if (base.shape == WindowLevelPreset::kShapeData)
        return width <= 1;
    if (RefusesRelativeWindows(base) || base.width == 0)
        return false;
    const double halfWidth = base.width / 2;
    // Half-widths above the base's lower edge: 0 there, 1 at the centre, 2 at the upper edge. Base
    // width 400, centre 40 and level 140 give (140 + 160) / 200 = 1.5, so level becomes 0.5, or
    // -0.5 for a negative direction.
    const double q = (level - (base.centre - halfWidth)) / halfWidth;
    level = direction < 0 ? 1 - q : q - 1;
    // Zero means as wide as the base; 200 against 400 gives 0.5, and a wider window goes negative.
    width = 1 - width / base.width;
    return true;
}

bool ApplyRelativeWindow(double relativeWidth, double relativeLevel, const WindowLevelPreset& base,
                         WindowLevelPreset& target, int direction)
{
    if (RefusesRelativeWindows(base))
        return false;
    if (base.shape == WindowLevelPreset::kShapeData) {
        // Takes over the whole base, including its shared table; the other branch keeps the
        // target's own shape and kind.
        target = base;
        target.width = std::min(relativeWidth, 1.0);
        target.centre = relativeLevel;
        target.kind = UserKindFor(base.kind);
    } else {
        // Recovers q from GetRelativeWindow: 0.5 gives k = 1.5, and with base 400/40 the centre is
        // 40 - 200 + 300 = 140.
        const double k = direction < 0 ? 1 - relativeLevel : relativeLevel + 1;
        target.width = (1 - relativeWidth) * base.width;
        target.centre = base.centre - base.width / 2 + k * base.width / 2;
    }
    target.name.clear();
    return true;
}

}

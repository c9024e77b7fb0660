#pragma once
// One window/level setting as it travels through the program: the presets of data sets,
// presentation states, modality settings and protocols, the window a user drags, and the window
// the window/level stages apply.
#include "core/events/intrusive_ptr.h"
#include "imagedata/VoiLutData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ImageData {

class WindowLevelPreset {
public:
    // Curve shapes (`shape`).
    static constexpr std::uint32_t kShapeNone = 0;
    static constexpr std::uint32_t kShapeLinear = 1;
    static constexpr std::uint32_t kShapeExponential = 2;
    static constexpr std::uint32_t kShapeSigmoid = 3;
    static constexpr std::uint32_t kShapeHistogram = 4;
    static constexpr std::uint32_t kShapeData = 5;

    // Kinds (`kind`): the even member of each pair is for the plain display, the odd member for
    // the subtracted display.
    static constexpr std::int32_t kKindImage = 0;
    static constexpr std::int32_t kKindImageSubtracted = 1;
    static constexpr std::int32_t kKindList = 2;
    static constexpr std::int32_t kKindListSubtracted = 3;
    static constexpr std::int32_t kKindUser = 4;
    static constexpr std::int32_t kKindUserSubtracted = 5;
    static constexpr std::int32_t kKindAutomaticSubtracted = 6;
    static constexpr std::int32_t kKindNone = 9;
    // A shape value (`shapeValue`) of this magnitude or more is no shape a preset can carry: the
    // views put the modality's default in its place.
    static constexpr std::int32_t kFirstInvalidShapeValue = 101;

    // Value forms (`valueForm`): how `width` and `centre` are read.
    static constexpr std::int32_t kFormWidthCentre = 1;  // "WL"
    static constexpr std::int32_t kFormLowerUpper = 2;   // "LU": width holds the lower, centre the upper value
    static constexpr std::int32_t kFormPercent = 3;      // "LU_%": percent of a value range
    static constexpr std::int32_t kFormSuvWidthCentre = 4; // "WL_SUV"
    static constexpr std::int32_t kFormSuvLowerUpper = 5;  // "LU_SUV"

    // Lower and upper percentage of the image's value range. When present the preset is read
    // as value form 3 with these numbers. An absent range keeps whatever values it last had;
    // they mean nothing and are never compared.
    struct Range {
        bool present = false;
        double lower = 0;
        double upper = 0;
    };

    WindowLevelPreset() = default;
    // From a data set's preset record.
    WindowLevelPreset(double width, double centre, double gamma, std::int32_t shapeValue, std::string name,
                      std::int32_t kind, std::uint32_t shape, std::int32_t valueForm,
                      utility::intrusive_ptr<ImageDataLut::VoiLutData> voiLutData);
    WindowLevelPreset(const WindowLevelPreset&) = default;
    WindowLevelPreset& operator=(const WindowLevelPreset&) = default;
    // Declared, since the copies and the virtual destructor would otherwise turn every move of a
    // preset (its name and table reference) into a copy.
    WindowLevelPreset(WindowLevelPreset&&) = default;
    WindowLevelPreset& operator=(WindowLevelPreset&&) = default;
    virtual ~WindowLevelPreset();

    // Member by member, doubles by exact IEEE comparison (so +0 equals -0 and a NaN equals
    // nothing), the VOI LUT data by identity, the range's values only when both are present.
    bool operator==(const WindowLevelPreset& other) const;
    bool operator!=(const WindowLevelPreset& other) const { return !(*this == other); }

    // A null text clears the name.
    void SetName(const char* text) { name = text != nullptr ? text : ""; }
    void Reset() { *this = WindowLevelPreset(); }
    void SetRange(double lower, double upper) { range = Range{true, lower, upper}; }
    void ClearRange() { range.present = false; }
    const char* GetShapeName() const;

    double width = 0;  // lower bound in value forms 2, 3 and 5
    double centre = 0; // upper bound in value forms 2, 3 and 5
    std::string name;  // may hold a "%PRESET<n>" reference
    std::int32_t shapeValue = 0; // sigmoid/exponential parameter in percent; 0 for none
    double gamma = 1.0;
    std::uint32_t shape = kShapeNone;
    std::int32_t kind = kKindNone;
    std::int32_t valueForm = kFormWidthCentre;
    utility::intrusive_ptr<ImageDataLut::VoiLutData> voiLutData; // the table of a shape-5 preset; shared
    Range range;
};

// "Linear", "Exponential", "Sigmoid", "Histogram", "Data" for shapes 1 to 5; "" otherwise.
const char* ShapeName(std::uint32_t shape);
// The shape of a stored curve name, exactly as spelled: 1 to 4; anything else, "Data" included, 0.
std::int32_t ParseShapeName(std::string_view text);
// True when `name` refers to an image's own preset: "%PRESET" followed by a decimal number,
// which is returned (the image's presets counted from 1).
bool ParsePresetNumber(std::string_view name, long& number);

// Whether a kind is one of the subtracted display (image, list, user or automatic subtraction).
bool IsSubtractedKind(std::int32_t kind);
// The user's own kind for the display of `kind`: the plain user kind for the image, list and user
// kinds, the subtracted user kind for every other.
std::int32_t UserKindFor(std::int32_t kind);

// A window relative to `base`, so that a window change can be carried to a view whose image has
// another value range. `direction` is the sign of the view's level axis.
// In: the absolute width and level; out: the relative ones. False, with both unchanged, when
// the base is the default preset or an automatic subtraction window, and when its width is 0
// (a relative window would not be finite). A base of shape 5 holds relative values already:
// nothing is converted and the result tells whether the width is at most 1.
bool GetRelativeWindow(double& width, double& level, const WindowLevelPreset& base, int direction);
// Sets `target`'s window from a relative window; its name is cleared. False, with the target
// unchanged, when the base is the default preset or an automatic subtraction window (a base of
// shape 5 is taken in either case).
bool ApplyRelativeWindow(double relativeWidth, double relativeLevel, const WindowLevelPreset& base,
                         WindowLevelPreset& target, int direction);

}

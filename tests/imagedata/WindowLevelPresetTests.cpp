/*
 * Pins down the rules of a window/level preset: when two presets count as equal, what a copy
 * shares, how shape names and preset references are read, and how a window is expressed relative
 * to a base. GetRelativeWindow turns an absolute window into a relative one in place and
 * ApplyRelativeWindow writes the absolute window into a target, so a round trip needs the same
 * base and direction in both calls. A refused conversion returns false and leaves the caller's
 * values alone.
 */
#include "imagedata/WindowLevelPreset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using ImageData::WindowLevelPreset;

// Each call makes a new object with the same contents, which lets the tests tell equal contents
// from identity.
utility::intrusive_ptr<ImageDataLut::VoiLutData> MakeVoiLut()
{
    const std::uint16_t words[4] = {0, 100, 200, 300};
    return ImageDataLut::VoiLutData::CreateFromDescriptor(nullptr, nullptr, {}, "test", 4, 0, 12, words, sizeof words);
}

// Name, gamma, shape and kind differ from those of a fresh preset, so a reset shows. The window
// spans -160 to 240.
WindowLevelPreset Base()
{
    WindowLevelPreset preset;
    preset.width = 400;
    preset.centre = 40;
    preset.name = "Abdomen";
    preset.shapeValue = 50;
    preset.gamma = 1.2;
    preset.shape = 3;
    preset.kind = 2;
    preset.valueForm = 1;
    return preset;
}

TEST(WindowLevelPreset, ComparesEveryMemberExactly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto shared = MakeVoiLut();
    const auto twin = MakeVoiLut(); // same contents, another object
    using Change = std::function<void(WindowLevelPreset&)>;
    struct Case {
        const char* what;
        Change left;
        Change right;
        bool equal;
    };
    // Numbers compare as IEEE doubles without tolerance: neighbouring doubles differ, +0 equals -0
    // and NaN equals nothing. LUT data counts by object, not by contents. A range counts by its
    // presence first: two absent ranges are equal whatever values they held, while a present 0 to
    // 0 differs from none.
    const Case cases[] = {
        {"unchanged", {}, {}, true},
        {"name differs in case", {}, [](WindowLevelPreset& p) { p.name = "abdomen"; }, false},
        {"name is a prefix", {}, [](WindowLevelPreset& p) { p.name = "Abdo"; }, false},
        {"both names empty", [](WindowLevelPreset& p) { p.name.clear(); }, [](WindowLevelPreset& p) { p.name.clear(); }, true},
        {"width next double", {}, [](WindowLevelPreset& p) { p.width = std::nextafter(p.width, 1e9); }, false},
        {"centre next double", {}, [](WindowLevelPreset& p) { p.centre = std::nextafter(p.centre, 1e9); }, false},
        {"gamma next double", {}, [](WindowLevelPreset& p) { p.gamma = std::nextafter(p.gamma, 0.0); }, false},
        {"width +0 and -0", [](WindowLevelPreset& p) { p.width = 0.0; }, [](WindowLevelPreset& p) { p.width = -0.0; }, true},
        {"NaN width", [&](WindowLevelPreset& p) { p.width = nan; }, [&](WindowLevelPreset& p) { p.width = nan; }, false},
        {"NaN centre", [&](WindowLevelPreset& p) { p.centre = nan; }, [&](WindowLevelPreset& p) { p.centre = nan; }, false},
        {"NaN gamma", [&](WindowLevelPreset& p) { p.gamma = nan; }, [&](WindowLevelPreset& p) { p.gamma = nan; }, false},
        {"NaN in a present range", [&](WindowLevelPreset& p) { p.SetRange(nan, 90); },
         [&](WindowLevelPreset& p) { p.SetRange(nan, 90); }, false},
        {"NaN in an absent range", [&](WindowLevelPreset& p) { p.SetRange(nan, 90); p.ClearRange(); }, {}, true},
        {"shape value", {}, [](WindowLevelPreset& p) { p.shapeValue = 51; }, false},
        {"shape", {}, [](WindowLevelPreset& p) { p.shape = 1; }, false},
        {"kind", {}, [](WindowLevelPreset& p) { p.kind = 3; }, false},
        {"value form", {}, [](WindowLevelPreset& p) { p.valueForm = 2; }, false},
        {"shared VOI LUT data", [&](WindowLevelPreset& p) { p.voiLutData = shared; },
         [&](WindowLevelPreset& p) { p.voiLutData = shared; }, true},
        {"equal but distinct VOI LUT data", [&](WindowLevelPreset& p) { p.voiLutData = shared; },
         [&](WindowLevelPreset& p) { p.voiLutData = twin; }, false},
        {"VOI LUT data against none", [&](WindowLevelPreset& p) { p.voiLutData = shared; }, {}, false},
        {"equal ranges", [](WindowLevelPreset& p) { p.SetRange(5, 95); }, [](WindowLevelPreset& p) { p.SetRange(5, 95); }, true},
        {"range upper next double", [](WindowLevelPreset& p) { p.SetRange(5, 95); },
         [](WindowLevelPreset& p) { p.SetRange(5, std::nextafter(95.0, 0.0)); }, false},
        {"range lower differs", [](WindowLevelPreset& p) { p.SetRange(5, 95); }, [](WindowLevelPreset& p) { p.SetRange(6, 95); }, false},
        {"cleared ranges of different values", [](WindowLevelPreset& p) { p.SetRange(5, 95); p.ClearRange(); },
         [](WindowLevelPreset& p) { p.SetRange(1, 2); p.ClearRange(); }, true},
        {"present against absent", [](WindowLevelPreset& p) { p.SetRange(0, 0); }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowLevelPreset left = Base();
        WindowLevelPreset right = Base();
        // An empty function means no change, and calling it would throw.
        if (c.left)
            c.left(left);
        if (c.right)
            c.right(right);
        // Both orders are tried, since a comparison that looked at the range or LUT data of one
        // side alone could pass in one order and fail in the other.
        EXPECT_EQ(left == right, c.equal);
        EXPECT_EQ(right == left, c.equal);
        EXPECT_EQ(left != right, !c.equal);
        EXPECT_EQ(right != left, !c.equal);
        // A preset holding a NaN differs even from itself.
        const bool hasNan = std::isnan(left.width) || std::isnan(left.centre) || std::isnan(left.gamma) ||
                            (left.range.present && (std::isnan(left.range.lower) || std::isnan(left.range.upper)));
        // A NaN in an absent range doesn't count towards hasNan, so such a copy must still equal
        // its source.
        const WindowLevelPreset copy = left;
        EXPECT_EQ(copy == left, !hasNan);
        EXPECT_EQ(copy != left, hasNan);
    }
}

TEST(WindowLevelPreset, DefaultsAndReset)
{
    const WindowLevelPreset fresh;
    EXPECT_EQ(fresh.kind, 9);
    EXPECT_EQ(fresh.valueForm, 1);
    EXPECT_EQ(fresh.gamma, 1.0);
    EXPECT_EQ(fresh.shape, 0u);
    EXPECT_FALSE(fresh.voiLutData);
    EXPECT_FALSE(fresh.range.present);
    EXPECT_EQ(fresh, WindowLevelPreset());

    WindowLevelPreset used = Base();
    used.voiLutData = MakeVoiLut();
    used.SetRange(1, 2);
    // Guards the check below: if the two were equal already, Reset could do nothing and still
    // pass.
    ASSERT_NE(used, fresh);
    used.Reset();
    EXPECT_EQ(used, fresh);

    used.SetName("Lung");
    EXPECT_EQ(used.name, "Lung");
    used.SetName(nullptr);
    EXPECT_EQ(used.name, "");
}

TEST(WindowLevelPreset, CopiesShareTheVoiLutData)
{
    WindowLevelPreset preset = Base();
    preset.voiLutData = MakeVoiLut();
    ImageDataLut::VoiLutData* data = preset.voiLutData.get();
    EXPECT_EQ(data->use_count(), 1);
    {
        // The copy adds a reference to the same object, taking the count from 1 to 2, and gives it
        // back when the block ends.
        const WindowLevelPreset copy(preset);
        EXPECT_EQ(copy.voiLutData.get(), data);
        EXPECT_EQ(data->use_count(), 2);
        EXPECT_EQ(copy, preset);
    }
    EXPECT_EQ(data->use_count(), 1);
    // Assigning through a second name is a self-assignment. Dropping the old reference before
    // taking the new one would bring the count to 0 and destroy the data.
    WindowLevelPreset& alias = preset;
    preset = alias; // the data stays alive through a self-assignment
    EXPECT_EQ(preset.voiLutData.get(), data);
    EXPECT_EQ(data->use_count(), 1);
    EXPECT_EQ(preset.voiLutData->GetExplanation(), "test");
}

TEST(WindowLevelPreset, ShapeNames)
{
    struct Case {
        std::uint32_t shape;
        const char* name;
        std::int32_t parsed; // what the name reads back as
    };
    // Shape 5 has a name that doesn't read back: Data parses to 0, just as an empty name does.
    // Shape 0 and numbers above 5 have the empty name.
    const Case cases[] = {{0, "", 0},         {1, "Linear", 1},    {2, "Exponential", 2}, {3, "Sigmoid", 3},
                          {4, "Histogram", 4}, {5, "Data", 0},     {6, "", 0},            {0xFFFFFFFF, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        EXPECT_STREQ(ImageData::ShapeName(c.shape), c.name);
        EXPECT_EQ(ImageData::ParseShapeName(c.name), c.parsed);
        WindowLevelPreset preset;
        preset.shape = c.shape;
        EXPECT_STREQ(preset.GetShapeName(), c.name);
    }
    // Names must match exactly: another case, added spaces, and shortened or extended forms give
    // 0.
    for (const char* text : {"linear", "LINEAR", "Linear ", " Sigmoid", "Sig", "Histograms"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ImageData::ParseShapeName(text), 0);
    }
}

TEST(WindowLevelPreset, PresetReferences)
{
    struct Case {
        const char* name;
        bool reference;
        long number;
    };
    // The prefix must stand at the start in this spelling. The number after it is read much as
    // strtol would: a leading space, a sign and leading zeros are fine and text behind the digits
    // is ignored, so %PRESET5 (Lung) gives 5. Without digits, or with a number too large for long,
    // the name is no reference.
    const Case cases[] = {
        {"%PRESET12", true, 12},  {"%PRESET1", true, 1},   {"%PRESET007", true, 7}, {"%PRESET-3", true, -3},
        {"%PRESET 4", true, 4},   {"%PRESET5 (Lung)", true, 5},
        {"%PRESET", false, 0},    {"%PRESETx", false, 0},  {"x%PRESET1", false, 0}, {" %PRESET1", false, 0},
        {"%preset1", false, 0},   {"%PRES", false, 0},     {"", false, 0},
        {"%PRESET99999999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No row yields -99, so a failed parse that wrote to the number would show.
        long number = -99;
        EXPECT_EQ(ImageData::ParsePresetNumber(c.name, number), c.reference);
        EXPECT_EQ(number, c.reference ? c.number : -99);
    }
}

TEST(WindowLevelPreset, RelativeWindowsRoundTrip)
{
    struct Case {
        double width;
        double centre;
        int direction;
        double absoluteWidth;
        double absoluteLevel;
        double relativeWidth; // worked by hand
        double relativeLevel;
    };
    // The relative width is 1 - width / base width, and the relative level is direction * (level -
    // base centre) / half the base width. For 200/240 on 400/40 that is 1 - 200 / 400 = 0.5 and
    // (240 - 40) / 200 = 1, or -1 with direction -1. A window wider than its base gives a negative
    // width: 1 - 1500 / 1000 = -0.5.
    const Case cases[] = {
        {400, 40, 1, 400, 40, 0, 0},      // the base window itself
        {400, 40, -1, 400, 40, 0, 0},
        {400, 40, 1, 200, 240, 0.5, 1},   // q = (240 - (-160)) / 200 = 2
        {400, 40, -1, 200, 240, 0.5, -1},
        {1000, 500, 1, 1500, 0, -0.5, -1},
        {2, 1, -1, 1, 0, 0.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "/" << c.centre << " dir " << c.direction << " -> "
                                        << c.absoluteWidth << "/" << c.absoluteLevel);
        WindowLevelPreset base = Base();
        base.width = c.width;
        base.centre = c.centre;
        // Absolute values go in and relative ones come out of the same two variables.
        double width = c.absoluteWidth;
        double level = c.absoluteLevel;
        ASSERT_TRUE(ImageData::GetRelativeWindow(width, level, base, c.direction));
        EXPECT_DOUBLE_EQ(width, c.relativeWidth);
        EXPECT_DOUBLE_EQ(level, c.relativeLevel);

        WindowLevelPreset target = Base();
        // A width and kind unlike those of the base show that the window is replaced while the
        // kind stays the target's own.
        target.width = 7;
        target.kind = 4;
        ASSERT_TRUE(ImageData::ApplyRelativeWindow(width, level, base, target, c.direction));
        EXPECT_DOUBLE_EQ(target.width, c.absoluteWidth);
        EXPECT_DOUBLE_EQ(target.centre, c.absoluteLevel);
        EXPECT_EQ(target.name, "");
        EXPECT_EQ(target.kind, 4); // only the window of a target changes
        EXPECT_EQ(target.shapeValue, 50);
    }
}

TEST(WindowLevelPreset, RelativeWindowsNeedAUsableBase)
{
    struct Case {
        const char* what;
        WindowLevelPreset base;
    };
    WindowLevelPreset automatic = Base();
    // Kind 6 is refused as a base although its width of 400 would do for the arithmetic.
    automatic.kind = 6;
    WindowLevelPreset flat = Base();
    flat.width = 0;
    const Case cases[] = {{"default preset", WindowLevelPreset()}, {"automatic subtraction window", automatic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double width = 100;
        double level = 10;
        EXPECT_FALSE(ImageData::GetRelativeWindow(width, level, c.base, 1));
        EXPECT_EQ(width, 100);
        EXPECT_EQ(level, 10);
        WindowLevelPreset target = Base();
        // A refusal must leave the whole target as it was, including the name that a successful
        // call clears.
        EXPECT_FALSE(ImageData::ApplyRelativeWindow(0.5, 0.5, c.base, target, 1));
        EXPECT_EQ(target, Base());
    }
    // A base without width has no relative window: it would not be a finite number.
    double width = 100;
    double level = 10;
    EXPECT_FALSE(ImageData::GetRelativeWindow(width, level, flat, 1));
    EXPECT_EQ(width, 100);
}

TEST(WindowLevelPreset, DataPresetsAreRelativeAlready)
{
    WindowLevelPreset data = Base();
    data.shape = 5;
    data.voiLutData = MakeVoiLut();
    struct Case {
        std::int32_t baseKind;
        double relativeWidth;
        std::int32_t kind;
        double width;
    };
    // Base kinds 0, 2 and 4 give a target of kind 4, and kinds 1 and 6 one of kind 5. A relative
    // width above 1 is cut, so 3 becomes 1, while a negative one passes.
    const Case cases[] = {{0, 0.25, 4, 0.25}, {2, 3, 4, 1}, {4, 1, 4, 1}, {1, -0.5, 5, -0.5}, {6, 0.5, 5, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseKind);
        data.kind = c.baseKind;
        WindowLevelPreset target;
        // Direction -1 doesn't flip the level here: 0.3 arrives as 0.3. The target also takes over
        // the base's LUT data and shape.
        ASSERT_TRUE(ImageData::ApplyRelativeWindow(c.relativeWidth, 0.3, data, target, -1));
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.width, c.width);
        EXPECT_EQ(target.centre, 0.3);
        EXPECT_EQ(target.name, "");
        EXPECT_EQ(target.voiLutData, data.voiLutData);
        EXPECT_EQ(target.shape, 5u);
    }
    // The base still has kind 6 from the last row, which would be refused without LUT data. Its
    // values pass through unchanged, but a width above 1 is refused here, where
    // ApplyRelativeWindow cuts it.
    double width = 0.5;
    double level = 0.25;
    EXPECT_TRUE(ImageData::GetRelativeWindow(width, level, data, 1));
    EXPECT_EQ(width, 0.5);
    EXPECT_EQ(level, 0.25);
    width = 1.5;
    EXPECT_FALSE(ImageData::GetRelativeWindow(width, level, data, 1));
}

}

/*
 * Checks window lookup tables entry by entry, against worked numbers, against related tables and
 * against pictures that DCMTK renders for the same window. A test fills a descriptor with input
 * range, output range, width, centre and shape, adjusts single fields and then calls GetLut, which
 * gives a shared table read through GetValue. Fields must be set before GetLut, as the table
 * reflects the descriptor at that moment. The extended grey colours are checked on their own first
 * and then serve as the reference for tables with 1530 as their largest output.
 */
#include "imagedata/ExtendedGreyTable.h"
#include "imagedata/WindowShapeLuts.h"

#include "tests/imagedata/DcmtkPhantom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace ImageDataLut;

// Works for linear, sigmoid and exponential descriptors alike because they share these field
// names. Shape factor, gamma, inversion and override keep their defaults until a test sets them.
template <class Descriptor>
Descriptor Window(int inputBits, double width, double centre, int outputBits = 8, int outputMax = 255)
{
    Descriptor descriptor;
    descriptor.inputBits = inputBits;
    descriptor.inputSamples = 1;
    descriptor.outputBits = outputBits;
    // An output maximum of 1530 with 8 bits means colours, packed as four samples into one entry.
    // With 16 bits the same maximum means plain levels in a single sample.
    descriptor.outputSamples = outputMax == 1530 && outputBits == 8 ? 4 : 1;
    descriptor.outputMax = outputMax;
    descriptor.width = width;
    descriptor.centre = centre;
    return descriptor;
}

// The count must come from the caller's knowledge of the table: reading too far does not fail but
// repeats the last entry.
std::vector<std::uint32_t> Entries(const utility::intrusive_ptr<Lut>& lut, std::uint32_t count)
{
    std::vector<std::uint32_t> entries(count);
    for (std::uint32_t i = 0; i < count; ++i)
        entries[i] = lut->GetValue(i);
    return entries;
}

using Check = std::function<void(const std::vector<std::uint32_t>&)>;

// Both ends are included, and last must be a valid index. A failed ASSERT leaves only this
// function, so the calling check goes on.
void ExpectRange(const std::vector<std::uint32_t>& entries, std::size_t first, std::size_t last, std::uint32_t value)
{
    for (std::size_t i = first; i <= last; ++i)
        ASSERT_EQ(entries[i], value) << "entry " << i;
}

TEST(WindowShapeLuts, TablesOfTellingWindows)
{
    struct Case {
        const char* what;
        utility::intrusive_ptr<Lut> lut;
        Check check;
    };
    // Width 256 at centre 128 covers 0 to 255 and maps each input to itself, which makes it a
    // handy base for the gamma and override cases: any departure from the identity comes from the
    // added field.
    auto identity = Window<LinearLutDescriptor>(8, 256, 128);
    auto threshold = Window<LinearLutDescriptor>(8, 1, 100.7);
    auto below = Window<LinearLutDescriptor>(8, 10, -1000);
    auto above = Window<LinearLutDescriptor>(8, 10, 5000);
    auto aboveInverted = above;
    aboveInverted.inverted = true;
    // The centre is cut to its integer part here too: 3.9 puts the threshold at 3, so entries 0 to
    // 2 are low.
    auto zeroWidth = Window<LinearLutDescriptor>(8, -5, 3.9);
    auto sigmoid = Window<SigmoidLutDescriptor>(8, 60, 100);
    sigmoid.shapeFactor = 1;
    auto flatSigmoid = Window<SigmoidLutDescriptor>(8, 60, 100);
    // The window covers 50 to 150. The sign of the shape factor picks the curve: negative for the
    // rise, positive for the fall.
    auto rise = Window<ExponentialLutDescriptor>(8, 100, 100);
    rise.shapeFactor = -1;
    auto fall = rise;
    fall.shapeFactor = 1;
    auto gamma = identity;
    gamma.gamma = 2;
    auto overrideOutside = identity;
    overrideOutside.overrideFirst = 300;
    overrideOutside.overrideLast = 400;
    overrideOutside.overrideValue = 7;
    auto overrideEnd = identity;
    overrideEnd.overrideFirst = 250;
    overrideEnd.overrideLast = 1000;
    overrideEnd.overrideValue = 7;
    // Copied after the override fields were filled in, so it differs from overrideEnd in the
    // inversion alone.
    auto overrideInverted = overrideEnd;
    overrideInverted.inverted = true;
    // Without the override, entry 0 of this inverted curve would be 254, so the expected 9 can
    // only come from the override.
    auto overrideSigmoid = sigmoid;
    overrideSigmoid.inverted = true;
    overrideSigmoid.overrideFirst = 0;
    overrideSigmoid.overrideLast = 0;
    overrideSigmoid.overrideValue = 9;
    auto wide16 = Window<LinearLutDescriptor>(16, 65536, 32768, 16, 65535);

    const Case cases[] = {
        {"linear width 256 centre 128 is the identity", identity.GetLut(),
         [](const auto& e) {
             for (std::size_t i = 0; i < 256; ++i)
                 ASSERT_EQ(e[i], i);
         }},
        {"width 1 is a threshold at the centre's integer part", threshold.GetLut(),
         [](const auto& e) {
             ExpectRange(e, 0, 99, 0);
             ExpectRange(e, 100, 255, 255);
         }},
        {"a negative width is a threshold too", zeroWidth.GetLut(),
         [](const auto& e) {
             ExpectRange(e, 0, 2, 0);
             ExpectRange(e, 3, 255, 255);
         }},
        {"centre far below: all high", below.GetLut(), [](const auto& e) { ExpectRange(e, 0, 255, 255); }},
        {"centre far above: all low", above.GetLut(), [](const auto& e) { ExpectRange(e, 0, 255, 0); }},
        {"centre far above, inverted: all high", aboveInverted.GetLut(),
         [](const auto& e) { ExpectRange(e, 0, 255, 255); }},
        {"sigmoid 1 at its centre is half", sigmoid.GetLut(),
         [](const auto& e) {
             EXPECT_EQ(e[100], 127u);
             EXPECT_EQ(e[0], 0u);
             EXPECT_EQ(e[255], 254u); // 255 / (1 + e^(-10.33)), truncated
         }},
        {"sigmoid without a shape value is the linear window", flatSigmoid.GetLut(),
         [&](const auto& e) { EXPECT_EQ(e, Entries(Window<LinearLutDescriptor>(8, 60, 100).GetLut(), 256)); }},
        {"exponential rise: 0 at the bottom, 0.8 M at the top", rise.GetLut(),
         [](const auto& e) {
             EXPECT_EQ(e[50], 0u);
             EXPECT_EQ(e[150], 204u); // 0.8 x 255
             EXPECT_EQ(e[0], 0u);
         }},
        {"exponential fall: 0.2 M at the bottom, M at the top", fall.GetLut(),
         [](const auto& e) {
             EXPECT_EQ(e[50], 50u); // 0.2 x 255 = 51, less the constant being a little above ln 9
             EXPECT_EQ(e[150], 255u);
             EXPECT_EQ(e[255], 255u);
         }},
        {"gamma 2 keeps the ends and lowers the middle", gamma.GetLut(),
         [](const auto& e) {
             EXPECT_EQ(e[0], 0u);
             EXPECT_EQ(e[255], 255u);
             EXPECT_EQ(e[128], 64u); // 255 (128.5 / 255)^2 = 64.75
             for (std::size_t i = 1; i < 250; ++i)
                 ASSERT_LT(e[i], i) << i;
         }},
        {"override beyond the table is ignored", overrideOutside.GetLut(),
         [](const auto& e) {
             for (std::size_t i = 0; i < 256; ++i)
                 ASSERT_EQ(e[i], i);
         }},
        {"override reaching past the end", overrideEnd.GetLut(),
         [](const auto& e) {
             EXPECT_EQ(e[249], 249u);
             ExpectRange(e, 250, 255, 7);
         }},
        {"override of an inverted window is limited to 0", overrideInverted.GetLut(),
         [](const auto& e) {
             EXPECT_EQ(e[249], 5u); // (255 - 0.5) - 249, truncated
             ExpectRange(e, 250, 255, 0);
         }},
        {"override of an inverted pure sigmoid keeps its value", overrideSigmoid.GetLut(),
         [](const auto& e) {
             EXPECT_EQ(e[0], 9u);
             EXPECT_EQ(e[100], 127u);
             EXPECT_EQ(e[255], 0u);
         }},
        {"16-bit window over the whole range", wide16.GetLut(),
         [](const auto& e) {
             EXPECT_EQ(e[0], 0u);
             EXPECT_EQ(e[65535], 65535u);
             EXPECT_EQ(e[32768], 32768u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These are ASSERTs because the reads below would otherwise go through a null pointer.
        ASSERT_TRUE(c.lut);
        ASSERT_NE(c.lut->GetTable(), nullptr);
        const std::uint32_t count = c.lut->GetDescriptor().GetEntryCount();
        c.check(Entries(c.lut, count));
        // Reads beyond the table give its last entry.
        EXPECT_EQ(c.lut->GetValue(count), c.lut->GetValue(count - 1));
        // The index 70000 lies beyond the 65536 entries of the 16-bit table as well as the 256 of
        // the others, so one number serves all cases.
        EXPECT_EQ(c.lut->GetValue(70000), c.lut->GetValue(count - 1));
    }
}

TEST(WindowShapeLuts, WindowsThatAreNotNumbersStillGiveTables)
{
    // A window from a broken data set shows as a flat table rather than as undefined values.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double width, centre, gamma;
        std::uint32_t entry; // every entry
    };
    // A width or centre that is not a number ends in a table of 255, a gamma that is not a number
    // in one of 0. The window of the gamma case is the identity, so its values would otherwise
    // rise from 0 to 255.
    const Case cases[] = {{"width", nan, 100, 1, 255}, {"centre", 100, nan, 1, 255}, {"gamma of a full window", 256, 128, nan, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto linear = Window<LinearLutDescriptor>(8, c.width, c.centre);
        linear.gamma = c.gamma;
        const auto lut = linear.GetLut();
        ASSERT_NE(lut->GetTable(), nullptr);
        // Entries 1 to 254 are checked; the two end entries are left open.
        for (std::uint32_t i = 1; i < 255; ++i)
            ASSERT_EQ(lut->GetValue(i), c.entry) << i;
        auto sigmoid = Window<SigmoidLutDescriptor>(8, c.width, c.centre);
        sigmoid.shapeFactor = 0.5;
        sigmoid.gamma = c.gamma;
        // For the sigmoid only the range is required: whatever the curve yields, no entry may
        // exceed the output maximum of 255.
        for (const std::uint32_t entry : Entries(sigmoid.GetLut(), 256))
            ASSERT_LE(entry, 255u);
    }
}

TEST(WindowShapeLuts, InvertedCurvesMirrorTheirTables)
{
    struct Case {
        const char* what;
        LutKind kind;
        double shape;
    };
    const Case cases[] = {{"linear", LutKind::Linear, 0},         {"sigmoid 0.5", LutKind::Sigmoid, 0.5},
                          {"sigmoid 1", LutKind::Sigmoid, 1},     {"sigmoid -0.3", LutKind::Sigmoid, -0.3},
                          {"exponential 0.5", LutKind::Exponential, 0.5}, {"exponential -2", LutKind::Exponential, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The explicit return type is needed because the descriptors are of different types, while
        // the tables are all handed on as the common Lut pointer.
        const auto make = [&](bool inverted) -> utility::intrusive_ptr<Lut> {
            if (c.kind == LutKind::Linear) {
                auto d = Window<LinearLutDescriptor>(8, 90, 120);
                d.inverted = inverted;
                return d.GetLut();
            }
            if (c.kind == LutKind::Sigmoid) {
                auto d = Window<SigmoidLutDescriptor>(8, 90, 120);
                d.shapeFactor = c.shape;
                d.inverted = inverted;
                return d.GetLut();
            }
            // Reached for the exponential kind, the only one left in the case list.
            auto d = Window<ExponentialLutDescriptor>(8, 90, 120);
            d.shapeFactor = c.shape;
            d.inverted = inverted;
            return d.GetLut();
        };
        const auto normal = Entries(make(false), 256);
        const auto inverted = Entries(make(true), 256);
        // One level of difference is allowed because both tables drop fractions. At the centre of
        // a sigmoid both curves are at 127.5 and store 127, while the exact mirror of 127 would be
        // 128.
        for (std::size_t i = 0; i < 256; ++i)
            ASSERT_LE(std::abs(static_cast<int>(inverted[i]) - (255 - static_cast<int>(normal[i]))), 1) << i;
    }
}

TEST(WindowShapeLuts, ExtendedGreyColours)
{
    const std::uint32_t* normal = ExtendedGreyTable::GetColours(false);
    const std::uint32_t* inverted = ExtendedGreyTable::GetColours(true);
    EXPECT_EQ(normal[0], 0u);
    // Five colours lie between one grey and the next, each raising one or two of the three bytes
    // by one. Six steps for each of 255 greys give 1530 as the highest level.
    EXPECT_EQ(normal[1], 0x010000u);
    EXPECT_EQ(normal[2], 0x000001u);
    EXPECT_EQ(normal[3], 0x000100u);
    EXPECT_EQ(normal[4], 0x010100u);
    EXPECT_EQ(normal[5], 0x000101u);
    EXPECT_EQ(normal[6], 0x010101u);
    EXPECT_EQ(normal[1530], 0xFFFFFFu);
    EXPECT_EQ(inverted[0], 0xFFFFFFu);
    EXPECT_EQ(inverted[1], 0xFEFFFFu);
    EXPECT_EQ(inverted[1530], 0u);
    // Level 3 shows the exception of the inverted half: it is 0xFFFEFF, with one byte lowered,
    // whereas normal[1527] is 0xFEFFFE, with two. Level 1 follows the rule: normal[1529] is
    // 0xFEFFFF.
    for (std::uint32_t level = 0; level < kExtendedGreyLevels; ++level) {
        SCOPED_TRACE(level);
        // Greys every sixth level, and never a byte more than one away from the grey below.
        const std::uint32_t k = level / 6;
        const std::uint32_t entry = normal[level];
        // The subtraction is unsigned, so a byte below the grey k wraps to a huge number and fails
        // too. Each byte must therefore be k or k + 1.
        for (int shift : {0, 8, 16})
            ASSERT_LE((entry >> shift & 0xFF) - std::min(k, 255u), 1u);
        ASSERT_EQ(entry >> 24, 0u);
        // The inverted half reads the normal half backwards except where one byte is lowered
        // instead of two.
        if (level % 6 != 3)
            ASSERT_EQ(inverted[level], normal[1530 - level]);
        else
            ASSERT_EQ(inverted[level], (255 - k) * 0x010101u - 0x000100u);
    }
}

TEST(WindowShapeLuts, ExtendedGreyTablesRiseThroughTheLevels)
{
    auto descriptor = Window<LinearLutDescriptor>(8, 256, 128, 8, 1530);
    const auto lut = descriptor.GetLut();
    ASSERT_NE(lut->GetTable(), nullptr);
    // The first table is still read below as the normal one, so changing the descriptor now must
    // not alter a table already handed out.
    descriptor.inverted = true;
    const auto inverted = descriptor.GetLut();
    for (std::uint32_t i = 0; i < 256; ++i) {
        // s = 6, t = 0.5: input i shows level 6i, the grey i.
        ASSERT_EQ(lut->GetValue(i), i * 0x010101u) << i;
        ASSERT_EQ(inverted->GetValue(i), (255 - i) * 0x010101u) << i;
    }
    // A 16-bit grey table keeps the levels for a later colour table.
    auto levels = Window<LinearLutDescriptor>(8, 256, 128, 16, 1530);
    const auto levelLut = levels.GetLut();
    for (std::uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(levelLut->GetValue(i), 6 * i) << i;
    // The override of a colour table takes the colour of its level, raised to gamma for a
    // linear window.
    descriptor.inverted = false;
    // Override level 765 is half of 1530. Gamma 2 turns it into 1530 x 0.5^2 = 382.5, cut to 382,
    // and the entry takes the colour of that level.
    descriptor.overrideFirst = 10;
    descriptor.overrideLast = 10;
    descriptor.overrideValue = 765;
    descriptor.gamma = 2;
    EXPECT_EQ(descriptor.GetLut()->GetValue(10), ExtendedGreyTable::GetColours(false)[382]);
}

// The toolkit's linear window rounds its own way; the tables agree within one grey level.
void ExpectWithinOneLevel(const std::vector<std::uint8_t>& rendered, const utility::intrusive_ptr<Lut>& lut)
{
    // An empty picture would pass the loop without a single comparison.
    ASSERT_FALSE(rendered.empty());
    int worst = 0;
    for (std::size_t value = 0; value < rendered.size(); ++value) {
        // The rendered ramp is indexed by input value, just like the table. Both sides become int
        // before subtracting, since an unsigned difference could not go below zero.
        const int difference = std::abs(static_cast<int>(lut->GetValue(static_cast<std::uint32_t>(value))) -
                                        static_cast<int>(rendered[value]));
        worst = std::max(worst, difference);
        ASSERT_LE(difference, 1) << "value " << value;
    }
    // Reached only when the whole table agreed, so the recorded figure is 0 or 1. A later case of
    // the same test replaces it, as the key stays the same.
    testing::Test::RecordProperty("worst", worst);
}

TEST(WindowShapeLuts, LinearWindowsAgreeWithTheToolkit)
{
    struct Case {
        int bits;
        double centre;
        double width;
        bool inverted;
    };
    // The rows include centres outside the input range, such as -5000 and 90000, a window wider
    // than the range, fractional centres and the narrow width 2. Pure thresholds of width 1 are
    // covered by the table cases above.
    const Case cases[] = {
        {16, 32768, 65536, false}, {16, 1000, 2, false},   {16, 1000.5, 17, false}, {16, 40000, 300, true},
        {16, -5000, 400, false},   {16, 90000, 400, false}, {16, 12000, 100000, true}, {16, 0, 1000, false},
        {8, 128, 256, false},      {8, 30, 11, false},     {8, 200.25, 40, true},    {8, 300, 10, false},
        {8, -10, 30, true},
    };
    // The ramps are made once and shared by the cases; the window is set on the image for each
    // rendering.
    const auto phantom16 = qvtest::MakeRampPhantom(16);
    const auto phantom8 = qvtest::MakeRampPhantom(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << "-bit, centre " << c.centre << ", width " << c.width
                                        << (c.inverted ? ", inverted" : ""));
        // The function answers false as soon as the toolkit refuses a setting, so a picture with
        // the wrong window is not mistaken for a good one. Reverse polarity is the counterpart of
        // the inverted descriptor.
        const auto rendered = qvtest::RenderPhantom(c.bits == 16 ? *phantom16 : *phantom8, [&](DicomImage& image) {
            return image.setWindow(c.centre, c.width) != 0 &&
                   image.setPolarity(c.inverted ? EPP_Reverse : EPP_Normal) != 0;
        });
        auto descriptor = Window<LinearLutDescriptor>(c.bits, c.width, c.centre);
        descriptor.inverted = c.inverted;
        ExpectWithinOneLevel(rendered, descriptor.GetLut());
    }
}

TEST(WindowShapeLuts, SigmoidWindowsAgreeWithTheToolkit)
{
    struct Case {
        int bits;
        double centre;
        double width;
    };
    // The widths 50 and 7 give steep curves, where a small shift of the centre would show as more
    // than one level.
    const Case cases[] = {{16, 32768, 20000}, {16, 1000, 300}, {16, 60000, 50}, {8, 128, 100}, {8, 40, 7}};
    const auto phantom16 = qvtest::MakeRampPhantom(16);
    const auto phantom8 = qvtest::MakeRampPhantom(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << "-bit, centre " << c.centre << ", width " << c.width);
        const auto rendered = qvtest::RenderPhantom(c.bits == 16 ? *phantom16 : *phantom8, [&](DicomImage& image) {
            return image.setVoiLutFunction(EFV_Sigmoid) != 0 && image.setWindow(c.centre, c.width) != 0;
        });
        auto descriptor = Window<SigmoidLutDescriptor>(c.bits, c.width, c.centre);
        // Factor 1 is the pure sigmoid, the curve the toolkit draws. With centre 1000 and width
        // 300, input 1075 gives 255 / (1 + e^-1), about 186.
        descriptor.shapeFactor = 1; // shape value 100
        ExpectWithinOneLevel(rendered, descriptor.GetLut());
    }
}

}

// The instruction loop, coordinates, colours, palettes, variables and sub-program calls of style
// programs, with values worked by hand.
#include "ui/controls/CSkinnedControlRenderer.h"

#include "tests/ui/controls/StyleBytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using styletest::Grey;
using styletest::High;
using styletest::Program;
using styletest::RunOn;
using styletest::White;
using styletest::Wide;

}

// Coordinate words fall into ranges: from 0xFC00 relative to the width, from 0xF800 to 0xFBFF
// relative to the height, from 0x1000 to 0x3BFF relative to a variable. The other words tested
// here stand for themselves.
TEST(StyleCoordinates, ResolveAgainstTheReferenceSizeAndTheVariables)
{
    CSkinnedControlRenderer renderer;
    // User variables 1 and 16 are the two ends of the user range, so the cases cover its first and
    // last blocks of words.
    renderer.SetVariable(1, 100);
    renderer.SetVariable(16, 7);
    struct Case {
        WORD word;
        int width;
        int height;
        // Results are 16-bit words, so negative sums wrap: 100 - 256 = -156 reads as 65380.
        WORD expected;
    };
    // 0xFFFE is the width itself and 0xFBFE the height. A variable owns 512 words with offset 0 in
    // their middle: 0x1D00 - 0x1000 = 3328 = 6 x 512 + 256, thus slot 6, user variable 1, offset
    // 0. 0x1DFF adds 255 to its 100.
    const Case cases[] = {
        {0xFFFE, 17, 9, 17},
        {0xFFFD, 17, 9, 16},
        {0xFFFF, 17, 9, 18},
        {0xFC00, 17, 9, static_cast<WORD>(17 - 1022)},
        {0xFC00, 5, 9, 64519},        // 5 - 1022 below zero
        {0xFBFE, 17, 9, 9},
        {0xFBFF, 17, 9, 10},
        {0xF800, 17, 30, static_cast<WORD>(30 - 1022)},
        {0x1D00, 17, 9, 100},                          // user variable 1, offset 0
        {0x1C00, 17, 9, static_cast<WORD>(100 - 256)}, // offset -256
        {0x1DFF, 17, 9, 355},                          // offset +255
        {0x3B00, 17, 9, 7},                            // user variable 16
        {0x1100, 17, 9, 0},                            // W / 2, zero before any load
        {0x0FFF, 17, 9, 0x0FFF},                       // literals around the variable range
        {0x3C00, 17, 9, 0x3C00},
        {42, 17, 9, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word << " against " << std::dec << c.width);
        EXPECT_EQ(renderer.ResolveCoordinate(c.word, c.width, c.height), c.expected);
    }
}

// User variable n is kept in slot n + 5, so 1 to 16 occupy slots 6 to 21. An index outside that
// range, or a value of 1024 and above, is ignored without an error.
TEST(StyleVariables, SetVariableKeepsOnlyUserVariablesBelow1024)
{
    CSkinnedControlRenderer renderer;
    struct Case {
        int index;
        WORD value;
        // A slot number, not a user index. Index 0 is checked at slot 5, where it would land if it
        // were let through; index 17 is checked at slot 21, the last one, which must stay
        // untouched.
        int variable;   // the variable to look at
        std::int16_t expected;
    };
    // The bound applies to the value after it is resolved as a coordinate: Wide(1) is a
    // width-relative word and passes as 0 + 1 = 1.
    const Case cases[] = {
        {1, 1023, 6, 1023},   {16, 5, 21, 5},   {1, 1024, 6, 0},  {0, 5, 5, 0},
        {17, 5, 21, 0},       {2, Wide(1), 7, 1},  // W is 0 before any load
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " value " << c.value);
        // Each case gets its own renderer, because a slot filled by an earlier case would hide an
        // ignored assignment.
        CSkinnedControlRenderer fresh;
        fresh.SetVariable(c.index, c.value);
        EXPECT_EQ(fresh.Variable(c.variable), c.expected);
    }
    // SETVAR follows the same rule inside a program and never fails.
    EXPECT_TRUE(RunOn(renderer, Program().SetVar(3, 300).SetVar(4, 2000).SetVar(0, 1).SetVar(3, 0x2100 + 12)));
    EXPECT_EQ(renderer.Variable(8), 312);   // user variable 3 (word 0x2100) plus 12
    EXPECT_EQ(renderer.Variable(9), 0);
}

// A colour word is either a key into the table or, from 0xFE00 up, a white or grey encoded in the
// word. The steps build on one another, as reading a key can change the table.
TEST(StyleColors, ReferencesAndTheColourTable)
{
    CSkinnedControlRenderer renderer;
    renderer.SetColor(5, 0x80102030u, true);
    EXPECT_EQ(renderer.ResolveColor(5), 0x80102030u);
    EXPECT_EQ(renderer.ResolveColor(White(0x40)), 0x40FFFFFFu);
    EXPECT_EQ(renderer.ResolveColor(Grey(100)), 0xFF646464u);
    // 0xFDFF is the highest word that is still a table key; unset, it reads as transparent black.
    EXPECT_EQ(renderer.ResolveColor(0xFDFF), 0u);

    // Without overwrite a present key stays; keys of 0xFE00 and above are references only.
    ASSERT_TRUE(RunOn(renderer, Program()
                                  .SetColor(false, 5, 1, 2, 3, 4)
                                  .Record(2, {1, 6, 0x1FF, 0x102, 3, 0xFF})   // low bytes only
                                  .SetColor(false, 0xFE00, 9, 9, 9, 9)
                                  .SetColor(true, 0xFFFF, 9, 9, 9, 9)));
    EXPECT_EQ(renderer.ResolveColor(5), 0x80102030u);
    EXPECT_EQ(renderer.ResolveColor(6), 0xFFFF0203u);
    // Looks into the table directly, because ResolveColor would take these words as references and
    // give a colour whether or not an entry had been stored.
    EXPECT_EQ(renderer.Colors().count(0xFE00), 0u);
    EXPECT_EQ(renderer.Colors().count(0xFFFF), 0u);

    // An unset key reads as transparent black and is then set, so a default no longer lands.
    EXPECT_EQ(renderer.ResolveColor(7), 0u);
    ASSERT_TRUE(RunOn(renderer, Program().SetColor(false, 7, 10, 20, 30, 255)));
    EXPECT_EQ(renderer.ResolveColor(7), 0u);
    ASSERT_TRUE(RunOn(renderer, Program().SetColor(true, 7, 10, 20, 30, 255)));
    EXPECT_EQ(renderer.ResolveColor(7), 0xFF0A141Eu);
}

// Each channel, alpha included, is (c1 x weight1 + c2 x weight2) / 255, truncated and then held at
// 255. The weights need not add up to 255.
TEST(StyleColors, MixColorWeighsAndClampsEachChannel)
{
    struct Case {
        const char* what;
        std::uint32_t first;   // table key 1
        WORD second;
        WORD weight1;
        WORD weight2;
        std::uint32_t expected;
    };
    // In the clamped case 128 x 200 + 255 x 200 = 76600, divided by 255 gives 300, which is cut to
    // 255. In the last one 255 x 128 / 255 = 128 appears in all four channels, as the mix does not
    // premultiply.
    const Case cases[] = {
        // A surface darkened with opaque black: 200 x 39 / 255 = 30, 100 x 39 / 255 = 15, ...
        {"darkened surface", 0xFFC86432u, Grey(0), 39, 216, 0xFF1E0F07u},
        {"weights above 255 clamp", 0xFF808080u, Grey(255), 200, 200, 0xFFFFFFFFu},
        {"half of clear white", 0x00000000u, White(255), 0, 128, 0x80808080u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinnedControlRenderer renderer;
        renderer.SetColor(1, c.first, true);
        // The result goes to 0xFDFF, the last key the table accepts, so the test also covers that
        // edge.
        ASSERT_TRUE(RunOn(renderer, Program().MixColor(true, 0xFDFF, 1, c.second, c.weight1, c.weight2)));
        EXPECT_EQ(renderer.ResolveColor(0xFDFF), c.expected) << std::hex << renderer.ResolveColor(0xFDFF);
    }
}

// Builds palettes from no stop, one stop and two stops. Stops stay in the renderer after
// MakePalette and between runs, so ClearStops is needed before a new set.
TEST(StylePalettes, MakePaletteFromStops)
{
    CSkinnedControlRenderer renderer;
    renderer.SetColor(1, 0xC86400C8u, true);   // (200, 100, 0, 200)
    renderer.SetColor(2, 0x64C8FF00u, true);   // (100, 200, 255, 0)
    ASSERT_TRUE(RunOn(renderer, Program().ClearStops().MakePalette(10)));
    // With no stops the palette still exists, with all entries clear.
    EXPECT_EQ(renderer.GetPalette(10), CSkinnedControlRenderer::Palette{});

    ASSERT_TRUE(RunOn(renderer, Program().Stop(10, 1).MakePalette(11)));
    // One stop gives no slope to work with: only its own entry is filled and the others stay
    // clear.
    CSkinnedControlRenderer::Palette single{};
    single[10] = 0xC86400C8u;
    EXPECT_EQ(renderer.GetPalette(11), single);

    // Stops 36 and 240: d = 204; entry e takes c36 + (c240 - c36) x (e - 36) / 204, truncated
    // toward zero, then clamped.
    // A position is the operand's low byte: 0x124 is 36.
    ASSERT_TRUE(RunOn(renderer, Program().ClearStops().Stop(240, 2).Stop(0x124, 1).MakePalette(12)));
    ASSERT_EQ(renderer.Stops().size(), 2u);
    EXPECT_EQ(renderer.Stops().begin()->first, 36);
    const auto& palette = renderer.GetPalette(12);
    struct Probe {
        int entry;
        std::uint32_t expected;
    };
    // The line through the stops is carried on beyond them, which is why entries 0 and 255 differ
    // from the stop colours and need clamping. Colours stay straight: entry 240 has green 255 at
    // alpha 100.
    const Probe probes[] = {
        // entry 0, t = -36: alpha 200 + 17, red 100 - 17, green 0 - 45 -> 0, blue 200 + 35
        {0, 0xD95300EBu},
        {36, 0xC86400C8u},
        {138, 0x96967F64u},   // t = 102: 200 - 50, 100 + 50, 127, 200 - 100
        {240, 0x64C8FF00u},
        // t = 219: 200 - 107, 100 + 107, 273 -> 255, 200 - 214 -> 0
        {255, 0x5DCFFF00u},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.entry);
        EXPECT_EQ(palette[static_cast<std::size_t>(probe.entry)], probe.expected)
            << std::hex << palette[static_cast<std::size_t>(probe.entry)];
    }
}

// An entry whose red, green and blue are equal is replaced by the map's colour at that grey level
// and keeps its own alpha. Other entries are copied unchanged.
TEST(StylePalettes, RemapRecoloursGreyEntriesOnly)
{
    CSkinnedControlRenderer renderer;
    renderer.SetColor(20, 0x800A0A0Au, true);   // grey 10 at alpha 128
    renderer.SetColor(21, 0xFFFA0000u, true);
    renderer.SetColor(22, 0x40010203u, true);
    // Palette 1 runs from a half-transparent grey 10 to an opaque red. Palette 2, the map, has a
    // colour at entry 10 only, with an alpha of 0x40 that must not appear in the result.
    ASSERT_TRUE(RunOn(renderer, Program()
                                  .ClearStops().Stop(0, 20).Stop(255, 21).MakePalette(1)
                                  .ClearStops().Stop(10, 22).MakePalette(2)
                                  .RemapPalette(3, 1, 2)));
    const auto& remapped = renderer.GetPalette(3);
    // Entry 128 is compared with palette 1 here, before the in-place remap further down rewrites
    // that palette.
    const auto& source = renderer.GetPalette(1);
    EXPECT_EQ(remapped[0], 0x80010203u);   // source alpha, map[10]'s colour
    EXPECT_EQ(remapped[255], 0xFFFA0000u); // not grey: kept
    EXPECT_EQ(remapped[128], source[128]);
    // Guards the line above: entry 128 must really not be grey, or its being kept would prove
    // nothing. Its red is 10 + 120 = 130 and its blue 10 - 5 = 5.
    EXPECT_NE(source[128] & 0xFFu, (source[128] >> 16) & 0xFFu);

    // In place, and refused without a source or a map.
    EXPECT_TRUE(RunOn(renderer, Program().RemapPalette(1, 1, 2)));
    EXPECT_EQ(renderer.GetPalette(1)[0], 0x80010203u);
    // A source or map that was never made is an error, whereas a bitmap blend creates the palette
    // it lacks.
    EXPECT_FALSE(RunOn(renderer, Program().RemapPalette(4, 9, 2)));
    EXPECT_FALSE(RunOn(renderer, Program().RemapPalette(4, 1, 9)));
}

// The true flag makes MakePalette interpolate in hue, lightness and saturation instead of by
// channel.
TEST(StylePalettes, HlsFormRoundTripsColoursAndInterpolatesHue)
{
    // The list includes a grey, white and black, which have no hue of their own and must still
    // come back as they were, and one colour with a low alpha.
    const std::uint32_t colours[] = {0xFFC86432u, 0xFF0AC81Eu, 0xFF808080u, 0xFF0000FFu, 0x40FFFFFFu, 0xFF000000u};
    for (const std::uint32_t colour : colours) {
        SCOPED_TRACE(testing::Message() << std::hex << colour);
        CSkinnedControlRenderer renderer;
        renderer.SetColor(1, colour, true);
        // Both stops hold the same colour, so entries at the ends and in between must all equal
        // it, and only the conversion there and back can alter them.
        ASSERT_TRUE(RunOn(renderer, Program().Stop(0, 1).Stop(255, 1).MakePalette(5, true)));
        for (const int entry : {0, 77, 255}) {
            const std::uint32_t got = renderer.GetPalette(5)[static_cast<std::size_t>(entry)];
            for (const int shift : {0, 8, 16, 24})
                EXPECT_NEAR(static_cast<int>(got >> shift & 0xFF), static_cast<int>(colour >> shift & 0xFF), 1)
                    << entry;
        }
    }
    // Red to blue through the hues: green in the middle, where the channels would give purple.
    CSkinnedControlRenderer renderer;
    renderer.SetColor(1, 0xFFFF0000u, true);
    renderer.SetColor(2, 0xFF0000FFu, true);
    ASSERT_TRUE(RunOn(renderer, Program().Stop(0, 1).Stop(255, 2).MakePalette(5, true)));
    // Entry 128 lies about halfway from red at 0 degrees to blue at 240, near green at 120.
    // Interpolating by channel would leave green at 0 there.
    const std::uint32_t middle = renderer.GetPalette(5)[128];
    EXPECT_GT((middle >> 8) & 0xFF, 240u) << std::hex << middle;
    EXPECT_LT((middle >> 16) & 0xFF, 10u);
}

// A program may end with END or by running out exactly between two records. END must be the last
// thing in it, and a partial record or an unknown opcode fails the run.
TEST(StyleProgramLoop, RecordsAndTheirEnds)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool succeeds;
    };
    const auto bytes = [](const Program& program) { return program.Get(); };
    auto stray = Program().ClearStops().Get();
    // One byte after a complete record is too short for an opcode word, so the loop must not take
    // it for a clean end.
    stray.push_back(0);
    auto missingOperand = Program().SetColor(true, 1, 2, 3, 4, 5).Get();
    // Cuts off the last 16-bit operand, leaving an otherwise valid record one word short.
    missingOperand.resize(missingOperand.size() - 2);
    const Case cases[] = {
        {"empty", {}, true},
        {"END alone", bytes(Program().End()), true},
        {"off the end without END", bytes(Program().ClearStops().SetVar(1, 1)), true},
        {"a stray byte", stray, false},
        {"END followed by a word", bytes(Program().End().ClearStops()), false},
        {"END followed by END", bytes(Program().End().End()), false},
        {"an opcode without operands at the end", bytes(Program().ClearStops().Word(5)), false},
        {"a missing operand word", missingOperand, false},
        {"reserved opcode 1", bytes(Program().Word(1).End()), false},
        {"opcode 15", bytes(Program().Word(15).End()), false},
        {"opcode 0xFFFF", bytes(Program().Word(0xFFFF).End()), false},
        {"NAME of a missing bitmap", bytes(Program().Name(3, "X")), false},
        {"NAME without terminator", bytes(Program().NewBitmaps(3, 1, 1, 1).Word(12).Word(3).Word(0x4141)), false},
        {"NAME with an empty name", bytes(Program().NewBitmaps(3, 1, 1, 1).Name(3, "")), false},
        // An odd-length name leaves the next record at an odd offset.
        {"NAME then a record at an odd offset", bytes(Program().NewBitmaps(3, 1, 1, 1).Name(3, "ABC").SetVar(1, 9)),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinnedControlRenderer renderer;
        // Passes the raw bytes so that broken lengths reach the loop as they are. For the empty
        // case data() may be null, which has to be accepted together with size 0.
        EXPECT_EQ(renderer.RunProgram(c.bytes.data(), c.bytes.size()), c.succeeds);
    }
    CSkinnedControlRenderer renderer;
    const auto odd = bytes(Program().NewBitmaps(3, 1, 1, 1).Name(3, "ABC").SetVar(1, 9));
    ASSERT_TRUE(renderer.RunProgram(odd.data(), odd.size()));
    // Success alone would not show that the record after the name was read from the right place;
    // the value 9 in slot 6, user variable 1, does.
    EXPECT_EQ(renderer.Variable(6), 9);
}

namespace {

// Sub-programs by name and number, and chains that nest to and past the depth bound.
std::vector<platform::PackResource> CallResources()
{
    using styletest::StyleResource;
    using styletest::SubProgram;
    std::vector<platform::PackResource> resources;
    resources.push_back(StyleResource(L"SET_ONE", SubProgram(Program().SetColor(true, 1, 1, 1, 1, 1).End())));
    resources.push_back(StyleResource(L"STOPS_ONLY", SubProgram(Program().ClearStops().End())));
    // Goes with STOPS_ONLY, the accepted counterpart: a program of END alone is valid when run
    // directly, but as a sub-program it is refused as too short.
    resources.push_back(StyleResource(L"END_ONLY", SubProgram(Program().End())));
    resources.push_back(StyleResource(L"WRONG_SIGNATURE", styletest::Style({1, 1, 1}, Program().End())));
    resources.push_back(StyleResource(L"FAILING", SubProgram(Program().Word(1))));
    // Calls itself without any condition, so only the depth bound can end it.
    resources.push_back(StyleResource(L"SELF", SubProgram(Program().Call("SELF"))));
    resources.push_back(StyleResource(7, SubProgram(Program().SetColor(true, 7, 7, 7, 7, 7))));
    resources.push_back(StyleResource(300, SubProgram(Program().SetColor(true, 3, 3, 3, 3, 3))));
    // CHAIN_k calls CHAIN_(k+1) up to CHAIN_9, which sets a colour.
    for (int k = 1; k <= 9; ++k) {
        Program body;
        // A program holds the name in narrow characters while the resource is registered under a
        // wide one, hence the two conversions. The bodies carry no END and finish by running out.
        if (k < 9)
            body.Call("CHAIN_" + std::to_string(k + 1));
        else
            body.SetColor(true, 9, 9, 9, 9, 9);
        resources.push_back(StyleResource(L"CHAIN_" + std::to_wstring(k), SubProgram(body)));
    }
    return resources;
}

}

// A called sub-program works on the same renderer as its caller, so what it sets can be read after
// the run. Failure in a sub-program is passed up and fails the whole run.
TEST(StyleCalls, SubProgramsRunOnTheCallersState)
{
    const styletest::CurrentModule module(CallResources());
    struct Case {
        const char* what;
        Program program;
        bool succeeds;
        // 0xFFFF can mean none because it is never a table key.
        WORD setKey;   // a colour the call sets, 0xFFFF for none
    };
    // Calling CHAIN_2 nests through CHAIN_9, eight levels, and is accepted; starting at CHAIN_1
    // makes nine and fails. In the last case the letters run to the end of the program with no
    // zero to close the name.
    const Case cases[] = {
        {"by name", Program().Call("SET_ONE").End(), true, 1},
        {"names compare without case", Program().Call("set_One"), true, 1},
        {"by number below 256", Program().CallId(7).End(), true, 7},
        // A word above 255 followed by a zero word is a number too.
        {"by number with the zero word after it", Program().CallId(300).End(), true, 3},
        {"signature and a record", Program().Call("STOPS_ONLY"), true, 0xFFFF},
        {"signature and END alone is too short", Program().Call("END_ONLY"), false, 0xFFFF},
        {"a style is no sub-program", Program().Call("WRONG_SIGNATURE"), false, 0xFFFF},
        {"missing", Program().Call("NOT_THERE"), false, 0xFFFF},
        {"missing number", Program().CallId(8), false, 0xFFFF},
        {"a failing sub-program fails its caller", Program().Call("FAILING").SetVar(1, 1), false, 0xFFFF},
        {"calling itself stops at the depth bound", Program().Call("SELF"), false, 0xFFFF},
        {"eight deep", Program().Call("CHAIN_2"), true, 9},
        {"nine deep", Program().Call("CHAIN_1"), false, 0xFFFF},
        {"a name running off the program", Program().Word(14).Word(0x4141).Word(0x4141), false, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh renderer keeps a colour set by an earlier case from passing for the effect of
        // this one.
        CSkinnedControlRenderer renderer;
        EXPECT_EQ(RunOn(renderer, c.program), c.succeeds);
        if (c.setKey != 0xFFFF) {
            // An unset key reads as 0 and the colours set by the sub-programs are not 0, so any
            // other value shows that the call took effect.
            EXPECT_NE(renderer.ResolveColor(c.setKey), 0u);
        }
    }
}

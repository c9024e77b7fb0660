// Damaged style resources: every truncation and a bounded run of random changes to the bytes of a
// button style and its sub-programs load or fail; the sanitizer build checks that nothing is read
// outside them.
#include "ui/controls/CSkinnedControlRenderer.h"

#include "tests/ui/controls/ButtonStyle.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using styletest::Bytes;
using styletest::Program;

bool ButtonStyleLoadsFrom(std::vector<platform::PackResource> resources)
{
    const styletest::CurrentModule module(std::move(resources));
    CSkinnedControlRenderer renderer;
    return renderer.Load(styletest::kButtonStyle, false);
}

// The button's two sub-programs as one program after the work bitmaps a load makes, run on a
// loaded renderer from an allocation of its exact size.
Bytes FlatButtonProgram()
{
    Bytes flat = Program().NewBitmaps(0xFFFD, 0xFFFF, 0xFFFF, 3).Get();
    for (const Program& part : {styletest::ButtonColors(), styletest::ButtonDrawing()}) {
        Bytes bytes = part.Get();
        bytes.resize(bytes.size() - 2);   // without its END
        flat.insert(flat.end(), bytes.begin(), bytes.end());
    }
    return flat;
}

void Mutate(Bytes& bytes, std::mt19937& random)
{
    // Words that sit on the edges of the encodings are likelier to find a fault than any byte.
    static constexpr std::uint16_t kEdges[] = {0x0000, 0x0001, 0x00FF, 0x03FF, 0x0400, 0x0401, 0x0FFF, 0x1000,
                                               0x3BFF, 0x3C00, 0xF7FF, 0xF800, 0xFBFE, 0xFC00, 0xFDFF, 0xFE00,
                                               0xFFFD, 0xFFFE, 0xFFFF, 14, 11, 9, 8};
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes && !bytes.empty(); ++i) {
        const std::size_t at = random() % bytes.size();
        switch (random() % 3) {
        case 0:
            bytes[at] = static_cast<std::uint8_t>(random());
            break;
        case 1: {
            const std::uint16_t word = kEdges[random() % std::size(kEdges)];
            bytes[at] = static_cast<std::uint8_t>(word);
            if (at + 1 < bytes.size())
                bytes[at + 1] = static_cast<std::uint8_t>(word >> 8);
            break;
        }
        default:
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        }
    }
}

}

TEST(StyleRobustness, TheIntactButtonLoads)
{
    EXPECT_TRUE(ButtonStyleLoadsFrom(styletest::ButtonResources()));
}

TEST(StyleRobustness, EveryTruncationOfTheResourcesLoadsOrFails)
{
    const Bytes style = styletest::ButtonStyleBytes();
    for (std::size_t length = 0; length < style.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "style cut to " << length);
        const bool loaded = ButtonStyleLoadsFrom(styletest::ButtonResources(Bytes(style.begin(), style.begin() + static_cast<std::ptrdiff_t>(length))));
        // Up to the header nothing loads.
        if (length <= 22) {
            EXPECT_FALSE(loaded);
        }
    }
    const Bytes colors = styletest::SubProgram(styletest::ButtonColors());
    const Bytes drawing = styletest::SubProgram(styletest::ButtonDrawing());
    for (std::size_t length = 0; length < drawing.size(); length += 1) {
        SCOPED_TRACE(testing::Message() << "sub-programs cut to " << length);
        static_cast<void>(ButtonStyleLoadsFrom(styletest::ButtonResources(
            styletest::ButtonStyleBytes(),
            Bytes(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(std::min(length, colors.size()))),
            Bytes(drawing.begin(), drawing.begin() + static_cast<std::ptrdiff_t>(length)))));
    }

    // The programs from allocations of their exact size, so that the sanitizer sees any read
    // past the end.
    const styletest::CurrentModule module(styletest::ButtonResources());
    CSkinnedControlRenderer renderer;
    ASSERT_TRUE(renderer.Load(styletest::kButtonStyle, false));
    const Bytes flat = FlatButtonProgram();
    for (std::size_t length = 0; length <= flat.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "program cut to " << length);
        const Bytes cut(flat.begin(), flat.begin() + static_cast<std::ptrdiff_t>(length));
        static_cast<void>(renderer.RunProgram(cut.data(), cut.size()));
    }
    const Bytes whole(flat);
    EXPECT_TRUE(renderer.RunProgram(whole.data(), whole.size()));
}

TEST(StyleRobustness, RandomChangesLoadOrFail)
{
    std::mt19937 random(20261219);
    const styletest::CurrentModule module(styletest::ButtonResources());
    CSkinnedControlRenderer renderer;
    ASSERT_TRUE(renderer.Load(styletest::kButtonStyle, false));
    const Bytes flat = FlatButtonProgram();
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE(round);
        Bytes bytes = flat;
        Mutate(bytes, random);
        static_cast<void>(renderer.RunProgram(bytes.data(), bytes.size()));
    }
    // Changed resources, header and sub-programs included, through the loader.
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        Bytes style = styletest::ButtonStyleBytes();
        Bytes colors = styletest::SubProgram(styletest::ButtonColors());
        Bytes drawing = styletest::SubProgram(styletest::ButtonDrawing());
        Bytes* target = round % 3 == 0 ? &style : round % 3 == 1 ? &colors : &drawing;
        Mutate(*target, random);
        static_cast<void>(ButtonStyleLoadsFrom(styletest::ButtonResources(style, colors, drawing)));
    }
}

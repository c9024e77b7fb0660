/*
 * Builds a complete push-button style in memory: a main program, two sub-programs it calls by name
 * and a picture. The colour sub-program fills numbered colours and palette 100, which the drawing
 * sub-program then reads, so the colours must be run first. ButtonResources() packs the four parts
 * under the names and the number by which they refer to each other.
 */
#pragma once
// A push-button style built as the shipped ones are: six states of 5 x 23 with margins 2, a
// colour sub-program that darkens the surface colour (key 0) into a shadow palette and gives
// defaults, and a drawing sub-program that shades grey layers, recolours them through palettes
// and composites them into the states. It uses every instruction, for the robustness tests and
// the drawing benchmark.
#include "tests/platform/gdi/PngBuilder.h"
#include "tests/ui/controls/StyleBytes.h"

#include <string>
#include <vector>

namespace styletest {

inline constexpr wchar_t kButtonStyle[] = L"BUTTON_TEST_BLUE";
inline constexpr WORD kButtonPicture = 22410;

inline Program ButtonColors()
{
    // The colours come in groups of three, 10 to 12 up to 50 to 52, and ButtonDrawing() turns each
    // group into one palette.
    Program p;
    p.MixColor(true, 0xFDFF, 0x0000, Grey(0), 39, 216);
    p.ClearStops().Stop(36, 0xFDFF).Stop(240, 0x0000).MakePalette(100);
    p.SetColor(false, 0, 240, 240, 240, 255);
    p.SetColor(false, 10, 236, 244, 252, 255).SetColor(false, 11, 220, 236, 252, 255).SetColor(false, 12, 190, 220, 250, 255);
    p.SetColor(false, 20, 200, 228, 247, 255).SetColor(false, 21, 170, 210, 240, 255).SetColor(false, 22, 140, 190, 230, 255);
    p.SetColor(false, 30, 250, 250, 250, 255).SetColor(false, 31, 235, 235, 235, 255).SetColor(false, 32, 200, 200, 200, 255);
    p.SetColor(false, 40, 240, 240, 240, 255).SetColor(false, 41, 225, 225, 225, 255).SetColor(false, 42, 172, 172, 172, 255);
    p.SetColor(false, 50, 204, 228, 247, 255).SetColor(false, 51, 0, 84, 153, 255).SetColor(false, 52, 0, 120, 215, 255);
    return p.End();
}

inline Program ButtonDrawing()
{
    Program p;
    // Each row lists a group's colours in stop order, with the lightest in the middle. Row 1 puts
    // colour 11 at grey 100, colour 10 at 199 and colour 12 at 255.
    const WORD sets[5][3] = {{41, 40, 42}, {11, 10, 12}, {21, 20, 22}, {51, 50, 52}, {31, 30, 32}};
    for (WORD palette = 0; palette < 5; ++palette)
        p.ClearStops().Stop(100, sets[palette][0]).Stop(palette == 2 ? 190 : 199, sets[palette][1])
            .Stop(255, sets[palette][2]).MakePalette(palette);
    p.RemapPalette(0, 0, 100).RemapPalette(3, 3, 100);
    p.NewBitmaps(10, 0xFFFF, 0xFFFF, 1, 0, true).NewBitmaps(40, 0xFFFF, 0xFFFF, 1, 0, true);
    p.NewBitmaps(41, 0xFFFF, 0xFFFF, 1, 0, true).NewBitmaps(60, 0xFFFF, 0xFFFF, 0xFFFF, kButtonPicture, true);
    p.Name(10, "FACE").SetVar(1, 0x1100 + 1);
    // The greys are chosen to meet the palette stops. Through palette 1 the outer grey 255 becomes
    // colour 12 as the border, and the inner shade from 199 to 100 runs from colour 10 to colour
    // 11.
    p.Shade(10, 1, Grey(255), Grey(255), 1, 1, Wide(-1), High(-1));
    p.Shade(10, 1, Grey(199), Grey(100), 2, 2, Wide(-2), High(-2));
    p.Shade(40, 0, Grey(255), Grey(128), 0, 0, Wide(0), High(0));
    p.Shade(41, 3, White(255), Grey(255), 0, 0, Wide(0), High(0));
    p.Shade(41, 2, 0x0000, Grey(200), 1, 1, 0x1D00 + 1, High(-1));
    // For the first four states the state number is also the palette number, so one grey layer 10
    // serves them all; reordering the rows of sets would change the states' colours.
    for (WORD state = 0; state < 4; ++state)
        p.Blend(0xFFFF, 0, 0, 10, state, 256, 0, 0, Wide(0), High(0)).ToStrip(state, 0xFFFF);
    for (WORD state = 4; state < 6; ++state) {
        // Layers 40 and 41 are gathered in 0xFFFE before that goes into 0xFFFF, where picture 60
        // is added. States 4 and 5 differ only in the value 255 or 128 of that middle step.
        p.Blend(0xFFFE, 0, 0, 40, 4, 256, 0, 0, Wide(0), High(0));
        p.Blend(0xFFFE, 0, 0, 41, 0xFFFF, 259, 0, 0, Wide(0), High(0));
        p.Blend(0xFFFF, 0, 0, 0xFFFE, 0xFFFF, state == 4 ? 255 : 128, 0, 0, Wide(0), High(0));
        p.Blend(0xFFFF, 0, 0, 60, 0xFFFF, 261, Wide(0), 0, 0, High(0));
        p.Blend(0xFFFD, 1, 1, 0xFFFF, 0xFFFF, 260, 0, 0, Wide(0), High(0));
        p.ToStrip(state, 0xFFFF);
    }
    return p.End();
}

inline Bytes ButtonStyleBytes()
{
    // The size and margins must suit the drawing: the picture's 10 columns are two frames of this
    // 5-pixel width, and both are 23 rows high.
    return Style({6, 5, 23, 2, 2, 2, 2}, Program().Call("SET_COLORS_BUTTON_TEST_BLUE").Call("DRAW_BUTTON_TEST").End());
}

// A 10 x 23 picture of two frames with soft alpha.
inline std::string ButtonPicture()
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 10; ++x)
            pixels.push_back(static_cast<std::uint32_t>(128 + 5 * y) << 24 | static_cast<std::uint32_t>(x * 20) << 16 |
                             0x4080u);
    return pngtest::RgbaPng(10, 23, pixels);
}

// Each program has a default, so a test can replace one with damaged or altered bytes and keep the
// others intact.
inline std::vector<platform::PackResource> ButtonResources(Bytes style = ButtonStyleBytes(),
                                                           Bytes colors = SubProgram(ButtonColors()),
                                                           Bytes drawing = SubProgram(ButtonDrawing()))
{
    return {
        StyleResource(kButtonStyle, std::move(style)),
        StyleResource(L"SET_COLORS_BUTTON_TEST_BLUE", std::move(colors)),
        StyleResource(L"DRAW_BUTTON_TEST", std::move(drawing)),
        PngResource(kButtonPicture, ButtonPicture()),
    };
}

}

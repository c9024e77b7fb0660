#pragma once
// The colours of the five looks the class library ships, from which the build draws each look's
// style text and pictures. The first group holds the values the program's themes rely on; the
// rest are the look's own choices, from which every further colour is mixed.
#include <array>
#include <cstdint>
#include <string_view>

namespace qvtools {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// `weight` of `a` and the rest of `b`, rounded.
constexpr Rgb Mix(Rgb a, Rgb b, double weight)
{
    auto channel = [weight](int x, int y) { return static_cast<int>(x * weight + y * (1 - weight) + 0.5); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

struct StylePalette {
    std::string_view resource; // the "STYLE_XML" resource's name
    std::string_view prefix;   // the image prefix
    std::string_view name;     // the look's name inside its text
    int type;                  // VERSION/TYPE

    // Relied on by the program's themes.
    Rgb barFace, barText, highlight, mainClientArea, activeTitleText;
    Rgb menuBarGradientLight, menuBarText, menuBarTextDisabled;
    Rgb barBackground, toolbarGradientLight, toolbarGradientDark, toolbarText;
    Rgb menuLight, menuBorder, menuText, menuTextDisabled, menuSeparator2;
    Rgb statusBarText;

    // The look's own.
    Rgb captionActiveStart, captionActiveFinish, captionInactiveStart, captionInactiveFinish;
    Rgb captionText, inactiveTitleText;
    Rgb hotLight, hotDark, pressedLight, pressedDark, checkedLight, checkedDark;
    Rgb statusLight, statusDark;
};

// clang-format off
inline constexpr std::array<StylePalette, 5> kStylePalettes{{
    {"BLUE_IDX_OFFICE2007_STYLE", "BLUE_", "Luna (blue)", 20,
     {213, 228, 242}, {21, 66, 139}, {180, 201, 233}, {164, 195, 235}, {62, 106, 170},
     {191, 219, 255}, {21, 66, 139}, {141, 141, 141},
     {233, 238, 238}, {227, 239, 255}, {177, 211, 255}, {0, 21, 110},
     {250, 250, 250}, {101, 147, 207}, {0, 21, 110}, {167, 167, 167}, {245, 245, 245},
     {21, 66, 139},
     {191, 219, 255}, {167, 200, 245}, {215, 228, 242}, {200, 215, 235},
     {62, 106, 170}, {160, 160, 160},
     {255, 245, 204}, {255, 214, 120}, {255, 189, 105}, {252, 151, 61}, {255, 216, 121}, {252, 193, 97},
     {221, 236, 254}, {174, 209, 255}},
    {"SILVER_IDX_OFFICE2007_STYLE", "SILVER_", "Obsidian (black)", 20,
     {233, 238, 247}, {0, 0, 0}, {180, 201, 233}, {186, 193, 202}, {53, 110, 170},
     {208, 212, 221}, {76, 83, 92}, {141, 141, 141},
     {233, 238, 247}, {233, 238, 247}, {209, 214, 222}, {76, 83, 92},
     {250, 250, 250}, {154, 154, 154}, {76, 83, 92}, {167, 167, 167}, {245, 245, 245},
     {35, 38, 42},
     {237, 239, 244}, {208, 212, 221}, {242, 243, 246}, {226, 229, 234},
     {53, 110, 170}, {150, 150, 150},
     {255, 245, 204}, {255, 214, 120}, {255, 189, 105}, {252, 151, 61}, {255, 216, 121}, {252, 193, 97},
     {233, 238, 247}, {200, 206, 214}},
    {"AQUA_IDX_OFFICE2007_STYLE", "AQUA_", "Aqua", 11,
     {206, 212, 225}, {0, 21, 110}, {180, 201, 233}, {181, 189, 211}, {123, 123, 123},
     {235, 235, 235}, {0, 21, 110}, {159, 141, 154},
     {235, 235, 235}, {225, 226, 236}, {149, 147, 177}, {0, 21, 110},
     {245, 245, 245}, {125, 123, 123}, {0, 21, 110}, {167, 167, 167}, {255, 255, 255},
     {0, 21, 110},
     {235, 235, 235}, {202, 209, 222}, {240, 240, 240}, {220, 224, 232},
     {123, 123, 123}, {170, 170, 170},
     {225, 240, 255}, {164, 208, 245}, {140, 190, 235}, {110, 165, 220}, {190, 225, 255}, {150, 200, 240},
     {225, 226, 236}, {181, 189, 211}},
    {"BLACK_IDX_OFFICE2007_STYLE", "BLACK_", "Obsidian (black)", 20,
     {200, 203, 208}, {0, 0, 0}, {180, 201, 233}, {83, 83, 83}, {255, 255, 255},
     {83, 83, 83}, {255, 255, 255}, {141, 141, 141},
     {235, 235, 235}, {230, 232, 236}, {190, 194, 200}, {0, 0, 0},
     {250, 250, 250}, {134, 134, 134}, {0, 0, 0}, {167, 167, 167}, {245, 245, 245},
     {255, 255, 255},
     {83, 83, 83}, {50, 50, 50}, {120, 120, 120}, {90, 90, 90},
     {255, 255, 255}, {190, 190, 190},
     {255, 245, 204}, {255, 214, 120}, {255, 189, 105}, {252, 151, 61}, {255, 216, 121}, {252, 193, 97},
     {83, 83, 83}, {50, 50, 50}},
    {"WINDOWS7_IDX_STYLE", "WINDOWS7_", "Windows7", 20,
     {233, 236, 241}, {30, 57, 91}, {205, 230, 247}, {171, 186, 208}, {0, 0, 0},
     {233, 236, 241}, {0, 0, 0}, {141, 141, 141},
     {240, 240, 240}, {250, 251, 253}, {220, 226, 234}, {0, 0, 0},
     {240, 240, 240}, {151, 151, 151}, {0, 0, 0}, {109, 109, 109}, {255, 255, 255},
     {0, 0, 0},
     {219, 229, 243}, {198, 214, 236}, {235, 238, 244}, {221, 227, 236},
     {0, 0, 0}, {120, 120, 120},
     {227, 240, 252}, {205, 230, 247}, {196, 222, 245}, {170, 205, 235}, {210, 230, 248}, {185, 215, 240},
     {241, 245, 251}, {214, 222, 235}},
}};

// The program's own dark look, "Radiology (dark)": drawn and written like the shipped ones, with
// the values its scheme fixes beyond these (StyleSchemeText.cpp) and its light variant.
inline constexpr StylePalette kDarkPalette{
    "DARK_IDX_OFFICE2007_STYLE", "DARK_", "Radiology (dark)", 20,
    {61, 61, 61}, {225, 225, 225}, {128, 128, 128}, {70, 70, 70}, {225, 225, 225},
    {37, 37, 37}, {155, 155, 155}, {100, 100, 100},
    {71, 71, 71}, {45, 45, 45}, {45, 45, 45}, {200, 200, 200},
    {71, 71, 71}, {17, 17, 17}, {192, 192, 192}, {111, 111, 111}, {111, 111, 111},
    {155, 155, 155},
    {62, 62, 62}, {47, 48, 48}, {55, 55, 55}, {45, 45, 45},
    {225, 225, 225}, {180, 180, 180},
    {100, 100, 100}, {100, 100, 100}, {136, 136, 136}, {26, 26, 26}, {136, 136, 136}, {26, 26, 26},
    {58, 58, 58}, {45, 45, 45}};

// The colours the pictures of the dark look's light variant are drawn in: the light set's own
// values where the scheme gives them (menus, toolbars, menu bar), the rest in the same light grey.
inline constexpr StylePalette kDarkLightPalette{
    "DARK_IDX_OFFICE2007_STYLE", "DARK_", "Radiology (dark)", 20,
    {233, 238, 247}, {76, 83, 92}, {180, 201, 233}, {186, 193, 202}, {53, 110, 170},
    {83, 83, 83}, {255, 255, 255}, {194, 194, 194},
    {239, 239, 239}, {233, 238, 247}, {209, 214, 222}, {76, 83, 92},
    {250, 250, 250}, {145, 153, 164}, {0, 0, 0}, {167, 167, 167}, {245, 245, 245},
    {35, 38, 42},
    {237, 239, 244}, {208, 212, 221}, {242, 243, 246}, {226, 229, 234},
    {53, 110, 170}, {150, 150, 150},
    {255, 245, 204}, {255, 214, 120}, {255, 189, 105}, {252, 151, 61}, {255, 216, 121}, {252, 193, 97},
    {233, 238, 247}, {200, 206, 214}};
// clang-format on

}

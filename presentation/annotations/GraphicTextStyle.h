#pragma once
// How a text annotation chooses its font, colour, alignment and shadow.
#include "platform/base/Types.h"

#include <cstdint>
#include <string>

class CBaseView;

namespace presentation {

class GraphicTextStyle {
public:
    static constexpr int kAlignLeft = 1;
    static constexpr int kAlignRight = 2;
    static constexpr int kAlignCenter = 3;
    static constexpr int kAlignBottom = 4;
    static constexpr int kAlignTop = 5;

    std::wstring fontName;
    std::wstring fontNameType;
    std::wstring cssFontName;
    int fontHeight = 0; // pixels of the text-font setting; 0 = none
    COLORREF textColour = 0;
    int horizontalAlignment = 0;
    int verticalAlignment = 0;
    int shadowStyle = 0;
    double shadowOffsetX = 0.0;
    double shadowOffsetY = 0.0;
    COLORREF shadowColour = 0;
    double shadowOpacity = 0.0;
    bool underlined = false;
    bool bold = false;
    bool italic = false;

    // Green text at the top, no shadow; the font of text-font setting 5 when there is one.
    void SetDefaults();
    // The font height for the view, as the measurement labels scale theirs; 0 when that fails.
    int GetFontHeight(CBaseView& view) const;
};

}

#pragma once
// Text in one face on a cairo context: measuring lines, drawing them and adding their glyph
// outlines to a path, and the line layout of formatted text in a rectangle.
#include "platform/base/Types.h"

#include <string>
#include <string_view>

struct _cairo;

namespace platform {
class FontFace;

struct TextColours {
    COLORREF text = 0;
    COLORREF background = 0xFFFFFF;
    bool opaque = false;   // fill the text's cells with the background first
};

// Borrows the context and the face for its lifetime; one thread.
class TextPainter {
public:
    TextPainter(_cairo* cairo, const FontFace& face);

    // Width of one line of text in pixels; the height is the face's cell height.
    int MeasureWidth(std::wstring_view text) const;
    // Draws one line at the reference point (x, y), placed against it by the TA_ alignment
    // `align` and turned about it by the face's escapement. `advances` (may be null) spaces the
    // characters instead of the face. Answers the line's width.
    int DrawLine(int x, int y, std::wstring_view text, const TextColours& colours, UINT align = 0,
                 const int* advances = nullptr) const;
    // Appends the outlines of the line's glyphs, placed as DrawLine places them, to the current
    // path.
    void AddLineToPath(int x, int y, std::wstring_view text, UINT align = 0) const;
    // The face's escapement in radians, counter-clockwise as the screen shows it.
    double Turn() const;
    // Lays out and draws (or with DT_CALCRECT measures) text in the rectangle. Answers the text's
    // height, or with DT_VCENTER or DT_BOTTOM the offset from the rectangle's top to the bottom
    // of the text. When a text of one line is shortened with an ellipsis, `shortened` (if given)
    // receives it as shown, in the text's own terms (prefixes kept).
    int DrawFormatted(std::wstring_view text, RECT& rect, UINT format, const TextColours& colours,
                      std::wstring* shortened = nullptr) const;

private:
    _cairo* m_cairo;   // The caller's; outlives the painter.
    const FontFace& m_face;
};

}

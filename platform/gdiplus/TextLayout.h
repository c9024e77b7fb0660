#pragma once
// Text laid out in a layout rectangle as the string functions draw, measure and outline it:
// paragraphs broken at line breaks and wrapped at word boundaries within the rectangle's width,
// each line aligned across the rectangle and the block of lines along it, lines one family
// line spacing apart. Drawing, measuring and outlining use the same layout, so that measured
// positions hold when the text is drawn. No padding is added around the text.
#include "platform/gdiplus/FontFamilyLookup.h"
#include "platform/gdiplus/GdiplusTypes.h"

#include <memory>
#include <string>
#include <string_view>

struct _cairo;

namespace platform::gdiplus {

struct TextStyle {
    std::string family;   // an installed family
    int style = 0;        // FontStyle bits
    double emPixels = 0;  // em size in world units
};

// Made and used on one thread: it holds that thread's text objects. Its paragraphs come from the
// thread's kept paragraph layouts and stay with it after the thread's cache has let them go.
class TextLayout {
public:
    // A width or height of 0 sets no limit in that direction; alignment is then about the
    // rectangle's edge (centred on it, or ending at it).
    TextLayout(std::wstring_view text, const TextStyle& style, const FamilyMetrics& metrics,
               const Gdiplus::RectF& rectangle, Gdiplus::StringAlignment align, Gdiplus::StringAlignment lineAlign);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The box of the lines within the rectangle's height, as positioned; empty at the
    // rectangle's origin for no text.
    Gdiplus::RectF Bounds() const;
    // Characters (line breaks included) and lines of those lines.
    int CharactersFitted() const;
    int LinesFilled() const;
    // Shows the glyphs with the context's source, clipped to the rectangle's limits; the
    // context's user space is the world.
    void Draw(_cairo* context) const;
    // Adds the glyph outlines to the context's path, each glyph's contours closed.
    void AppendOutlines(_cairo* context) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}

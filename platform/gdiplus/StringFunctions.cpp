/*
 * Implements the flat text functions: font families, fonts and string formats, and drawing,
 * measuring or adding text to a path. Drawing and measuring share Prepare, which resolves the
 * handles and checks the arguments into a StringCall, and LayOut, which turns that into a
 * TextLayout; LayOut must not run unless Prepare returned Ok. Adding text to a path has no
 * graphics or font object, so it does its own checks, lays out at the given em size and copies the
 * outlines out of a scratch cairo context.
 */
#include "platform/base/Utf8.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdiplus/FontFamilyLookup.h"
#include "platform/gdiplus/GdiplusTextObjects.h"
#include "platform/gdiplus/GraphicsDrawing.h"
#include "platform/gdiplus/TextLayout.h"

#include <cairo.h>

#include <cmath>
#include <optional>
#include <string_view>

using Gdiplus::REAL;
using Gdiplus::Status;
using platform::gdiplus::IsStarted;
using platform::gdiplus::Marked;

namespace {

// Text and length as the string functions take them.
Status ReadText(const WCHAR* text, INT length, std::wstring_view& out)
{
    // A length of -1 means the text ends at its first null character. With an explicit length,
    // null characters inside the text are kept.
    if (length == -1) {
        if (text == nullptr)
            return Gdiplus::InvalidParameter;
        out = std::wstring_view(text);
        return Gdiplus::Ok;
    }
    // A null text is accepted with length 0 and reads as empty; other negative lengths are
    // refused. The view refers to the caller's memory, so it must not outlive the call.
    if (length < 0 || (text == nullptr && length > 0))
        return Gdiplus::InvalidParameter;
    out = length == 0 ? std::wstring_view() : std::wstring_view(text, static_cast<std::size_t>(length));
    return Gdiplus::Ok;
}

bool IsFiniteRect(const GpRectF& r)
{
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
}

bool IsAlignment(GpStringAlignment align)
{
    return align == Gdiplus::StringAlignmentNear || align == Gdiplus::StringAlignmentCenter ||
           align == Gdiplus::StringAlignmentFar;
}

// NaN and infinity fail as well as zero and negative sizes.
bool IsSize(double size)
{
    return std::isfinite(size) && size > 0;
}

Status MakeFamily(std::string_view name, GpFontFamily** family)
{
    // The object stores the name the lookup returned, not the one asked for. An empty result means
    // that no family was found.
    std::string installed = platform::gdiplus::FindInstalledFamily(name);
    if (installed.empty())
        return Gdiplus::FontFamilyNotFound;
    auto made = std::make_unique<GpFontFamily>();
    made->family = std::move(installed);
    *family = made.get();
    platform::gdiplus::RegisterObject(*family, std::move(made));
    return Gdiplus::Ok;
}

// Checks nothing itself: callers have already tested the output pointer, the size and the unit. It
// takes the family's name, so the font does not depend on a family object staying alive.
Status MakeFont(const std::string& family, double emSize, int style, GpUnit unit, GpFont** font)
{
    auto made = std::make_unique<GpFont>();
    made->family = family;
    made->emSize = static_cast<float>(emSize);
    made->style = style;
    made->unit = unit;
    *font = made.get();
    platform::gdiplus::RegisterObject(*font, std::move(made));
    return Gdiplus::Ok;
}

// The four metric getters differ only in the field that read picks. The values are in the font's
// design units, so callers scale them by the em height.
template <class Read>
Status ReadMetric(const GpFontFamily* family, INT style, UINT16* value, Read&& read)
{
    return platform::gdiplus::WithMarked<GpFontFamily>(family, [&](GpFontFamily& f) {
        if (value == nullptr)
            return Gdiplus::InvalidParameter;
        *value = static_cast<UINT16>(read(platform::gdiplus::LoadFamilyMetrics(f.family, style)));
        return Gdiplus::Ok;
    });
}

// The font's em in world units on the graphics.
double EmPixels(const GpFont& font, const GpGraphics& graphics)
{
    // Points become pixels by the graphics' vertical resolution: 12 points at 96 dpi give 12 * 96
    // / 72 = 16. Other units are used unchanged.
    return font.unit == Gdiplus::UnitPoint ? font.emSize * graphics.dpiY / 72.0 : font.emSize;
}

// The defaults apply when a call passes no format.
struct Alignments {
    Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear;
    Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentNear;
};

// The objects a string call works with, their in-use marks held.
struct StringCall {
    Marked<GpGraphics> graphics;
    Marked<GpFont> font;
    Marked<GpStringFormat> format;
    Alignments alignments;
    // A view into the caller's text, valid only during the call.
    std::wstring_view text;
};

// Fills the call in a fixed order, and the first failure decides the status: start-up, graphics,
// font, format, rectangle, text. On failure the call may be partly filled and must not be used.
Status Prepare(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font, const GpRectF* layout,
               const GpStringFormat* format, StringCall& call)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    Status status = call.graphics.Take(graphics);
    if (status != Gdiplus::Ok)
        return status;
    status = call.font.Take(font);
    if (status != Gdiplus::Ok)
        return status;
    // The format is optional. Without one its mark stays empty and must not be dereferenced; later
    // code reads the alignments instead.
    if (format != nullptr) {
        status = call.format.Take(format);
        if (status != Gdiplus::Ok)
            return status;
        call.alignments = Alignments{call.format->align, call.format->lineAlign};
    }
    if (layout == nullptr || !IsFiniteRect(*layout))
        return Gdiplus::InvalidParameter;
    return ReadText(text, length, call.text);
}

// The call's text laid out in the rectangle, at the font's em on the graphics.
platform::gdiplus::TextLayout LayOut(const StringCall& call, const GpRectF& layout)
{
    // Dereferences the font and the graphics without a test, which Prepare's success allows.
    const GpFont& font = *call.font;
    return platform::gdiplus::TextLayout(
        call.text, platform::gdiplus::TextStyle{font.family, font.style, EmPixels(font, *call.graphics)},
        platform::gdiplus::LoadFamilyMetrics(font.family, font.style), layout, call.alignments.align,
        call.alignments.lineAlign);
}

}

GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection, GpFontFamily** family)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (name == nullptr || family == nullptr || name[0] == L'\0')
        return Gdiplus::InvalidParameter;
    // Lookup covers installed families only, so a collection of the caller's own is refused, not
    // ignored.
    if (collection != nullptr)
        return Gdiplus::NotImplemented;
    return MakeFamily(platform::WideToUtf8(name), family);
}

GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (family == nullptr)
        return Gdiplus::InvalidParameter;
    // Goes through the same lookup as a named family, so it too can answer FontFamilyNotFound.
    return MakeFamily(platform::gdiplus::kGenericSansSerifName, family);
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    return platform::gdiplus::FreeObject(family, &GpFontFamily::Accepts);
}

GpStatus GdipGetEmHeight(const GpFontFamily* family, INT style, UINT16* emHeight)
{
    return ReadMetric(family, style, emHeight, [](const auto& m) { return m.emHeight; });
}

GpStatus GdipGetCellAscent(const GpFontFamily* family, INT style, UINT16* cellAscent)
{
    return ReadMetric(family, style, cellAscent, [](const auto& m) { return m.cellAscent; });
}

GpStatus GdipGetCellDescent(const GpFontFamily* family, INT style, UINT16* cellDescent)
{
    return ReadMetric(family, style, cellDescent, [](const auto& m) { return m.cellDescent; });
}

GpStatus GdipGetLineSpacing(const GpFontFamily* family, INT style, UINT16* lineSpacing)
{
    return ReadMetric(family, style, lineSpacing, [](const auto& m) { return m.lineSpacing; });
}

GpStatus GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, GpUnit unit, GpFont** font)
{
    return platform::gdiplus::WithMarked<GpFontFamily>(family, [&](GpFontFamily& f) {
        // Three units are accepted. The size is stored in the unit given; points are converted
        // only when the font meets a graphics.
        if (font == nullptr || !IsSize(emSize) ||
            (unit != Gdiplus::UnitWorld && unit != Gdiplus::UnitPixel && unit != Gdiplus::UnitPoint))
            return Gdiplus::InvalidParameter;
        return MakeFont(f.family, emSize, style, unit, font);
    });
}

GpStatus GdipCreateFontFromLogfontW(HDC dc, const LOGFONTW* logFont, GpFont** font)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (logFont == nullptr || font == nullptr || !platform::LookUpDeviceContext(dc))
        return Gdiplus::InvalidParameter;
    std::string family = platform::gdiplus::FindInstalledFamily(platform::FaceNameToUtf8(*logFont));
    // An unknown face falls back to the generic sans serif, unlike creation by name, which fails.
    // The call fails only if the fallback is missing too.
    if (family.empty())
        family = platform::gdiplus::FindInstalledFamily(platform::gdiplus::kGenericSansSerifName);
    if (family.empty())
        return Gdiplus::FontFamilyNotFound;
    int style = 0;
    // Weights collapse to regular or bold: 600 stays regular, 700 and above is bold.
    if (logFont->lfWeight >= FW_BOLD)
        style |= Gdiplus::FontStyleBold;
    if (logFont->lfItalic != 0)
        style |= Gdiplus::FontStyleItalic;
    if (logFont->lfUnderline != 0)
        style |= Gdiplus::FontStyleUnderline;
    if (logFont->lfStrikeOut != 0)
        style |= Gdiplus::FontStyleStrikeout;
    // A negative height is the em height; a positive one the cell, which the face's
    // proportions turn into an em; none asks for the default cell of 16.
    double em = -static_cast<double>(logFont->lfHeight);
    // The style has to be complete by now, because the metrics are loaded for it. With an em
    // height of 1000, an ascent of 900 and a descent of 350, a cell of 20 gives 20 * 1000 / 1250 =
    // 16.
    if (logFont->lfHeight >= 0) {
        const platform::gdiplus::FamilyMetrics metrics = platform::gdiplus::LoadFamilyMetrics(family, style);
        const double cell = logFont->lfHeight > 0 ? logFont->lfHeight : 16;
        const int cellUnits = metrics.cellAscent + metrics.cellDescent;
        // Without usable metrics the cell height serves as the em, which also avoids dividing by
        // zero.
        em = cellUnits > 0 ? cell * metrics.emHeight / cellUnits : cell;
    }
    // World units, so the size is not scaled by the resolution later on.
    return MakeFont(family, em, style, Gdiplus::UnitWorld, font);
}

GpStatus GdipGetFontSize(GpFont* font, REAL* size)
{
    // Gives the size in the font's own unit: a 12 point font answers 12, not its pixels.
    return platform::gdiplus::WithMarked<GpFont>(font, [size](GpFont& f) {
        if (size == nullptr)
            return Gdiplus::InvalidParameter;
        *size = f.emSize;
        return Gdiplus::Ok;
    });
}

GpStatus GdipDeleteFont(GpFont* font)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    return platform::gdiplus::FreeObject(font, &GpFont::Accepts);
}

GpStatus GdipCreateStringFormat(INT flags, LANGID language, GpStringFormat** format)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (format == nullptr)
        return Gdiplus::InvalidParameter;
    auto made = std::make_unique<GpStringFormat>();
    // Flags and language are stored as given, with no check.
    made->flags = flags;
    made->language = language;
    *format = made.get();
    platform::gdiplus::RegisterObject(*format, std::move(made));
    return Gdiplus::Ok;
}

GpStatus GdipSetStringFormatAlign(GpStringFormat* format, GpStringAlignment align)
{
    return platform::gdiplus::WithMarked<GpStringFormat>(format, [align](GpStringFormat& f) {
        if (!IsAlignment(align))
            return Gdiplus::InvalidParameter;
        f.align = align;
        return Gdiplus::Ok;
    });
}

GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, GpStringAlignment align)
{
    return platform::gdiplus::WithMarked<GpStringFormat>(format, [align](GpStringFormat& f) {
        if (!IsAlignment(align))
            return Gdiplus::InvalidParameter;
        f.lineAlign = align;
        return Gdiplus::Ok;
    });
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    return platform::gdiplus::FreeObject(format, &GpStringFormat::Accepts);
}

GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                        const GpRectF* layout, const GpStringFormat* format, const GpBrush* brush)
{
    StringCall call;
    Status status = Prepare(graphics, text, length, font, layout, format, call);
    if (status != Gdiplus::Ok)
        return status;
    Marked<platform::gdiplus::BrushObject> markedBrush;
    status = markedBrush.Take(brush);
    // Empty text succeeds, but only after the brush has been taken, so a bad brush is still
    // reported. On this way out the status is either the brush's failure or Ok.
    if (status != Gdiplus::Ok || call.text.empty())
        return status;
    const platform::gdiplus::TextLayout laidOut = LayOut(call, *layout);
    const GpRectF box = laidOut.Bounds();
    // Skips only a box empty in both directions; one with just a width or just a height still goes
    // on to be painted.
    if (box.Width <= 0 && box.Height <= 0)
        return Gdiplus::Ok;
    const double em = EmPixels(*call.font, *call.graphics);
    // Glyphs may reach past their lines' boxes (overhangs, accents): an em all round.
    const std::vector<platform::gdiplus::FigurePoint> extent{{box.X - em, box.Y - em},
                                                             {box.X + box.Width + em, box.Y + box.Height + em}};
    return platform::gdiplus::PaintWithFill(*call.graphics, markedBrush->fill, extent,
                                            [&](cairo_t* context) { laidOut.Draw(context); });
}

GpStatus GdipMeasureString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                           const GpRectF* layout, const GpStringFormat* format, GpRectF* bounds,
                           INT* charactersFitted, INT* linesFilled)
{
    StringCall call;
    const Status status = Prepare(graphics, text, length, font, layout, format, call);
    if (status != Gdiplus::Ok)
        return status;
    // The bounds are required, whereas the two counts below are optional and skipped when null.
    if (bounds == nullptr)
        return Gdiplus::InvalidParameter;
    const platform::gdiplus::TextLayout laidOut = LayOut(call, *layout);
    *bounds = laidOut.Bounds();
    if (charactersFitted != nullptr)
        *charactersFitted = laidOut.CharactersFitted();
    if (linesFilled != nullptr)
        *linesFilled = laidOut.LinesFilled();
    return Gdiplus::Ok;
}

namespace {

// The context's path as figures of our own.
void CopyPath(cairo_t* context, platform::gdiplus::PathFigures& figures)
{
    using platform::gdiplus::PathFigure;
    using platform::gdiplus::PointType;
    // The copy belongs to this function and has to be destroyed at the end. If cairo fails it
    // returns a path without data, and the loop adds nothing.
    cairo_path_t* path = cairo_copy_path(context);
    std::optional<PathFigure> figure;
    const auto flush = [&] {
        // A lone start point draws nothing and is dropped. Cairo puts a move after each close, so
        // a closed contour at the end of the path leaves such a point behind.
        if (figure && figure->points.size() > 1)
            figures.AddFigure(std::move(*figure));
        figure.reset();
    };
    // An element is a header followed by its points, and its length counts both: 2 for a move or
    // line, 4 for a curve, 1 for a close. Points therefore start at data[1].
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* data = &path->data[i];
        switch (data->header.type) {
        case CAIRO_PATH_MOVE_TO:
            flush();
            figure = PathFigure{{{data[1].point.x, data[1].point.y}}, {PointType::Start}, false};
            break;
        case CAIRO_PATH_LINE_TO:
            if (figure) {
                figure->points.push_back({data[1].point.x, data[1].point.y});
                figure->types.push_back(PointType::Line);
            }
            break;
        case CAIRO_PATH_CURVE_TO:
            if (figure) {
                // The three points are stored together with three Bézier types, the grouping that
                // AppendTo and FlatBounds step over.
                for (int k = 1; k <= 3; ++k) {
                    figure->points.push_back({data[k].point.x, data[k].point.y});
                    figure->types.push_back(PointType::Bezier);
                }
            }
            break;
        case CAIRO_PATH_CLOSE_PATH:
            if (figure)
                figure->closed = true;
            // The closed flag is set before this, as flushing moves the figure away.
            flush();
            break;
        }
    }
    // The last figure has no move or close after it if it is open, so it is handed over here.
    flush();
    cairo_path_destroy(path);
}

}

GpStatus GdipAddPathString(GpPath* path, const WCHAR* text, INT length, const GpFontFamily* family, INT style,
                           REAL emSize, const GpRectF* layout, const GpStringFormat* format)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    Marked<GpPath> markedPath;
    Status status = markedPath.Take(path);
    if (status != Gdiplus::Ok)
        return status;
    Marked<GpFontFamily> markedFamily;
    status = markedFamily.Take(family);
    if (status != Gdiplus::Ok)
        return status;
    // Stays at near for both directions when no format is given.
    Alignments alignments;
    Marked<GpStringFormat> markedFormat;
    if (format != nullptr) {
        status = markedFormat.Take(format);
        if (status != Gdiplus::Ok)
            return status;
        alignments = Alignments{markedFormat->align, markedFormat->lineAlign};
    }
    std::wstring_view view;
    status = ReadText(text, length, view);
    if (status != Gdiplus::Ok)
        return status;
    if (layout == nullptr || !IsFiniteRect(*layout) || !IsSize(emSize))
        return Gdiplus::InvalidParameter;
    // The same refusal as AddToPath gives, but after the arguments have been checked, so invalid
    // ones are reported first here.
    if (markedPath->shape.widenedWith)
        return Gdiplus::NotImplemented;
    // Adding no text succeeds and leaves the path as it was.
    if (view.empty())
        return Gdiplus::Ok;
    // The em size is used as it stands, in the path's units: there is no graphics whose resolution
    // could convert it.
    const platform::gdiplus::TextLayout laidOut(
        view, platform::gdiplus::TextStyle{markedFamily->family, style, emSize},
        platform::gdiplus::LoadFamilyMetrics(markedFamily->family, style), *layout, alignments.align,
        alignments.lineAlign);
    const platform::UniqueSurface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    const platform::UniqueContext context(cairo_create(surface.get()));
    // The context has its identity matrix, so the outlines come back in the coordinates of the
    // layout rectangle.
    laidOut.AppendOutlines(context.get());
    // Contours arrive through AddFigure, so they are not joined to a figure left open before, and
    // the next addition starts a new one.
    CopyPath(context.get(), markedPath->shape.figures);
    return Gdiplus::Ok;
}

/*
 * Draws and measures text by turning the DC's selected font into a FontFace and handing the layout
 * to a TextPainter. Under a scaling mapping mode the two drawing functions map their input to
 * device pixels, enter a DeviceSpace and call themselves again, so the code after that branch
 * works in pixels only. The measuring functions have no such second pass: they measure a face
 * already scaled to the device and convert the results back to logical units. Measuring uses a
 * context kept per thread, while drawing goes through a DeviceDrawing limited to the area the text
 * may touch.
 */
#include "platform/gdi/Text.h"

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::DeviceContext;
using platform::FontFace;
using platform::TextPainter;

// Text of `count` characters, or up to the terminating zero for -1; none for other negative
// counts or a null text with characters. Zero characters inside a counted text draw nothing and
// are dropped: the layout cannot carry them.
std::optional<std::wstring> TextOf(LPCWSTR text, int count)
{
    // A null text with -1 falls through to the next test and is refused there, while a null text
    // with a count of 0 is accepted as empty.
    if (count == -1 && text != nullptr)
        return std::wstring(text);
    if (count < 0 || (text == nullptr && count > 0))
        return std::nullopt;
    // Four counted characters 'a', 'b', zero, 'c' come out as the three characters "abc", so the
    // result can be shorter than count.
    std::wstring kept;
    kept.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (text[i] != L'\0')
            kept.push_back(text[i]);
    }
    return kept;
}

// A font's sizes are logical units: a scaling mapping mode makes them device pixels here.
LONG ScaledLength(LONG length, double scale)
{
    // Zero must stay zero, because in a LOGFONT it asks for a default size.
    if (length == 0 || scale == 1.0)
        return length;
    const LONG scaled = static_cast<LONG>(std::lround(length * scale));
    // A size that rounds to zero becomes 1 with its sign kept, or it would turn into a request for
    // the default size. At scale 0.25 a height of -1 gives -0.25, rounds to 0 and is answered as
    // -1; at 1.5 a height of -12 gives -18. The sign matters because a negative lfHeight means
    // character height and a positive one cell height.
    return scaled != 0 ? scaled : (length < 0 ? -1 : 1);
}

std::shared_ptr<const FontFace> SelectedFace(const DeviceContext& dc)
{
    LOGFONTW font{};
    // GetObjectW answers the number of bytes it wrote, so anything but a full LOGFONTW means the
    // DC's font could not be read, and the default GUI font stands in.
    if (GetObjectW(dc.Font(), sizeof font, &font) != sizeof font)
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfHeight = ScaledLength(font.lfHeight, dc.LengthScale());
    font.lfWidth = ScaledLength(font.lfWidth, dc.LengthScale());
    return platform::FindFontFace(font);
}

// A device length as logical units of the DC's mapping mode.
LONG LogicalLength(const DeviceContext& dc, LONG length)
{
    // The inverse of ScaledLength for measured results: 18 pixels at scale 1.5 are 12 logical
    // units. Zero may stay zero here, as these are lengths and not font requests.
    return dc.IsScaled() ? static_cast<LONG>(std::lround(length / dc.LengthScale())) : length;
}

platform::TextColours ColoursOf(const DeviceContext& dc)
{
    return platform::TextColours{dc.TextColor(), dc.BkColor(), dc.BkMode() == OPAQUE};
}

// Measuring needs a context but draws nothing: each thread keeps one over a one-pixel surface.
cairo_t* MeasuringContext()
{
    struct Holder {
        platform::UniqueContext context;
        Holder()
        {
            // The cairo context takes its own reference to the surface, so this one is dropped
            // straight away and the surface lives as long as the context.
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
            context.reset(cairo_create(surface));
            cairo_surface_destroy(surface);
        }
    };
    // One holder per thread means no lock is needed. Callers on a thread share the same context,
    // so it must be used for measuring only.
    thread_local Holder holder;
    return holder.context.get();
}

}

int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format)
{
    const auto context = platform::LookUpDeviceContext(dc);
    if (!context)
        return 0;
    const auto view = TextOf(text, count);
    // This has to come before the scaled branch, which already reads through rect.
    if (!view || rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (context->IsScaled()) {
        // Laid out in device pixels, in the rectangle the logical one covers on the device.
        RECT device = context->ToDevice(*rect);
        int height = 0;
        {
            // Within this block the DC counts as unscaled, which is what stops the inner call from
            // taking this branch again. The block must end before the results are converted, since
            // ToLogical and LogicalLength need the scaling mode back.
            const platform::DeviceSpace space(*context);
            height = DrawTextW(dc, text, count, &device, format);
        }
        if ((format & DT_CALCRECT) != 0) {
            const POINT topLeft = context->ToLogical(POINT{device.left, device.top});
            const POINT bottomRight = context->ToLogical(POINT{device.right, device.bottom});
            *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        }
        return LogicalLength(*context, height);
    }
    const auto face = SelectedFace(*context);
    // Measuring returns before any DeviceDrawing is made, and passes empty colours because nothing
    // is painted.
    if ((format & DT_CALCRECT) != 0)
        return TextPainter(MeasuringContext(), *face).DrawFormatted(*view, *rect, format, {});

    // What the text may touch: the rectangle, or unclipped, wherever its lines can reach with a
    // cell's height of room around them for glyphs that overhang their cells; turned lines
    // unclipped may reach anywhere.
    RECT bounds = *rect;
    const bool turned = TextPainter(MeasuringContext(), *face).Turn() != 0.0;
    if ((format & DT_NOCLIP) != 0) {
        RECT measured = *rect;
        const int height = TextPainter(MeasuringContext(), *face).DrawFormatted(*view, measured, format | DT_CALCRECT, {});
        const LONG widest = measured.right - measured.left;
        const LONG room = face->GetMetrics().GetHeight();
        // Covers left, right and centred lines at once by letting the widest line grow from either
        // edge. With edges 10 and 50, a widest line of 100 and room 16, the left bound is min(10,
        // 50 - 100) - 16 = -66 and the right bound max(50, 10 + 100) + 16 = 126. The vertical
        // bounds work the same way with the height.
        bounds = RECT{std::min(rect->left, rect->right - widest) - room, std::min(rect->top, rect->bottom - height) - room,
                      std::max(rect->right, rect->left + widest) + room, std::max(rect->bottom, rect->top + height) + room};
    }
    platform::DeviceDrawing drawing(*context, turned && (format & DT_NOCLIP) != 0 ? nullptr : &bounds);
    cairo_t* cairo = drawing.Cairo();
    // Nothing visible still answers the text's height, as a measurement does.
    std::wstring shortened;
    const int height = TextPainter(cairo != nullptr ? cairo : MeasuringContext(), *face)
                           .DrawFormatted(*view, *rect, cairo != nullptr ? format : format | DT_CALCRECT,
                                          ColoursOf(*context), &shortened);
    // In a scaled DC the inner call has the caller's own text pointer and does this write, so the
    // outer call has nothing to copy.
    if ((format & DT_MODIFYSTRING) != 0 && !shortened.empty() && text != nullptr) {
        // The caller's buffer, writable by the flag's contract.
        auto* buffer = const_cast<LPWSTR>(text);
        std::copy(shortened.begin(), shortened.end(), buffer);
        buffer[shortened.size()] = L'\0';
    }
    return height;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    // Negative counts become a UINT above the largest int, which ExtTextOutW refuses, so -1 does
    // not mean zero-terminated text here as it does in DrawTextW.
    return ExtTextOutW(dc, x, y, 0, nullptr, text, count == -1 ? static_cast<UINT>(-2) : static_cast<UINT>(count),
                       nullptr);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* advances)
{
    const auto context = platform::LookUpDeviceContext(dc);
    if (!context)
        return FALSE;
    // The range is tested before the cast; otherwise 0xFFFFFFFF would become -1 and TextOf would
    // read up to a terminating zero.
    const auto view = count > static_cast<UINT>(std::numeric_limits<int>::max()) ? std::nullopt
                                                                                : TextOf(text, static_cast<int>(count));
    if (!view) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (context->IsScaled()) {
        // Drawn in device pixels from the mapped reference point; the position stays logical.
        const bool updatePosition = (context->TextAlign() & TA_UPDATECP) != 0;
        const POINT logical = updatePosition ? context->Position() : POINT{x, y};
        const POINT at = context->ToDevice(logical);
        const RECT deviceRect = rect != nullptr ? context->ToDevice(*rect) : RECT{};
        std::vector<INT> deviceAdvances;
        if (advances != nullptr) {
            for (std::size_t i = 0; i < view->size(); ++i)
                deviceAdvances.push_back(static_cast<INT>(std::lround(advances[i] * context->LengthScale())));
        }
        BOOL drawn = FALSE;
        const POINT kept = context->Position();
        POINT moved = kept;
        {
            const platform::DeviceSpace space(*context);
            // With TA_UPDATECP the inner call ignores its x and y and starts at the current
            // position, so the device point has to be stored there as well.
            context->SetPosition(at);
            drawn = ExtTextOutW(dc, at.x, at.y, options, rect != nullptr ? &deviceRect : nullptr, text, count,
                                advances != nullptr ? deviceAdvances.data() : nullptr);
            moved = context->Position();
        }
        // The position was overwritten with a device point above, so it must be set again either
        // way: to the inner call's end point mapped back, or to the saved logical value.
        context->SetPosition(updatePosition ? context->ToLogical(moved) : kept);
        return drawn;
    }
    const auto face = SelectedFace(*context);
    const UINT align = context->TextAlign();
    const bool updatePosition = (align & TA_UPDATECP) != 0;
    const POINT at = updatePosition ? context->Position() : POINT{x, y};
    const TextPainter measuring(MeasuringContext(), *face);
    // Spaced by the caller, the line is as long as its advances together.
    const int width = advances != nullptr ? std::accumulate(advances, advances + view->size(), 0)
                                          : measuring.MeasureWidth(*view);
    const int height = face->GetMetrics().GetHeight();
    // While a path is being recorded the outlines go into it and nothing is painted, but the
    // position update at the end still applies.
    if (cairo_t* path = context->PathContext()) {
        TextPainter(path, *face).AddLineToPath(at.x, at.y, *view, align);
    } else {
        if ((options & ETO_OPAQUE) != 0 && rect != nullptr) {
            platform::DeviceDrawing filling(*context, rect);
            if (cairo_t* cairo = filling.Cairo()) {
                cairo_rectangle(cairo, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
                cairo_set_source_rgb(cairo, GetRValue(context->BkColor()) / 255.0, GetGValue(context->BkColor()) / 255.0,
                                     GetBValue(context->BkColor()) / 255.0);
                cairo_fill(cairo);
            }
        }
        if (!view->empty()) {
            // Glyphs may reach past their cells (slanted faces, accents): a cell's height of room
            // on every side holds them; a turned line may reach anywhere round its point.
            RECT bounds{};
            const bool turned = measuring.Turn() != 0.0;
            if (!turned) {
                int left = at.x;
                // The alignments share bits, so the masked value is compared whole: TA_CENTER (6)
                // contains the bit of TA_RIGHT (2), and testing that bit alone would take centred
                // text for right-aligned. TA_BASELINE (0x18) contains TA_BOTTOM (0x08) in the same
                // way.
                if ((align & TA_CENTER) == TA_CENTER)
                    left -= width / 2;
                else if ((align & TA_CENTER) == TA_RIGHT)
                    left -= width;
                int top = at.y;
                if ((align & TA_BASELINE) == TA_BASELINE)
                    top -= face->GetMetrics().ascent;
                else if ((align & TA_BASELINE) == TA_BOTTOM)
                    top -= height;
                // For a cell at (100, 50), 60 wide and 20 high, this gives 80, 30, 180, 90: 20
                // pixels of room on each side.
                bounds = RECT{left - height, top - height, left + width + height, top + 2 * height};
            }
            const bool clipped = (options & ETO_CLIPPED) != 0 && rect != nullptr;
            if (clipped)
                bounds = turned ? *rect
                                : RECT{std::max(bounds.left, rect->left), std::max(bounds.top, rect->top),
                                       std::min(bounds.right, rect->right), std::min(bounds.bottom, rect->bottom)};
            // Null bounds mean no limit, needed for a turned line without ETO_CLIPPED because the
            // box above is worked out only for unturned text.
            platform::DeviceDrawing drawing(*context, turned && !clipped ? nullptr : &bounds);
            if (cairo_t* cairo = drawing.Cairo()) {
                if (clipped) {
                    cairo_rectangle(cairo, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
                    cairo_clip(cairo);
                }
                TextPainter(cairo, *face).DrawLine(at.x, at.y, *view, ColoursOf(*context), align, advances);
            }
        }
    }
    if (updatePosition) {
        // The position moves to the line's far end along its baseline: past it for a line
        // aligned left, back before it for one aligned right; a centred line leaves it.
        int travel = 0;
        if ((align & TA_CENTER) == TA_LEFT)
            travel = width;
        else if ((align & TA_CENTER) == TA_RIGHT)
            travel = -width;
        const double turn = measuring.Turn();
        // The sine is subtracted because y grows downwards while the turn is counter-clockwise: a
        // travel of 100 at a quarter turn leaves x alone and lowers y by 100. Unturned, only x
        // changes.
        context->SetPosition(POINT{at.x + static_cast<LONG>(std::lround(travel * std::cos(turn))),
                                   at.y - static_cast<LONG>(std::lround(travel * std::sin(turn)))});
    }
    return TRUE;
}

UINT SetTextAlign(HDC dc, UINT align)
{
    const auto context = platform::LookUpDeviceContext(dc);
    if (!context)
        return GDI_ERROR;
    const UINT previous = context->TextAlign();
    // Only the bits 0x1F are kept, so a stored alignment can't be mistaken for GDI_ERROR when it
    // is answered later.
    context->SetTextAlign(align & (TA_UPDATECP | TA_CENTER | TA_BASELINE));
    return previous;
}

UINT GetTextAlign(HDC dc)
{
    const auto context = platform::LookUpDeviceContext(dc);
    return context ? context->TextAlign() : GDI_ERROR;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size)
{
    const auto context = platform::LookUpDeviceContext(dc);
    if (!context)
        return FALSE;
    // -1 is changed to -2 so that TextOf refuses it instead of reading up to a terminating zero.
    const auto view = TextOf(text, count == -1 ? -2 : count);
    if (!view || size == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto face = SelectedFace(*context);
    size->cx = LogicalLength(*context, TextPainter(MeasuringContext(), *face).MeasureWidth(*view));
    // The height is the face's cell height and does not depend on the text, so an empty text has
    // it too.
    size->cy = LogicalLength(*context, face->GetMetrics().GetHeight());
    return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics)
{
    const auto context = platform::LookUpDeviceContext(dc);
    if (!context)
        return FALSE;
    if (metrics == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto face = SelectedFace(*context);
    const platform::FontFaceMetrics& measured = face->GetMetrics();
    // Style flags, family and character set come from the face's LOGFONTW, while the sizes and
    // weight come from its measured metrics.
    const LOGFONTW& font = face->GetLogFont();
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = LogicalLength(*context, measured.GetHeight());
    metrics->tmAscent = LogicalLength(*context, measured.ascent);
    metrics->tmDescent = LogicalLength(*context, measured.descent);
    metrics->tmInternalLeading = LogicalLength(*context, measured.internalLeading);
    metrics->tmExternalLeading = LogicalLength(*context, measured.externalLeading);
    metrics->tmAveCharWidth = LogicalLength(*context, measured.averageCharWidth);
    metrics->tmMaxCharWidth = LogicalLength(*context, measured.maxCharWidth);
    metrics->tmWeight = measured.weight;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = L' ';
    metrics->tmLastChar = L'\xFFFC';
    metrics->tmDefaultChar = L'\x1F';
    metrics->tmBreakChar = L' ';
    metrics->tmItalic = font.lfItalic != 0 ? 1 : 0;
    metrics->tmUnderlined = font.lfUnderline != 0 ? 1 : 0;
    metrics->tmStruckOut = font.lfStrikeOut != 0 ? 1 : 0;
    // TMPF_FIXED_PITCH has an inverted meaning in the Windows API: it is set for a variable-pitch
    // font and clear for a fixed one. The mask 0xF0 takes the family from the font and leaves out
    // its pitch bits, which would otherwise mix with the TMPF flags.
    metrics->tmPitchAndFamily = static_cast<BYTE>(TMPF_TRUETYPE | TMPF_VECTOR |
                                                  (measured.fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                                                  (font.lfPitchAndFamily & 0xF0));
    // DEFAULT_CHARSET is a request and names no actual character set, so ANSI_CHARSET is reported
    // for it.
    metrics->tmCharSet = font.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : font.lfCharSet;
    return TRUE;
}

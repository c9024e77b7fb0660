#include "platform/gdi/Text.h"

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/TextPainter.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using platform::DeviceContext;
using platform::FontFace;
using platform::TextPainter;

// Text of `count` characters, or up to the terminating zero for -1; none for other negative
// counts or a null text with characters. Zero characters inside a counted text draw nothing and
// are dropped: the layout cannot carry them.
std::optional<std::wstring> TextOf(LPCWSTR text, int count)
{
    if (count == -1 && text != nullptr)
        return std::wstring(text);
    if (count < 0 || (text == nullptr && count > 0))
        return std::nullopt;
    std::wstring kept;
    kept.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (text[i] != L'\0')
            kept.push_back(text[i]);
    }
    return kept;
}

std::shared_ptr<const FontFace> SelectedFace(const DeviceContext& dc)
{
    LOGFONTW font{};
    if (GetObjectW(dc.Font(), sizeof font, &font) != sizeof font)
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return platform::FindFontFace(font);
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
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
            context.reset(cairo_create(surface));
            cairo_surface_destroy(surface);
        }
    };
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
    if (!view || rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto face = SelectedFace(*context);
    if ((format & DT_CALCRECT) != 0)
        return TextPainter(MeasuringContext(), *face).DrawFormatted(*view, *rect, format, {});

    // What the text may touch: the rectangle, or unclipped, wherever its lines can reach with a
    // cell's height of room around them for glyphs that overhang their cells.
    RECT bounds = *rect;
    if ((format & DT_NOCLIP) != 0) {
        RECT measured = *rect;
        const int height = TextPainter(MeasuringContext(), *face).DrawFormatted(*view, measured, format | DT_CALCRECT, {});
        const LONG widest = measured.right - measured.left;
        const LONG room = face->GetMetrics().GetHeight();
        bounds = RECT{std::min(rect->left, rect->right - widest) - room, std::min(rect->top, rect->bottom - height) - room,
                      std::max(rect->right, rect->left + widest) + room, std::max(rect->bottom, rect->top + height) + room};
    }
    platform::DeviceDrawing drawing(*context, &bounds);
    cairo_t* cairo = drawing.Cairo();
    // Nothing visible still answers the text's height, as a measurement does.
    std::wstring shortened;
    const int height = TextPainter(cairo != nullptr ? cairo : MeasuringContext(), *face)
                           .DrawFormatted(*view, *rect, cairo != nullptr ? format : format | DT_CALCRECT,
                                          ColoursOf(*context), &shortened);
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
    const auto context = platform::LookUpDeviceContext(dc);
    if (!context)
        return FALSE;
    const auto view = TextOf(text, count == -1 ? -2 : count);
    if (!view) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto face = SelectedFace(*context);
    if (cairo_t* path = context->PathContext()) {
        TextPainter(path, *face).AddLineToPath(x, y, *view);
        return TRUE;
    }
    // Glyphs may reach past their cells (slanted faces, accents); a cell's height of room on
    // every side holds them.
    const int width = TextPainter(MeasuringContext(), *face).MeasureWidth(*view);
    const int height = face->GetMetrics().GetHeight();
    const RECT bounds{x - height, y - height, x + width + height, y + 2 * height};
    platform::DeviceDrawing drawing(*context, &bounds);
    if (cairo_t* cairo = drawing.Cairo())
        TextPainter(cairo, *face).DrawLine(x, y, *view, ColoursOf(*context));
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size)
{
    const auto context = platform::LookUpDeviceContext(dc);
    if (!context)
        return FALSE;
    const auto view = TextOf(text, count == -1 ? -2 : count);
    if (!view || size == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto face = SelectedFace(*context);
    size->cx = TextPainter(MeasuringContext(), *face).MeasureWidth(*view);
    size->cy = face->GetMetrics().GetHeight();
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
    const LOGFONTW& font = face->GetLogFont();
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = measured.GetHeight();
    metrics->tmAscent = measured.ascent;
    metrics->tmDescent = measured.descent;
    metrics->tmInternalLeading = measured.internalLeading;
    metrics->tmExternalLeading = measured.externalLeading;
    metrics->tmAveCharWidth = measured.averageCharWidth;
    metrics->tmMaxCharWidth = measured.maxCharWidth;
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
    metrics->tmPitchAndFamily = static_cast<BYTE>(TMPF_TRUETYPE | TMPF_VECTOR |
                                                  (measured.fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                                                  (font.lfPitchAndFamily & 0xF0));
    metrics->tmCharSet = font.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : font.lfCharSet;
    return TRUE;
}

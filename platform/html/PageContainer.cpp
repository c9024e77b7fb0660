/*
 * Answers what the layout engine asks while it lays out and paints a page: Pango measures and
 * draws text, cairo paints boxes, and the host supplies pictures and style sheets. A font lives
 * from create_font to delete_font, and its handle ties measuring to drawing; both use the same
 * text options, so widths laid out match the text painted. Clips pile up in m_clips, and the
 * drawing methods put them on the cairo context between a save and a restore. Style sheets, linked
 * or written in the page, pass through PrepareSheet, which also records them.
 */
#include "platform/html/PageContainer.h"

#include "platform/base/Utf8.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/TextLibraryOwners.h"
#include "platform/html/FrameElement.h"
#include "platform/html/PageUrl.h"
#include "platform/html/StyleElement.h"
#include "platform/html/TableCellElement.h"
#include "platform/html/StyleSheetText.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace platform::html {

namespace {

using UniqueLayout = platform::UniquePangoLayout;
using platform::UniqueFontOptions;

// Anti-aliased text with whole-pixel advances, on every target.
const cairo_font_options_t* TextOptions()
{
    // One object per thread, made at the first call, so no lock is needed; the pointer answered is
    // good until the thread ends.
    thread_local const UniqueFontOptions options = [] {
        UniqueFontOptions made(cairo_font_options_create());
        cairo_font_options_set_antialias(made.get(), CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(made.get(), CAIRO_HINT_METRICS_ON);
        return made;
    }();
    return options.get();
}

// The engine's channels run from 0 to 255 and cairo's from 0 to 1: an alpha of 51 becomes 0.2.
void SetColor(cairo_t* cairo, const litehtml::web_color& color)
{
    cairo_set_source_rgba(cairo, color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0);
}

// Only adds the outline to the current path; the caller fills, strokes or clips it. Corners are
// circular and take the horizontal radius of each.
void RoundedRectangle(cairo_t* cairo, const litehtml::position& box, const litehtml::border_radiuses& radius)
{
    const double x = box.x;
    const double y = box.y;
    const double w = box.width;
    const double h = box.height;
    // No radius exceeds half the shorter side, so neighbouring arcs cannot overlap: a box of 100
    // by 20 with radius 30 gets corners of 10.
    const double most = std::min(w, h) / 2;
    const double topLeft = std::min<double>(radius.top_left_x, most);
    const double topRight = std::min<double>(radius.top_right_x, most);
    const double bottomRight = std::min<double>(radius.bottom_right_x, most);
    const double bottomLeft = std::min<double>(radius.bottom_left_x, most);
    if (topLeft <= 0 && topRight <= 0 && bottomRight <= 0 && bottomLeft <= 0) {
        cairo_rectangle(cairo, x, y, w, h);
        return;
    }
    // A quarter circle starting at angle `from`. Cairo's y axis points down, so growing angles
    // turn clockwise and -M_PI / 2 is the top. With no radius the centre is the corner itself, and
    // a plain point does.
    auto corner = [cairo](double cx, double cy, double r, double from) {
        if (r > 0)
            cairo_arc(cairo, cx, cy, r, from, from + M_PI / 2);
        else
            cairo_line_to(cairo, cx, cy);
    };
    // Without a new sub-path the first arc would be joined by a line to wherever the path stood
    // before. Each later corner is joined to the one before it, and closing the path draws the top
    // edge.
    cairo_new_sub_path(cairo);
    corner(x + w - topRight, y + topRight, topRight, -M_PI / 2);
    corner(x + w - bottomRight, y + h - bottomRight, bottomRight, 0);
    corner(x + bottomLeft, y + h - bottomLeft, bottomLeft, M_PI / 2);
    corner(x + topLeft, y + topLeft, topLeft, M_PI);
    cairo_close_path(cairo);
}

bool Draws(const litehtml::border& side)
{
    return side.width > 0 && side.style != litehtml::border_style_none && side.style != litehtml::border_style_hidden &&
           side.color.alpha > 0;
}

// The first face of a CSS font-family list, without quotes.
std::string FirstFace(const char* faces)
{
    // A list of 'Open Sans', serif gives Open Sans: quotes and blanks go at both ends, inner
    // spaces stay. Null, or nothing before the first comma, gives an empty name, for which
    // create_font takes the default face.
    std::string_view list = faces != nullptr ? faces : "";
    list = list.substr(0, list.find(','));
    const auto first = list.find_first_not_of(" \t\"'");
    if (first == std::string_view::npos)
        return {};
    const auto last = list.find_last_not_of(" \t\"'");
    return std::string(list.substr(first, last - first + 1));
}

}

// What a font handle stands for. Ascent and descent are whole pixels, the same values the engine
// was told, so that draw_text puts the baseline where the layout expects it.
struct PageContainer::Font {
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> description{
        nullptr, &pango_font_description_free};
    unsigned int decoration = 0;
    int ascent = 0;
    int descent = 0;
};

// m_baseUrl copies the member because the parameter has been moved from by then; m_documentUrl
// must therefore stay declared before it. A resolution of 0 or less counts as 96.
PageContainer::PageContainer(PageHost& host, std::string documentUrl, int dotsPerInch)
    : m_host(host),
      m_documentUrl(std::move(documentUrl)),
      m_baseUrl(m_documentUrl),
      m_dotsPerInch(dotsPerInch > 0 ? dotsPerInch : 96)
{
    // The interface font is the pages' default.
    LOGFONTW interfaceFont{};
    // GetObjectW answers the number of bytes it wrote, so only a completely filled structure is
    // used. A negative lfHeight gives the character height, hence the absolute value: -12 becomes
    // 12.
    if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof interfaceFont, &interfaceFont) == sizeof interfaceFont) {
        m_defaultFace = FaceNameToUtf8(interfaceFont);
        m_defaultSize = std::abs(static_cast<int>(interfaceFont.lfHeight));
    }
    // Reached with no size when the font could not be read or has a height of 0.
    if (m_defaultSize <= 0)
        m_defaultSize = 11;
}

PageContainer::~PageContainer() = default;

// A null or empty base means the page's own base, which set_base_url may have changed. Loading,
// measuring and drawing a picture all resolve through here, so they ask the host for the same URL.
std::string PageContainer::Resolve(const litehtml::tchar_t* url, const litehtml::tchar_t* base) const
{
    return ResolveUrl(base != nullptr && *base != 0 ? std::string_view(base) : std::string_view(m_baseUrl),
                      url != nullptr ? url : "");
}

litehtml::uint_ptr PageContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm)
{
    auto font = std::make_unique<Font>();
    std::string face = FirstFace(faceName);
    if (face.empty())
        face = m_defaultFace;
    font->description.reset(pango_font_description_new());
    pango_font_description_set_family(font->description.get(), ResolveFaceFamily(face).c_str());
    // Absolute sizes are in Pango units, PANGO_SCALE to a pixel, and so do not depend on the
    // resolution. A size below 1 is raised to 1.
    pango_font_description_set_absolute_size(font->description.get(), std::max(size, 1) * PANGO_SCALE);
    pango_font_description_set_weight(font->description.get(), static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(font->description.get(),
                                     italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    font->decoration = decoration;

    PangoContext* context = GetThreadTextContext();
    // The thread's context is shared by all its text work, so the options are set again before
    // each use; metrics taken with others could differ from what draw_text paints.
    pango_cairo_context_set_font_options(context, TextOptions());
    PangoFontMetrics* metrics = pango_context_get_metrics(context, font->description.get(), nullptr);
    // Rounded up so that no part of a line is lost: an ascent of 10.2 and a descent of 2.5 give 11
    // and 3, a height of 14.
    font->ascent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics));
    font->descent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    if (fm != nullptr) {
        fm->ascent = font->ascent;
        fm->descent = font->descent;
        fm->height = font->ascent + font->descent;
        // The x-height is the inked height of a real "x"; a face that leaves no ink for it gets
        // half the line height.
        const UniqueLayout layout(pango_layout_new(context));
        pango_layout_set_font_description(layout.get(), font->description.get());
        pango_layout_set_text(layout.get(), "x", 1);
        PangoRectangle ink{};
        pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
        fm->x_height = ink.height > 0 ? ink.height : fm->height / 2;
        // Spaces have to be drawn too when a decoration runs through them, or the line would break
        // between words.
        fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
    }
    // The handle is the font's address, read before ownership moves into the map. Moving the
    // pointer does not move the font, so the handle stays unique while the font lives.
    const auto handle = reinterpret_cast<litehtml::uint_ptr>(font.get());
    m_fonts.emplace(handle, std::move(font));
    return handle;
}

// An unknown handle is ignored. Once erased, a handle measures as 0 and draws nothing.
void PageContainer::delete_font(litehtml::uint_ptr font)
{
    m_fonts.erase(font);
}

// The width in whole pixels of zero-terminated UTF-8 text, set up just as in draw_text; a null
// text or unknown font is 0 wide.
int PageContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font)
{
    const auto found = m_fonts.find(font);
    if (found == m_fonts.end() || text == nullptr)
        return 0;
    PangoContext* context = GetThreadTextContext();
    pango_cairo_context_set_font_options(context, TextOptions());
    const UniqueLayout layout(pango_layout_new(context));
    pango_layout_set_font_description(layout.get(), found->second->description.get());
    pango_layout_set_text(layout.get(), text, -1);
    int width = 0;
    pango_layout_get_pixel_size(layout.get(), &width, nullptr);
    return width;
}

void PageContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                              litehtml::web_color color, const litehtml::position& pos)
{
    auto* cairo = reinterpret_cast<cairo_t*>(hdc);
    const auto found = m_fonts.find(font);
    if (cairo == nullptr || found == m_fonts.end() || text == nullptr)
        return;
    const Font& face = *found->second;
    cairo_save(cairo);
    ApplyClips(cairo);
    PangoContext* context = GetThreadTextContext();
    pango_cairo_context_set_font_options(context, TextOptions());
    // Fits the context to this target and its transformation, which has to happen before the
    // layout is made from it.
    pango_cairo_update_context(cairo, context);
    const UniqueLayout layout(pango_layout_new(context));
    pango_layout_set_font_description(layout.get(), face.description.get());
    pango_layout_set_text(layout.get(), text, -1);
    // The layout's own baseline, in Pango units from its top, can differ from the font's ascent,
    // for instance when a fallback face is taller. Subtracting it puts the baseline at pos.y +
    // ascent: with pos.y 100, ascent 12 and a baseline of 11.5 pixels the layout starts at 100.5
    // and the text stands on 112.
    const int baseline = pango_layout_get_baseline(layout.get());
    const double top = pos.y + face.ascent - static_cast<double>(baseline) / PANGO_SCALE;
    SetColor(cairo, color);
    cairo_move_to(cairo, pos.x, top);
    pango_cairo_show_layout(cairo, layout.get());
    int width = 0;
    pango_layout_get_pixel_size(layout.get(), &width, nullptr);
    // Decorations are one pixel high, as wide as the text and in its colour, which is still set.
    // With pos.y 100 and ascent 12 the underline lies at 113, the strike at 108 and the overline
    // at 100.
    auto line = [&](double y) {
        cairo_rectangle(cairo, pos.x, y, width, 1);
        cairo_fill(cairo);
    };
    if ((face.decoration & litehtml::font_decoration_underline) != 0)
        line(pos.y + face.ascent + 1);
    if ((face.decoration & litehtml::font_decoration_linethrough) != 0)
        line(pos.y + face.ascent * 2 / 3.0);
    if ((face.decoration & litehtml::font_decoration_overline) != 0)
        line(pos.y);
    cairo_restore(cairo);
}

// A point is 1/72 inch: at 96 dots per inch 9 points are 12 pixels, and 10 points, 13.33, round to
// 13.
int PageContainer::pt_to_px(int pt) const
{
    return static_cast<int>(std::lround(pt * static_cast<double>(m_dotsPerInch) / 72.0));
}

int PageContainer::get_default_font_size() const
{
    return m_defaultSize;
}

// Points into m_defaultFace, so it holds only while that string is unchanged.
const litehtml::tchar_t* PageContainer::get_default_font_name() const
{
    return m_defaultFace.c_str();
}

void PageContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker)
{
    auto* cairo = reinterpret_cast<cairo_t*>(hdc);
    if (cairo == nullptr)
        return;
    cairo_save(cairo);
    ApplyClips(cairo);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_DEFAULT);
    SetColor(cairo, marker.color);
    const litehtml::position& box = marker.pos;
    switch (marker.marker_type) {
    case litehtml::list_style_type_disc:
        cairo_arc(cairo, box.x + box.width / 2.0, box.y + box.height / 2.0, box.width / 2.0, 0, 2 * M_PI);
        cairo_fill(cairo);
        break;
    case litehtml::list_style_type_circle:
        cairo_set_line_width(cairo, 1);
        // The line lies half on each side of its path; half a pixel less radius keeps it inside
        // the box. A box 6 wide has radius 2.5, and the ink reaches 3.
        cairo_arc(cairo, box.x + box.width / 2.0, box.y + box.height / 2.0, box.width / 2.0 - 0.5, 0, 2 * M_PI);
        cairo_stroke(cairo);
        break;
    case litehtml::list_style_type_square:
        cairo_rectangle(cairo, box.x, box.y, box.width, box.height);
        cairo_fill(cairo);
        break;
    default:
        // Remaining marker types are written as the decimal index and a dot, ending at the box's
        // right edge: a box at 10, 20 wide, with text 14 wide starts it at 16. Without a font
        // nothing is drawn.
        if (marker.font != 0) {
            // draw_text saves and clips for itself, so the state is given back first; the return
            // below keeps it from being restored a second time, which would put the cairo context
            // into an error state.
            cairo_restore(cairo);
            const std::string number = std::to_string(marker.index) + ".";
            litehtml::position at = box;
            at.x = box.x + box.width - text_width(number.c_str(), marker.font);
            draw_text(hdc, number.c_str(), marker.font, marker.color, at);
            return;
        }
        break;
    }
    cairo_restore(cairo);
}

// Only tells the host which picture is wanted; its size and pixels are asked for later through
// FindImage.
void PageContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool)
{
    if (src != nullptr && *src != 0)
        m_host.WantImage(Resolve(src, baseurl));
}

void PageContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& size)
{
    // A picture the host does not have measures 0 by 0.
    const PageImage* image = m_host.FindImage(Resolve(src, baseurl));
    size.width = image != nullptr ? image->Width() : 0;
    size.height = image != nullptr ? image->Height() : 0;
}

void PageContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& background)
{
    auto* cairo = reinterpret_cast<cairo_t*>(hdc);
    if (cairo == nullptr)
        return;
    cairo_save(cairo);
    ApplyClips(cairo);
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_DEFAULT);
    // The rounded box becomes a clip of its own, so it cuts both the colour and the picture
    // painted over it; the restore at the end lifts it.
    RoundedRectangle(cairo, background.clip_box, background.border_radius);
    cairo_clip(cairo);
    if (background.color.alpha > 0) {
        SetColor(cairo, background.color);
        cairo_paint(cairo);
    }
    if (!background.image.empty()) {
        if (const PageImage* image = m_host.FindImage(Resolve(background.image.c_str(), background.baseurl.c_str()))) {
            // A computed size of 0 or less in either direction falls back to the picture's own.
            const int width = background.image_size.width > 0 ? background.image_size.width : image->Width();
            const int height = background.image_size.height > 0 ? background.image_size.height : image->Height();
            image->Draw(cairo, background.position_x, background.position_y, width, height);
        }
    }
    cairo_restore(cairo);
}

void PageContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& box, bool)
{
    auto* cairo = reinterpret_cast<cairo_t*>(hdc);
    if (cairo == nullptr)
        return;
    cairo_save(cairo);
    ApplyClips(cairo);
    const bool rounded = borders.radius.top_left_x > 0 || borders.radius.top_right_x > 0 ||
                         borders.radius.bottom_left_x > 0 || borders.radius.bottom_right_x > 0;
    if (rounded && Draws(borders.top)) {
        // Rounded boxes draw one outline in the top side's colour and width.
        cairo_set_antialias(cairo, CAIRO_ANTIALIAS_DEFAULT);
        litehtml::position inner = box;
        // A stroke lies half on each side of its path, so the path moves in by half the width. For
        // a box from 0 to 100 with a width of 4 it runs from 2 to 98 and the ink covers 0 to 100.
        const double half = borders.top.width / 2.0;
        cairo_set_line_width(cairo, borders.top.width);
        SetColor(cairo, borders.top.color);
        litehtml::border_radiuses radius = borders.radius;
        cairo_translate(cairo, half, half);
        inner.width -= borders.top.width;
        inner.height -= borders.top.width;
        RoundedRectangle(cairo, inner, radius);
        cairo_stroke(cairo);
    } else {
        // Each side is a filled band inside the box. A rounded box whose top side does not draw
        // also comes here and gets straight sides.
        auto side = [&](const litehtml::border& border, double x, double y, double w, double h) {
            if (!Draws(border))
                return;
            SetColor(cairo, border.color);
            cairo_rectangle(cairo, x, y, w, h);
            cairo_fill(cairo);
        };
        side(borders.top, box.x, box.y, box.width, borders.top.width);
        side(borders.bottom, box.x, box.y + box.height - borders.bottom.width, box.width, borders.bottom.width);
        // Left and right come last and run the full height, so their colours win in the corners.
        side(borders.left, box.x, box.y, borders.left.width, box.height);
        side(borders.right, box.x + box.width - borders.right.width, box.y, borders.right.width, box.height);
    }
    cairo_restore(cairo);
}

void PageContainer::set_base_url(const litehtml::tchar_t* url)
{
    // Resolved against the document's URL and not the present base, so setting it twice does not
    // add up. A null or empty URL leaves the base as it was.
    if (url != nullptr && *url != 0)
        m_baseUrl = ResolveUrl(m_documentUrl, url);
}

void PageContainer::set_cursor(const litehtml::tchar_t* cursor)
{
    m_host.SetCursor(cursor != nullptr ? cursor : "auto");
}

void PageContainer::transform_text(litehtml::tstring& text, litehtml::text_transform transform)
{
    if (transform == litehtml::text_transform_none)
        return;
    // Case is changed by whole characters, which the bytes of UTF-8 are not. The mapping is one to
    // one, so a letter without a single-character counterpart stays as it is.
    std::wstring wide = Utf8ToWide(text);
    bool wordStart = true;
    for (wchar_t& c : wide) {
        if (transform == litehtml::text_transform_uppercase ||
            (transform == litehtml::text_transform_capitalize && wordStart))
            c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
        else if (transform == litehtml::text_transform_lowercase)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        // Only white space begins a new word: capitalizing "new tab-page" gives "New Tab-page".
        // Each call starts at a word, whatever text came before.
        wordStart = std::iswspace(static_cast<wint_t>(c)) != 0;
    }
    text = WideToUtf8(wide);
}

void PageContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl)
{
    // Worked out before `baseurl` is overwritten, as the sheet's URL counts from the old base.
    // Clearing the text first means a sheet that cannot be had leaves no rules, and the base
    // untouched; on success the base becomes the sheet's own URL, from which its relative URLs
    // count.
    const std::string absolute = Resolve(url.c_str(), baseurl.c_str());
    text.clear();
    const std::optional<std::string> sheet = FetchSheet(absolute);
    if (!sheet)
        return;
    text = PrepareSheet(*sheet, absolute, absolute);
    baseurl = absolute;
}

// Linked and imported sheets both come through here, so the size limit holds for either. One above
// it is treated as if it could not be fetched.
std::optional<std::string> PageContainer::FetchSheet(const std::string& url)
{
    std::optional<std::string> sheet = m_host.FetchStyleSheet(url);
    if (sheet && sheet->size() > kMaxStyleSheetBytes)
        return std::nullopt;
    return sheet;
}

std::string PageContainer::PrepareSheet(std::string_view sheet, const std::string& url, const std::string& recordUrl)
{
    // Imports are put in first so that the constants are applied to the imported text as well.
    const std::string inlined =
        InlineImports(sheet, url, [this](const std::string& imported) { return FetchSheet(imported); });
    std::string prepared = ApplyStyleConstants(inlined, m_constants);
    // Records stand in the order the sheets are prepared and hold the text as the engine gets it.
    // Style elements pass an empty `recordUrl`, linked sheets their absolute URL.
    m_sheets.push_back(SheetRecord{prepared, recordUrl, recordUrl});
    return prepared;
}

void PageContainer::set_clip(const litehtml::position& box, const litehtml::border_radiuses& radius, bool, bool)
{
    // No drawing target is given here, so the clip is only remembered until ApplyClips. Clips
    // nest, and del_clip drops the newest.
    m_clips.push_back(Clip{box, radius});
}

void PageContainer::del_clip()
{
    if (!m_clips.empty())
        m_clips.pop_back();
}

// Each cairo_clip narrows the region further and clears the path, so what remains is the part
// common to all clips. Cairo widens a clip again only through a restore, so callers must save the
// state first.
void PageContainer::ApplyClips(cairo_t* cairo) const
{
    for (const Clip& clip : m_clips) {
        RoundedRectangle(cairo, clip.box, clip.radius);
        cairo_clip(cairo);
    }
}

void PageContainer::get_client_rect(litehtml::position& client) const
{
    client.x = 0;
    client.y = 0;
    client.width = m_width;
    client.height = m_height;
}

// Tags match in any letter case. The style callback holds a plain pointer to this container, which
// must be alive when it runs, and reads m_baseUrl at that moment, so a base set after the element
// was made still counts.
std::shared_ptr<litehtml::element> PageContainer::create_element(const litehtml::tchar_t* tag,
                                                                 const litehtml::string_map&,
                                                                 const std::shared_ptr<litehtml::document>& document)
{
    if (tag != nullptr && litehtml::t_strcasecmp(tag, kParsedFrameTag) == 0)
        return std::make_shared<FrameElement>(document);
    if (tag != nullptr && (litehtml::t_strcasecmp(tag, "td") == 0 || litehtml::t_strcasecmp(tag, "th") == 0))
        return std::make_shared<TableCellElement>(document);
    if (tag == nullptr || litehtml::t_strcasecmp(tag, "style") != 0)
        return nullptr; // the engine's own elements
    // A style element's sheet counts from the document's base URL, as the engine's own would.
    return std::make_shared<StyleElement>(
        document, [this](const std::string& sheet) { return PrepareSheet(sheet, m_baseUrl, ""); });
}

// The device is given the page's own size, so width and device-width queries answer alike. The
// resolution is the one pt_to_px uses.
void PageContainer::get_media_features(litehtml::media_features& media) const
{
    media.type = m_media;
    media.width = m_width;
    media.height = m_height;
    media.device_width = m_width;
    media.device_height = m_height;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = m_dotsPerInch;
}

void PageContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    // The same answer for every page, whatever the system's language.
    language = "en";
    culture = "";
}

}

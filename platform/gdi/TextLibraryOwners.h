#pragma once
// Owners of the text libraries' objects, for the modules' own sources that lay out text with
// pango and cairo (the drawing module, the GDI+ layer, the HTML engine). Their public headers
// name none of these types.
#include <cairo.h>
#include <pango/pango.h>

#include <memory>

namespace platform {

struct PangoLayoutRelease {
    void operator()(PangoLayout* layout) const noexcept { g_object_unref(layout); }
};
using UniquePangoLayout = std::unique_ptr<PangoLayout, PangoLayoutRelease>;

struct FontOptionsRelease {
    void operator()(cairo_font_options_t* options) const noexcept { cairo_font_options_destroy(options); }
};
using UniqueFontOptions = std::unique_ptr<cairo_font_options_t, FontOptionsRelease>;

struct FontDescriptionRelease {
    void operator()(PangoFontDescription* description) const noexcept { pango_font_description_free(description); }
};
using UniqueFontDescription = std::unique_ptr<PangoFontDescription, FontDescriptionRelease>;

}

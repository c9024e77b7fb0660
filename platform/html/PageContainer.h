#pragma once
// The layout engine's container: fonts and text on pango, drawing on cairo, and the resources a
// document asks for, which it gets from its host. The container belongs to one document host
// and is used on that host's thread only.
#include "platform/html/PageImage.h"

#include <litehtml.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _PangoFontDescription;

namespace platform::html {

// What a container asks of the window, fragment or printer it lays a document out for.
class PageHost {
public:
    virtual ~PageHost() = default;
    // The text of a style sheet (absolute URL) as answered; none when the request failed. The
    // container bounds its size.
    virtual std::optional<std::string> FetchStyleSheet(const std::string& url) = 0;
    // An image element of the document wants `url` (absolute).
    virtual void WantImage(const std::string& url) = 0;
    // The picture answered for `url`; null while there is none.
    virtual const PageImage* FindImage(const std::string& url) const = 0;
    virtual void SetCursor(const std::string& cursor) = 0;
};

class PageContainer final : public litehtml::document_container {
public:
    // `dotsPerInch`: the target's, for points; `width` and `height`: the viewport.
    PageContainer(PageHost& host, std::string documentUrl, int dotsPerInch);
    ~PageContainer();

    void SetViewport(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    // The media type the document's media queries see: the screen unless a printer's.
    void SetMedia(litehtml::media_type media) { m_media = media; }

    // A style sheet as the document was given it; `linkUrl` names a linked sheet.
    struct SheetRecord {
        std::string text;
        std::string baseUrl;
        std::string linkUrl;
    };
    // The document's sheets in the order they came, to style it again after changes.
    const std::vector<SheetRecord>& Sheets() const { return m_sheets; }
    std::string Resolve(const litehtml::tchar_t* url, const litehtml::tchar_t* base) const;

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redrawOnReady) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& size) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& background) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& box,
                      bool root) override;
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t* url) override;
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform transform) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& box, const litehtml::border_radiuses& radius, bool validX,
                  bool validY) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& document) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Font;
    struct Clip {
        litehtml::position box;
        litehtml::border_radiuses radius;
    };
    void ApplyClips(struct _cairo* cairo) const;
    // The host's text of a linked or imported sheet; none beyond kMaxStyleSheetBytes, whichever
    // host answered it.
    std::optional<std::string> FetchSheet(const std::string& url);
    // The sheet with its imports inlined and the constants so far applied, recorded for styling
    // again; `recordUrl` names a linked sheet (empty for a style element's).
    std::string PrepareSheet(std::string_view sheet, const std::string& url, const std::string& recordUrl);

    PageHost& m_host; // The host owns the container.
    std::string m_documentUrl;
    std::string m_baseUrl;
    const int m_dotsPerInch;
    int m_width = 0;
    int m_height = 0;
    litehtml::media_type m_media = litehtml::media_type_screen;
    std::string m_defaultFace;
    int m_defaultSize = 0;
    std::map<litehtml::uint_ptr, std::unique_ptr<Font>> m_fonts;
    std::vector<Clip> m_clips;
    // Constants of the document's style sheets, collected in the order the sheets come.
    std::map<std::string, std::string> m_constants;
    std::vector<SheetRecord> m_sheets;
};

}

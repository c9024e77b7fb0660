#include "platform/html/HtmlFragment.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/html/TableNesting.h"
#include "platform/html/MasterStyleSheet.h"
#include "platform/html/PageContainer.h"

#include <cairo.h>

#include <algorithm>

namespace platform::html {

namespace {

// A host that answers nothing.
class FragmentHost final : public PageHost {
public:
    std::optional<std::string> FetchStyleSheet(const std::string&) override { return std::nullopt; }
    void WantImage(const std::string&) override {}
    const PageImage* FindImage(const std::string&) const override { return nullptr; }
    void SetCursor(const std::string&) override {}
};

struct Fragment {
    FragmentHost host;
    PageContainer container;
    std::shared_ptr<litehtml::document> document; // after the container, which it uses

    Fragment(std::string_view markup, HDC dc, int width)
        : container(host, "", dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96)
    {
        container.SetViewport(std::max(width, 1), 0);
        const std::string text = FlattenDeepTables(markup);
        document = litehtml::document::createFromUTF8(text.c_str(), &container, &ThreadLayoutContext());
    }
};

}

SIZE MeasureFragment(std::string_view markup, int maxWidth, HDC dc)
{
    if (markup.empty() || maxWidth <= 0)
        return SIZE{0, 0};
    Fragment fragment(markup, dc, maxWidth);
    if (!fragment.document)
        return SIZE{0, 0};
    // Laid out at the widest, the engine answers the width the content needs; laid out again at
    // that width, the height is the one the content takes there.
    const int needed = fragment.document->render(maxWidth);
    const int width = std::clamp(needed, 1, maxWidth);
    fragment.document->render(width);
    return SIZE{std::min<LONG>(fragment.document->width(), maxWidth), fragment.document->height()};
}

void DrawFragment(HDC dc, const RECT& rect, std::string_view markup)
{
    const int width = rect.right - rect.left;
    const auto context = LookUpDeviceContext(dc);
    if (markup.empty() || width <= 0 || rect.bottom <= rect.top || !context)
        return;
    Fragment fragment(markup, dc, width);
    if (!fragment.document)
        return;
    fragment.document->render(width);
    DeviceDrawing drawing(*context, &rect);
    cairo_t* cairo = drawing.Cairo();
    if (cairo == nullptr)
        return;
    cairo_rectangle(cairo, rect.left, rect.top, width, rect.bottom - rect.top);
    cairo_clip(cairo);
    const litehtml::position clip(rect.left, rect.top, width, rect.bottom - rect.top);
    fragment.document->draw(reinterpret_cast<litehtml::uint_ptr>(cairo), rect.left, rect.top, &clip);
}

}

/*
 * Adds four methods to a pager element and prints a document through them. A printer is chosen
 * first; LoadDocument then measures its page, lays out the optional template and requests the
 * document. OnIdle later breaks the document into pages and reports their number, after which
 * Print can draw them. Layout is in CSS pixels throughout, and only DrawPage scales to the
 * printer's resolution. m_printer, m_settings, m_area, m_frame and m_pages carry the state from
 * one step to the next, so an earlier step repeated discards what later ones made.
 */
#include "platform/html/PagerElement.h"

#include "platform/base/Utf8.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/html/ElementSelector.h"
#include "platform/html/EngineWindow.h"
#include "platform/html/PageUrl.h"
#include "platform/html/PagerDocument.h"
#include "platform/print/PrintJobs.h"
#include "platform/print/PrinterChooser.h"
#include "platform/window/WindowTree.h"

#include <cairo.h>

#include <cstdio>

namespace platform::html {

namespace {

// Has to agree with the resolution PagerDocument lays out for, or pages would print at the wrong
// scale.
constexpr double kCssPixelsPerInch = 96.0;
constexpr const char* kNoPrinter = "no printer selected";
constexpr const char* kNoDocument = "no document";
constexpr const char* kRefused = "printer refused the document";
constexpr const char* kPageTooSmall = "page too small";
// The job's name when neither setDocumentName nor the document's title gives one.
constexpr const wchar_t* kDefaultDocumentName = L"Document";

using OwnedDc = GdiHandle<HDC, &::DeleteDC>;

// Puts the text into the result as an error string and returns false, so that a method can end
// with `return Fail(...)`. The result may be null; the text is then lost, but the call still
// fails.
bool Fail(SciterValue* result, const std::string& text)
{
    if (result != nullptr) {
        const std::wstring wide = Utf8ToWide(text);
        ValueStringDataSet(result, wide.c_str(), static_cast<UINT>(wide.size()), kStringError);
    }
    return false;
}

bool Answer(SciterValue* result, int value)
{
    if (result != nullptr)
        ValueIntDataSet(result, value, kValueInteger, 0);
    return true;
}

// None unless there is exactly one argument and it is a string. The characters are copied by
// length, so the result does not depend on the argument's lifetime.
std::optional<std::wstring> StringArgument(const SciterValue* arguments, UINT count)
{
    if (count != 1 || arguments == nullptr || arguments[0].t != kValueString)
        return std::nullopt;
    LPCWSTR chars = nullptr;
    UINT length = 0;
    if (ValueStringData(&arguments[0], &chars, &length) != kValueOk)
        return std::nullopt;
    return std::wstring(chars, length);
}

// Opens a new context with the chosen settings each time. The caller owns it, hence OwnedDc around
// each call.
HDC PrinterDc(const std::wstring& printer, const DEVMODEW& settings)
{
    return CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, &settings);
}

// Cuts fractions off so that the layout never exceeds the printable area: 4960 device pixels at
// 600 dpi are 793.6 and become 793.
int ToCss(int devicePixels, int dotsPerInch)
{
    return static_cast<int>(devicePixels * kCssPixelsPerInch / dotsPerInch);
}

}

PagerElement::PagerElement(EngineWindow& window, const litehtml::element::ptr& element, std::string baseUrl,
                           std::string templateUrl)
    : m_window(window), m_element(element), m_baseUrl(std::move(baseUrl)), m_templateUrl(std::move(templateUrl))
{
}

PagerElement::~PagerElement() = default;

// Needs the pager to be held by a shared_ptr already, so it cannot be called from the constructor.
// The methods keep only a weak reference and so do not prolong the pager's life.
void PagerElement::Attach()
{
    const litehtml::element::ptr element = m_element.lock();
    if (!element)
        return;
    using Method = bool (PagerElement::*)(const SciterValue*, UINT, SciterValue*);
    const std::pair<const char*, Method> methods[] = {
        {"selectPrinter", &PagerElement::SelectPrinter},
        {"loadDocument", &PagerElement::LoadDocument},
        {"setDocumentName", &PagerElement::SetDocumentName},
        {"print", &PagerElement::Print},
    };
    for (const auto& entry : methods) {
        const Method method = entry.second;
        m_window.AddMethod(
            element, entry.first,
            [self = weak_from_this(), method](const SciterValue* arguments, UINT count, SciterValue* result) {
                // The pager goes with its document; a call that outlives it fails.
                const std::shared_ptr<PagerElement> pager = self.lock();
                return pager ? ((*pager).*method)(arguments, count, result) : Fail(result, "the pager is gone");
            });
    }
}

// The template is asked first. When both documents wait for the same URL, one answer closes the
// template's request and the next goes to the document.
bool PagerElement::DataReady(const std::string& uri, std::span<const std::uint8_t> data)
{
    return (m_template && m_template->DataReady(uri, data)) || (m_document && m_document->DataReady(uri, data));
}

std::unique_ptr<PagerDocument> PagerElement::MakeDocument(const std::string& url)
{
    // Holds the window, not the pager, by reference, so the window must outlive the documents made
    // here.
    return std::make_unique<PagerDocument>(url, [&window = m_window](const std::string& requested, ResourceKind kind) {
        return window.RequestResource(requested, kind);
    });
}

bool PagerElement::SelectPrinter(const SciterValue*, UINT count, SciterValue* result)
{
    if (count != 0)
        return Fail(result, "selectPrinter takes no arguments");
    // The dialog belongs to the window that owns the engine's window, or to the engine's window
    // itself when it has no owner.
    HWND owner = GetWindow(m_window.Window(), GW_OWNER);
    if (owner == nullptr)
        owner = m_window.Window();
    std::wstring printer;
    DEVMODEW settings{};
    const bool chosen = ChoosePrinter(owner, printer, settings);
    // A new choice, or none, makes the pages laid out before stale.
    m_document.reset();
    m_pages = PageBreakResult{};
    if (!chosen) {
        // Cancelling also forgets the former printer. It answers 0 and is no error. A pagination
        // still pending then finds no document and reports 0 pages.
        m_printer.reset();
        return Answer(result, 0);
    }
    m_printer = printer;
    m_settings = settings;
    return Answer(result, 1);
}

bool PagerElement::LoadDocument(const SciterValue* arguments, UINT count, SciterValue* result)
{
    const std::optional<std::wstring> url = StringArgument(arguments, count);
    if (!url)
        return Fail(result, "loadDocument expects one string, the document's URL");
    if (!m_printer)
        return Fail(result, kNoPrinter);
    // From here on a failure leaves no document behind, so a later Print cannot bring out the
    // former one.
    m_document.reset();
    m_pages = PageBreakResult{};
    m_paginationPending = false;

    const OwnedDc dc(PrinterDc(*m_printer, m_settings));
    if (!dc)
        return Fail(result, kRefused);
    m_area.dotsPerInchX = GetDeviceCaps(dc.Get(), LOGPIXELSX);
    m_area.dotsPerInchY = GetDeviceCaps(dc.Get(), LOGPIXELSY);
    // ToCss divides by both values.
    if (m_area.dotsPerInchX <= 0 || m_area.dotsPerInchY <= 0)
        return Fail(result, kRefused);
    // HORZRES and VERTRES give the printable area, not the sheet: 4800 device pixels at 600 dpi
    // make a page 768 wide.
    m_area.width = ToCss(GetDeviceCaps(dc.Get(), HORZRES), m_area.dotsPerInchX);
    m_area.height = ToCss(GetDeviceCaps(dc.Get(), VERTRES), m_area.dotsPerInchY);

    // The template is laid out now, so that a page without room fails here rather than print.
    m_pageFrame.reset();
    m_template.reset();
    if (!m_templateUrl.empty()) {
        m_template = MakeDocument(m_templateUrl);
        // A template that cannot be loaded is no error; the document then prints without one.
        if (!m_template->Load(m_area.width, m_area.height))
            m_template.reset();
    }
    if (m_template) {
        const litehtml::element::ptr root = m_template->Document()->root();
        // The first frame of type "page" takes the document; others are ignored. A template
        // without one has no place for the document and is dropped.
        for (const litehtml::element::ptr& frame : root->select_all("frame")) {
            const char* type = frame->get_attr("type");
            if (type != nullptr && litehtml::t_strcasecmp(type, "page") == 0) {
                m_pageFrame = frame;
                break;
            }
        }
        if (!m_pageFrame)
            m_template.reset();
    }
    if (m_template) {
        const std::optional<PageFrame> frame = MeasurePageFrame();
        if (!frame) {
            m_pageFrame.reset();
            m_template.reset();
            return Fail(result, kPageTooSmall);
        }
        m_frame = *frame;
    } else {
        // Without a template the document gets the whole printable area.
        m_frame = PageFrame{0, 0, m_area.width, m_area.height};
    }
    if (m_frame.width <= 0 || m_frame.height <= 0)
        return Fail(result, kPageTooSmall);

    // Asked now, as a page's load asks at once: the host may answer before the idle message.
    m_documentUrl = ResolveUrl(m_baseUrl, WideToUtf8(*url));
    m_document = MakeDocument(m_documentUrl);
    m_document->RequestPage();
    m_paginationPending = true;
    // 1 says that the document was requested, not that it arrived. If it cannot be had, OnIdle
    // reports 0 pages.
    return Answer(result, 1);
}

// `page` counts from 1. Page 3 of 5 sets page-no "3", page-count "5" and page-parity "odd" on the
// root, so the template's styles can depend on them, and writes the numbers into the .page-no and
// .page-count elements. Restyle comes before Render because the new attributes and texts must have
// their styles before they are measured.
void PagerElement::LayoutTemplate(int page, int pages)
{
    litehtml::document& document = *m_template->Document();
    const litehtml::element::ptr root = document.root();
    root->set_attr("page-no", std::to_string(page).c_str());
    root->set_attr("page-count", std::to_string(pages).c_str());
    root->set_attr("page-parity", page % 2 == 1 ? "odd" : "even");
    for (const litehtml::element::ptr& number : root->select_all(".page-no"))
        m_template->SetText(number, std::to_string(page));
    for (const litehtml::element::ptr& count : root->select_all(".page-count"))
        m_template->SetText(count, std::to_string(pages));
    m_template->Restyle();
    m_template->Render(m_area.width);
}

// Lays the template out twice: once to see what room is left, and once with the frame stretched to
// fill it. It runs before the document is paginated, so it counts as page 1 of 1, and the place
// found serves all pages.
std::optional<PagerElement::PageFrame> PagerElement::MeasurePageFrame()
{
    LayoutTemplate(1, 1);
    // The frame takes what the rest of the template leaves of the page's height: laid out with
    // that height, the parts after it move to the page's foot.
    const litehtml::position before = m_pageFrame->get_placement();
    const int rest = m_area.height - m_template->Document()->height();
    // On a page 1000 high, a template 150 high with a frame of 50 leaves 850, so the frame becomes
    // 900. A template taller than the page makes the rest negative and shrinks the frame; at 0 or
    // below, the page is too small.
    const int height = before.height + rest;
    if (before.width <= 0 || height <= 0)
        return std::nullopt;
    const char* style = m_pageFrame->get_attr("style", "");
    // Appended last so that it overrides a height given earlier in the same attribute. It stays on
    // the element, so the layouts DrawPage makes keep the frame's height.
    const std::string fixed = std::string(style) + ";height:" + std::to_string(height) + "px";
    m_pageFrame->set_attr("style", fixed.c_str());
    LayoutTemplate(1, 1);
    const litehtml::position placed = m_pageFrame->get_placement();
    if (placed.width <= 0 || placed.height <= 0)
        return std::nullopt;
    return PageFrame{placed.x, placed.y, placed.width, placed.height};
}

// Paginates once for each successful LoadDocument. The event is raised even for 0 pages, which is
// how a failed load shows. The pages are stored before it, so a handler can already print.
void PagerElement::OnIdle()
{
    if (!m_paginationPending)
        return;
    Paginate();
    const litehtml::element::ptr element = m_element.lock();
    if (element)
        m_window.RaiseElementEvent(kPaginationEnd, element, static_cast<UINT_PTR>(m_pages.Pages()));
}

void PagerElement::Paginate()
{
    m_paginationPending = false;
    m_pages = PageBreakResult{};
    // Takes the answer to the request LoadDocument made. If there is none by now, the document is
    // dropped and the page count stays 0.
    if (!m_document || !m_document->Load(m_frame.width, m_frame.height)) {
        m_document.reset();
        return;
    }
    m_document->Render(m_frame.width);
    litehtml::document& laidOut = *m_document->Document();
    // The breaks are heights in the laid-out document: the top of each page, and after them the
    // end of the last. N pages thus need N + 1 entries, and DrawPage reads the one after its page.
    m_pages = BreakPages(UnbreakableBoxes(laidOut.root()), laidOut.height(), m_frame.height);
    if (m_pages.truncated)
        std::fprintf(stderr, "HTML engine: pagination of %s stopped at %d pages\n", m_documentUrl.c_str(), kMaxPages);
}

// The name is kept for later documents as well and goes before their titles.
bool PagerElement::SetDocumentName(const SciterValue* arguments, UINT count, SciterValue* result)
{
    const std::optional<std::wstring> name = StringArgument(arguments, count);
    if (!name)
        return Fail(result, "setDocumentName expects one string, the document's name");
    m_documentName = *name;
    return Answer(result, 1);
}

// `page` counts from 0 and must be below m_pages.Pages(). The template is drawn first and the
// document's slice over it, inside the frame.
void PagerElement::DrawPage(HDC dc, int page)
{
    const std::shared_ptr<DeviceContext> context = LookUpDeviceContext(dc);
    if (!context)
        return;
    DeviceDrawing drawing(*context, nullptr);
    cairo_t* cairo = drawing.Cairo();
    if (cairo == nullptr)
        return;
    // Lets both documents draw in CSS pixels: at 600 dpi one of them is 6.25 device pixels.
    cairo_scale(cairo, m_area.dotsPerInchX / kCssPixelsPerInch, m_area.dotsPerInchY / kCssPixelsPerInch);
    if (m_template) {
        // Laid out again for each page, since the page number and the styles that depend on it
        // change.
        LayoutTemplate(page + 1, m_pages.Pages());
        const litehtml::position whole(0, 0, m_area.width, m_area.height);
        m_template->Document()->draw(reinterpret_cast<litehtml::uint_ptr>(cairo), 0, 0, &whole);
    }
    const int top = m_pages.breaks[static_cast<std::size_t>(page)];
    const int bottom = m_pages.breaks[static_cast<std::size_t>(page) + 1];
    // With breaks at 0, 900 and 1750, page 1 shows the heights 900 to 1750 in a slice 850 high.
    // The document is drawn 900 higher, so that its row 900 falls on the frame's top, and the clip
    // keeps the neighbouring pages out.
    const litehtml::position slice(m_frame.x, m_frame.y, m_frame.width, bottom - top);
    cairo_save(cairo);
    cairo_rectangle(cairo, slice.x, slice.y, slice.width, slice.height);
    cairo_clip(cairo);
    m_document->Document()->draw(reinterpret_cast<litehtml::uint_ptr>(cairo), m_frame.x, m_frame.y - top, &slice);
    cairo_restore(cairo);
}

// Works only after OnIdle has paginated; until then there are no pages and the call fails with
// kNoDocument.
bool PagerElement::Print(const SciterValue*, UINT count, SciterValue* result)
{
    if (count != 0)
        return Fail(result, "print takes no arguments");
    if (!m_document || m_pages.Pages() == 0)
        return Fail(result, kNoDocument);
    if (!m_printer)
        return Fail(result, kNoPrinter);
    // The title is used only if no name was ever set. A name set to the empty string does not
    // bring the title back but leads to kDefaultDocumentName.
    std::wstring name = m_documentName.value_or(Utf8ToWide(m_document->Title()));
    if (name.empty())
        name = kDefaultDocumentName;
    // The same printer and settings that LoadDocument measured: SelectPrinter drops the document
    // on every new choice, so pages and device still match here.
    const OwnedDc dc(PrinterDc(*m_printer, m_settings));
    if (!dc)
        return Fail(result, kRefused);
    const DOCINFOW document{static_cast<int>(sizeof(DOCINFOW)), name.c_str(), nullptr, nullptr, 0};
    if (StartDocW(dc.Get(), &document) <= 0)
        return Fail(result, kRefused);
    for (int page = 0; page < m_pages.Pages(); ++page) {
        // Once the job is started, a page that fails aborts all of it, rather than leaving a
        // document with pages missing.
        if (StartPage(dc.Get()) <= 0) {
            AbortDoc(dc.Get());
            return Fail(result, kRefused);
        }
        DrawPage(dc.Get(), page);
        if (EndPage(dc.Get()) <= 0) {
            AbortDoc(dc.Get());
            return Fail(result, kRefused);
        }
    }
    // Ends the job; only when this succeeds does the call answer 1.
    if (EndDoc(dc.Get()) <= 0)
        return Fail(result, kRefused);
    return Answer(result, 1);
}

}

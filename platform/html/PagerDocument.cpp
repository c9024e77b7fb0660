/*
 * Builds a document for print, getting its resources through the m_request callback. Answers come
 * back through DataReady, either while the callback runs or later, and wait in m_answers or
 * m_images until layout or drawing looks for them. Load makes the container and the document,
 * expands includes and then asks for the pictures. Restyle and Render work on the result and may
 * be repeated, in that order, after the elements change.
 */
#include "platform/html/PagerDocument.h"

#include "platform/html/TableNesting.h"
#include "platform/html/DocumentIncludes.h"
#include "platform/html/ElementMarkup.h"
#include "platform/html/FrameElement.h"
#include "platform/html/MasterStyleSheet.h"

#include <algorithm>

namespace platform::html {

namespace {

// Layout counts in CSS pixels; the printer's resolution only scales the drawing.
constexpr int kLayoutDotsPerInch = 96;

}

PagerDocument::PagerDocument(std::string url, Request request) : m_url(std::move(url)), m_request(std::move(request)) {}

// The document calls into the container, so it is let go while that still lives.
PagerDocument::~PagerDocument()
{
    m_document.reset();
}

// Asks for a URL once; later calls get the stored answer, even a failed one. The URL is opened
// before the callback runs because DataReady may be called from inside it and accepts open URLs
// only. For the same reason the answer is looked up afresh at the end. One that arrives after the
// return is found by the next call.
std::optional<std::string> PagerDocument::Fetch(const std::string& url, ResourceKind kind)
{
    if (const auto found = m_answers.find(url); found != m_answers.end())
        return found->second;
    m_answers[url].reset();
    m_open.insert(url);
    const UINT answer = m_request(url, kind);
    // A dropped request has no answer, even if data came in while the callback ran.
    if (answer == kLoadDiscard) {
        m_open.erase(url);
        m_answers[url].reset();
    }
    return m_answers[url];
}

// Each request takes one answer; a second for the same URL finds it closed and gets false. A
// picture that cannot be decoded still returns true, since the URL was this document's.
bool PagerDocument::DataReady(const std::string& uri, std::span<const std::uint8_t> data)
{
    if (!m_open.contains(uri))
        return false;
    m_open.erase(uri);
    if (m_imageRequests.contains(uri)) {
        std::unique_ptr<PageImage> image = PageImage::Decode(data);
        if (image)
            m_images[uri] = std::move(image);
        else
            m_images.erase(uri);
        return true;
    }
    m_answers[uri] = std::string(reinterpret_cast<const char*>(data.data()), data.size());
    return true;
}

void PagerDocument::RequestPage()
{
    Fetch(m_url, ResourceKind::Html);
}

bool PagerDocument::Load(int width, int height)
{
    const std::optional<std::string> page = Fetch(m_url, ResourceKind::Html);
    if (!page || page->size() > kMaxDocumentBytes)
        return false;
    // A document made before goes first, with the sheets parsed for it: it uses its container.
    m_document.reset();
    // Parsed from the former container's sheets; Restyle parses the new ones when first called.
    m_styleSheets.reset();
    m_container = std::make_unique<PageContainer>(*this, m_url, kLayoutDotsPerInch);
    m_container->SetMedia(litehtml::media_type_print);
    m_container->SetViewport(width, height);
    // While this is set, WantImage queues the pictures the engine names instead of requesting them
    // in the middle of the build. It stays set through the includes, whose pictures are queued
    // too.
    m_building = true;
    m_wantedImages.clear();
    const std::string markup = FlattenDeepTables(KeepFrameElements(*page));
    m_document = litehtml::document::createFromUTF8(markup.c_str(), m_container.get(), &ThreadLayoutContext());
    if (m_document) {
        ExpandIncludesUnder(*m_document, m_document->root(), [this](const char* source) {
            return Fetch(m_container->Resolve(source, nullptr), ResourceKind::Html);
        });
    }
    m_building = false;
    if (!m_document)
        return false;
    RequestImages();
    return true;
}

// Asks for the pictures of the img elements, included ones among them, and then for those queued
// during the build that are not in the list yet.
void PagerDocument::RequestImages()
{
    std::vector<std::string> requests;
    for (const litehtml::element::ptr& image : m_document->root()->select_all("img")) {
        const char* source = image->get_attr("src");
        if (source != nullptr && *source != 0)
            requests.push_back(m_container->Resolve(source, nullptr));
    }
    for (const std::string& wanted : m_wantedImages)
        if (std::find(requests.begin(), requests.end(), wanted) == requests.end())
            requests.push_back(wanted);
    m_wantedImages.clear();
    for (const std::string& url : requests) {
        // A URL asked for by an earlier Load is not asked for again; its picture, or the lack of
        // one, stands.
        if (!m_imageRequests.insert(url).second)
            continue;
        // Opened before the callback, as in Fetch, for an answer that comes at once.
        m_open.insert(url);
        if (m_request(url, ResourceKind::Image) == kLoadDiscard) {
            m_open.erase(url);
            m_images.erase(url);
        }
    }
}

void PagerDocument::Render(int width)
{
    if (m_document)
        m_document->render(std::max(width, 1));
}

// Parses the recorded sheets once per Load and applies them again over the master sheet. The
// selectors are sorted after the last sheet is in, because their order across all sheets decides
// which rule wins. Layout is not redone here; Render must follow.
void PagerDocument::Restyle()
{
    if (!m_document || !m_document->root())
        return;
    if (!m_styleSheets) {
        m_styleSheets = std::make_unique<litehtml::css>();
        for (const PageContainer::SheetRecord& sheet : m_container->Sheets())
            m_styleSheets->parse_stylesheet(sheet.text.c_str(), sheet.baseUrl.empty() ? nullptr : sheet.baseUrl.c_str(),
                                            m_document, nullptr);
        m_styleSheets->sort_selectors();
    }
    RestyleTree(*m_document->root(), ThreadLayoutContext().master_css(), *m_styleSheets);
}

std::string PagerDocument::Title() const
{
    std::string title;
    if (m_document && m_document->root())
        if (const litehtml::element::ptr element = m_document->root()->select_one("title"))
            element->get_text(title);
    return title;
}

// The text is escaped, so a "<" in it shows as a character and makes no element. New content has
// neither style nor place until Restyle and Render have run.
void PagerDocument::SetText(const litehtml::element::ptr& element, const std::string& text)
{
    if (!m_document || !element)
        return;
    while (element->get_children_count() > 0)
        element->removeChild(element->get_child(0));
    if (!text.empty())
        AppendFragmentTo(*m_document, *element, EscapeText(text));
}

std::optional<std::string> PagerDocument::FetchStyleSheet(const std::string& url)
{
    return Fetch(url, ResourceKind::Style);
}

// Ignored outside Load, so a restyle or a drawing starts no requests.
void PagerDocument::WantImage(const std::string& url)
{
    if (m_building)
        m_wantedImages.push_back(url);
}

// Null while unanswered and also for a picture that failed; m_images keeps the ownership.
const PageImage* PagerDocument::FindImage(const std::string& url) const
{
    const auto found = m_images.find(url);
    return found != m_images.end() ? found->second.get() : nullptr;
}

}

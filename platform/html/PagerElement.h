#pragma once
// The pager element, `<frame type="pager" page-template="...">`: it lays a document out for the
// pages of a chosen printer, cuts it into pages and prints every page inside its page template.
// Its script methods:
//   "selectPrinter"   ()      asks the printer chooser; the integer 1 when a printer was chosen,
//                             0 when none was;
//   "loadDocument"    (url)   requests the document and answers 1 at once; at the next idle
//                             message it is laid out and paginated, and the end of pagination
//                             is raised on the element with the page count as its reason (0 when
//                             the load failed);
//   "setDocumentName" (name)  the print job's name (the document's title, else "Document");
//   "print"           ()      prints the pages as one job; 1 when the printer took it.
// A failing method answers an error string. The page template's page frame, its element
// `<frame type="page">`, takes the document's slice of each page and the rest of the page's
// height below what comes before and after it; its root carries "page-no", "page-count" and
// "page-parity" ("odd", "even") for each page, and elements of class "page-no" and "page-count"
// show the numbers. Lives on the window's thread, as part of its window's document.
#include "platform/html/PageBreaks.h"
#include "platform/html/PageBehaviour.h"
#include "platform/print/DevMode.h"

#include <litehtml.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform::html {

class EngineWindow;
class PagerDocument;

class PagerElement final : public std::enable_shared_from_this<PagerElement> {
public:
    // `templateUrl`: absolute; empty for none.
    PagerElement(EngineWindow& window, const litehtml::element::ptr& element, std::string baseUrl,
                 std::string templateUrl);
    ~PagerElement();
    PagerElement(const PagerElement&) = delete;
    PagerElement& operator=(const PagerElement&) = delete;

    // Registers the script methods on the element.
    void Attach();
    // An answer to a request of the pager's documents; false for any other URL.
    bool DataReady(const std::string& uri, std::span<const std::uint8_t> data);
    // Paginates a document loaded since the last idle message and raises the end of pagination.
    void OnIdle();

private:
    // Where a page's slice of the document goes, in the template's CSS pixels.
    struct PageFrame {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct PrintableArea {
        int width = 0; // CSS pixels
        int height = 0;
        int dotsPerInchX = 96; // the printer's
        int dotsPerInchY = 96;
    };

    bool SelectPrinter(const SciterValue* arguments, UINT count, SciterValue* result);
    bool LoadDocument(const SciterValue* arguments, UINT count, SciterValue* result);
    bool SetDocumentName(const SciterValue* arguments, UINT count, SciterValue* result);
    bool Print(const SciterValue* arguments, UINT count, SciterValue* result);

    std::unique_ptr<PagerDocument> MakeDocument(const std::string& url);
    // Lays the template out for a page; its frame with the rest of the page's height once known.
    void LayoutTemplate(int page, int pages);
    std::optional<PageFrame> MeasurePageFrame();
    void Paginate();
    void DrawPage(HDC dc, int page);

    EngineWindow& m_window; // The window owns its pagers.
    const std::weak_ptr<litehtml::element> m_element;
    const std::string m_baseUrl;
    const std::string m_templateUrl;

    std::optional<std::wstring> m_printer;
    DEVMODEW m_settings{};
    std::optional<std::wstring> m_documentName;

    PrintableArea m_area;
    std::unique_ptr<PagerDocument> m_template; // null: pages without header and footer
    litehtml::element::ptr m_pageFrame;        // in m_template
    PageFrame m_frame;
    std::string m_documentUrl;
    std::unique_ptr<PagerDocument> m_document; // the document asked for or paginated; null after a failed load
    bool m_paginationPending = false;          // m_document is paginated at the next idle message
    PageBreakResult m_pages;
};

}

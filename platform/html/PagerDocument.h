#pragma once
// A document the pager lays out for a printer (the printed document or its page template): its
// page, style sheets, includes and pictures requested through the pager window's load-data
// notification, with the media type "print", in CSS pixels of 1/96 inch. Window thread only.
#include "platform/html/PageContainer.h"
#include "platform/html/SciterFunctions.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace platform::html {

class PagerDocument final : public PageHost {
public:
    // The window's load-data notification for a URL; its answer (kLoadDiscard drops it).
    using Request = std::function<UINT(const std::string& url, ResourceKind kind)>;

    PagerDocument(std::string url, Request request);
    ~PagerDocument() override;
    PagerDocument(const PagerDocument&) = delete;
    PagerDocument& operator=(const PagerDocument&) = delete;

    // Requests the page alone; Load takes the answer it got.
    void RequestPage();
    // Requests the page (unless asked before) and makes the document for a viewport of `width` x `height`, asking for
    // its pictures; false when the page cannot be had.
    [[nodiscard]] bool Load(int width, int height);
    // An answer to one of this document's requests still open; false for any other URL.
    bool DataReady(const std::string& uri, std::span<const std::uint8_t> data);

    // Null until loaded.
    litehtml::document* Document() const { return m_document.get(); }
    void Render(int width);
    // Styles the document again after its attributes or elements changed.
    void Restyle();
    // The text of its <title>; empty when it has none.
    std::string Title() const;
    // Replaces the element's content with the text.
    void SetText(const litehtml::element::ptr& element, const std::string& text);

    // PageHost.
    std::optional<std::string> FetchStyleSheet(const std::string& url) override;
    void WantImage(const std::string& url) override;
    const PageImage* FindImage(const std::string& url) const override;
    void SetCursor(const std::string&) override {}

private:
    std::optional<std::string> Fetch(const std::string& url, ResourceKind kind);
    void RequestImages();

    const std::string m_url;
    const Request m_request;
    std::map<std::string, std::optional<std::string>> m_answers; // none: failed, dropped or not yet answered
    std::set<std::string> m_open;                                // requests not answered yet
    std::set<std::string> m_imageRequests;
    std::map<std::string, std::unique_ptr<PageImage>> m_images;
    std::vector<std::string> m_wantedImages; // asked by the layout engine while the document is made
    bool m_building = false;
    std::unique_ptr<litehtml::css> m_styleSheets; // parsed on the first restyle
    std::unique_ptr<PageContainer> m_container;
    std::shared_ptr<litehtml::document> m_document; // after m_container, which it uses
};

}

#pragma once
// Where a laid-out document is cut into pages: never through a line of text, a picture or a
// table row that fits on a page.
#include <litehtml.h>

#include <vector>

namespace platform::html {

// A box that a page break should not cut: from `top` down to `bottom` (exclusive), in the
// document's pixels.
struct UnbreakableBox {
    int top = 0;
    int bottom = 0;
};

// More pages than this are not made: pagination stops there.
inline constexpr int kMaxPages = 10000;

struct PageBreakResult {
    // The y at which each page begins, then the y at which the last one ends: one more entry
    // than there are pages.
    std::vector<int> breaks;
    bool truncated = false; // the document went on past kMaxPages pages
    int Pages() const { return breaks.empty() ? 0 : static_cast<int>(breaks.size()) - 1; }
};

// Pages of `pageHeight` over a document `documentHeight` high. Each page ends at the largest y
// within a page height of its start that lies inside no box at most a page high; boxes taller
// than a page are cut where the page ends, and a page that would stay empty advances by a whole
// page height, so that every page moves on. An empty document has one page; a page height of
// 0 or less gives none.
[[nodiscard]] PageBreakResult BreakPages(std::vector<UnbreakableBox> boxes, int documentHeight, int pageHeight,
                                         int maxPages = kMaxPages);

// The line boxes, pictures and table rows of a laid-out document, in its coordinates.
std::vector<UnbreakableBox> UnbreakableBoxes(const litehtml::element::ptr& root);
}

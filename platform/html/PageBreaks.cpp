#include "platform/html/PageBreaks.h"

#include "platform/html/ElementSelector.h"

#include <algorithm>

namespace platform::html {

namespace {

struct Span {
    int top;
    int bottom;
};

// The open intervals no break may fall into, sorted and disjoint: boxes that overlap join, boxes
// that only touch stay apart, as the y where they meet cuts neither.
std::vector<Span> ForbiddenSpans(std::vector<UnbreakableBox>& boxes, int pageHeight)
{
    std::erase_if(boxes, [pageHeight](const UnbreakableBox& box) {
        return box.bottom <= box.top || box.bottom - box.top > pageHeight;
    });
    std::sort(boxes.begin(), boxes.end(),
              [](const UnbreakableBox& a, const UnbreakableBox& b) { return a.top < b.top; });
    std::vector<Span> spans;
    for (const UnbreakableBox& box : boxes) {
        if (!spans.empty() && box.top < spans.back().bottom)
            spans.back().bottom = std::max(spans.back().bottom, box.bottom);
        else
            spans.push_back(Span{box.top, box.bottom});
    }
    return spans;
}

// The span that `y` lies strictly inside; null when none.
const Span* SpanAround(const std::vector<Span>& spans, int y)
{
    auto after =
        std::upper_bound(spans.begin(), spans.end(), y, [](int at, const Span& span) { return at <= span.top; });
    if (after == spans.begin())
        return nullptr;
    const Span& before = *std::prev(after);
    return y < before.bottom ? &before : nullptr;
}

UnbreakableBox BorderBox(const litehtml::element& element)
{
    const litehtml::position content = element.get_placement();
    return UnbreakableBox{content.y - element.padding_top() - element.border_top(),
                          content.y + content.height + element.padding_bottom() + element.border_bottom()};
}

// The layout engine places a row's cells but not always the row: the row reaches over its cells.
UnbreakableBox RowBox(const litehtml::element& row)
{
    UnbreakableBox box = BorderBox(row);
    for (std::size_t i = 0; i < row.get_children_count(); ++i) {
        const litehtml::element::ptr cell = row.get_child(static_cast<int>(i));
        if (!IsTag(*cell) || cell->get_display() == litehtml::display_none)
            continue;
        const UnbreakableBox cellBox = BorderBox(*cell);
        if (box.bottom <= box.top) {
            box = cellBox;
        } else {
            box.top = std::min(box.top, cellBox.top);
            box.bottom = std::max(box.bottom, cellBox.bottom);
        }
    }
    return box;
}

void Collect(const litehtml::element::ptr& element, std::vector<UnbreakableBox>& boxes)
{
    if (!element || element->get_display() == litehtml::display_none)
        return;
    if (!IsTag(*element)) {
        // A word stands in for its line: the line box is the line height of the element around
        // it, with the text set in its middle, the odd pixel of leading above (negative leading
        // lets the text stand out of the line).
        const litehtml::position at = element->get_placement();
        if (at.height <= 0 || element->is_white_space())
            return;
        const litehtml::element::ptr parent = element->parent();
        const int lineHeight = parent ? parent->line_height() : at.height;
        const int leading = lineHeight - at.height;
        const int top = at.y - (leading - leading / 2);
        boxes.push_back(UnbreakableBox{top, top + lineHeight});
        return;
    }
    const litehtml::style_display display = element->get_display();
    // Inside a row or a picture nothing can be cut that the box does not already keep.
    if (display == litehtml::display_table_row) {
        boxes.push_back(RowBox(*element));
        return;
    }
    if (litehtml::t_strcasecmp(element->get_tagName(), "img") == 0) {
        boxes.push_back(BorderBox(*element));
        return;
    }
    if (display == litehtml::display_inline_block)
        boxes.push_back(BorderBox(*element));
    for (std::size_t i = 0; i < element->get_children_count(); ++i)
        Collect(element->get_child(static_cast<int>(i)), boxes);
}

}

PageBreakResult BreakPages(std::vector<UnbreakableBox> boxes, int documentHeight, int pageHeight, int maxPages)
{
    PageBreakResult result;
    if (pageHeight <= 0 || maxPages <= 0)
        return result;
    const std::vector<Span> spans = ForbiddenSpans(boxes, pageHeight);
    result.breaks.push_back(0);
    if (documentHeight <= 0) {
        result.breaks.push_back(0);
        return result;
    }
    int start = 0;
    while (start < documentHeight) {
        if (result.Pages() == maxPages) {
            result.truncated = true;
            break;
        }
        const int limit = start + pageHeight;
        int end = limit;
        if (limit >= documentHeight) {
            end = documentHeight;
        } else if (const Span* around = SpanAround(spans, limit)) {
            // The box would be cut: the page ends above it, or, when that leaves the page
            // empty, takes a whole page height all the same.
            end = around->top > start ? around->top : limit;
        }
        result.breaks.push_back(end);
        start = end;
    }
    return result;
}

std::vector<UnbreakableBox> UnbreakableBoxes(const litehtml::element::ptr& root)
{
    std::vector<UnbreakableBox> boxes;
    Collect(root, boxes);
    return boxes;
}

}

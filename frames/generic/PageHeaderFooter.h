#pragma once
// The one-line header and footer of printed pages, made of the settings "PrintPageHeader" and
// "PrintPageFooter": placeholders for page numbers, date, time and the program's version, each
// line in a left, a centre and a right part. The expansion, the placement on the page and the
// drawing into a rectangle are separate steps, so that each is usable without a printer.
#include "platform/base/Types.h"

#include <ctime>
#include <string>
#include <string_view>

class CGenericFrameWnd;

namespace frames {

// One expanded header or footer line, and whether a rule separates it from the page content.
struct PageHeaderParts {
    std::wstring left;
    std::wstring centre;
    std::wstring right;
    bool line = false;
    friend bool operator==(const PageHeaderParts&, const PageHeaderParts&) = default;
};

// What the placeholders take of the program: "&v" the program's name with its product version,
// "&N" the page-of-pages text with its two "%d".
struct PageHeaderTexts {
    std::wstring program;
    std::wstring pageOfPages;
};
PageHeaderTexts CurrentPageHeaderTexts();

// Every formatted value is cut at this many characters.
inline constexpr std::size_t kPageHeaderValueLimit = 256;

// Expands a header or footer setting for a page at the local time of `time`, in the user's date
// and time formats. Text goes to the left part until the first "&b"; each "&b" appends the right
// part to the centre part and sends what follows to the right part.
PageHeaderParts ExpandPageHeaderText(std::wstring_view text, int page, int pageCount, std::time_t time,
                                     const PageHeaderTexts& texts);
PageHeaderParts ExpandPageHeaderText(std::wstring_view text, int page, int pageCount, std::time_t time);

// Page margins in the logical units of the page's device context.
struct PageMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The page inside its margins, from the device context's window origin and extent, with the
// logical y axis pointing upwards (top above bottom).
RECT PageRectFromWindow(POINT origin, SIZE extent, const PageMargins& margins);
// What remains of the page (y upwards) for its content below a header and above a footer (null:
// that line is empty): each line takes one line height, and one more when it has a rule.
RECT PageContentRect(RECT page, const PageHeaderParts* header, const PageHeaderParts* footer, int lineHeight);

enum class PageEdge { Top, Bottom };
// Draws a line's three parts (left, centred and right-aligned, single lines without clipping or
// prefixes) at the top or bottom edge of `rect` in the font, colours and pen selected into the
// context, and its rule half a line height past the line that follows the text. The rectangle's
// orientation says the direction of y: top above bottom for an upward axis.
void DrawPageHeaderParts(HDC dc, const RECT& rect, const PageHeaderParts& parts, PageEdge edge, int lineHeight);

// Draws the header and footer of page `page` of `pageCount` in 8-point Arial, black on white,
// and answers the rectangle left for the content. Margins in the context's logical units, whose
// y axis points upwards (as in MM_HIENGLISH). The frame is the one the page is printed for.
RECT DrawPageHeaderAndFooter(CGenericFrameWnd* frame, HDC dc, int page, int pageCount, int leftMargin, int rightMargin,
                             int topMargin, int bottomMargin);

}

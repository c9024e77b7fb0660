#pragma once
// A table cell whose spans are taken as browsers take them. The engine lays a table out on a
// grid of as many columns and rows as its cells span, and reads the spans while it builds the
// document, so a single cell asking for a million columns cost seconds and gigabytes. The cell
// clamps its "colspan" and "rowspan" as they are set, to the limits of the HTML standard.
#include <litehtml.h>
#include <litehtml/el_td.h>

namespace platform::html {

inline constexpr long kMaxColumnSpan = 1000;
inline constexpr long kMaxRowSpan = 65534;

class TableCellElement : public litehtml::el_td {
public:
    explicit TableCellElement(const std::shared_ptr<litehtml::document>& document) : litehtml::el_td(document) {}

    void set_attr(const litehtml::tchar_t* name, const litehtml::tchar_t* value) override;
};

}

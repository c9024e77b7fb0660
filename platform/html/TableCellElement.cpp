/*
 * Caps oversized span attributes before handing them to the engine's cell class; all other
 * attributes pass through unchanged.
 */
#include "platform/html/TableCellElement.h"

#include <cstdlib>
#include <string>

namespace platform::html {

void TableCellElement::set_attr(const litehtml::tchar_t* name, const litehtml::tchar_t* value)
{
    const bool column = name != nullptr && litehtml::t_strcasecmp(name, "colspan") == 0;
    const bool row = name != nullptr && litehtml::t_strcasecmp(name, "rowspan") == 0;
    if ((column || row) && value != nullptr) {
        // The engine reads the leading number: anything past the limit, however written, is the limit.
        const long limit = column ? kMaxColumnSpan : kMaxRowSpan;
        char* end = nullptr;
        const long span = std::strtol(value, &end, 10);
        // "2000x" as a colspan becomes "1000". A number too large for long is returned by strtol
        // as LONG_MAX, so it is capped too.
        if (end != value && span > limit) {
            litehtml::el_td::set_attr(name, std::to_string(limit).c_str());
            return;
        }
    }
    litehtml::el_td::set_attr(name, value);
}

}

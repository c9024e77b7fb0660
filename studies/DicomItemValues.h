#pragma once
// Reading one value of a toolkit data set the way the import needs it: an integer by the
// element's own type, a decimal, a trimmed text. Absent or unreadable values give nothing.
#include <cstdint>
#include <optional>
#include <string>

class DcmItem;
class DcmTagKey;

namespace StudyImport {

// The value at `position` of an integer-valued element (US, SS, UL, SL, IS, ...).
[[nodiscard]] std::optional<std::int64_t> ReadInteger(DcmItem& item, const DcmTagKey& key, unsigned long position = 0);
// The value at `position` of a decimal element (DS, FD, FL) or of an integer one.
[[nodiscard]] std::optional<double> ReadDecimal(DcmItem& item, const DcmTagKey& key, unsigned long position = 0);
// The whole value of a text element with its leading and trailing spaces taken off.
[[nodiscard]] std::optional<std::string> ReadTrimmedText(DcmItem& item, const DcmTagKey& key);

}

#pragma once
// Typed reads of single values from a DICOM item, as the import takes them: a missing item or
// element, or a value that does not convert, gives nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DcmItem;
class DcmTagKey;

namespace DatasetValues {

// The whole value as stored (all values, backslashes kept); an empty element gives "".
[[nodiscard]] std::optional<std::string> ReadText(const DcmItem* item, const DcmTagKey& tag);
// Value `index` of a text element, trimmed of spaces; nothing beyond its values.
[[nodiscard]] std::optional<std::string> ReadTextValue(const DcmItem* item, const DcmTagKey& tag,
                                                       unsigned long index = 0);
// The one reader of element values for the import. Spaces around a text value are ignored; a
// multi-valued element gives value `index` (the first unless asked); a text that is not a
// number of its element's kind (an IS holding "2.5", a DS holding "1.5x") gives nothing.

// Value `index` as a 64-bit float: integer strings (IS) as integers, decimal strings (DS) and
// other texts as decimals, binary numbers of any width converted.
[[nodiscard]] std::optional<double> ReadNumber(const DcmItem* item, const DcmTagKey& tag, unsigned long index = 0);
// Value `index` as a 32-bit integer read by the element's own type: binary integers and integer
// strings exactly, decimal strings and floats truncated toward zero. A value outside the 32-bit
// range gives nothing rather than a clamped one.
[[nodiscard]] std::optional<std::int32_t> ReadInteger(const DcmItem* item, const DcmTagKey& tag,
                                                      unsigned long index = 0);
// Every value as a number, stopping at the first that does not convert.
std::vector<double> ReadNumbers(const DcmItem* item, const DcmTagKey& tag);
bool Has(const DcmItem* item, const DcmTagKey& tag);
// Item `index` of the sequence `tag`, or null.
DcmItem* Item(const DcmItem* item, const DcmTagKey& tag, unsigned long index = 0);
// Number of items of the sequence `tag`; 0 when absent.
unsigned long ItemCount(const DcmItem* item, const DcmTagKey& tag);
// A backslash-separated text split into its values (no trimming).
std::vector<std::string> SplitValues(const std::string& text);
}

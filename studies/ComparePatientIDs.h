#pragma once
// Whether two patient IDs denote the same patient. Both are compared without leading and
// trailing spaces. With `slashRule`, a second ID of six digits, an optional slash and further
// digits (9 to 11 characters in all) matches the first ID with and without the slash.
#include <string>

bool ComparePatientIDs(const std::string& first, const std::string& second, bool slashRule);

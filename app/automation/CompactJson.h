#pragma once
// The JSON texts that automation clients read: requests read leniently (comments allowed, any
// top-level value), replies and descriptions written compactly with their members in key order,
// non-ASCII letters as UTF-8 and a final line feed.
#include <json/value.h>

#include <string>
#include <string_view>

namespace automation {

// False when `text` is no JSON value; never throws.
bool ReadLenientJson(std::string_view text, Json::Value& value);
// The compact UTF-8 writing of `value` without comments, then a line feed.
std::string WriteCompactJson(const Json::Value& value);
// The same as wide text.
std::wstring WriteCompactJsonWide(const Json::Value& value);

}

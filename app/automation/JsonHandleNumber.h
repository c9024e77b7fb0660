#pragma once
// A window handle given as a JSON number, read as the library's own integer conversion would
// read it, without ever throwing.
#include <json/value.h>

#include <cstdint>

namespace automation {

// Integers as they are (an unsigned one past the signed range keeps its 64 bits), reals
// truncated toward zero (0 outside the signed 64-bit range or not a number), true 1, and 0 for
// false and every other type.
std::int64_t JsonHandleNumber(const Json::Value& value);
}

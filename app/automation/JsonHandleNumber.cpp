#include "app/automation/JsonHandleNumber.h"

#include <cmath>

namespace automation {

std::int64_t JsonHandleNumber(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue:
        return value.asInt64();
    case Json::uintValue:
        return static_cast<std::int64_t>(value.asUInt64());
    case Json::realValue: {
        const double real = std::trunc(value.asDouble());
        // -2^63 is representable, 2^63 is not.
        if (!(real >= -9223372036854775808.0 && real < 9223372036854775808.0))
            return 0;
        return static_cast<std::int64_t>(real);
    }
    case Json::booleanValue:
        return value.asBool() ? 1 : 0;
    default:
        return 0;
    }
}

}

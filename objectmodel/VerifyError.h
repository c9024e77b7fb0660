#pragma once
// The verification results of the signature subsystem. The object model sets only the value for
// an object whose load failed; the others belong to that subsystem.
#include <cstdint>

namespace sig::Verify {

enum class Error : std::int32_t {
    None = 0,
    ObjectLoadFailed = 1,
};

}

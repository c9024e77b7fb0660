#pragma once
#include <cstdint>

// One resource symbol: a resource number and the name under which the resources declare it
// ("IDOK", "IDD_ABOUTBOX"). The name is a NUL-terminated string of letters, digits and
// underscores in static storage; tables neither copy nor free it.
struct ResourceSymbol {
    std::int32_t number = 0;
    const char* name = nullptr;
};

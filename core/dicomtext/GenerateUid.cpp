#include "core/dicomtext/GenerateUid.h"

#include <sys/random.h>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

std::string GenerateUid(const char* root)
{
    unsigned char random[16];
    std::size_t filled = 0;
    while (filled < sizeof random) {
        const ssize_t got = getrandom(random + filled, sizeof random - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // getrandom only fails without a kernel random source; a UID from anything weaker
            // could collide with another installation's.
            throw std::runtime_error(std::string("GenerateUid: getrandom failed: ") + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    for (int i = 7; i >= 0; --i) {
        first = (first << 8) | random[i];
        second = (second << 8) | random[8 + i];
    }
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "%" PRIu64 "%" PRIu64, first ^ second, second);
    std::string uid = root ? root : "";
    uid += '.';
    uid += numbers;
    if (uid.size() > 64)
        uid.resize(64);
    return uid;
}

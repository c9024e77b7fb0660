#pragma once
// One object of a listed series. Only the two UIDs have a meaning here; a studies source may
// fill the further values, which every copy carries unchanged.
#include <cstdint>
#include <string>

struct INSTANCE {
    std::string sopInstanceUID;
    std::string sopClassUID;
    std::int32_t auxValue0 = 0;
    std::int32_t auxValue1 = 0;
    std::int32_t auxValue2 = 0;
    std::int32_t auxValue3 = 0;
    std::wstring auxWideText;
    bool auxFlag0 = false;
    bool auxFlag1 = false;
    std::string auxText0;
    std::string auxText1;
};

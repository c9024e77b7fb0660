#pragma once
// One series of a listed study, as the studies source listed it.
#include "dicom/INSTANCE.h"

#include <cstdint>
#include <string>
#include <vector>

struct SERIES {
    SERIES() = default;
    SERIES(const SERIES&) = default;
    SERIES(SERIES&&) noexcept = default;
    // Assigns the instance list element by element, so the records already present are
    // assigned in place and only the missing ones are appended.
    SERIES& operator=(const SERIES& other);
    SERIES& operator=(SERIES&&) noexcept = default;
    ~SERIES() = default;

    std::string seriesInstanceUID;
    std::string seriesDescription; // UTF-8
    std::int32_t seriesNumber = 0;
    std::int32_t seriesDate = -1;  // Julian day number; -1 none
    std::int32_t seriesTime = -1;  // 1/10000 s since midnight; -1 none
    std::string modality;
    std::int32_t imageCount = 0;
    std::vector<INSTANCE> instances;
};

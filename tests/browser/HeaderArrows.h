#pragma once
// The sort arrows a header shows, read from its items' formats.
#include "platform/controls/HeaderMessages.h"
#include "platform/window/MessageFunctions.h"

#include <utility>
#include <vector>

namespace browsertest {

// The header items that carry an arrow, each with its HDF_SORTUP or HDF_SORTDOWN bit.
inline std::vector<std::pair<int, int>> ArrowItems(HWND header)
{
    std::vector<std::pair<int, int>> arrows;
    const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        HDITEMW record{};
        record.mask = HDI_FORMAT;
        ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record));
        if ((record.fmt & (HDF_SORTUP | HDF_SORTDOWN)) != 0)
            arrows.emplace_back(item, record.fmt & (HDF_SORTUP | HDF_SORTDOWN));
    }
    return arrows;
}

}

#pragma once
// Blocks under the program's polygon clipboard format as another program could leave them, and
// whether a call left the clipboard open, for the tests of the frame's contour commands and of the
// views' polygon clipboard.
#include "platform/base/GlobalMemory.h"
#include "platform/window/ClipboardFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace polygonblocktest {

// The bytes of a block: a count, then coordinates, whether or not they agree.
inline std::vector<unsigned char> PolygonBlock(std::uint32_t count, const std::vector<double>& coordinates)
{
    std::vector<unsigned char> bytes(sizeof count + coordinates.size() * sizeof(double));
    std::memcpy(bytes.data(), &count, sizeof count);
    if (!coordinates.empty())
        std::memcpy(bytes.data() + sizeof count, coordinates.data(), coordinates.size() * sizeof(double));
    return bytes;
}

// Puts the bytes on the clipboard under `format`.
inline void PlaceBlock(UINT format, const std::vector<unsigned char>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    ASSERT_NE(block, nullptr);
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(format, block), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

// Whether another thread can open the clipboard: no call left it open.
inline bool ClipboardIsFree()
{
    bool opened = false;
    std::thread other([&opened] {
        opened = OpenClipboard(nullptr) != FALSE;
        if (opened)
            CloseClipboard();
    });
    other.join();
    return opened;
}

}

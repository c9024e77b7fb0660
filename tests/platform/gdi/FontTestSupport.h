#pragma once
// Installed font files under a family name no installed font has, so that a test can add a font
// from memory and see it arrive; and the count of faces the enumeration lists for a family.
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/FontFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace gditest {

// The bytes of the font file at `path` with its family `oldName` renamed to `newName`, of the
// same length, in both encodings of its name table (one byte and big-endian UTF-16 per letter).
inline std::vector<std::uint8_t> RenamedFont(const char* path, const std::string& oldName, const std::string& newName)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(newName.size(), oldName.size());
    std::string oldWide, newWide;
    for (std::size_t i = 0; i < oldName.size(); ++i) {
        oldWide += std::string(1, '\0') + oldName[i];
        newWide += std::string(1, '\0') + newName[i];
    }
    int replaced = 0;
    for (const auto& [from, to] : {std::pair{oldName, newName}, std::pair{oldWide, newWide}}) {
        for (auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end()); at != bytes.end();
             at = std::search(at + 1, bytes.end(), from.begin(), from.end())) {
            std::copy(to.begin(), to.end(), at);
            ++replaced;
        }
    }
    EXPECT_GT(replaced, 1) << path << " must be installed";
    return bytes;
}

inline int CountListedFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data)
{
    ++*reinterpret_cast<int*>(data);
    return 1;
}

// How many faces of the family the enumeration lists.
inline int ListedFaces(const std::u16string& family)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::copy_n(family.begin(), std::min(family.size(), std::size(wanted.lfFaceName) - 1), wanted.lfFaceName);
    int faces = 0;
    EnumFontFamiliesExW(dc, &wanted, &CountListedFace, reinterpret_cast<LPARAM>(&faces), 0);
    DeleteDC(dc);
    return faces;
}

}

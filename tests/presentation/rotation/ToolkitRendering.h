#pragma once
// DCMTK's dcmp2pgm as the reference of how an image shows through a presentation state: its
// 8-bit rendering of the image, read back from the binary PGM it writes.
#include "tests/CommandOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rotationtest {

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    int At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// dcmp2pgm's rendering of the image through the state, written to `out`; empty on failure.
inline GreyPicture RenderWithToolkit(const std::string& image, const std::string& state, const std::string& out)
{
    const std::string output = qvtest::CommandOutput("dcmp2pgm -p '" + state + "' '" + image + "' '" + out + "' 2>&1");
    GreyPicture picture;
    std::ifstream file(out, std::ios::binary);
    std::string magic;
    int maximum = 0;
    file >> magic >> picture.width >> picture.height >> maximum;
    file.get();
    EXPECT_EQ(magic, "P5") << output;
    EXPECT_EQ(maximum, 255) << output;
    if (magic != "P5" || maximum != 255 || picture.width <= 0 || picture.height <= 0)
        return {};
    picture.pixels.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height)) {
        ADD_FAILURE() << "short picture " << out;
        return {};
    }
    return picture;
}

}

#pragma once
// DCMTK's dcmp2pgm as the reference of how an image shows through a presentation state: its 8-bit
// rendering of the image, and each overlay plane the state activates, which the tool writes
// beside the rendering as a picture of its own (0 where the plane's bit is clear, 255 where it
// is set) rather than into the rendering.
#include "tests/CommandOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace toolkitrendering {

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    int At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The binary 8-bit PGM at `path`; empty (with a failure naming `output`) when it is not one.
inline GreyPicture ReadGreyPicture(const std::filesystem::path& path, const std::string& output)
{
    GreyPicture picture;
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    file >> magic >> picture.width >> picture.height >> maximum;
    file.get();
    if (magic != "P5" || maximum != 255 || picture.width <= 0 || picture.height <= 0) {
        ADD_FAILURE() << "no picture at " << path << ": " << output;
        return {};
    }
    picture.pixels.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height)) {
        ADD_FAILURE() << "short picture " << path;
        return {};
    }
    return picture;
}

// dcmp2pgm's rendering of the image, through the state when one is given, written to `out`;
// empty (with a failure) when the tool wrote no picture.
inline GreyPicture RenderWithToolkit(const std::string& image, const std::string& state, const std::string& out)
{
    std::string command = "dcmp2pgm";
    if (!state.empty())
        command += " -p '" + state + "'";
    command += " '" + image + "' '" + out + "' 2>&1";
    const std::string output = qvtest::CommandOutput(command);
    return ReadGreyPicture(out, output);
}

struct ToolkitOverlayRendering {
    GreyPicture image;
    // The first activated plane of group 6000.
    GreyPicture plane;
};

// dcmp2pgm's rendering of `image` through `state`, made in `folder`.
inline ToolkitOverlayRendering RenderOverlayWithToolkit(const std::string& image, const std::string& state,
                                                        const std::filesystem::path& folder)
{
    // In verbose mode the tool writes each activated plane into its working folder.
    const std::string output = qvtest::CommandOutput("cd '" + folder.string() + "' && dcmp2pgm -v -p '" + state +
                                                     "' '" + image + "' rendered.pgm 2>&1");
    return {ReadGreyPicture(folder / "rendered.pgm", output), ReadGreyPicture(folder / "ovl_0101.pgm", output)};
}

}

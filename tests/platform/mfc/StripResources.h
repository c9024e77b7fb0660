#pragma once
// Resource modules of picture strips made at run time, for the renderer tests and benchmark: the
// pictures are written as PNGs and packed into a module file of their own, loaded as a library.
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Png.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourcePack.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace striptest {

inline std::filesystem::path ScratchPath(const std::string& name)
{
    static std::atomic<int> made{0};
    return std::filesystem::temp_directory_path() /
           ("qv-strip-" + std::to_string(::getpid()) + "-" + std::to_string(made++) + "-" + name);
}

// The PNG bytes of a `width` x `height` picture whose pixel (x, y) is pixel(x, y), an
// 0xAARRGGBB word with premultiplied alpha.
inline std::vector<std::uint8_t> PngOf(int width, int height, const std::function<std::uint32_t(int, int)>& pixel)
{
    const BITMAPINFO info = platform::DibInfo(width, -height, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        throw std::runtime_error("no picture of that size");
    auto* words = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                pixel(x, y);
    const std::filesystem::path file = ScratchPath("picture.png");
    std::string error;
    const bool written = platform::WritePng(bitmap, file, platform::PngAlpha::Keep, error);
    DeleteObject(bitmap);
    if (!written)
        throw std::runtime_error(error);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return bytes;
}

// A module holding `resources`, loaded for the object's life.
class ModuleOfResources {
public:
    explicit ModuleOfResources(std::vector<platform::PackResource> resources) : m_file(ScratchPath("strips.pack"))
    {
        std::string error;
        const auto pack = platform::EncodeResourcePack(std::move(resources), {}, error);
        if (!pack)
            throw std::runtime_error(error);
        {
            std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(pack->data()), static_cast<std::streamsize>(pack->size()));
        }
        m_module = LoadLibraryW(m_file.wstring().c_str());
        if (m_module == nullptr)
            throw std::runtime_error("the module does not load");
    }
    ~ModuleOfResources()
    {
        FreeLibrary(m_module);
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
    }
    ModuleOfResources(const ModuleOfResources&) = delete;
    ModuleOfResources& operator=(const ModuleOfResources&) = delete;

    HMODULE Module() const { return m_module; }

private:
    std::filesystem::path m_file;
    HMODULE m_module = nullptr;
};

}

#pragma once
// Styles of the styled look made at test time: a style text built section by section, pictures
// drawn pixel by pixel as PNG bytes, and both packed into a module the look reads its style from.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Png.h"
#include "platform/mfc/CMFCVisualManagerOffice2007.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourcePack.h"
#include "tests/platform/resources/ResourcePackSamples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mfctest {

// A picture as PNG bytes; `pixel`(x, y) answers 0xAARRGGBB with straight (not premultiplied)
// alpha.
inline std::vector<std::uint8_t> DrawnPng(int width, int height, const std::function<std::uint32_t(int, int)>& pixel)
{
    BITMAPINFO info = platform::DibInfo(width, -height, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(bitmap, nullptr);
    if (bitmap == nullptr)
        return {};
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = pixel(x, y);
            const std::uint32_t alpha = argb >> 24;
            const auto channel = [&](int shift) { return (((argb >> shift) & 0xFFu) * alpha + 127) / 255 << shift; };
            pixels[y * width + x] = alpha << 24 | channel(16) | channel(8) | channel(0);
        }
    }
    qvtest::TemporaryFile file("style-picture-" + std::to_string(reinterpret_cast<std::uintptr_t>(bits)) + ".png", {});
    std::string error;
    EXPECT_TRUE(platform::WritePng(bitmap, file.Path(), platform::PngAlpha::Keep, error)) << error;
    DeleteObject(bitmap);
    std::ifstream in(file.Path(), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An opaque 0xAARRGGBB of a colour.
constexpr std::uint32_t OpaqueArgb(COLORREF colour)
{
    return 0xFF000000u | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
           static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
}

// A style text: values added under their section path ("BARS/TOOLBAR"), written as nested
// elements in the order their sections were first named, inside STYLE.
class StyleTextBuilder {
public:
    StyleTextBuilder& Add(const std::string& path, const std::string& element, const std::string& value)
    {
        Node* node = &m_root;
        std::size_t start = 0;
        while (start < path.size()) {
            const std::size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            node = &node->Child(name);
            start = slash == std::string::npos ? path.size() : slash + 1;
        }
        node->children.push_back({element, value, {}});
        return *this;
    }
    [[nodiscard]] std::string Text() const
    {
        std::string text = "<STYLE>\r\n";
        for (const Node& child : m_root.children)
            child.Write(text, 1);
        return text + "</STYLE>\r\n";
    }

private:
    struct Node {
        std::string name;
        std::string value;
        std::vector<Node> children;
        bool section = false;

        Node& Child(const std::string& childName)
        {
            for (Node& child : children) {
                if (child.section && child.name == childName)
                    return child;
            }
            children.push_back({childName, {}, {}, true});
            return children.back();
        }
        void Write(std::string& text, int depth) const
        {
            const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
            if (!section) {
                text += indent + "<" + name + ">" + value + "</" + name + ">\r\n";
                return;
            }
            text += indent + "<" + name + ">\r\n";
            for (const Node& child : children)
                child.Write(text, depth + 1);
            text += indent + "</" + name + ">\r\n";
        }
    };
    Node m_root;
};

// A module holding `text` as the blue style's "STYLE_XML" resource and each picture as a "PNG"
// resource of its name; closed with its owner.
class StyleModule {
public:
    StyleModule(const std::string& text, const std::map<std::wstring, std::vector<std::uint8_t>>& pictures,
                const std::wstring& resourceName = L"BLUE_IDX_OFFICE2007_STYLE")
    {
        using platform::ResourceKey;
        std::vector<platform::PackResource> resources;
        resources.push_back({ResourceKey::Text(L"STYLE_XML"), ResourceKey::Text(resourceName),
                             std::vector<std::uint8_t>(text.begin(), text.end())});
        for (const auto& [name, bytes] : pictures)
            resources.push_back({ResourceKey::Text(L"PNG"), ResourceKey::Text(name), bytes});
        std::string error;
        const auto pack = platform::EncodeResourcePack(std::move(resources), {}, error);
        EXPECT_TRUE(pack.has_value()) << error;
        static int s_serial = 0;
        m_file = std::make_unique<qvtest::TemporaryFile>("style-" + std::to_string(++s_serial) + ".pack",
                                                         pack.value_or(std::vector<std::uint8_t>{}));
        m_module = LoadLibraryW(m_file->Path().wstring().c_str());
        EXPECT_NE(m_module, nullptr);
    }
    ~StyleModule()
    {
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }
    StyleModule(const StyleModule&) = delete;
    StyleModule& operator=(const StyleModule&) = delete;

    [[nodiscard]] HINSTANCE Handle() const { return m_module; }

    // Selects the blue style from this module for the calling thread, as the program does with
    // its resource module current.
    void SelectBlue() const
    {
        const HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(m_module);
        EXPECT_TRUE(CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_LunaBlue));
        AfxSetResourceHandle(previous);
    }
    // A styled manager that read this module's style.
    [[nodiscard]] std::unique_ptr<CMFCVisualManagerOffice2007> Load() const
    {
        CMFCVisualManagerOffice2007::CleanStyle();
        SelectBlue();
        auto manager = std::make_unique<CMFCVisualManagerOffice2007>();
        manager->OnUpdateSystemColors();
        return manager;
    }

private:
    std::unique_ptr<qvtest::TemporaryFile> m_file;
    HINSTANCE m_module = nullptr;
};

}

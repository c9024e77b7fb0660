#pragma once
// Styles of the styled look made at test time: a style text built section by section and packed
// with its pictures (StripResources.h) into a module the look reads its style from.
#include "platform/mfc/CMFCVisualManagerOffice2007.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourcePack.h"
#include "tests/platform/mfc/StripResources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mfctest {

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

using StylePictures = std::map<std::wstring, std::vector<std::uint8_t>>;

// The resources of a module holding `text` as the blue style's "STYLE_XML" resource and each
// picture as a "PNG" resource of its name.
inline std::vector<platform::PackResource> StyleResources(const std::string& text, const StylePictures& pictures)
{
    using platform::ResourceKey;
    std::vector<platform::PackResource> resources;
    resources.push_back({ResourceKey::Text(L"STYLE_XML"), ResourceKey::Text(L"BLUE_IDX_OFFICE2007_STYLE"),
                         std::vector<std::uint8_t>(text.begin(), text.end())});
    for (const auto& [name, bytes] : pictures)
        resources.push_back({ResourceKey::Text(L"PNG"), ResourceKey::Text(name), bytes});
    return resources;
}

// A module of a style and its pictures, closed with its owner.
class StyleModule {
public:
    StyleModule(const std::string& text, const StylePictures& pictures) : m_module(StyleResources(text, pictures)) {}

    [[nodiscard]] HINSTANCE Handle() const { return m_module.Module(); }

    // Selects the blue style from this module for the calling thread, as the program does with
    // its resource module current.
    void SelectBlue() const
    {
        const HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(Handle());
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
    striptest::ModuleOfResources m_module;
};

}

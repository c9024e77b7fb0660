#pragma once
// Styles of the styled look for the tests: a style text built section by section and packed with
// its pictures (StripResources.h) into a module the look reads its style from; the shipped styles
// read from the program's pack; and the sections of a style text walked by their path.
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/looks/StyleXmlReader.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourcePack.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/StripResources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mfctest {

// An opaque 0xAARRGGBB of a colour.
constexpr std::uint32_t OpaqueArgb(COLORREF colour)
{
    return 0xFF000000u | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
           static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
}

// A colour as a style writes it: "r, g, b".
inline std::string StyleColourText(COLORREF colour)
{
    return std::to_string(GetRValue(colour)) + ", " + std::to_string(GetGValue(colour)) + ", " +
           std::to_string(GetBValue(colour));
}

// A style text's form: plain ASCII, every line ended by CR LF.
inline void ExpectAsciiLinesEndedByCrLf(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        ASSERT_LT(static_cast<unsigned char>(text[i]), 0x80U) << "at " << i;
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare line feed at " << i;
        }
    }
}

// The section at `path` (sections from STYLE down, '/' between; empty for STYLE itself) of a
// style text; none when one of them is missing.
inline std::optional<StyleXmlReader> StyleSection(const std::string& text, std::string_view path)
{
    std::optional<StyleXmlReader> here = StyleXmlReader(text).TakeChild("STYLE");
    while (here && !path.empty()) {
        const std::size_t slash = path.find('/');
        here = here->TakeChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return here;
}

// A pack of the shipped styles (the program's own unless named, relative to the test program),
// loaded as data, with one of its styles selected from it for the calling thread, as the program
// does with the pack its resource module. The current resource module stays as it was. At the
// end the thread's style selection before is given back (none, or its style from its module)
// and the pack freed.
class ShippedStylePack {
public:
    using Style = CMFCVisualManagerOffice2007::Style;

    explicit ShippedStylePack(const char* relative = QV_PROGRAM_PACK,
                              Style style = CMFCVisualManagerOffice2007::Office2007_LunaBlue)
        : m_previousStyle(CMFCVisualManagerOffice2007::GetStyle()),
          m_previousModule(CMFCVisualManagerOffice2007::GetResourceHandle())
    {
        const std::filesystem::path path = qvtest::BesideThisProgram(relative);
        m_pack = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        EXPECT_NE(m_pack, nullptr) << path;
        m_selected = m_pack != nullptr && Select(style);
    }
    ~ShippedStylePack()
    {
        // The pack must not stay the style module once it is freed.
        CMFCVisualManagerOffice2007::CleanStyle();
        if (m_previousModule != nullptr) {
            const CurrentResourceModule previous(m_previousModule);
            CMFCVisualManagerOffice2007::SetStyle(m_previousStyle);
        }
        if (m_pack != nullptr)
            FreeLibrary(m_pack);
    }
    ShippedStylePack(const ShippedStylePack&) = delete;
    ShippedStylePack& operator=(const ShippedStylePack&) = delete;

    HMODULE Pack() const { return m_pack; }
    // Whether the pack was loaded and the style given at the start selected from it.
    bool Selected() const { return m_selected; }
    // Selects another style of the pack for the calling thread; false when the pack lacks it.
    bool Select(Style style) const
    {
        const CurrentResourceModule pack(m_pack);
        return CMFCVisualManagerOffice2007::SetStyle(style) != FALSE;
    }
    // The style's text as the pack holds it; empty when it holds none.
    std::string Text(Style style) const
    {
        const auto bytes = platform::FindResourceBytes(m_pack, 0, L"STYLE_XML", 0,
                                                       CMFCVisualManagerOffice2007::GetStyleResourceID(style));
        return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string();
    }

private:
    Style m_previousStyle;
    HINSTANCE m_previousModule;
    HMODULE m_pack = nullptr;
    bool m_selected = false;
};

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
    std::string Text() const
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

// A test of the styled look: it starts and ends with no style selected on its thread, and gives
// back the screen format it found, which a case may change to see the look's fallback.
class StyleTest : public testing::Test {
protected:
    void SetUp() override { CMFCVisualManagerOffice2007::CleanStyle(); }
    void TearDown() override
    {
        platform::SetScreenFormat(m_format);
        CMFCVisualManagerOffice2007::CleanStyle();
    }

    platform::ScreenFormat m_format = platform::GetScreenFormat();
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

    HINSTANCE Handle() const { return m_module.Module(); }

    // Selects the blue style from this module for the calling thread, as the program does with
    // its resource module current.
    void SelectBlue() const
    {
        const CurrentResourceModule module(Handle());
        EXPECT_TRUE(CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_LunaBlue));
    }
    // A styled manager that read this module's style.
    std::unique_ptr<CMFCVisualManagerOffice2007> Load() const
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

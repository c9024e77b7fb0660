#pragma once
// The themes' schemes for the tests: their texts as the packs carry them, and modules made of
// texts (changed by the test or not) and pictures taken from a pack, from which the loaders read
// as from the program's resource module.
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourcePack.h"
#include "tests/platform/mfc/StripResources.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace themetest {

// The packs that carry the schemes: the program's own, and the English pack that is the resource
// module once loaded.
inline constexpr const char* kPacks[] = {QV_PROGRAM_PACK, QV_ENGLISH_PACK};

// The bytes of a resource of `module`; empty when it has none of that name.
inline std::string ResourceText(HINSTANCE module, const wchar_t* type, const std::wstring& name)
{
    const auto bytes = platform::FindResourceBytes(module, 0, type, 0, name.c_str());
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string();
}

inline std::string SchemeText(HINSTANCE module, const std::wstring& name)
{
    return ResourceText(module, L"STYLE_XML", name);
}

// `text` with the first `element` (start tag to end tag) after the first `after` taken out, or
// left as it is when there is none.
inline std::string Without(std::string text, std::string_view after, std::string_view element)
{
    const std::size_t from = text.find(after);
    if (from == std::string::npos)
        return text;
    const std::string start = "<" + std::string(element) + ">";
    const std::string end = "</" + std::string(element) + ">";
    const std::size_t begin = text.find(start, from);
    if (begin == std::string::npos)
        return text;
    const std::size_t close = text.find(end, begin);
    if (close == std::string::npos)
        return text;
    text.erase(begin, close + end.size() - begin);
    return text;
}

// `text` with the first `what` after the first `after` replaced by `with`.
inline std::string Replaced(std::string text, std::string_view after, std::string_view what, std::string_view with)
{
    const std::size_t from = text.find(after);
    const std::size_t at = from == std::string::npos ? std::string::npos : text.find(what, from);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

// A module of scheme texts and of pictures copied from another module.
class SchemeModule {
public:
    SchemeModule(const std::vector<std::pair<std::wstring, std::string>>& texts, HINSTANCE pictureSource,
                 const std::vector<std::wstring>& pictures)
        : m_module(Resources(texts, pictureSource, pictures))
    {
    }

    HINSTANCE Handle() const { return m_module.Module(); }

private:
    static std::vector<platform::PackResource> Resources(const std::vector<std::pair<std::wstring, std::string>>& texts,
                                                         HINSTANCE pictureSource,
                                                         const std::vector<std::wstring>& pictures)
    {
        using platform::ResourceKey;
        std::vector<platform::PackResource> resources;
        for (const auto& [name, text] : texts)
            resources.push_back({ResourceKey::Text(L"STYLE_XML"), ResourceKey::Text(name),
                                 std::vector<std::uint8_t>(text.begin(), text.end())});
        for (const std::wstring& name : pictures) {
            const std::string bytes = ResourceText(pictureSource, L"PNG", name);
            resources.push_back({ResourceKey::Text(L"PNG"), ResourceKey::Text(name),
                                 std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
        }
        return resources;
    }

    striptest::ModuleOfResources m_module;
};

}

// The flat-blue set names only the elements whose pictures it replaces, at the places the blue
// style has them; it is walked section by section, inner sections first as the look reads its
// own, and its own VERSION and menu border are not read (the theme fixes both).
#include "ui/themes/FlatBlueSchemeLoader.h"

#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/looks/StyleXmlReader.h"
#include "platform/resources/ResourceModule.h"
#include "ui/themes/FlatBlueImageTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const wchar_t* kFlatBlueScheme = L"FLAT_BLUE_IDX_STYLE";
constexpr const wchar_t* kFlatBluePrefix = L"FLAT_BLUE_";
constexpr int kFlatBlueType = 20;
constexpr int kFlatBlueMenuBorderSize = 1;

// The names of the sections right inside `path` that hold tiles, in the table's order.
std::vector<std::string_view> FlatBlueInnerSections(std::string_view path)
{
    std::vector<std::string_view> names;
    for (const FlatBlueImage& image : kFlatBlueImages) {
        std::string_view rest = image.path;
        if (!path.empty()) {
            if (rest.size() <= path.size() || rest.substr(0, path.size()) != path || rest[path.size()] != '/')
                continue;
            rest.remove_prefix(path.size() + 1);
        }
        const std::string_view name = rest.substr(0, rest.find('/'));
        bool known = false;
        for (const std::string_view seen : names)
            known = known || seen == name;
        if (!known)
            names.push_back(name);
    }
    return names;
}

void ReadFlatBlueSection(CMFCVisualManagerOffice2007& manager, StyleXmlReader& section, const std::string& path,
                         HINSTANCE module)
{
    for (const std::string_view name : FlatBlueInnerSections(path)) {
        if (auto inner = section.TakeChild(name))
            ReadFlatBlueSection(manager, *inner, path.empty() ? std::string(name) : path + "/" + std::string(name),
                                module);
    }
    for (const FlatBlueImage& image : kFlatBlueImages) {
        if (image.path == path)
            manager.ReplaceStyleImage(section, image.path, image.element, image.identifier, module, kFlatBluePrefix);
    }
}

}

bool LoadFlatBlueScheme(CMFCVisualManagerOffice2007& manager)
{
    // The tiles only dress a style that was read; over the defaults they would make a styled look
    // of default colours where the plain look belongs (no style, or too few colours for one).
    if (!manager.IsStyleLoaded())
        return false;
    HINSTANCE module = CMFCVisualManagerOffice2007::GetResourceHandle();
    if (module == nullptr)
        module = AfxGetResourceHandle();
    const auto text = CMFCVisualManagerOffice2007::FindStyleText(module, kFlatBlueScheme);
    if (!text)
        return false;
    StyleXmlReader whole(*text);
    auto style = whole.TakeChild("STYLE");
    if (!style)
        return false;
    manager.SetStyleType(kFlatBlueType);
    manager.SetStyleLoaded(TRUE);
    manager.SetMenuBorderSize(kFlatBlueMenuBorderSize);
    ReadFlatBlueSection(manager, *style, std::string(), module);
    return true;
}

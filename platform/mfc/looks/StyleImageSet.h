#pragma once
// The images a look's style names (see StyleImageTable.h): one control renderer or image list
// per row of the table, made from the style module's "PNG" resources. A row whose element is
// missing, whose values do not parse, or whose picture is absent, undecodable or does not hold
// one image of its size and grid stays empty; drawing then falls back to plain colours.
#include "platform/mfc/looks/CMFCControlRenderer.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/looks/StyleImageTable.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class StyleXmlReader;

// The row of `path` and `element`, as a constant index (a name the table lacks does not compile
// where a constant is asked for).
constexpr std::size_t StyleImageIndex(std::string_view path, std::string_view element)
{
    for (std::size_t i = 0; i < kStyleImageElements.size(); ++i) {
        if (kStyleImageElements[i].path == path && kStyleImageElements[i].element == element)
            return i;
    }
    throw std::logic_error("no such style image");
}

class StyleImageSet {
public:
    StyleImageSet();
    ~StyleImageSet();
    StyleImageSet(const StyleImageSet&) = delete;
    StyleImageSet& operator=(const StyleImageSet&) = delete;

    // Reads every image element of `section`, which stands at `path` in the style, and makes
    // its renderer or list from the picture named `prefix` + identifier in `module`. Each
    // element read is taken out of the section's text. The glyph lists sized by an IconSize
    // element are left to LoadSizedList.
    void Load(StyleXmlReader& section, std::string_view path, HINSTANCE module, const std::wstring& prefix);
    // Makes the list of row `index` with images of `size`, which its section gave apart.
    void LoadSizedList(std::size_t index, CSize size, HINSTANCE module, const std::wstring& prefix);
    // Empties every renderer and list.
    void CleanUp();
    // Makes row `index` from `section`'s element of the row's name and the picture `prefix` +
    // `identifier` in place of what it held, which stays when the element or picture is not
    // usable. Whether it was replaced.
    bool Replace(StyleXmlReader& section, std::size_t index, std::string_view identifier, HINSTANCE module,
                 const std::wstring& prefix);

    // One image element outside the table: takes `element` out of `section` and makes the
    // renderer (a 9-grid element) or list from it and the picture `name` of `module`. The target
    // is emptied first; whether it ends up usable.
    static bool LoadRendererElement(StyleXmlReader& section, std::string_view element, const std::wstring& name,
                                    HINSTANCE module, CMFCControlRenderer& renderer);
    static bool LoadListElement(StyleXmlReader& section, std::string_view element, const std::wstring& name,
                                HINSTANCE module, CMFCToolBarImages& images);
    // `prefix` + `identifier` as a resource name.
    static std::wstring PictureName(const std::wstring& prefix, std::string_view identifier);

    // The renderer of row `index`; null for a list row or an index outside the table. An
    // empty renderer (IsValid false) when the style gave none.
    CMFCControlRenderer* Renderer(std::size_t index);
    const CMFCControlRenderer* Renderer(std::size_t index) const;
    // The list of row `index`; null for a grid row or an index outside the table.
    CMFCToolBarImages* Images(std::size_t index);
    // Whether row `index` holds a usable renderer or list.
    bool IsLoaded(std::size_t index) const;

private:
    struct Slot;
    void LoadRow(StyleXmlReader& section, std::size_t index, HINSTANCE module, const std::wstring& prefix);
    static void LoadList(CMFCToolBarImages& images, const std::wstring& name, CSize size, COLORREF key,
                         HINSTANCE module);

    std::unique_ptr<Slot[]> m_slots;
};

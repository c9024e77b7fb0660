/*
 * Fills one slot for each row of the style image table from style text and PNG resources. Load
 * picks the rows of one section and LoadRow makes their objects; glyph lists sized apart come
 * through LoadSizedList, and Replace swaps a single row's picture. A slot has room for a renderer
 * and a list, but the row's kind decides which one is filled and which accessor returns it. The
 * table index is the slot index throughout, so the table and the slots must keep the same length
 * and order.
 */
#include "platform/mfc/looks/StyleImageSet.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/looks/StyleXmlReader.h"
#include "platform/resources/ImageResources.h"

#include <optional>
#include <utility>

namespace {

// No style picture comes near this side; a larger SIZE is taken as damaged.
constexpr int kLargestStyleImageSide = 4096;

// Bounds both sides: zero and negative values fail, while 4096 itself still passes.
bool PlausibleSize(int cx, int cy)
{
    return cx > 0 && cy > 0 && cx <= kLargestStyleImageSide && cy <= kLargestStyleImageSide;
}

std::wstring WideName(const std::wstring& prefix, std::string_view identifier)
{
    std::wstring name = prefix;
    // Going through unsigned char keeps a byte of 0x80 or above from being sign-extended into a
    // different wide character. "BLUE_" and "IDB_OFFICE2007_TEAR" give "BLUE_IDB_OFFICE2007_TEAR".
    for (const char c : identifier)
        name.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return name;
}

CRect ReadMargins(StyleXmlReader& image, std::string_view name)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    // Margins that are missing or do not parse count as four zeros, whatever a failed read left in
    // the variables.
    if (!image.ReadQuad(name, left, top, right, bottom))
        return CRect();
    return CRect(left, top, right, bottom);
}

// An image element with a usable SIZE, taken out of `section`; `size` and `key` (TRANSPARENT,
// when given) read from it.
std::optional<StyleXmlReader> TakeImageElement(StyleXmlReader& section, std::string_view element, CSize& size,
                                               COLORREF& key)
{
    // The element leaves the section before its SIZE is checked, so one with a bad SIZE is used up
    // as well.
    auto image = section.TakeChild(element);
    int cx = 0, cy = 0;
    if (!image || !image->ReadPair("SIZE", cx, cy) || !PlausibleSize(cx, cy))
        return std::nullopt;
    size = CSize(cx, cy);
    // The result is ignored because the key is optional; callers set `key` to NoTransparentColor
    // beforehand.
    image->ReadColor("TRANSPARENT", key);
    return image;
}
}

// Both objects exist in every slot, so a loader has to empty the one its row does not use.
struct StyleImageSet::Slot {
    CMFCControlRenderer renderer;
    CMFCToolBarImages images;
};

StyleImageSet::StyleImageSet() : m_slots(std::make_unique<Slot[]>(kStyleImageElements.size())) {}

// Defined here, where Slot is complete, because the unique_ptr needs the full type to delete the
// array.
StyleImageSet::~StyleImageSet() = default;

void StyleImageSet::Load(StyleXmlReader& section, std::string_view path, HINSTANCE module, const std::wstring& prefix)
{
    for (std::size_t i = 0; i < kStyleImageElements.size(); ++i) {
        // The path must match whole: loading "MAINWND" takes its two border rows but not the one
        // at "MAINWND/CAPTION". An IconSize element is itself a size and holds no SIZE, so the
        // ordinary loader could not read it.
        if (kStyleImageElements[i].path == path && kStyleImageElements[i].element != "IconSize")
            LoadRow(section, i, module, prefix);
    }
}

// Gives up the old content before loading, unlike Replace, so a row that fails to load ends up
// empty. The loaders' results are dropped because IsLoaded can tell later.
void StyleImageSet::LoadRow(StyleXmlReader& section, std::size_t index, HINSTANCE module, const std::wstring& prefix)
{
    const StyleImageElement& row = kStyleImageElements[index];
    Slot& slot = m_slots[index];
    const std::wstring name = WideName(prefix, row.identifier);
    if (row.kind == StyleImageKind::List) {
        slot.renderer.CleanUp();
        LoadListElement(section, row.element, name, module, slot.images);
    } else {
        slot.images.Clear();
        LoadRendererElement(section, row.element, name, module, slot.renderer);
    }
}

bool StyleImageSet::Replace(StyleXmlReader& section, std::size_t index, std::string_view identifier, HINSTANCE module,
                            const std::wstring& prefix)
{
    if (index >= kStyleImageElements.size())
        return false;
    // The row still supplies the element name and the kind; only the picture's identifier comes
    // from the caller.
    const StyleImageElement& row = kStyleImageElements[index];
    const std::wstring name = WideName(prefix, identifier);
    Slot& slot = m_slots[index];
    if (row.kind == StyleImageKind::List) {
        // Loading goes into a local list first, so an unusable element or picture returns before
        // the slot is touched.
        CMFCToolBarImages images;
        if (!LoadListElement(section, row.element, name, module, images))
            return false;
        slot.renderer.CleanUp();
        return images.CopyTo(slot.images) != FALSE;
    }
    CMFCControlRenderer renderer;
    if (!LoadRendererElement(section, row.element, name, module, renderer))
        return false;
    slot.images.Clear();
    // The slot's renderer is created afresh from the parameters that have just proved usable in
    // the local one.
    return slot.renderer.Create(renderer.GetParams()) != FALSE;
}

bool StyleImageSet::LoadRendererElement(StyleXmlReader& section, std::string_view element, const std::wstring& name,
                                        HINSTANCE module, CMFCControlRenderer& renderer)
{
    renderer.CleanUp();
    CSize size;
    COLORREF key = CMFCControlRendererInfo::NoTransparentColor;
    auto image = TakeImageElement(section, element, size, key);
    if (!image)
        return false;
    // The rectangle describes the first state image, placed at the picture's origin; its size
    // comes from SIZE, not from the whole strip.
    CMFCControlRendererInfo params(name.c_str(), CRect(CPoint(0, 0), size), ReadMargins(*image, "CORNERS"),
                                   ReadMargins(*image, "SIDES"));
    params.hModule = module;
    params.clrTransparent = key;
    renderer.Create(params);
    return renderer.IsValid() != FALSE;
}

bool StyleImageSet::LoadListElement(StyleXmlReader& section, std::string_view element, const std::wstring& name,
                                    HINSTANCE module, CMFCToolBarImages& images)
{
    images.Clear();
    CSize size;
    COLORREF key = CMFCControlRendererInfo::NoTransparentColor;
    // Only the size and key are wanted, so the returned reader is dropped; a list has no margins
    // to read.
    if (!TakeImageElement(section, element, size, key))
        return false;
    LoadList(images, name, size, key, module);
    return images.IsValid() != FALSE;
}

std::wstring StyleImageSet::PictureName(const std::wstring& prefix, std::string_view identifier)
{
    return WideName(prefix, identifier);
}

void StyleImageSet::LoadSizedList(std::size_t index, CSize size, HINSTANCE module, const std::wstring& prefix)
{
    if (index >= kStyleImageElements.size() || kStyleImageElements[index].kind != StyleImageKind::List)
        return;
    CMFCToolBarImages& images = m_slots[index].images;
    // Emptied before the size is checked, so an implausible size leaves an empty list rather than
    // the previous glyphs. A wrong index or a grid row returns earlier and changes nothing.
    images.Clear();
    if (PlausibleSize(size.cx, size.cy)) {
        LoadList(images, WideName(prefix, kStyleImageElements[index].identifier), size,
                 CMFCControlRendererInfo::NoTransparentColor, module);
    }
}

// Expects `images` to have been cleared by the caller: when the picture cannot be loaded it
// returns without touching the list.
void StyleImageSet::LoadList(CMFCToolBarImages& images, const std::wstring& name, CSize size, COLORREF key,
                             HINSTANCE module)
{
    const HBITMAP picture = platform::LoadPngResource(module, name.c_str(), L"PNG");
    if (picture == nullptr)
        return;
    images.SetImageSize(size);
    // NoTransparentColor only marks a missing key here, so the list gets its own default key
    // instead of the marker.
    images.SetTransparentColor(key != CMFCControlRendererInfo::NoTransparentColor ? key
                                                                                 : CMFCToolBarImages::kDefaultTransparentColor);
    images.AddBitmap(picture, FALSE);
    // The loaded bitmap still belongs to this function after AddBitmap and is deleted on this
    // single path.
    DeleteObject(picture);
    // A picture narrower than one image holds none.
    if (!images.IsValid())
        images.Clear();
}

void StyleImageSet::CleanUp()
{
    // Empties the objects but keeps the slot array, so pointers handed out by Renderer and Images
    // still point at live, empty objects.
    for (std::size_t i = 0; i < kStyleImageElements.size(); ++i) {
        m_slots[i].renderer.CleanUp();
        m_slots[i].images.Clear();
    }
}

CMFCControlRenderer* StyleImageSet::Renderer(std::size_t index)
{
    // as_const selects the const overload, without which this would call itself; casting const
    // away is sound because this object is not const.
    return const_cast<CMFCControlRenderer*>(std::as_const(*this).Renderer(index));
}

const CMFCControlRenderer* StyleImageSet::Renderer(std::size_t index) const
{
    if (index >= kStyleImageElements.size() || kStyleImageElements[index].kind != StyleImageKind::Grid)
        return nullptr;
    return &m_slots[index].renderer;
}

CMFCToolBarImages* StyleImageSet::Images(std::size_t index)
{
    if (index >= kStyleImageElements.size() || kStyleImageElements[index].kind != StyleImageKind::List)
        return nullptr;
    return &m_slots[index].images;
}

bool StyleImageSet::IsLoaded(std::size_t index) const
{
    if (index >= kStyleImageElements.size())
        return false;
    const Slot& slot = m_slots[index];
    // Asks the object that matches the row's kind: the "TEAR" row is a list, so its images decide.
    return kStyleImageElements[index].kind == StyleImageKind::Grid ? slot.renderer.IsValid() != FALSE
                                                                    : slot.images.IsValid() != FALSE;
}

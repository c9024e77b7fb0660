#include "platform/gdiplus/FontFamilyLookup.h"

#include "platform/gdi/FontFace.h"
#include "platform/gdi/Fontconfig.h"
#include "platform/gdi/MemoryFonts.h"
#include "platform/gdiplus/GdiplusEnums.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::gdiplus {
namespace {

// The platform's core faces that programs name as families; each draws with the installed
// family the drawing module chooses for it, so that both layers draw a name alike.
constexpr std::string_view kCoreFaces[] = {"Arial", "Times New Roman", "Courier New", kGenericSansSerifName};

bool SameName(std::string_view a, std::string_view b)
{
    // Lengths first: a lookup compares the name with every installed family.
    return a.size() == b.size() && FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(std::string(a).c_str()),
                                                      reinterpret_cast<const FcChar8*>(std::string(b).c_str())) == 0;
}

std::vector<std::string> ListFamilies()
{
    EnsureFontconfig();
    std::vector<std::string> families;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), &FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                         &FcObjectSetDestroy);
    if (!pattern || !objects)
        return families;
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(FcFontList(nullptr, pattern.get(), objects.get()),
                                                                &FcFontSetDestroy);
    if (!set)
        return families;
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            families.emplace_back(reinterpret_cast<const char*>(family));
    }
    return families;
}

struct FamilyList {
    std::mutex lock;   // Guards families and generation.
    std::vector<std::string> families;
    unsigned generation = 0;
    bool listed = false;
};

// The installed family of that name as fontconfig spells it; empty when none.
std::string InstalledFamilyNamed(std::string_view name)
{
    static FamilyList list;
    const unsigned generation = MemoryFontsGeneration();
    const std::lock_guard<std::mutex> hold(list.lock);
    if (!list.listed || list.generation != generation) {
        list.families = ListFamilies();
        list.generation = generation;
        list.listed = true;
    }
    const auto found = std::find_if(list.families.begin(), list.families.end(),
                                    [&](const std::string& family) { return SameName(family, name); });
    return found != list.families.end() ? *found : std::string();
}

struct FontRelease {
    void operator()(PangoFont* font) const noexcept { g_object_unref(font); }
};
struct BlobRelease {
    void operator()(hb_blob_t* blob) const noexcept { hb_blob_destroy(blob); }
};

// A big-endian 16-bit field of a font table; 0 past its end.
int TableValue(hb_blob_t* table, unsigned offset, bool isSigned)
{
    unsigned length = 0;
    const char* data = hb_blob_get_data(table, &length);
    if (data == nullptr || offset + 2 > length)
        return 0;
    const auto value = static_cast<std::uint16_t>((static_cast<unsigned char>(data[offset]) << 8) |
                                                  static_cast<unsigned char>(data[offset + 1]));
    return isSigned ? static_cast<std::int16_t>(value) : value;
}

}

std::string FindInstalledFamily(std::string_view name)
{
    if (name.empty())
        return {};
    // A core name draws as the drawing module draws it even where a face of that name exists.
    for (const std::string_view core : kCoreFaces) {
        if (SameName(name, core))
            return InstalledFamilyNamed(ResolveFaceFamily(core));
    }
    return InstalledFamilyNamed(name);
}

void FaceDescriptionRelease::operator()(PangoFontDescription* description) const noexcept
{
    pango_font_description_free(description);
}

UniqueFaceDescription DescribeFace(const std::string& family, int style, double pixels)
{
    UniqueFaceDescription description(pango_font_description_new());
    pango_font_description_set_family(description.get(), family.c_str());
    pango_font_description_set_weight(description.get(),
                                      (style & Gdiplus::FontStyleBold) != 0 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description.get(),
                                     (style & Gdiplus::FontStyleItalic) != 0 ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description.get(), pixels * PANGO_SCALE);
    return description;
}

namespace {

FamilyMetrics ReadFamilyMetrics(const std::string& family, int style)
{
    const UniqueFaceDescription description = DescribeFace(family, style, 64);
    const std::unique_ptr<PangoFont, FontRelease> font(
        pango_context_load_font(GetThreadTextContext(), description.get()));
    FamilyMetrics metrics;
    hb_font_t* hbFont = font ? pango_font_get_hb_font(font.get()) : nullptr;
    if (hbFont == nullptr)
        return metrics;
    hb_face_t* face = hb_font_get_face(hbFont);
    metrics.emHeight = static_cast<int>(hb_face_get_upem(face));
    // The Windows ascent and descent lie at bytes 74 and 76 of the OS/2 table, the line gap at
    // byte 8 of the horizontal header.
    const std::unique_ptr<hb_blob_t, BlobRelease> os2(hb_face_reference_table(face, HB_TAG('O', 'S', '/', '2')));
    const std::unique_ptr<hb_blob_t, BlobRelease> hhea(hb_face_reference_table(face, HB_TAG('h', 'h', 'e', 'a')));
    metrics.cellAscent = TableValue(os2.get(), 74, false);
    metrics.cellDescent = TableValue(os2.get(), 76, false);
    if (metrics.cellAscent + metrics.cellDescent == 0) {
        // No OS/2 table: the horizontal header's ascender and descender.
        metrics.cellAscent = TableValue(hhea.get(), 4, true);
        metrics.cellDescent = -TableValue(hhea.get(), 6, true);
    }
    metrics.lineSpacing = metrics.cellAscent + metrics.cellDescent + std::max(0, TableValue(hhea.get(), 8, true));
    return metrics;
}

struct KeptMetrics {
    std::string family;
    int faceStyle = 0;
    FamilyMetrics metrics;
};

}

FamilyMetrics LoadFamilyMetrics(const std::string& family, int style)
{
    // Every measured or drawn string reads its family's metrics; reading them loads a font and
    // two of its tables. A thread draws with a handful of families; the process's own fonts,
    // when they change, may put another face behind a name.
    constexpr std::size_t kKept = 16;
    thread_local std::vector<KeptMetrics> recent;
    thread_local unsigned generation = 0;
    const unsigned now = MemoryFontsGeneration();
    if (now != generation) {
        recent.clear();
        generation = now;
    }
    // Only the bold and italic bits choose the face.
    const int faceStyle = style & (Gdiplus::FontStyleBold | Gdiplus::FontStyleItalic);
    const auto found = std::find_if(recent.begin(), recent.end(), [&](const KeptMetrics& kept) {
        return kept.faceStyle == faceStyle && kept.family == family;
    });
    if (found != recent.end()) {
        std::rotate(recent.begin(), found, found + 1);
        return recent.front().metrics;
    }
    if (recent.size() == kKept)
        recent.pop_back();
    recent.insert(recent.begin(), KeptMetrics{family, faceStyle, ReadFamilyMetrics(family, faceStyle)});
    return recent.front().metrics;
}
}

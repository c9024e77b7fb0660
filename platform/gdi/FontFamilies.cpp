/*
 * Hands installed font faces to a callback in the manner of the Win32 call. Every enumeration asks
 * fontconfig for its faces, flattens them into one record per family name, and sorts them so that
 * the faces of a family lie together. EnumFontFamiliesExW then walks the sorted list, passes over
 * faces of other families and repeats of the last one reported, and builds a description and
 * metrics for each callback. The list lives for one call only.
 */
#include "platform/gdi/FontFamilies.h"

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/Fontconfig.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct FontSetRelease {
    void operator()(FcFontSet* set) const noexcept { FcFontSetDestroy(set); }
};

// One face of an installed family, as the enumeration reports it.
struct InstalledFace {
    std::string family;
    std::string style;
    // On the scale of lfWeight (400 regular, 700 bold), not on fontconfig's own.
    LONG weight = FW_NORMAL;
    bool italic = false;
    bool fixedPitch = false;
};

bool SameName(const std::string& a, const std::string& b)
{
    return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a.c_str()),
                              reinterpret_cast<const FcChar8*>(b.c_str())) == 0;
}

// Every face fontconfig has installed, under each family name it carries. Names that its
// configuration substitutes are not faces and never appear.
std::vector<InstalledFace> ListInstalledFaces()
{
    platform::EnsureFontconfig();
    // An empty pattern restricts nothing, so the listing covers every font of the current
    // configuration; the object set names the properties that the results carry.
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), &FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, nullptr), &FcObjectSetDestroy);
    std::vector<InstalledFace> faces;
    if (!pattern || !objects)
        return faces;
    const std::unique_ptr<FcFontSet, FontSetRelease> set(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!set)
        return faces;
    for (int i = 0; i < set->nfont; ++i) {
        const FcPattern* font = set->fonts[i];
        InstalledFace face;
        FcChar8* style = nullptr;
        if (FcPatternGetString(font, FC_STYLE, 0, &style) == FcResultMatch)
            face.style = reinterpret_cast<const char*>(style);
        int weight = FC_WEIGHT_REGULAR;
        // A property that the font lacks leaves the default set before its query. Weights are
        // translated: FC_WEIGHT_BOLD, 200 to fontconfig, becomes 700.
        if (FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) == FcResultMatch)
            face.weight = FcWeightToOpenType(weight);
        int slant = FC_SLANT_ROMAN;
        // Oblique faces count as italic as well.
        if (FcPatternGetInteger(font, FC_SLANT, 0, &slant) == FcResultMatch)
            face.italic = slant != FC_SLANT_ROMAN;
        int spacing = FC_PROPORTIONAL;
        if (FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch)
            face.fixedPitch = spacing == FC_MONO;
        FcChar8* family = nullptr;
        // A font can carry several family names, and each becomes a record with the same style,
        // weight and pitch. The strings belong to the font set, so they are copied before it is
        // released.
        for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
            face.family = reinterpret_cast<const char*>(family);
            faces.push_back(face);
        }
    }
    // The family must lead the order: the walk in EnumFontFamiliesExW compares a face only with
    // the last one reported, so a family scattered over the list would be reported again.
    std::sort(faces.begin(), faces.end(), [](const InstalledFace& a, const InstalledFace& b) {
        return std::tie(a.family, a.weight, a.italic, a.style) < std::tie(b.family, b.weight, b.italic, b.style);
    });
    return faces;
}

// Writes at most size - 1 units and never the last one, so the field has to arrive zeroed to be
// sure of its terminator.
void SetUtf16(char16_t* field, std::size_t size, const std::string& utf8)
{
    // The face-name field is the longest of these; shorter fields take a cut copy of it.
    LOGFONTW carrier{};
    platform::SetFaceName(carrier, utf8);
    std::copy_n(carrier.lfFaceName, std::min<std::size_t>(size - 1, LF_FACESIZE - 1), field);
}

}

int EnumFontFamiliesExW(HDC dc, const LOGFONTW* font, FONTENUMPROCW callback, LPARAM data, DWORD)
{
    if (!platform::LookUpDeviceContext(dc))
        return 0;
    if (font == nullptr || callback == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string wanted = platform::FaceNameToUtf8(*font);
    const BYTE charSet = font->lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : font->lfCharSet;

    int answer = 1;
    // Points into `faces`, which must stay unchanged during the walk.
    const InstalledFace* previous = nullptr;
    const std::vector<InstalledFace> faces = ListInstalledFaces();
    for (const InstalledFace& face : faces) {
        if (!wanted.empty() && !SameName(wanted, face.family))
            continue;
        // One entry for each family, or for each style of the family asked for; several files
        // may hold one style.
        const bool sameFamily = previous != nullptr && SameName(previous->family, face.family);
        // Sorted styles Italic, Bold, Bold of a family asked for by name give two callbacks;
        // without a name the same three faces give one.
        if (sameFamily && (wanted.empty() || previous->style == face.style))
            continue;
        previous = &face;

        ENUMLOGFONTEXW entry{};
        LOGFONTW& description = entry.elfLogFont;
        description.lfWeight = wanted.empty() ? FW_NORMAL : face.weight;
        description.lfItalic = wanted.empty() ? 0 : face.italic;
        description.lfCharSet = charSet;
        description.lfPitchAndFamily = face.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH;
        platform::SetFaceName(description, face.family);
        SetUtf16(entry.elfFullName, LF_FULLFACESIZE, wanted.empty() ? face.family : face.family + " " + face.style);
        SetUtf16(entry.elfStyle, LF_FACESIZE, wanted.empty() ? std::string("Regular") : face.style);

        TEXTMETRICW metrics{};
        metrics.tmWeight = description.lfWeight;
        metrics.tmItalic = description.lfItalic;
        metrics.tmCharSet = charSet;
        // TMPF_FIXED_PITCH means the reverse of its name: Win32 sets the bit for variable pitch,
        // so a fixed-pitch face leaves it clear.
        metrics.tmPitchAndFamily = TMPF_TRUETYPE | TMPF_VECTOR | (face.fixedPitch ? 0 : TMPF_FIXED_PITCH);

        // Both records last for this round only; a callback that wants to keep them must copy
        // them.
        answer = callback(&entry.elfLogFont, &metrics, TRUETYPE_FONTTYPE, data);
        if (answer == 0)
            break;
    }
    return answer;
}

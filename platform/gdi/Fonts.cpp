/*
 * Makes fonts as plain records: a font is a copy of its LOGFONTW, put into the shared table of
 * drawing objects, and no font library is touched here. CreateFontW only gathers its arguments
 * into a description and goes through CreateFontIndirectW, so both end in the same insertion.
 */
#include "platform/gdi/Fonts.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/FaceName.h"

namespace {

class Font final : public platform::GdiObject {
public:
    explicit Font(const LOGFONTW& description) : m_description(description) {}
    DWORD GetType() const override { return OBJ_FONT; }
    const void* GetDescription() const override { return &m_description; }
    int GetDescriptionSize() const override { return sizeof m_description; }

private:
    // Const, so threads that hold the object can read it without a lock; the pointer from
    // GetDescription lasts as long as the object.
    const LOGFONTW m_description;
};

}

HFONT CreateFontIndirectW(const LOGFONTW* description)
{
    if (description == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HFONT>(platform::InsertGdiObject(std::make_unique<Font>(*description)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const wchar_t* faceName)
{
    // Zeroed first, so a null `faceName` leaves the face name empty.
    LOGFONTW description{};
    description.lfHeight = height;
    description.lfWidth = width;
    description.lfEscapement = escapement;
    description.lfOrientation = orientation;
    description.lfWeight = weight;
    // The byte fields keep their low bytes, as the description stores them.
    description.lfItalic = static_cast<BYTE>(italic);
    description.lfUnderline = static_cast<BYTE>(underline);
    description.lfStrikeOut = static_cast<BYTE>(strikeOut);
    // For example, 0x1CC is stored as 0xCC.
    description.lfCharSet = static_cast<BYTE>(charSet);
    description.lfOutPrecision = static_cast<BYTE>(outPrecision);
    description.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    description.lfQuality = static_cast<BYTE>(quality);
    description.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName != nullptr)
        platform::SetFaceName(description, platform::WideToUtf8(faceName));
    return CreateFontIndirectW(&description);
}

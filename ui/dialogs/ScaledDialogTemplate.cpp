#include "ui/dialogs/ScaledDialogTemplate.h"

#include "platform/controls/DialogTemplate.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/StockObjects.h"
#include "platform/resources/DialogStyles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr std::u16string_view kShellFace = u"MS Shell Dlg";
constexpr double kStandardPointSize = 8.0;
constexpr double kStandardDotsPerInch = 96.0;

// Where the parts of a stored template lie, as byte offsets from its start.
struct TemplateLayout {
    bool extended = false;
    std::size_t styleOffset = 0;
    std::size_t titleEnd = 0; // just past the title's terminator
    bool hasFont = false;
    std::size_t pointSizeOffset = 0;
    std::size_t faceOffset = 0;
    std::size_t faceEnd = 0;     // just past the face's terminator
    std::size_t itemsOffset = 0; // the 4-byte boundary after the title or the font block
};

// Reads a template's fixed parts within its bytes; every step is bounded, since templates of
// packs are outside input.
class LayoutReader {
public:
    explicit LayoutReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    [[nodiscard]] std::optional<WORD> Word(std::size_t offset) const
    {
        if (offset > m_bytes.size() || m_bytes.size() - offset < 2)
            return std::nullopt;
        return static_cast<WORD>(m_bytes[offset] | (m_bytes[offset + 1] << 8));
    }
    [[nodiscard]] std::optional<DWORD> DoubleWord(std::size_t offset) const
    {
        const auto low = Word(offset);
        const auto high = Word(offset + 2);
        if (!low || !high)
            return std::nullopt;
        return static_cast<DWORD>(*low | (static_cast<DWORD>(*high) << 16));
    }
    // Past a zero-terminated UTF-16 text.
    [[nodiscard]] std::optional<std::size_t> SkipText(std::size_t offset) const
    {
        for (;;) {
            const auto unit = Word(offset);
            if (!unit)
                return std::nullopt;
            offset += 2;
            if (*unit == 0)
                return offset;
        }
    }
    // Past a menu or class: none (0), a number (0xFFFF and a word) or a text.
    [[nodiscard]] std::optional<std::size_t> SkipName(std::size_t offset) const
    {
        const auto first = Word(offset);
        if (!first)
            return std::nullopt;
        if (*first == 0)
            return offset + 2;
        if (*first == 0xFFFF)
            return Word(offset + 2) ? std::optional<std::size_t>(offset + 4) : std::nullopt;
        return SkipText(offset);
    }

    [[nodiscard]] std::optional<TemplateLayout> Read() const
    {
        TemplateLayout layout;
        const auto version = Word(0);
        const auto signature = Word(2);
        if (!version || !signature)
            return std::nullopt;
        // As the dialog manager tells the forms apart, so that the copy is read as it was written.
        layout.extended = *version == 1 && *signature == 0xFFFF;
        layout.styleOffset = layout.extended ? 12 : 0;
        const std::size_t headerSize = layout.extended ? 26 : 18;
        const auto style = DoubleWord(layout.styleOffset);
        if (!style || m_bytes.size() < headerSize)
            return std::nullopt;
        auto offset = SkipName(headerSize);
        if (offset)
            offset = SkipName(*offset);
        if (offset)
            offset = SkipText(*offset);
        if (!offset)
            return std::nullopt;
        layout.titleEnd = *offset;
        std::size_t end = layout.titleEnd;
        layout.hasFont = (*style & DS_SETFONT) != 0;
        if (layout.hasFont) {
            layout.pointSizeOffset = layout.titleEnd;
            layout.faceOffset = layout.pointSizeOffset + (layout.extended ? 6 : 2);
            const auto faceEnd = SkipText(layout.faceOffset);
            if (!faceEnd)
                return std::nullopt;
            layout.faceEnd = *faceEnd;
            end = layout.faceEnd;
        }
        // A template without items may end before the boundary.
        layout.itemsOffset = std::min((end + 3) & ~std::size_t{3}, m_bytes.size());
        return layout;
    }

    [[nodiscard]] bool FaceIs(const TemplateLayout& layout, std::u16string_view face) const
    {
        if (layout.faceEnd - layout.faceOffset != (face.size() + 1) * 2)
            return false;
        for (std::size_t i = 0; i < face.size(); ++i) {
            const WORD unit = *Word(layout.faceOffset + 2 * i);
            const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
            if (lower(static_cast<char16_t>(unit)) != lower(face[i]))
                return false;
        }
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

void PutWord(std::vector<std::uint8_t>& out, WORD value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void SetWord(std::vector<std::uint8_t>& out, std::size_t offset, WORD value)
{
    out[offset] = static_cast<std::uint8_t>(value & 0xFF);
    out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void SetDoubleWord(std::vector<std::uint8_t>& out, std::size_t offset, DWORD value)
{
    SetWord(out, offset, static_cast<WORD>(value & 0xFFFF));
    SetWord(out, offset + 2, static_cast<WORD>(value >> 16));
}

DWORD ReadDoubleWord(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<DWORD>(bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
                              (static_cast<DWORD>(bytes[offset + 3]) << 24));
}

}

DialogFontTraits DefaultGuiFontTraits()
{
    DialogFontTraits traits;
    LOGFONTW font{};
    if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font) == sizeof(font)) {
        traits.weight = static_cast<WORD>(std::clamp<LONG>(font.lfWeight, 0, 1000));
        traits.italic = font.lfItalic != 0 ? 1 : 0;
        traits.charset = font.lfCharSet;
    }
    return traits;
}

double DialogPointSize(double explicitScale, int dotsPerInch)
{
    if (explicitScale <= 0.0 || dotsPerInch <= 0)
        return kStandardPointSize;
    return kStandardPointSize * explicitScale * kStandardDotsPerInch / dotsPerInch;
}

std::optional<std::vector<std::uint8_t>> ScaleDialogTemplate(std::span<const std::uint8_t> stored, double pointSize,
                                                             const DialogFontTraits& traits)
{
    // The dialog manager reads a copy by its own header alone, so only a template it can read
    // within its stored bytes is rewritten.
    if (!platform::ParseDialogTemplate(stored.data(), stored.size()))
        return std::nullopt;
    const LayoutReader reader(stored);
    const std::optional<TemplateLayout> layout = reader.Read();
    if (!layout)
        return std::nullopt;
    const auto sizeWord = static_cast<WORD>(std::clamp(static_cast<int>(pointSize + 0.999), 1, 0x7FFF));

    std::vector<std::uint8_t> out;
    if (layout->hasFont && reader.FaceIs(*layout, kShellFace)) {
        out.assign(stored.begin(), stored.end());
        SetWord(out, layout->pointSizeOffset, sizeWord);
    } else {
        out.assign(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(layout->titleEnd));
        PutWord(out, sizeWord);
        if (layout->extended) {
            PutWord(out, traits.weight);
            out.push_back(traits.italic);
            out.push_back(traits.charset);
        }
        for (const char16_t unit : kShellFace)
            PutWord(out, static_cast<WORD>(unit));
        PutWord(out, 0);
        while (out.size() % 4 != 0)
            out.push_back(0);
        out.insert(out.end(), stored.begin() + static_cast<std::ptrdiff_t>(layout->itemsOffset), stored.end());
    }
    SetDoubleWord(out, layout->styleOffset, ReadDoubleWord(out, layout->styleOffset) | DS_SHELLFONT);
    if (!platform::ParseDialogTemplate(out.data(), out.size()))
        return std::nullopt;
    return out;
}

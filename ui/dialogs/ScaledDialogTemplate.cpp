#include "ui/dialogs/ScaledDialogTemplate.h"

#include "platform/controls/DialogTemplate.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/DialogStyles.h"
#include "platform/resources/PackBytes.h"
#include "platform/window/PaintFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr std::wstring_view kShellFace = L"MS Shell Dlg";
// The two forms' fixed headers; the extended one holds its style after the help id and the
// extended style.
constexpr std::size_t kClassicHeaderSize = 18;
constexpr std::size_t kExtendedHeaderSize = 26;
constexpr std::size_t kExtendedStyleOffset = 12;
constexpr double kStandardPointSize = 8.0;
constexpr double kStandardDotsPerInch = 96.0;

// Where the title ends and the items start in a stored template, as byte offsets from its start.
// The dialog manager's reading gives every field but not where it lay, so only these are read
// here; every step is bounded, since templates of packs are outside input.
struct TemplateLayout {
    std::size_t titleEnd = 0;    // just past the title's terminator, where a font block starts
    std::size_t itemsOffset = 0; // the 4-byte boundary after the title or the font block
};

class LayoutReader {
public:
    explicit LayoutReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    [[nodiscard]] std::optional<TemplateLayout> Read(const platform::DialogTemplate& dialog) const
    {
        auto offset = SkipName(dialog.extended ? kExtendedHeaderSize : kClassicHeaderSize);
        if (offset)
            offset = SkipName(*offset);
        if (offset)
            offset = SkipText(*offset);
        if (!offset)
            return std::nullopt;
        TemplateLayout layout;
        layout.titleEnd = *offset;
        if (dialog.hasFont) {
            // The point size, and in the extended form the weight, italic flag and character set.
            offset = SkipText(layout.titleEnd + (dialog.extended ? 6 : 2));
            if (!offset)
                return std::nullopt;
        }
        // A template without items may end before the boundary.
        layout.itemsOffset = std::min((*offset + 3) & ~std::size_t{3}, m_bytes.size());
        return layout;
    }

private:
    std::optional<WORD> Word(std::size_t offset) const
    {
        if (offset > m_bytes.size() || m_bytes.size() - offset < 2)
            return std::nullopt;
        return static_cast<WORD>(m_bytes[offset] | (m_bytes[offset + 1] << 8));
    }
    // Past a zero-terminated UTF-16 text.
    std::optional<std::size_t> SkipText(std::size_t offset) const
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
    std::optional<std::size_t> SkipName(std::size_t offset) const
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

    std::span<const std::uint8_t> m_bytes;
};

void SetWord(std::vector<std::uint8_t>& out, std::size_t offset, WORD value)
{
    out[offset] = static_cast<std::uint8_t>(value & 0xFF);
    out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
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

double CurrentDialogPointSize()
{
    const double explicitScale = GetGlobalData().GetExplicitScale();
    if (explicitScale <= 0.0)
        return DialogPointSize(explicitScale, 0);
    int dotsPerInch = 0;
    if (const HDC screen = GetDC(nullptr)) {
        dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    return DialogPointSize(explicitScale, dotsPerInch);
}

std::optional<std::vector<std::uint8_t>> ScaleDialogTemplate(std::span<const std::uint8_t> stored, double pointSize,
                                                             const DialogFontTraits& traits)
{
    // The dialog manager reads a copy by its own header alone, so only a template it can read
    // within its stored bytes is rewritten.
    const std::optional<platform::DialogTemplate> dialog = platform::ParseDialogTemplate(stored.data(), stored.size());
    if (!dialog)
        return std::nullopt;
    const std::optional<TemplateLayout> layout = LayoutReader(stored).Read(*dialog);
    if (!layout)
        return std::nullopt;
    const auto sizeWord = static_cast<WORD>(std::clamp(static_cast<int>(pointSize + 0.999), 1, 0x7FFF));

    std::vector<std::uint8_t> out;
    if (dialog->hasFont && platform::EqualNoCase(dialog->faceName, kShellFace)) {
        out.assign(stored.begin(), stored.end());
        SetWord(out, layout->titleEnd, sizeWord);
    } else {
        out.assign(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(layout->titleEnd));
        platform::PutU16(out, sizeWord);
        if (dialog->extended) {
            platform::PutU16(out, traits.weight);
            out.push_back(traits.italic);
            out.push_back(traits.charset);
        }
        for (const wchar_t unit : kShellFace)
            platform::PutU16(out, static_cast<WORD>(unit));
        platform::PutU16(out, 0);
        while (out.size() % 4 != 0)
            out.push_back(0);
        out.insert(out.end(), stored.begin() + static_cast<std::ptrdiff_t>(layout->itemsOffset), stored.end());
    }
    const DWORD style = dialog->style | DS_SHELLFONT;
    const std::size_t styleOffset = dialog->extended ? kExtendedStyleOffset : 0;
    SetWord(out, styleOffset, LOWORD(style));
    SetWord(out, styleOffset + 2, HIWORD(style));
    if (!platform::ParseDialogTemplate(out.data(), out.size()))
        return std::nullopt;
    return out;
}

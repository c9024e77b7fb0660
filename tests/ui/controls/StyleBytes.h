/*
 * Builds the byte form of control styles for tests and makes it reachable as resources. Program
 * appends 16-bit little-endian words, one record per instruction; Style puts a signature and size
 * fields in front, and StyleResource wraps the result under the type STYLE. A CurrentModule
 * holding such resources must be alive while a renderer loads them by name, whereas RunOn hands a
 * bare program straight to a renderer. StripPixel then reads back what was drawn.
 */
#pragma once
// Control-style programs written as bytes in the tests themselves, and resource modules holding
// them (with PNG pictures) made current while a test runs.
#include "platform/gdi/GdiObjects.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourcePack.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/StripResources.h"
#include "ui/controls/CSkinnedControlRenderer.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace styletest {

using Bytes = std::vector<std::uint8_t>;

// Instruction records, in the order they are added.
class Program {
public:
    // Low byte first, whatever the machine's own order: 0x0102 is stored as 02 01. Returning the
    // program lets calls be chained.
    Program& Word(std::uint16_t value)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    // No operand count is written, so a wrong number of operands shifts every record after it.
    // That also lets a test build malformed records on purpose.
    Program& Record(std::uint16_t opcode, std::initializer_list<std::uint16_t> operands)
    {
        Word(opcode);
        for (const std::uint16_t operand : operands)
            Word(operand);
        return *this;
    }
    // The characters, then the zero word.
    Program& Text(const std::string& text)
    {
        // One byte per character and no padding: "AB" becomes 41 42 00 00, and a text of odd
        // length leaves the following words at odd offsets.
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return Word(0);
    }

    // A lone zero word. Neither Style nor SubProgram adds it, so a program has to end itself.
    Program& End() { return Record(0, {}); }
    // Each channel takes a whole word, making the record 14 bytes. With overwrite false a colour
    // already given for the key, such as a cache parameter, stays; with true the key is redefined,
    // as when one key serves several states in turn.
    Program& SetColor(bool overwrite, std::uint16_t key, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                      std::uint8_t alpha)
    {
        return Record(2, {overwrite ? std::uint16_t{1} : std::uint16_t{0}, key, red, green, blue, alpha});
    }
    Program& MixColor(bool overwrite, std::uint16_t key, std::uint16_t first, std::uint16_t second,
                      std::uint16_t weight1, std::uint16_t weight2)
    {
        return Record(3, {overwrite ? std::uint16_t{1} : std::uint16_t{0}, key, first, second, weight1, weight2});
    }
    Program& ClearStops() { return Record(4, {}); }
    Program& Stop(std::uint16_t position, std::uint16_t colour) { return Record(5, {position, colour}); }
    Program& MakePalette(std::uint16_t key, bool hls = false)
    {
        return Record(6, {key, hls ? std::uint16_t{1} : std::uint16_t{0}});
    }
    Program& RemapPalette(std::uint16_t destination, std::uint16_t source, std::uint16_t map)
    {
        return Record(7, {destination, source, map});
    }
    Program& Shade(std::uint16_t bitmap, std::uint16_t kind, std::uint16_t colour1, std::uint16_t colour2,
                   std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2)
    {
        return Record(8, {bitmap, kind, colour1, colour2, x1, y1, x2, y2});
    }
    Program& Blend(std::uint16_t destination, std::uint16_t x, std::uint16_t y, std::uint16_t source,
                   std::uint16_t palette, std::uint16_t mode, std::uint16_t sx1, std::uint16_t sy1, std::uint16_t sx2,
                   std::uint16_t sy2)
    {
        return Record(9, {destination, x, y, source, palette, mode, sx1, sy1, sx2, sy2});
    }
    Program& ToStrip(std::uint16_t state, std::uint16_t bitmap) { return Record(10, {state, bitmap}); }
    Program& NewBitmaps(std::uint16_t first, std::uint16_t width, std::uint16_t height, std::uint16_t count,
                        std::uint16_t png = 0, bool premultiply = true)
    {
        return Record(11, {first, width, height, count, png, premultiply ? std::uint16_t{1} : std::uint16_t{0}});
    }
    // Written word by word because Record takes only words, while the name is bytes ended by a
    // zero word.
    Program& Name(std::uint16_t bitmap, const std::string& name) { return Word(12).Word(bitmap).Text(name); }
    Program& SetVar(std::uint16_t index, std::uint16_t value) { return Record(13, {index, value}); }
    Program& Call(const std::string& name) { return Word(14).Text(name); }
    // Shares opcode 14 with Call, but the number fills the one operand word and no zero word
    // follows.
    Program& CallId(std::uint16_t id) { return Record(14, {id}); }

    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// Coordinates relative to a bitmap's width or height, and colour references.
constexpr std::uint16_t Wide(int offset) { return static_cast<std::uint16_t>(0xFFFE + offset); }
// The offset may be negative: High(0) is 0xFBFE and High(-2) is 0xFBFC.
constexpr std::uint16_t High(int offset) { return static_cast<std::uint16_t>(0xFBFE + offset); }
// Levels run from 0 to 255: Grey(128) is 0xFF80, but 256 would wrap to 0, an ordinary colour key.
// Grey(254) equals Wide(0), so only the operand's place in the record tells a colour from a
// coordinate.
constexpr std::uint16_t Grey(int level) { return static_cast<std::uint16_t>(0xFF00 + level); }
// Alpha also stops at 255, which gives 0xFEFF; 256 would already be Grey(0).
constexpr std::uint16_t White(int alpha) { return static_cast<std::uint16_t>(0xFE00 + alpha); }

// The margins default to 0, so a style without them needs only its state count and image size, as
// in {1, 1, 1}.
struct Header {
    std::uint16_t states;
    std::uint16_t width;
    std::uint16_t height;
    std::uint16_t left = 0;
    std::uint16_t top = 0;
    std::uint16_t right = 0;
    std::uint16_t bottom = 0;
};

inline Bytes Style(const Header& header, const Program& program)
{
    // Eight signature bytes and seven header words put the first instruction at offset 22.
    Bytes bytes{'C', 'T', 'L', 'S', 'T', 'Y', 'L', 'E'};
    // A Program serves here as a plain word writer, so the header gets the same byte order as the
    // instructions.
    Program fields;
    fields.Word(header.states).Word(header.width).Word(header.height);
    fields.Word(header.left).Word(header.top).Word(header.right).Word(header.bottom);
    bytes.insert(bytes.end(), fields.Get().begin(), fields.Get().end());
    bytes.insert(bytes.end(), program.Get().begin(), program.Get().end());
    return bytes;
}

inline Bytes SubProgram(const Program& program)
{
    // No size fields follow this signature, so the instructions start at offset 6.
    Bytes bytes{'C', 'T', 'L', 'S', 'U', 'B'};
    bytes.insert(bytes.end(), program.Get().begin(), program.Get().end());
    return bytes;
}

inline platform::PackResource StyleResource(const std::wstring& name, Bytes bytes)
{
    return {platform::ResourceKey::Text(L"STYLE"), platform::ResourceKey::Text(name), std::move(bytes)};
}
inline platform::PackResource StyleResource(WORD id, Bytes bytes)
{
    return {platform::ResourceKey::Text(L"STYLE"), platform::ResourceKey::Number(id), std::move(bytes)};
}
inline platform::PackResource PngResource(WORD id, const std::string& png)
{
    // The string is a container of raw bytes; copying by its iterators keeps the zero bytes inside
    // a picture.
    return {platform::ResourceKey::Text(L"PNG"), platform::ResourceKey::Number(id), Bytes(png.begin(), png.end())};
}

// Runs `program` from an allocation of its exact size, so that a read past its end is a read
// past the allocation.
inline bool RunOn(CSkinnedControlRenderer& renderer, const Program& program)
{
    // The program's own vector grew by push_back and may have spare capacity, where an overrun
    // would go unnoticed. The copy lives only for this call.
    const Bytes bytes = program.Get();
    return renderer.RunProgram(bytes.data(), bytes.size());
}

// The colour of a strip pixel or palette entry 0xAARRGGBB with its alpha dropped, as a fully
// covered pixel of it shows on the screen.
inline COLORREF Opaque(std::uint32_t argb)
{
    // COLORREF keeps red in its lowest byte, so the channels change places: 0xFF0A141E becomes
    // RGB(10, 20, 30), which is 0x001E140A.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The strip's pixel (x, y), premultiplied 0xAARRGGBB; a marker no program makes when there is
// no strip.
inline std::uint32_t StripPixel(const CSkinnedControlRenderer* renderer, int x = 0, int y = 0)
{
    BITMAP description{};
    // The order matters: the renderer is tested before it is used, and description only after
    // GetObjectW has filled it. bmBits is null for a bitmap that is not a DIB section.
    if (renderer == nullptr ||
        GetObjectW(renderer->GetStripBitmap(), sizeof description, &description) != sizeof description ||
        description.bmBits == nullptr)
        return 0xDEADBEEFu;
    const auto* bits = static_cast<const std::uint32_t*>(description.bmBits);
    // Rows of 32-bit pixels have no padding, so the width is also the stride: in a strip 4 wide,
    // (1, 2) is element 9. The caller keeps x and y inside the strip.
    return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(description.bmWidth) + static_cast<std::size_t>(x)];
}

// A module of `resources`, the current resource module while it lives.
class CurrentModule {
public:
    explicit CurrentModule(std::vector<platform::PackResource> resources)
        : m_module(std::move(resources)), m_current(m_module.Module())
    {
    }
    // The handle belongs to m_module and is valid only while this object lives.
    HMODULE Module() const { return m_module.Module(); }

private:
    // Must be declared before m_current: members are built in this order, so the module exists
    // before it becomes current, and destroyed in reverse, so it stops being current before it
    // goes.
    striptest::ModuleOfResources m_module;
    mfctest::CurrentResourceModule m_current;
};

}

// The instruction loop of style programs, with the colour table, gradient stops, palettes,
// variables and sub-program calls. The bitmap instructions are in
// CSkinnedControlRendererBitmaps.cpp.
#include "ui/controls/CSkinnedControlRenderer.h"

#include "platform/resources/ResourceModule.h"
#include "ui/controls/CSkinnedControlRendererWords.h"
#include "ui/controls/ControlStyleFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using skinned::AlphaOf;
using skinned::Argb;
using skinned::BlueOf;
using skinned::GreenOf;
using skinned::Operand;
using skinned::ReadWord;
using skinned::RedOf;

namespace {

// Record sizes in bytes, the opcode word included; 0 where a name operand makes it variable.
constexpr std::size_t kRecordSize[skinned::kOpcodeCount] = {2, 2, 14, 14, 2, 6, 6, 8, 18, 22, 6, 14, 0, 6, 0};

constexpr int kFirstUserVariable = 6;
constexpr int kUserVariableCount = 16;

// A name operand at `text`, `left` bytes before the program's end: 8-bit characters up to the
// first zero word. Each byte widens with its sign, as 16-bit characters do. False when the
// program ends first; `used` counts the terminator.
bool ReadStyleName(const BYTE* text, std::size_t left, std::wstring& name, std::size_t& used)
{
    name.clear();
    for (std::size_t i = 0;; ++i) {
        if (left - i < 2)
            return false;
        if (text[i] == 0 && text[i + 1] == 0) {
            used = i + 2;
            return true;
        }
        const auto widened = static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(text[i])));
        name.push_back(static_cast<wchar_t>(widened));
    }
}

// Integer interpolation of one channel from a stop at `start` to one at `end`, truncating
// toward zero, clamped to a byte; `offset` is negative before the first stop.
std::uint32_t InterpolateChannel(int from, int to, int offset, int span)
{
    return static_cast<std::uint32_t>(std::clamp(from + (to - from) * offset / span, 0, 255));
}

struct Hls {
    double hue = 0;   // in sixths of the circle over 0..1
    double lightness = 0;
    double saturation = 0;
};

Hls ToHls(std::uint32_t argb)
{
    const double r = RedOf(argb) / 255.0;
    const double g = GreenOf(argb) / 255.0;
    const double b = BlueOf(argb) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    Hls out;
    out.lightness = (high + low) / 2;
    const double range = high - low;
    if (range <= 0)
        return out;
    out.saturation = out.lightness <= 0.5 ? range / (high + low) : range / (2 - high - low);
    double hue = 0;
    if (high == r)
        hue = (g - b) / range;
    else if (high == g)
        hue = 2 + (b - r) / range;
    else
        hue = 4 + (r - g) / range;
    hue /= 6;
    out.hue = hue < 0 ? hue + 1 : hue;
    return out;
}

double HueChannel(double low, double high, double hue)
{
    if (hue < 0)
        hue += 1;
    if (hue > 1)
        hue -= 1;
    if (hue < 1.0 / 6)
        return low + (high - low) * 6 * hue;
    if (hue < 0.5)
        return high;
    if (hue < 2.0 / 3)
        return low + (high - low) * (2.0 / 3 - hue) * 6;
    return low;
}

// Red, green and blue of an HLS colour, rounded to bytes.
std::uint32_t FromHls(const Hls& colour)
{
    const auto toByte = [](double v) { return static_cast<std::uint32_t>(std::clamp(v * 255 + 0.5, 0.0, 255.0)); };
    if (colour.saturation <= 0) {
        const std::uint32_t grey = toByte(colour.lightness);
        return Argb(0, grey, grey, grey);
    }
    const double high = colour.lightness <= 0.5 ? colour.lightness * (1 + colour.saturation)
                                                 : colour.lightness + colour.saturation -
                                                       colour.lightness * colour.saturation;
    const double low = 2 * colour.lightness - high;
    return Argb(0, toByte(HueChannel(low, high, colour.hue + 1.0 / 3)), toByte(HueChannel(low, high, colour.hue)),
                toByte(HueChannel(low, high, colour.hue - 1.0 / 3)));
}

double InterpolateReal(double from, double to, int offset, int span)
{
    return std::clamp(from + (to - from) * offset / span, 0.0, 1.0);
}

}

bool CSkinnedControlRenderer::RunProgram(const BYTE* program, std::size_t length)
{
    using enum skinned::Opcode;
    std::size_t at = 0;
    for (;;) {
        const std::size_t left = length - at;
        if (left == 0)
            return true;
        if (left == 1)
            return false;
        const WORD opcode = ReadWord(program + at);
        if (left == 2 && opcode != kEnd)
            return false;
        if (opcode >= kOpcodeCount)
            return false;
        const BYTE* operands = program + at + 2;
        std::size_t size = kRecordSize[opcode];
        if (size > left)
            return false;
        bool done = true;
        switch (opcode) {
        case kEnd:
            return left == 2;
        case kReserved:
            return false;
        case kSetColor:
            done = SetColorRecord(operands);
            break;
        case kMixColor:
            done = MixColor(operands);
            break;
        case kClearStops:
            m_stops.clear();
            break;
        case kStop:
            done = AddStop(operands);
            break;
        case kMakePalette:
            done = MakePalette(operands);
            break;
        case kRemapPalette:
            done = RemapPalette(operands);
            break;
        case kShade:
            done = Shade(operands);
            break;
        case kBlend:
            done = Blend(operands);
            break;
        case kToStrip:
            done = ToStrip(operands);
            break;
        case kNewBitmaps:
            done = NewBitmaps(operands);
            break;
        case kName: {
            if (left < 4)
                return false;
            std::wstring name;
            std::size_t used = 0;
            if (!ReadStyleName(operands + 2, left - 4, name, used))
                return false;
            size = 4 + used;
            // Names label bitmaps for the programs' authors; only their presence is checked.
            done = FindBitmap(Operand(operands, 0)) != nullptr && !name.empty();
            break;
        }
        case kSetVariable:
            done = SetVariableRecord(operands);
            break;
        case kCall: {
            if (left < 4)
                return false;
            const WORD first = Operand(operands, 0);
            if (first <= 255 || (left >= 6 && Operand(operands, 1) == 0)) {
                size = 4;
                done = CallProgram(MAKEINTRESOURCEW(first));
                break;
            }
            std::wstring name;
            std::size_t used = 0;
            if (!ReadStyleName(operands, left - 2, name, used))
                return false;
            size = 2 + used;
            done = CallProgram(name.c_str());
            break;
        }
        default:
            return false;
        }
        if (!done)
            return false;
        at += size;
    }
}

bool CSkinnedControlRenderer::CallProgram(LPCWSTR name)
{
    // The format sets no bound; a sub-program that calls itself would otherwise run the stack out.
    if (m_callDepth >= kMaxCallDepth)
        return false;
    const std::span<const BYTE> resource = CurrentResource(name, L"STYLE");
    constexpr std::size_t kSignatureSize = skinned::kSubProgramSignatureSize;
    if (resource.size() <= kSignatureSize + 2 ||
        std::memcmp(resource.data(), skinned::kSubProgramSignature, kSignatureSize) != 0)
        return false;
    ++m_callDepth;
    const bool done = RunProgram(resource.data() + kSignatureSize, resource.size() - kSignatureSize);
    --m_callDepth;
    return done;
}

WORD CSkinnedControlRenderer::ResolveCoordinate(WORD value, int width, int height) const
{
    using namespace skinned;
    // Each relative form owns 1024 words, its size's own word 1022 words above their start.
    if (value >= kWidthWord - 1022)
        return static_cast<WORD>(width + (value - kWidthWord));
    if (value >= kHeightWord - 1022)
        return static_cast<WORD>(height + (value - kHeightWord));
    if (value >= kVariableWords && value < kVariableWords + kVariableStride * kVariableCount) {
        const int index = (value - kVariableWords) / kVariableStride;
        return static_cast<WORD>(m_variables[static_cast<std::size_t>(index)] + (value - kVariableWords) % kVariableStride -
                                 kVariableZero);
    }
    return value;
}

std::uint32_t CSkinnedControlRenderer::ResolveColor(WORD value)
{
    if (value >= skinned::kGreyColors)
        return Argb(0xFF, value & 0xFFu, value & 0xFFu, value & 0xFFu);
    if (value >= skinned::kWhiteColors)
        return Argb(value & 0xFFu, 0xFF, 0xFF, 0xFF);
    return m_colors[value];
}

void CSkinnedControlRenderer::SetColor(WORD key, std::uint32_t argb, bool overwrite)
{
    if (key >= skinned::kWhiteColors)
        return;
    if (overwrite)
        m_colors[key] = argb;
    else
        m_colors.emplace(key, argb);
}

CSkinnedControlRenderer::Palette& CSkinnedControlRenderer::GetPalette(WORD key)
{
    return m_palettes.try_emplace(key, Palette{}).first->second;
}

void CSkinnedControlRenderer::SetVariable(int index, WORD value)
{
    const WORD resolved = ResolveCoordinate(value, m_header.width, m_header.height);
    if (index < 1 || index > kUserVariableCount || resolved >= kMaxBitmapSide)
        return;
    m_variables[static_cast<std::size_t>(kFirstUserVariable + index - 1)] = static_cast<std::int16_t>(resolved);
}

void CSkinnedControlRenderer::SetFrameVariables()
{
    const auto set = [this](int index, int value) {
        m_variables[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(static_cast<WORD>(value));
    };
    set(0, m_header.width / 2);
    set(1, m_header.height / 2);
    set(2, m_header.left);
    set(3, m_header.top);
    set(4, m_header.width - m_header.right);
    set(5, m_header.height - m_header.bottom);
}

bool CSkinnedControlRenderer::SetColorRecord(const BYTE* operands)
{
    const auto channel = [operands](std::size_t index) { return Operand(operands, index) & 0xFFu; };
    SetColor(Operand(operands, 1), Argb(channel(5), channel(2), channel(3), channel(4)), Operand(operands, 0) != 0);
    return true;
}

bool CSkinnedControlRenderer::MixColor(const BYTE* operands)
{
    const std::uint32_t first = ResolveColor(Operand(operands, 2));
    const std::uint32_t second = ResolveColor(Operand(operands, 3));
    const std::uint32_t weight1 = Operand(operands, 4);
    const std::uint32_t weight2 = Operand(operands, 5);
    std::uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = ((first >> shift & 0xFF) * weight1 + (second >> shift & 0xFF) * weight2) / 255;
        mixed |= std::min<std::uint32_t>(c, 255) << shift;
    }
    SetColor(Operand(operands, 1), mixed, Operand(operands, 0) != 0);
    return true;
}

bool CSkinnedControlRenderer::AddStop(const BYTE* operands)
{
    m_stops[static_cast<BYTE>(Operand(operands, 0))] = ResolveColor(Operand(operands, 1));
    return true;
}

bool CSkinnedControlRenderer::MakePalette(const BYTE* operands)
{
    Palette& palette = GetPalette(Operand(operands, 0));
    const bool hls = Operand(operands, 1) != 0;
    palette.fill(0);
    if (m_stops.size() == 1)
        palette[m_stops.begin()->first] = m_stops.begin()->second;
    if (m_stops.size() < 2)
        return true;
    for (auto a = m_stops.begin(), b = std::next(a); b != m_stops.end(); a = b, ++b) {
        const int pa = a->first;
        const int pb = b->first;
        const int span = pb - pa;
        const int first = a == m_stops.begin() ? 0 : pa;
        const int last = std::next(b) == m_stops.end() ? 255 : pb;
        const std::uint32_t ca = a->second;
        const std::uint32_t cb = b->second;
        const Hls ha = hls ? ToHls(ca) : Hls{};
        const Hls hb = hls ? ToHls(cb) : Hls{};
        for (int e = first; e <= last; ++e) {
            const int t = e - pa;
            const std::uint32_t alpha =
                InterpolateChannel(static_cast<int>(AlphaOf(ca)), static_cast<int>(AlphaOf(cb)), t, span);
            if (hls) {
                const Hls mixed{InterpolateReal(ha.hue, hb.hue, t, span),
                                InterpolateReal(ha.lightness, hb.lightness, t, span),
                                InterpolateReal(ha.saturation, hb.saturation, t, span)};
                palette[static_cast<std::size_t>(e)] = alpha << 24 | FromHls(mixed);
                continue;
            }
            const auto channel = [&](std::uint32_t (*of)(std::uint32_t)) {
                return InterpolateChannel(static_cast<int>(of(ca)), static_cast<int>(of(cb)), t, span);
            };
            palette[static_cast<std::size_t>(e)] = Argb(alpha, channel(RedOf), channel(GreenOf), channel(BlueOf));
        }
    }
    return true;
}

bool CSkinnedControlRenderer::RemapPalette(const BYTE* operands)
{
    const auto source = m_palettes.find(Operand(operands, 1));
    const auto map = m_palettes.find(Operand(operands, 2));
    if (source == m_palettes.end() || map == m_palettes.end())
        return false;
    // Copies first: the destination may be the source or the map itself.
    const Palette from = source->second;
    const Palette through = map->second;
    Palette& destination = GetPalette(Operand(operands, 0));
    for (std::size_t e = 0; e < from.size(); ++e) {
        const std::uint32_t entry = from[e];
        const bool grey = RedOf(entry) == GreenOf(entry) && GreenOf(entry) == BlueOf(entry);
        destination[e] = grey ? (entry & 0xFF000000u) | (through[RedOf(entry)] & 0x00FFFFFFu) : entry;
    }
    return true;
}

bool CSkinnedControlRenderer::SetVariableRecord(const BYTE* operands)
{
    SetVariable(Operand(operands, 0), Operand(operands, 1));
    return true;
}

#include "dicom/Utf8Conversion.h"

#include <cstdint>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

void AppendUtf8(std::uint32_t codePoint, std::string& out)
{
    if (codePoint <= 0x7F) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint <= 0x7FF) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint <= 0xFFFF) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.append("\xEF\xBF\xBD");
    }
}

}

void Utf8ToWide(const char* bytes, std::size_t count, std::wstring& out)
{
    out.clear();
    if (bytes == nullptr)
        return;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    while (i < count) {
        const unsigned char lead = in[i];
        if (lead <= 0x7F) {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        if (lead <= 0xBF || lead >= 0xF8) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        const std::size_t length = lead <= 0xDF ? 2 : lead <= 0xEF ? 3 : 4;
        std::uint32_t value = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        bool broken = false;
        std::size_t consumed = 1;
        for (; consumed < length; ++consumed) {
            if (i + consumed >= count) {
                // The input ends inside the sequence: one replacement and nothing more.
                out.push_back(kReplacement);
                return;
            }
            const unsigned char next = in[i + consumed];
            if (!IsContinuation(next)) {
                broken = true;
                // A two-byte sequence always takes its second byte; longer ones stop on the
                // byte that broke them, which is consumed too.
                ++consumed;
                break;
            }
            value = (value << 6) | (next & 0x3F);
        }
        i += length == 2 ? 2 : consumed;
        if (broken) {
            out.push_back(kReplacement);
            continue;
        }
        const std::uint32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (value < minimum || value > 0x10FFFF)
            out.push_back(kReplacement);
        else
            out.push_back(static_cast<wchar_t>(value));
    }
}

void WideToUtf8(const wchar_t* text, std::ptrdiff_t count, std::string& out)
{
    out.clear();
    if (text == nullptr || count == 0)
        return;
    const bool toTerminator = count == -1;
    auto unitAt = [text](std::ptrdiff_t index) { return static_cast<std::uint32_t>(text[index]); };
    auto inRange = [&](std::ptrdiff_t index) { return toTerminator ? unitAt(index) != 0 : index < count; };
    for (std::ptrdiff_t i = 0; inRange(i); ++i) {
        std::uint32_t codePoint = unitAt(i);
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && inRange(i + 1)) {
            const std::uint32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(codePoint, out);
    }
}

std::string WideToUtf8String(const std::wstring& text)
{
    std::string out;
    if (!text.empty())
        WideToUtf8(text.data(), static_cast<std::ptrdiff_t>(text.size()), out);
    return out;
}

std::string WideToUtf8Ptr(const wchar_t* text)
{
    std::string out;
    if (text != nullptr && text[0] != 0)
        WideToUtf8(text, -1, out);
    return out;
}

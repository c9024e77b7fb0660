#include "platform/access/AutomationJson.h"

#include "platform/base/Utf8.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

namespace platform {

bool ParseJsonObject(std::string_view text, Json::Value& object, std::string& error)
{
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder.settings_["stackLimit"] = kMaxJsonNesting;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    object = Json::Value();
    error.clear();
    // The reader throws, rather than answering false, when the nesting limit is passed.
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &object, &error))
            return false;
    } catch (const std::exception& exception) {
        object = Json::Value();
        error = exception.what();
        return false;
    }
    if (!object.isObject()) {
        error = "not an object";
        return false;
    }
    return true;
}

std::string WriteJson(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

std::string HexFromBytes(const std::uint8_t* bytes, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        hex.push_back(kDigits[bytes[i] >> 4]);
        hex.push_back(kDigits[bytes[i] & 0xF]);
    }
    return hex;
}

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}

std::optional<std::vector<std::uint8_t>> BytesFromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

std::string HexFromUtf16(std::u16string_view units)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return HexFromBytes(bytes.data(), bytes.size());
}

std::optional<std::u16string> Utf16FromHex(std::string_view hex)
{
    if (hex.size() % 4 != 0)
        return std::nullopt;
    const auto bytes = BytesFromHex(hex);
    if (!bytes)
        return std::nullopt;
    std::u16string units;
    units.reserve(bytes->size() / 2);
    for (std::size_t i = 0; i < bytes->size(); i += 2)
        units.push_back(static_cast<char16_t>((*bytes)[i] | ((*bytes)[i + 1] << 8)));
    return units;
}

std::string Utf8FromUtf16(std::u16string_view units)
{
    std::wstring text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
            ++i;
        } else {
            text.push_back(static_cast<wchar_t>(unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit));
        }
    }
    return WideToUtf8(text);
}

std::u16string Utf16FromUtf8(std::string_view text)
{
    std::u16string units;
    for (const wchar_t c : Utf8ToWide(text)) {
        const auto code = static_cast<char32_t>(c);
        if (code > 0xFFFF) {
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
    }
    return units;
}

}

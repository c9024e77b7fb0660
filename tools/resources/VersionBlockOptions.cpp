/*
 * Turns command-line options, handed over one at a time, into the contents of a version block. The
 * constructor fills in the fixed fields that identify the block, then TakeFlag and Take each
 * change the stored contents or return false for an option they don't know, so that a caller can
 * try its own options next. Values pass through small parsers that throw on bad text. Contents
 * works on a copy and adds the build date only there.
 */
#include "VersionBlockOptions.h"

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <stdexcept>

namespace qvtools {
namespace {

[[noreturn]] void Fail(const std::string& message)
{
    throw std::runtime_error(message);
}

std::wstring Widen(const std::string& text)
{
    // One wide character per byte plus the terminator is room enough, since a character takes at
    // least one byte. The conversion follows the process's C locale. The two bytes of an e-acute
    // give a buffer of 3 and a length of 1, and the resize drops the rest.
    std::wstring wide(text.size() + 1, L'\0');
    const std::size_t length = std::mbstowcs(wide.data(), text.c_str(), wide.size());
    if (length == static_cast<std::size_t>(-1))
        Fail("not UTF-8: " + text);
    wide.resize(length);
    return wide;
}

unsigned long ParseNumber(const std::string& text, int base, unsigned long maximum)
{
    std::size_t used = 0;
    unsigned long value = 0;
    try {
        value = std::stoul(text, &used, base);
    } catch (const std::exception&) {
        Fail("not a number: " + text);
    }
    // std::stoul stops quietly at the first character it can't use: "12x" gives 12 with `used` at
    // 2 of 3, which is refused here. Empty text makes it throw and ends in the handler above.
    if (used != text.size() || value > maximum)
        Fail("number out of range: " + text);
    return value;
}

// "a.b.c.d" (missing parts are 0) into the most and least significant version words.
void ParseVersion(const std::string& text, DWORD& ms, DWORD& ls)
{
    unsigned long parts[4] = {0, 0, 0, 0};
    std::stringstream stream(text);
    std::string part;
    int count = 0;
    while (std::getline(stream, part, '.')) {
        // Checked before the store, so that a fifth part can't be written past the array.
        if (count == 4)
            Fail("too many version parts: " + text);
        parts[count++] = ParseNumber(part, 10, 0xFFFF);
    }
    if (count == 0)
        Fail("empty version");
    ms = static_cast<DWORD>(parts[0] << 16 | parts[1]);
    ls = static_cast<DWORD>(parts[2] << 16 | parts[3]);
}

platform::VersionTranslation ParseTranslation(const std::string& text)
{
    if (text.size() != 9 || text[4] != ':')
        Fail("translation is not llll:cccc: " + text);
    return {static_cast<WORD>(ParseNumber(text.substr(0, 4), 16, 0xFFFF)),
            static_cast<WORD>(ParseNumber(text.substr(5, 4), 16, 0xFFFF))};
}

// Finds the table of a translation or appends an empty one. The reference points into the vector,
// so use it before another table is added.
platform::VersionStringTable& TableFor(platform::VersionBlockContents& contents,
                                       platform::VersionTranslation translation)
{
    for (auto& table : contents.stringTables) {
        if (table.translation.language == translation.language &&
            table.translation.codePage == translation.codePage)
            return table;
    }
    contents.stringTables.push_back({translation, {}});
    return contents.stringTables.back();
}

std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}

VersionBlockOptions::VersionBlockOptions()
{
    VS_FIXEDFILEINFO& fixed = m_contents.fixed;
    fixed.dwSignature = VS_FFI_SIGNATURE;
    fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
    fixed.dwFileFlagsMask = VS_FFI_FILEFLAGSMASK;
    fixed.dwFileType = VFT_APP;
}

bool VersionBlockOptions::TakeFlag(const std::string& option)
{
    if (option != "--build-date")
        return false;
    m_buildDate = true;
    return true;
}

bool VersionBlockOptions::Take(const std::string& option, const std::string& value)
{
    VS_FIXEDFILEINFO& fixed = m_contents.fixed;
    if (option == "--file-type") {
        if (value != "app" && value != "dll")
            Fail("file type is app or dll: " + value);
        fixed.dwFileType = value == "app" ? VFT_APP : VFT_DLL;
    } else if (option == "--file-version") {
        ParseVersion(value, fixed.dwFileVersionMS, fixed.dwFileVersionLS);
    } else if (option == "--product-version") {
        ParseVersion(value, fixed.dwProductVersionMS, fixed.dwProductVersionLS);
    } else if (option == "--file-flags") {
        const bool hex = value.rfind("0x", 0) == 0;
        // The flags mask is a run of low bits (0x3F), so the upper limit also refuses every bit
        // outside it.
        fixed.dwFileFlags =
            static_cast<DWORD>(ParseNumber(hex ? value.substr(2) : value, hex ? 16 : 10, VS_FFI_FILEFLAGSMASK));
    } else if (option == "--translation") {
        m_contents.translations.push_back(ParseTranslation(value));
    } else if (option == "--string") {
        const std::size_t equals = value.find('=');
        // The key starts at index 10, so the equals sign must be at 11 or later for the key not to
        // be empty. In "0409:04b0:Name=a=b" the first one is at 14: the key is "Name" and the
        // value "a=b".
        if (value.size() < 11 || value[9] != ':' || equals == std::string::npos || equals < 11)
            Fail("string is not llll:cccc:Key=Value: " + value);
        TableFor(m_contents, ParseTranslation(value.substr(0, 9)))
            .values.emplace_back(Widen(value.substr(10, equals - 10)), Widen(value.substr(equals + 1)));
    } else {
        return false;
    }
    return true;
}

platform::VersionBlockContents VersionBlockOptions::Contents() const
{
    platform::VersionBlockContents contents = m_contents;
    if (m_buildDate) {
        const std::wstring date = Widen(Today());
        // Only when no text made a table does each translation get one to hold the date. TableFor
        // folds repeated translations into one table.
        if (contents.stringTables.empty()) {
            for (const auto& translation : contents.translations)
                TableFor(contents, translation);
        }
        for (auto& table : contents.stringTables)
            table.values.emplace_back(L"BuildDate", date);
    }
    return contents;
}

}

// Build-time generator of a version block: encodes the versions, flags and texts given on the
// command line and writes a C++ source that places the block in the version section of the
// module it is linked into. The output is rewritten only when it changes, so a build whose
// block is the same (same date) relinks nothing.
//
//   --output <file.cpp>             the source to write
//   --file-type app|dll
//   --file-version a.b.c.d          --product-version a.b.c.d
//   --file-flags <number>           VS_FF_* bits (0x prefix for hexadecimal)
//   --translation llll:cccc         a (language, code page) pair, hexadecimal; repeatable
//   --string llll:cccc:Key=Value    a text of that translation's table (UTF-8); repeatable
//   --build-date                    adds "BuildDate" (today, YYYY-MM-DD) to every table
#include "platform/resources/VersionBlock.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "qv_make_version_block: %s\n", message.c_str());
    std::exit(2);
}

std::wstring Widen(const std::string& text)
{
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

int main(int argc, char** argv)
{
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
        Fail("the C.UTF-8 locale is missing");
    platform::VersionBlockContents contents;
    VS_FIXEDFILEINFO& fixed = contents.fixed;
    fixed.dwSignature = VS_FFI_SIGNATURE;
    fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
    fixed.dwFileFlagsMask = VS_FFI_FILEFLAGSMASK;
    fixed.dwFileType = VFT_APP;
    std::string output;
    bool buildDate = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--build-date") {
            buildDate = true;
            continue;
        }
        if (i + 1 >= argc)
            Fail("missing value after " + option);
        const std::string value = argv[++i];
        if (option == "--output") {
            output = value;
        } else if (option == "--file-type") {
            if (value != "app" && value != "dll")
                Fail("file type is app or dll: " + value);
            fixed.dwFileType = value == "app" ? VFT_APP : VFT_DLL;
        } else if (option == "--file-version") {
            ParseVersion(value, fixed.dwFileVersionMS, fixed.dwFileVersionLS);
        } else if (option == "--product-version") {
            ParseVersion(value, fixed.dwProductVersionMS, fixed.dwProductVersionLS);
        } else if (option == "--file-flags") {
            const bool hex = value.rfind("0x", 0) == 0;
            fixed.dwFileFlags = static_cast<DWORD>(
                ParseNumber(hex ? value.substr(2) : value, hex ? 16 : 10, VS_FFI_FILEFLAGSMASK));
        } else if (option == "--translation") {
            contents.translations.push_back(ParseTranslation(value));
        } else if (option == "--string") {
            const std::size_t equals = value.find('=');
            if (value.size() < 11 || value[9] != ':' || equals == std::string::npos || equals < 11)
                Fail("string is not llll:cccc:Key=Value: " + value);
            TableFor(contents, ParseTranslation(value.substr(0, 9)))
                .values.emplace_back(Widen(value.substr(10, equals - 10)), Widen(value.substr(equals + 1)));
        } else {
            Fail("unknown option " + option);
        }
    }
    if (output.empty())
        Fail("no --output");
    if (buildDate) {
        const std::wstring date = Widen(Today());
        if (contents.stringTables.empty()) {
            for (const auto& translation : contents.translations)
                TableFor(contents, translation);
        }
        for (auto& table : contents.stringTables)
            table.values.emplace_back(L"BuildDate", date);
    }

    const std::vector<std::uint8_t> block = platform::EncodeVersionBlock(contents);
    std::ostringstream source;
    source << "// Made by the version-block generator of the build; edits are overwritten.\n"
              "[[gnu::used, gnu::section(\""
           << platform::kVersionSectionName
           << "\"), gnu::aligned(4)]] static const unsigned char kVersionBlock[] = {";
    for (std::size_t i = 0; i < block.size(); ++i)
        source << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(block[i]) << ",";
    source << "\n};\n";

    std::ifstream existing(output, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
    if (old == source.str())
        return 0;
    existing.close();
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << source.str();
    if (!out.flush())
        Fail("cannot write " + output);
    return 0;
}

// Build-time resource compiler: reads a resource script (the statement forms of the Windows
// resource language that the packs need, without a preprocessor) and writes a resource pack.
//
//   ResourceCompiler --output <file.pack> --symbols <ResourceSymbols.txt> [--files <folder>]...
//                    [--require-loaded] [version options] <script.rc>...
// Several scripts make one pack (a script of resources shared by several packs beside each
// pack's own); a type and name defined in two of them is an error.
// With --require-loaded every symbol the list marks "loaded" must have its resource in the pack
// (the English pack's check).
//
// Statements:
//   STRINGTABLE BEGIN <id>, "<text>" ... END
//   <name> MENU BEGIN POPUP "<text>" BEGIN ... END | MENUITEM "<text>", <id> [, CHECKED | GRAYED]
//                     | MENUITEM SEPARATOR ... END
//   <name> DIALOGEX <x>, <y>, <cx>, <cy> [STYLE <e>] [EXSTYLE <e>] [CAPTION "<t>"]
//                   [FONT <size>, "<face>" [, <weight>, <italic>, <charset>]]
//                   BEGIN CONTROL "<text>", <id>, <class>, <style>, <x>, <y>, <cx>, <cy>
//                   [, <exstyle>] ... END
//   <name> ACCELERATORS BEGIN <key>, <id> [, VIRTKEY | CONTROL | SHIFT | ALT | NOINVERT] ... END
//   <name> ICON "<file.png>" [, "<file.png>" ...]
//   <name> CURSOR "<file.png>", <hot x>, <hot y> [, "<file.png>", <hot x>, <hot y> ...]
//   <name> BITMAP "<file.png>"
//   <name> TOOLBAR <width>, <height> BEGIN BUTTON <id> | SEPARATOR ... END
//   <name> <type> "<file>"            a user-defined type, named or numbered
// Names and ids are numbers, symbols of the symbol list, or (for names) other words and quoted
// texts. Expressions combine numbers, symbols and platform constants with | and +, and NOT
// clears bits. Files are found beside the script, then in the --files folders (generated
// artwork). Errors name the file and line. The
// output depends only on the inputs.
#include "VersionBlockOptions.h"

#include "platform/base/Utf8.h"
#include "platform/resources/DialogStyles.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ResourcePack.h"
#include "platform/resources/ScriptConstants.h"
#include "platform/resources/VersionBlock.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::PackResource;
using platform::ResourceKey;

// Ends the process at once with status 1, so callers need no error path after it. It is for errors
// that belong to no script line; an error inside a script is thrown as ScriptError so that main
// can put the script's name and line before it.
[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "ResourceCompiler: %s\n", message.c_str());
    std::exit(1);
}

// Carries the line of an error out of the tokenizer and the parser. It does not know the file:
// main adds the path of the script it was compiling when it catches the error.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message) : std::runtime_error(message), m_line(line) {}
    int Line() const { return m_line; }

private:
    int m_line;
};

// One unit of the script. The default kind is End, so a Token made without arguments already
// serves as the end mark. The value is set for numbers only; for them the text still holds the
// spelling from the script, suffix included.
struct Token {
    enum class Kind { Word, Number, Text, Punctuation, End };
    Kind kind = Kind::End;
    std::string text; // a word, a punctuation mark, or a text's UTF-8 contents
    long long value = 0;
    int line = 0;
};

// Cuts the whole script into tokens before any parsing, so the parser can look ahead freely. White
// space and comments leave no token, and line ends only advance the line count: a statement may
// therefore run over several lines. The result always ends with one End token, which Peek and Next
// rely on.
std::vector<Token> Tokenize(const std::string& source)
{
    std::vector<Token> tokens;
    int line = 1;
    bool lineStart = true;
    for (std::size_t i = 0; i < source.size();) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A # counts as a directive only as the first mark of a line, after optional white space.
        // Anywhere else outside a text or comment it falls through to the error for an unexpected
        // character.
        if (c == '#' && lineStart)
            throw ScriptError(line, "preprocessor directives (#include, #define, ...) are not supported: "
                                    "symbols come from the symbol list");
        lineStart = false;
        if (source.compare(i, 2, "//") == 0) {
            while (i < source.size() && source[i] != '\n')
                ++i;
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", i + 2);
            if (end == std::string::npos)
                throw ScriptError(line, "unterminated comment");
            // The comment is skipped in one step, so its line ends are counted here; otherwise
            // each error below it would name a line too far up.
            line += static_cast<int>(std::count(source.begin() + static_cast<std::ptrdiff_t>(i),
                                                source.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
            i = end + 2;
            continue;
        }
        Token token;
        token.line = line;
        if (c == '"') {
            token.kind = Token::Kind::Text;
            ++i;
            for (;;) {
                if (i >= source.size() || source[i] == '\n')
                    throw ScriptError(line, "unterminated text");
                const char d = source[i++];
                if (d == '"') {
                    // Two quotes in a row inside a text stand for one quote, as in the Windows
                    // resource language: "a""b" gives a"b. A single quote ends the text.
                    if (i < source.size() && source[i] == '"') {
                        token.text.push_back('"');
                        ++i;
                        continue;
                    }
                    break;
                }
                // A backslash takes the following character with it, so \" does not end the text.
                // An unknown escape is an error, which means a Windows path in a script needs its
                // backslashes doubled.
                if (d == '\\' && i < source.size()) {
                    const char e = source[i++];
                    switch (e) {
                    case 'n': token.text.push_back('\n'); break;
                    case 't': token.text.push_back('\t'); break;
                    case 'a': token.text.push_back('\b'); break; // right-aligns the rest of a menu text
                    case '\\': token.text.push_back('\\'); break;
                    case '"': token.text.push_back('"'); break;
                    default: throw ScriptError(line, std::string("unknown escape \\") + e);
                    }
                    continue;
                }
                token.text.push_back(d);
            }
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            token.kind = Token::Kind::Number;
            std::size_t end = i;
            // Takes the whole run of letters and digits, so that 12ab is reported as one bad
            // number and not read as the number 12 followed by the word ab.
            while (end < source.size() && std::isalnum(static_cast<unsigned char>(source[end])))
                ++end;
            std::string digits = source.substr(i, end - i);
            // The suffix of a long constant has no meaning here and would make the conversion stop
            // early: 0x10L is converted as 0x10.
            if (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l'))
                digits.pop_back();
            std::size_t used = 0;
            try {
                // Base 0 lets the prefix choose the base: 32 is decimal, 0x20 is hexadecimal and a
                // leading zero means octal, so 010 is 8. The sign is never part of the number; a
                // minus is a token of its own that Primary and SignedNumber handle.
                token.value = std::stoll(digits, &used, 0);
            } catch (const std::exception&) {
                // A number too large for the type throws and ends up here. A used count of 0
                // cannot equal the length of the digits, so the test below reports it like any
                // other malformed number.
                used = 0;
            }
            if (used != digits.size() || digits.empty())
                throw ScriptError(line, "not a number: " + source.substr(i, end - i));
            token.text = source.substr(i, end - i);
            i = end;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            token.kind = Token::Kind::Word;
            std::size_t end = i;
            while (end < source.size() && (std::isalnum(static_cast<unsigned char>(source[end])) || source[end] == '_'))
                ++end;
            token.text = source.substr(i, end - i);
            i = end;
        } else if (std::string_view("{},|+-()").find(c) != std::string_view::npos) {
            token.kind = Token::Kind::Punctuation;
            token.text = std::string(1, c);
            ++i;
        } else {
            throw ScriptError(line, std::string("unexpected character '") + c + "'");
        }
        tokens.push_back(token);
    }
    // The end mark bears the last line, so an error such as a missing END points to the bottom of
    // the script.
    Token end;
    end.line = line;
    tokens.push_back(end);
    return tokens;
}

// Writes the low byte first and drops all bits above the lowest 16: 0x1234 becomes 34 12. Signed
// values must be brought to their 16-bit form by the caller, as the dialog coordinates are.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Writes a terminated UTF-16 text, as the dialog template requires; an empty text is just the two
// zero bytes. A code point above 0xFFFF becomes a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
// which gives 0xD83D and 0xDE00. String tables and menus do not use this: they store 32 bits per
// character.
void PutUtf16(std::vector<std::uint8_t>& out, const std::wstring& text)
{
    for (const wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code >= 0x10000) {
            Put16(out, 0xD800 + ((code - 0x10000) >> 10));
            Put16(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            Put16(out, code);
        }
    }
    Put16(out, 0);
}

// Pads with zeros up to the next multiple of 4, counted from the start of the buffer. The buffer
// must therefore begin where the template begins. A size of 30 grows to 32, and a size of 32
// stays.
void PadTo4(std::vector<std::uint8_t>& out)
{
    while (out.size() % 4 != 0)
        out.push_back(0);
}

// A recursive-descent parser for one script. Statement picks the method for each resource, that
// method consumes its tokens and builds the binary form in a local buffer, and Add stores the
// finished resource. The symbols and folders are copied in and stay fixed; the token position, the
// resources and the image numbers change as parsing goes on.
class Compiler {
public:
    Compiler(std::filesystem::path script, std::vector<std::filesystem::path> fileFolders,
             std::map<std::string, long> symbols)
        : m_script(std::move(script)), m_fileFolders(std::move(fileFolders)), m_symbols(std::move(symbols))
    {
    }

    // Call this once per object: the token position is not rewound and the resources are moved out
    // to the caller. The first error leaves by exception, so a script gives either all its
    // resources or none.
    std::vector<PackResource> Compile(const std::string& source)
    {
        m_tokens = Tokenize(source);
        while (Peek().kind != Token::Kind::End)
            Statement();
        return std::move(m_resources);
    }

private:
    // Bits an expression sets, and bits NOT clears.
    struct Bits {
        DWORD set = 0;
        DWORD cleared = 0;
        // Clearing comes last, so NOT wins wherever it stands in the expression. With the defaults
        // 0x50000000, the expression 1 | NOT 0x10000000 gives 0x40000001.
        DWORD Apply(DWORD defaults) const { return (defaults | set) & ~cleared; }
    };

    // Looking past the end yields the End token again, so callers need no bounds check. The
    // subtraction cannot wrap because the token list holds at least that mark.
    const Token& Peek(std::size_t ahead = 0) const
    {
        return m_tokens[std::min(m_position + ahead, m_tokens.size() - 1)];
    }
    // Steps forward except on the End token, where it stays. The returned reference remains valid
    // after later calls, since the token list does not change during parsing; several methods keep
    // such a reference across Next.
    const Token& Next()
    {
        const Token& token = Peek();
        if (m_position < m_tokens.size() - 1)
            ++m_position;
        return token;
    }
    // Reports the line of the token that comes next, not of one already taken. Methods whose error
    // concerns an earlier token note that line first and throw ScriptError themselves.
    [[noreturn]] void Error(const std::string& message) const { throw ScriptError(Peek().line, message); }
    // Keywords are matched exactly, so only the capital spelling counts: BEGIN opens a block,
    // begin does not.
    bool IsWord(const char* word, std::size_t ahead = 0) const
    {
        return Peek(ahead).kind == Token::Kind::Word && Peek(ahead).text == word;
    }
    bool IsPunctuation(char mark) const
    {
        return Peek().kind == Token::Kind::Punctuation && Peek().text[0] == mark;
    }
    bool TakePunctuation(char mark)
    {
        if (!IsPunctuation(mark))
            return false;
        Next();
        return true;
    }
    void Expect(char mark)
    {
        if (!TakePunctuation(mark))
            Error(std::string("expected '") + mark + "'");
    }
    void Begin()
    {
        if (IsWord("BEGIN") || IsPunctuation('{'))
            Next();
        else
            Error("expected BEGIN");
    }
    // Takes the end of a block if it is there. Reaching the end of the script is an error and not
    // a plain false, which is what stops the loops over block contents when an END is missing.
    bool TakeEnd()
    {
        if (IsWord("END") || IsPunctuation('}')) {
            Next();
            return true;
        }
        if (Peek().kind == Token::Kind::End)
            Error("expected END");
        return false;
    }
    std::wstring Text()
    {
        if (Peek().kind != Token::Kind::Text)
            Error("expected a quoted text");
        return platform::Utf8ToWide(Next().text);
    }

    // The symbol list comes before the platform constants, so a listed name hides a constant of
    // the same name. An empty result is no error here: Name then takes the word as a text name,
    // while Primary rejects it.
    std::optional<long long> ValueOf(const std::string& word) const
    {
        if (const auto symbol = m_symbols.find(word); symbol != m_symbols.end())
            return symbol->second;
        if (const auto constant = platform::FindScriptConstant(word))
            return *constant;
        return std::nullopt;
    }

    // Reads one term: a bracketed expression, a negated term, a number or a known word. A minus
    // applies to the next term only and may be repeated.
    long long Primary()
    {
        if (TakePunctuation('(')) {
            // NOT inside brackets acts only there: the group is reduced to a plain value before
            // the outer expression sees it. (6 | NOT 4) yields 2, and a 4 set outside the brackets
            // stays set.
            const Bits inner = Expression();
            Expect(')');
            return inner.Apply(0);
        }
        if (TakePunctuation('-'))
            return -Primary();
        const Token& token = Peek();
        if (token.kind == Token::Kind::Number) {
            Next();
            return token.value;
        }
        if (token.kind == Token::Kind::Word) {
            if (const auto value = ValueOf(token.text)) {
                Next();
                return *value;
            }
            Error("unknown symbol " + token.text);
        }
        Error("expected a number or a symbol");
    }

    // Collects set and cleared bits apart, so that the caller can supply defaults that NOT may
    // clear. Both joining marks combine terms by a bitwise or, so + equals a sum only where the
    // terms share no bits: 0x10 + 0x04 gives 0x14.
    Bits Expression()
    {
        Bits bits;
        for (;;) {
            if (IsWord("NOT")) {
                Next();
                bits.cleared |= static_cast<DWORD>(Primary());
            } else {
                bits.set |= static_cast<DWORD>(Primary());
            }
            if (!TakePunctuation('|') && !TakePunctuation('+'))
                return bits;
        }
    }
    // The result passes through an unsigned 32-bit value and is never negative: -1 comes back as
    // 4294967295. Use SignedNumber where a sign must survive.
    long long Number() { return Expression().Apply(0); }
    long long SignedNumber()
    {
        // Coordinates may be negative: an expression of one term keeps its sign.
        if (IsPunctuation('-')) {
            Next();
            return -Primary();
        }
        // Without a leading minus the 32 bits are read as signed, so 0xFFFFFFFF also gives -1,
        // while 40000 stays 40000.
        return static_cast<std::int32_t>(Expression().Apply(0));
    }
    WORD Id()
    {
        // The line is taken before parsing, because the number may be the last token of its line
        // and the next token would then name a later one.
        const int line = Peek().line;
        const long long value = SignedNumber();
        if (value < 0 || value > 0xFFFF)
            throw ScriptError(line, "number out of range for a resource: " + std::to_string(value));
        return static_cast<WORD>(value);
    }

    // A resource name: a number, a symbol, or any other word or quoted text as a name.
    ResourceKey Name()
    {
        // Whether a bare word is a number or a text depends on the symbol list and the platform
        // constants. Adding a symbol that a script already uses as a plain word turns that
        // resource from a named into a numbered one, and code that looks it up by text no longer
        // finds it.
        const Token& token = Peek();
        if (token.kind == Token::Kind::Text) {
            Next();
            return ResourceKey::Text(platform::Utf8ToWide(token.text));
        }
        if (token.kind == Token::Kind::Word && !ValueOf(token.text)) {
            Next();
            return ResourceKey::Text(platform::Utf8ToWide(token.text));
        }
        const WORD id = Id();
        // Zero is refused for numbered names, which keeps a numbered key apart from one whose
        // number field is unused.
        if (id == 0)
            Error("a resource number must not be 0");
        return ResourceKey::Number(id);
    }

    // A file named by the script: beside the script, else in the first folder of files that has it.
    std::vector<std::uint8_t> ReadFile(const std::string& name, int line) const
    {
        // An absolute name would replace the folder when the paths are joined, and so bypass the
        // search order. The test for two dots looks at the whole text, so a file name such as
        // a..b.png is refused as well.
        if (std::filesystem::path(name).is_absolute() || name.find("..") != std::string::npos)
            throw ScriptError(line, "files are named relative to the script, without \"..\": " + name);
        // The script's own folder comes first, so a file beside the script hides one of the same
        // name in the --files folders; those follow in command-line order.
        std::vector<std::filesystem::path> places = {m_script.parent_path() / name};
        for (const std::filesystem::path& folder : m_fileFolders)
            places.push_back(folder / name);
        for (const std::filesystem::path& path : places) {
            std::ifstream in(path, std::ios::binary);
            // The first file that opens is used, whatever it holds. An empty file yields empty
            // data without an error here; the image statements then reject it through PngSides,
            // while a user-defined type accepts it.
            if (in)
                return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
        throw ScriptError(line, "cannot read " + name);
    }

    // The sides of a PNG file, from its header.
    static std::pair<std::uint32_t, std::uint32_t> PngSides(const std::vector<std::uint8_t>& png, const std::string& name,
                                                            int line)
    {
        static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        // The header needs 24 bytes: 8 of signature, 4 of chunk length, the chunk name at 12, the
        // width at 16 and the height at 20. The size is tested first because the later comparisons
        // and reads go up to byte 23. The pixel data behind the header is not examined.
        if (png.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin()) ||
            std::string(png.begin() + 12, png.begin() + 16) != "IHDR")
            throw ScriptError(line, name + " is not a PNG file");
        // PNG stores numbers with the high byte first, unlike the pack's own data: the bytes 00 00
        // 01 00 are 256. Each byte is widened before the shift so that a high bit does not run
        // into a sign.
        auto big = [&](std::size_t offset) {
            return std::uint32_t{png[offset]} << 24 | std::uint32_t{png[offset + 1]} << 16 |
                   std::uint32_t{png[offset + 2]} << 8 | png[offset + 3];
        };
        const std::uint32_t width = big(16);
        const std::uint32_t height = big(20);
        if (width == 0 || height == 0)
            throw ScriptError(line, name + " has no pixels");
        return {width, height};
    }

    // The sides of an icon's or cursor's image, whose directory holds each side in a byte.
    static std::pair<std::uint32_t, std::uint32_t> IconSides(const std::vector<std::uint8_t>& png,
                                                             const std::string& name, int line)
    {
        const auto sides = PngSides(png, name, line);
        if (sides.first > 256 || sides.second > 256)
            throw ScriptError(line, name + ": icon and cursor images are 1 to 256 pixels a side");
        return sides;
    }

    // The single place where a finished resource enters the list. The key is type plus name, so
    // icon 5 and menu 5 can exist together. The comparison covers this script only, as each script
    // has its own Compiler.
    void Add(ResourceKey type, ResourceKey name, std::vector<std::uint8_t> data, int line)
    {
        for (const PackResource& existing : m_resources) {
            if (platform::CompareResourceKeys(existing.type.number, existing.type.text, type.number, type.text) == 0 &&
                platform::CompareResourceKeys(existing.name.number, existing.name.text, name.number, name.text) == 0)
                throw ScriptError(line, "a resource of this type and name is defined twice");
        }
        m_resources.push_back({std::move(type), std::move(name), std::move(data)});
    }

    // STRINGTABLE has to be tested first, as it is the one statement without a name; Name would
    // otherwise take the word as a text name. All other statements start with a name, and the word
    // behind it chooses the method.
    void Statement()
    {
        if (IsWord("STRINGTABLE")) {
            Next();
            StringTable();
            return;
        }
        const int line = Peek().line;
        ResourceKey name = Name();
        const Token& type = Peek();
        if (type.kind == Token::Kind::Word) {
            const std::string kind = type.text;
            if (kind == "MENU") {
                Next();
                return Menu(std::move(name), line);
            }
            if (kind == "DIALOGEX") {
                Next();
                return Dialog(std::move(name), line);
            }
            if (kind == "ACCELERATORS") {
                Next();
                return Accelerators(std::move(name), line);
            }
            if (kind == "ICON" || kind == "CURSOR") {
                Next();
                return IconGroup(std::move(name), kind == "ICON", line);
            }
            if (kind == "BITMAP") {
                Next();
                const int fileLine = Peek().line;
                const std::string file = platform::WideToUtf8(Text());
                // The PNG is stored whole as the bitmap's data, with no conversion to a Windows
                // bitmap. PngSides is called only for its checks; its result is not needed.
                std::vector<std::uint8_t> png = ReadFile(file, fileLine);
                PngSides(png, file, fileLine);
                return Add(ResourceKey::Number(2), std::move(name), std::move(png), line);
            }
            if (kind == "TOOLBAR") {
                Next();
                return Toolbar(std::move(name), line);
            }
            // These words are known types of the Windows language that this compiler does not
            // build. Without this test they would be taken as user-defined type names and fail
            // later with a misleading message, or quietly make a resource of the wrong type.
            if (kind == "DIALOG" || kind == "MENUEX" || kind == "VERSIONINFO" || kind == "RCDATA")
                Error(kind + " is not supported here");
        }
        // A user-defined type naming a file.
        ResourceKey userType = type.kind == Token::Kind::Number ? ResourceKey::Number(Id()) : ResourceKey{};
        // A word or quoted text is taken as the type's name without a look at the symbol list,
        // unlike a resource name. The reference to the type token is still valid here even when Id
        // has moved on for a numbered type.
        if (type.kind == Token::Kind::Word || type.kind == Token::Kind::Text) {
            userType = ResourceKey::Text(platform::Utf8ToWide(Next().text));
        } else if (type.kind != Token::Kind::Number) {
            Error("expected a resource type");
        }
        const int fileLine = Peek().line;
        const std::string file = platform::WideToUtf8(Text());
        Add(std::move(userType), std::move(name), ReadFile(file, fileLine), line);
    }

    // Makes one resource per string, named by the string's own number, where the Windows format
    // packs sixteen strings into a block. A lookup thus needs no block arithmetic. The comma
    // between number and text is optional.
    void StringTable()
    {
        Begin();
        while (!TakeEnd()) {
            const int line = Peek().line;
            const std::string symbol = Peek().text;
            const WORD id = Id();
            if (id == 0)
                throw ScriptError(line, "a string number must not be 0");
            TakePunctuation(',');
            const std::wstring text = Text();
            // Add would catch a repeated number too, but it knows neither symbol. This map
            // remembers the first symbol and its line, so the message can name both sides when two
            // symbols share one number.
            const auto [known, added] = m_strings.emplace(id, std::make_pair(symbol, line));
            if (!added)
                throw ScriptError(line, "string number " + std::to_string(id) + " given to " + symbol +
                                            " is already given to " + known->second.first + " on line " +
                                            std::to_string(known->second.second));
            std::vector<std::uint8_t> data;
            for (const wchar_t c : text)
                Put32(data, static_cast<std::uint32_t>(c));
            Put32(data, 0);
            Add(ResourceKey::Number(6), ResourceKey::Number(id), std::move(data), line);
        }
    }

    // Writes each item as 32-bit flags, id and text length, then one 32-bit unit per character and
    // a zero. An item with the text "Ab" takes 4 + 4 + 4 + 8 + 4 = 24 bytes. A pop-up's items
    // follow directly behind it through recursion, so the nesting shows only in the flags:
    // MF_POPUP opens a level and MF_END marks its last item.
    void MenuItems(std::vector<std::uint8_t>& out)
    {
        Begin();
        // Holds the offset of the latest item's flags on this level. It is an offset and not a
        // pointer because the buffer moves as it grows. The start value means that no item has
        // been read.
        std::size_t lastFlags = std::string::npos;
        while (!TakeEnd()) {
            std::uint32_t flags = 0;
            std::uint32_t id = 0;
            std::wstring text;
            bool popup = false;
            if (IsWord("POPUP")) {
                Next();
                text = Text();
                flags |= MF_POPUP;
                popup = true;
            } else if (IsWord("MENUITEM")) {
                Next();
                if (IsWord("SEPARATOR")) {
                    Next();
                    flags |= MF_SEPARATOR;
                } else {
                    text = Text();
                    TakePunctuation(',');
                    id = Id();
                }
            } else {
                Error("expected POPUP, MENUITEM or END");
            }
            // Options may follow with or without commas. A word without a comma is taken as an
            // option unless it can start or end something else in the menu, so each new menu
            // keyword has to be excluded here as well.
            while (TakePunctuation(',') || (Peek().kind == Token::Kind::Word && !IsWord("BEGIN") &&
                                            !IsWord("END") && !IsWord("POPUP") && !IsWord("MENUITEM"))) {
                const std::string option = Next().text;
                if (option == "CHECKED")
                    flags |= MF_CHECKED;
                else if (option == "GRAYED")
                    flags |= MF_GRAYED;
                else if (option == "INACTIVE")
                    flags |= MF_DISABLED;
                else if (option == "HELP")
                    flags |= MF_HELP;
                else if (option == "MENUBREAK")
                    flags |= MF_MENUBREAK;
                else if (option == "MENUBARBREAK")
                    flags |= MF_MENUBARBREAK;
                else
                    Error("unknown menu option " + option);
            }
            lastFlags = out.size();
            Put32(out, flags);
            Put32(out, id);
            Put32(out, static_cast<std::uint32_t>(text.size()));
            for (const wchar_t c : text)
                Put32(out, static_cast<std::uint32_t>(c));
            Put32(out, 0);
            // The recursion uses its own last offset, so the end mark of the inner level cannot
            // land on this one. The pop-up's own offset was noted before its items were written.
            if (popup)
                MenuItems(out);
        }
        if (lastFlags == std::string::npos)
            Error("a menu or pop-up has no items");
        // Only after END is it known which item was last, so its flags are changed afterwards. The
        // flags are stored low byte first and MF_END fits in that byte. An empty level is refused
        // above because nothing could bear the mark.
        out[lastFlags] |= MF_END;
    }

    void Menu(ResourceKey name, int line)
    {
        std::vector<std::uint8_t> out;
        MenuItems(out);
        Add(ResourceKey::Number(4), std::move(name), std::move(out), line);
    }

    // Builds 8-byte entries of flags, key, command and a filler word. A quoted key gives a
    // character and an unquoted one a number, usually a virtual-key constant.
    void Accelerators(ResourceKey name, int line)
    {
        std::vector<std::uint8_t> out;
        Begin();
        while (!TakeEnd()) {
            const int entryLine = Peek().line;
            std::uint32_t key = 0;
            bool character = false;
            if (Peek().kind == Token::Kind::Text) {
                const std::wstring text = Text();
                // A caret and a letter name the control character of that letter, whatever its
                // case: "^C" gives 3. A caret alone is an ordinary one-character key.
                if (text.size() == 2 && text[0] == L'^' && std::iswalpha(static_cast<wint_t>(text[1])))
                    key = static_cast<std::uint32_t>(std::towupper(static_cast<wint_t>(text[1])) - L'A' + 1);
                else if (text.size() == 1)
                    key = static_cast<std::uint32_t>(text[0]);
                else
                    throw ScriptError(entryLine, "an accelerator key is one character or ^ and a letter");
                character = true;
            } else {
                key = static_cast<std::uint32_t>(Number());
            }
            Expect(',');
            const WORD command = Id();
            std::uint32_t flags = 0;
            // Options are applied in order, so ASCII cancels a VIRTKEY before it but not one after
            // it. A mark that is no word gives an empty option, which ends in the error below.
            while (TakePunctuation(',')) {
                const std::string option = Peek().kind == Token::Kind::Word ? Next().text : "";
                if (option == "VIRTKEY")
                    flags |= 0x01;
                else if (option == "NOINVERT")
                    flags |= 0x02;
                else if (option == "SHIFT")
                    flags |= 0x04;
                else if (option == "CONTROL")
                    flags |= 0x08;
                else if (option == "ALT")
                    flags |= 0x10;
                else if (option == "ASCII")
                    flags &= ~0x01u;
                else
                    throw ScriptError(entryLine, "unknown accelerator option " + option);
            }
            // This waits until the options are read, since VIRTKEY comes after the key. With it
            // "a" changes from 0x61 to 0x41; without it the character keeps its case.
            if (character && (flags & 0x01) != 0 && key >= L'a' && key <= L'z')
                key -= L'a' - L'A'; // virtual keys of letters are the capitals
            if (key > 0xFFFF)
                throw ScriptError(entryLine, "accelerator key out of range");
            Put16(out, flags);
            Put16(out, key);
            Put16(out, command);
            Put16(out, 0);
        }
        if (out.empty())
            throw ScriptError(line, "an accelerator table has no entries");
        Add(ResourceKey::Number(9), std::move(name), std::move(out), line);
    }

    // Splits an icon or cursor into one resource per image and a directory that refers to the
    // images by number. The directory is stored under the script's name and starts with a 6-byte
    // header, followed by 14 bytes per image.
    void IconGroup(ResourceKey name, bool icon, int line)
    {
        std::vector<std::uint8_t> directory;
        Put16(directory, 0);
        Put16(directory, icon ? 1 : 2);
        Put16(directory, 0); // the count, set below
        std::uint32_t count = 0;
        do {
            const int fileLine = Peek().line;
            const std::string file = platform::WideToUtf8(Text());
            std::vector<std::uint8_t> png = ReadFile(file, fileLine);
            const auto [width, height] = IconSides(png, file, fileLine);
            std::vector<std::uint8_t> image;
            // In a cursor the two hot spot words precede the PNG data, so the size written to the
            // directory counts 4 bytes more than the file. An icon image is the file alone.
            if (!icon) {
                Expect(',');
                const long long x = Number();
                Expect(',');
                const long long y = Number();
                // The hot spot counts pixels from 0, so a cursor 32 wide accepts 0 to 31. A
                // negative number in the script arrives from Number as a huge one and is refused
                // by the upper limit.
                if (x < 0 || y < 0 || x >= width || y >= height)
                    throw ScriptError(fileLine, "the hot spot lies outside " + file);
                Put16(image, static_cast<std::uint32_t>(x));
                Put16(image, static_cast<std::uint32_t>(y));
            }
            image.insert(image.end(), png.begin(), png.end());
            // Image numbers run on across all groups of the script, separately for icons and
            // cursors. The two may repeat each other's numbers because their images have different
            // types, 3 and 1.
            WORD& next = icon ? m_nextIcon : m_nextCursor;
            const WORD id = next++;
            if (icon) {
                // An icon's directory gives each side a single byte, and 256 is written as 0 by
                // convention; this is why IconSides stops at 256. A cursor's directory has 16-bit
                // sides and needs no such rule.
                directory.push_back(static_cast<std::uint8_t>(width == 256 ? 0 : width));
                directory.push_back(static_cast<std::uint8_t>(height == 256 ? 0 : height));
                directory.push_back(0);
                directory.push_back(0);
            } else {
                Put16(directory, width);
                Put16(directory, height);
            }
            Put16(directory, 1);
            Put16(directory, 32);
            Put32(directory, static_cast<std::uint32_t>(image.size()));
            Put16(directory, id);
            Add(ResourceKey::Number(icon ? 3 : 1), ResourceKey::Number(id), std::move(image), fileLine);
            ++count;
        } while (TakePunctuation(','));
        // The count is known only after the last image, so it replaces the zero put at bytes 4 and
        // 5 of the header, low byte first.
        directory[4] = static_cast<std::uint8_t>(count);
        directory[5] = static_cast<std::uint8_t>(count >> 8);
        Add(ResourceKey::Number(icon ? 14 : 12), std::move(name), std::move(directory), line);
    }

    // Writes 16-bit words: a version of 1, the button width and height, the number of entries,
    // then the entries. Two buttons and a separator take 8 + 6 = 14 bytes. A separator is an entry
    // of 0 and is included in the number.
    void Toolbar(ResourceKey name, int line)
    {
        const long long width = Number();
        Expect(',');
        const long long height = Number();
        std::vector<WORD> ids;
        Begin();
        while (!TakeEnd()) {
            if (IsWord("SEPARATOR")) {
                Next();
                ids.push_back(0);
            } else if (IsWord("BUTTON")) {
                Next();
                ids.push_back(Id());
            } else {
                Error("expected BUTTON, SEPARATOR or END");
            }
        }
        std::vector<std::uint8_t> out;
        for (const long long word : {1LL, width, height, static_cast<long long>(ids.size())})
            Put16(out, static_cast<std::uint32_t>(word));
        for (const WORD id : ids)
            Put16(out, id);
        Add(ResourceKey::Number(241), std::move(name), std::move(out), line);
    }

    // Works in two passes: it first reads the whole statement into local values, then writes the
    // template. The template's header comes before the controls but holds their number and the
    // final style, which are known only after reading.
    void Dialog(ResourceKey name, int line)
    {
        auto coordinate = [this] {
            const long long value = SignedNumber();
            if (value < -32768 || value > 32767)
                Error("coordinate out of range");
            // Gives the 16-bit two's complement form, so -1 is written as 0xFFFF. The range test
            // comes first because the cast would silently fold larger values.
            return static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
        };
        std::uint32_t box[4];
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                Expect(',');
            box[i] = coordinate();
        }
        DWORD helpId = 0;
        // A fifth number after the box is the help id; without it the template holds 0.
        if (TakePunctuation(','))
            helpId = static_cast<DWORD>(Number());
        // Being optional keeps a missing STYLE apart from STYLE 0: only the missing one gets the
        // default style.
        std::optional<Bits> style;
        DWORD exStyle = 0;
        std::optional<std::wstring> caption;
        std::optional<std::wstring> face;
        std::uint32_t pointSize = 0, weight = 0, italic = 0, charset = 1;
        // The options may come in any sequence, and a repeated one replaces the earlier value.
        // BEGIN is only looked at here and is taken by Begin further down.
        while (!IsWord("BEGIN") && !IsPunctuation('{')) {
            if (Peek().kind != Token::Kind::Word)
                Error("expected BEGIN");
            const std::string option = Next().text;
            if (option == "STYLE") {
                style = Expression();
            } else if (option == "EXSTYLE") {
                exStyle = Expression().Apply(0);
            } else if (option == "CAPTION") {
                caption = Text();
            } else if (option == "FONT") {
                pointSize = static_cast<std::uint32_t>(Number());
                Expect(',');
                face = Text();
                // Weight, italic and charset go together: once the comma is there, all three must
                // follow. Without them the weight and italic are 0 and the charset is 1, the
                // default charset.
                if (TakePunctuation(',')) {
                    weight = static_cast<std::uint32_t>(Number());
                    Expect(',');
                    italic = static_cast<std::uint32_t>(Number());
                    Expect(',');
                    charset = static_cast<std::uint32_t>(Number());
                }
            } else {
                Error("unknown dialog option " + option);
            }
        }
        // A caption adds its frame style only to the default style. A script that gives STYLE gets
        // exactly those bits, apart from the font flag below.
        DWORD dialogStyle = style ? style->Apply(0) : (WS_POPUP | WS_BORDER | WS_SYSMENU);
        if (caption && !style)
            dialogStyle |= WS_CAPTION;
        if (face)
            dialogStyle |= DS_SETFONT;

        struct Item {
            std::wstring text;
            std::optional<WORD> textOrdinal;
            DWORD id;
            std::optional<WORD> classAtom;
            std::wstring className;
            DWORD style;
            DWORD exStyle;
            std::uint32_t box[4];
        };
        std::vector<Item> items;
        Begin();
        while (!TakeEnd()) {
            if (!IsWord("CONTROL"))
                Error("expected CONTROL or END");
            Next();
            // The empty braces set every field to zero or empty, so a control without an extended
            // style is written with 0.
            Item item{};
            if (Peek().kind == Token::Kind::Text)
                item.text = Text();
            else
                item.textOrdinal = Id();
            Expect(',');
            // Signed parsing lets -1 serve as the id of controls the program never addresses; it
            // is stored as 0xFFFFFFFF.
            item.id = static_cast<DWORD>(SignedNumber());
            Expect(',');
            const Token& classToken = Peek();
            if (classToken.kind != Token::Kind::Text && classToken.kind != Token::Kind::Word)
                Error("expected a control class");
            std::string className = Next().text;
            // The capital copy is for the lookup alone, so Button and BUTTON both find the atom.
            // Any other class keeps its spelling from the script.
            std::string upper = className;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            static const std::map<std::string, WORD> kPredefined = {
                {"BUTTON", kButtonClassAtom},       {"EDIT", kEditClassAtom},
                {"STATIC", kStaticClassAtom},       {"LISTBOX", kListBoxClassAtom},
                {"SCROLLBAR", kScrollBarClassAtom}, {"COMBOBOX", kComboBoxClassAtom},
            };
            if (const auto atom = kPredefined.find(upper); atom != kPredefined.end())
                item.classAtom = atom->second;
            else
                item.className = platform::Utf8ToWide(className);
            Expect(',');
            // Controls start as visible children, and the expression can take that away: NOT
            // WS_VISIBLE leaves WS_CHILD and hides the control.
            item.style = Expression().Apply(WS_CHILD | WS_VISIBLE);
            for (int i = 0; i < 4; ++i) {
                Expect(',');
                item.box[i] = coordinate();
            }
            if (TakePunctuation(','))
                item.exStyle = Expression().Apply(0);
            items.push_back(std::move(item));
        }

        // DLGTEMPLATEEX, then the items as DLGITEMTEMPLATEEX, each on a 4-byte boundary.
        std::vector<std::uint8_t> out;
        // The version 1 and the mark 0xFFFF tell a reader that this is the extended template and
        // not the older form, which begins with the style.
        Put16(out, 1);
        Put16(out, 0xFFFF);
        Put32(out, helpId);
        Put32(out, exStyle);
        Put32(out, dialogStyle);
        Put16(out, static_cast<std::uint32_t>(items.size()));
        for (const std::uint32_t side : box)
            Put16(out, side);
        Put16(out, 0); // no menu
        Put16(out, 0); // the dialog class
        PutUtf16(out, caption.value_or(L""));
        // The test is on the style bit and not on the face, because a reader decides by that bit
        // whether font fields follow. If STYLE sets it without a FONT, empty font fields are
        // written so that the items still start where they are expected.
        if ((dialogStyle & DS_SETFONT) != 0) {
            Put16(out, pointSize);
            Put16(out, weight);
            out.push_back(static_cast<std::uint8_t>(italic));
            out.push_back(static_cast<std::uint8_t>(charset));
            PutUtf16(out, face.value_or(L""));
        }
        for (const Item& item : items) {
            // The texts before this point have any length, so the padding stands before each item
            // and not after it; nothing is added behind the last one.
            PadTo4(out);
            Put32(out, 0); // help id
            Put32(out, item.exStyle);
            Put32(out, item.style);
            for (const std::uint32_t side : item.box)
                Put16(out, side);
            Put32(out, item.id);
            if (item.classAtom) {
                // The word 0xFFFF announces that a number follows in place of a text. The same
                // mark serves the class atom here and the numbered text below.
                Put16(out, 0xFFFF);
                Put16(out, *item.classAtom);
            } else {
                PutUtf16(out, item.className);
            }
            if (item.textOrdinal) {
                Put16(out, 0xFFFF);
                Put16(out, *item.textOrdinal);
            } else {
                PutUtf16(out, item.text);
            }
            Put16(out, 0); // no creation data
        }
        Add(ResourceKey::Number(5), std::move(name), std::move(out), line);
    }

    std::filesystem::path m_script;
    std::vector<std::filesystem::path> m_fileFolders;
    std::map<std::string, long> m_symbols;
    std::vector<Token> m_tokens;
    // The next token to be read; it moves only through Next and never passes the End token.
    std::size_t m_position = 0;
    std::vector<PackResource> m_resources;
    std::map<WORD, std::pair<std::string, int>> m_strings; // number: symbol, line
    // Numbers for the separate images, starting at 1 because 0 is no resource number. They are
    // internal to the groups and unrelated to the names given in the script.
    WORD m_nextIcon = 1;
    WORD m_nextCursor = 1;
};

// A symbol marked as loaded: the pack checked with --require-loaded must hold its resource.
struct LoadedSymbol {
    std::string kind;
    long number;
    std::string name;
    // The list's path and line, so that a missing resource is reported at the symbol's own line.
    std::string where;
};
// Filled by ReadSymbols as a side effect and read by main only under --require-loaded. The lists
// must all be read before that check.
std::vector<LoadedSymbol> g_loaded;

// Puts the symbols of every kind into one map, because a script uses bare names without a kind. A
// name may therefore repeat under two kinds only if the number is the same. Marks are noted in
// g_loaded along the way.
std::map<std::string, long> ReadSymbols(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail("cannot read " + path);
    std::map<std::string, long> symbols;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string kind;
        long number = 0;
        std::string name;
        std::string mark;
        if (!(fields >> kind >> number >> name))
            Fail(path + ":" + std::to_string(lineNumber) + ": expected \"<kind> <number> <name>\"");
        if (fields >> mark && mark == "loaded")
            g_loaded.push_back({kind, number, name, path + ":" + std::to_string(lineNumber)});
        const auto [known, added] = symbols.emplace(name, number);
        if (!added && known->second != number)
            Fail(path + ":" + std::to_string(lineNumber) + ": " + name + " has two numbers");
    }
    return symbols;
}

}

int main(int argc, char** argv)
{
    // This must come before any script is read: the letter test and the capitals of the
    // accelerator keys depend on the character locale.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
        Fail("the C.UTF-8 locale is missing");
    qvtools::VersionBlockOptions version;
    bool withVersion = false;
    bool requireLoaded = false;
    std::string output;
    std::vector<std::string> symbolFiles;
    std::vector<std::filesystem::path> fileFolders;
    std::vector<std::string> scripts;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--require-loaded") {
                requireLoaded = true;
                continue;
            }
            // Flags are tried first because they take no value; otherwise the next argument would
            // be swallowed as one. Any version option, flag or valued, makes the pack carry a
            // version block.
            if (version.TakeFlag(option)) {
                withVersion = true;
                continue;
            }
            if (option.rfind("--", 0) != 0) {
                scripts.push_back(option);
                continue;
            }
            if (i + 1 >= argc)
                Fail("missing value after " + option);
            const std::string value = argv[++i];
            if (option == "--output")
                output = value;
            else if (option == "--symbols")
                symbolFiles.push_back(value);
            else if (option == "--files")
                fileFolders.emplace_back(value);
            else if (version.Take(option, value))
                withVersion = true;
            else
                Fail("unknown option " + option);
        }
    } catch (const std::runtime_error& error) {
        Fail(error.what());
    }
    if (output.empty() || scripts.empty())
        Fail("usage: ResourceCompiler --output <file.pack> [--symbols <list>]... [version options] <script>...");
    // Messages about the pack as a whole name the first script, the pack's own.
    const std::string& script = scripts.front();

    std::map<std::string, long> symbols;
    for (const std::string& file : symbolFiles) {
        for (const auto& [name, number] : ReadSymbols(file)) {
            // Several lists follow the same rule as one list: a name may appear again, but only
            // with the same number.
            const auto [known, added] = symbols.emplace(name, number);
            if (!added && known->second != number)
                Fail(file + ": " + name + " has two numbers");
        }
    }
    std::vector<PackResource> resources;
    for (const std::string& each : scripts) {
        std::ifstream in(each, std::ios::binary);
        if (!in)
            Fail("cannot read " + each);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            // Each script gets a fresh Compiler, so token lines and errors belong to that script
            // alone. The resources are appended in command-line order.
            std::vector<PackResource> compiled = Compiler(each, fileFolders, symbols).Compile(source);
            std::move(compiled.begin(), compiled.end(), std::back_inserter(resources));
        } catch (const ScriptError& error) {
            std::fprintf(stderr, "%s:%d: error: %s\n", each.c_str(), error.Line(), error.what());
            // Returning here leaves an existing pack as it was, since the output is not touched
            // until everything has been compiled and encoded.
            return 1;
        }
    }
    if (requireLoaded) {
        // Each kind names the resource type of its numbers; a command's resource is its text,
        // the string of the command's number (the message box's button captions).
        static const std::map<std::string, WORD> kTypes = {
            {"command", 6}, {"string", 6},  {"dialog", 5}, {"menu", 4},
            {"icon", 14},   {"cursor", 12}, {"bitmap", 2}, {"toolbar", 241}};
        // The picture pool's vector pictures have a named type.
        static const std::wstring kPictureType = L"EMF";
        bool missing = false;
        for (const LoadedSymbol& symbol : g_loaded) {
            // Icons and cursors are looked up by their group types 14 and 12, because the listed
            // number names the group and not one of its images. A kind without an entry, other
            // than picture, matches nothing and is reported as missing.
            const auto type = kTypes.find(symbol.kind);
            const bool picture = symbol.kind == "picture";
            const auto ofType = [&](const PackResource& r) {
                if (picture)
                    return !r.type.IsNumber() && platform::CompareResourceKeys(0, r.type.text, 0, kPictureType) == 0;
                return type != kTypes.end() && r.type.IsNumber() && r.type.number == type->second;
            };
            const bool found = std::any_of(resources.begin(), resources.end(), [&](const PackResource& r) {
                return ofType(r) && r.name.IsNumber() && r.name.number == symbol.number;
            });
            if (!found) {
                std::fprintf(stderr, "%s: error: %s (%s %ld) is marked as loaded but %s does not hold it\n",
                             symbol.where.c_str(), symbol.name.c_str(), symbol.kind.c_str(), symbol.number,
                             script.c_str());
                // The loop goes on after a miss, so that one run lists every absent resource
                // before the build stops.
                missing = true;
            }
        }
        if (missing)
            return 1;
    }
    const std::vector<std::uint8_t> block =
        withVersion ? platform::EncodeVersionBlock(version.Contents()) : std::vector<std::uint8_t>{};
    std::string error;
    const auto pack = platform::EncodeResourcePack(std::move(resources), block, error);
    if (!pack) {
        std::fprintf(stderr, "%s: error: %s\n", script.c_str(), error.c_str());
        return 1;
    }
    // The pack is written beside its destination and then renamed over it. A failed or interrupted
    // write thus leaves the previous pack whole, and being in the same folder keeps the rename
    // within one file system.
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pack->data()), static_cast<std::streamsize>(pack->size()));
        // The flush forces buffered data out so that a full disk is noticed before the rename. The
        // enclosing block then closes the file, so the rename acts on a finished one.
        if (!out.flush())
            Fail("cannot write " + temporary);
    }
    std::error_code failure;
    // The form with an error code does not throw, so a failure ends in the tool's own message.
    std::filesystem::rename(temporary, output, failure);
    if (failure)
        Fail("cannot write " + output);
    return 0;
}

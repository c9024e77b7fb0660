// Build-time assembler of the control styles: reads the text form of the drawing programs
// (docs/control-style-format.md) and writes each program as the bytes a "STYLE" resource holds,
// with one resource script that names them all.
//
//   AssembleControlStyles --output <folder> --script <file.rc> <source.ctl>...
//
// Every style and sub-program becomes <folder>/<NAME>.style; the script, written into the same
// folder, lists them as `<NAME> STYLE "<NAME>.style"`, sorted by name. Errors name the file and
// line and leave the exit status 1. The output depends only on the sources: the same text gives
// the same bytes.
#include "ui/controls/ControlStyleFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "AssembleControlStyles: %s\n", message.c_str());
    std::exit(1);
}

class SourceError : public std::runtime_error {
public:
    explicit SourceError(const std::string& message) : std::runtime_error(message) {}
};

// What an operand may be written as.
enum class Operand {
    Word,   // any 16-bit value in any of the written forms
    Byte,   // a number 0..255 (colour channels, gradient positions)
    Name,   // a resource or bitmap name
    Callee, // a sub-program's name, or a resource number 1..255
};

struct Mnemonic {
    const char* name;
    std::uint16_t opcode;
    std::vector<Operand> operands;
};

const std::vector<Mnemonic>& Mnemonics()
{
    using enum Operand;
    using namespace skinned;
    static const std::vector<Mnemonic> kMnemonics = {
        {"END", kEnd, {}},
        {"SETCOLOR", kSetColor, {Word, Word, Byte, Byte, Byte, Byte}},
        {"MIXCOLOR", kMixColor, {Word, Word, Word, Word, Word, Word}},
        {"CLEARSTOPS", kClearStops, {}},
        {"STOP", kStop, {Byte, Word}},
        {"MAKEPALETTE", kMakePalette, {Word, Word}},
        {"REMAPPALETTE", kRemapPalette, {Word, Word, Word}},
        {"SHADE", kShade, {Word, Word, Word, Word, Word, Word, Word, Word}},
        {"BLEND", kBlend, {Word, Word, Word, Word, Word, Word, Word, Word, Word, Word}},
        {"TOSTRIP", kToStrip, {Word, Word}},
        {"NEWBITMAPS", kNewBitmaps, {Word, Word, Word, Word, Word, Word}},
        {"NAME", kName, {Word, Name}},
        {"SETVAR", kSetVariable, {Word, Word}},
        {"CALL", kCall, {Callee}},
    };
    return kMnemonics;
}

std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A whole decimal or 0x-hexadecimal number, possibly signed; none when the text is no number.
std::optional<long long> ParseNumber(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    std::size_t start = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    int base = 10;
    if (text.size() > start + 2 && text[start] == '0' && (text[start + 1] == 'x' || text[start + 1] == 'X')) {
        base = 16;
        start += 2;
    }
    if (start >= text.size() || text.size() - start > 12)
        return std::nullopt;
    long long value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
    }
    return text[0] == '-' ? -value : value;
}

long long RequireInRange(long long value, long long low, long long high, const std::string& written)
{
    if (value < low || value > high)
        throw SourceError("operand " + written + " is out of range (" + std::to_string(low) + " to " +
                          std::to_string(high) + ")");
    return value;
}

// The offset after a symbol ("W-3" gives -3, "W" gives 0).
long long Offset(const std::string& rest, const std::string& written)
{
    if (rest.empty())
        return 0;
    if (rest[0] != '+' && rest[0] != '-')
        throw SourceError("cannot read operand " + written);
    const std::optional<long long> value = ParseNumber(rest);
    if (!value)
        throw SourceError("cannot read operand " + written);
    return *value;
}

// The word of an operand in one of its written forms:
//   42, 0x2A          the literal word
//   W, W-3, W+1       relative to the width (0xFFFE is W itself)
//   H, H-3, H+1       relative to the height (0xFBFE is H itself)
//   V0 .. V21 [+-n]   variable i with an offset -256..+255
//   U1 .. U16 [+-n]   the user variable k (variable 5 + k)
//   key(n)            colour-table key n, below 0xFE00
//   white(a)          white with alpha a
//   grey(g)           opaque grey of level g
std::uint16_t ParseWord(const std::string& written)
{
    if (const std::optional<long long> number = ParseNumber(written))
        return static_cast<std::uint16_t>(RequireInRange(*number, 0, 0xFFFF, written));
    const auto open = written.find('(');
    if (open != std::string::npos) {
        if (written.back() != ')')
            throw SourceError("cannot read operand " + written);
        const std::string function = written.substr(0, open);
        const std::optional<long long> argument =
            ParseNumber(Trim(written.substr(open + 1, written.size() - open - 2)));
        if (!argument)
            throw SourceError("cannot read operand " + written);
        if (function == "key")
            return static_cast<std::uint16_t>(RequireInRange(*argument, 0, 0xFDFF, written));
        if (function == "white")
            return static_cast<std::uint16_t>(skinned::kWhiteColors + RequireInRange(*argument, 0, 255, written));
        if (function == "grey")
            return static_cast<std::uint16_t>(skinned::kGreyColors + RequireInRange(*argument, 0, 255, written));
        throw SourceError("cannot read operand " + written);
    }
    if (written[0] == 'W' || written[0] == 'H') {
        // Relative words reach from 1022 below the size to 1 above it.
        const long long offset = RequireInRange(Offset(written.substr(1), written), -1022, 1, written);
        return static_cast<std::uint16_t>((written[0] == 'W' ? skinned::kWidthWord : skinned::kHeightWord) + offset);
    }
    if (written[0] == 'V' || written[0] == 'U') {
        std::size_t digits = 1;
        while (digits < written.size() && std::isdigit(static_cast<unsigned char>(written[digits])))
            ++digits;
        if (digits == 1 || digits > 3)
            throw SourceError("cannot read operand " + written);
        long long index = std::stoll(written.substr(1, digits - 1));
        if (written[0] == 'U')
            index = 5 + RequireInRange(index, 1, 16, written);
        RequireInRange(index, 0, 21, written);
        const long long offset = RequireInRange(Offset(written.substr(digits), written), -256, 255, written);
        return static_cast<std::uint16_t>(skinned::kVariableWords + skinned::kVariableStride * index +
                                          skinned::kVariableZero + offset);
    }
    throw SourceError("cannot read operand " + written);
}

void PutWord(std::vector<std::uint8_t>& bytes, std::uint16_t word)
{
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

// A name as the program stores it: its 8-bit characters, then a zero word.
void PutName(std::vector<std::uint8_t>& bytes, const std::string& name)
{
    bytes.insert(bytes.end(), name.begin(), name.end());
    PutWord(bytes, 0);
}

std::string RequireName(const std::string& written)
{
    if (written.empty() || !std::all_of(written.begin(), written.end(), IsNameCharacter))
        throw SourceError("\"" + written + "\" is no name (letters, digits and _)");
    return written;
}

std::vector<std::string> SplitOperands(const std::string& text)
{
    std::vector<std::string> operands;
    if (Trim(text).empty())
        return operands;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        operands.push_back(Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            return operands;
        start = comma + 1;
    }
}

struct Resource {
    std::string name;
    std::string file;
    int line = 0;
    bool isStyle = false;
    std::vector<std::uint8_t> bytes;
    bool ended = false; // an END has been written; nothing may follow it
};

// The size a resource must exceed to be run: a style's header, a sub-program's signature and
// one word more (a sub-program of a lone END is refused when it is called).
std::size_t SmallestRefusedSize(const Resource& resource)
{
    return resource.isStyle ? skinned::kStyleHeaderSize : skinned::kSubProgramSignatureSize + 2;
}

void AssembleInstruction(Resource& resource, const Mnemonic& mnemonic, const std::vector<std::string>& operands)
{
    if (resource.ended)
        throw SourceError("END must be the last instruction of " + resource.name);
    if (operands.size() < mnemonic.operands.size())
        throw SourceError(std::string(mnemonic.name) + " is missing an operand (it takes " +
                          std::to_string(mnemonic.operands.size()) + ")");
    if (operands.size() > mnemonic.operands.size())
        throw SourceError(std::string(mnemonic.name) + " takes " + std::to_string(mnemonic.operands.size()) +
                          " operands, not " + std::to_string(operands.size()));
    std::vector<std::uint8_t>& bytes = resource.bytes;
    PutWord(bytes, mnemonic.opcode);
    for (std::size_t i = 0; i < operands.size(); ++i) {
        const std::string& written = operands[i];
        if (written.empty())
            throw SourceError(std::string(mnemonic.name) + " is missing an operand");
        switch (mnemonic.operands[i]) {
        case Operand::Word:
            PutWord(bytes, ParseWord(written));
            break;
        case Operand::Byte: {
            const std::optional<long long> value = ParseNumber(written);
            if (!value)
                throw SourceError("operand " + written + " must be a number 0 to 255");
            PutWord(bytes, static_cast<std::uint16_t>(RequireInRange(*value, 0, 255, written)));
            break;
        }
        case Operand::Name:
            PutName(bytes, RequireName(written));
            break;
        case Operand::Callee:
            if (const std::optional<long long> id = ParseNumber(written)) {
                // Larger numbers would be read as the start of a name.
                PutWord(bytes, static_cast<std::uint16_t>(RequireInRange(*id, 1, 255, written)));
            } else {
                // The reader takes a first word up to 255, or one followed by a zero word, for a
                // resource number: a name of one or two characters would be read so.
                if (RequireName(written).size() < 3)
                    throw SourceError("a called name has at least 3 characters: " + written);
                PutName(bytes, written);
            }
            break;
        }
    }
    if (mnemonic.opcode == skinned::kEnd)
        resource.ended = true;
}

void Finish(const Resource& resource)
{
    if (resource.bytes.size() <= SmallestRefusedSize(resource))
        throw SourceError((resource.isStyle ? "style " : "sub-program ") + resource.name +
                          " is too short to be run: it needs at least one instruction" +
                          (resource.isStyle ? "" : " besides END"));
}

// Reads one source into `resources`.
void AssembleFile(const std::string& path, std::vector<Resource>& resources)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail("cannot read " + path);
    std::string line;
    int lineNumber = 0;
    std::optional<std::size_t> current;
    auto where = [&](int number) { return path + ":" + std::to_string(number) + ": error: "; };
    // A resource found too short is reported at its own first line.
    auto finish = [&] {
        const int here = lineNumber;
        lineNumber = resources[*current].line;
        Finish(resources[*current]);
        lineNumber = here;
    };
    try {
        while (std::getline(in, line)) {
            ++lineNumber;
            const std::string text = Trim(line.substr(0, line.find('#')));
            if (text.empty())
                continue;
            const std::size_t space = text.find_first_of(" \t");
            const std::string word = text.substr(0, space);
            const std::string rest = space == std::string::npos ? std::string() : Trim(text.substr(space));
            if (word == "STYLE" || word == "SUB") {
                if (current)
                    finish();
                Resource resource;
                resource.file = path;
                resource.line = lineNumber;
                resource.isStyle = word == "STYLE";
                const std::size_t nameEnd = rest.find_first_of(" \t");
                resource.name = RequireName(rest.substr(0, nameEnd));
                const std::string header = nameEnd == std::string::npos ? std::string() : Trim(rest.substr(nameEnd));
                if (resource.isStyle) {
                    const std::vector<std::string> fields = SplitOperands(header);
                    if (fields.size() != 7)
                        throw SourceError("STYLE takes a name and 7 header fields (states, width, height, left, "
                                          "top, right, bottom margin)");
                    resource.bytes.assign(skinned::kStyleSignature,
                                          skinned::kStyleSignature + skinned::kStyleSignatureSize);
                    for (const std::string& field : fields) {
                        if (field.empty())
                            throw SourceError("STYLE is missing a header field");
                        PutWord(resource.bytes, ParseWord(field));
                    }
                } else {
                    if (!header.empty())
                        throw SourceError("SUB takes only a name");
                    resource.bytes.assign(skinned::kSubProgramSignature,
                                          skinned::kSubProgramSignature + skinned::kSubProgramSignatureSize);
                }
                for (const Resource& known : resources) {
                    if (Upper(known.name) == Upper(resource.name))
                        throw SourceError(resource.name + " is defined already at " + known.file + ":" +
                                          std::to_string(known.line));
                }
                resources.push_back(std::move(resource));
                current = resources.size() - 1;
                continue;
            }
            const auto mnemonic =
                std::find_if(Mnemonics().begin(), Mnemonics().end(), [&](const Mnemonic& m) { return word == m.name; });
            if (mnemonic == Mnemonics().end())
                throw SourceError("unknown mnemonic " + word);
            if (!current)
                throw SourceError(word + " before the first STYLE or SUB");
            AssembleInstruction(resources[*current], *mnemonic, SplitOperands(rest));
        }
        if (current)
            finish();
    } catch (const SourceError& error) {
        std::fprintf(stderr, "%s%s\n", where(lineNumber).c_str(), error.what());
        std::exit(1);
    }
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            Fail("cannot write " + temporary.string());
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure)
        Fail("cannot write " + path.string());
}

}

namespace {

int Run(int argc, char** argv)
{
    std::filesystem::path output;
    std::string scriptName;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option.rfind("--", 0) != 0) {
            sources.push_back(option);
            continue;
        }
        if (i + 1 >= argc)
            Fail("missing value after " + option);
        if (option == "--output")
            output = argv[++i];
        else if (option == "--script")
            scriptName = argv[++i];
        else
            Fail("unknown option " + option);
    }
    if (output.empty() || scriptName.empty() || sources.empty())
        Fail("usage: AssembleControlStyles --output <folder> --script <file.rc> <source.ctl>...");

    std::vector<Resource> resources;
    for (const std::string& source : sources)
        AssembleFile(source, resources);
    std::sort(resources.begin(), resources.end(), [](const Resource& a, const Resource& b) { return a.name < b.name; });

    std::error_code failure;
    std::filesystem::create_directories(output, failure);
    if (failure)
        Fail("cannot make " + output.string());
    std::string script = "// Made by AssembleControlStyles from the control-style sources; not to be edited.\n";
    for (const Resource& resource : resources) {
        const std::string file = resource.name + ".style";
        WriteFile(output / file, std::string(resource.bytes.begin(), resource.bytes.end()));
        script += resource.name + " STYLE \"" + file + "\"\n";
    }
    WriteFile(output / scriptName, script);
    return 0;
}

}

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

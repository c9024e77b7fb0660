// Writes what the program builds from its list of resource symbols (a line "<kind> <number>
// <name> [loaded]" per symbol, '#' starts a comment line; the mark is the resource compiler's).
// The kinds menu, cursor, icon, bitmap, toolbar and picture name resources that the code loads by number
// alone: they are checked here but give neither constants nor tables.
//   --identifiers: the header of identifier constants ("ID_...", "IDD_...", "IDS_...");
//   --tables: the command, dialog and string symbol tables with their two sorted indexes.
// Usage: GenerateResourceSymbols --identifiers|--tables <symbols.txt> <output.h>
// The output is rewritten only when its contents change, so that its dependants are rebuilt
// only then.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "GenerateResourceSymbols: %s\n", message.c_str());
    std::exit(1);
}

struct Symbol {
    long number = 0;
    std::string name;
};

struct Table {
    const char* kind;     // the kind column of the list
    const char* variable; // the stem of the generated arrays
    bool ascending;       // the list gives the table in ascending order of number
    bool generated;       // the kind gives constants and a symbol table
    std::vector<Symbol> symbols;
};

bool IsSymbolName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Only these prefixes become constants: the dialog results IDOK to IDCONTINUE are the message
// box's own values, declared with it.
bool HasIdentifierConstant(const std::string& name)
{
    return name.rfind("ID_", 0) == 0 || name.rfind("IDD_", 0) == 0 || name.rfind("IDS_", 0) == 0;
}

std::vector<Table> ReadSymbols(const std::string& path)
{
    std::vector<Table> tables = {
        {"command", "Command", false, true, {}}, {"dialog", "Dialog", true, true, {}},
        {"string", "String", true, true, {}},    {"menu", "", true, false, {}},
        {"cursor", "", true, false, {}},         {"icon", "", true, false, {}},
        {"bitmap", "", true, false, {}},         {"toolbar", "", true, false, {}},
        {"picture", "", true, false, {}},
    };
    std::ifstream in(path);
    if (!in)
        Fail("cannot read " + path);
    std::string line;
    int lineNumber = 0;
    std::map<std::string, std::string> constantKinds; // one constant per name over all tables
    std::vector<std::set<long>> numbers(tables.size());
    std::vector<std::set<std::string>> names(tables.size());
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string kind;
        std::string numberText;
        std::string name;
        std::string mark;
        std::string extra;
        if (!(fields >> kind >> numberText >> name) || ((fields >> mark) && mark != "loaded") || (fields >> extra))
            Fail(where + "expected \"<kind> <number> <name> [loaded]\"");
        const auto table = std::find_if(tables.begin(), tables.end(), [&](const Table& t) { return kind == t.kind; });
        if (table == tables.end())
            Fail(where + "unknown kind \"" + kind + "\"");
        const auto index = static_cast<std::size_t>(table - tables.begin());
        errno = 0;
        char* end = nullptr;
        const long number = std::strtol(numberText.c_str(), &end, 10);
        if (errno != 0 || *end != '\0' || end == numberText.c_str() || number < INT32_MIN || number > INT32_MAX)
            Fail(where + "\"" + numberText + "\" is not a signed 32-bit number");
        // 0 is what a name lookup answers for a missing name.
        if (number == 0)
            Fail(where + "no symbol may have the number 0");
        if (!IsSymbolName(name))
            Fail(where + "\"" + name + "\" is not a symbol name");
        if (!numbers[index].insert(number).second)
            Fail(where + "the number " + numberText + " stands twice among the " + kind + " symbols");
        if (!names[index].insert(name).second)
            Fail(where + "the name " + name + " stands twice among the " + kind + " symbols");
        if (table->generated && HasIdentifierConstant(name)) {
            const auto [other, added] = constantKinds.emplace(name, kind);
            if (!added)
                Fail(where + "the name " + name + " stands among the " + other->second + " symbols too");
        }
        if (table->ascending && !table->symbols.empty() && table->symbols.back().number >= number)
            Fail(where + "the " + kind + " symbols must ascend by number");
        table->symbols.push_back({number, name});
    }
    return tables;
}

void WriteIfChanged(const std::string& path, const std::string& text)
{
    {
        std::ifstream old(path, std::ios::binary);
        if (old) {
            std::ostringstream content;
            content << old.rdbuf();
            if (content.str() == text)
                return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        Fail("cannot write " + path);
}

std::string Identifiers(const std::vector<Table>& tables)
{
    std::string text =
        "#pragma once\n"
        "// Generated from platform/resources/ResourceSymbols.txt: the numbers of the program's commands,\n"
        "// dialogs and strings.\n"
        "#include \"platform/base/Types.h\"\n";
    for (const Table& table : tables) {
        if (!table.generated)
            continue;
        text += "\n// The " + std::string(table.kind) + " symbols.\n";
        for (const Symbol& symbol : table.symbols) {
            if (HasIdentifierConstant(symbol.name))
                text += "inline constexpr UINT " + symbol.name + " = " + std::to_string(symbol.number) + ";\n";
        }
    }
    return text;
}

void AppendIndex(std::string& text, const std::vector<std::size_t>& order)
{
    text += "    {{";
    for (std::size_t i = 0; i < order.size(); ++i)
        text += (i % 16 == 0 ? "\n        " : " ") + std::to_string(order[i]) + ",";
    text += "\n    }},\n    " + std::to_string(order.size()) + ",\n";
}

std::string Tables(const std::vector<Table>& tables)
{
    std::string text =
        "#pragma once\n"
        "// Generated from platform/resources/ResourceSymbols.txt: the records of the three symbol tables\n"
        "// in table order, each with its positions sorted by number and by name. A record with an\n"
        "// identifier constant is written with that constant and its spelling, so that the two cannot\n"
        "// differ.\n"
        "#include \"app/tables/ResourceSymbolTable.h\"\n"
        "#include \"platform/resources/ResourceIdentifiers.h\"\n"
        "\n"
        "#define QV_RESOURCE_SYMBOL(identifier) ResourceSymbol{identifier, #identifier}\n"
        "\n"
        "namespace resource_symbol_data {\n";
    for (const Table& table : tables) {
        if (!table.generated)
            continue;
        const std::vector<Symbol>& symbols = table.symbols;
        const std::string count = std::to_string(symbols.size());
        text += "\ninline constexpr std::array<ResourceSymbol, " + count + "> k" + table.variable + "Records = {{\n";
        for (const Symbol& symbol : symbols) {
            if (HasIdentifierConstant(symbol.name))
                text += "    QV_RESOURCE_SYMBOL(" + symbol.name + "),\n";
            else
                text += "    ResourceSymbol{" + std::to_string(symbol.number) + ", \"" + symbol.name + "\"},\n";
        }
        text += "}};\n";
        std::vector<std::size_t> byNumber(symbols.size());
        std::vector<std::size_t> byName(symbols.size());
        for (std::size_t i = 0; i < symbols.size(); ++i)
            byNumber[i] = byName[i] = i;
        // The list holds no repeated key, so plain sorts give the indexes.
        std::sort(byNumber.begin(), byNumber.end(),
                  [&](std::size_t a, std::size_t b) { return symbols[a].number < symbols[b].number; });
        std::sort(byName.begin(), byName.end(),
                  [&](std::size_t a, std::size_t b) { return symbols[a].name < symbols[b].name; });
        text += "\ninline constexpr ResourceSymbolIndexes<" + count + "> k" + table.variable + "Indexes = {\n";
        AppendIndex(text, byNumber);
        AppendIndex(text, byName);
        text += "};\n";
    }
    text += "\n}\n\n#undef QV_RESOURCE_SYMBOL\n";
    return text;
}

}

int main(int argc, char** argv)
{
    if (argc != 4)
        Fail("usage: GenerateResourceSymbols --identifiers|--tables <symbols.txt> <output.h>");
    const std::string mode = argv[1];
    const std::vector<Table> tables = ReadSymbols(argv[2]);
    if (mode == "--identifiers")
        WriteIfChanged(argv[3], Identifiers(tables));
    else if (mode == "--tables")
        WriteIfChanged(argv[3], Tables(tables));
    else
        Fail("unknown mode " + mode);
    return 0;
}

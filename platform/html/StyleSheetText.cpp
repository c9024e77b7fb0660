/*
 * Rewrites style-sheet text in two independent passes, each a single scan from left to right that
 * builds a new string. One replaces import rules with the fetched sheets, recursing into each of
 * them; the other collects constants and substitutes them. Both first offer the current position
 * to CopyCommentOrString, so an '@' inside a comment or a quoted string is never taken for a rule.
 * The constants live in the caller's map, so definitions from one sheet stay available to the
 * sheets processed after it.
 */
#include "platform/html/StyleSheetText.h"

#include "platform/html/PageUrl.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace platform::html {

namespace {

// The outermost sheet is read at depth 0, so imports are followed from depths 0 to 7; a sheet read
// at depth 8 has its own import rules removed without a fetch.
constexpr int kMaxImportDepth = 8;

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\f") - first + 1);
}

// Setting bit 0x20 maps 'A' (0x41) to 'a' (0x61). This is no general case folding, but it suffices
// for comparing names with the lower-case rule words used here.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

// Copies a comment or a quoted string starting at `i` to `out`; false when `i` starts neither.
bool CopyCommentOrString(std::string_view text, std::size_t& i, std::string& out)
{
    if (text.substr(i, 2) == "/*") {
        // An unclosed comment runs to the end of the text.
        const std::size_t end = text.find("*/", i + 2);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end + 2;
        out.append(text.substr(i, stop - i));
        i = stop;
        return true;
    }
    if (text[i] == '"' || text[i] == '\'') {
        const char quote = text[i];
        std::size_t j = i + 1;
        // A backslash skips the character after it, so an escaped quote does not end the string. A
        // line break does, which confines an unclosed quote to its own line. The skip can carry
        // `j` past the end, hence the clamp below.
        while (j < text.size() && text[j] != quote && text[j] != '\n')
            j += text[j] == '\\' ? 2 : 1;
        const std::size_t stop = std::min(j + 1, text.size());
        out.append(text.substr(i, stop - i));
        i = stop;
        return true;
    }
    return false;
}

// The URL of an "@import" rule's text (between "@import" and ";").
std::string ImportTarget(std::string_view rule)
{
    // For `url("a.css") print` the parentheses are taken off first, then the quotes, which gives
    // `a.css`; text after the target is not part of the result. An unclosed parenthesis or quote
    // takes the rest of the rule.
    rule = Trim(rule);
    if (rule.substr(0, 4) == "url(") {
        const std::size_t close = rule.find(')');
        rule = Trim(rule.substr(4, close == std::string_view::npos ? std::string_view::npos : close - 4));
    }
    if (!rule.empty() && (rule.front() == '"' || rule.front() == '\'')) {
        const std::size_t close = rule.find(rule.front(), 1);
        return std::string(rule.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    return std::string(rule.substr(0, rule.find_first_of(" \t\r\n")));
}

// What one inlining has taken so far: the chain of sheets that leads to the one being read,
// and the bytes inlined.
struct ImportWalk {
    std::vector<std::string> chain;
    std::size_t inlined = 0;
};

std::string InlineImportsAt(std::string_view sheet, const std::string& url, const StyleSheetFetch& fetch, int depth,
                            ImportWalk& walk)
{
    std::string out;
    std::size_t i = 0;
    while (i < sheet.size()) {
        if (CopyCommentOrString(sheet, i, out))
            continue;
        // The character after the word is checked too, so that a longer name such as "@imports" is
        // not read as an import.
        if (sheet[i] == '@' && EqualsIgnoringCase(sheet.substr(i + 1, 6), "import") &&
            (i + 7 >= sheet.size() || !IsNameCharacter(sheet[i + 7]))) {
            // Without a semicolon the search gives npos and the rule extends to the end of the
            // sheet. The position moves past the rule before any check, so a refused import
            // disappears from the output.
            const std::size_t end = std::min(sheet.find(';', i), sheet.size());
            const std::string target = ResolveUrl(url, ImportTarget(sheet.substr(i + 7, end - i - 7)));
            i = std::min(end + 1, sheet.size());
            if (depth >= kMaxImportDepth || target.empty())
                continue;
            // Only the sheets currently being read are on the chain, as each is popped when it is
            // done. Two siblings may therefore both import the same sheet, and its bytes then
            // count twice.
            if (std::find(walk.chain.begin(), walk.chain.end(), target) != walk.chain.end()) {
                std::fprintf(stderr, "HTML engine: the import of %s inside itself is refused\n", target.c_str());
                continue;
            }
            const std::optional<std::string> imported = fetch(target);
            if (!imported)
                continue;
            if (walk.inlined + imported->size() > kMaxInlinedSheetBytes) {
                std::fprintf(stderr, "HTML engine: the import of %s is refused: the sheet would pass %zu bytes\n",
                             target.c_str(), kMaxInlinedSheetBytes);
                continue;
            }
            walk.inlined += imported->size();
            walk.chain.push_back(target);
            // The imported sheet's own URL is passed down, so its relative imports resolve against
            // it and not against the importing sheet. The line break keeps its last characters
            // apart from what follows.
            out += InlineImportsAt(*imported, target, fetch, depth + 1, walk) + "\n";
            walk.chain.pop_back();
            continue;
        }
        out += sheet[i++];
    }
    return out;
}

constexpr std::array kCssAtRules = {"import",  "media",     "font-face", "page",
                                    "charset", "keyframes", "namespace", "supports"};

}

std::string InlineImports(std::string_view sheet, const std::string& url, const StyleSheetFetch& fetch)
{
    ImportWalk walk;
    // The outermost sheet goes on the chain and into the byte count as well, so an import leading
    // back to it is refused.
    walk.chain.push_back(url);
    walk.inlined = sheet.size();
    return InlineImportsAt(sheet, url, fetch, 0, walk);
}

std::string ApplyStyleConstants(std::string_view sheet, std::map<std::string, std::string>& constants)
{
    std::string out;
    std::size_t i = 0;
    while (i < sheet.size()) {
        if (CopyCommentOrString(sheet, i, out))
            continue;
        if (sheet[i] != '@') {
            out += sheet[i++];
            continue;
        }
        std::size_t end = i + 1;
        while (end < sheet.size() && IsNameCharacter(sheet[end]))
            ++end;
        const std::string name(sheet.substr(i + 1, end - i - 1));
        if (name == "const") {
            // The rule is removed even when it has no colon or no name; only a complete one is
            // stored, and a repeated name replaces the earlier value from here on.
            const std::size_t stop = std::min(sheet.find(';', end), sheet.size());
            const std::string_view rule = sheet.substr(end, stop - end);
            const std::size_t colon = rule.find(':');
            if (colon != std::string_view::npos) {
                const std::string_view constant = Trim(rule.substr(0, colon));
                if (!constant.empty())
                    constants[std::string(constant)] = std::string(Trim(rule.substr(colon + 1)));
            }
            i = std::min(stop + 1, sheet.size());
            continue;
        }
        // A lone '@' and the listed CSS rules are copied through; any other name must be a
        // constant.
        if (name.empty() || std::any_of(kCssAtRules.begin(), kCssAtRules.end(),
                                        [&](const char* rule) { return EqualsIgnoringCase(name, rule); })) {
            out.append(sheet.substr(i, end - i));
            i = end;
            continue;
        }
        if (const auto found = constants.find(name); found != constants.end()) {
            out += found->second;
            i = end;
            continue;
        }
        // An unknown constant: the declaration is invalid and goes, from its start in what was
        // written to its end in what is left.
        const std::size_t start = out.find_last_of("{;");
        // With W unknown, "p{color:red;width:@W;top:1px}" has "p{color:red;width:" written so far,
        // which is cut back to "p{color:red;". Reading resumes at "top:1px}". A closing brace is
        // not skipped, so the block still ends.
        out.resize(start == std::string::npos ? 0 : start + 1);
        i = std::min(sheet.find_first_of(";}", end), sheet.size());
        if (i < sheet.size() && sheet[i] == ';')
            ++i;
    }
    return out;
}

}

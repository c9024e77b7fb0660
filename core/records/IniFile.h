#pragma once
// Reader of the program's extended INI texts: sections, key "=" value entries, nested groups
// in braces, multi-line lists, raw text blocks, "#" comments and quoted values with
// backslash escapes. A whole text held in memory is parsed into a tree of nodes after its
// checksum and signature trailer has been checked. Read only.
#include "core/records/TextTrailer.h"

#include <cstdint>
#include <string>
#include <string_view>

// Result codes beyond the trailer's (TextTrailer.h). Syntax failures add the low 24 bits of
// the line counter to their base.
inline constexpr std::int32_t kIniOutOfMemory = static_cast<std::int32_t>(0x80000003u);
inline constexpr std::int32_t kIniNotFound = static_cast<std::int32_t>(0x80000004u);
inline constexpr std::int32_t kIniBadNode = static_cast<std::int32_t>(0x80000006u);
inline constexpr std::uint32_t kIniSyntaxError = 0x90000000u;      // stray "=", "{", text after a brace, bad "[...]"
inline constexpr std::uint32_t kIniNestedSection = 0xA0000000u;    // section header below the top level
inline constexpr std::uint32_t kIniDuplicateName = 0xB0000000u;
inline constexpr std::uint32_t kIniUnbalancedBrace = 0xC0000000u;  // "}" with no group open in a section
inline constexpr std::uint32_t kIniOpenQuote = 0xD0000000u;
inline constexpr std::uint32_t kIniUnexpectedEnd = 0xE0000000u;    // also plain lines outside any section

inline constexpr std::uint32_t kIniKindContainer = 0;
inline constexpr std::uint32_t kIniKindValue = 1;
inline constexpr std::uint32_t kIniKindList = 2;

class IniFile {
public:
    // What callers hold: the header of a tree or one of its nodes. The marker tells which.
    struct Block {
        std::uint32_t marker = 0;
    };
    struct Node;

    IniFile();
    virtual ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Starts over with an empty root. 0, or kIniOutOfMemory.
    std::int32_t Reset();
    void Clear();

    // Checks the trailer, then adds the text's entries under `target`: null for this object's
    // root, a header for that header's root, or a node used as the top level. Returns 0, 2 or
    // 3 (no checksum, checksum verified, checksum and signature verified) or a failure code;
    // entries added before a syntax failure stay.
    std::int32_t Parse(std::string_view text, const TextSignatureVerifier& verifier, Block* target = nullptr);

    // Looks among the direct children of `container` (null: the root) for a value or list with
    // exactly `name`. Each out may be null. A list is its texts, each NUL-terminated, and one
    // more NUL; `valueSize` counts every terminator.
    std::int32_t GetValue(const Block* container, std::string_view name, std::uint32_t* kind, const char** value,
                          std::uint32_t* valueSize, std::uint32_t* line) const;

    // The root of this object's tree, or null when there is none.
    Block* GetRoot();

    // Undoes the quoting of one name, value or list line: escapes resolved, quote characters
    // removed, blanks outside quotes trimmed.
    static std::string UnquoteValue(std::string_view text);

    class TextReader;

private:
    struct Header;
    Header* m_header = nullptr;
};

#include "core/records/IniFile.h"

#include <functional>
#include <new>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t MakeMarker(const char (&text)[5])
{
    // The four bytes spell the text in memory order.
    return std::uint32_t{static_cast<std::uint8_t>(text[0])} | std::uint32_t{static_cast<std::uint8_t>(text[1])} << 8 |
           std::uint32_t{static_cast<std::uint8_t>(text[2])} << 16 | std::uint32_t{static_cast<std::uint8_t>(text[3])} << 24;
}

constexpr std::uint32_t kHeaderMarker = MakeMarker("INIF");
constexpr std::uint32_t kNodeMarker = MakeMarker("ININ");
constexpr std::uint32_t kSectionMarker = MakeMarker("INIS");

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool OnlyBlanks(std::string_view text)
{
    for (const char c : text)
        if (!IsBlank(c))
            return false;
    return true;
}

std::int32_t SyntaxCode(std::uint32_t base, std::uint32_t line)
{
    return static_cast<std::int32_t>(base + (line & 0x00FFFFFFu));
}

// Position of the first "=" outside quotes, npos when there is none; `open` tells whether a
// quote was left open.
std::size_t FindEquals(std::string_view line, bool& open)
{
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '=' && !quoted) {
            open = false;
            return i;
        }
    }
    open = quoted;
    return std::string_view::npos;
}

bool QuoteOpen(std::string_view line)
{
    bool open = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '"')
            quoted = !quoted;
    }
    open = quoted;
    return open;
}

}

struct IniFile::Node : IniFile::Block {
    std::uint32_t kind = kIniKindContainer;
    std::string name;
    std::uint32_t valueSize = 0;
    std::uint32_t line = 0;
    bool valueOwned = false;
    std::string value;          // Values and lists, with every terminator.
    Node* firstChild = nullptr; // Owned.
    Node* parent = nullptr;
    Node* next = nullptr;       // Owned by the parent, in file order.
};

struct IniFile::Header : IniFile::Block {
    Node root;
};

class IniFile::TextReader {
public:
    explicit TextReader(std::string_view text) : m_text(text)
    {
        if (m_text.size() >= 3 && m_text.substr(0, 3) == "\xEF\xBB\xBF")
            m_text.remove_prefix(3);
    }

    // The next line with comments, leading and trailing blanks removed (or, in raw mode, as it
    // stands), or nothing at the end of the text.
    std::optional<std::string> ReadLine(bool raw)
    {
        if (m_position >= m_text.size())
            return std::nullopt;
        std::size_t end = m_position;
        while (end < m_text.size() && m_text[end] != '\n' && m_text[end] != '\r')
            ++end;
        const std::string_view line = m_text.substr(m_position, end - m_position);
        if (end < m_text.size() && m_text[end] == '\r' && end + 1 < m_text.size() && m_text[end + 1] == '\n')
            m_position = end + 2;
        else
            m_position = end + 1;
        if (raw)
            return std::string(line);

        std::string out;
        std::size_t i = 0;
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        bool quoted = false;
        for (; i < line.size(); ++i) {
            const char c = line[i];
            if (!quoted && c == '#')
                break;
            if (c == '\\') {
                out += c;
                if (i + 1 < line.size())
                    out += line[++i];
                // A backslash outside quotes carries on as a quoted part would.
                quoted = true;
                continue;
            }
            if (c == '"') {
                out += c;
                if (quoted) {
                    quoted = false;
                    while (i + 1 < line.size() && IsBlank(line[i + 1]))
                        ++i;
                } else {
                    quoted = true;
                }
                continue;
            }
            out += c;
        }
        while (!out.empty() && IsBlank(out.back()))
            out.pop_back();
        return out;
    }

private:
    std::string_view m_text;
    std::size_t m_position = 0;
};

std::string IniFile::UnquoteValue(std::string_view text)
{
    std::string out;
    std::size_t keep = 0; // Characters before this stay when trailing blanks are cut.
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool quoted = false;
    while (i < text.size()) {
        const char c = text[i++];
        if (!quoted) {
            if (c == '"')
                quoted = true;
            else
                out += c;
            continue;
        }
        if (c == '"') {
            quoted = false;
            keep = out.size();
            continue;
        }
        if (c != '\\' || i >= text.size()) {
            out += c;
            keep = out.size();
            continue;
        }
        const char e = text[i++];
        switch (e) {
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'v': out += '\v'; break;
        case 'x': {
            // Ends when the value reaches 16 or more, or at the first non-hex character, which
            // is kept as the next character of the text.
            unsigned value = 0;
            while (i < text.size() && value < 16) {
                const char h = text[i];
                unsigned digit = 0;
                if (h >= '0' && h <= '9')
                    digit = static_cast<unsigned>(h - '0');
                else if (h >= 'a' && h <= 'f')
                    digit = static_cast<unsigned>(h - 'a' + 10);
                else if (h >= 'A' && h <= 'F')
                    digit = static_cast<unsigned>(h - 'A' + 10);
                else
                    break;
                value = value * 16 + digit;
                ++i;
            }
            out += static_cast<char>(value & 0xFF);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned value = static_cast<unsigned>(e - '0');
                while (i < text.size() && text[i] >= '0' && text[i] <= '7')
                    value = (value * 8 + static_cast<unsigned>(text[i++] - '0')) & 0xFFFFu;
                out += static_cast<char>(value & 0xFF);
            } else {
                out += e;
            }
            break;
        }
        keep = out.size();
    }
    while (out.size() > keep && IsBlank(out.back()))
        out.pop_back();
    return out;
}

IniFile::IniFile()
{
    Reset();
}

IniFile::~IniFile()
{
    Clear();
}

void IniFile::Clear()
{
    if (m_header == nullptr)
        return;
    if (m_header->marker != kHeaderMarker) {
        m_header = nullptr;
        return;
    }
    // Children before their container, without recursion: groups may nest deeply.
    Node* node = m_header->root.firstChild;
    m_header->root.firstChild = nullptr;
    while (node != nullptr) {
        if (node->firstChild != nullptr) {
            Node* child = node->firstChild;
            node->firstChild = nullptr;
            child->parent = node;
            node = child;
            continue;
        }
        Node* next = node->next;
        Node* parent = node->parent;
        delete node;
        if (next != nullptr)
            node = next;
        else if (parent != nullptr && parent != &m_header->root)
            node = parent;
        else
            node = nullptr;
    }
    delete m_header;
    m_header = nullptr;
}

std::int32_t IniFile::Reset()
{
    Clear();
    m_header = new (std::nothrow) Header;
    if (m_header == nullptr)
        return kIniOutOfMemory;
    m_header->marker = kHeaderMarker;
    m_header->root.marker = kNodeMarker;
    return 0;
}

IniFile::Block* IniFile::GetRoot()
{
    return m_header == nullptr ? nullptr : &m_header->root;
}

std::int32_t IniFile::GetValue(const Block* container, std::string_view name, std::uint32_t* kind, const char** value,
                               std::uint32_t* valueSize, std::uint32_t* line) const
{
    if (container == nullptr) {
        if (m_header == nullptr)
            return kIniBadNode;
        container = m_header;
    }
    const Node* parent = nullptr;
    if (container->marker == kHeaderMarker)
        parent = &static_cast<const Header*>(container)->root;
    else if (container->marker == kNodeMarker || container->marker == kSectionMarker)
        parent = static_cast<const Node*>(container);
    else
        return kIniBadNode;
    for (const Node* child = parent->firstChild; child != nullptr; child = child->next) {
        if (child->kind == kIniKindContainer || child->name != name)
            continue;
        if (kind != nullptr)
            *kind = child->kind;
        if (value != nullptr)
            *value = child->value.data();
        if (valueSize != nullptr)
            *valueSize = child->valueSize;
        if (line != nullptr)
            *line = child->line;
        return 0;
    }
    return kIniNotFound;
}

namespace {

using Node = IniFile::Node;

bool HasChild(const Node* container, std::string_view name)
{
    for (const Node* child = container->firstChild; child != nullptr; child = child->next)
        if (child->name == name)
            return true;
    return false;
}

void Append(Node* container, Node* node)
{
    node->parent = container;
    Node** slot = &container->firstChild;
    while (*slot != nullptr)
        slot = &(*slot)->next;
    *slot = node;
}

void DeleteTree(Node* node)
{
    // Same order as IniFile::Clear, for a subtree that has been unlinked.
    Node* current = node;
    while (current != nullptr) {
        if (current->firstChild != nullptr) {
            Node* child = current->firstChild;
            current->firstChild = nullptr;
            current = child;
            continue;
        }
        Node* next = current == node ? nullptr : current->next;
        Node* parent = current == node ? nullptr : current->parent;
        delete current;
        current = next != nullptr ? next : parent;
    }
}

std::string ListValue(const std::vector<std::string>& lines)
{
    std::string value;
    for (const std::string& line : lines) {
        value += line;
        value += '\0';
    }
    value += '\0';
    return value;
}

}

std::int32_t IniFile::Parse(std::string_view text, const TextSignatureVerifier& verifier, Block* target)
{
    Node* top = nullptr;
    if (target == nullptr) {
        if (m_header == nullptr) {
            if (Reset() != 0)
                return kIniOutOfMemory;
        }
        top = &m_header->root;
    } else if (target->marker == kHeaderMarker) {
        top = &static_cast<Header*>(target)->root;
    } else if (target->marker == kNodeMarker || target->marker == kSectionMarker) {
        top = static_cast<Node*>(target);
    } else {
        return kIniBadNode;
    }

    const std::int32_t trailer = CheckTextTrailer(text, verifier);
    if (trailer < 0)
        return trailer;

    enum class State { Entry, AwaitValue, AfterBrace, BraceList, Raw, SectionList };

    try {
        TextReader reader(text);
        std::uint32_t counter = 1;
        Node* container = top;
        Node* level = top;
        State state = State::Entry;
        std::string key;
        std::uint32_t keyLine = 0;
        std::vector<std::string> lines;

        auto newNode = [](std::uint32_t marker, std::uint32_t kind, std::string name, std::uint32_t line) {
            auto* node = new Node;
            node->marker = marker;
            node->kind = kind;
            node->name = std::move(name);
            node->line = line;
            return node;
        };
        auto appendValue = [&](std::uint32_t kind, std::string value) -> std::int32_t {
            if (HasChild(container, key))
                return SyntaxCode(kIniDuplicateName, keyLine);
            Node* node = newNode(kNodeMarker, kind, key, keyLine);
            node->valueSize = static_cast<std::uint32_t>(value.size());
            node->value = std::move(value);
            Append(container, node);
            return 0;
        };
        // Where a closed group or a replaced container leaves the parser.
        auto levelAbove = [&](Node* node) { return node == top || node->parent == nullptr ? top : node->parent; };
        auto finishSectionList = [&]() {
            Node* old = container;
            Node* list = newNode(kNodeMarker, kIniKindList, old->name, old->line);
            list->value = ListValue(lines);
            list->valueSize = static_cast<std::uint32_t>(list->value.size());
            list->parent = old->parent;
            Node** slot = &old->parent->firstChild;
            while (*slot != old)
                slot = &(*slot)->next;
            list->next = old->next;
            *slot = list;
            old->next = nullptr;
            DeleteTree(old);
            container = list->parent;
            level = levelAbove(container);
            lines.clear();
        };
        // Handles a value part after "=" (state Entry or AwaitValue).
        auto handleValuePart = [&](std::string_view part) -> std::int32_t {
            if (part.starts_with("[[")) {
                if (!OnlyBlanks(part.substr(2)))
                    return SyntaxCode(kIniSyntaxError, counter);
                lines.clear();
                state = State::Raw;
                return 0;
            }
            if (part.starts_with('{')) {
                if (!OnlyBlanks(part.substr(1)))
                    return SyntaxCode(kIniSyntaxError, counter);
                state = State::AfterBrace;
                return 0;
            }
            if (QuoteOpen(part))
                return SyntaxCode(kIniOpenQuote, counter);
            state = State::Entry;
            key = UnquoteValue(key);
            std::string value = UnquoteValue(part);
            value += '\0';
            return appendValue(kIniKindValue, std::move(value));
        };
        std::function<std::int32_t(const std::string&)> handleEntry = [&](const std::string& line) -> std::int32_t {
            if (line.starts_with('[')) {
                if (level != top)
                    return SyntaxCode(kIniNestedSection, counter);
                if (line.size() < 2 || line.back() != ']')
                    return SyntaxCode(kIniSyntaxError, counter);
                std::string name = UnquoteValue(std::string_view(line).substr(1, line.size() - 2));
                if (HasChild(top, name))
                    return SyntaxCode(kIniDuplicateName, counter);
                Node* section = newNode(kSectionMarker, kIniKindContainer, std::move(name), counter);
                Append(top, section);
                container = section;
                return 0;
            }
            if (line.starts_with('}')) {
                if (!OnlyBlanks(std::string_view(line).substr(1)))
                    return SyntaxCode(kIniSyntaxError, counter);
                if (level == top && container->marker == kSectionMarker)
                    return SyntaxCode(kIniUnbalancedBrace, counter);
                container = level;
                level = levelAbove(container);
                return 0;
            }
            if (line.starts_with('=') || line.starts_with('{'))
                return SyntaxCode(kIniSyntaxError, counter);
            bool open = false;
            const std::size_t equals = FindEquals(line, open);
            if (open)
                return SyntaxCode(kIniOpenQuote, counter);
            if (equals == std::string::npos) {
                if (container == top)
                    return SyntaxCode(kIniUnexpectedEnd, counter);
                lines.clear();
                lines.push_back(UnquoteValue(line));
                state = State::SectionList;
                return 0;
            }
            key = line.substr(0, equals);
            keyLine = counter;
            std::string_view part = std::string_view(line).substr(equals + 1);
            while (!part.empty() && IsBlank(part.front()))
                part.remove_prefix(1);
            if (part.empty()) {
                state = State::AwaitValue;
                return 0;
            }
            return handleValuePart(part);
        };

        for (;;) {
            std::optional<std::string> read = reader.ReadLine(state == State::Raw);
            if (!read)
                break;
            ++counter;
            const std::string& line = *read;
            std::int32_t result = 0;
            switch (state) {
            case State::Entry:
                if (!line.empty())
                    result = handleEntry(line);
                break;
            case State::AwaitValue:
                if (!line.empty())
                    result = handleValuePart(line);
                break;
            case State::AfterBrace: {
                if (line.empty())
                    break;
                bool open = false;
                if (FindEquals(line, open) != std::string::npos) {
                    key = UnquoteValue(key);
                    if (HasChild(container, key)) {
                        result = SyntaxCode(kIniDuplicateName, keyLine);
                        break;
                    }
                    Node* group = newNode(kNodeMarker, kIniKindContainer, key, keyLine);
                    Append(container, group);
                    level = container;
                    container = group;
                    state = State::Entry;
                    result = handleEntry(line);
                } else if (line == "}") {
                    key = UnquoteValue(key);
                    state = State::Entry;
                    result = appendValue(kIniKindList, std::string(2, '\0'));
                } else {
                    lines.clear();
                    lines.push_back(UnquoteValue(line));
                    state = State::BraceList;
                }
                break;
            }
            case State::BraceList:
                if (line.empty())
                    break;
                if (line == "}") {
                    key = UnquoteValue(key);
                    state = State::Entry;
                    result = appendValue(kIniKindList, ListValue(lines));
                } else {
                    lines.push_back(UnquoteValue(line));
                }
                break;
            case State::Raw: {
                std::string_view trimmed = line;
                while (!trimmed.empty() && IsBlank(trimmed.front()))
                    trimmed.remove_prefix(1);
                if (trimmed == "]]") {
                    key = UnquoteValue(key);
                    state = State::Entry;
                    std::string value;
                    for (const std::string& rawLine : lines) {
                        value += rawLine;
                        value += '\0';
                    }
                    value += '\0';
                    result = appendValue(kIniKindList, std::move(value));
                } else {
                    lines.push_back(line);
                }
                break;
            }
            case State::SectionList:
                if (line.empty())
                    break;
                if (line.starts_with('[')) {
                    finishSectionList();
                    state = State::Entry;
                    result = handleEntry(line);
                } else {
                    lines.push_back(UnquoteValue(line));
                }
                break;
            }
            if (result != 0)
                return result;
        }
        if (state == State::SectionList) {
            finishSectionList();
            state = State::Entry;
        }
        if (state != State::Entry || level != top)
            return SyntaxCode(kIniUnexpectedEnd, counter);
        return trailer;
    } catch (const std::bad_alloc&) {
        return kIniOutOfMemory;
    }
}

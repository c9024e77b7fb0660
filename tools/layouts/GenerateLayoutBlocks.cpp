// Build-time generator of the stored layouts the program carries in its own data: reads a table
// of layouts (screens, split trees, view cells) and writes each block of it in the stored layout
// form, either as constant byte arrays with one accessor per block, or as the raw bytes of the
// table's one block (for the program's data pack).
//
//   qv_generate_layout_blocks <table> <output.cpp>
//   qv_generate_layout_blocks --binary <table> <output>
//
// The table is line-based; `#` starts a comment, indentation gives the nesting:
//
//   block <AccessorName>                 one byte array; its layouts follow, back to back
//   layout ver <7|8> [uid-padding <byte>]    the fixed-field form of version 7 or 8
//   layout LAY <version> reader <oldest> [uid-padding <byte>]   the record form (version 10 on)
//     name <text up to the end of the line> | name "<text>"
//     uid <text>
//     screen [monitor <column> <row>] [aspect <x> <y>] [place <left> <top> <width> <height>] [kind <k>]
//       segment [id <n>] [grid <columns> <rows>] [columns-at <x1/x2/...>] [rows-at <y1/y2/...>]
//               [split <x> <y>] [link <id>] [group <index> <part>] [orientation <o>] [column-major <m>]
//               [step1 <mode> <multiplier>] [step2 <mode> <multiplier>]
//         view [cell <column> <row> | cells <columns> <rows>] [pinned <p>] [orientation <o>]
//              [slot <content kind>] [display <mode>]
//
// What a line leaves out keeps the record's initial value, with three exceptions:
// - a layout whose segments give no id numbers them from 1 breadth first over its screens in
//   order (the root, its children row by row, then theirs); either every segment or none gives one;
// - a child segment without `split` ends where its place in its parent's grid ends: at the
//   parent's `columns-at` and `rows-at` boundaries (columns - 1 and rows - 1 values) or, without
//   them, at k / columns and k / rows; the last column and row end at 1.0;
// - `cells` stands for the pane's columns x rows cells, row by row, each with the line's values.
// A quoted name is taken between its quotes, blanks included; the record form may store several
// names one after the other (a reader keeps the last), the fixed form stores exactly one. The UID
// buffer is 256 bytes: the text, its terminating zero, then the padding byte (0 unless given).
// Version 7 stores no content kind, so its views keep slot 0. Errors name the line and leave the
// exit status 1 and write nothing; the output depends only on the table.
#include "core/records/CRLTBuffer.h"
#include "workspace/layouts/LayoutRecordTags.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "GenerateLayoutBlocks: %s\n", message.c_str());
    std::exit(1);
}

// One line of the table with the lines indented below it.
struct Item {
    int line = 0;
    int indent = 0;
    std::string keyword;
    std::vector<std::string> words;
    std::string rest; // the text after the keyword, for names
    std::vector<Item> children;
};

[[noreturn]] void FailAt(const Item& item, const std::string& message)
{
    Fail("line " + std::to_string(item.line) + ": " + message);
}

std::vector<Item> ReadTable(const char* path)
{
    std::ifstream in(path);
    if (!in)
        Fail(std::string("cannot open ") + path);
    std::vector<Item> roots;
    std::vector<Item*> open; // the chain of items the next line may nest in
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (const std::size_t hash = text.find('#'); hash != std::string::npos)
            text.erase(hash);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
            text.pop_back();
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        if (text.find('\t') != std::string::npos)
            Fail("line " + std::to_string(number) + ": tabs do not count as indentation");
        Item item;
        item.line = number;
        item.indent = static_cast<int>(first);
        std::istringstream words(text.substr(first));
        words >> item.keyword;
        for (std::string word; words >> word;)
            item.words.push_back(word);
        const std::size_t restStart = text.find_first_not_of(' ', first + item.keyword.size());
        item.rest = restStart == std::string::npos ? std::string() : text.substr(restStart);
        while (!open.empty() && open.back()->indent >= item.indent)
            open.pop_back();
        std::vector<Item>& siblings = open.empty() ? roots : open.back()->children;
        siblings.push_back(std::move(item));
        open.push_back(&siblings.back());
    }
    return roots;
}

// The words of an item as keyed values: `key v1 v2 ...`, each key with a fixed count of values.
class Options {
public:
    Options(const Item& item, std::size_t firstWord, std::vector<std::pair<std::string, int>> keys) : m_item(item)
    {
        for (std::size_t i = firstWord; i < item.words.size();) {
            const std::string& key = item.words[i];
            int count = -1;
            for (const auto& [name, values] : keys) {
                if (name == key)
                    count = values;
            }
            if (count < 0)
                FailAt(item, "unknown key '" + key + "'");
            if (i + 1 + static_cast<std::size_t>(count) > item.words.size())
                FailAt(item, "'" + key + "' needs " + std::to_string(count) + " values");
            if (m_values.count(key) != 0)
                FailAt(item, "'" + key + "' given twice");
            m_values[key] = std::vector<std::string>(item.words.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                     item.words.begin() + static_cast<std::ptrdiff_t>(i + 1 + count));
            i += 1 + static_cast<std::size_t>(count);
        }
    }

    bool Has(const std::string& key) const { return m_values.count(key) != 0; }
    // The one value of `key` as written; empty when not given.
    std::string Text(const std::string& key) const
    {
        const auto found = m_values.find(key);
        return found == m_values.end() ? std::string() : found->second.front();
    }
    std::int32_t Int(const std::string& key, std::size_t index, std::int32_t fallback) const
    {
        const auto found = m_values.find(key);
        if (found == m_values.end())
            return fallback;
        const std::string& text = found->second[index];
        // Decimal, or hexadecimal after "0x": a leading zero is no octal prefix here, so that
        // "010" is ten as a reader of the table would take it.
        const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
        char* end = nullptr;
        const long long value = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
        if (end == text.c_str() || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
            FailAt(m_item, "'" + text + "' is no 32-bit integer");
        return static_cast<std::int32_t>(value);
    }
    double Real(const std::string& key, std::size_t index, double fallback) const
    {
        const auto found = m_values.find(key);
        if (found == m_values.end())
            return fallback;
        const std::string& text = found->second[index];
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0')
            FailAt(m_item, "'" + text + "' is no number");
        return value;
    }

private:
    const Item& m_item;
    std::map<std::string, std::vector<std::string>> m_values;
};

struct View {
    std::int32_t column = 0, row = 0, pinned = 0, orientation = 17, contentKind = 0, displayMode = 0;
};

struct Segment {
    std::int32_t id = 0, columns = 1, rows = 1; // id 0: none given
    double splitX = 1.0, splitY = 1.0;
    bool hasSplit = false;
    std::int32_t groupExtra = -1, groupIndex = -1, groupPart = -1, orientation = 17, columnMajor = 0;
    std::int32_t stepMode1 = 1, stepMultiplier1 = 1, stepMode2 = 0, stepMultiplier2 = 1;
    std::vector<View> views;
    std::vector<Segment> children;
};

struct Screen {
    std::int32_t monitorColumn = -1, monitorRow = -1, kind = 1;
    double aspectX = 1.0, aspectY = 1.0, left = 0.0, top = 0.0, width = 1.0, height = 1.0;
    std::unique_ptr<Segment> root;
};

struct Layout {
    bool recordForm = false; // "LAY" with nested records, else "ver" with fixed fields
    std::int32_t version = 0, oldestReader = 0;
    std::vector<std::string> names; // stored in this order; the fixed form holds one
    std::vector<std::uint8_t> uid; // 256 bytes
    std::vector<Screen> screens;
};

// One view line: one cell, or with `cells` the pane's whole grid of cells row by row.
void ParseViews(const Item& item, std::vector<View>& views)
{
    if (!item.children.empty())
        FailAt(item.children.front(), "a view holds nothing");
    const Options options(item, 0,
                          {{"cell", 2}, {"cells", 2}, {"pinned", 1}, {"orientation", 1}, {"slot", 1}, {"display", 1}});
    View view;
    view.column = options.Int("cell", 0, view.column);
    view.row = options.Int("cell", 1, view.row);
    view.pinned = options.Int("pinned", 0, view.pinned);
    view.orientation = options.Int("orientation", 0, view.orientation);
    view.contentKind = options.Int("slot", 0, view.contentKind);
    view.displayMode = options.Int("display", 0, view.displayMode);
    if (!options.Has("cells")) {
        views.push_back(view);
        return;
    }
    const std::int32_t columns = options.Int("cells", 0, 0);
    const std::int32_t rows = options.Int("cells", 1, 0);
    if (options.Has("cell"))
        FailAt(item, "a view line gives one cell or all cells");
    if (columns < 1 || rows < 1 || columns > 64 || rows > 64)
        FailAt(item, "a pane has 1 to 64 cells each way");
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            view.column = column;
            view.row = row;
            views.push_back(view);
        }
    }
}

// The `count` - 1 inner boundaries of a grid: given as "a/b/..." (ascending, between 0 and 1), or
// uniform; the last boundary is 1.0.
std::vector<double> Boundaries(const Item& item, const std::string& given, const std::string& key, std::int32_t count)
{
    std::vector<double> boundaries;
    if (given.empty()) {
        for (std::int32_t k = 1; k <= count; ++k)
            boundaries.push_back(k == count ? 1.0 : static_cast<double>(k) / count);
        return boundaries;
    }
    std::istringstream parts(given);
    for (std::string part; std::getline(parts, part, '/');) {
        char* end = nullptr;
        const double value = std::strtod(part.c_str(), &end);
        if (part.empty() || *end != '\0')
            FailAt(item, "'" + part + "' is no number");
        if (value <= (boundaries.empty() ? 0.0 : boundaries.back()) || value >= 1.0)
            FailAt(item, "'" + key + "' ascends strictly between 0 and 1");
        boundaries.push_back(value);
    }
    if (boundaries.size() + 1 != static_cast<std::size_t>(count))
        FailAt(item, "'" + key + "' gives " + std::to_string(count - 1) + " boundaries");
    boundaries.push_back(1.0);
    return boundaries;
}

Segment ParseSegment(const Item& item)
{
    const Options options(item, 0,
                          {{"id", 1},
                           {"grid", 2},
                           {"columns-at", 1},
                           {"rows-at", 1},
                           {"split", 2},
                           {"link", 1},
                           {"group", 2},
                           {"orientation", 1},
                           {"column-major", 1},
                           {"step1", 2},
                           {"step2", 2}});
    Segment segment;
    segment.id = options.Int("id", 0, 0);
    if (options.Int("id", 0, 1) <= 0)
        FailAt(item, "segment ids count from 1");
    segment.columns = options.Int("grid", 0, segment.columns);
    segment.rows = options.Int("grid", 1, segment.rows);
    segment.splitX = options.Real("split", 0, segment.splitX);
    segment.splitY = options.Real("split", 1, segment.splitY);
    segment.hasSplit = options.Has("split");
    segment.groupExtra = options.Int("link", 0, segment.groupExtra);
    segment.groupIndex = options.Int("group", 0, segment.groupIndex);
    segment.groupPart = options.Int("group", 1, segment.groupPart);
    segment.orientation = options.Int("orientation", 0, segment.orientation);
    segment.columnMajor = options.Int("column-major", 0, segment.columnMajor);
    segment.stepMode1 = options.Int("step1", 0, segment.stepMode1);
    segment.stepMultiplier1 = options.Int("step1", 1, segment.stepMultiplier1);
    segment.stepMode2 = options.Int("step2", 0, segment.stepMode2);
    segment.stepMultiplier2 = options.Int("step2", 1, segment.stepMultiplier2);
    for (const Item& child : item.children) {
        if (child.keyword == "view")
            ParseViews(child, segment.views);
        else if (child.keyword == "segment")
            segment.children.push_back(ParseSegment(child));
        else
            FailAt(child, "a segment holds views or segments, not '" + child.keyword + "'");
    }
    // A reader takes a node with neither as damaged, and sizes an inner node's grid by its children.
    if (segment.views.empty() == segment.children.empty())
        FailAt(item, "a segment holds either views or child segments");
    if (!segment.children.empty() &&
        segment.children.size() != static_cast<std::size_t>(segment.columns) * static_cast<std::size_t>(segment.rows))
        FailAt(item, "an inner segment holds columns x rows children");
    if ((options.Has("columns-at") || options.Has("rows-at")) && segment.children.empty())
        FailAt(item, "boundaries belong to a segment with child segments");
    if (!segment.children.empty()) {
        const std::vector<double> right = Boundaries(item, options.Text("columns-at"), "columns-at", segment.columns);
        const std::vector<double> bottom = Boundaries(item, options.Text("rows-at"), "rows-at", segment.rows);
        for (std::size_t i = 0; i < segment.children.size(); ++i) {
            Segment& child = segment.children[i];
            if (!child.hasSplit) {
                child.splitX = right[i % static_cast<std::size_t>(segment.columns)];
                child.splitY = bottom[i / static_cast<std::size_t>(segment.columns)];
            }
        }
    }
    return segment;
}

Screen ParseScreen(const Item& item)
{
    const Options options(item, 0, {{"monitor", 2}, {"aspect", 2}, {"place", 4}, {"kind", 1}});
    Screen screen;
    screen.monitorColumn = options.Int("monitor", 0, screen.monitorColumn);
    screen.monitorRow = options.Int("monitor", 1, screen.monitorRow);
    screen.aspectX = options.Real("aspect", 0, screen.aspectX);
    screen.aspectY = options.Real("aspect", 1, screen.aspectY);
    screen.left = options.Real("place", 0, screen.left);
    screen.top = options.Real("place", 1, screen.top);
    screen.width = options.Real("place", 2, screen.width);
    screen.height = options.Real("place", 3, screen.height);
    screen.kind = options.Int("kind", 0, screen.kind);
    for (const Item& child : item.children) {
        if (child.keyword != "segment")
            FailAt(child, "a screen holds one segment, not '" + child.keyword + "'");
        if (screen.root)
            FailAt(child, "a screen holds one root segment");
        screen.root = std::make_unique<Segment>(ParseSegment(child));
    }
    // Kind 2 is a monitor without a working area: it has a tree exactly when it is not 2.
    if ((screen.kind == 2) == static_cast<bool>(screen.root))
        FailAt(item, screen.kind == 2 ? "a screen of kind 2 holds no segment" : "the screen needs its root segment");
    return screen;
}

// Segment ids: as given, or, when the layout gives none, breadth first over its screens in order.
void NumberSegments(const Item& item, Layout& layout)
{
    // Each screen's tree breadth first (the walk appends the children of what it visits), the
    // screens one after the other.
    std::vector<Segment*> order;
    for (Screen& screen : layout.screens) {
        if (!screen.root)
            continue;
        const std::size_t first = order.size();
        order.push_back(screen.root.get());
        for (std::size_t i = first; i < order.size(); ++i) {
            for (Segment& child : order[i]->children)
                order.push_back(&child);
        }
    }
    const auto withId = static_cast<std::size_t>(
        std::count_if(order.begin(), order.end(), [](const Segment* segment) { return segment->id != 0; }));
    if (withId == order.size())
        return;
    if (withId != 0)
        FailAt(item, "give every segment its id, or none to number them breadth first");
    std::int32_t next = 0;
    for (Segment* segment : order)
        segment->id = ++next;
}

void CheckNoContentKind(const Item& item, const Layout& layout)
{
    std::vector<const Segment*> pending;
    for (const Screen& screen : layout.screens) {
        if (screen.root)
            pending.push_back(screen.root.get());
    }
    while (!pending.empty()) {
        const Segment* segment = pending.back();
        pending.pop_back();
        for (const View& view : segment->views) {
            if (view.contentKind != 0)
                FailAt(item, "version 7 stores no content kind");
        }
        for (const Segment& child : segment->children)
            pending.push_back(&child);
    }
}

Layout ParseLayout(const Item& item)
{
    if (item.words.size() < 2)
        FailAt(item, "a layout names its form and version");
    Layout layout;
    const std::string& form = item.words[0];
    layout.recordForm = form == "LAY";
    if (!layout.recordForm && form != "ver")
        FailAt(item, "the form is 'ver' or 'LAY'");
    // The version is the word right after the form; the keyed values follow it.
    const Options keys(item, 2, {{"reader", 1}, {"uid-padding", 1}});
    char* end = nullptr;
    layout.version = static_cast<std::int32_t>(std::strtol(item.words[1].c_str(), &end, 10));
    if (*end != '\0')
        FailAt(item, "'" + item.words[1] + "' is no version");
    if (layout.recordForm) {
        if (layout.version < 10)
            FailAt(item, "the record form starts with version 10");
        layout.oldestReader = keys.Int("reader", 0, 10);
    } else if (layout.version != 7 && layout.version != 8) {
        FailAt(item, "the fixed-field form is written in versions 7 and 8 only");
    }
    const std::int32_t padding = keys.Int("uid-padding", 0, 0);
    if (padding < 0 || padding > 255)
        FailAt(item, "the UID padding is one byte");
    layout.uid.assign(256, static_cast<std::uint8_t>(padding));
    bool haveUid = false;
    for (const Item& child : item.children) {
        if (child.keyword == "name") {
            std::string name = child.rest;
            if (!name.empty() && name.front() == '"') {
                if (name.size() < 2 || name.back() != '"')
                    FailAt(child, "a quoted name ends with its quote");
                name = name.substr(1, name.size() - 2);
            }
            for (const char c : name) {
                if (static_cast<unsigned char>(c) > 0x7F)
                    FailAt(child, "names are ASCII");
            }
            if (!layout.recordForm && !layout.names.empty())
                FailAt(child, "the fixed-field form stores one name");
            layout.names.push_back(std::move(name));
        } else if (child.keyword == "uid") {
            if (child.words.size() != 1 || child.words[0].size() >= 256)
                FailAt(child, "one UID of at most 255 characters");
            std::memcpy(layout.uid.data(), child.words[0].data(), child.words[0].size());
            layout.uid[child.words[0].size()] = 0;
            haveUid = true;
        } else if (child.keyword == "screen") {
            layout.screens.push_back(ParseScreen(child));
        } else {
            FailAt(child, "a layout holds its name, UID and screens, not '" + child.keyword + "'");
        }
    }
    if (layout.names.empty() || !haveUid || layout.screens.empty())
        FailAt(item, "a layout needs its name, its UID and a screen");
    NumberSegments(item, layout);
    if (layout.version == 7) {
        CheckNoContentKind(item, layout);
    }
    return layout;
}

// --- The fixed-field form ------------------------------------------------------------------------

class Bytes {
public:
    void Int(std::int32_t value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    void Real(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    void Raw(const void* data, std::size_t count)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + count);
    }
    std::vector<std::uint8_t>& Get() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Versions 7 and 8: the view's orientation, the segment's link, no record lengths and no segment
// orientation; version 8 adds the view's content kind.
void WriteFixed(Bytes& out, const View& view, std::int32_t version)
{
    out.Int(view.orientation);
    out.Int(view.column);
    out.Int(view.row);
    out.Int(view.pinned);
    if (version >= 8)
        out.Int(view.contentKind);
}

void WriteFixed(Bytes& out, const Segment& segment, std::int32_t version)
{
    out.Int(segment.groupExtra);
    out.Int(segment.groupIndex);
    out.Int(segment.groupPart);
    out.Int(segment.id);
    out.Int(segment.columns);
    out.Int(segment.rows);
    out.Real(segment.splitX);
    out.Real(segment.splitY);
    out.Int(segment.columnMajor);
    out.Int(segment.stepMode1);
    out.Int(segment.stepMultiplier1);
    out.Int(segment.stepMode2);
    out.Int(segment.stepMultiplier2);
    out.Int(static_cast<std::int32_t>(segment.views.size()));
    for (const View& view : segment.views)
        WriteFixed(out, view, version);
    out.Int(static_cast<std::int32_t>(segment.children.size()));
    for (const Segment& child : segment.children)
        WriteFixed(out, child, version);
}

void WriteFixed(Bytes& out, const Layout& layout)
{
    out.Raw("ver", 3);
    out.Int(layout.version);
    out.Raw(layout.uid.data(), layout.uid.size());
    const std::string& name = layout.names.front();
    out.Int(static_cast<std::int32_t>(name.size() + 1));
    for (const char c : name + '\0') {
        out.Raw(&c, 1);
        out.Raw("", 1); // the high byte of an ASCII UTF-16 unit
    }
    out.Int(static_cast<std::int32_t>(layout.screens.size()));
    for (const Screen& screen : layout.screens) {
        out.Int(screen.monitorColumn);
        out.Int(screen.monitorRow);
        for (const double real : {screen.aspectX, screen.aspectY, screen.left, screen.top, screen.width, screen.height})
            out.Real(real);
        out.Int(screen.kind);
        if (screen.root)
            WriteFixed(out, *screen.root, layout.version);
    }
}

// --- The record form -----------------------------------------------------------------------------

namespace tag = Layouts::tag;

std::unique_ptr<CRLTBuffer> Checked(std::unique_ptr<CRLTBuffer> record)
{
    if (record->HasError())
        Fail("a record could not be built");
    return record;
}

template <typename T>
void AddValue(CRLTBufferList& list, T value, std::uint32_t tagValue)
{
    list.push_back(Checked(std::make_unique<CRLTBuffer>(value, tagValue)));
}

std::unique_ptr<CRLTBuffer> ToRecord(const View& view)
{
    CRLTBufferList children;
    AddValue(children, view.displayMode, tag::kDisplayMode);
    AddValue(children, view.contentKind, tag::kContentKind);
    AddValue(children, view.pinned, tag::kPinned);
    AddValue(children, view.orientation, tag::kOrientation);
    AddValue(children, view.column, tag::kColumn);
    AddValue(children, view.row, tag::kRow);
    return Checked(std::make_unique<CRLTBuffer>(children, tag::kView));
}

std::unique_ptr<CRLTBuffer> ToRecord(const Segment& segment)
{
    CRLTBufferList children;
    AddValue(children, segment.id, tag::kId);
    AddValue(children, segment.columns, tag::kColumns);
    AddValue(children, segment.rows, tag::kRows);
    AddValue(children, segment.splitX, tag::kSplitX);
    AddValue(children, segment.splitY, tag::kSplitY);
    AddValue(children, segment.orientation, tag::kOrientation);
    AddValue(children, segment.columnMajor, tag::kColumnMajor);
    AddValue(children, segment.stepMode1, tag::kStepMode1);
    AddValue(children, segment.stepMultiplier1, tag::kStepMultiplier1);
    AddValue(children, segment.stepMode2, tag::kStepMode2);
    AddValue(children, segment.stepMultiplier2, tag::kStepMultiplier2);
    AddValue(children, segment.groupExtra, tag::kGroupExtra);
    AddValue(children, segment.groupIndex, tag::kGroupIndex);
    AddValue(children, segment.groupPart, tag::kGroupPart);
    for (const View& view : segment.views)
        children.push_back(ToRecord(view));
    for (const Segment& child : segment.children)
        children.push_back(ToRecord(child));
    return Checked(std::make_unique<CRLTBuffer>(children, tag::kSegment));
}

std::unique_ptr<CRLTBuffer> ToRecord(const Screen& screen)
{
    CRLTBufferList children;
    AddValue(children, screen.monitorColumn, tag::kMonitorColumn);
    AddValue(children, screen.monitorRow, tag::kMonitorRow);
    AddValue(children, screen.kind, tag::kKind);
    std::uint32_t placeTag = tag::kAspectX;
    for (const double real : {screen.aspectX, screen.aspectY, screen.left, screen.top, screen.width, screen.height})
        AddValue(children, real, placeTag++);
    if (screen.root)
        children.push_back(ToRecord(*screen.root));
    return Checked(std::make_unique<CRLTBuffer>(children, tag::kScreen));
}

void WriteRecordForm(Bytes& out, const Layout& layout)
{
    CRLTBufferList children;
    children.push_back(Checked(std::make_unique<CRLTBuffer>(layout.uid.data(), 256u, tag::kUid)));
    for (const std::string& name : layout.names)
        children.push_back(Checked(std::make_unique<CRLTBuffer>(std::wstring(name.begin(), name.end()), tag::kName)));
    for (const Screen& screen : layout.screens)
        children.push_back(ToRecord(screen));
    CRLTBuffer record(children, tag::kLayout);
    constexpr std::uint32_t kHeaderSize = 15;
    const std::uint64_t total = record.GetTotalSize() + kHeaderSize;
    if (record.HasError() || total > INT32_MAX)
        Fail("the layout \"" + layout.names.back() + "\" could not be built");
    out.Raw("LAY", 3);
    out.Int(layout.version);
    out.Int(layout.oldestReader);
    out.Int(static_cast<std::int32_t>(total));
    std::vector<std::uint8_t>& bytes = out.Get();
    const std::size_t start = bytes.size();
    bytes.resize(start + (total - kHeaderSize));
    std::uint8_t* cursor = bytes.data() + start;
    auto remaining = static_cast<std::uint32_t>(total - kHeaderSize);
    if (!record.Write(cursor, remaining) || remaining != 0)
        Fail("the layout \"" + layout.names.back() + "\" could not be written");
}

// --- Output --------------------------------------------------------------------------------------

struct Block {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::string SourceOf(const std::vector<Block>& blocks)
{
    std::ostringstream out;
    out << "// Written by the layout block generator from its table; do not edit.\n"
        << "#include \"frames/main/BuiltInLayoutData.h\"\n\n"
        << "namespace {\n\n";
    for (const Block& block : blocks) {
        out << "constexpr std::uint8_t k" << block.name << "[" << block.bytes.size() << "] = {";
        for (std::size_t i = 0; i < block.bytes.size(); ++i) {
            if (i % 16 == 0)
                out << "\n   ";
            char hex[8];
            std::snprintf(hex, sizeof hex, " 0x%02X,", block.bytes[i]);
            out << hex;
        }
        out << "\n};\n\n";
    }
    out << "}\n";
    for (const Block& block : blocks) {
        out << "\nstd::span<const std::uint8_t> frames::" << block.name << "()\n{\n    return k" << block.name
            << ";\n}\n";
    }
    return out.str();
}

}

int main(int argc, char** argv)
{
    const bool binary = argc == 4 && std::strcmp(argv[1], "--binary") == 0;
    if (argc != 3 && !binary)
        Fail("usage: qv_generate_layout_blocks [--binary] <table> <output>");
    const char* tablePath = argv[binary ? 2 : 1];
    const char* outputPath = argv[binary ? 3 : 2];
    std::vector<Block> blocks;
    for (const Item& item : ReadTable(tablePath)) {
        if (item.keyword != "block" || item.words.size() != 1)
            FailAt(item, "the table is made of 'block <AccessorName>' lines with their layouts");
        Bytes bytes;
        for (const Item& child : item.children) {
            if (child.keyword != "layout")
                FailAt(child, "a block holds layouts, not '" + child.keyword + "'");
            const Layout layout = ParseLayout(child);
            if (layout.recordForm)
                WriteRecordForm(bytes, layout);
            else
                WriteFixed(bytes, layout);
        }
        if (bytes.Get().empty())
            FailAt(item, "the block holds no layout");
        blocks.push_back({item.words[0], std::move(bytes.Get())});
    }
    if (binary && blocks.size() != 1)
        Fail("the binary output holds one block; the table has " + std::to_string(blocks.size()));
    const std::string output =
        binary ? std::string(blocks.front().bytes.begin(), blocks.front().bytes.end()) : SourceOf(blocks);
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    if (!out.write(output.data(), static_cast<std::streamsize>(output.size())) || !out.flush())
        Fail(std::string("cannot write ") + outputPath);
    return 0;
}

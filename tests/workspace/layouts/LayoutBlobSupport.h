#pragma once
// Test support for the stored layout form: a writer of the older fixed-field blobs (versions 5
// to 9, which the program only reads), blobs around hand-made record trees, a sample layout that
// sets every stored field away from its initial value, and a field-by-field comparison.
#include "core/records/CRLTBuffer.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace layoutblob {

// --- Bytes ------------------------------------------------------------------------------------

inline void PutInt(std::vector<std::uint8_t>& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

inline void PutDouble(std::vector<std::uint8_t>& out, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// The `width` low bytes of `value` at `offset`, little-endian.
inline void PatchField(std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t width, std::uint32_t value)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint32_t FieldAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= std::uint32_t{bytes[offset + i]} << (8 * i);
    return value;
}

inline void PatchInt(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value)
{
    PatchField(bytes, offset, 4, static_cast<std::uint32_t>(value));
}

inline std::int32_t IntAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<std::int32_t>(FieldAt(bytes, offset, 4));
}

// --- The fixed-field form ---------------------------------------------------------------------

struct FixedBlob {
    std::vector<std::uint8_t> bytes;
    std::size_t nameLengthField = 0;       // offset of N
    std::vector<std::size_t> lengthFields; // offsets of the total and record lengths (version 9)
    std::size_t totalLengthField = 0;      // version 9 only
};

// Writes a layout in the fixed-field form of `version` (5 to 9), with a "ver" header or, for
// `lay`, a "LAY" one (oldest reader 9). `extraRecordBytes` pads every version 9 record behind
// its known fields, as a newer writer would.
class FixedBlobWriter {
public:
    explicit FixedBlobWriter(std::int32_t version, bool lay = false, std::size_t extraRecordBytes = 0)
        : m_version(version), m_lay(lay), m_extra(extraRecordBytes)
    {
    }

    FixedBlob Write(const Layouts::LAYOUTINFO& layout)
    {
        FixedBlob blob;
        m_blob = &blob;
        std::vector<std::uint8_t>& out = blob.bytes;
        out.insert(out.end(), m_lay ? "LAY" : "ver", (m_lay ? "LAY" : "ver") + 3);
        PutInt(out, m_version);
        if (m_lay)
            PutInt(out, 9);
        if (m_version >= 9) {
            blob.totalLengthField = out.size();
            blob.lengthFields.push_back(out.size());
            PutInt(out, 0);
        }
        Layouts::LAYOUTINFO::Uid uid{};
        if (layout.uid)
            uid = *layout.uid;
        out.insert(out.end(), uid.begin(), uid.end());
        blob.nameLengthField = out.size();
        PutInt(out, static_cast<std::int32_t>(layout.name.size() + 1));
        for (const wchar_t c : layout.name + L'\0') {
            out.push_back(static_cast<std::uint8_t>(c & 0xFF));
            out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
        }
        PutInt(out, static_cast<std::int32_t>(layout.screens.size()));
        for (const auto& screen : layout.screens)
            WriteScreen(*screen);
        if (m_version >= 9)
            PatchInt(out, blob.totalLengthField, static_cast<std::int32_t>(out.size()));
        m_blob = nullptr;
        return blob;
    }

private:
    std::size_t Begin()
    {
        if (m_version < 9)
            return 0;
        const std::size_t start = m_blob->bytes.size();
        m_blob->lengthFields.push_back(start);
        PutInt(m_blob->bytes, 0);
        return start;
    }
    void End(std::size_t start)
    {
        if (m_version < 9)
            return;
        m_blob->bytes.insert(m_blob->bytes.end(), m_extra, std::uint8_t{0xEE});
        PatchInt(m_blob->bytes, start, static_cast<std::int32_t>(m_blob->bytes.size() - start));
    }
    void WriteView(const Layouts::VIEW& view)
    {
        std::vector<std::uint8_t>& out = m_blob->bytes;
        const std::size_t start = Begin();
        if (m_version >= 7)
            PutInt(out, view.orientation);
        PutInt(out, view.column);
        PutInt(out, view.row);
        PutInt(out, view.pinned);
        if (m_version >= 8)
            PutInt(out, view.contentKind);
        End(start);
    }
    void WriteSegment(const Layouts::SEGMENT& segment)
    {
        std::vector<std::uint8_t>& out = m_blob->bytes;
        const std::size_t start = Begin();
        if (m_version >= 6)
            PutInt(out, segment.groupExtra);
        for (const std::int32_t value :
             {segment.groupIndex, segment.groupPart, segment.id, segment.columns, segment.rows})
            PutInt(out, value);
        PutDouble(out, segment.splitX);
        PutDouble(out, segment.splitY);
        for (const std::int32_t value : {segment.columnMajor, segment.stepMode1, segment.stepMultiplier1,
                                         segment.stepMode2, segment.stepMultiplier2})
            PutInt(out, value);
        PutInt(out, static_cast<std::int32_t>(segment.views.size()));
        for (const auto& view : segment.views)
            WriteView(*view);
        PutInt(out, static_cast<std::int32_t>(segment.children.size()));
        for (const auto& child : segment.children)
            WriteSegment(*child);
        if (m_version >= 9)
            PutInt(out, segment.orientation);
        End(start);
    }
    void WriteScreen(const Layouts::SCREEN& screen)
    {
        std::vector<std::uint8_t>& out = m_blob->bytes;
        const std::size_t start = Begin();
        PutInt(out, screen.monitorColumn);
        PutInt(out, screen.monitorRow);
        for (const double value :
             {screen.aspectX, screen.aspectY, screen.left, screen.top, screen.width, screen.height})
            PutDouble(out, value);
        PutInt(out, screen.kind);
        if (screen.root)
            WriteSegment(*screen.root);
        End(start);
    }

    std::int32_t m_version;
    bool m_lay;
    std::size_t m_extra;
    FixedBlob* m_blob = nullptr;
};

// --- Hand-made record trees -------------------------------------------------------------------

inline std::unique_ptr<CRLTBuffer> IntRecord(std::uint32_t tag, std::int32_t value)
{
    return std::make_unique<CRLTBuffer>(value, tag);
}

inline std::unique_ptr<CRLTBuffer> DoubleRecord(std::uint32_t tag, double value)
{
    return std::make_unique<CRLTBuffer>(value, tag);
}

inline std::unique_ptr<CRLTBuffer> BytesRecord(std::uint32_t tag, const std::vector<std::uint8_t>& bytes)
{
    return std::make_unique<CRLTBuffer>(bytes.data(), static_cast<std::uint32_t>(bytes.size()), tag);
}

// A container of the records given, in order.
template <typename... Records>
std::unique_ptr<CRLTBuffer> Node(std::uint32_t tag, Records... records)
{
    CRLTBufferList children;
    (children.push_back(std::move(records)), ...);
    return std::make_unique<CRLTBuffer>(children, tag);
}

// A view, a leaf of one view, a screen of kind 1 with that leaf: the smallest valid parts.
inline std::unique_ptr<CRLTBuffer> ViewRecord(std::int32_t column = 0, std::int32_t row = 0)
{
    return Node(51, IntRecord(56, column), IntRecord(57, row));
}

inline std::unique_ptr<CRLTBuffer> LeafRecord()
{
    return Node(58, IntRecord(59, 1), ViewRecord());
}

inline std::unique_ptr<CRLTBuffer> ScreenRecord(std::int32_t kind = 1)
{
    if (kind == 2)
        return Node(72, IntRecord(73, 2));
    return Node(72, IntRecord(73, kind), LeafRecord());
}

inline std::vector<std::uint8_t> UidBytes(const std::string& text, std::size_t size = 256)
{
    std::vector<std::uint8_t> bytes(size, 0);
    std::memcpy(bytes.data(), text.data(), std::min(text.size(), size));
    return bytes;
}

// The blob of a record tree: tag, version, (for "LAY") the oldest reader, the total length, the
// record. A "ver" blob gets the same total as a "LAY" one, so 4 bytes of padding follow it.
inline std::vector<std::uint8_t> BlobOf(CRLTBuffer& record, const char* tag = "LAY", std::int32_t version = 11,
                                        std::int32_t oldestReader = 10)
{
    const bool lay = std::string(tag) == "LAY";
    std::vector<std::uint8_t> out(tag, tag + 3);
    PutInt(out, version);
    if (lay)
        PutInt(out, oldestReader);
    const auto total = static_cast<std::int32_t>(record.GetTotalSize() + 15);
    PutInt(out, total);
    const std::size_t start = out.size();
    out.resize(static_cast<std::size_t>(total));
    std::uint8_t* cursor = out.data() + start;
    auto remaining = static_cast<std::uint32_t>(out.size() - start);
    EXPECT_TRUE(record.Write(cursor, remaining));
    return out;
}

// --- Layouts ----------------------------------------------------------------------------------

inline std::unique_ptr<Layouts::LAYOUTINFO::Uid> MakeUid(const std::string& text)
{
    auto uid = std::make_unique<Layouts::LAYOUTINFO::Uid>();
    uid->fill(0);
    std::memcpy(uid->data(), text.data(), text.size());
    return uid;
}

inline std::unique_ptr<Layouts::VIEW> MakeView(std::int32_t column, std::int32_t row, std::int32_t seed)
{
    auto view = std::make_unique<Layouts::VIEW>();
    view->column = column;
    view->row = row;
    view->pinned = seed % 2;
    view->orientation = 17 + seed;
    view->contentKind = seed % 13;
    view->displayMode = 1 + seed % 3;
    return view;
}

// A leaf of columns x rows views stored row by row.
inline std::unique_ptr<Layouts::SEGMENT> MakeLeaf(std::int32_t& ids, std::int32_t columns, std::int32_t rows,
                                                  double splitX, double splitY)
{
    auto leaf = std::make_unique<Layouts::SEGMENT>();
    leaf->id = ++ids;
    leaf->splitX = splitX;
    leaf->splitY = splitY;
    leaf->groupIndex = ids % 3;
    leaf->groupPart = ids % 2;
    leaf->groupExtra = ids > 2 ? 2 : -1;
    leaf->orientation = 17 + ids;
    leaf->columnMajor = ids % 2;
    leaf->stepMode1 = ids % 3;
    leaf->stepMultiplier1 = ids;
    leaf->stepMode2 = 2;
    leaf->stepMultiplier2 = 10 + ids;
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column)
            leaf->views.push_back(MakeView(column, row, ids * 7 + row * columns + column));
    }
    return leaf;
}

inline std::unique_ptr<Layouts::SEGMENT> MakeInner(std::int32_t& ids, std::int32_t columns, std::int32_t rows,
                                                   double splitX, double splitY)
{
    auto inner = std::make_unique<Layouts::SEGMENT>();
    inner->id = ++ids;
    inner->columns = columns;
    inner->rows = rows;
    inner->splitX = splitX;
    inner->splitY = splitY;
    inner->stepMode1 = 0;
    inner->stepMultiplier1 = 0;
    return inner;
}

// Two screens: the main frame's with nested splits (two columns, the right one split in two rows,
// the lower of those in two columns again), and an extra frame's of one leaf; leaves of 1 to 4
// views; every stored field away from its initial value somewhere.
inline std::unique_ptr<Layouts::LAYOUTINFO> MakeSampleLayout()
{
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    layout->name = L"Two screens \u00e9\U0001F600";
    layout->uid = MakeUid("1.3.6.1.4.1.32473.2.5.10.424242");
    std::int32_t ids = 0;

    auto root = MakeInner(ids, 2, 1, 1.0, 1.0);
    root->children.push_back(MakeLeaf(ids, 2, 2, 0.375, 1.0));
    auto right = MakeInner(ids, 1, 2, 1.0, 1.0);
    right->children.push_back(MakeLeaf(ids, 1, 1, 1.0, 0.6125));
    auto lower = MakeInner(ids, 2, 1, 1.0, 1.0);
    lower->children.push_back(MakeLeaf(ids, 3, 1, 0.25, 1.0));
    lower->children.push_back(MakeLeaf(ids, 1, 2, 1.0, 1.0));
    right->children.push_back(std::move(lower));
    root->children.push_back(std::move(right));
    auto main = std::make_unique<Layouts::SCREEN>();
    main->kind = Layouts::SCREEN::kMainFrameKind;
    main->monitorColumn = 1;
    main->monitorRow = 1;
    main->aspectX = 1.0;
    main->aspectY = 0.5625;
    main->root = std::move(root);
    layout->screens.push_back(std::move(main));

    auto extra = std::make_unique<Layouts::SCREEN>();
    extra->kind = Layouts::SCREEN::kExtraFrameKind;
    extra->monitorColumn = 2;
    extra->monitorRow = 1;
    extra->aspectX = 0.8;
    extra->aspectY = 1.0;
    extra->left = 0.125;
    extra->top = 0.25;
    extra->width = 0.5;
    extra->height = 0.75;
    extra->root = MakeLeaf(ids, 2, 1, 1.0, 1.0);
    layout->screens.push_back(std::move(extra));
    return layout;
}

// --- Comparison -------------------------------------------------------------------------------

inline void ExpectSameView(const Layouts::VIEW& expected, const Layouts::VIEW& actual)
{
    EXPECT_EQ(actual.column, expected.column);
    EXPECT_EQ(actual.row, expected.row);
    EXPECT_EQ(actual.pinned, expected.pinned);
    EXPECT_EQ(actual.orientation, expected.orientation);
    EXPECT_EQ(actual.contentKind, expected.contentKind);
    EXPECT_EQ(actual.displayMode, expected.displayMode);
    EXPECT_EQ(actual.view, nullptr);
}

inline void ExpectSameSegment(const Layouts::SEGMENT& expected, const Layouts::SEGMENT& actual)
{
    SCOPED_TRACE("segment " + std::to_string(expected.id));
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.columns, expected.columns);
    EXPECT_EQ(actual.rows, expected.rows);
    EXPECT_EQ(actual.splitX, expected.splitX);
    EXPECT_EQ(actual.splitY, expected.splitY);
    EXPECT_EQ(actual.groupIndex, expected.groupIndex);
    EXPECT_EQ(actual.groupPart, expected.groupPart);
    EXPECT_EQ(actual.groupExtra, expected.groupExtra);
    EXPECT_EQ(actual.orientation, expected.orientation);
    EXPECT_EQ(actual.columnMajor, expected.columnMajor);
    EXPECT_EQ(actual.stepMode1, expected.stepMode1);
    EXPECT_EQ(actual.stepMultiplier1, expected.stepMultiplier1);
    EXPECT_EQ(actual.stepMode2, expected.stepMode2);
    EXPECT_EQ(actual.stepMultiplier2, expected.stepMultiplier2);
    // Run-time fields come out at their initial values.
    EXPECT_EQ(actual.paneId, -1);
    EXPECT_EQ(actual.rect, Layouts::RelativeRect{});
    EXPECT_EQ(actual.segment, nullptr);
    EXPECT_EQ(actual.pane, nullptr);
    ASSERT_EQ(actual.views.size(), expected.views.size());
    for (std::size_t i = 0; i < expected.views.size(); ++i)
        ExpectSameView(*expected.views[i], *actual.views[i]);
    ASSERT_EQ(actual.children.size(), expected.children.size());
    for (std::size_t i = 0; i < expected.children.size(); ++i)
        ExpectSameSegment(*expected.children[i], *actual.children[i]);
}

inline void ExpectSameScreen(const Layouts::SCREEN& expected, const Layouts::SCREEN& actual)
{
    EXPECT_EQ(actual.monitorColumn, expected.monitorColumn);
    EXPECT_EQ(actual.monitorRow, expected.monitorRow);
    EXPECT_EQ(actual.aspectX, expected.aspectX);
    EXPECT_EQ(actual.aspectY, expected.aspectY);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.workingArea, nullptr);
    EXPECT_EQ(actual.monitorRect.left, 0);
    EXPECT_EQ(actual.monitorRect.right, 0);
    ASSERT_EQ(actual.root != nullptr, expected.root != nullptr);
    if (expected.root)
        ExpectSameSegment(*expected.root, *actual.root);
}

inline void ExpectSameMonitorConfig(const CMonitorScreensConfig& expected, const CMonitorScreensConfig& actual)
{
    ASSERT_EQ(actual.monitors.size(), expected.monitors.size());
    for (std::size_t i = 0; i < expected.monitors.size(); ++i) {
        EXPECT_EQ(actual.monitors[i].rect.left, expected.monitors[i].rect.left);
        EXPECT_EQ(actual.monitors[i].rect.top, expected.monitors[i].rect.top);
        EXPECT_EQ(actual.monitors[i].rect.right, expected.monitors[i].rect.right);
        EXPECT_EQ(actual.monitors[i].rect.bottom, expected.monitors[i].rect.bottom);
        EXPECT_EQ(actual.monitors[i].inUse, expected.monitors[i].inUse);
    }
    EXPECT_EQ(actual.screenLists, expected.screenLists);
}

// Every stored field; `nameLength` is left to the caller (only the fixed-field form has it).
inline void ExpectSameLayout(const Layouts::LAYOUTINFO& expected, const Layouts::LAYOUTINFO& actual)
{
    EXPECT_TRUE(actual.IsValid());
    EXPECT_EQ(actual.name, expected.name);
    ASSERT_EQ(actual.uid != nullptr, expected.uid != nullptr);
    if (expected.uid) {
        EXPECT_EQ(*actual.uid, *expected.uid);
    }
    ASSERT_EQ(actual.screens.size(), expected.screens.size());
    for (std::size_t i = 0; i < expected.screens.size(); ++i) {
        SCOPED_TRACE("screen " + std::to_string(i));
        ExpectSameScreen(*expected.screens[i], *actual.screens[i]);
    }
    ASSERT_EQ(actual.monitorConfigs.size(), expected.monitorConfigs.size());
    for (std::size_t i = 0; i < expected.monitorConfigs.size(); ++i)
        ExpectSameMonitorConfig(expected.monitorConfigs[i], actual.monitorConfigs[i]);
    EXPECT_EQ(actual.segmentIdCounter, 0);
    EXPECT_EQ(actual.isDefault, 0);
    EXPECT_EQ(actual.hidden, 0);
    EXPECT_EQ(actual.number, -1);
    EXPECT_FALSE(actual.builtIn);
}

// Reads one blob from an exactly sized heap copy, so that the address sanitizer sees any read
// beyond it; answers the bytes taken.
struct ReadOutcome {
    bool error = false;
    bool valid = false;
    std::size_t taken = 0;
};

inline ReadOutcome ReadCopy(const std::uint8_t* bytes, std::size_t size, Layouts::LAYOUTINFO& layout)
{
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size]);
    if (size > 0)
        std::memcpy(copy.get(), bytes, size);
    ReadOutcome outcome;
    const std::uint8_t* end = layout.Read(copy.get(), size, outcome.error);
    EXPECT_GE(end, copy.get());
    EXPECT_LE(end, copy.get() + size);
    outcome.taken = static_cast<std::size_t>(end - copy.get());
    outcome.valid = layout.IsValid();
    return outcome;
}

inline ReadOutcome ReadCopy(const std::vector<std::uint8_t>& bytes, Layouts::LAYOUTINFO& layout)
{
    return ReadCopy(bytes.data(), bytes.size(), layout);
}

}

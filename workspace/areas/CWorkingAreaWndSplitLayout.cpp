// The shape of a working area kept from one run to the next: the layout tree with its splits and
// every pane's grid, as the binary value "Layout" under a key of the frame's choosing. Views are
// not kept; the panes come back empty.
//
// The value: version 1, the tag length 6 and the tag "LAYOUT", then one record per node in walk
// order (a stack from the root, the cells of a split node pushed row by row, so that its last
// cell comes next): the column splits and the row splits, each as a count and that many doubles,
// and for a node without splits the mark 1 and the pane's columns and rows. All numbers are
// little-endian.
#include "settings/Profile.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/LayoutByteReader.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kLayoutValue[] = L"Layout";
constexpr std::int32_t kLayoutVersion = 1;
constexpr std::array<char, 6> kLayoutTag{'L', 'A', 'Y', 'O', 'U', 'T'};
constexpr std::int32_t kLeafMark = 1;
// The largest grid a pane takes.
constexpr std::int32_t kMaxGridSide = 32;
// The shortest record a node can have: a leaf (no splits, the mark, columns and rows).
constexpr std::size_t kLeafRecordBytes = 5 * sizeof(std::int32_t);

// Appends the value's numbers, little-endian, to its bytes.
class LayoutByteSink {
public:
    void Int(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }
    void Double(double value) { Unsigned(std::bit_cast<std::uint64_t>(value), 8); }
    void Splits(const std::vector<double>& splits)
    {
        Int(static_cast<std::int32_t>(splits.size()));
        for (const double split : splits)
            Double(split);
    }
    void Tag() { m_bytes.insert(m_bytes.end(), kLayoutTag.begin(), kLayoutTag.end()); }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    void Unsigned(std::uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            m_bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    }

    std::vector<BYTE> m_bytes;
};

// A stored count of splits: not negative, and no more than the bytes left could hold.
[[nodiscard]] bool ReadSplits(LayoutByteReader& reader, std::vector<double>& splits)
{
    std::int32_t count = 0;
    if (!reader.Read(count) || count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / sizeof(double))
        return false;
    splits.resize(static_cast<std::size_t>(count));
    for (double& split : splits) {
        if (!reader.Read(split) || !std::isfinite(split) || split < 0.0 || split > 1.0)
            return false;
    }
    return true;
}

// The frames name their key with or without a closing backslash; both are the same key, and the
// registry refuses the empty level that the backslash would add.
std::wstring SectionOf(const std::wstring& key)
{
    std::wstring section = key;
    while (!section.empty() && section.back() == L'\\')
        section.pop_back();
    return section;
}

bool IsGridSide(std::int32_t side)
{
    return side >= 1 && side <= kMaxGridSide;
}

}

bool CWorkingAreaWnd::SaveSplitLayout(const std::wstring& key)
{
    // A split node of one cell is written as its child, and a cell without a node or a leaf
    // without a pane as a leaf of one cell, so that the reader rebuilds every tree the area can
    // hold: the reader tells a split node by its splits and makes every cell they announce.
    LayoutByteSink sink;
    sink.Int(kLayoutVersion);
    sink.Int(static_cast<std::int32_t>(kLayoutTag.size()));
    sink.Tag();
    std::vector<std::int32_t> stack{m_rootNodeId};
    while (!stack.empty()) {
        std::int32_t id = stack.back();
        stack.pop_back();
        auto node = m_nodes.find(id);
        while (node != m_nodes.end() && !node->second.cells.empty() && node->second.columnSplits.empty() &&
               node->second.rowSplits.empty()) {
            const std::vector<std::int32_t>& first = node->second.cells.front();
            const std::int32_t child = first.empty() ? -1 : first.front();
            node = child == id ? m_nodes.end() : m_nodes.find(child);
            id = child;
        }
        const bool split = node != m_nodes.end() && !node->second.cells.empty();
        if (!split) {
            const CMultipleViewPane* pane = node != m_nodes.end() ? FindPane(node->second.paneId) : nullptr;
            // A grid the reader would refuse (an emptied pane's 0 x 0) is kept as one cell.
            const bool grid = pane != nullptr && IsGridSide(pane->GetColumns()) && IsGridSide(pane->GetRows());
            sink.Int(0);
            sink.Int(0);
            sink.Int(kLeafMark);
            sink.Int(grid ? pane->GetColumns() : 1);
            sink.Int(grid ? pane->GetRows() : 1);
            continue;
        }
        const LayoutNode& layout = node->second;
        sink.Splits(layout.columnSplits);
        sink.Splits(layout.rowSplits);
        // Exactly the cells the splits announce, row by row; a missing one is pushed as -1.
        for (std::size_t row = 0; row <= layout.rowSplits.size(); ++row) {
            for (std::size_t column = 0; column <= layout.columnSplits.size(); ++column) {
                const bool present = row < layout.cells.size() && column < layout.cells[row].size();
                stack.push_back(present ? layout.cells[row][column] : -1);
            }
        }
    }
    const std::vector<BYTE>& bytes = sink.Bytes();
    return Profile::WriteBinary(SectionOf(key).c_str(), kLayoutValue, bytes.data(), static_cast<UINT>(bytes.size()));
}

bool CWorkingAreaWnd::LoadSplitLayout(const std::wstring& key)
{
    std::vector<BYTE> bytes;
    const bool present = Profile::ReadBinary(SectionOf(key).c_str(), kLayoutValue, bytes);
    LayoutByteReader reader(bytes.data(), bytes.data() + bytes.size());
    std::int32_t version = 0;
    std::int32_t tagLength = 0;
    std::array<char, kLayoutTag.size()> tag{};
    const bool header = present && reader.Read(version) && reader.Read(tagLength) && version == kLayoutVersion &&
                        tagLength == static_cast<std::int32_t>(kLayoutTag.size()) &&
                        reader.ReadBytes(tag.data(), tag.size()) && tag == kLayoutTag;

    const auto clearTree = [this] {
        m_maximizedPaneId = -1;
        while (!m_panes.empty())
            DestroyPane(m_panes.begin());
        m_nodes.clear();
    };
    clearTree();
    m_rootNodeId = SetEmptyNode(-1);

    bool complete = header;
    std::vector<std::int32_t> stack{m_rootNodeId};
    while (complete && !stack.empty()) {
        const std::int32_t id = stack.back();
        stack.pop_back();
        if (!m_nodes.contains(id))
            continue;
        std::vector<double> columnSplits;
        std::vector<double> rowSplits;
        if (!ReadSplits(reader, columnSplits) || !ReadSplits(reader, rowSplits)) {
            complete = false;
            break;
        }
        if (!columnSplits.empty() || !rowSplits.empty()) {
            // Every announced cell and every node still waiting needs at least a leaf's record;
            // a value that announces more is refused before its cells are made, so that a few
            // bytes cannot make the area build millions of nodes.
            const std::size_t cells = (columnSplits.size() + 1) * (rowSplits.size() + 1);
            if (stack.size() + cells > reader.Remaining() / kLeafRecordBytes) {
                complete = false;
                break;
            }
            SetSplitNode(columnSplits, rowSplits, id);
            for (const std::vector<std::int32_t>& row : GetNode(id).cells) {
                for (const std::int32_t cell : row) {
                    if (m_nodes.contains(cell))
                        stack.push_back(cell);
                }
            }
            continue;
        }
        std::int32_t mark = 0;
        std::int32_t columns = 0;
        std::int32_t rows = 0;
        if (!reader.Read(mark) || mark != kLeafMark || !reader.Read(columns) || !reader.Read(rows) ||
            !IsGridSide(columns) || !IsGridSide(rows)) {
            complete = false;
            break;
        }
        CMultipleViewPane* pane = nullptr;
        const std::int32_t paneId = CreatePane(pane);
        SetLeafNode(paneId, id);
        if (pane != nullptr)
            pane->SetGrid(columns, rows);
    }

    if (!complete) {
        clearTree();
        CMultipleViewPane* pane = nullptr;
        const std::int32_t paneId = CreatePane(pane);
        m_rootNodeId = SetLeafNode(paneId, -1);
    }
    RecalcLayout(false, false, true);
    return complete;
}

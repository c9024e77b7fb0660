#pragma once
// Test support for the stored layouts of the program's data pack: a block read layout after
// layout as its readers read it, and a split tree written as a short text.
#include "tests/workspace/layouts/LayoutBlobSupport.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <span>
#include <string>
#include <vector>

namespace builtintable {

struct TableRead {
    std::vector<std::unique_ptr<Layouts::LAYOUTINFO>> layouts;
    std::vector<std::size_t> sizes;
    std::size_t consumed = 0; // bytes taken by the blobs read
};

// The blobs of a block one after the other, each starting where the previous one ended; stops at
// the first one that cannot be read.
inline TableRead ReadTable(std::span<const std::uint8_t> block)
{
    TableRead read;
    while (read.consumed < block.size()) {
        auto layout = std::make_unique<Layouts::LAYOUTINFO>();
        const layoutblob::ReadOutcome outcome =
            layoutblob::ReadCopy(block.data() + read.consumed, block.size() - read.consumed, *layout);
        EXPECT_FALSE(outcome.error) << "blob " << read.layouts.size();
        EXPECT_TRUE(outcome.valid) << "blob " << read.layouts.size();
        if (outcome.error || outcome.taken == 0)
            break;
        read.sizes.push_back(outcome.taken);
        read.consumed += outcome.taken;
        read.layouts.push_back(std::move(layout));
    }
    return read;
}

// The pane settings a node carries unless a layout says otherwise.
inline bool HasInitialSteps(const Layouts::SEGMENT& segment)
{
    return segment.stepMode1 == 1 && segment.stepMultiplier1 == 1 && segment.stepMode2 == 0 &&
           segment.stepMultiplier2 == 1;
}

struct TreeText {
    bool groups = false; // a pane adds "#groupIndex[content kinds]"
    bool cells = false;  // a pane of more than one cell adds "[columns x rows]"
    bool steps = true;   // steps other than (1, 1, 0, 1) add "~m1,k1,m2,k2"
};

// An inner node "id:CxR@splitX,splitY(children)", a pane "id@splitX,splitY" with what `text`
// asks for (splits at six significant digits).
inline void DescribeTree(const Layouts::SEGMENT& segment, const TreeText& text, std::ostringstream& out)
{
    out << segment.id;
    if (!segment.children.empty())
        out << ':' << segment.columns << 'x' << segment.rows;
    out << '@' << segment.splitX << ',' << segment.splitY;
    if (segment.children.empty()) {
        if (text.groups) {
            out << '#' << segment.groupIndex << '[';
            for (const auto& view : segment.views)
                out << view->contentKind;
            out << ']';
        }
        if (text.cells && segment.views.size() > 1)
            out << '[' << segment.views.back()->column + 1 << 'x' << segment.views.back()->row + 1 << ']';
    }
    if (text.steps && !HasInitialSteps(segment)) {
        out << '~' << segment.stepMode1 << ',' << segment.stepMultiplier1 << ',' << segment.stepMode2 << ','
            << segment.stepMultiplier2;
    }
    if (segment.children.empty())
        return;
    out << '(';
    for (std::size_t i = 0; i < segment.children.size(); ++i) {
        if (i > 0)
            out << ' ';
        DescribeTree(*segment.children[i], text, out);
    }
    out << ')';
}

inline std::string DescribeTree(const Layouts::SEGMENT& segment, const TreeText& text)
{
    std::ostringstream out;
    DescribeTree(segment, text, out);
    return out.str();
}

// Every node of a tree, the root first.
inline std::vector<const Layouts::SEGMENT*> NodesOf(const Layouts::SEGMENT& root)
{
    std::vector<const Layouts::SEGMENT*> nodes = {&root};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& child : nodes[i]->children)
            nodes.push_back(child.get());
    }
    return nodes;
}

inline std::string UidOf(const Layouts::LAYOUTINFO& layout)
{
    return layout.uid ? std::string(layout.uid->data()) : std::string();
}

}

#include "workspace/layouts/SegmentTreeWalks.h"

#include <algorithm>
#include <memory>

void CollectLeafSegments(Layouts::SEGMENT* node, std::vector<Layouts::SEGMENT*>& leaves)
{
    if (node == nullptr)
        return;
    // An explicit stack: a stored tree may be deep. Children are pushed last first so that they
    // come off in their stored order.
    std::vector<Layouts::SEGMENT*> stack{node};
    while (!stack.empty()) {
        Layouts::SEGMENT* current = stack.back();
        stack.pop_back();
        if (current->children.empty()) {
            leaves.push_back(current);
            continue;
        }
        for (auto child = current->children.rbegin(); child != current->children.rend(); ++child) {
            if (*child)
                stack.push_back(child->get());
        }
    }
}

void ComputeSegmentRects(Layouts::SEGMENT* node)
{
    if (node == nullptr)
        return;
    std::vector<Layouts::SEGMENT*> stack{node};
    while (!stack.empty()) {
        Layouts::SEGMENT* current = stack.back();
        stack.pop_back();
        if ((current->columns == 1 && current->rows == 1) || current->children.empty())
            continue;
        const Layouts::RelativeRect& outer = current->rect;
        const double width = outer.right - outer.left;
        const double height = outer.bottom - outer.top;
        for (const std::unique_ptr<Layouts::SEGMENT>& child : current->children) {
            if (!child)
                continue;
            // A stored split outside 0 to 1 would put the child outside its parent.
            child->rect.right = outer.left + width * std::clamp(child->splitX, 0.0, 1.0);
            child->rect.bottom = outer.top + height * std::clamp(child->splitY, 0.0, 1.0);
            child->rect.left = outer.left;
            child->rect.top = outer.top;
        }
        // Each child starts at the largest sibling edge before its own end: the siblings' right
        // and bottom edges are the column and row boundaries.
        for (const std::unique_ptr<Layouts::SEGMENT>& child : current->children) {
            if (!child)
                continue;
            bool leftFound = false;
            bool topFound = false;
            double left = outer.left;
            double top = outer.top;
            for (const std::unique_ptr<Layouts::SEGMENT>& sibling : current->children) {
                if (!sibling)
                    continue;
                if (sibling->rect.right < child->rect.right && (!leftFound || sibling->rect.right > left)) {
                    left = sibling->rect.right;
                    leftFound = true;
                }
                if (sibling->rect.bottom < child->rect.bottom && (!topFound || sibling->rect.bottom > top)) {
                    top = sibling->rect.bottom;
                    topFound = true;
                }
            }
            child->rect.left = left;
            child->rect.top = top;
        }
        for (auto child = current->children.rbegin(); child != current->children.rend(); ++child) {
            if (*child && !(*child)->children.empty())
                stack.push_back(child->get());
        }
    }
}

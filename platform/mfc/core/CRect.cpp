/*
 * Orders a rectangle's sides and computes intersections and unions, writing the result into the
 * object itself.
 */
#include "platform/mfc/core/CRect.h"

#include <algorithm>
#include <utility>

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

bool CRect::IntersectRect(const RECT* first, const RECT* second)
{
    // Built apart from this object, since operator&= passes it as first. Rectangles that only
    // touch, such as 0 to 10 and 10 to 20, give width 0 and count as empty.
    const CRect result(std::max(first->left, second->left), std::max(first->top, second->top),
                       std::min(first->right, second->right), std::min(first->bottom, second->bottom));
    if (result.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = result;
    return true;
}

bool CRect::UnionRect(const RECT* first, const RECT* second)
{
    // Copies, because operator|= passes this object as first.
    const CRect a(*first);
    const CRect b(*second);
    if (a.IsRectEmpty() && b.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    if (a.IsRectEmpty()) {
        *this = b;
    } else if (b.IsRectEmpty()) {
        *this = a;
    } else {
        *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom));
    }
    return true;
}

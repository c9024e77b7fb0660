/*
 * Answers the child, navigation and hit-test queries of an accessible window from an
 * ElementNumbering, so that an identifier means the same thing in each of them. Identifiers are
 * one-based and run through the library's children before the elements, while the element callback
 * takes a zero-based index; the conversions add or subtract `library` and 1. In navigation and hit
 * testing a malformed question gives E_INVALIDARG, whereas a valid one without an answer gives
 * S_FALSE and an empty VARIANT.
 */
#include "app/automation/AccessibleElementRouting.h"

#include "app/automation/CAccessibleChildWnd.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

namespace automation {

namespace {

// The right and bottom edges lie outside, so two rectangles that share an edge never both claim a
// point on it: with left 10 and right 20, x = 19 is inside and x = 20 is not.
bool Contains(const RECT& rect, LONG x, LONG y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Equal edges count as inside.
bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// S_FALSE passes SUCCEEDED, so a caller tells this from an answer by the exact code or by
// VT_EMPTY.
HRESULT Nothing(VARIANT* out)
{
    out->vt = VT_EMPTY;
    return S_FALSE;
}

HRESULT Identifier(VARIANT* out, LONG id)
{
    *out = platform::VariantOfLong(id);
    return S_OK;
}

}

// With library = 3 and count = 2, identifier 0 is Self, 1 to 3 are Library, and 4 and 5 ask for
// elements 0 and 1. `target` is written only on success, and `element` is non-null only together
// with ChildTarget::Element.
HRESULT ResolveChild(const VARIANT& child, const ElementNumbering& numbering, ChildTarget& target,
                     CAccessibleChild*& element)
{
    element = nullptr;
    if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > numbering.Total())
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) {
        target = ChildTarget::Self;
        return S_OK;
    }
    if (child.lVal <= numbering.library) {
        target = ChildTarget::Library;
        return S_OK;
    }
    element = numbering.element ? numbering.element(static_cast<int>(child.lVal - numbering.library - 1)) : nullptr;
    if (element == nullptr)
        return E_INVALIDARG;
    target = ChildTarget::Element;
    return S_OK;
}

HRESULT NavigateElements(LONG direction, const VARIANT& start, const ElementNumbering& numbering, VARIANT* end,
                         const std::function<HRESULT(VARIANT*)>& fromSelf)
{
    if (end == nullptr)
        return E_INVALIDARG;
    VariantInit(end);
    // The NAVDIR values are consecutive from up to last child, so one range check covers them.
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    if (start.vt != VT_I4 || start.lVal < 0 || start.lVal > numbering.Total())
        return E_INVALIDARG;
    const LONG from = start.lVal;
    if (from == CHILDID_SELF) {
        // A window that holds nothing has no first or last child to lead to.
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
            if (numbering.Total() == 0)
                return Nothing(end);
            return Identifier(end, direction == NAVDIR_FIRSTCHILD ? 1 : numbering.Total());
        }
        // Without a callback `end` keeps the VT_EMPTY set above.
        return fromSelf ? fromSelf(end) : S_FALSE;
    }
    switch (direction) {
    case NAVDIR_UP:
    case NAVDIR_PREVIOUS:
        // Identifier 1 has no predecessor, because 0 is the window itself and not a sibling.
        return from >= 2 ? Identifier(end, from - 1) : Nothing(end);
    case NAVDIR_DOWN:
    case NAVDIR_NEXT:
        return from + 1 <= numbering.Total() ? Identifier(end, from + 1) : Nothing(end);
    // The children form a single sequence and hold no children of their own, so left, right, first
    // child and last child lead nowhere from them.
    default:
        return Nothing(end);
    }
}

HRESULT HitTestWindow(HWND window, LONG x, LONG y, const ElementNumbering& numbering, VARIANT* out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    VariantInit(out);
    HWND hit = nullptr;
    HWND transparent = nullptr;
    RECT transparentRect{};
    int examined = 0;
    // WM_NCHITTEST takes the screen point as two 16-bit halves, x low and y high. The masks keep
    // the sign bits of a negative coordinate, as on a monitor left of the primary one, out of the
    // other half: x = -5 becomes 0xFFFB.
    const LPARAM point = static_cast<LPARAM>((static_cast<DWORD>(y & 0xFFFF) << 16) | static_cast<DWORD>(x & 0xFFFF));
    // GetWindow goes through the siblings from the top of the z-order down, so the first child
    // that accepts the point is the topmost one there.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (++examined > kMaxHitTestChildren)
            return Nothing(out);
        RECT rect;
        if (!IsWindowVisible(child) || !GetWindowRect(child, &rect) || !Contains(rect, x, y))
            continue;
        if (SendMessageW(child, WM_NCHITTEST, 0, point) != HTTRANSPARENT) {
            hit = child;
            break;
        }
        // A child that reports itself transparent is only a fallback. A later one replaces it only
        // when it lies wholly inside it, so the innermost of nested transparent children is kept.
        if (transparent == nullptr || Inside(rect, transparentRect)) {
            transparent = child;
            transparentRect = rect;
        }
    }
    if (hit == nullptr)
        hit = transparent;
    if (hit == nullptr) {
        RECT own;
        if (!GetWindowRect(window, &own) || !Contains(own, x, y))
            return Nothing(out);
        // No child window covers the point, so the elements are tried in index order and the first
        // match wins. With library = 3, a match at index 1 gives identifier 5.
        for (LONG index = 0; index < numbering.count; ++index) {
            CAccessibleChild* element = numbering.element ? numbering.element(static_cast<int>(index)) : nullptr;
            LONG left = 0, top = 0, width = 0, height = 0;
            if (element == nullptr || FAILED(element->accLocation(&left, &top, &width, &height)))
                continue;
            if (Contains(RECT{left, top, left + width, top + height}, x, y))
                return Identifier(out, numbering.library + index + 1);
        }
        return Identifier(out, CHILDID_SELF);
    }
    // The child window that was hit may belong to one of the elements; that element's own object
    // is then preferred to the window's standard one. If it gives none, the loop goes on and the
    // fallback below answers.
    for (LONG index = 0; index < numbering.count; ++index) {
        auto* standing = dynamic_cast<CAccessibleChildWnd*>(numbering.element ? numbering.element(static_cast<int>(index))
                                                                              : nullptr);
        if (standing == nullptr || standing->GetWnd() == nullptr || standing->GetWnd()->m_hWnd != hit)
            continue;
        IDispatch* object = nullptr;
        standing->GetAccessibleObject(&object);
        if (object != nullptr) {
            out->vt = VT_DISPATCH;
            out->pdispVal = object;
            return S_OK;
        }
    }
    IDispatch* object = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(hit, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                             reinterpret_cast<void**>(&object))) &&
        object != nullptr) {
        // The reference just obtained passes to the caller with the VARIANT.
        out->vt = VT_DISPATCH;
        out->pdispVal = object;
        return S_OK;
    }
    return Nothing(out);
}

// IAccessible derives from IDispatch, so the pointer is handed out without a further query, and
// its one reference goes to the caller.
HRESULT ClientObjectOf(HWND window, IDispatch** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    IAccessible* object = nullptr;
    if (window == nullptr ||
        FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr)
        return E_POINTER;
    *out = object;
    return S_OK;
}

}

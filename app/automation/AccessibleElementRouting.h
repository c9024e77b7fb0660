#pragma once
// How an accessible window numbers what it holds: identifier 0 is the window, 1 to `library` the
// class library's own children of it (a pane dialog's controls), and the next `count` its
// elements. Shared by every accessible window class.
#include "app/automation/CAccessibleChild.h"

#include <functional>

namespace automation {

struct ElementNumbering {
    LONG library = 0;
    LONG count = 0;
    // The element of index 0 to count - 1; null when the window has none there.
    std::function<CAccessibleChild*(int)> element;

    LONG Total() const { return library + count; }
};

enum class ChildTarget { Self, Library, Element };

// What `child` names: E_INVALIDARG for a child that is not VT_I4, outside 0 to Total(), or an
// element the window does not give.
HRESULT ResolveChild(const VARIANT& child, const ElementNumbering& numbering, ChildTarget& target,
                     CAccessibleChild*& element);

// Navigation among the identifiers. From the window itself only the first and last child are
// answered here; every other direction is `fromSelf`'s.
HRESULT NavigateElements(LONG direction, const VARIANT& start, const ElementNumbering& numbering, VARIANT* end,
                         const std::function<HRESULT(VARIANT*)>& fromSelf);

// The hit test of `window` at a screen point: its direct children first (at most 1,023 of them
// examined), then its elements by their locations, else the window itself.
HRESULT HitTestWindow(HWND window, LONG x, LONG y, const ElementNumbering& numbering, VARIANT* out);
inline constexpr int kMaxHitTestChildren = 1023;

// The client object of `window` as a dispatch reference; E_POINTER when there is none.
HRESULT ClientObjectOf(HWND window, IDispatch** out);

}

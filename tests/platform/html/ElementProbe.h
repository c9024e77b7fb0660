/*
 * Turns the engine's C-style calls into plain C++ values for tests. A test goes from window to
 * root element, from there by selector to an element, and then to its attribute, markup or box.
 * The callbacks capture nothing, so each gets its target through the void pointer; the targets are
 * locals, which works because the engine calls back before the call returns. Apart from
 * AttributeOf, the helpers drop the status, and a failure shows as a null handle or an empty
 * result.
 */
#pragma once
// Reading elements of engine windows in tests, through the engine's function table.
#include "platform/base/Utf8.h"
#include "platform/html/SciterFunctions.h"

#include <optional>
#include <string>
#include <vector>

namespace htmltest {

inline const platform::html::SciterFunctions& Api()
{
    return *platform::html::SciterAPI();
}

inline platform::html::ElementHandle RootOf(HWND window)
{
    platform::html::ElementHandle root = nullptr;
    Api().SciterGetRootElement(window, &root);
    return root;
}

inline std::vector<platform::html::ElementHandle> SelectAll(platform::html::ElementHandle under, const char* selector)
{
    std::vector<platform::html::ElementHandle> found;
    Api().SciterSelectElements(
        under, selector,
        [](platform::html::ElementHandle element, LPVOID parameter) {
            static_cast<std::vector<platform::html::ElementHandle>*>(parameter)->push_back(element);
            // FALSE asks for the next match; TRUE would end the search after the first.
            return FALSE;
        },
        &found);
    return found;
}

inline platform::html::ElementHandle FindOne(HWND window, const char* selector)
{
    const auto found = SelectAll(RootOf(window), selector);
    // The first match in the engine's order; further matches go unnoticed.
    return found.empty() ? nullptr : found.front();
}

// None for an absent attribute (or a failed call).
inline std::optional<std::string> AttributeOf(platform::html::ElementHandle element, const char* name)
{
    std::wstring value;
    bool called = false;
    // One pointer has to carry two targets. The flag is needed because an empty text alone could
    // not tell an empty attribute from an absent one.
    struct Out {
        std::wstring* value;
        bool* called;
    } out{&value, &called};
    const UINT status = Api().SciterGetAttributeByNameCB(
        element, name,
        [](LPCWSTR text, UINT length, LPVOID parameter) {
            auto* target = static_cast<Out*>(parameter);
            target->value->assign(text, length);
            *target->called = true;
        },
        &out);
    if (status != platform::html::kDomOk || !called)
        return std::nullopt;
    return platform::WideToUtf8(value);
}

inline std::string MarkupOf(platform::html::ElementHandle element, bool outer)
{
    std::string markup;
    Api().SciterGetElementHtmlCB(
        element, outer ? TRUE : FALSE,
        [](const BYTE* bytes, UINT length, LPVOID parameter) {
            // The bytes are valid only during the callback, so they are copied, by length.
            static_cast<std::string*>(parameter)->assign(reinterpret_cast<const char*>(bytes), length);
        },
        &markup);
    return markup;
}

inline RECT LocationOf(platform::html::ElementHandle element, UINT areas)
{
    RECT location{};
    Api().SciterGetElementLocation(element, &location, areas);
    return location;
}

inline POINT CentreOf(platform::html::ElementHandle element)
{
    // Relative to the view, so the point can go straight into a mouse message: a box from (0, 20)
    // to (40, 40) gives (20, 30).
    const RECT box = LocationOf(element, platform::html::kBorderBox | platform::html::kViewRelative);
    return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

}

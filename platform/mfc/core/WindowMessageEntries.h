#pragma once
// Message-map entries for window messages with their arguments unpacked:
//
//   WindowMessageEntry<WM_SIZE, &CMyWnd::OnSize>()        void OnSize(UINT type, int cx, int cy)
//
// A point argument may be POINT or any type made from one; a window, device-context or menu
// argument may be the handle or a pointer to a wrapper class with a static FromHandle of it.
// Messages without an unpacking here are entered by number with MessageEntry.
#include "platform/mfc/core/MessageMap.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace platform::messagemap {

// Markers in the expected argument lists below.
struct PointArgument {};
template <class Handle>
struct HandleArgument {};

template <class Expected, class Actual>
inline constexpr bool kFits = std::is_same_v<Expected, Actual>;
template <class Actual>
inline constexpr bool kFits<PointArgument, Actual> =
    std::is_constructible_v<std::remove_cvref_t<Actual>, POINT> &&
    !(std::is_lvalue_reference_v<Actual> && !std::is_const_v<std::remove_reference_t<Actual>>);
template <class Handle, class Actual>
inline constexpr bool kFits<HandleArgument<Handle>, Actual> =
    std::is_same_v<Actual, Handle> ||
    (std::is_pointer_v<Actual> && requires(Handle handle) { std::remove_pointer_t<Actual>::FromHandle(handle); });

template <class Expected, class Actual, std::size_t... I>
constexpr bool FitEach(std::index_sequence<I...>)
{
    return (kFits<std::tuple_element_t<I, Expected>, std::tuple_element_t<I, Actual>> && ...);
}

template <class Expected, class Actual>
constexpr bool ParametersFit()
{
    if constexpr (std::tuple_size_v<Expected> != std::tuple_size_v<Actual>)
        return false;
    else
        return FitEach<Expected, Actual>(std::make_index_sequence<std::tuple_size_v<Expected>>());
}

template <class F>
struct Parameters;
template <class C, class R, class... A>
struct Parameters<R (C::*)(A...)> {
    using Type = std::tuple<A...>;
};
template <class C, class R, class... A>
struct Parameters<R (C::*)(A...) noexcept> : Parameters<R (C::*)(A...)> {};

template <class Actual, class Raw>
std::remove_cvref_t<Actual> Convert(Raw raw)
{
    using Wanted = std::remove_cvref_t<Actual>;
    if constexpr (std::is_same_v<Wanted, Raw>)
        return raw;
    else if constexpr (std::is_same_v<Raw, POINT>)
        return Wanted(raw);
    else
        return static_cast<Wanted>(std::remove_pointer_t<Wanted>::FromHandle(raw));
}

inline int LowInt(LPARAM value)
{
    return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(value)));
}

inline int HighInt(LPARAM value)
{
    return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(value)));
}

inline POINT PointFrom(LPARAM value)
{
    return POINT{LowInt(value), HighInt(value)};
}

template <class Value>
LRESULT ToResult(Value value)
{
    if constexpr (std::is_pointer_v<Value>)
        return reinterpret_cast<LRESULT>(value);
    else
        return static_cast<LRESULT>(value);
}

// No definition: that message has no unpacking; enter it with MessageEntry.
template <UINT Message>
struct WindowMessageCracker;

template <>
struct WindowMessageCracker<WM_CREATE> {
    using Result = int;
    using Arguments = std::tuple<CREATESTRUCTW*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<CREATESTRUCTW*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCCREATE> {
    using Result = BOOL;
    using Arguments = std::tuple<CREATESTRUCTW*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<CREATESTRUCTW*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_DESTROY> {
    using Result = void;
    using Arguments = std::tuple<>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{};
    }
};

template <>
struct WindowMessageCracker<WM_NCDESTROY> {
    using Result = void;
    using Arguments = std::tuple<>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{};
    }
};

template <>
struct WindowMessageCracker<WM_CLOSE> {
    using Result = void;
    using Arguments = std::tuple<>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{};
    }
};

template <>
struct WindowMessageCracker<WM_ENDSESSION> {
    using Result = void;
    using Arguments = std::tuple<BOOL>;
    static auto Unpack([[maybe_unused]] UINT message, WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<BOOL>(w != 0)};
    }
};

template <>
struct WindowMessageCracker<WM_PAINT> {
    using Result = void;
    using Arguments = std::tuple<>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{};
    }
};

template <>
struct WindowMessageCracker<WM_NCPAINT> {
    using Result = void;
    using Arguments = std::tuple<>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{};
    }
};

template <>
struct WindowMessageCracker<WM_CANCELMODE> {
    using Result = void;
    using Arguments = std::tuple<>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{};
    }
};

template <>
struct WindowMessageCracker<WM_MOUSELEAVE> {
    using Result = void;
    using Arguments = std::tuple<>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{};
    }
};

template <>
struct WindowMessageCracker<WM_NCMOUSELEAVE> {
    using Result = void;
    using Arguments = std::tuple<>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{};
    }
};

template <>
struct WindowMessageCracker<WM_ENTERSIZEMOVE> {
    using Result = void;
    using Arguments = std::tuple<>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{};
    }
};

template <>
struct WindowMessageCracker<WM_EXITSIZEMOVE> {
    using Result = void;
    using Arguments = std::tuple<>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{};
    }
};

template <>
struct WindowMessageCracker<WM_SIZE> {
    using Result = void;
    using Arguments = std::tuple<UINT, int, int>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), LowInt(l), HighInt(l)};
    }
};

template <>
struct WindowMessageCracker<WM_MOVE> {
    using Result = void;
    using Arguments = std::tuple<int, int>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{LowInt(l), HighInt(l)};
    }
};

template <>
struct WindowMessageCracker<WM_ERASEBKGND> {
    using Result = BOOL;
    using Arguments = std::tuple<HandleArgument<HDC>>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<HDC>(w)};
    }
};

template <>
struct WindowMessageCracker<WM_SHOWWINDOW> {
    using Result = void;
    using Arguments = std::tuple<BOOL, UINT>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<BOOL>(w), static_cast<UINT>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_ENABLE> {
    using Result = void;
    using Arguments = std::tuple<BOOL>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<BOOL>(w)};
    }
};

template <>
struct WindowMessageCracker<WM_ACTIVATE> {
    using Result = void;
    using Arguments = std::tuple<UINT, HandleArgument<HWND>, BOOL>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(LOWORD(w)), reinterpret_cast<HWND>(l), static_cast<BOOL>(HIWORD(w))};
    }
};

template <>
struct WindowMessageCracker<WM_ACTIVATEAPP> {
    using Result = void;
    using Arguments = std::tuple<BOOL, DWORD>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<BOOL>(w), static_cast<DWORD>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_SETFOCUS> {
    using Result = void;
    using Arguments = std::tuple<HandleArgument<HWND>>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<HWND>(w)};
    }
};

template <>
struct WindowMessageCracker<WM_KILLFOCUS> {
    using Result = void;
    using Arguments = std::tuple<HandleArgument<HWND>>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<HWND>(w)};
    }
};

template <>
struct WindowMessageCracker<WM_CAPTURECHANGED> {
    using Result = void;
    using Arguments = std::tuple<HandleArgument<HWND>>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<HWND>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_MOUSEMOVE> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_LBUTTONDOWN> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_LBUTTONUP> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_LBUTTONDBLCLK> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_RBUTTONDOWN> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_RBUTTONUP> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_RBUTTONDBLCLK> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_MBUTTONDOWN> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_MBUTTONUP> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_MBUTTONDBLCLK> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_MOUSEWHEEL> {
    using Result = BOOL;
    using Arguments = std::tuple<UINT, short, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(LOWORD(w)), static_cast<short>(HIWORD(w)), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_MOUSEHWHEEL> {
    using Result = void;
    using Arguments = std::tuple<UINT, short, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(LOWORD(w)), static_cast<short>(HIWORD(w)), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_MOUSEACTIVATE> {
    using Result = int;
    using Arguments = std::tuple<HandleArgument<HWND>, UINT, UINT>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<HWND>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l))};
    }
};

template <>
struct WindowMessageCracker<WM_KEYDOWN> {
    using Result = void;
    using Arguments = std::tuple<UINT, UINT, UINT>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l))};
    }
};

template <>
struct WindowMessageCracker<WM_KEYUP> {
    using Result = void;
    using Arguments = std::tuple<UINT, UINT, UINT>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l))};
    }
};

template <>
struct WindowMessageCracker<WM_SYSKEYDOWN> {
    using Result = void;
    using Arguments = std::tuple<UINT, UINT, UINT>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l))};
    }
};

template <>
struct WindowMessageCracker<WM_SYSKEYUP> {
    using Result = void;
    using Arguments = std::tuple<UINT, UINT, UINT>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l))};
    }
};

template <>
struct WindowMessageCracker<WM_CHAR> {
    using Result = void;
    using Arguments = std::tuple<UINT, UINT, UINT>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l))};
    }
};

template <>
struct WindowMessageCracker<WM_SYSCHAR> {
    using Result = void;
    using Arguments = std::tuple<UINT, UINT, UINT>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l))};
    }
};

template <>
struct WindowMessageCracker<WM_NCCALCSIZE> {
    using Result = void;
    using Arguments = std::tuple<BOOL, NCCALCSIZE_PARAMS*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<BOOL>(w), reinterpret_cast<NCCALCSIZE_PARAMS*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCHITTEST> {
    using Result = LRESULT;
    using Arguments = std::tuple<PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCACTIVATE> {
    using Result = BOOL;
    using Arguments = std::tuple<BOOL>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<BOOL>(w)};
    }
};

template <>
struct WindowMessageCracker<WM_NCMOUSEMOVE> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCLBUTTONDOWN> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCLBUTTONUP> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCLBUTTONDBLCLK> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCRBUTTONDOWN> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCRBUTTONUP> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCRBUTTONDBLCLK> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCMBUTTONDOWN> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCMBUTTONUP> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_NCMBUTTONDBLCLK> {
    using Result = void;
    using Arguments = std::tuple<UINT, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_TIMER> {
    using Result = void;
    using Arguments = std::tuple<UINT_PTR>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT_PTR>(w)};
    }
};

template <>
struct WindowMessageCracker<WM_SETCURSOR> {
    using Result = BOOL;
    using Arguments = std::tuple<HandleArgument<HWND>, UINT, UINT>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<HWND>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l))};
    }
};

template <>
struct WindowMessageCracker<WM_INITMENUPOPUP> {
    using Result = void;
    using Arguments = std::tuple<HandleArgument<HMENU>, UINT, BOOL>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<HMENU>(w), static_cast<UINT>(LOWORD(l)), static_cast<BOOL>(HIWORD(l))};
    }
};

template <>
struct WindowMessageCracker<WM_SYSCOMMAND> {
    using Result = void;
    using Arguments = std::tuple<UINT, LPARAM>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), l};
    }
};

template <>
struct WindowMessageCracker<WM_GETMINMAXINFO> {
    using Result = void;
    using Arguments = std::tuple<MINMAXINFO*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<MINMAXINFO*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_WINDOWPOSCHANGING> {
    using Result = void;
    using Arguments = std::tuple<WINDOWPOS*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<WINDOWPOS*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_WINDOWPOSCHANGED> {
    using Result = void;
    using Arguments = std::tuple<WINDOWPOS*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<WINDOWPOS*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_STYLECHANGING> {
    using Result = void;
    using Arguments = std::tuple<int, STYLESTRUCT*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<int>(w), reinterpret_cast<STYLESTRUCT*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_STYLECHANGED> {
    using Result = void;
    using Arguments = std::tuple<int, STYLESTRUCT*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<int>(w), reinterpret_cast<STYLESTRUCT*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_CTLCOLOR> {
    using Result = HBRUSH;
    using Arguments = std::tuple<HandleArgument<HDC>, HandleArgument<HWND>, UINT>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l), message - WM_CTLCOLORMSGBOX};
    }
};

template <>
struct WindowMessageCracker<WM_GETDLGCODE> {
    using Result = UINT;
    using Arguments = std::tuple<>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{};
    }
};

template <>
struct WindowMessageCracker<WM_INITDIALOG> {
    using Result = BOOL;
    using Arguments = std::tuple<HandleArgument<HWND>, LPARAM>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<HWND>(w), l};
    }
};

template <>
struct WindowMessageCracker<WM_CONTEXTMENU> {
    using Result = void;
    using Arguments = std::tuple<HandleArgument<HWND>, PointArgument>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<HWND>(w), PointFrom(l)};
    }
};

template <>
struct WindowMessageCracker<WM_HSCROLL> {
    using Result = void;
    using Arguments = std::tuple<UINT, UINT, HandleArgument<HWND>>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(LOWORD(w)), static_cast<UINT>(HIWORD(w)), reinterpret_cast<HWND>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_VSCROLL> {
    using Result = void;
    using Arguments = std::tuple<UINT, UINT, HandleArgument<HWND>>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(LOWORD(w)), static_cast<UINT>(HIWORD(w)), reinterpret_cast<HWND>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_PARENTNOTIFY> {
    using Result = void;
    using Arguments = std::tuple<UINT, LPARAM>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(w), l};
    }
};

// A control's own colours, reflected from its parent's WM_CTLCOLOR*: HBRUSH Handler(dc, type).
// A null brush leaves the colours to the parent.
template <>
struct WindowMessageCracker<WM_REFLECT_BASE + WM_CTLCOLOR> {
    using Result = HBRUSH;
    using Arguments = std::tuple<HandleArgument<HDC>, UINT>;
    static auto Unpack(UINT message, WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{reinterpret_cast<HDC>(w), message - WM_CTLCOLORMSGBOX};
    }
};

template <>
struct WindowMessageCracker<WM_DRAWITEM> {
    using Result = void;
    using Arguments = std::tuple<int, DRAWITEMSTRUCT*>;
    static auto Unpack([[maybe_unused]] UINT message, WPARAM w, LPARAM l)
    {
        return std::tuple{static_cast<int>(w), reinterpret_cast<DRAWITEMSTRUCT*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_MEASUREITEM> {
    using Result = void;
    using Arguments = std::tuple<int, MEASUREITEMSTRUCT*>;
    static auto Unpack([[maybe_unused]] UINT message, WPARAM w, LPARAM l)
    {
        return std::tuple{static_cast<int>(w), reinterpret_cast<MEASUREITEMSTRUCT*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_COMPAREITEM> {
    using Result = int;
    using Arguments = std::tuple<int, COMPAREITEMSTRUCT*>;
    static auto Unpack([[maybe_unused]] UINT message, WPARAM w, LPARAM l)
    {
        return std::tuple{static_cast<int>(w), reinterpret_cast<COMPAREITEMSTRUCT*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_DELETEITEM> {
    using Result = void;
    using Arguments = std::tuple<int, DELETEITEMSTRUCT*>;
    static auto Unpack([[maybe_unused]] UINT message, WPARAM w, LPARAM l)
    {
        return std::tuple{static_cast<int>(w), reinterpret_cast<DELETEITEMSTRUCT*>(l)};
    }
};

// A control's own handling of its owner-draw records, reflected from its parent:
// void DrawItem(DRAWITEMSTRUCT*), void MeasureItem(MEASUREITEMSTRUCT*),
// int CompareItem(COMPAREITEMSTRUCT*), void DeleteItem(DELETEITEMSTRUCT*).
template <>
struct WindowMessageCracker<WM_REFLECT_BASE + WM_DRAWITEM> {
    using Result = void;
    using Arguments = std::tuple<DRAWITEMSTRUCT*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, LPARAM l)
    {
        return std::tuple{reinterpret_cast<DRAWITEMSTRUCT*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_REFLECT_BASE + WM_MEASUREITEM> {
    using Result = void;
    using Arguments = std::tuple<MEASUREITEMSTRUCT*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, LPARAM l)
    {
        return std::tuple{reinterpret_cast<MEASUREITEMSTRUCT*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_REFLECT_BASE + WM_COMPAREITEM> {
    using Result = int;
    using Arguments = std::tuple<COMPAREITEMSTRUCT*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, LPARAM l)
    {
        return std::tuple{reinterpret_cast<COMPAREITEMSTRUCT*>(l)};
    }
};

template <>
struct WindowMessageCracker<WM_REFLECT_BASE + WM_DELETEITEM> {
    using Result = void;
    using Arguments = std::tuple<DELETEITEMSTRUCT*>;
    static auto Unpack([[maybe_unused]] UINT message, [[maybe_unused]] WPARAM w, LPARAM l)
    {
        return std::tuple{reinterpret_cast<DELETEITEMSTRUCT*>(l)};
    }
};

// A scroll bar's own handling of its notifications, reflected from its parent's WM_HSCROLL and
// WM_VSCROLL: void Handler(code, position).
template <>
struct WindowMessageCracker<WM_REFLECT_BASE + WM_HSCROLL> {
    using Result = void;
    using Arguments = std::tuple<UINT, UINT>;
    static auto Unpack([[maybe_unused]] UINT message, WPARAM w, [[maybe_unused]] LPARAM l)
    {
        return std::tuple{static_cast<UINT>(LOWORD(w)), static_cast<UINT>(HIWORD(w))};
    }
};

template <>
struct WindowMessageCracker<WM_REFLECT_BASE + WM_VSCROLL> : WindowMessageCracker<WM_REFLECT_BASE + WM_HSCROLL> {};

template <auto Handler, class Raw, std::size_t... I>
decltype(auto) InvokeUnpacked(CCmdTarget& target, Raw& raw, std::index_sequence<I...>)
{
    using Actual = typename Parameters<decltype(Handler)>::Type;
    return (Target<Handler>(target).*Handler)(Convert<std::tuple_element_t<I, Actual>>(std::get<I>(raw))...);
}

template <UINT Message, auto Handler>
bool CallUnpacked(CCmdTarget& target, const MessageMapArguments& arguments, LRESULT& result)
{
    using Cracker = WindowMessageCracker<Message>;
    auto raw = Cracker::Unpack(arguments.message, arguments.wParam, arguments.lParam);
    constexpr auto indexes = std::make_index_sequence<std::tuple_size_v<decltype(raw)>>();
    if constexpr (std::is_void_v<typename Cracker::Result>) {
        InvokeUnpacked<Handler>(target, raw, indexes);
        result = 0;
    } else {
        result = ToResult(InvokeUnpacked<Handler>(target, raw, indexes));
    }
    return true;
}

template <class Expected, class Actual>
inline constexpr bool kResultFits =
    std::is_same_v<Expected, Actual> || (std::is_same_v<Expected, BOOL> && std::is_same_v<Actual, bool>);

}

// A window message with its arguments unpacked; the handler's signature is checked against the
// message's (see WindowMessageCracker).
template <UINT Message, auto Handler>
constexpr MessageMapEntry WindowMessageEntry()
{
    using Cracker = platform::messagemap::WindowMessageCracker<Message>;
    using Handled = platform::messagemap::Member<decltype(Handler)>;
    static_assert(platform::messagemap::kResultFits<typename Cracker::Result, typename Handled::Result>,
                  "WindowMessageEntry: the handler's result type does not fit the message");
    static_assert(platform::messagemap::ParametersFit<typename Cracker::Arguments,
                                                      typename platform::messagemap::Parameters<decltype(Handler)>::Type>(),
                  "WindowMessageEntry: the handler's parameters do not fit the message");
    return MessageMapEntry{MessageMapEntryKind::WindowMessage, Message, nullptr, 0, 0, 0,
                           &platform::messagemap::CallUnpacked<Message, Handler>};
}

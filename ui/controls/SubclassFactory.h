#pragma once
// The one factory behind every kind's static Subclass: a window carries at most one subclass of
// each kind however often it is offered, and a subclass made here lives exactly as long as its
// window (auto-delete at WM_NCDESTROY).
//
//     static CSubclassStatic* Subclass(HWND window) { return SubclassOnce<CSubclassStatic>(window); }
//     static CSubclassProgressCtrl* Subclass(HWND window)
//     {
//         return SubclassOnce<CSubclassProgressCtrl>(window, [](CSubclassProgressCtrl& made) {
//             SetTimer(made.GetSafeHwnd(), kAnimationTimer, 30, nullptr);
//         });
//     }
#include "ui/controls/CSubclassWnd.h"
#include "ui/controls/CSubclassWndMap.h"

#include <new>
#include <type_traits>

// The subclass of kind `Kind` (or of a kind derived from it) on `window`: the one it has, or a
// new one made with `Kind`'s default constructor and set up by `setUp` (called once, with the
// object attached, only for a new object). Null when the object cannot be made or `window` is no
// window; the caller then leaves the window as it is. Window's thread only.
template <class Kind, class SetUp>
Kind* SubclassOnce(HWND window, SetUp&& setUp)
{
    static_assert(std::is_base_of_v<CSubclassWnd, Kind>);
    // A window offered again makes no object: a kind's constructor and destructor may touch the
    // window, which must not see a stand-in come and go.
    for (CSubclassWnd* older = FindSubclassWnd(window); older != nullptr; older = older->GetNextSubclass()) {
        if (auto* existing = dynamic_cast<Kind*>(older))
            return existing;
    }
    Kind* made = new (std::nothrow) Kind();
    if (made == nullptr)
        return nullptr;
    static_cast<void>(made->Attach(window));
    if (made->GetSafeHwnd() == nullptr) {
        delete made;
        return nullptr;
    }
    made->SetAutoDelete(true);
    setUp(*made);
    return made;
}

// The same for a kind that needs no set-up of its own.
template <class Kind>
Kind* SubclassOnce(HWND window)
{
    return SubclassOnce<Kind>(window, [](Kind&) {});
}

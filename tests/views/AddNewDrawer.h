#pragma once
// Hands a view a drawer made for the purpose. The view owns it from then on; the answer lets the
// test look at it while the view keeps it, and is null when the drawer refused and is gone.
#include <memory>
#include <utility>

namespace viewstest {

template <class Drawer, class View, class... Arguments>
Drawer* AddNewDrawer(View& view, Arguments&&... arguments)
{
    auto drawer = std::make_unique<Drawer>(std::forward<Arguments>(arguments)...);
    Drawer* kept = drawer.get();
    return view.AddDrawer(std::move(drawer)) ? kept : nullptr;
}

}

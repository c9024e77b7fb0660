#pragma once
// The tools and shutter trackers belong to a later folder and stay incomplete here: a view only
// hands their addresses back to the services that gave them, so the address of any object of the
// test stands for one. It is never read through.

namespace viewstest {

template <class Handle>
Handle* StandInHandle(void* address)
{
    return static_cast<Handle*>(address);
}

}

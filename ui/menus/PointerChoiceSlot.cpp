/*
 * Hands out the address of a pointer kept separately for each thread.
 */
#include "ui/menus/PointerChoiceSlot.h"

#include "core/events/ThreadLocal.h"

namespace {
threadlocal::ThreadLocal<void*> t_pointerChoice;
}

void** GetPointerChoiceSlot()
{
    return &t_pointerChoice.Get();
}

#pragma once
// The calling thread's pointer-choice slot: the object of the pointer-choice item chosen last on
// this thread, null when the latest menu of such items closed without a choice. A caller reads it
// right after its own menu closed.

void** GetPointerChoiceSlot();

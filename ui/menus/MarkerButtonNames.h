#pragma once
// The texts of the menu items that stand for objects. The object goes into the calling thread's
// menu-payload table and the text carries only its entry's number, so a label can never make the
// program read an address of its choosing. Write these texts right before the menu is shown: the
// entries go when the chain of popup menus showing them closes. Each also registers its item
// class for its marker.
#include "core/events/intrusive_ptr.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <string>
#include <string_view>

// "# POINTER CHOICE BUTTON #<n>:<label>"; `object` is not owned and must outlive the menu.
std::wstring FormatPointerChoiceButtonName(std::wstring_view label, void* object);
// "# WAITTING BUTTON #<n>:WAITTING"; the table holds its own reference to `bitmap` until the
// menu's chain closes, so the caller need not keep it alive.
std::wstring FormatWaitingButtonName(utility::intrusive_ptr<Animate::Bitmap> bitmap);

// Registers the marker-text item classes for their markers (every call leaves the same registry).
void RegisterMarkerMenuButtons();

#pragma once
// How a window that hosts template controls puts the skinned controls on its children and
// paints round them: the skinned objects and subclasses by class name, the colours it answers
// for the children and the background it erases between them. The skinned dialogs and the
// pane dialogs share it.
#include "platform/base/Types.h"

#include <memory>
#include <vector>

class CWnd;

// Walks `parent`'s children in z-order: a child without a window object gets the skinned object
// of its class (kept in `created`), every child the subclass of its class; an auto-buddy up-down
// takes a vertical scroll bar's width from its buddy.
void AttachSkinnedChildren(HWND parent, std::vector<std::unique_ptr<CWnd>>& created);
// Destroys the windows of the made objects that still have one and deletes the objects.
void DestroySkinnedChildren(std::vector<std::unique_ptr<CWnd>>& created);

// The brush answering WM_CTLCOLOR `type` of `window` on a surface painted with `brush` (its text
// and background colours set on `dc`); null when the host's own handling applies.
HBRUSH SkinnedChildColor(HDC dc, HWND window, UINT type, HBRUSH brush);
// Fills `parent`'s client area with `brush` round its visible children: a skinned button leaves
// its own shape, a group box nothing (a skinned one paints its frame first), every other child its
// rectangle.
void EraseAroundSkinnedChildren(HWND parent, HDC dc, HBRUSH brush);

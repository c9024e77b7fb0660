#pragma once
// The view subsystems' image views: whether a window is one, and the height of the font their
// texts are drawn in over the image, which bounds the other marks drawn there (the waiting
// indicator). Until the subsystems register their answers no window is an image view.
#include "ui/neighbours/WindowClassQuery.h"

void RegisterBaseViewQuery(WindowClassQuery query);
// Whether the window object is a `CBaseView`; false for null.
[[nodiscard]] bool IsBaseView(CWnd* window);

// Called with a window object that is an image view; answers the logical height of its text
// font (negative for a character height, as fonts are made).
using ViewTextFontHeightQuery = int (*)(CWnd* view);
void RegisterViewTextFontHeightQuery(ViewTextFontHeightQuery query);
// The logical height of the view's text font; 0 for null, for a window that is no image view
// and while no answer is registered.
[[nodiscard]] int GetViewTextFontHeight(CWnd* view);

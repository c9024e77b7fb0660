#pragma once
// The study browser's answers to the rest of the program, installed once while the program
// starts.

namespace browser {

// The frames open the studies explorer through the browser from now on, the views' context menus
// get their series submenus from the browser's series menus, and the studies sources name the
// external study-sending application after the browser's detector.
void RegisterStudyBrowser();

}

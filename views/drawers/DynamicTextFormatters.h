#pragma once
// The placeholders of the corner texts ("%patient_name", "%study_time", ...): one table, for
// the whole program, from a placeholder's name to the function that gives its text for a view.
// Templates, the dynamic text drawer and the options page of view texts all use these names.
#include <map>
#include <string>

class CBaseView;

namespace views {

// The text of one placeholder for the view (null: no view). It never fails: whatever it cannot
// determine (no series, no image, a view of another class, a value that is not there) gives the
// empty text or an empty part. Runs on the view's thread.
using DynamicTextFormatter = std::wstring (*)(CBaseView* view);

// Keys are compared exactly: case-sensitive, code unit by code unit, the whole name.
using DynamicTextFormatters = std::map<std::wstring, DynamicTextFormatter>;

// The table, read-only. It is made on first use, safely from any thread; views::RegisterViews
// makes it while the program starts, so that no view waits for it later.
const DynamicTextFormatters& GetDynamicTextFormatters();

// The formatter of a name; null for a name that is no placeholder (its drawer shows nothing).
DynamicTextFormatter FindDynamicTextFormatter(const std::wstring& name);
}

#pragma once
// The values the layout store keeps in "Layouts": its layout records in "Layouts\List" (one
// binary value per layout, named after it), its name lists as multi-string values, the rectangle
// of the quantitative-analysis working area, and the monitors that layouts leave out
// ("SkipLayoutMonitors" of "Settings"). A layout record is opaque here.
#include "platform/base/Types.h"

#include <map>
#include <string>
#include <vector>

namespace Settings {

// Every value of "Layouts\List", whatever its type, by name; the key is created when missing.
// False only when the key cannot be opened; a value that cannot be read is left out.
bool ReadLayoutsList(std::map<std::wstring, std::vector<BYTE>>& layouts);
void WriteLayoutsListValue(const BYTE* record, UINT size, const std::wstring& name);
void DeleteLayoutsListValue(const std::wstring& name);
// Deletes the value `oldName` (`newName` when `oldName` is empty), then writes the record as
// `newName`: a layout renamed or numbered anew leaves no value under its former name. The same
// as RenameLayoutsListValue (ViewToolSettings.h), under the name the layout store uses.
void ReplaceLayoutsListValue(const BYTE* record, UINT size, const std::wstring& newName, const std::wstring& oldName);

// A multi-string value of "Layouts" ("RecentLayouts", "FavouriteLayouts", ...). With `buffer`
// null, `length` receives the length in characters; with a buffer of `length` characters it is
// filled. False when the value is missing or not a list.
bool ReadLayoutsValue(wchar_t* buffer, DWORD& length, const wchar_t* name);
// `list`: zero-terminated texts ended by an empty one.
bool WriteLayoutsValue(const wchar_t* list, const wchar_t* name);

// The rectangle of the quantitative-analysis working area: four little-endian 32-bit integers.
// The getter leaves `area` alone and answers false unless exactly 16 bytes are stored.
bool GetLayoutsQAWorkingArea(RECT& area);
bool SetLayoutsQAWorkingArea(const RECT& area);

// Appends the numbers of "SkipLayoutMonitors" in text order, duplicates kept. Runs of digits and
// "-" are numbers (an optional sign, then digits up to the first other character; "-" alone is
// 0); any other character separates them.
void GetSkipLayoutMonitors(std::vector<int>& monitors);

}

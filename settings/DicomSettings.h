#pragma once
// The "DICOM" section (local study store switches and size; the remote devices live below it in
// "DICOM\RemoteDevices", with their order in the string list "DevicesOrder"), the one-time move
// of the older "ZODCM" and "Remote Devices" keys into it, the local-studies folder and path
// list that the command line can override, and a few values of "Settings" that the DICOM
// layer, the measurement display and the log read.
//
// Getters never fail: a registry failure gives the default, which is cached like a stored
// value. Every getter and setter of a "DICOM" entry first makes sure the move has been made.
#include <cstdint>
#include <string>
#include <vector>

namespace Settings {

bool GetLocalStudiesDeleteLRU1stTime();
void SetLocalStudiesDeleteLRU1stTime(bool value);
bool GetLocalStudiesDeleteLRU();
void SetLocalStudiesDeleteLRU(bool value);
bool GetLocalStudiesFlushFileBuffers();
// Mebibytes.
std::uint32_t GetLocalStudiesMaxSize();
void SetLocalStudiesMaxSize(std::uint32_t mebibytes);

// Read on every call.
bool GetKeywords();
bool GetPatientIDIsRC();

bool GetDisplayMsrValueUnits();
void SetDisplayMsrValueUnits(bool value);
bool GetValueUnitsSUV();
void SetValueUnitsSUV(bool value);
void ResetValueUnitsCache();

double GetImageListSortCorrection();
void ResetImageListSortCorrection();

int GetLogRotations();
int GetLogMaxSize();

// 0 for 0, 1 for 1, 2 for any other stored number.
int AuthenticationLevelFromValue(std::int32_t value);

// Moves "ZODCM" and "Remote Devices" into "DICOM" when "DICOM" does not exist yet. The older
// keys are deleted only after "DICOM" received the whole copy; safe to call at any time.
void MigrateDicomSettings();

// The "/localstudies" folder (a final "/" is added); the flag stays set from then on.
void SetLocalStudiesFolder(const wchar_t* folder);
// The override when set, else the program folder.
std::wstring GetLocalStudiesFolder();
// The folder against which the local study store tells whether a path lies inside the program's
// own tree: the "/localstudies" folder when given, else the program folder; ends with "/".
std::wstring GetLocalStudiesBaseFolder();
void SetLocalStudiesPaths(const std::vector<std::wstring>& paths);
// A copy of the list, or the program folder alone when the list is empty.
std::vector<std::wstring> GetLocalStudiesPaths();

}

#pragma once
// Temporary files that must not outlive the program are recorded in the section "TempFiles"
// while they exist (value name: the path with every "\" and "/" replaced by ">"; data: the
// path as given, REG_SZ). The exit sequence deletes whatever is still recorded; a file that
// cannot be deleted keeps its record for the next exit. Registry failures are silent.
namespace Profile {

void RegisterTempFile(const wchar_t* path);
void UnregisterTempFile(const wchar_t* path);
void DeleteRegisteredTempFiles();

}

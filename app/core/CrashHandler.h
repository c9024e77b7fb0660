#pragma once
// The crash reports of the viewer, installed during its static initialisation.

// Installs the crash handler with the report name "Quenry Vada" and the maker's folder below the
// user's data root (made for the user alone). Answers 1 when it is installed, else 0; a program
// that cannot report its crashes still runs.
int InstallCrashHandler();

#pragma once
// The program's command line, read twice: once early in start-up for the start-up flags, the
// log and the folders of this run; once after the main window exists for the study to open.
// Switches are whole arguments compared without regard to case; the first argument (the
// program) is skipped, and unknown arguments are ignored.
#include "core/diagnostics/LogFile.h"

#include <string>
#include <vector>

namespace LocalStudies {
class Studies;
}

struct StartupSwitches {
    bool automation = false;   // "/embedding", "/automation": no first show, no touch mode
    bool touchScreen = false;  // "/t", "--touch-screen-mode"
    eventlog::LogSwitches log; // "/log", "/logfile" path, "/logdimse"
};

// The first pass. "/localstudies F" makes the DICOMDIR path list "F/DICOMDIR" alone and sets
// the local-studies folder override to F; "/dicomdir P" appends P. A list that is not empty
// replaces the settings' path list.
StartupSwitches ReadStartupSwitches(const std::vector<std::wstring>& arguments);

struct StudyToOpen {
    std::string studyInstanceUID; // empty: none chosen
};

// The second pass: "/openstudy UID" chooses the study with that UID, stored or not (one the store
// lacks is looked for on the devices when the main frame opens it, and the log says so now);
// "/openstudy" as the last argument chooses the store's only study. Opens the store to look.
StudyToOpen ReadStudyToOpen(const std::vector<std::wstring>& arguments, LocalStudies::Studies& store);
// The same over the local study store of the application state (made when there is none).
StudyToOpen ReadStudyToOpen(const std::vector<std::wstring>& arguments);

#pragma once
// The macros an external tool's command may name, each with its value and the test that says
// whether it can be given for the active view. Built on first use; used by the interface
// thread only.
#include <functional>
#include <map>
#include <string>

class CExternalTool;
class CViewContext;

struct ExternalToolMacro {
    // The value for the active view (may be null); "user" and "pwd" may ask the user first.
    std::function<void(std::wstring& value, CViewContext* view, CExternalTool& tool)> value;
    // Empty: always available.
    std::function<bool(CViewContext* view, const CExternalTool& tool)> isAvailable;
};

// By name, case-sensitive: user, pwd, dcmdir, dcmpath, dcmname, anum, patID, studyUID,
// seriesUID, snum.
using ExternalToolMacroTable = std::map<std::wstring, ExternalToolMacro>;
const ExternalToolMacroTable& GetExternalToolMacros();

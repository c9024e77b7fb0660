#pragma once
// Presentation-state objects made at test time: DCMTK's dcmpsmk writes a grayscale softcopy
// presentation state for one of pydicom's images, dcmodify edits it, and the test checks each
// object with dcmpschk and dciodvfy before it uses it.
#include "tests/CommandOutput.h"
#include "tests/imagedata/PixelDataFiles.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace presentationstatetest {

inline std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// dcmpsmk's presentation state of `image` at `path`, then dcmodify with each edit (options as
// dcmodify takes them: -m "(0070,0082)=20240229", -ea "(0070,0083)"); false when a tool failed.
inline bool MakePresentationState(const std::string& image, const std::string& path,
                                  const std::vector<std::string>& edits = {})
{
    if (!qvtest::RunTool("dcmpsmk " + Quoted(image) + " " + Quoted(path)))
        return false;
    if (edits.empty())
        return true;
    std::string command = "dcmodify -nb";
    for (const std::string& edit : edits)
        command += " " + edit;
    return qvtest::RunTool(command + " " + Quoted(path));
}

// Whether DCMTK's checker of presentation states accepts the object (it answers 0 either way).
inline bool PassesPresentationStateCheck(const std::string& path)
{
    const std::string report = qvtest::CommandOutput("dcmpschk " + Quoted(path) + " 2>&1");
    return report.find("Test passed.") != std::string::npos && report.find("Test failed") == std::string::npos;
}

// The error lines dciodvfy reports for the object (its warnings left out).
inline std::set<std::string> VerifierErrors(const std::string& path)
{
    std::istringstream report(qvtest::CommandOutput("dciodvfy " + Quoted(path) + " 2>&1"));
    std::set<std::string> errors;
    for (std::string line; std::getline(report, line);) {
        const std::size_t at = line.find("Error - ");
        if (at != std::string::npos)
            errors.insert(line.substr(at));
    }
    return errors;
}

// Empty when dcmpschk passes the object and there are no complaints, or fails it for the
// complaints alone: each appears in its report (the checker names some in warning lines, some
// in error lines), and every warning line but those that open and close the test contains one
// of them. Otherwise the report.
inline std::string ComplaintsProblem(const std::string& path, const std::vector<std::string>& complaints)
{
    std::string report = qvtest::CommandOutput("dcmpschk " + Quoted(path) + " 2>&1");
    const bool failed = report.find("Test failed") != std::string::npos;
    if (complaints.empty())
        return !failed && report.find("Test passed.") != std::string::npos ? std::string() : report;
    std::set<std::string> unmet(complaints.begin(), complaints.end());
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        const auto meant = std::find_if(complaints.begin(), complaints.end(), [&](const std::string& complaint) {
            return line.find(complaint) != std::string::npos;
        });
        if (meant != complaints.end()) {
            unmet.erase(*meant);
            continue;
        }
        if (!line.starts_with("W: "))
            continue;
        const std::string text = line.substr(3);
        if (!text.empty() && !text.starts_with("Testing: ") && !text.starts_with("Test failed"))
            return report;
    }
    return failed && unmet.empty() ? std::string() : report;
}

// Empty when dciodvfy's error lines for the object beyond those for `origin` each contain one
// of `meant`, and each of `meant` is in one of them; otherwise the first line that is not, or
// the first text that is missing, after "dciodvfy: ".
inline std::string VerifierProblem(const std::string& path, const std::string& origin,
                                   const std::vector<std::string>& meant)
{
    const std::set<std::string> before = VerifierErrors(origin);
    std::set<std::string> unmet(meant.begin(), meant.end());
    for (const std::string& line : VerifierErrors(path)) {
        if (before.contains(line))
            continue;
        const auto found = std::find_if(meant.begin(), meant.end(),
                                        [&](const std::string& text) { return line.find(text) != std::string::npos; });
        if (found == meant.end())
            return "dciodvfy: " + line;
        unmet.erase(*found);
    }
    return unmet.empty() ? std::string() : "dciodvfy does not report " + *unmet.begin();
}
}

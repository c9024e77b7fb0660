#include "app/core/CommandLine.h"

#include "app/state/Global_C.h"
#include "core/diagnostics/LogFile.h"

#include "dicom/STUDY.h"
#include "dicom/StudyQuery.h"
#include "localstudies/Studies.h"
#include "platform/base/Utf8.h"
#include "platform/resources/PackBytes.h"
#include "settings/DicomSettings.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace {

bool IsSwitch(const std::wstring& argument, std::initializer_list<std::wstring_view> forms)
{
    for (std::wstring_view form : forms) {
        if (platform::EqualNoCase(argument, form))
            return true;
    }
    return false;
}

}

StartupSwitches ReadStartupSwitches(const std::vector<std::wstring>& arguments)
{
    StartupSwitches result;
    std::vector<std::wstring> dicomDirPaths;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        const bool hasNext = i + 1 < arguments.size();
        if (IsSwitch(argument, {L"/embedding", L"-embedding", L"/automation", L"-automation"})) {
            result.automation = true;
        } else if (IsSwitch(argument, {L"/t", L"-t", L"--touch-screen-mode"})) {
            result.touchScreen = true;
        } else if (IsSwitch(argument, {L"/log", L"-log", L"--log"})) {
            result.log.enabled = true;
        } else if (IsSwitch(argument, {L"/logfile", L"-logfile", L"--logfile"})) {
            result.log.enabled = true;
            // Whatever follows is the path, even when it looks like a switch.
            if (hasNext)
                result.log.file = std::filesystem::path(platform::WideToUtf8(arguments[++i]));
        } else if (IsSwitch(argument, {L"/logdimse", L"-logdimse", L"--logdimse"})) {
            result.log.enabled = true;
            result.log.dimse = true;
        } else if (IsSwitch(argument, {L"/localstudies", L"-localstudies", L"--localstudies"})) {
            if (!hasNext)
                continue;
            const std::wstring& folder = arguments[++i];
            // Earlier paths are dropped: the last folder decides both the list and the override.
            // Joined as text: a wide path's own conversion depends on the process locale.
            std::wstring dicomDir = folder;
            if (!dicomDir.empty() && dicomDir.back() != L'/')
                dicomDir += L'/';
            dicomDirPaths.assign(1, dicomDir + L"DICOMDIR");
            Settings::SetLocalStudiesFolder(folder.c_str());
        } else if (IsSwitch(argument, {L"/dicomdir", L"-dicomdir", L"--dicomdir"})) {
            if (hasNext)
                dicomDirPaths.push_back(arguments[++i]);
        }
    }
    if (!dicomDirPaths.empty())
        Settings::SetLocalStudiesPaths(dicomDirPaths);
    return result;
}

StudyToOpen ReadStudyToOpen(const std::vector<std::wstring>& arguments, LocalStudies::Studies& store)
{
    bool found = false;
    std::string identifier;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (!IsSwitch(arguments[i], {L"/openstudy", L"-openstudy", L"--openstudy"}))
            continue;
        found = true;
        if (i + 1 >= arguments.size())
            continue;  // the last argument keeps what an earlier occurrence chose
        std::string next = platform::WideToUtf8(arguments[i + 1]);
        if (!next.empty() && (next.front() == '/' || next.front() == '-')) {
            // A switch follows: no identifier, and the switch is read in its own right.
            identifier.clear();
            found = false;
        } else {
            identifier = std::move(next);
            ++i;
        }
    }
    StudyToOpen result;
    if (!found)
        return result;
    // A named study is kept whether the store holds it or not: the start-up command asks the
    // remote devices for one it lacks.
    result.studyInstanceUID = identifier;
    std::vector<STUDY> studies;
    const StudyQuery everything;
    const bool listed = store.Open(nullptr) && store.FindStudies(studies, everything, nullptr);
    if (!identifier.empty()) {
        const bool stored = std::any_of(studies.begin(), studies.end(),
                                        [&](const STUDY& study) { return study.studyInstanceUID == identifier; });
        if (!stored)
            eventlog::TheLogger().Print(eventlog::kLevelWarning,
                                        "open study: the local studies hold no study %s; the devices are asked",
                                        identifier.c_str());
    } else if (listed && studies.size() == 1) {
        result.studyInstanceUID = studies.front().studyInstanceUID;
    }
    return result;
}

StudyToOpen ReadStudyToOpen(const std::vector<std::wstring>& arguments)
{
    // Without the switch there is nothing to look for, and the store is left unopened.
    const bool named = std::any_of(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end(), [](const std::wstring& argument) {
        return IsSwitch(argument, {L"/openstudy", L"-openstudy", L"--openstudy"});
    });
    if (!named)
        return {};
    // A store folder named on the command line that is not there holds nothing to open.
    if (std::wstring folder = Settings::GetLocalStudiesFolder(); !folder.empty()) {
        // Named as the user wrote it, without the separator the setting ends with.
        while (folder.size() > 1 && folder.back() == L'/')
            folder.pop_back();
        const std::filesystem::path path(platform::WideToUtf8(folder));
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            eventlog::TheLogger().Print(eventlog::kLevelWarning, "local studies: the folder %s does not exist",
                                        path.c_str());
    }
    const utility::intrusive_ptr<LocalStudies::Studies> store = Global_C::Instance().GetLocalStudies();
    return ReadStudyToOpen(arguments, *store);
}

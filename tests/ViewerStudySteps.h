#pragma once
// Steps the checks of the real viewer share: a store folder holding only pydicom's CT_small, a
// fresh folder beside the test program for the screenshots kept, the viewer started on a study
// of the store, its Tools page brought up, and the search of a window's visible children and
// descendants for a child with an identifier.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerWithStudy.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qvtest {

// `store` on a folder "store" of the work folder holding CT_small as its one study; false when
// the study's UID cannot be read or the folder cannot be made.
inline ::testing::AssertionResult MakeCtSmallStore(StudyStore& store)
{
    const std::string image = kPydicomFiles + "CT_small.dcm";
    store.folder = WorkFolder() / "store";
    store.ctSmallStudyUID = detail::StudyUIDOf(image);
    if (store.ctSmallStudyUID.empty())
        return ::testing::AssertionFailure() << image << " gives no study UID";
    if (!e2etest::MakeStoreFolder(store.folder, "SMALL", {{image, "CTSMALL"}}))
        return ::testing::AssertionFailure() << "no store folder at " << store.folder;
    return ::testing::AssertionSuccess();
}

// The CT study of pydicom's dicomdirtests patient 98892001 (its series CT2N and CT5N).
inline constexpr char kPeterCtStudyUid[] = "1.3.6.1.4.1.5962.1.1.0.0.0.1194734704.16302.0.1";

// `store` on a folder "store" of the work folder holding the seven images of that study's two
// series; a failure when the files are missing or the folder cannot be made.
inline ::testing::AssertionResult MakePeterCtStore(StudyStore& store)
{
    namespace fs = std::filesystem;
    store.folder = WorkFolder() / "store";
    const fs::path peter = fs::path(kPydicomFiles) / "dicomdirtests" / "98892001";
    std::vector<e2etest::StoreFile> files;
    for (const char* series : {"CT2N", "CT5N"})
        for (const auto& entry : fs::directory_iterator(peter / series))
            files.push_back({entry.path(), std::string(series) + entry.path().filename().string()});
    if (files.size() != 7u)
        return ::testing::AssertionFailure() << "pydicom's dicomdirtests are missing";
    if (!e2etest::MakeStoreFolder(store.folder, "PETER", files))
        return ::testing::AssertionFailure() << "no store folder at " << store.folder;
    return ::testing::AssertionSuccess();
}

// The folder `name` beside this program, emptied of an earlier run's screenshots.
inline std::filesystem::path FreshScreensFolder(const char* name)
{
    const std::filesystem::path screens = BesideThisProgram(name);
    std::filesystem::remove_all(screens);
    std::filesystem::create_directories(screens);
    return screens;
}

// The viewer started on the store's study `studyUid`; its selected image view in `view`.
inline ::testing::AssertionResult StartOnStudy(Session& session, const StudyStore& store, const std::string& studyUid,
                                               std::uint64_t& view)
{
    if (!session.Start({"--localstudies", store.folder.string(), "--openstudy", studyUid}))
        return ::testing::AssertionFailure() << "the viewer did not start";
    view = session.SelectedView();
    if (view == 0)
        return ::testing::AssertionFailure() << "no selected image view" << session.Viewer().Log();
    return ::testing::AssertionSuccess();
}

// The Tools page brought up as the menu's command for the cine tool does (a fresh home starts on
// the Thumbnails page); posted, so that the check reads the page while the command runs.
inline void ShowToolsPage(Session& session)
{
    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_PLAY_IMG\",\"post\":true}");
}

// The visible child with `id` among the children of `window`; null when there is none.
inline Json::Value VisibleChild(Session& session, std::uint64_t window, int id)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("children " + std::to_string(window), reply))
        return {};
    for (const Json::Value& child : reply["children"])
        if (child["id"].asInt64() == id && child["visible"].asBool())
            return child;
    return {};
}

// A visible child found below a window, and the visible window that holds it; zeros for none.
struct FoundChild {
    std::uint64_t parent = 0;
    Json::Value child;
};

// The visible child with `id` among the visible descendants of `top`.
inline FoundChild FindChildWithId(Session& session, std::uint64_t top, int id)
{
    std::vector<std::uint64_t> open{top};
    while (!open.empty()) {
        const std::uint64_t window = open.back();
        open.pop_back();
        Json::Value reply;
        if (!session.Viewer().TryAsk("children " + std::to_string(window), reply))
            continue;
        for (const Json::Value& child : reply["children"]) {
            if (!child["visible"].asBool())
                continue;
            if (child["id"].asInt64() == id)
                return {window, child};
            open.push_back(child["hwnd"].asUInt64());
        }
    }
    return {};
}

}

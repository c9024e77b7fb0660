#pragma once
// A store folder as the viewer opens one with /localstudies: files copied below DATA and the
// DICOMDIR that DCMTK's dcmmkdir writes of them.
#include "tests/XvfbSmoke.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace e2etest {

// A file of the store: where it comes from, and its name in the store's data folder.
struct StoreFile {
    std::filesystem::path source;
    std::string name;
};

// `folder`, emptied, holding `files` in DATA/`subfolder` and their DICOMDIR; false (with a
// failure naming dcmmkdir's output) when the tool refused them.
inline bool MakeStoreFolder(const std::filesystem::path& folder, const std::string& subfolder,
                            const std::vector<StoreFile>& files)
{
    namespace fs = std::filesystem;
    fs::remove_all(folder);
    fs::create_directories(folder / "DATA" / subfolder);
    for (const StoreFile& file : files)
        fs::copy_file(file.source, folder / "DATA" / subfolder / file.name);
    int status = 0;
    const std::string output =
        qvtest::Run("cd '" + folder.string() + "' && dcmmkdir +r -Pgp +I +D DICOMDIR DATA", status);
    EXPECT_EQ(status, 0) << output;
    return status == 0;
}

}

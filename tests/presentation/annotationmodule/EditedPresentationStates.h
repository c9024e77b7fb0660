#pragma once
// Presentation states made at test time: DCMTK's dcmpsmk writes the grayscale softcopy
// presentation state of one of pydicom's images, an edit changes a copy of it through the DCMTK
// API, and the copy is checked before any test uses it: dcmpschk passes it (or fails it for the
// one complaint the edit is meant to cause), and dciodvfy reports no error line beyond those of
// the unedited dcmpsmk output, except the ones the edit is meant to add.
//
//     editedstates::StateFolder folder("wl");
//     const editedstates::EditedState& state = folder.Make("narrow", "MR_small.dcm", [](DcmDataset& data) {
//         DcmItem* voi = editedstates::ItemOf(data, DCM_SoftcopyVOILUTSequence, 0);
//         return voi != nullptr && voi->putAndInsertString(DCM_WindowWidth, "300").good();
//     });
//     ASSERT_EQ(state.problem, "");
#include "tests/CommandOutput.h"
#include "tests/objectmodel/presentationstates/PresentationStateFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace editedstates {

inline const std::string kPydicomFiles = "/usr/lib/python3/dist-packages/pydicom/data/test_files/";

using Edit = std::function<bool(DcmDataset&)>;

// What an edit is meant to make the checkers say: texts of the dciodvfy error lines it adds
// (each must appear, and no other new error line), and the complaints for which dcmpschk fails
// the object (each must appear in its warnings, and no other warning; none: it must pass).
struct Expected {
    std::vector<std::string> verifierErrors;
    std::vector<std::string> complaints;
};

struct EditedState {
    std::string path;
    std::string sopInstanceUid;
    // Empty when the checkers say what the edit means and nothing else; else what they said.
    std::string problem;
};

// Item `index` of the item's sequence `tag`, or null.
inline DcmItem* ItemOf(DcmItem& item, const DcmTagKey& tag, unsigned long index)
{
    DcmItem* found = nullptr;
    return item.findAndGetSequenceItem(tag, found, static_cast<signed long>(index)).good() ? found : nullptr;
}

// A new item appended to the item's sequence `tag` (made when absent), or null.
inline DcmItem* AppendItem(DcmItem& item, const DcmTagKey& tag)
{
    DcmItem* added = nullptr;
    return item.findOrCreateSequenceItem(tag, added, -2).good() ? added : nullptr;
}

// Empty when the object at `path` says to the checkers what `expected` names and nothing else
// beyond what they say of `origin`; otherwise the first thing that differs.
inline std::string CheckEditedState(const std::string& path, const std::string& origin, const Expected& expected)
{
    if (const std::string report = presentationstatetest::ComplaintsProblem(path, expected.complaints); !report.empty())
        return "dcmpschk: " + report;
    return presentationstatetest::VerifierProblem(path, origin, expected.verifierErrors);
}

// A temporary folder of edited presentation states, removed with the object. dcmpsmk's state of
// each image is made once; every edit works on a copy of it under a new SOP Instance UID.
class StateFolder {
public:
    explicit StateFolder(const std::string& name)
        : m_folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder);
    }
    ~StateFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    // dcmpsmk's state of `image`: one of pydicom's files by name, or any image file by its path
    // (its problem: what dcmpschk said when it failed).
    const EditedState& Original(const std::string& image)
    {
        if (const auto made = m_originals.find(image); made != m_originals.end())
            return made->second;
        const std::string source = image.find('/') != std::string::npos ? image : kPydicomFiles + image;
        EditedState& state = m_originals[image];
        state.path = PathOf("original-" + std::to_string(m_originals.size()));
        const std::string output = qvtest::CommandOutput("dcmpsmk -q '" + source + "' '" + state.path + "' 2>&1");
        DcmFileFormat file;
        if (!std::filesystem::exists(state.path) || file.loadFile(state.path.c_str()).bad()) {
            state.problem = "dcmpsmk made nothing of " + image + ": " + output;
            return state;
        }
        OFString uid;
        file.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, uid);
        state.sopInstanceUid = uid.c_str();
        state.problem = CheckEditedState(state.path, state.path, {});
        return state;
    }

    // The state of `image` (as Original takes it) with `edit` applied, written as `name` and
    // checked.
    EditedState Make(const std::string& name, const std::string& image, const Edit& edit, const Expected& expected = {})
    {
        const EditedState& origin = Original(image);
        EditedState state;
        if (!origin.problem.empty()) {
            state.problem = origin.problem;
            return state;
        }
        DcmFileFormat file;
        if (file.loadFile(origin.path.c_str()).bad() || file.loadAllDataIntoMemory().bad()) {
            state.problem = "cannot read " + origin.path;
            return state;
        }
        if (!edit(*file.getDataset())) {
            state.problem = "the edit " + name + " failed";
            return state;
        }
        char uid[100];
        state.sopInstanceUid = dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT);
        file.getDataset()->putAndInsertString(DCM_SOPInstanceUID, uid);
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid);
        state.path = PathOf(name);
        if (const OFCondition saved = file.saveFile(state.path.c_str(), EXS_LittleEndianExplicit); saved.bad()) {
            state.problem = std::string("cannot write ").append(state.path).append(": ").append(saved.text());
            return state;
        }
        state.problem = CheckEditedState(state.path, origin.path, expected);
        return state;
    }

    std::string PathOf(const std::string& name) const { return (m_folder / (name + ".dcm")).string(); }

private:
    std::filesystem::path m_folder;
    std::map<std::string, EditedState> m_originals;
};

}

#pragma once
// What the stored-object tests share: a store in a private temporary folder, with the user's
// data folder (where protected keys live) there too, the sample files of the pydicom package, and
// the toolkit's reading of a value that a stored object left in its file.
#include "dcmtk/config/osconfig.h"

#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "platform/base/KnownFolders.h"
#include "TestOptions.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"
#include "dcmtk/dcmdata/dcpixel.h"
#include "dcmtk/dcmdata/dcpixseq.h"
#include "dcmtk/dcmdata/dcpxitem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace storetest {

namespace fs = std::filesystem;

inline const fs::path kSamples = "/usr/lib/python3/dist-packages/pydicom/data/test_files";

inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes DCMTK gives for the value the cursor's range `index` stands for, read from the
// original file, in the machine's byte order.
inline bool ToolkitValue(DcmFileFormat& original, const DicomServices::DicomDataCursor& cursor, std::size_t index,
                  std::string& bytes)
{
    DcmItem* item = original.getDataset();
    for (const DicomServices::DicomPathEntry& step : cursor.m_path) {
        DcmItem* child = nullptr;
        if (item->findAndGetSequenceItem(DcmTagKey(step.sequence.group, step.sequence.element), child,
                                         static_cast<int>(step.item))
                .bad())
            return false;
        item = child;
    }
    DcmElement* element = nullptr;
    if (item->findAndGetElement(DcmTagKey(cursor.m_tag.group, cursor.m_tag.element), element).bad())
        return false;
    if (cursor.m_fragments.size() > 1 || element->ident() == EVR_PixelData) {
        auto* pixelData = static_cast<DcmPixelData*>(element);
        E_TransferSyntax xfer = EXS_Unknown;
        const DcmRepresentationParameter* parameter = nullptr;
        pixelData->getOriginalRepresentationKey(xfer, parameter);
        DcmPixelSequence* sequence = nullptr;
        if (DcmXfer(xfer).isEncapsulated()) {
            if (pixelData->getEncapsulatedRepresentation(xfer, parameter, sequence).bad())
                return false;
            DcmPixelItem* pixelItem = nullptr;
            if (sequence->getItem(pixelItem, static_cast<unsigned long>(index)).bad())
                return false;
            element = pixelItem;
        }
    }
    bytes.assign(element->getLength(), '\0');
    return bytes.empty() ||
           element->getPartialValue(bytes.data(), 0, static_cast<Uint32>(bytes.size()), nullptr, gLocalByteOrder).good();
}

// A copy of a sample with some attributes replaced.
inline fs::path MakeVariant(const fs::path& source, const fs::path& target,
                     const std::vector<std::pair<DcmTagKey, std::string>>& changes)
{
    DcmFileFormat file;
    if (file.loadFile(source.c_str()).bad())
        return {};
    for (const auto& [tag, value] : changes)
        file.getDataset()->putAndInsertString(tag, value.c_str());
    for (const auto& [tag, value] : changes)
        if (tag == DCM_SOPInstanceUID)
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, value.c_str());
        else if (tag == DCM_SOPClassUID)
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPClassUID, value.c_str());
    if (file.saveFile(target.c_str(), EXS_LittleEndianExplicit).bad())
        return {};
    return target;
}

// Starts this test program again, its environment extended by `variables` ("NAME=value"); the
// child's process id, -1 when it cannot be started.
inline pid_t SpawnThisProgram(std::vector<std::string> variables)
{
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    for (std::string& variable : variables)
        env.push_back(variable.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()) == 0 ? pid : -1;
}

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code error;
        const fs::path temp = platform::PrivateTempFolder(error);
        ASSERT_FALSE(error) << error.message();
        m_folder = temp / ("objects-" + std::to_string(getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "data");
        // The per-user key that protects object keys is made in the user's data folder.
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        m_root = m_folder / "store";
        m_options = utility::intrusive_ptr<TestOptions>(new TestOptions(m_root));
        m_store = utility::intrusive_ptr<LocalStudies::Studies>(new LocalStudies::Studies(m_options, nullptr));
        int status = 0;
        ASSERT_TRUE(m_store->Open(&status)) << status;
    }
    void TearDown() override
    {
        if (m_store)
            m_store->Close();
        m_store = nullptr;
        fs::remove_all(m_folder);
    }

    // The sample written into the store and filed; null when that failed.
    utility::intrusive_ptr<LocalStudies::DicomObject> AddSample(const fs::path& file, bool encrypt, int kind = 1)
    {
        utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(m_store));
        if (!object->CreateFromFile(file, encrypt) || !m_store->AddObject(object, kind, 0))
            return nullptr;
        return object;
    }

    fs::path m_folder;
    fs::path m_root;
    utility::intrusive_ptr<TestOptions> m_options;
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
};

}  // namespace storetest

// Every file of pydicom's test, character-set and palette folders stored in a fresh local store
// and imported through the loader of listed objects.
#include "tests/studies/ImportTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

namespace {

using namespace importtest;

class ImportTable : public ImportFixture {};

TEST_F(ImportTable, Explore)
{
    const std::string roots[] = {"/usr/lib/python3/dist-packages/pydicom/data/test_files",
                                 "/usr/lib/python3/dist-packages/pydicom/data/charset_files",
                                 "/usr/lib/python3/dist-packages/pydicom/data/palettes"};
    for (const auto& root : roots) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            CleanImportState clean;
            const ObjectPtr object = Store(file.string());
            std::string outcome;
            if (!object) {
                outcome = "store refused";
            } else {
                const std::string study = object->GetStudyInstanceUID();
                const std::string sop = object->GetSOPInstanceUID();
                CDICOMServices services(nullptr, nullptr);
                services.LoadStudyObjects(study, {sop}, nullptr);
                const auto images = ImagesOf(study);
                outcome = "images " + std::to_string(images.size());
                if (!images.empty()) {
                    const auto source = images.front()->GetFrameSource();
                    outcome += " frames " + std::to_string(source ? source->GetFrameCount() : -1);
                }
            }
            std::cout << "ROW " << file.lexically_relative(root).string() << " : " << outcome << "\n";
        }
    }
}

}
namespace {
using namespace importtest;
class ImportDebug : public ImportFixture {};
TEST_F(ImportDebug, Ct)
{
    const ObjectPtr object = Store(studytest::kPydicom + "CT_small.dcm");
    ASSERT_TRUE(object);
    std::cout << "state " << object->GetStoreStudyState() << " ts " << object->GetTransferSyntaxUID() << "\n";
    RequestedSeries::Instance().Register(object->GetStudyInstanceUID(), nullptr);
    CDICOMServices services(nullptr, nullptr);
    std::cout << "result " << services.ImportObject(object, false, false) << "\n";
    std::cout << "images " << ImagesOf(object->GetStudyInstanceUID()).size() << "\n";
}
}
#include "studies/StoredObjects.h"
namespace {
TEST_F(ImportDebug, Listed)
{
    const ObjectPtr object = Store(studytest::kPydicom + "CT_small.dcm");
    ASSERT_TRUE(object);
    ObjectPtr found;
    std::cout << "find " << FindStoredObject(object->GetStudyInstanceUID(), object->GetSOPInstanceUID(), found) << "\n";
    if (found) std::cout << "load " << found->LoadDataset(false) << " state " << found->GetStoreStudyState() << "\n";
    CDICOMServices services(nullptr, nullptr);
    services.LoadStudyObjects(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()}, nullptr);
    std::cout << "images " << ImagesOf(object->GetStudyInstanceUID()).size() << "\n";
}
}

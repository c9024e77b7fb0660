// The enhanced multi-frame flag an image takes from its SOP class when it is made, and the
// reference keys of a run of a list's images, over copies of a real CT image made with dcmodify
// and read back with DCMTK.
#include "objectmodel/Image.h"
#include "objectmodel/ImageKeyRange.h"
#include "objectmodel/ImageList_C.h"

#include "tests/CommandOutput.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/objectmodel/TestFiles.h"
#include "tests/objectmodel/TestImage.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dicomkeyrange {

constexpr const char* kEnhancedCtClass = "1.2.840.10008.5.1.4.1.1.2.1";

class DICOMImageKeyRange : public ::testing::Test {
protected:
    // A copy of CT_small with dcmodify's insertions ("(gggg,eeee)=value"), filed in the store
    // and made an image as the importer makes one (its key names its SOP instance); null, with a
    // failure, when a step failed.
    utility::intrusive_ptr<qvtest::TestImage> MakeCopy(const std::string& name,
                                                       const std::vector<std::string>& insertions)
    {
        const std::string copy = store.File(name);
        std::error_code error;
        std::filesystem::copy_file(objectmodeltest::PydicomFile("CT_small.dcm"), copy,
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << copy;
        std::string command = "dcmodify -nb";
        for (const std::string& insertion : insertions)
            command += " -i '" + insertion + "'";
        if (!insertions.empty()) {
            const std::string output = qvtest::CommandOutput(command + " '" + copy + "' 2>&1 && echo ok");
            EXPECT_NE(output.find("ok"), std::string::npos) << output;
        }
        const auto object = store.Add(copy);
        EXPECT_TRUE(object) << copy;
        if (!object)
            return nullptr;
        paths.push_back(copy);
        auto image = qvtest::TestImage::Make(object);
        image->SetInstanceKey({object->GetSOPInstanceUID(), -1, 0});
        return image;
    }

    // The key DCMTK reads from the file: its SOP class and instance UIDs and frame 0.
    static odm::ImageReferenceKey ReadKey(const std::string& path)
    {
        DcmFileFormat file;
        EXPECT_TRUE(file.loadFile(path.c_str()).good()) << path;
        OFString classUid;
        OFString instanceUid;
        EXPECT_TRUE(file.getDataset()->findAndGetOFString(DCM_SOPClassUID, classUid).good());
        EXPECT_TRUE(file.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, instanceUid).good());
        return odm::ImageReferenceKey(classUid.c_str(), instanceUid.c_str(), 0);
    }

    static std::string NewUid()
    {
        char uid[100];
        return dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT);
    }

    qvtest::SourceBudgets budgets;
    qvtest::TemporaryStore store;
    std::vector<std::string> paths;
};

TEST_F(DICOMImageKeyRange, TheEnhancedMultiFrameFlagFollowsTheSopClassTheImageWasMadeWith)
{
    ASSERT_TRUE(store.IsOpen());
    const auto plain = MakeCopy("plain.dcm", {});
    const auto enhanced = MakeCopy("enhanced.dcm", {std::string("(0008,0016)=") + kEnhancedCtClass});
    ASSERT_TRUE(plain && enhanced);
    // The oracle: the class DCMTK reads from each file.
    ASSERT_EQ(ReadKey(paths[1]).classUID, kEnhancedCtClass);
    ASSERT_EQ(enhanced->GetSopClassUid(), ReadKey(paths[1]).classUID);
    ASSERT_EQ(plain->GetSopClassUid(), ReadKey(paths[0]).classUID);

    EXPECT_FALSE(plain->IsEnhancedMultiFrame());
    EXPECT_TRUE(enhanced->IsEnhancedMultiFrame());
    // What the importer later decides about reading per frame does not change the class's flag.
    plain->SetEnhanced(true);
    enhanced->SetEnhanced(false);
    EXPECT_FALSE(plain->IsEnhancedMultiFrame());
    EXPECT_TRUE(enhanced->IsEnhancedMultiFrame());
}

TEST_F(DICOMImageKeyRange, ARunOfTheListGivesTheKeysBetweenItsEndsInListOrder)
{
    ASSERT_TRUE(store.IsOpen());
    std::vector<utility::intrusive_ptr<qvtest::TestImage>> images;
    images.reserve(4);
    for (int k = 0; k < 4; ++k)
        images.push_back(MakeCopy("copy-" + std::to_string(k) + ".dcm", {"(0008,0018)=" + NewUid()}));
    const auto outside = MakeCopy("outside.dcm", {"(0008,0018)=" + NewUid()});
    for (const auto& image : images)
        ASSERT_TRUE(image);
    ASSERT_TRUE(outside);
    std::vector<odm::ImageReferenceKey> keys;
    for (int k = 0; k < 4; ++k) {
        keys.push_back(ReadKey(paths[static_cast<std::size_t>(k)]));
        EXPECT_EQ(odm::GetImageReferenceKey(*images[static_cast<std::size_t>(k)]), keys.back());
    }
    // The entry in the middle is empty and gives no key.
    const utility::intrusive_ptr<odm::ImageList_C> list(
        new odm::ImageList_C(odm::ImageList_C::ImageVector{images[0], images[1], nullptr, images[2], images[3]}));

    const std::vector<odm::ImageReferenceKey> forward = list->GetKeyRange(images[1].get(), images[3].get());
    EXPECT_EQ(forward, (std::vector<odm::ImageReferenceKey>{keys[1], keys[2], keys[3]}));
    EXPECT_EQ(list->GetKeyRange(images[3].get(), images[1].get()), forward);
    EXPECT_EQ(list->GetKeyRange(images[0].get(), images[0].get()), std::vector<odm::ImageReferenceKey>{keys[0]});
    EXPECT_TRUE(list->GetKeyRange(images[0].get(), outside.get()).empty());
    EXPECT_TRUE(list->GetKeyRange(nullptr, images[2].get()).empty());

    struct Case {
        const char* what;
        odm::ImageReferenceKey reference;
        bool contained;
    };
    const Case cases[] = {
        {"an inner image", keys[2], true},
        {"an end", keys[3], true},
        {"an image before the run", keys[0], false},
        {"another frame of an image of the run", {keys[2].classUID, keys[2].instanceUID, 1}, false},
        {"the instance under another class", {kEnhancedCtClass, keys[2].instanceUID, 0}, false},
        {"an image of no list", ReadKey(paths[4]), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(odm::KeyRangeContains(c.reference, forward), c.contained) << c.what;
    EXPECT_FALSE(odm::KeyRangeContains(keys[0], {}));
}

TEST_F(DICOMImageKeyRange, AnImageReadPerFrameIsNamedByItsFrame)
{
    ASSERT_TRUE(store.IsOpen());
    const auto image = MakeCopy("frame.dcm", {std::string("(0008,0016)=") + kEnhancedCtClass});
    ASSERT_TRUE(image);
    const std::string uid = image->GetIdentifyingKey().uid;
    image->SetInstanceKey({uid, 2, 0});
    EXPECT_EQ(odm::GetImageReferenceKey(*image), odm::ImageReferenceKey(kEnhancedCtClass, uid, 2));
    // An object not read per frame is one image, frame 0, whatever its key says.
    image->SetEnhanced(false);
    EXPECT_EQ(odm::GetImageReferenceKey(*image), odm::ImageReferenceKey(kEnhancedCtClass, uid, 0));
}

}

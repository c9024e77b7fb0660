// The preload of tag values at import: the character set, the custom-text tags and the
// hanging-protocol criteria tags answer from the image's cache after the data set is gone.
#include "objectmodel/Slice_C.h"

#include "objectmodel/CDcmTagEx.h"
#include "objectmodel/CHangingProtocolManager.h"
#include "settings/CustomTexts.h"
#include "tests/objectmodel/FakeDicomObject.h"
#include "tests/objectmodel/SliceTestImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using odm::CDcmTagEx;

// Supplies a fixed list of criteria tags and counts how often they are gathered, so a test can
// tell one gathering during the preload from none at all.
class CriteriaManager final : public CHangingProtocolManager {
public:
    explicit CriteriaManager(std::vector<CDcmTagEx> criteria) : m_criteria(std::move(criteria)) {}
    int rebuilds = 0;

protected:
    // Inserts into a set, so a tag listed twice in m_criteria is kept once. The count goes up per
    // gathering, not per tag.
    void AddCriteriaTags(const CHangingProtocol*, TagSet& tags) override
    {
        ++rebuilds;
        tags.insert(m_criteria.begin(), m_criteria.end());
    }

private:
    std::vector<CDcmTagEx> m_criteria;
};

std::string ValueOf(DcmElement* element)
{
    OFString text;
    if (element == nullptr || element->getOFStringArray(text).bad())
        return "<none>";
    return text.c_str();
}

TEST(SliceTagPreload, PreloadedTagsAnswerAfterTheDataSetIsGone)
{
    slicetest::UseEmptySettings();
    Settings::CustomTextMap texts;
    texts[L"1"] = Settings::CustomText{L"Patient", 0x0010, 0x0010, L"%s"};
    texts[L"2"] = Settings::CustomText{L"Protocol", 0x0018, 0x1030, L"%s"};
    // The custom texts have to be saved before the preload, which takes tags to keep from them:
    // here (0010,0010) and (0018,1030).
    Settings::SaveCustomTexts(texts);

    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, slicetest::kCtImageStorage);
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.23");
    data.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 100");
    data.putAndInsertString(DCM_PatientName, "Doe^Jane");
    data.putAndInsertString(DCM_ProtocolName, "Chest");
    data.putAndInsertString(DCM_Modality, "CT");
    // Present in the data set but named by neither a custom text nor the criteria, so no value may
    // come back for it later.
    data.putAndInsertString(DCM_StudyID, "not preloaded");
    // A private element needs its creator: ACME in (0019,0010) reserves block 0x10 of the group,
    // which makes (0019,1010) an element of ACME.
    data.putAndInsertString(DcmTag(0x0019, 0x0010, EVR_LO), "ACME");
    data.putAndInsertString(DcmTag(0x0019, 0x1010, EVR_LO), "private value");
    // The raw pointer stays for switching the data set off later. The intrusive pointer made from
    // it is the owner, so the test must not delete it.
    auto* fake = new objectmodeltest::FakeDicomObject(data);
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object(fake);
    ASSERT_TRUE(fake->IsReady());

    const auto manager = std::make_shared<CriteriaManager>(
        std::vector<CDcmTagEx>{CDcmTagEx(0x0008, 0x0060), CDcmTagEx(0x0019, 0x1010, "ACME")});
    CHangingProtocolManager::Register(manager);
    const auto image = Slice_C::Create(object, slicetest::MakeSeries("CT"));
    image->PreloadTagValues();
    // Unregistered as soon as the preload is done, so that later tests do not meet this manager.
    // The local shared pointer keeps the counter readable.
    CHangingProtocolManager::Register(nullptr);
    EXPECT_EQ(manager->rebuilds, 1);

    // The data set is released and the object's file is gone (the fake removed it at once).
    fake->SetDatasetAvailable(false);
    struct Case {
        CDcmTagEx tag;
        const char* value;
    };
    const Case cases[] = {
        {CDcmTagEx(0x0008, 0x0005), "ISO_IR 100"},
        {CDcmTagEx(0x0010, 0x0010), "Doe^Jane"},
        {CDcmTagEx(0x0018, 0x1030), "Chest"},
        {CDcmTagEx(0x0008, 0x0060), "CT"},
        {CDcmTagEx(0x0019, 0x1010, "ACME"), "private value"},
        {CDcmTagEx(0x0020, 0x0010), "<none>"},  // not preloaded: nothing to read it from
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag.GetGroup()) + "," + std::to_string(c.tag.GetElement()));
        EXPECT_EQ(ValueOf(image->GetTagValue(c.tag, nullptr)), c.value);
    }
}

TEST(SliceTagPreload, NothingIsReadWithoutADataSet)
{
    slicetest::UseEmptySettings();
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, slicetest::kCtImageStorage);
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.24");
    auto* fake = new objectmodeltest::FakeDicomObject(data);
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object(fake);
    const auto manager = std::make_shared<CriteriaManager>(std::vector<CDcmTagEx>{CDcmTagEx(0x0008, 0x0060)});
    CHangingProtocolManager::Register(manager);
    const auto image = Slice_C::Create(object, nullptr);
    // The image is created while the data set is still there. It has to go before the preload,
    // which then finds nothing to read.
    fake->SetDatasetAvailable(false);
    image->PreloadTagValues();
    CHangingProtocolManager::Register(nullptr);
    // Zero means that the preload gave up before it gathered the criteria tags.
    EXPECT_EQ(manager->rebuilds, 0);
}

}

// The module base over presentation states that DCMTK's dcmpsmk made for pydicom's CT_small and
// a temporary local store filed: the creation date and time as the store hands the data set
// out, with dcmodify's variants, and the object's SOP Instance UID.
#include "objectmodel/PresentationState_C.h"

#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/objectmodel/TestFiles.h"
#include "tests/objectmodel/presentationstates/PresentationStateFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace presentationstatestoredtest {

using presentationstatetest::MakePresentationState;
using presentationstatetest::PassesPresentationStateCheck;
using presentationstatetest::VerifierErrors;

// What DCMTK reads from the file: the state's SOP Instance UID, the image it references, and its
// creation date and time as Julian day and 1/10000 s worked out here (-1 when absent).
struct FileFacts {
    std::string sopInstanceUid;
    std::string referencedImageUid;
    std::int32_t creationDate = -1;
    std::int32_t creationTime = -1;
};

FileFacts ReadFacts(const std::string& path)
{
    FileFacts facts;
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return facts;
    DcmDataset& data = *file.getDataset();
    OFString text;
    if (data.findAndGetOFString(DCM_SOPInstanceUID, text).good())
        facts.sopInstanceUid = text.c_str();
    if (data.findAndGetOFString(DCM_ReferencedSOPInstanceUID, text, 0, true).good())
        facts.referencedImageUid = text.c_str();
    if (data.findAndGetOFString(DCM_PresentationCreationDate, text).good() && text.length() == 8) {
        const std::chrono::year_month_day day{std::chrono::year(std::stoi(text.substr(0, 4).c_str())),
                                              std::chrono::month(std::stoul(text.substr(4, 2).c_str())),
                                              std::chrono::day(std::stoul(text.substr(6, 2).c_str()))};
        // 1 January 1970 is Julian day 2440588.
        facts.creationDate =
            static_cast<std::int32_t>(std::chrono::sys_days(day).time_since_epoch().count()) + 2440588;
    }
    if (data.findAndGetOFString(DCM_PresentationCreationTime, text).good() && text.length() >= 6) {
        const int seconds = std::stoi(text.substr(0, 2).c_str()) * 3600 + std::stoi(text.substr(2, 2).c_str()) * 60 +
                            std::stoi(text.substr(4, 2).c_str());
        // Fractions of a second to four digits.
        std::string fraction = text.length() > 7 && text[6] == '.' ? text.substr(7).c_str() : "";
        fraction = (fraction + "0000").substr(0, 4);
        facts.creationTime = seconds * 10000 + std::stoi(fraction);
    }
    return facts;
}

class DICOMPresentationStateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_store.IsOpen()); }

    qvtest::TemporaryStore m_store;
};

TEST_F(DICOMPresentationStateTest, CreationDateAndTimeComeFromTheStoredObject)
{
    const std::string image = objectmodeltest::PydicomFile("CT_small.dcm");
    const std::string plain = m_store.File("plain.dcm");
    ASSERT_TRUE(MakePresentationState(image, plain));
    ASSERT_TRUE(PassesPresentationStateCheck(plain));
    const std::set<std::string> plainErrors = VerifierErrors(plain);

    // 1 January 2000 is Julian day 2451545; 2024 is a leap year.
    constexpr std::int32_t kLeapDay2024 = 2451545 + 24 * 365 + 6 + 31 + 28;
    struct Case {
        std::string name;
        std::vector<std::string> edits;
        // dciodvfy's errors beyond those of dcmpsmk's own object; the edit makes exactly these.
        std::set<std::string> addedErrors;
        bool valid;
        // None: the values dcmpsmk wrote.
        std::optional<std::int32_t> creationDate;
        std::optional<std::int32_t> creationTime;
    };
    const std::string missing = "Error - Missing attribute Type 1 Required Element=<";
    const std::vector<Case> cases{
        {"as dcmpsmk made it", {}, {}, true, std::nullopt, std::nullopt},
        {"a leap day just before midnight",
         {R"(-m "(0070,0082)=20240229")", R"(-m "(0070,0083)=235959.5")"},
         {},
         true,
         kLeapDay2024,
         863995000},
        {"both removed",
         {R"(-ea "(0070,0082)")", R"(-ea "(0070,0083)")"},
         {missing + "PresentationCreationDate> Module=<PresentationStateIdentification>",
          missing + "PresentationCreationTime> Module=<PresentationStateIdentification>"},
         false,
         -1,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_store.File("state-" + std::to_string(&c - cases.data()) + ".dcm");
        ASSERT_TRUE(MakePresentationState(image, path, c.edits));
        // The object is sound but for what the edit meant to break.
        EXPECT_EQ(PassesPresentationStateCheck(path), c.valid);
        std::set<std::string> added;
        for (const std::string& error : VerifierErrors(path))
            if (!plainErrors.contains(error))
                added.insert(error);
        EXPECT_EQ(added, c.addedErrors);

        const FileFacts facts = ReadFacts(path);
        ASSERT_FALSE(facts.sopInstanceUid.empty());
        ASSERT_FALSE(facts.referencedImageUid.empty());
        const auto object = m_store.Add(path);
        ASSERT_TRUE(object);
        utility::intrusive_ptr<PresentationState_C> state(new PresentationState_C(
            PresentationState_C::kKindWindowLevel, object, facts.referencedImageUid, object->GetSeriesInstanceUID(),
            "1.2.840.10008.5.1.4.1.1.11.1", {}, 0));
        EXPECT_TRUE(state->Read());
        if (!c.creationDate) {
            ASSERT_NE(facts.creationDate, -1);
            ASSERT_NE(facts.creationTime, -1);
        }
        EXPECT_EQ(state->GetCreationDate(), c.creationDate.value_or(facts.creationDate));
        EXPECT_EQ(state->GetCreationTime(), c.creationTime.value_or(facts.creationTime));
        EXPECT_EQ(state->GetObjectSOPInstanceUID(), facts.sopInstanceUid);
    }
}

}

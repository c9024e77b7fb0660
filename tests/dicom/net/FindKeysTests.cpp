// The identifier of a C-FIND: what each level asks, the device's character set, and the texts
// that must not be sent. Expected bytes were worked by hand from ISO 8859-1.
#include "dicom/net/FindKeys.h"

#include "dicom/net/FindRequest.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcelem.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using zodcm::net::FindRequest;
using zodcm::net::MakeFindKeys;
using zodcm::net::QueryLevel;

// The bytes of a key; "<absent>" when the identifier lacks it.
std::string Key(DcmDataset& keys, const DcmTagKey& tag)
{
    // The dataset keeps ownership of the element it returns here, so nothing is freed.
    DcmElement* element = nullptr;
    // A key that is absent is told apart from one that is empty: in a C-FIND an empty key still
    // asks the device to return that attribute.
    if (keys.findAndGetElement(tag, element).bad() || element == nullptr)
        return "<absent>";
    OFString value;
    // Joins multiple values with backslashes, so a key that had been split into several values
    // would show up in the comparison.
    element->getOFStringArray(value);
    return value.c_str();
}

// 1 January 2000 and 31 January 2000 as day numbers.
constexpr std::int32_t kFirstJanuary2000 = 2451545;
// Thirty days after the first: 2451545 + 30.
constexpr std::int32_t kLastJanuary2000 = 2451575;

// Each case lists only the keys it is about, and other keys in the identifier are not compared.
// The texts of a query are UTF-8, and the expected values are the bytes in the device's set.
TEST(FindKeys, AStudyQueryBecomesItsKeysInTheDevicesCharacterSet)
{
    struct Case {
        const char* name;
        const char* characterSet;
        StudyQuery query;
        std::vector<std::pair<DcmTagKey, std::string>> expected;
    };
    auto named = [](const char* patientName) {
        StudyQuery query;
        query.patientName = patientName;
        return query;
    };
    // A bound of -1 leaves that end of the range open, which gives "20000101-" or "-20000131"; two
    // bounds give "20000101-20000131".
    auto dated = [](std::int32_t from, std::int32_t to) {
        StudyQuery query;
        query.studyDateFrom = from;
        query.studyDateTo = to;
        return query;
    };
    StudyQuery byIdAndModality;
    byIdAndModality.patientID = "SCS*";
    byIdAndModality.modality = "CT";
    byIdAndModality.accessionNumber = "A?1";
    // In the first case the UTF-8 pair C3 A9 becomes the single Latin-1 byte E9, and C3 B4 becomes
    // F4. An empty device set means the default repertoire, and the identifier then carries no
    // Specific Character Set at all. The wildcards * and ? are sent unchanged.
    const Case cases[] = {
        {"Latin-1 name",
         "ISO_IR 100",
         named("Buc^J\xC3\xA9r\xC3\xB4me"),
         {{DCM_SpecificCharacterSet, "ISO_IR 100"}, {DCM_PatientName, "Buc^J\xE9r\xF4me"}}},
        {"wildcards pass as they are",
         "",
         named("Buc*^J?r?me"),
         {{DCM_SpecificCharacterSet, "<absent>"}, {DCM_PatientName, "Buc*^J?r?me"}}},
        {"UTF-8 device",
         "ISO_IR 192",
         named("\xE7\x8E\x8B*"),
         {{DCM_SpecificCharacterSet, "ISO_IR 192"}, {DCM_PatientName, "\xE7\x8E\x8B*"}}},
        {"ID, accession and modality",
         "ISO_IR 100",
         byIdAndModality,
         {{DCM_PatientID, "SCS*"}, {DCM_AccessionNumber, "A?1"}, {DCM_ModalitiesInStudy, "CT"}}},
        {"date range", "", dated(kFirstJanuary2000, kLastJanuary2000), {{DCM_StudyDate, "20000101-20000131"}}},
        {"from a date on", "", dated(kFirstJanuary2000, -1), {{DCM_StudyDate, "20000101-"}}},
        {"up to a date", "", dated(-1, kLastJanuary2000), {{DCM_StudyDate, "-20000131"}}},
        {"nothing asked: every return key empty",
         "",
         StudyQuery(),
         {{DCM_QueryRetrieveLevel, "STUDY"},
          {DCM_PatientName, ""},
          {DCM_StudyInstanceUID, ""},
          {DCM_StudyDate, ""},
          {DCM_StudyDescription, ""},
          {DCM_ModalitiesInStudy, ""},
          {DCM_PatientBirthDate, ""},
          {DCM_ReferringPhysicianName, ""},
          {DCM_StudyID, ""},
          {DCM_StudyTime, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FindRequest request;
        request.query = c.query;
        // A new dataset for each case, so no key left from an earlier one can satisfy a
        // comparison.
        DcmDataset keys;
        std::string reason;
        ASSERT_TRUE(MakeFindKeys(request, c.characterSet, keys, reason)) << reason;
        // A successful call leaves the reason empty; it is filled only on refusal.
        EXPECT_TRUE(reason.empty());
        for (const auto& [tag, value] : c.expected)
            EXPECT_EQ(Key(keys, tag), value) << DcmTag(tag).getTagName();
    }
}

// The encoder writes "?" for what the set lacks, and "?" matches any character: sending it would
// widen the query. A backslash would split one key into several values.
TEST(FindKeys, RefusesTextsTheDeviceCannotBeAskedForExactly)
{
    // reasonHolds is a fragment that the reason must contain, so a case checks which rule refused
    // the query without fixing the whole sentence.
    struct Case {
        const char* name;
        const char* characterSet;
        StudyQuery query;
        const char* reasonHolds;
    };
    auto query = [](const char* name, const char* id, const char* modality) {
        StudyQuery made;
        made.patientName = name;
        made.patientID = id;
        made.modality = modality;
        return made;
    };
    // The same name with accents that passes under ISO_IR 100 above is refused under the default
    // repertoire. A lead byte C3 with nothing after it is broken UTF-8 and is refused even for a
    // UTF-8 device. The modality is stricter than the names: its accent is refused although
    // Latin-1 has that letter.
    const Case cases[] = {
        {"accent under the default repertoire", "", query("Buc^J\xC3\xA9r\xC3\xB4me", "", ""), "default character set"},
        {"kanji under Latin-1", "ISO_IR 100", query("\xE7\x8E\x8B", "", ""), "\"ISO_IR 100\""},
        {"backslash in a name", "ISO_IR 100", query("A\\B", "", ""), "backslash"},
        {"backslash in an ID", "ISO_IR 192", query("", "1\\2", ""), "backslash"},
        {"broken UTF-8", "ISO_IR 192", query("A\xC3", "", ""), "UTF-8"},
        {"accented modality", "ISO_IR 100", query("", "", "C\xC3\x89"), "modality"},
        {"two modalities", "", query("", "", "CT\\MR"), "backslash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FindRequest request;
        request.query = c.query;
        DcmDataset keys;
        std::string reason;
        EXPECT_FALSE(MakeFindKeys(request, c.characterSet, keys, reason));
        // Compared with npos, so an empty reason fails the check as well.
        EXPECT_NE(reason.find(c.reasonHolds), std::string::npos) << reason;
    }
}

TEST(FindKeys, SeriesAndImageQueriesNameTheirStudyAndSeries)
{
    FindRequest series;
    series.level = QueryLevel::Series;
    series.studyInstanceUID = "1.2.3";
    DcmDataset seriesKeys;
    std::string reason;
    ASSERT_TRUE(MakeFindKeys(series, "ISO_IR 100", seriesKeys, reason)) << reason;
    EXPECT_EQ(Key(seriesKeys, DCM_QueryRetrieveLevel), "SERIES");
    EXPECT_EQ(Key(seriesKeys, DCM_StudyInstanceUID), "1.2.3");
    // The UID of the level being asked for goes out empty, as a return key, while the study's UID
    // above it is filled in and narrows the query.
    EXPECT_EQ(Key(seriesKeys, DCM_SeriesInstanceUID), "");
    EXPECT_EQ(Key(seriesKeys, DCM_Modality), "");
    EXPECT_EQ(Key(seriesKeys, DCM_NumberOfSeriesRelatedInstances), "");
    // A series query does not ask for attributes of the patient level.
    EXPECT_EQ(Key(seriesKeys, DCM_PatientName), "<absent>");

    FindRequest image;
    image.level = QueryLevel::Image;
    image.studyInstanceUID = "1.2.3";
    image.seriesInstanceUID = "1.2.3.4";
    DcmDataset imageKeys;
    ASSERT_TRUE(MakeFindKeys(image, "", imageKeys, reason)) << reason;
    EXPECT_EQ(Key(imageKeys, DCM_QueryRetrieveLevel), "IMAGE");
    // An image query names both levels above it, and only the instance's own keys are left empty.
    EXPECT_EQ(Key(imageKeys, DCM_SeriesInstanceUID), "1.2.3.4");
    EXPECT_EQ(Key(imageKeys, DCM_SOPInstanceUID), "");
    EXPECT_EQ(Key(imageKeys, DCM_SOPClassUID), "");

    // Without the UIDs above them the levels would list every series or image of the device.
    const struct {
        QueryLevel level;
        const char* study;
        const char* series;
    } missing[] = {{QueryLevel::Series, "", ""}, {QueryLevel::Image, "1.2.3", ""}, {QueryLevel::Image, "", "1.2"}};
    // The last case has a series UID but no study UID: the series alone is not enough, so an image
    // query needs both.
    for (const auto& m : missing) {
        FindRequest request;
        request.level = m.level;
        request.studyInstanceUID = m.study;
        request.seriesInstanceUID = m.series;
        DcmDataset keys;
        EXPECT_FALSE(MakeFindKeys(request, "", keys, reason));
        // The fragment is common to all three refusals, whichever UID is lacking.
        EXPECT_NE(reason.find("needs the"), std::string::npos) << reason;
    }
}

}

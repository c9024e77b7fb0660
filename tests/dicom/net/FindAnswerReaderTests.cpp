// Answers of a C-FIND into study-list records: each answer's own character set or the device's,
// pydicom's character set files as answers, and answers a careless peer sends.
#include "dicom/net/FindAnswerReader.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/net/WellFormedUid.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcvrlo.h"
#include "dcmtk/dcmdata/dcvrus.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using zodcm::net::FindAnswerReader;

// Passed to each reader, which has to put it into the sourceKey of the studies it reads.
const STUDY::Key kDeviceKey{6, 3};

// The program's log in a private file for one test.
class LogCapture {
public:
    // The process id keeps the files of parallel test processes apart. The logger is one global
    // object, so only one capture can be in use at a time.
    LogCapture() : m_path(fs::temp_directory_path() / ("qv-find-answers-" + std::to_string(::getpid()) + ".log"))
    {
        // EXPECT and not ASSERT, because an ASSERT macro returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(
            eventlog::TheLogger().Open(m_path, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
    }
    ~LogCapture()
    {
        // Closed before the file is removed, so the logger no longer holds it open.
        eventlog::TheLogger().Close();
        fs::remove(m_path);
    }
    std::string Text() const
    {
        // Reads the whole file again on each call while the logger still has it open, so a test
        // can take the text, do more and compare the later text with it.
        std::ifstream file(m_path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    fs::path m_path;
};

// pydicom's character set files read as answers: the names decode as pydicom decodes them,
// whether the answer names its character set or leaves it to the device's.
TEST(FindAnswerReader, DecodesPydicomsCharacterSetFilesByTheAnswersOwnSetOrTheDevices)
{
    struct Case {
        const char* file;
        const char* deviceSet;
        bool keepOwnSet;
        const char* patientName; // pydicom's decoding
        const char* patientID;
    };
    // With keepOwnSet false the answer's character set is removed, so the names decode correctly
    // only if the reader falls back to deviceSet. With it true, deviceSet is deliberately a wrong
    // one.
    const Case cases[] = {
        {"chrFren.dcm", "ISO_IR 100", false, "Buc^J\xC3\xA9r\xC3\xB4me", "SCSFREN"},
        {"chrGerm.dcm", "ISO_IR 100", false,
         "\xC3\x84neas^R\xC3\xBC"
         "diger",
         "SCSGERM"},
        {"chrX1.dcm", "ISO_IR 192", false, "Wang^XiaoDong=\xE7\x8E\x8B^\xE5\xB0\x8F\xE6\x9D\xB1", "X1EXAMPLE"},
        // The answer's own set wins over a device set that would misread it.
        {"chrFren.dcm", "ISO_IR 192", true, "Buc^J\xC3\xA9r\xC3\xB4me", "SCSFREN"},
        {"chrX1.dcm", "ISO_IR 100", true, "Wang^XiaoDong=\xE7\x8E\x8B^\xE5\xB0\x8F\xE6\x9D\xB1", "X1EXAMPLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " under " + c.deviceSet);
        DcmFileFormat file;
        const fs::path path = fs::path(QV_PYDICOM_CHARSET_FILES) / c.file;
        ASSERT_TRUE(file.loadFile(path.c_str()).good()) << path;
        DcmDataset& answer = *file.getDataset();
        // DCMTK's remove hands the element over to the caller, who has to delete it; deleting the
        // null it returns for an absent element does nothing.
        if (!c.keepOwnSet)
            delete answer.remove(DCM_SpecificCharacterSet);

        // The last argument is the device's name as it appears in log lines, quotes included.
        FindAnswerReader reader(c.deviceSet, kDeviceKey, "\"test\"");
        STUDY study;
        ASSERT_TRUE(reader.ReadStudy(answer, study));
        EXPECT_EQ(study.patientName, c.patientName);
        EXPECT_EQ(study.patientID, c.patientID);
        EXPECT_EQ(study.studyID, c.patientID);
        EXPECT_EQ(study.modality, "OT"); // no Modalities in Study: the object's Modality
        EXPECT_EQ(study.sourceKey, kDeviceKey);
        EXPECT_TRUE(zodcm::net::IsWellFormedUid(study.studyInstanceUID)) << study.studyInstanceUID;
        // A date of -1 means that the answer gave none that could be read.
        EXPECT_EQ(study.studyDate, -1);

        // The file is a complete image object with the UIDs of all three levels, so the same
        // dataset can serve as a series and an instance answer too.
        SERIES series;
        ASSERT_TRUE(reader.ReadSeries(answer, series));
        EXPECT_EQ(series.seriesNumber, 1);
        EXPECT_EQ(series.modality, "OT");
        INSTANCE instance;
        ASSERT_TRUE(reader.ReadInstance(answer, instance));
        EXPECT_EQ(instance.sopClassUID, "1.2.840.10008.5.1.4.1.1.7");
    }
}

TEST(FindAnswerReader, ReadsEveryFieldOfEachLevel)
{
    DcmDataset answer;
    answer.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 100");
    answer.putAndInsertString(DCM_StudyInstanceUID, "1.2.840.99.1");
    // 0xFC is u with diaeresis in Latin-1 and has to come out as C3 BC. The blank at the end is
    // padding, and the patient ID below has blanks on both sides; neither may reach the record.
    answer.putAndInsertString(DCM_PatientName, "M\xFCller^Hans ");
    answer.putAndInsertString(DCM_PatientID, " ID7 ");
    answer.putAndInsertString(DCM_PatientBirthDate, "19700101");
    answer.putAndInsertString(DCM_PatientSex, "M");
    answer.putAndInsertString(DCM_StudyDate, "20000131");
    answer.putAndInsertString(DCM_StudyTime, "101500");
    answer.putAndInsertString(DCM_AccessionNumber, "ACC1");
    answer.putAndInsertString(DCM_StudyDescription, "T\xEAte");
    answer.putAndInsertString(DCM_ReferringPhysicianName, "Dr^Who");
    answer.putAndInsertString(DCM_ModalitiesInStudy, "CT\\MR");
    answer.putAndInsertString(DCM_SeriesInstanceUID, "1.2.840.99.1.2");
    // A DICOM integer string may have a leading plus sign, so this must read as 12.
    answer.putAndInsertString(DCM_SeriesNumber, "+12");
    answer.putAndInsertString(DCM_SeriesDescription, "Axial");
    answer.putAndInsertString(DCM_SeriesDate, "20000130");
    // Hours and minutes only: the missing seconds count as zero.
    answer.putAndInsertString(DCM_SeriesTime, "0930");
    answer.putAndInsertString(DCM_Modality, "CT");
    answer.putAndInsertString(DCM_NumberOfSeriesRelatedInstances, "42");
    answer.putAndInsertString(DCM_SOPInstanceUID, "1.2.840.99.1.2.3");
    answer.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.2");

    // No device character set is needed here, since the answer names its own.
    FindAnswerReader reader("", kDeviceKey, "\"test\"");
    STUDY study;
    ASSERT_TRUE(reader.ReadStudy(answer, study));
    EXPECT_EQ(study.studyInstanceUID, "1.2.840.99.1");
    EXPECT_EQ(study.patientName, "M\xC3\xBCller^Hans");
    EXPECT_EQ(study.patientID, "ID7");
    EXPECT_EQ(study.birthDate, 2440588); // 1 January 1970
    EXPECT_EQ(study.patientSex, "M");
    // Dates are Julian day numbers: 1 January 2000 is 2451545, and 30 days later is 2451575.
    EXPECT_EQ(study.studyDate, 2451575); // 31 January 2000
    // Times are counted in ten-thousandths of a second since midnight: 10:15:00 is 36900 seconds,
    // stored as 369000000.
    EXPECT_EQ(study.studyTime, (10 * 3600 + 15 * 60) * 10000);
    EXPECT_EQ(study.accessionNumber, "ACC1");
    EXPECT_EQ(study.studyDescription, "T\xC3\xAAte");
    EXPECT_EQ(study.referringPhysician, "Dr^Who");
    // Several modalities stay in one string with the DICOM separator between them. The Modality
    // element, also present here, is not used for the study when Modalities in Study has a value.
    EXPECT_EQ(study.modality, "CT\\MR");

    SERIES series;
    ASSERT_TRUE(reader.ReadSeries(answer, series));
    EXPECT_EQ(series.seriesInstanceUID, "1.2.840.99.1.2");
    EXPECT_EQ(series.seriesNumber, 12);
    EXPECT_EQ(series.seriesDescription, "Axial");
    EXPECT_EQ(series.seriesDate, 2451574);
    EXPECT_EQ(series.seriesTime, (9 * 3600 + 30 * 60) * 10000);
    EXPECT_EQ(series.modality, "CT");
    EXPECT_EQ(series.imageCount, 42);

    INSTANCE instance;
    ASSERT_TRUE(reader.ReadInstance(answer, instance));
    EXPECT_EQ(instance.sopInstanceUID, "1.2.840.99.1.2.3");
    EXPECT_EQ(instance.sopClassUID, "1.2.840.10008.5.1.4.1.1.2");
}

TEST(FindAnswerReader, LeavesOutAnswersWithoutAWellFormedUidOfTheirLevel)
{
    // One character more than the 64 that DICOM allows for a UID.
    const std::string tooLong(65, '1');
    // Absent, empty, with path characters at the start and in the middle, a component with a
    // leading zero, an empty component, and too long.
    const char* const uids[] = {nullptr, "", "../../x", "1.2/../3", "1.02.3", "1..2", tooLong.c_str()};
    for (const char* uid : uids) {
        SCOPED_TRACE(uid ? uid : "<absent>");
        DcmDataset answer;
        answer.putAndInsertString(DCM_PatientName, "A^B");
        if (uid) {
            // The same text goes in at all three levels, so each level's reader meets each bad
            // form.
            answer.putAndInsertString(DCM_StudyInstanceUID, uid);
            answer.putAndInsertString(DCM_SeriesInstanceUID, uid);
            answer.putAndInsertString(DCM_SOPInstanceUID, uid);
        }
        FindAnswerReader reader("", kDeviceKey, "\"test\"");
        STUDY study;
        SERIES series;
        INSTANCE instance;
        EXPECT_FALSE(reader.ReadStudy(answer, study));
        EXPECT_FALSE(reader.ReadSeries(answer, series));
        EXPECT_FALSE(reader.ReadInstance(answer, instance));
    }
}

// A peer on explicit VR may send any VR under a tag. A text VR is still read, as the VR the tag
// should have; a binary one cannot be a text and reads as absent.
TEST(FindAnswerReader, ReadsTextsOfAnotherStringVrAndDropsBinaryOnes)
{
    const LogCapture log;
    DcmDataset answer;
    answer.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 100");
    answer.putAndInsertString(DCM_StudyInstanceUID, "1.2.3");
    // Built by hand because putAndInsertString would choose the VR that the data dictionary gives
    // for the tag.
    auto* name = new DcmLongString(DcmTag(DCM_PatientName, EVR_LO));
    name->putString("Buc^J\xE9r\xF4me");
    // The dataset takes ownership of an inserted element and deletes it, so the test must not.
    answer.insert(name);
    auto* date = new DcmUnsignedShort(DcmTag(DCM_StudyDate, EVR_US));
    date->putUint16(2000);
    answer.insert(date);

    FindAnswerReader reader("", kDeviceKey, "\"Test device\"");
    STUDY study;
    ASSERT_TRUE(reader.ReadStudy(answer, study));
    // The Latin-1 bytes are decoded although the element arrived as LO and not as PN.
    EXPECT_EQ(study.patientName, "Buc^J\xC3\xA9r\xC3\xB4me");
    // The number 2000 is not taken for a year: a binary value under a date tag reads as no date,
    // and the study itself is still accepted.
    EXPECT_EQ(study.studyDate, -1);
    EXPECT_NE(log.Text().find("\"Test device\" sends StudyDate with the VR US"), std::string::npos) << log.Text();

    // A UID of its level in a binary VR is no UID: the answer is left out.
    DcmDataset binaryUid;
    auto* uid = new DcmUnsignedShort(DcmTag(DCM_StudyInstanceUID, EVR_US));
    uid->putUint16(7);
    binaryUid.insert(uid);
    EXPECT_FALSE(reader.ReadStudy(binaryUid, study));
}

TEST(FindAnswerReader, AnUnknownCharacterSetGivesReplacementCharactersAndALogLine)
{
    const LogCapture log;
    DcmDataset answer;
    answer.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 999");
    answer.putAndInsertString(DCM_StudyInstanceUID, "1.2.3");
    answer.putAndInsertString(DCM_PatientName, "M\xFCller^Hans");
    answer.putAndInsertString(DCM_PatientID, "PLAIN");

    // The device's set could decode 0xFC, yet the name below gets U+FFFD. So the device's set
    // stands in only for an answer that names none, not for one that names an unknown set.
    FindAnswerReader reader("ISO_IR 100", kDeviceKey, "\"Test device\"");
    STUDY study;
    ASSERT_TRUE(reader.ReadStudy(answer, study));
    // Only the byte outside ASCII is replaced; the letters around it, and the plain patient ID,
    // survive.
    EXPECT_EQ(study.patientName, "M\xEF\xBF\xBDller^Hans");
    EXPECT_EQ(study.patientID, "PLAIN");
    const std::string text = log.Text();
    EXPECT_NE(text.find("\"Test device\" names the unknown character set \"ISO_IR 999\""), std::string::npos) << text;

    // The same fault of the same reader is logged once, not once per answer.
    ASSERT_TRUE(reader.ReadStudy(answer, study));
    const std::string again = log.Text();
    // The search starts 20 characters after the start of the first match, which is past the
    // 10-character name itself, so it finds only a second mention.
    EXPECT_EQ(again.find("ISO_IR 999", text.find("ISO_IR 999") + 20), std::string::npos) << again;
}

}

/*
 * Checks how one study's details are merged into another's, and that a text can be read while
 * another thread replaces it. The merge test starts from a stored STUDY record, fills its gaps
 * from a second StudyInfo and reads the result through getters that return whether a value exists.
 * The threaded test lets one writer and one reader share a single object.
 */
#include "localstudies/StudyInfo.h"

#include "dicom/STUDY.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

using LocalStudies::StudyInfo;

namespace {

TEST(StudyInfo, MergeTakesOnlyWhatTheStudyLacks)
{
    STUDY stored;
    stored.studyInstanceUID = "1.2.3";
    stored.patientName = "Doe^Jane";
    stored.studyDate = 2451545;
    StudyInfo study = StudyInfo::FromStudy(stored, 7);

    StudyInfo object("1.2.3");
    object.SetPatientName("Other^Name");
    object.SetPatientID("PID-1");
    object.SetStudyDate(2451600);
    object.SetStudyTime(0);  // midnight is a time, not "none"
    EXPECT_TRUE(study.Merge(object));
    EXPECT_FALSE(study.Merge(object));  // nothing left to take

    std::string text = "untouched";
    std::int32_t number = -5;
    EXPECT_TRUE(study.GetPatientName(text));
    EXPECT_EQ(text, "Doe^Jane");
    EXPECT_TRUE(study.GetPatientID(text));
    EXPECT_EQ(text, "PID-1");
    EXPECT_TRUE(study.GetStudyDate(number));
    EXPECT_EQ(number, 2451545);
    EXPECT_TRUE(study.GetStudyTime(number));
    EXPECT_EQ(number, 0);
    // Reset because the patient ID read above left "PID-1" here; a getter that finds no value must
    // leave its argument as it was.
    text = "untouched";
    EXPECT_FALSE(study.GetAccessionNumber(text));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(study.GetSequenceNumber(), 7);
    EXPECT_EQ(StudyInfo("1.2.3").GetSequenceNumber(), -1);

    // The study still lacks an accession number, so only the differing UID can make this merge
    // refuse "A1".
    StudyInfo other("1.2.4");
    other.SetAccessionNumber("A1");
    EXPECT_FALSE(study.Merge(other));
    EXPECT_FALSE(study.GetAccessionNumber(text));
}

TEST(StudyInfo, ReadersNeverSeeAHalfWrittenText)
{
    StudyInfo shared("1.2.3");
    // Each text repeats one letter, so any mixture of the two equals neither.
    const std::string a(4096, 'a');
    const std::string b(4096, 'b');
    // Neither loop starts until both threads have arrived; otherwise the writer could finish
    // before the reader begins.
    std::latch started(2);
    bool torn = false;
    std::thread writer([&] {
        started.arrive_and_wait();
        for (int i = 0; i < 2000; ++i)
            shared.SetPatientName(i % 2 ? a : b);
    });
    std::thread reader([&] {
        started.arrive_and_wait();
        std::string name;
        for (int i = 0; i < 2000; ++i)
            if (shared.GetPatientName(name) && name != a && name != b)
                torn = true;
    });
    writer.join();
    reader.join();
    EXPECT_FALSE(torn);
}

}  // namespace

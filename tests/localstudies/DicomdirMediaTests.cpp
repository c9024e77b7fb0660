// DICOMDIR media read in place: the pydicom media and broken or hostile copies of them.
#include "dcmtk/config/osconfig.h"

#include "core/dicomtext/DicomDateTime.h"
#include "dicom/StudyQuery.h"
#include "localstudies/DicomdirMedia.h"
#include "localstudies/DicomdirMediaSet.h"
#include "localstudies/MediaPath.h"
#include "platform/base/KnownFolders.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using LocalStudies::DicomdirMedia;
using LocalStudies::MediaPath;

// The tests read this installed folder only as the source of a copy; whatever a test breaks,
// renames or links is in its own copy.
const fs::path kMedia = "/usr/lib/python3/dist-packages/pydicom/data/test_files/dicomdirtests";

// Returns the whole file as raw bytes. A file that does not open gives an empty string instead of
// an error, so callers that depend on the content check its size or search it first.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. Truncating matters when the new bytes are shorter than the old ones, as
// in the cases that cut a DICOMDIR: no tail of the earlier content stays behind.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Takes a DcmItem so that it serves both a dataset and the meta header. The result of the lookup
// is not looked at: an absent element compares as an empty string.
std::string Value(DcmItem& item, const DcmTagKey& tag)
{
    OFString value;
    item.findAndGetOFStringArray(tag, value);
    return value.c_str();
}

// One object as (study, series, SOP instance, file).
using ObjectKey = std::tuple<std::string, std::string, std::string, fs::path>;

// The objects of the files below folder, as the toolkit reads them from the files themselves.
std::set<ObjectKey> ObjectsInFiles(const std::vector<fs::path>& folders)
{
    // The expected side of the comparison, built without the DICOMDIR. Being a set, it does not
    // depend on the order in which the folders are walked.
    std::set<ObjectKey> objects;
    for (const fs::path& folder : folders)
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            DcmFileFormat file;
            // Files the toolkit cannot parse are skipped, so a folder may hold other files without
            // upsetting the comparison.
            if (file.loadFile(entry.path().c_str()).bad())
                continue;
            DcmDataset& data = *file.getDataset();
            // The path is made canonical because the listed objects carry resolved paths; the same
            // file spelled in two ways would otherwise make two different keys.
            objects.emplace(Value(data, DCM_StudyInstanceUID), Value(data, DCM_SeriesInstanceUID),
                            Value(data, DCM_SOPInstanceUID), fs::canonical(entry.path()));
        }
    return objects;
}

// Builds the same keys as ObjectsInFiles from what the media list, so that the two sets compare
// with ==. It goes from each listed study to its objects by study UID, which also exercises that
// lookup. Duplicates collapse here; the read-back test compares the plain counts.
std::set<ObjectKey> ListedObjects(const DicomdirMedia& media)
{
    std::set<ObjectKey> objects;
    for (const STUDY& study : media.Studies()) {
        const auto* listed = media.ObjectsOf(study.studyInstanceUID);
        if (listed == nullptr)
            continue;
        for (const DicomdirMedia::Object& object : *listed)
            objects.emplace(study.studyInstanceUID, object.seriesInstanceUID, object.sopInstanceUID, object.file);
    }
    return objects;
}

// Joins the notes so that a test can search for a phrase without knowing which note holds it. The
// line break keeps a phrase from matching across the end of one note and the start of the next.
std::string AllNotes(const DicomdirMedia& media)
{
    std::string text;
    for (const std::string& note : media.GetNotes())
        text += note + "\n";
    return text;
}

// Gives each test its own writable copy of the pydicom media, in a folder that is removed
// afterwards. Derived fixtures add only a parameter.
class DicomdirMediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code error;
        const fs::path temp = platform::PrivateTempFolder(error);
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // unset folder.
        ASSERT_FALSE(error) << error.message();
        // Parameterised tests are named "test/case": one folder per case all the same.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process ID keeps parallel runs apart. With process 1234 the case
        // "ListsWhatItsFilesHold/Main" gets "dicomdir-1234-ListsWhatItsFilesHold-Main"; with the
        // slash left in, it would be two nested folders.
        m_folder = temp / ("dicomdir-" + std::to_string(getpid()) + "-" + name);
        // An interrupted run may have left a folder of the same name. It has to go first, since
        // the copy below throws on a file that already exists.
        fs::remove_all(m_folder);
        m_copy = m_folder / "media";
        fs::create_directories(m_folder);
        fs::copy(kMedia, m_copy, fs::copy_options::recursive);
        // Possible only after the copy, as a canonical path must exist. Tests compare listed files
        // with paths below m_copy, which would differ if the temporary folder were reached through
        // a link.
        m_copy = fs::canonical(m_copy);
    }
    // Links are removed as links and not followed, so the tests that link out of the media lose
    // nothing but the link itself.
    void TearDown() override { fs::remove_all(m_folder); }

    // Holds everything a test creates. Files put here beside "media" are outside the medium but
    // still removed with the test.
    fs::path m_folder;
    // The medium itself, as a canonical path.
    fs::path m_copy;
};

// ---------------------------------------------------------------------------------------------
// The pydicom media list what their files hold.

struct MediaCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores only.
    const char* name;
    const char* dicomdir;                 // relative to the media copy; a folder or a file
    std::vector<const char*> objectFolders;  // the folders whose files the DICOMDIR lists
    // Patients are counted by distinct patient ID, the others as listed.
    std::size_t patients, studies, series, objects;
};

// Apart from the last two rows, each expects the same three folders and the same counts: the
// encoding, the order of the records and the way the path is given must not change the listing. An
// empty DICOMDIR is a successful read with nothing in it.
const MediaCase kMediaCases[] = {
    {"Main", "DICOMDIR", {"77654033", "98892001", "98892003"}, 2, 6, 13, 31},
    {"MainByFolder", ".", {"77654033", "98892001", "98892003"}, 2, 6, 13, 31},
    {"BigEndian", "DICOMDIR-bigEnd", {"77654033", "98892001", "98892003"}, 2, 6, 13, 31},
    {"Implicit", "DICOMDIR-implicit", {"77654033", "98892001", "98892003"}, 2, 6, 13, 31},
    {"NoOffsetElements", "DICOMDIR-nooffset", {"77654033", "98892001", "98892003"}, 2, 6, 13, 31},
    {"Reordered", "DICOMDIR-reordered", {"77654033", "98892001", "98892003"}, 2, 6, 13, 31},
    {"TinyAlphaByFolder", "TINY_ALPHA", {"TINY_ALPHA/PT000000"}, 1, 1, 1, 50},
    {"Empty", "DICOMDIR-empty.dcm", {}, 0, 0, 0, 0},
};

// GoogleTest finds this by argument type and uses it in failure messages; without it the struct
// would be printed as raw bytes.
void PrintTo(const MediaCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds the parameter to the existing fixture, so plain TEST_F tests and these
// cases share one set-up.
class PydicomMedia : public DicomdirMediaTest, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(PydicomMedia, ListsWhatItsFilesHold)
{
    const MediaCase& c = GetParam();
    const fs::path path = m_copy / c.dicomdir;
    // Read gets the path as the table gives it and has to find the DICOMDIR in a folder by itself.
    // The test works out the file separately, to compare it with GetDicomdirPath.
    const fs::path dicomdir = fs::is_directory(path) ? path / "DICOMDIR" : path;
    const std::string before = ReadBytes(dicomdir);
    // Content and time are both taken before the read: the time also shows a rewrite that puts the
    // same bytes back.
    const auto modified = fs::last_write_time(dicomdir);

    DicomdirMedia media;
    ASSERT_EQ(media.Read(path), DicomdirMedia::Status::Read) << media.GetError();
    EXPECT_EQ(media.GetDicomdirPath(), dicomdir);

    std::set<std::string> patients;
    std::size_t series = 0;
    for (const STUDY& study : media.Studies()) {
        // A set, because one patient may have several studies: the main medium has six studies but
        // two patients.
        patients.insert(study.patientID);
        series += study.series.size();
        EXPECT_EQ(study.sourceKey.kind, 1);
        EXPECT_EQ(study.sourceKey.index, -1);
        for (const SERIES& s : study.series) {
            EXPECT_EQ(s.imageCount, static_cast<std::int32_t>(s.instances.size()));
            // The series' modality must occur within the study's. Equality would be too strict for
            // a study whose series differ in modality.
            EXPECT_NE(study.modality.find(s.modality), std::string::npos) << study.modality;
        }
    }
    EXPECT_EQ(patients.size(), c.patients);
    EXPECT_EQ(media.Studies().size(), c.studies);
    EXPECT_EQ(series, c.series);

    std::vector<fs::path> folders;
    for (const char* folder : c.objectFolders)
        folders.push_back(m_copy / folder);
    const std::set<ObjectKey> listed = ListedObjects(media);
    // The count is checked as well as the sets: two sets that were both empty by mistake would be
    // equal.
    EXPECT_EQ(listed.size(), c.objects);
    EXPECT_EQ(listed, ObjectsInFiles(folders));
    // A note tells of something left out, so complete media must give none.
    EXPECT_TRUE(media.GetNotes().empty()) << AllNotes(media);

    // Reading leaves the media as they were.
    EXPECT_EQ(ReadBytes(dicomdir), before);
    EXPECT_EQ(fs::last_write_time(dicomdir), modified);
}

INSTANTIATE_TEST_SUITE_P(Variants, PydicomMedia, ::testing::ValuesIn(kMediaCases),
                         [](const ::testing::TestParamInfo<MediaCase>& param) { return std::string(param.param.name); });

// Every listed object's file reads with the toolkit and holds what its record and study say.
TEST_F(DicomdirMediaTest, ListedObjectsReadBackAsTheirRecordsSay)
{
    // One name is a DICOMDIR file and the other a folder that holds one, so both ways of naming a
    // medium are covered.
    for (const char* name : {"DICOMDIR", "TINY_ALPHA"}) {
        SCOPED_TRACE(name);
        DicomdirMedia media;
        ASSERT_EQ(media.Read(m_copy / name), DicomdirMedia::Status::Read) << media.GetError();
        for (const STUDY& study : media.Studies()) {
            const auto* objects = media.ObjectsOf(study.studyInstanceUID);
            ASSERT_NE(objects, nullptr);
            std::size_t instances = 0;
            for (const SERIES& series : study.series)
                instances += series.instances.size();
            // ObjectsOf and the series' instance lists are two views of the same records.
            // Comparing plain counts shows an object that is held twice or is in only one of them.
            EXPECT_EQ(objects->size(), instances);
            for (const SERIES& series : study.series)
                for (const INSTANCE& instance : series.instances) {
                    // The lookup needs the study UID and the SOP instance UID; the series follows
                    // from the object found and is checked below.
                    const DicomdirMedia::Object* object = media.FindObject(study.studyInstanceUID, instance.sopInstanceUID);
                    ASSERT_NE(object, nullptr);
                    EXPECT_EQ(object->sopClassUID, instance.sopClassUID);
                    EXPECT_EQ(object->seriesInstanceUID, series.seriesInstanceUID);
                    DcmFileFormat file;
                    ASSERT_TRUE(file.loadFile(object->file.c_str()).good()) << object->file;
                    DcmDataset& data = *file.getDataset();
                    EXPECT_EQ(Value(data, DCM_SOPInstanceUID), instance.sopInstanceUID);
                    EXPECT_EQ(Value(data, DCM_SOPClassUID), instance.sopClassUID);
                    EXPECT_EQ(Value(data, DCM_SeriesInstanceUID), series.seriesInstanceUID);
                    EXPECT_EQ(Value(data, DCM_StudyInstanceUID), study.studyInstanceUID);
                    EXPECT_EQ(Value(data, DCM_PatientID), study.patientID);
                    EXPECT_EQ(Value(data, DCM_Modality), series.modality);
                    if (!object->transferSyntaxUID.empty()) {
                        // The transfer syntax is in the file's meta header and not in the dataset.
                        // It is compared only where the object has one.
                        EXPECT_EQ(Value(*file.getMetaInfo(), DCM_TransferSyntaxUID), object->transferSyntaxUID);
                    }
                }
        }
    }
}

TEST_F(DicomdirMediaTest, PatientAndStudyAttributesComeFromTheirRecords)
{
    DicomdirMedia media;
    ASSERT_EQ(media.Read(m_copy / "DICOMDIR"), DicomdirMedia::Status::Read) << media.GetError();
    ASSERT_FALSE(media.Studies().empty());
    // Relies on the order of the studies: the one expected first has the first study record of the
    // file, at offset 510.
    const STUDY& first = media.Studies().front();
    EXPECT_EQ(first.patientName, "Doe^Archibald");
    EXPECT_EQ(first.patientID, "77654033");
    EXPECT_EQ(first.studyInstanceUID, "1.3.6.1.4.1.5962.1.1.0.0.0.1196527414.5534.0.1");
    EXPECT_EQ(first.studyDescription, "XR C Spine Comp Min 4 Views");
    EXPECT_EQ(first.accessionNumber, "2");
    EXPECT_EQ(first.studyID, "2");
    EXPECT_EQ(first.studyDate, 2451911);  // 1 January 2001
    EXPECT_EQ(first.studyTime, 0);
    EXPECT_EQ(first.modality, "CR");
    // Fatal, since the lines below index up to the third series.
    ASSERT_EQ(first.series.size(), 3u);
    EXPECT_EQ(first.series[0].seriesNumber, 1);
    EXPECT_EQ(first.series[2].seriesNumber, 3);
}

// The root of this variant holds an object record and records of an unknown type instead of
// patients: nothing is listed, the media still read, and the notes say what was left out.
TEST_F(DicomdirMediaTest, NoPatientVariantListsNothingAndSaysWhy)
{
    DicomdirMedia media;
    ASSERT_EQ(media.Read(m_copy / "DICOMDIR-nopatient"), DicomdirMedia::Status::Read) << media.GetError();
    EXPECT_TRUE(media.Studies().empty());
    // Status Read and an empty list go together here: leaving records out is not an error as long
    // as the offsets are sound. 396 is the offset of the first record, directly under the root.
    EXPECT_NE(AllNotes(media).find("the IMAGE record at offset 396 is not listed at this level"), std::string::npos)
        << AllNotes(media);
}

// ---------------------------------------------------------------------------------------------
// Broken copies are refused whole.

// Replaces the 32-bit little-endian value of the offset element `tag` (group 0004, element
// bytes as given) that follows `from` in the file; the old value must be `expected`.
void PatchOffset(std::string& bytes, std::size_t from, std::uint16_t element, std::uint32_t expected, std::uint32_t value)
{
    // The element header as explicit little-endian bytes: group, element with the low byte first,
    // VR and a length of 4. For 0x1400 that is 04 00 00 14 'U' 'L' 04 00, and the value starts 8
    // bytes after the match. The pattern does not fit the implicit or big-endian variants.
    const char tag[] = {0x04, 0x00, static_cast<char>(element & 0xFF), static_cast<char>(element >> 8), 'U', 'L', 0x04, 0x00};
    // The length is passed explicitly because the pattern contains zero bytes, at which a plain C
    // string would end.
    const std::size_t at = bytes.find(std::string(tag, sizeof tag), from);
    ASSERT_NE(at, std::string::npos);
    std::uint32_t old = 0;
    std::memcpy(&old, bytes.data() + at + sizeof tag, 4);
    // Checking the old value proves that the search stopped in the intended record and not in a
    // later one. A failing ASSERT leaves only this function: the test is marked as failed, but the
    // caller goes on.
    ASSERT_EQ(old, expected) << "element " << std::hex << element << " after " << std::dec << from;
    std::memcpy(bytes.data() + at + sizeof tag, &value, 4);
}

// Element numbers within group 0004. The two root elements come before the first record at 396,
// which is why their cases search from 330.
constexpr std::uint16_t kNext = 0x1400;
constexpr std::uint16_t kLower = 0x1420;
constexpr std::uint16_t kRootFirst = 0x1200;
constexpr std::uint16_t kRootLast = 0x1202;

// Each case does exactly one thing, either cutting the file or patching one offset, with 0
// switching the other off. A patch keeps the file's length, so the other offsets stay valid and
// only the patched one can be the cause of the refusal.
struct BrokenCase {
    const char* name;
    std::size_t truncateAt;  // 0: keep the length
    std::size_t from;        // where the patched element is looked for
    std::uint16_t element;   // 0: nothing patched
    std::uint32_t expected, value;
    const char* reason;  // what the error names; empty for the toolkit's own parse errors
};

// Records of the main DICOMDIR: 396 PATIENT (next 3126, lower 510), 510 STUDY (next 1814,
// lower 724), 724 SERIES (next 1090, lower 856), 856 IMAGE (next 0, lower 0), 1090 SERIES.
const BrokenCase kBrokenCases[] = {
    {"TruncatedInFirstRecord", 400, 0, 0, 0, 0, ""},
    {"TruncatedMidRecords", 5000, 0, 0, 0, 0, ""},
    {"TruncatedInLastRecord", 11000, 0, 0, 0, 0, ""},
    {"LastByteMissing", 11115, 0, 0, 0, 0, ""},
    {"NextOffsetFarOutsideTheFile", 0, 396, kNext, 3126, 0x7FFFFFF0, "next record offset (2147483632) points outside the file"},
    {"NextOffsetJustPastTheEnd", 0, 396, kNext, 3126, 11116, "points outside the file"},
    {"NextOffsetIntoItsOwnRecord", 0, 396, kNext, 3126, 400, "does not point at the start of a record"},
    {"LowerOffsetIntoAnotherRecord", 0, 510, kLower, 724, 736, "does not point at the start of a record"},
    {"LowerOffsetOutsideTheFile", 0, 724, kLower, 856, 0xFFFFFFFF, "lower-level offset (4294967295) points outside the file"},
    {"ObjectPointsBackAtItsSeries", 0, 856, kLower, 0, 724, "the record at offset 724 is reached twice"},
    {"SeriesIsItsOwnNext", 0, 1090, kNext, 1452, 1090, "the record at offset 1090 is reached twice"},
    {"RootOffsetOutsideTheFile", 0, 330, kRootFirst, 396, 20000, "the root's first record offset (20000) points outside the file"},
    {"RootOffsetIntoARecord", 0, 330, kRootFirst, 396, 500, "does not point at the start of a record"},
    {"RootLastOffsetIntoARecord", 0, 330, kRootLast, 3126, 3130, "the root's last record offset (3130) does not point"},
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenMedia : public DicomdirMediaTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenMedia, IsInvalidAndListsNothing)
{
    const BrokenCase& c = GetParam();
    std::string bytes = ReadBytes(m_copy / "DICOMDIR");
    // The table is tied to this size: cutting at 11115 drops just the last byte, and 11116 is the
    // first offset past the end. If the installed media change, the test stops here instead of
    // failing in confusing ways.
    ASSERT_EQ(bytes.size(), 11116u);
    if (c.truncateAt != 0)
        bytes.resize(c.truncateAt);
    // For SeriesIsItsOwnNext the search starts at 1090, finds the next offset 1452 and overwrites
    // it with 1090. The record then follows itself, and Read has to notice that instead of going
    // round for ever.
    if (c.element != 0)
        PatchOffset(bytes, c.from, c.element, c.expected, c.value);
    WriteBytes(m_copy / "DICOMDIR", bytes);

    DicomdirMedia media;
    EXPECT_EQ(media.Read(m_copy), DicomdirMedia::Status::Invalid) << AllNotes(media);
    // An empty reason is found in any text, so for the truncated cases this check passes by itself
    // and the next one demands that there be some error text.
    EXPECT_NE(media.GetError().find(c.reason), std::string::npos) << media.GetError();
    EXPECT_FALSE(media.GetError().empty());
    EXPECT_TRUE(media.Studies().empty());
    EXPECT_TRUE(ListedObjects(media).empty());
    // A refused read must leave the file as it is, too.
    EXPECT_EQ(ReadBytes(m_copy / "DICOMDIR"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Copies, BrokenMedia, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

// A value that claims two gigabytes the file does not hold: refused, without taking the memory.
TEST_F(DicomdirMediaTest, AValueLongerThanTheFileIsInvalid)
{
    std::string bytes = ReadBytes(m_copy / "DICOMDIR-implicit");
    // The implicit encoding has no VR: tag (0010,0010) in 4 bytes, then a 4-byte length of 14,
    // then the name. The 21 bytes are 8 of header and 13 of name; the 14th value byte is padding.
    // The literal is split because the D of "Doe" would otherwise be read as a digit of the hex
    // escape.
    const std::string patientName("\x10\x00\x10\x00\x0e\x00\x00\x00" "Doe^Archibald", 21);
    const std::size_t at = bytes.find(patientName);
    ASSERT_NE(at, std::string::npos);
    const std::uint32_t claimed = 0x7FFFFFF0;
    // Skips the 4 tag bytes and overwrites the length field only.
    std::memcpy(bytes.data() + at + 4, &claimed, 4);
    // Written over the main DICOMDIR, since reading the folder looks for that name.
    WriteBytes(m_copy / "DICOMDIR", bytes);

    DicomdirMedia media;
    EXPECT_EQ(media.Read(m_copy), DicomdirMedia::Status::Invalid);
    EXPECT_TRUE(media.Studies().empty());
}

TEST_F(DicomdirMediaTest, WhatIsNoDicomdirIsToldApart)
{
    // A DICOM object that is not a DICOMDIR, and a text, are invalid.
    fs::copy_file(m_copy / "77654033/CR1/6154", m_folder / "object");
    WriteBytes(m_folder / "text", "no DICOM here\n");
    // A folder where the DICOMDIR should be cannot be read.
    fs::create_directories(m_folder / "folder/DICOMDIR");
    // A folder without a DICOMDIR; together with the "missing" path below, where the folder itself
    // does not exist, it must count as absent.
    fs::create_directories(m_folder / "nothing");
    // A FIFO in its place is no file either, and reading does not wait for a writer.
    fs::create_directories(m_folder / "fifo");
    ASSERT_EQ(mkfifo((m_folder / "fifo/DICOMDIR").c_str(), 0600), 0);

    // The three outcomes differ: Invalid means the content was read but is no usable DICOMDIR,
    // Unreadable that something of that name exists but cannot be read as a file, Absent that
    // nothing is there.
    const std::vector<std::pair<fs::path, DicomdirMedia::Status>> cases = {
        {m_folder / "object", DicomdirMedia::Status::Invalid},
        {m_folder / "text", DicomdirMedia::Status::Invalid},
        {m_folder / "folder", DicomdirMedia::Status::Unreadable},
        {m_folder / "fifo", DicomdirMedia::Status::Unreadable},
        {m_folder / "nothing", DicomdirMedia::Status::Absent},
        {m_folder / "missing/DICOMDIR", DicomdirMedia::Status::Absent},
    };
    for (const auto& [path, status] : cases) {
        DicomdirMedia media;
        EXPECT_EQ(media.Read(path), status) << path;
        EXPECT_FALSE(media.GetError().empty()) << path;
        EXPECT_TRUE(media.Studies().empty()) << path;
    }
    // Root may read a file whatever its permissions, so the check would fail for that user.
    if (geteuid() != 0) {
        // A DICOMDIR the user may not read.
        fs::permissions(m_copy / "DICOMDIR", fs::perms::none);
        DicomdirMedia media;
        EXPECT_EQ(media.Read(m_copy), DicomdirMedia::Status::Unreadable);
        fs::permissions(m_copy / "DICOMDIR", fs::perms::owner_read | fs::perms::owner_write);
    }
}

// A medium read again after its DICOMDIR broke forgets what it listed before.
TEST_F(DicomdirMediaTest, AFailedReadForgetsTheEarlierListing)
{
    // One object is used for both reads on purpose; a new one would have nothing to forget.
    DicomdirMedia media;
    ASSERT_EQ(media.Read(m_copy), DicomdirMedia::Status::Read);
    ASSERT_FALSE(media.Studies().empty());
    std::string bytes = ReadBytes(m_copy / "DICOMDIR");
    bytes.resize(5000);
    WriteBytes(m_copy / "DICOMDIR", bytes);
    EXPECT_EQ(media.Read(m_copy), DicomdirMedia::Status::Invalid);
    EXPECT_TRUE(media.Studies().empty());
    // The lookup by UID must be emptied along with the list of studies. This is the UID of the
    // study that the first read listed first.
    EXPECT_EQ(media.ObjectsOf("1.3.6.1.4.1.5962.1.1.0.0.0.1196527414.5534.0.1"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// File IDs never lead outside the media folder.

// Replaces a file ID of the main DICOMDIR by another of the same length (space-padded).
void ReplaceFileID(std::string& bytes, const std::string& fileID, std::string replacement)
{
    // Expects an ID of odd length, whose stored value has one padding byte. "77654033\CR1\6154"
    // has 17 characters stored as 18, so "..\OUTSIDE" with 10 gets 8 spaces. With an even length
    // the extra byte would overwrite the start of the next element.
    const std::size_t at = bytes.find(fileID);
    ASSERT_NE(at, std::string::npos) << fileID;
    ASSERT_LE(replacement.size(), fileID.size() + 1);
    replacement.resize(fileID.size() + 1, ' ');  // the stored value is padded to an even length
    // The same number of bytes goes out and in, so no record moves and the offsets in the file
    // remain right.
    bytes.replace(at, replacement.size(), replacement);
}

TEST_F(DicomdirMediaTest, FileIDsLeadingOutsideAreRefusedAndNamed)
{
    // Files outside the media folder that the hostile IDs name; they exist, so a refusal is not
    // merely a missing file.
    fs::copy_file(m_copy / "77654033/CR1/6154", m_folder / "OUTSIDE");
    fs::create_directories(m_folder / "elsewhere");
    fs::copy_file(m_copy / "77654033/CR3/6278", m_folder / "elsewhere/6278");

    std::string bytes = ReadBytes(m_copy / "DICOMDIR");
    ReplaceFileID(bytes, "77654033\\CR1\\6154", "..\\OUTSIDE");
    ReplaceFileID(bytes, "77654033\\CR2\\6247", "/etc/passwd");
    WriteBytes(m_copy / "DICOMDIR", bytes);
    // The third CR image's folder becomes a link to a folder outside.
    fs::remove_all(m_copy / "77654033/CR3");
    // The file ID is unchanged and looks harmless; only following the link on disk shows that it
    // leads out.
    fs::create_directory_symlink(m_folder / "elsewhere", m_copy / "77654033/CR3");
    // A link that stays inside the media is followed.
    fs::rename(m_copy / "77654033/CT2/17106", m_copy / "77654033/moved");
    fs::create_symlink(m_copy / "77654033/moved", m_copy / "77654033/CT2/17106");

    DicomdirMedia media;
    ASSERT_EQ(media.Read(m_copy), DicomdirMedia::Status::Read) << media.GetError();
    const std::set<ObjectKey> listed = ListedObjects(media);
    // 31 objects less the three refused; the linked CT object still counts.
    EXPECT_EQ(listed.size(), 28u);
    for (const ObjectKey& object : listed) {
        const fs::path& file = std::get<3>(object);
        // rfind at position 0 asks whether the path starts with the folder. The added "/" keeps a
        // neighbour such as "media2" from passing as "media".
        EXPECT_EQ(file.string().rfind(m_copy.string() + "/", 0), 0u) << file;
    }
    // The object is listed under the link's target, "moved", and not under the name in its file
    // ID.
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                            [&](const ObjectKey& object) { return std::get<3>(object) == m_copy / "77654033/moved"; }));
    const std::string notes = AllNotes(media);
    EXPECT_NE(notes.find("refused: file ID \"..\\OUTSIDE\" has a \"..\" component"), std::string::npos) << notes;
    EXPECT_NE(notes.find("refused: file ID \"/etc/passwd\" has a component with \"/\""), std::string::npos) << notes;
    EXPECT_NE(notes.find("refused: file ID \"77654033\\CR3\\6278\" leads outside the media folder"), std::string::npos)
        << notes;
    // The CR study had only these three objects: it is left out, and said so.
    EXPECT_NE(notes.find("study 1.3.6.1.4.1.5962.1.1.0.0.0.1196527414.5534.0.1 lists no readable object"),
              std::string::npos)
        << notes;
    for (const STUDY& study : media.Studies())
        EXPECT_NE(study.studyInstanceUID, "1.3.6.1.4.1.5962.1.1.0.0.0.1196527414.5534.0.1");
}

TEST_F(DicomdirMediaTest, MissingFilesAreLeftOutAndNamed)
{
    fs::remove(m_copy / "98892003/MR700/4648");
    DicomdirMedia media;
    ASSERT_EQ(media.Read(m_copy), DicomdirMedia::Status::Read) << media.GetError();
    // One of 31 is gone. The loss of a file costs only its own object and does not make the medium
    // invalid.
    EXPECT_EQ(ListedObjects(media).size(), 30u);
    EXPECT_NE(AllNotes(media).find("file ID \"98892003\\MR700\\4648\" names no file"), std::string::npos)
        << AllNotes(media);
}

// ---------------------------------------------------------------------------------------------
// Resolving one file ID.

TEST_F(DicomdirMediaTest, FileIDsResolveInsideTheFolderOnly)
{
    const fs::path media = m_folder / "m";
    fs::create_directories(media / "PT0/ST0");
    WriteBytes(media / "PT0/ST0/IM0", "x");
    // There is no exact "IM1" here, only two names that match it when case is ignored. The choice
    // would be arbitrary, so the ID is expected to count as Missing.
    WriteBytes(media / "PT0/ST0/im1", "x");
    WriteBytes(media / "PT0/ST0/Im1", "x");  // two names that differ only in case
    WriteBytes(m_folder / "SECRET", "x");
    fs::create_directories(m_folder / "out");
    WriteBytes(m_folder / "out/F", "x");
    fs::create_directory_symlink(m_folder / "out", media / "LINKOUT");
    fs::create_symlink(m_folder / "SECRET", media / "FILEOUT");
    fs::create_symlink(media / "PT0/ST0/IM0", media / "FILEIN");
    // The target does not exist but would be inside the folder, so this is Missing, whereas links
    // to existing files outside are Refused.
    fs::create_symlink(media / "nowhere", media / "DANGLING");

    using R = MediaPath::Result;
    // Components are separated by backslashes, may have spaces around them and match without
    // regard to case. "PT0/ST0/IM0" is refused although that path exists, as it is one component
    // with slashes in it. Doubled and trailing backslashes give an empty component. "PT0\ST0" is a
    // folder and so names no file.
    const std::vector<std::tuple<std::string, R, fs::path>> cases = {
        {"PT0\\ST0\\IM0", R::Resolved, media / "PT0/ST0/IM0"},
        {"pt0\\st0\\im0", R::Resolved, media / "PT0/ST0/IM0"},
        {" PT0 \\ST0\\IM0 ", R::Resolved, media / "PT0/ST0/IM0"},
        {"FILEIN", R::Resolved, media / "PT0/ST0/IM0"},
        {"PT0\\ST0\\IM1", R::Missing, {}},
        {"PT0\\ST0\\IM9", R::Missing, {}},
        {"PT0\\ST0", R::Missing, {}},
        {"DANGLING", R::Missing, {}},
        {"..\\SECRET", R::Refused, {}},
        {"PT0\\..\\..\\SECRET", R::Refused, {}},
        {"PT0\\.\\ST0\\IM0", R::Refused, {}},
        {"/etc/passwd", R::Refused, {}},
        {"PT0/ST0/IM0", R::Refused, {}},
        {"", R::Refused, {}},
        {"PT0\\\\IM0", R::Refused, {}},
        {"PT0\\ST0\\", R::Refused, {}},
        {"C:\\SECRET", R::Refused, {}},
        {std::string("PT0\\ST0\\IM0\n"), R::Refused, {}},
        {"LINKOUT\\F", R::Refused, {}},
        {"FILEOUT", R::Refused, {}},
    };
    // One resolver serves all the cases, so a refused or unmatched ID must not influence the ones
    // after it.
    MediaPath paths(media);
    for (const auto& [fileID, expected, path] : cases) {
        fs::path resolved;
        std::string reason;
        EXPECT_EQ(paths.Resolve(fileID, resolved, reason), expected) << '"' << fileID << "\" " << reason;
        // Without a result the path must stay empty, so that a caller cannot go on with a
        // half-resolved one.
        EXPECT_EQ(resolved, path.empty() ? path : fs::canonical(path)) << fileID;
        // A reason is given exactly when the ID did not resolve.
        EXPECT_EQ(reason.empty(), expected == R::Resolved) << fileID << ": " << reason;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The media the options name, listed together.

namespace {

// Dates in studies and queries are day numbers, in which 1 January 2001 is 2451911.
int Day(int year, int month, int day) { return DicomDateTime::DateToJulian(year, month, day); }

struct QueryCase {
    const char* name;
    StudyQuery query;
    std::size_t found;
};

}  // namespace

TEST_F(DicomdirMediaTest, MediaStudiesAreFoundWithTheStoreSearchRules)
{
    LocalStudies::DicomdirMediaSet set;
    std::vector<std::string> log;
    std::vector<LocalStudies::DicomdirMediaSet::Failure> failures;
    set.Read({m_copy / "DICOMDIR", m_copy / "TINY_ALPHA", m_folder / "no-media"}, log, failures);
    // The third path does not exist. An absent medium is neither a failure nor worth a log line,
    // and the other two are still read.
    ASSERT_TRUE(failures.empty());
    EXPECT_TRUE(log.empty());

    // Builds a query in one expression: only the fields set in the lambda restrict the search, the
    // others keep their defaults.
    const auto query = [](auto fill) {
        StudyQuery q;
        fill(q);
        return q;
    };
    // Main: Doe^Archibald (77654033) CR 2001-01-01 and CT 1995-09-03; Doe^Peter (98890234) CT
    // 2001-01-01 and three MR 2003-05-05. Tiny: Citizen^Jan (12345678) CT 2020-09-13, accession 1.
    const QueryCase cases[] = {
        {"everything", {}, 7},
        {"name prefix", query([](StudyQuery& q) { q.patientName = "doe*"; }), 6},
        {"name folded", query([](StudyQuery& q) { q.patientName = "DOE^PETER"; }), 4},
        {"name one character", query([](StudyQuery& q) { q.patientName = "citizen^j?n"; }), 1},
        {"name without wildcard is whole", query([](StudyQuery& q) { q.patientName = "doe"; }), 0},
        {"id prefix", query([](StudyQuery& q) { q.patientID = "7765*"; }), 2},
        {"id whole", query([](StudyQuery& q) { q.patientID = "12345678"; }), 1},
        {"accession", query([](StudyQuery& q) { q.accessionNumber = "2"; }), 4},
        {"modality", query([](StudyQuery& q) { q.modality = "ct"; }), 3},
        {"modality is one value whole", query([](StudyQuery& q) { q.modality = "c"; }), 0},
        {"modality with name", query([](StudyQuery& q) { q.modality = "MR"; q.patientName = "*archibald"; }), 0},
        {"date from", query([](StudyQuery& q) { q.studyDateFrom = Day(2003, 5, 5); }), 4},
        {"date to", query([](StudyQuery& q) { q.studyDateTo = Day(2001, 1, 1); }), 3},
        {"date range of a day",
         query([](StudyQuery& q) { q.studyDateFrom = q.studyDateTo = Day(1995, 9, 3); }), 1},
        {"percent is no wildcard", query([](StudyQuery& q) { q.patientName = "doe%"; }), 0},
    };
    // The date bounds are inclusive: up to 1 January 2001 finds the CR and CT of that day and the
    // CT of 1995, so 3; from 5 May 2003 finds the three MR and the 2020 CT, so 4. EXPECT lets the
    // remaining cases run after one has failed.
    for (const QueryCase& c : cases) {
        std::vector<STUDY> found;
        set.Find(c.query, true, found);
        EXPECT_EQ(found.size(), c.found) << c.name;
    }
}

TEST_F(DicomdirMediaTest, AStudyOnTwoMediaIsListedOnceFromTheFirst)
{
    fs::copy(m_copy, m_folder / "second", fs::copy_options::recursive);
    LocalStudies::DicomdirMediaSet set;
    std::vector<std::string> log;
    std::vector<LocalStudies::DicomdirMediaSet::Failure> failures;
    set.Read({m_copy, m_folder / "second"}, log, failures);
    ASSERT_TRUE(failures.empty());
    std::vector<STUDY> found;
    set.Find({}, true, found);
    // Six and not twelve: both media hold the same studies.
    EXPECT_EQ(found.size(), 6u);
    const std::string study = "1.3.6.1.4.1.5962.1.1.0.0.0.1196530851.28319.0.1";
    const DicomdirMedia::Object* object =
        set.FindObject(study, "1.3.6.1.4.1.5962.1.1.0.0.0.1196530851.28319.0.93");
    ASSERT_NE(object, nullptr);
    // The order of the paths given to Read decides which copy is used, here the first.
    EXPECT_EQ(object->file, m_copy / "77654033/CT2/17106");
    ASSERT_NE(set.FindStudy(study), nullptr);
    EXPECT_EQ(set.FindStudy(study)->studyDescription, "CT, HEAD/BRAIN WO CONTRAST");
    ASSERT_NE(set.ObjectsOf(study), nullptr);
    // Four and not eight: the objects of the second copy are not added to those of the first.
    EXPECT_EQ(set.ObjectsOf(study)->size(), 4u);
    EXPECT_EQ(set.FindStudy("1.2.3"), nullptr);
}

// A medium that fails is left out with its DICOMDIR and reason; the others are listed.
TEST_F(DicomdirMediaTest, AFailingMediumIsLeftOutAndTheOthersListed)
{
    fs::create_directories(m_folder / "broken");
    std::string bytes = ReadBytes(m_copy / "DICOMDIR");
    bytes.resize(5000);
    WriteBytes(m_folder / "broken/DICOMDIR", bytes);
    fs::create_directories(m_folder / "folder/DICOMDIR");

    struct Case {
        std::vector<fs::path> paths;
        // Compared as a list, so the failures must come in the order of the paths.
        std::vector<fs::path> failed;  // their DICOMDIRs
        bool listsStudies;
    };
    // The broken medium stands once after and once before the good one, as a failure must not end
    // the reading early. In the second row both fail and nothing is listed. The last row shows
    // that an absent medium is not among the failures.
    const Case cases[] = {
        {{m_copy, m_folder / "broken"}, {m_folder / "broken/DICOMDIR"}, true},
        {{m_folder / "folder", m_folder / "broken"}, {m_folder / "folder/DICOMDIR", m_folder / "broken/DICOMDIR"}, false},
        {{m_folder / "broken", m_copy}, {m_folder / "broken/DICOMDIR"}, true},
        {{m_folder / "nothing", m_copy / "TINY_ALPHA"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paths.front().string() + " " + c.paths.back().string());
        LocalStudies::DicomdirMediaSet set;
        std::vector<std::string> log;
        std::vector<LocalStudies::DicomdirMediaSet::Failure> failures;
        set.Read(c.paths, log, failures);
        std::vector<fs::path> failed;
        for (const auto& failure : failures) {
            failed.push_back(failure.dicomdir);
            EXPECT_FALSE(failure.reason.empty()) << failure.dicomdir;
        }
        EXPECT_EQ(failed, c.failed);
        std::vector<STUDY> found;
        set.Find({}, true, found);
        EXPECT_EQ(!found.empty(), c.listsStudies);
    }
}

// Media mounted with lower-case names, as some systems show ISO 9660 discs, still list.
TEST_F(DicomdirMediaTest, LowerCaseMediaList)
{
    const fs::path tiny = m_copy / "TINY_ALPHA";
    std::vector<fs::path> entries;
    // The paths are collected before anything is renamed, because renaming during the walk would
    // change the tree under the iterator.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tiny))
        entries.push_back(entry.path());
    // Deepest first, so a folder is renamed after its contents.
    std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) { return a.string() > b.string(); });
    for (const fs::path& entry : entries) {
        std::string name = entry.filename().string();
        // Taken as unsigned char because tolower is undefined for negative values.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        // Only the last component changes. The parent still has its old name at this point, which
        // holds because of the order of the sort.
        fs::rename(entry, entry.parent_path() / name);
    }
    ASSERT_TRUE(fs::exists(tiny / "dicomdir"));

    DicomdirMedia media;
    ASSERT_EQ(media.Read(tiny), DicomdirMedia::Status::Read) << media.GetError();
    // The file IDs in the DICOMDIR are still in upper case, so each component has to be matched to
    // its lower-case name on disk.
    EXPECT_EQ(ListedObjects(media), ObjectsInFiles({tiny / "pt000000"}));
    EXPECT_EQ(ListedObjects(media).size(), 50u);
}

// A record whose in-use flag is cleared stands for a deleted entry: it and what lies below it
// are not listed.
TEST_F(DicomdirMediaTest, InactiveRecordsAreNotListed)
{
    std::string bytes = ReadBytes(m_copy / "DICOMDIR");
    // The in-use flag of the first study record (offset 510): (0004,1410) US, 0xFFFF.
    const char flag[] = {0x04, 0x00, 0x10, 0x14, 'U', 'S', 0x02, 0x00};
    const std::size_t at = bytes.find(std::string(flag, sizeof flag), 510);
    // The series record starts at 724, so a match before that lies in the study record and not in
    // one below it.
    ASSERT_LT(at, 724u);
    ASSERT_EQ(bytes.substr(at + sizeof flag, 2), std::string("\xFF\xFF", 2));
    // Both bytes become zero. The length is unchanged and the offsets stay valid, so the flag
    // alone takes the study out.
    bytes[at + sizeof flag] = bytes[at + sizeof flag + 1] = 0;
    WriteBytes(m_copy / "DICOMDIR", bytes);

    DicomdirMedia media;
    ASSERT_EQ(media.Read(m_copy), DicomdirMedia::Status::Read) << media.GetError();
    // Six studies less one, and below 31 objects less the three of that study, although their own
    // records are still flagged as in use.
    EXPECT_EQ(media.Studies().size(), 5u);
    EXPECT_EQ(ListedObjects(media).size(), 28u);
    EXPECT_EQ(media.ObjectsOf("1.3.6.1.4.1.5962.1.1.0.0.0.1196527414.5534.0.1"), nullptr);
}

// Objects of DICOMDIR media opened through the store: read in place from the media, element for
// element as the toolkit reads their files, and never written.
#include "dcmtk/config/osconfig.h"

#include "dicom/StudyQuery.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Study.h"
#include "StoredObjectTestSupport.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcmetinf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <utility>

#include <sys/stat.h>

namespace {

using namespace storetest;
using LocalStudies::DicomDataFragment;
using LocalStudies::DicomObject;
using LocalStudies::IDataset;
using LocalStudies::Studies;
using utility::intrusive_ptr;

const fs::path kMedia = kSamples / "dicomdirtests";

// Every file below folder with its bytes and modification time.
using Snapshot = std::map<fs::path, std::pair<std::string, fs::file_time_type>>;

Snapshot TakeSnapshot(const fs::path& folder)
{
    Snapshot files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path()] = {ReadBytes(entry.path()), entry.last_write_time()};
    return files;
}

std::string TagText(const DcmTagKey& tag) { return tag.toString().c_str(); }

// Every element of `expected` is in `actual` with an equal value, and nothing else is.
// Values that `skip` names are left out.
template <typename Skip>
void ExpectSameElements(DcmItem& expected, DcmItem& actual, const char* what, Skip skip)
{
    std::size_t compared = 0;
    for (unsigned long i = 0; i < expected.card(); ++i) {
        DcmElement* element = expected.getElement(i);
        const DcmTagKey tag = element->getTag();
        if (skip(tag))
            continue;
        DcmElement* other = nullptr;
        ASSERT_TRUE(actual.findAndGetElement(tag, other).good()) << what << " lacks " << TagText(tag);
        EXPECT_EQ(element->compare(*other), 0) << what << " differs in " << TagText(tag);
        ++compared;
    }
    EXPECT_GT(compared, 0u) << what;
    for (unsigned long i = 0; i < actual.card(); ++i)
        EXPECT_TRUE(expected.tagExists(actual.getElement(i)->getTag())) << what << " adds " << TagText(actual.getElement(i)->getTag());
}

// The object reads back as the toolkit reads its file: the values left in the file through the
// object's fragments, the others in its stripped data set, and the whole object as a file
// format. Returns the number of value ranges read from the file.
std::size_t ExpectReadsAsTheToolkit(DicomObject& object, const fs::path& file)
{
    DcmFileFormat toolkit;
    EXPECT_TRUE(toolkit.loadFile(file.c_str()).good()) << file;
    const intrusive_ptr<IDataset> dataset = object.GetDataset(true);
    EXPECT_TRUE(dataset) << file;
    if (!dataset)
        return 0;
    std::size_t ranges = 0;
    for (const auto& cursor : dataset->Cursors()) {
        const auto location = object.GetElementData(cursor->m_tag, cursor->m_path);
        EXPECT_EQ(location.get(), cursor.get());
        for (std::size_t i = 0; i < cursor->m_fragments.size(); ++i) {
            const DicomServices::DicomFragment& range = cursor->Fragment(i);
            intrusive_ptr<DicomDataFragment> fragment;
            std::string expected;
            EXPECT_TRUE(object.ReadFragment(location, range.offset, range.length, cursor->m_unit, fragment)) << file;
            EXPECT_TRUE(ToolkitValue(toolkit, *cursor, i, expected)) << file;
            if (!fragment)
                continue;
            EXPECT_EQ(fragment->Length(), expected.size()) << file;
            EXPECT_TRUE(fragment->Length() == expected.size() &&
                        std::memcmp(fragment->Data(), expected.data(), expected.size()) == 0)
                << file << std::hex << " element " << cursor->m_tag.group << "," << cursor->m_tag.element << " range " << i;
            ++ranges;
        }
    }
    // What the data set kept, compared before anything else touches it; values left in the file
    // were compared above.
    ExpectSameElements(*toolkit.getDataset(), *dataset->GetDcmDataset(), "the stripped data set", [&](const DcmTagKey& tag) {
        return dataset->FindCursor({tag.getGroup(), tag.getElement()}, {}) != nullptr;
    });
    DcmFileFormat whole;
    EXPECT_TRUE(object.ReadFileFormat(whole)) << file;
    ExpectSameElements(*toolkit.getDataset(), *whole.getDataset(), "the object's data set", [](const DcmTagKey&) { return false; });
    ExpectSameElements(*toolkit.getMetaInfo(), *whole.getMetaInfo(), "the object's meta header", [](const DcmTagKey&) { return false; });
    return ranges;
}

// Media of three images with large values, their DICOMDIR made by the toolkit's own maker.
void MakeImageMedia(const fs::path& folder)
{
    fs::create_directories(folder / "IMAGES");
    const std::pair<const char*, const char*> images[] = {
        {"CT_small.dcm", "CT1"}, {"MR_small_bigendian.dcm", "MR1"}, {"JPEG2000.dcm", "J2K1"}};
    for (const auto& [sample, name] : images)
        fs::copy_file(kSamples / sample, folder / "IMAGES" / name);
    const std::string command = "cd '" + folder.string() +
                                "' && dcmmkdir --general-purpose --recurse --invent --no-consistency-check "
                                "--no-xfer-check IMAGES >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(fs::exists(folder / "DICOMDIR"));
}

class MediaObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code error;
        const fs::path temp = platform::PrivateTempFolder(error);
        ASSERT_FALSE(error) << error.message();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        m_folder = temp / ("media-objects-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "data");
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        m_media = m_folder / "media";
        fs::copy(kMedia, m_media, fs::copy_options::recursive);
        m_media = fs::canonical(m_media);
        MakeImageMedia(m_media / "MADE");
        m_before = TakeSnapshot(m_media);
    }
    void TearDown() override
    {
        if (m_store)
            m_store->Close();
        m_store = nullptr;
        fs::remove_all(m_folder);
    }

    void OpenStore(const fs::path& dicomdir)
    {
        auto options = intrusive_ptr<TestOptions>(new TestOptions(m_folder / "store"));
        options->dicomDirPaths = {(m_folder / "store").wstring(), dicomdir.wstring()};
        m_store = intrusive_ptr<Studies>(new Studies(options, nullptr));
        int status = -1;
        ASSERT_TRUE(m_store->Open(&status)) << status;
    }

    fs::path m_folder;
    fs::path m_media;
    Snapshot m_before;
    intrusive_ptr<Studies> m_store;
};

struct Variant {
    const char* name;
    const char* dicomdir;  // relative to the media
    std::size_t objects;
    bool largeValues;      // whether values are left in the files
};

const Variant kVariants[] = {
    {"Main", "DICOMDIR", 31, false},
    {"BigEndian", "DICOMDIR-bigEnd", 31, false},
    {"Implicit", "DICOMDIR-implicit", 31, false},
    {"NoOffsetElements", "DICOMDIR-nooffset", 31, false},
    {"Reordered", "DICOMDIR-reordered", 31, false},
    {"TinyAlpha", "TINY_ALPHA/DICOMDIR", 50, false},
    // Made by the toolkit's DICOMDIR maker over images in explicit little and big endian and in
    // JPEG 2000 fragments.
    {"ToolkitMadeImages", "MADE/DICOMDIR", 3, true},
};

void PrintTo(const Variant& v, std::ostream* out) { *out << v.name; }

class MediaVariants : public MediaObjects, public ::testing::WithParamInterface<Variant> {};

TEST_P(MediaVariants, EveryListedObjectReadsBackAsTheToolkitReadsItsFile)
{
    const Variant& v = GetParam();
    OpenStore(m_media / v.dicomdir);
    std::vector<STUDY> studies;
    ASSERT_TRUE(m_store->FindStudies(studies, StudyQuery(), nullptr));
    ASSERT_FALSE(studies.empty());
    std::size_t objects = 0;
    std::size_t ranges = 0;
    for (const STUDY& record : studies) {
        SCOPED_TRACE(record.studyInstanceUID);
        intrusive_ptr<LocalStudies::Study> study;
        ASSERT_TRUE(m_store->FindStudy(record.studyInstanceUID, study));
        ASSERT_TRUE(study) << "a study only the media hold opens from the media";
        EXPECT_TRUE(study->IsOnMedia());
        std::vector<Studies::ListedObject> listed;
        ASSERT_TRUE(m_store->ListStudyObjects(listed, record.studyInstanceUID, nullptr));
        ASSERT_EQ(study->GetObjectRecords().size(), listed.size());
        for (const Studies::ListedObject& entry : listed) {
            const intrusive_ptr<DicomObject> object = study->GetObject(entry.sopInstanceUID);
            ASSERT_TRUE(object) << entry.sopInstanceUID;
            EXPECT_EQ(study->GetObject(entry.sopInstanceUID), object) << "one object per instance";
            EXPECT_TRUE(object->IsOnMedia());
            EXPECT_TRUE(object->HasStoredStudy());
            EXPECT_FALSE(object->HasEncryptionKey());
            fs::path file;
            ASSERT_TRUE(object->GetFilePath(file));
            EXPECT_EQ(fs::canonical(file).string().rfind(m_media.string() + "/", 0), 0u) << file;
            EXPECT_EQ(object->GetStoredSize(), fs::file_size(file));

            ranges += ExpectReadsAsTheToolkit(*object, file);
            EXPECT_EQ(object->GetStudyInstanceUID(), record.studyInstanceUID);
            EXPECT_EQ(object->GetSOPInstanceUID(), entry.sopInstanceUID);
            EXPECT_EQ(object->GetSOPClassUID(), entry.sopClassUID);
            EXPECT_TRUE(object->IsIdentityKnown());
            ++objects;
        }
    }
    EXPECT_EQ(objects, v.objects);
    // The pydicom media hold small files only; the media made here hold images whose pixel data
    // stay in their files.
    EXPECT_EQ(ranges > 0, v.largeValues);
    m_store->Close();
    EXPECT_EQ(TakeSnapshot(m_media), m_before) << "the media are never written";
}

INSTANTIATE_TEST_SUITE_P(Pydicom, MediaVariants, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& param) { return std::string(param.param.name); });

// What the program gives a media object stays with the object: the media and the store's
// folders are not written, and the object cannot be filed or rewritten.
TEST_F(MediaObjects, TakeNothingToTheMediaOrTheStore)
{
    OpenStore(m_media / "DICOMDIR");
    std::vector<STUDY> studies;
    ASSERT_TRUE(m_store->FindStudies(studies, StudyQuery(), nullptr));
    ASSERT_FALSE(studies.empty());
    const std::string studyUID = studies.front().studyInstanceUID;
    intrusive_ptr<LocalStudies::Study> study;
    ASSERT_TRUE(m_store->FindStudy(studyUID, study) && study);
    ASSERT_FALSE(study->GetObjectRecords().empty());
    const std::string instance = study->GetObjectRecords().front().sopInstanceUID;
    const intrusive_ptr<DicomObject> object = study->GetObject(instance);
    ASSERT_TRUE(object);

    intrusive_ptr<LocalStudies::DicomThumbnail> thumbnail(new LocalStudies::DicomThumbnail(0, 0, 4095));
    object->AddThumbnail(0, LocalStudies::DicomThumbnail::kPlain, thumbnail);
    EXPECT_EQ(object->FindThumbnail(0, LocalStudies::DicomThumbnail::kPlain), thumbnail) << "kept in memory";
    EXPECT_FALSE(object->ThumbnailsPending());
    object->SetOrigin("{00000000-0000-0000-0000-000000000001}", "path");
    object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);
    object->RecordUse(true);
    EXPECT_FALSE(m_store->AddObject(object, 1, 0)) << "a media object is not filed";
    EXPECT_FALSE(object->Create("1.2.3", "1.2.3.4", "1.2.840.10008.1.2.1", 0, false));
    EXPECT_FALSE(m_store->UpdateStudyObjects(studyUID, "origin", "path", {instance}));
    EXPECT_TRUE(object->GetStudy());
    STUDY record;
    ASSERT_TRUE(object->GetStoredStudy(record));
    EXPECT_EQ(record.studyInstanceUID, studyUID);

    // A copy of the object leaves the media as they are.
    const fs::path copy = m_folder / "copy.dcm";
    ASSERT_TRUE(object->SaveToFile(copy));
    fs::path file;
    ASSERT_TRUE(object->GetFilePath(file));
    EXPECT_EQ(ReadBytes(copy), ReadBytes(file));

    // Dropped, the object removes nothing; a fresh study hands out a fresh object.
    study = nullptr;
    EXPECT_TRUE(fs::exists(file));
    ASSERT_TRUE(m_store->FindStudy(studyUID, study) && study);
    EXPECT_FALSE(study->GetObject(instance)->FindThumbnail(0, LocalStudies::DicomThumbnail::kPlain));

    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder / "store"))
        EXPECT_FALSE(entry.is_directory() && entry.path().filename() != "incoming") << "no study folder: " << entry.path();
    m_store->Close();
    EXPECT_EQ(TakeSnapshot(m_media), m_before);
}

// Media change under the program: a file that is no longer what the DICOMDIR listed is not read,
// and a FIFO in its place is not waited on.
TEST_F(MediaObjects, AFileChangedSinceTheListingIsNotRead)
{
    OpenStore(m_media / "DICOMDIR");
    std::vector<STUDY> studies;
    ASSERT_TRUE(m_store->FindStudies(studies, StudyQuery(), nullptr));
    intrusive_ptr<LocalStudies::Study> study;
    ASSERT_TRUE(m_store->FindStudy(studies.front().studyInstanceUID, study) && study);
    ASSERT_GE(study->GetObjectRecords().size(), 2u);
    const auto first = study->GetObject(study->GetObjectRecords()[0].sopInstanceUID);
    const auto second = study->GetObject(study->GetObjectRecords()[1].sopInstanceUID);
    fs::path firstFile;
    fs::path secondFile;
    ASSERT_TRUE(first->GetFilePath(firstFile) && second->GetFilePath(secondFile));

    // Another instance's bytes in the first file's place.
    fs::copy_file(secondFile, firstFile, fs::copy_options::overwrite_existing);
    EXPECT_FALSE(first->LoadDataset(false)) << "the file holds another object than its record names";

    // A FIFO in the second file's place.
    fs::remove(secondFile);
    ASSERT_EQ(mkfifo(secondFile.c_str(), 0600), 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(second->LoadDataset(false));
    DcmFileFormat whole;
    EXPECT_FALSE(second->ReadFileFormat(whole));
    intrusive_ptr<DicomDataFragment> fragment;
    EXPECT_FALSE(second->ReadFragment(nullptr, 0, 4, 1, fragment));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace

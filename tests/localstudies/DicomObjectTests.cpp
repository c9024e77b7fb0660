/*
 * Files sample DICOM objects in a store, plain and encrypted, and checks that data sets, byte
 * ranges, thumbnails and status come back as they should. Most tests let AddSample do the filing;
 * the others walk the steps themselves, with Create, Write and AddObject in that order, or
 * CreateFromFile in place of the first two. Reading goes from an object to the location of an
 * element and from there to fragments of the file, which are compared with what the DCMTK toolkit
 * reads from the source. Discard and Reset take an object back to an earlier state, and the tests
 * check what is left of it.
 */
#include "dcmtk/config/osconfig.h"

#include "localstudies/DicomObject.h"

#include "core/events/handler_pack.h"
#include "dicom/DicomStrippedDataset.h"
#include "localstudies/Study.h"
#include "StoredObjectTestSupport.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcpixel.h"
#include "dcmtk/dcmdata/dcpixseq.h"
#include "dcmtk/dcmdata/dcpxitem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace storetest;
using LocalStudies::DicomDataFragment;
using LocalStudies::DicomObject;
using LocalStudies::IDataset;
using utility::intrusive_ptr;

// The four UIDs of a parsed object; false when one is missing.
bool GetUids(DcmFileFormat& file, std::string& study, std::string& series, std::string& instance, std::string& sopClass)
{
    DcmDataset& data = *file.getDataset();
    OFString text[4];
    const DcmTagKey tags[4] = {DCM_StudyInstanceUID, DCM_SeriesInstanceUID, DCM_SOPInstanceUID, DCM_SOPClassUID};
    for (int index = 0; index < 4; ++index)
        if (data.findAndGetOFString(tags[index], text[index]).bad() || text[index].empty())
            return false;
    // The results are set only after all four values were found, so a false return leaves the
    // caller's strings as they were.
    study = text[0].c_str();
    series = text[1].c_str();
    instance = text[2].c_str();
    sopClass = text[3].c_str();
    return true;
}

struct Sample {
    const char* file;
    const char* what;
};

// The samples differ in byte order and in layout, from plain values to compressed fragments, and
// one is a waveform, so that reading is not tried on images alone.
const Sample kSamples[] = {
    {"CT_small.dcm", "CT, explicit little endian"},
    {"MR_small_bigendian.dcm", "MR, explicit big endian"},
    {"JPEG2000.dcm", "JPEG 2000 fragments"},
    {"rtdose_rle.dcm", "RLE multi-frame dose"},
    {"waveform_ecg.dcm", "ECG waveform"},
};

// The parameter pairs a sample with the choice of encryption, which makes 5 times 2, or 10 runs.
class StoredSamples : public StoreFixture, public ::testing::WithParamInterface<std::tuple<Sample, bool>> {};

TEST_P(StoredSamples, EveryValueLeftInTheFileReadsBackAsTheToolkitReadsIt)
{
    const auto& [sample, encrypt] = GetParam();
    const fs::path source = storetest::kSamples / sample.file;
    const intrusive_ptr<DicomObject> object = AddSample(source, encrypt);
    ASSERT_TRUE(object) << sample.what;
    EXPECT_EQ(object->HasEncryptionKey(), encrypt);

    fs::path stored;
    ASSERT_TRUE(object->GetFilePath(stored));
    const std::string original = ReadBytes(source);
    // Two truth values are compared: a plain object must be stored byte for byte, while an
    // encrypted one must not equal its source.
    EXPECT_EQ(ReadBytes(stored) == original, !encrypt) << "an encrypted object file differs from the original";
    // The size is that of the original bytes in both cases, so callers can check ranges against it
    // without knowing whether the file is encrypted.
    EXPECT_EQ(object->GetStoredSize(), original.size());
    EXPECT_TRUE(object->GetDataset(false)) << "filing keeps the data set it read";

    // Read back through a fresh object of the opened study, as a reader after a restart would.
    intrusive_ptr<LocalStudies::Study> study;
    ASSERT_TRUE(m_store->FindStudy(object->GetStudyInstanceUID(), study));
    ASSERT_TRUE(study);
    const intrusive_ptr<DicomObject> reread = study->GetObject(object->GetSOPInstanceUID());
    ASSERT_TRUE(reread);
    const intrusive_ptr<IDataset> dataset = reread->GetDataset(true);
    ASSERT_TRUE(dataset);
    // With no cursors the loop below would check nothing and still pass.
    ASSERT_FALSE(dataset->Cursors().empty()) << "the large values stay in the file";
    EXPECT_TRUE(reread->HasDeferredValues());

    DcmFileFormat toolkit;
    ASSERT_TRUE(toolkit.loadFile(source.c_str()).good());
    std::size_t ranges = 0;
    for (const auto& cursor : dataset->Cursors()) {
        const intrusive_ptr<LocalStudies::ElementValueLocation> location = reread->GetElementData(cursor->m_tag, cursor->m_path);
        // Looking an element up by tag and path must give the very location object the data set
        // holds, not an equal copy.
        ASSERT_EQ(location.get(), cursor.get());
        for (std::size_t i = 0; i < cursor->m_fragments.size(); ++i) {
            const DicomServices::DicomFragment& range = cursor->Fragment(i);
            intrusive_ptr<DicomDataFragment> fragment;
            // The cursor's own unit is passed, so that values stored in the other byte order are
            // swapped before they are compared with the toolkit's.
            ASSERT_TRUE(reread->ReadFragment(location, range.offset, range.length, cursor->m_unit, fragment))
                << std::hex << cursor->m_tag.group << "," << cursor->m_tag.element << " range " << i;
            std::string expected;
            ASSERT_TRUE(ToolkitValue(toolkit, *cursor, i, expected));
            ASSERT_EQ(fragment->Length(), expected.size());
            EXPECT_EQ(std::memcmp(fragment->Data(), expected.data(), expected.size()), 0)
                << sample.what << std::hex << " element " << cursor->m_tag.group << "," << cursor->m_tag.element
                << " range " << i;
            // The buffer has to start at a multiple of kAlignment wherever in the file the range
            // begins.
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(fragment->Data()) % DicomDataFragment::kAlignment, 0u);
            // The filed object kept the data set it was filed with, and reads the same bytes.
            const intrusive_ptr<LocalStudies::ElementValueLocation> kept = object->GetElementData(cursor->m_tag, cursor->m_path);
            intrusive_ptr<DicomDataFragment> keptFragment;
            // The location comes from the filed object's own data set, while the range and the
            // unit are those of the fresh object. Both must therefore describe the same place in
            // the file.
            ASSERT_TRUE(kept && object->ReadFragment(kept, range.offset, range.length, cursor->m_unit, keptFragment));
            ASSERT_EQ(keptFragment->Length(), expected.size());
            EXPECT_EQ(std::memcmp(keptFragment->Data(), expected.data(), expected.size()), 0);
            ++ranges;
        }
    }
    // Cursors without a single range would also let the loop pass without a comparison.
    EXPECT_GT(ranges, 0u);

    // The original bytes come back whole, and the toolkit reads the stored object whole.
    const fs::path copy = m_folder / "copy.dcm";
    // Saving has to undo the encryption: the copy equals the source in the encrypted runs too.
    ASSERT_TRUE(reread->SaveToFile(copy));
    EXPECT_EQ(ReadBytes(copy), original);
    DcmFileFormat whole;
    ASSERT_TRUE(reread->ReadFileFormat(whole));
    OFString instance;
    ASSERT_TRUE(whole.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, instance).good());
    EXPECT_EQ(std::string(instance.c_str()), object->GetSOPInstanceUID());
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, StoredSamples,
                         ::testing::Combine(::testing::ValuesIn(kSamples), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Sample, bool>>& param) {
                             // GoogleTest wants names made of letters, digits and underscores, and
                             // no two alike in a suite. CT_small.dcm with encryption becomes
                             // CT_small_dcm_encrypted.
                             std::string name = std::get<0>(param.param).file;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name + (std::get<1>(param.param) ? "_encrypted" : "_plain");
                         });

TEST_F(StoreFixture, ADeflatedObjectIsLoadedWhole)
{
    const fs::path source = storetest::kSamples / "image_dfl.dcm";
    // Both rounds use the same sample and the same store, so the second one files an instance that
    // the first has already filed.
    for (const bool encrypt : {false, true}) {
        const intrusive_ptr<DicomObject> object = AddSample(source, encrypt);
        ASSERT_TRUE(object);
        ASSERT_TRUE(object->LoadDataset(true));
        const intrusive_ptr<IDataset> dataset = object->GetDataset(false);
        ASSERT_TRUE(dataset);
        // Deflating packs the data set into one compressed stream, so an element has no byte range
        // of its own in the file. The values have to be in memory instead, which the comparison of
        // the pixel data below confirms.
        EXPECT_TRUE(dataset->Cursors().empty()) << "a deflated object has no file positions";
        EXPECT_FALSE(object->GetElementData({0x7FE0, 0x0010}));

        DcmFileFormat toolkit;
        ASSERT_TRUE(toolkit.loadFile(source.c_str()).good());
        // Both pointers lead into buffers owned by the two data sets, which must live until the
        // comparison is done.
        const Uint8* expected = nullptr;
        unsigned long expectedCount = 0;
        ASSERT_TRUE(toolkit.getDataset()->findAndGetUint8Array(DCM_PixelData, expected, &expectedCount).good());
        const Uint8* read = nullptr;
        unsigned long readCount = 0;
        ASSERT_TRUE(dataset->GetDcmDataset()->findAndGetUint8Array(DCM_PixelData, read, &readCount).good());
        ASSERT_EQ(readCount, expectedCount);
        EXPECT_EQ(std::memcmp(read, expected, readCount), 0);
    }
}

TEST_F(StoreFixture, FragmentReadsAreSharedCheckedAndSwappedOnlyInWholeUnits)
{
    const intrusive_ptr<DicomObject> object = AddSample(storetest::kSamples / "CT_small.dcm", true);
    ASSERT_TRUE(object);
    const auto pixels = object->GetElementData({0x7FE0, 0x0010});
    ASSERT_TRUE(pixels);
    const DicomServices::DicomFragment range = pixels->Fragment(0);
    intrusive_ptr<DicomDataFragment> first, second, swapped;
    ASSERT_TRUE(object->ReadFragment(pixels, range.offset, range.length, 0, first));
    // Units 0 and 1 both mean that nothing is swapped, so the two requests count as equal and must
    // give the same buffer.
    ASSERT_TRUE(object->ReadFragment(pixels, range.offset, range.length, 1, second));
    EXPECT_EQ(first.get(), second.get()) << "equal ranges share one fragment";
    ASSERT_TRUE(object->ReadFragment(pixels, range.offset, range.length, 2, swapped));
    // Unit 2 exchanges the bytes of each pair. The swap has to work on a buffer of its own,
    // because the unswapped fragment is shared with its other holders.
    EXPECT_EQ(swapped->Data()[0], first->Data()[1]);
    EXPECT_EQ(swapped->Data()[1], first->Data()[0]);

    const std::uint64_t size = object->GetStoredSize();
    struct Case {
        std::uint64_t offset;
        std::uint32_t length;
        std::uint32_t unit;
        const char* why;
    };
    // The pixel data's location stays the same, so only offset, length and unit decide. In the
    // third case the range ends 4 bytes behind the file. In the last one the offset is 2^64 - 3,
    // and adding 8 wraps round to 5, which a plain comparison of the end with the file size would
    // let through.
    const Case refused[] = {
        {range.offset, 3, 2, "a length that is not a multiple of the unit"},
        {range.offset, 8, 3, "a unit other than 2, 4 or 8"},
        {size - 4, 8, 1, "a range running past the end of the file"},
        {size + 16, 1, 1, "a range behind the end of the file"},
        {~std::uint64_t{0} - 2, 8, 1, "a range whose end wraps around"},
    };
    for (const Case& c : refused) {
        intrusive_ptr<DicomDataFragment> fragment;
        EXPECT_FALSE(object->ReadFragment(pixels, c.offset, c.length, c.unit, fragment)) << c.why;
        // A refused read must also leave the result null, so that a caller cannot go on with a
        // partly filled fragment.
        EXPECT_FALSE(fragment) << c.why;
    }
}

TEST_F(StoreFixture, AnObjectStillLoadingReadsOnlyTheRangesDelivered)
{
    const intrusive_ptr<DicomObject> object = AddSample(storetest::kSamples / "MR_small.dcm", false);
    ASSERT_TRUE(object);
    const auto pixels = object->GetElementData({0x7FE0, 0x0010});
    ASSERT_TRUE(pixels);
    const DicomServices::DicomFragment range = pixels->Fragment(0);
    // The file is in fact complete. The status alone makes the object treat it as still arriving,
    // so the first read fails although the bytes are there.
    object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
    intrusive_ptr<DicomDataFragment> fragment;
    EXPECT_FALSE(object->ReadFragment(pixels, range.offset, range.length, 1, fragment));
    object->AddLoadedRange({range.offset, range.offset, range.length / 2});
    // The second part takes what the halving left over, so an odd length is covered too: 5 splits
    // into 2 and 3.
    object->AddLoadedRange({range.offset + range.length / 2, range.offset, range.length - range.length / 2});
    std::vector<LocalStudies::ByteRangeRecord> loaded;
    std::uint64_t counter = 0;
    object->GetLoadedRanges(loaded, counter);
    // The counter goes up with each delivery, while the list holds the joined result: two
    // deliveries, one range.
    EXPECT_EQ(counter, 2u);
    ASSERT_EQ(loaded.size(), 1u) << "touching ranges are joined";
    // The read spans both deliveries, so it can succeed only if they are taken together.
    EXPECT_TRUE(object->ReadFragment(pixels, range.offset, range.length, 1, fragment));
}

TEST_F(StoreFixture, StatusChangesAreAnnouncedOnlyWhenTheStatusChanges)
{
    const intrusive_ptr<DicomObject> object = AddSample(storetest::kSamples / "CT_small.dcm", false);
    ASSERT_TRUE(object);
    std::vector<LocalStudies::OnDemandLoadStatus> seen;
    events::handler_pack handlers;
    // The handler writes into seen, which is declared earlier and so outlives the pack that holds
    // the connection.
    handlers.Connect(
        object.get(), object->OnDemandLoadStatusChanged,
        [&](const intrusive_ptr<LocalStudies::IDicomObject>&, LocalStudies::OnDemandLoadStatus status) {
            seen.push_back(status);
        },
        nullptr);
    using LocalStudies::OnDemandLoadStatus;
    // Three calls but two entries: the repeated Waiting changes nothing and stays silent. The list
    // is compared right after the calls, so handlers have to run before SetOnDemandLoadStatus
    // returns.
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Failed);
    EXPECT_EQ(seen, (std::vector{OnDemandLoadStatus::Waiting, OnDemandLoadStatus::Failed}));
}

TEST_F(StoreFixture, AnObjectOfKindThreeWaitsForItsReplacement)
{
    const intrusive_ptr<DicomObject> object = AddSample(storetest::kSamples / "CT_small.dcm", false, 3);
    ASSERT_TRUE(object);
    // The kind given at filing decides this status; the test never sets it.
    EXPECT_EQ(object->GetOnDemandLoadStatus(), LocalStudies::OnDemandLoadStatus::WaitingForReplacement);
    intrusive_ptr<LocalStudies::Study> study;
    ASSERT_TRUE(m_store->FindStudy(object->GetStudyInstanceUID(), study) && study);
    // The object handed out by the study must show the same status, so that it reaches those who
    // find the object through the store and not only the one who filed it.
    EXPECT_EQ(study->GetObject(object->GetSOPInstanceUID())->GetOnDemandLoadStatus(),
              LocalStudies::OnDemandLoadStatus::WaitingForReplacement);
}

TEST_F(StoreFixture, LoadingRefusesAFileThatIsNotTheRecordedObjectOrTooShortForItsPositions)
{
    const intrusive_ptr<DicomObject> ct = AddSample(storetest::kSamples / "CT_small.dcm", false);
    const intrusive_ptr<DicomObject> mr = AddSample(storetest::kSamples / "MR_small.dcm", false);
    ASSERT_TRUE(ct && mr);
    fs::path ctFile, mrFile;
    ASSERT_TRUE(ct->GetFilePath(ctFile) && mr->GetFilePath(mrFile));
    // Kept because the file is about to be overwritten and the second half needs the right bytes
    // again.
    const std::string ctBytes = ReadBytes(ctFile);

    // Another object's file under this record's name.
    fs::copy_file(mrFile, ctFile, fs::copy_options::overwrite_existing);
    // Filing keeps the data set it read, so without this reset the load might be answered from
    // memory and never look at the exchanged file.
    ct->Reset();
    EXPECT_FALSE(ct->LoadDataset(true));

    // The right object, cut short: the recorded positions of its pixel data lie outside it.
    {
        // The identity matches this time and only the last 100 bytes are gone, so the refusal has
        // to come from comparing positions with the length. The block closes the stream, which
        // puts the bytes in the file before the load.
        std::ofstream out(ctFile, std::ios::binary | std::ios::trunc);
        out.write(ctBytes.data(), static_cast<std::streamsize>(ctBytes.size() - 100));
    }
    ct->Reset();
    EXPECT_FALSE(ct->LoadDataset(true));
}

TEST_F(StoreFixture, AnAnnouncedInstanceThatIsNotTheFilesIsNotFiled)
{
    const fs::path source = storetest::kSamples / "CT_small.dcm";
    intrusive_ptr<DicomObject> object(new DicomObject(m_store));
    // The class announced is CT Image Storage, but the instance UID is not the one inside the
    // file.
    ASSERT_TRUE(object->Create("1.2.840.10008.5.1.4.1.1.2", "1.2.3.4", "1.2.840.10008.1.2.1", 0, false));
    const std::string bytes = ReadBytes(source);
    ASSERT_TRUE(object->Write(bytes.data(), bytes.size(), true));
    // Creating and writing succeed, as the bytes are only taken in there; the mismatch has to be
    // caught when the object is filed.
    EXPECT_FALSE(m_store->AddObject(object, 1, 0));
    EXPECT_FALSE(object->HasStoredStudy());
}

// A transfer that broke off, or an object that was not kept: the file written so far goes at
// once, not when the object goes, and the object is as before its writing began, so that it is
// written and filed whole the next time: a placeholder's object with the identity it expects,
// any other with none, even after the file it was given (another instance) was read.
TEST_F(StoreFixture, ADiscardedObjectLeavesNoFileAndIsWrittenAndFiledAgain)
{
    const fs::path ct = storetest::kSamples / "CT_small.dcm";
    const std::string ctBytes = ReadBytes(ct);
    const std::string mrBytes = ReadBytes(storetest::kSamples / "MR_small.dcm");
    DcmFileFormat ctFile;
    ASSERT_TRUE(ctFile.loadFile(ct.c_str()).good());
    std::string study, series, instance, sopClass;
    ASSERT_TRUE(GetUids(ctFile, study, series, instance, sopClass));

    // The entries hold references to the two byte strings above, so those must outlive the table.
    // Half a file is written without the closing flag and is discarded while still open; a whole
    // one is closed first.
    const struct {
        const char* name;
        bool placeholder; // expects the CT's identity before it is written
        bool encrypt;
        const std::string& bytes;
        std::size_t written; // bytes written before the discard; all of them closes the file
        bool read;           // the written file's data set read before the discard
    } cases[] = {
        {"cut off in the middle", false, false, ctBytes, ctBytes.size() / 2, false},
        {"a placeholder's, cut off, encrypted", true, true, ctBytes, ctBytes.size() / 2, false},
        {"a placeholder's, whole and read", true, false, ctBytes, ctBytes.size(), true},
        {"another instance, whole, encrypted, read", false, true, mrBytes, mrBytes.size(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        intrusive_ptr<DicomObject> object(new DicomObject(m_store));
        if (c.placeholder) {
            // The expected identity has to be set before Create, which is given no class or
            // instance here. For the other cases the identity can come only from the file itself.
            ASSERT_TRUE(object->ExpectIdentity(study, series, instance, sopClass));
        }
        ASSERT_TRUE(object->Create({}, {}, "1.2.840.10008.1.2.1", 0, c.encrypt));
        ASSERT_TRUE(object->Write(c.bytes.data(), c.written, c.written == c.bytes.size()));
        if (c.read) {
            ASSERT_TRUE(object->LoadDataset(false));
        }
        // Shows that there is a file to remove; otherwise the empty folder after Discard would
        // prove nothing.
        EXPECT_FALSE(fs::is_empty(m_store->GetStagingFolder()));

        object->Discard();
        EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder())) << "gone while the object lives";
        fs::path path;
        EXPECT_FALSE(object->GetFilePath(path));
        EXPECT_FALSE(object->HasEncryptionKey());
        EXPECT_FALSE(object->GetDataset(false)) << "what was read came from the file that is gone";
        DcmFileFormat none;
        EXPECT_FALSE(object->ReadFileFormat(none));
        EXPECT_FALSE(object->Write(ctBytes.data(), 1, false)) << "no longer being written";
        // In the last case the MR's identity had been read from its file. It must be forgotten, or
        // the CT written next would be taken for the wrong instance.
        EXPECT_EQ(object->IsIdentityKnown(), c.placeholder);
        if (c.placeholder) {
            EXPECT_EQ(object->GetStudyInstanceUID(), study);
            EXPECT_EQ(object->GetSeriesInstanceUID(), series);
            EXPECT_EQ(object->GetSOPInstanceUID(), instance);
            EXPECT_EQ(object->GetSOPClassUID(), sopClass);
        }

        // Written again, whole this time: filed, and it reads back as the CT.
        ASSERT_TRUE(object->Create({}, {}, "1.2.840.10008.1.2.1", 0, c.encrypt));
        ASSERT_TRUE(object->Write(ctBytes.data(), ctBytes.size(), true));
        ASSERT_TRUE(m_store->AddObject(object, 1, 0));
        EXPECT_TRUE(object->HasStoredStudy());
        EXPECT_EQ(object->HasEncryptionKey(), c.encrypt);
        DcmFileFormat reread;
        ASSERT_TRUE(object->ReadFileFormat(reread));
        std::string rereadStudy, rereadSeries, rereadInstance, rereadClass;
        ASSERT_TRUE(GetUids(reread, rereadStudy, rereadSeries, rereadInstance, rereadClass));
        // The instance is the CT's in every case, also where the MR had been written before.
        EXPECT_EQ(rereadInstance, instance);
        EXPECT_EQ(rereadSeries, series);
        // Filing takes the file out of the staging folder, so nothing is left there after success
        // either.
        EXPECT_TRUE(fs::is_empty(m_store->GetStagingFolder()));
        // Each case files the same CT, so the study is removed to let the next one start without
        // it.
        ASSERT_TRUE(m_store->DeleteStudy(study));
    }
}

// Only a file being written or written and not filed is discarded: a filed object and one never
// written are left as they are.
TEST_F(StoreFixture, DiscardLeavesAFiledObjectAndOneNeverWrittenAsTheyAre)
{
    const intrusive_ptr<DicomObject> filed = AddSample(storetest::kSamples / "CT_small.dcm", true);
    ASSERT_TRUE(filed);
    fs::path path;
    ASSERT_TRUE(filed->GetFilePath(path));
    // The object is filed, so this call must do nothing: neither the file nor the key that is
    // needed to read it may go.
    filed->Discard();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(filed->HasStoredStudy());
    EXPECT_TRUE(filed->HasEncryptionKey());
    DcmFileFormat file;
    EXPECT_TRUE(filed->ReadFileFormat(file));

    intrusive_ptr<DicomObject> fresh(new DicomObject(m_store));
    ASSERT_TRUE(fresh->ExpectIdentity("1.2.3", "1.2.3.4", "1.2.3.4.5", "1.2.840.10008.5.1.4.1.1.2"));
    // Nothing has been written yet, so there is no file to drop. The expected identity stays, and
    // Create must still work afterwards.
    fresh->Discard();
    EXPECT_TRUE(fresh->IsIdentityKnown());
    EXPECT_EQ(fresh->GetSOPInstanceUID(), "1.2.3.4.5");
    EXPECT_TRUE(fresh->Create({}, {}, "1.2.840.10008.1.2.1", 0, false));
}

TEST_F(StoreFixture, ThumbnailsAreStoredWithTheObjectAndReadBack)
{
    const intrusive_ptr<DicomObject> object = AddSample(storetest::kSamples / "CT_small.dcm", false);
    ASSERT_TRUE(object);
    const std::uint8_t rows[] = {1, 2, 3, 0xEE, 4, 5, 6, 0xEE};  // 3 pixels of 8 bits, pitch 4
    intrusive_ptr<LocalStudies::DicomThumbnail> thumbnail(new LocalStudies::DicomThumbnail(0, -1024, 3071));
    // The image is 3 pixels wide and 2 high. With a pitch of 4 the last byte of each source row is
    // padding, and its 0xEE must not turn up in what is read back.
    ASSERT_TRUE(thumbnail->Fill(0, 3, 2, 8, 0, 0, 1.0, -100, 300, rows, 4));
    thumbnail->maskFrames = {1, 2};
    // Frame and variant together form the key: the lookup of the plain variant of the same frame
    // below finds nothing.
    object->AddThumbnail(0, LocalStudies::DicomThumbnail::kSubtracted, thumbnail);
    EXPECT_FALSE(object->ThumbnailsPending()) << "a filed object stores its thumbnail at once";

    intrusive_ptr<LocalStudies::Study> study;
    ASSERT_TRUE(m_store->FindStudy(object->GetStudyInstanceUID(), study) && study);
    const intrusive_ptr<DicomObject> reread = study->GetObject(object->GetSOPInstanceUID());
    EXPECT_EQ(reread->GetThumbnailCount(), 1u);
    EXPECT_FALSE(reread->FindThumbnail(0, LocalStudies::DicomThumbnail::kPlain));
    const auto found = reread->FindThumbnail(0, LocalStudies::DicomThumbnail::kSubtracted);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->maskFrames, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(found->valueRangeStart, -1024);
    std::uint8_t copy[2 * 5] = {};
    std::size_t size = 0;
    // A null target only asks for the size needed, which is 2 rows times the stride of 5, or 10
    // bytes.
    ASSERT_TRUE(found->CopyPixels(nullptr, 5, &size));
    EXPECT_EQ(size, 10u);
    size = 9;
    EXPECT_FALSE(found->CopyPixels(copy, 5, &size)) << "a target smaller than needed";
    // Two rows at this stride would need just 4 bytes, so it is the stride that is refused: a row
    // has 3 pixels of one byte each.
    EXPECT_FALSE(found->CopyPixels(copy, 2, &size)) << "a stride below one row";
    size = sizeof copy;
    ASSERT_TRUE(found->CopyPixels(copy, 5, &size));
    // Each row starts at a multiple of the target's stride of 5, not of the source's 4, and the
    // two bytes after its 3 pixels stay zero.
    const std::uint8_t expected[] = {1, 2, 3, 0, 0, 4, 5, 6, 0, 0};
    EXPECT_EQ(std::memcmp(copy, expected, sizeof copy), 0);
}

TEST_F(StoreFixture, ThumbnailsAddedBeforeFilingAreStoredWithTheObject)
{
    intrusive_ptr<DicomObject> object(new DicomObject(m_store));
    ASSERT_TRUE(object->CreateFromFile(storetest::kSamples / "CT_small.dcm", false));
    const std::uint16_t rows[] = {100, 200, 300, 400};
    intrusive_ptr<LocalStudies::DicomThumbnail> thumbnail(new LocalStudies::DicomThumbnail(0, 0, 4095));
    // 2 pixels of 16 bits make a row of 4 bytes, so this pitch has no padding and the stored
    // pixels can be compared with the source array as a whole.
    ASSERT_TRUE(thumbnail->Fill(0, 2, 2, 16, 0, 0, 1.0, 100, 400, rows, 4));
    object->AddThumbnail(0, LocalStudies::DicomThumbnail::kPlain, thumbnail);
    EXPECT_TRUE(object->ThumbnailsPending()) << "kept until the object has a study";
    // Filing gives the object its study, and the thumbnails that were waiting must be stored in
    // the same step, without a further call.
    ASSERT_TRUE(m_store->AddObject(object, 1, 0));
    EXPECT_FALSE(object->ThumbnailsPending());

    intrusive_ptr<LocalStudies::Study> study;
    ASSERT_TRUE(m_store->FindStudy(object->GetStudyInstanceUID(), study) && study);
    const auto found = study->GetObject(object->GetSOPInstanceUID())->FindThumbnail(0, LocalStudies::DicomThumbnail::kPlain);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bitsPerPixel, 16);
    EXPECT_EQ(std::memcmp(found->Pixels().data(), rows, sizeof rows), 0);
}

TEST_F(StoreFixture, AnObjectWithoutAStoreIsReadBackAndLeavesNoFileBehind)
{
    fs::path written;
    {
        // The block holds the only references to the object, so leaving it ends the object and
        // lets the check after it see whether the file went too.
        intrusive_ptr<DicomObject> object(new DicomObject(nullptr));
        ASSERT_TRUE(object->CreateFromFile(storetest::kSamples / "MR_small.dcm", true));
        ASSERT_TRUE(object->GetFilePath(written));
        EXPECT_TRUE(fs::exists(written));
        EXPECT_FALSE(object->HasStoredStudy());
        // The identity is known from the file that was read, without any filing.
        EXPECT_EQ(object->GetSOPInstanceUID(), "1.3.6.1.4.1.5962.1.1.4.1.1.20040826185059.5457");
        const auto pixels = object->GetElementData({0x7FE0, 0x0010});
        ASSERT_TRUE(pixels);
        intrusive_ptr<DicomDataFragment> fragment;
        // The file is encrypted and no store is involved, so the object itself has to hold what it
        // takes to read it.
        EXPECT_TRUE(object->ReadFragment(pixels, pixels->Fragment(0).offset, pixels->Fragment(0).length, 1, fragment));
        EXPECT_FALSE(m_store->AddObject(object, 1, 0)) << "another store does not file it";
    }
    EXPECT_FALSE(fs::exists(written)) << "an unfiled object's file goes with the object";
}

TEST_F(StoreFixture, TheStudySourceKeySplitsAGuidFromAPath)
{
    struct Case {
        const char* origin;
        const char* path;
        const char* guid;
        const char* keyPath;
    };
    // An origin that is a whole pair of braces is taken as the GUID, and the second argument is
    // the path. Otherwise the origin itself is the path and the second argument is not used, also
    // when a brace is opened but never closed.
    const Case cases[] = {
        {"{00000000-0000-0000-0001-000000000002}", "/studies/a", "{00000000-0000-0000-0001-000000000002}", "/studies/a"},
        {"/media/dicomdir", "ignored", "", "/media/dicomdir"},
        {"{unclosed", "x", "", "{unclosed"},
        {"", "x", "", ""},
    };
    // This object lives on the stack, so no intrusive_ptr may take hold of it.
    DicomObject object(nullptr);
    for (const Case& c : cases) {
        // One object serves all the cases, so each call has to replace the whole origin: the GUID
        // of the first case must not show up in the second.
        object.SetOrigin(c.origin, c.path);
        std::string guid, path;
        object.GetStudySourceKey(guid, path);
        EXPECT_EQ(guid, c.guid) << c.origin;
        EXPECT_EQ(path, c.keyPath) << c.origin;
    }
}

}  // namespace

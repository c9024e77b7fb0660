// Every DICOM file of pydicom's test data that the toolkit parses is read once plainly and once
// through the cached stream; both data sets must hold the same elements with the same values.
#include "dcmtk/config/osconfig.h"

#include "dicom/DcmCachedFileInputStream.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcostrmb.h"
#include "dcmtk/dcmdata/dcpixel.h"
#include "dcmtk/dcmdata/dcpxitem.h"
#include "dcmtk/dcmdata/dcpixseq.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using DicomServices::DcmCachedFileInputStream;

std::vector<std::filesystem::path> CorpusFiles()
{
    std::vector<std::filesystem::path> files;
    for (const char* folder : {QV_PYDICOM_TEST_FILES, QV_PYDICOM_CHARSET_FILES}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".dcm")
                files.push_back(entry.path());
        }
    }
    // The order of a directory listing is unspecified; sorting makes the runs and their failure
    // traces repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The data set in one byte form: written in the transfer syntax it was read in, which makes the
// toolkit load every value left in the file.
OFCondition Flatten(DcmDataset& dataset, std::vector<Uint8>& bytes)
{
    E_TransferSyntax xfer = dataset.getOriginalXfer();
    // Without a known syntax both copies are written as explicit little endian, so they still have
    // a common form to compare.
    if (xfer == EXS_Unknown)
        xfer = EXS_LittleEndianExplicit;
    const Uint32 length = dataset.calcElementLength(xfer, EET_ExplicitLength);
    // The stream writes into this fixed memory and cannot grow it, so the vector must hold the
    // whole data set from the start. The 1024 bytes are spare room on top of the computed length.
    bytes.assign(static_cast<std::size_t>(length) + 1024, 0);
    DcmOutputBufferStream out(bytes.data(), static_cast<offile_off_t>(bytes.size()));
    // Resets the write state of the elements. Without it a data set that was just read would not
    // be written from its beginning.
    dataset.transferInit();
    const OFCondition status = dataset.write(out, xfer, EET_ExplicitLength, nullptr);
    dataset.transferEnd();
    void* buffer = nullptr;
    offile_off_t written = 0;
    // Reports how many bytes were really filled. Cutting the vector to that size keeps the zero
    // padding out of the comparison.
    out.flushBuffer(buffer, written);
    bytes.resize(static_cast<std::size_t>(written));
    return status;
}

// The stream is local and gone on return. Values longer than DCM_MaxReadLength are still in the
// file then, so Flatten later fetches them through the cached reader, which puts that path under
// test too.
OFCondition ReadCached(const std::filesystem::path& path, DcmFileFormat& format)
{
    // Blocks of one megabyte in two cache slots, starting at offset 0; the -1 means up to the end
    // of the file.
    DcmCachedFileInputStream stream(path.wstring(), 0x100000, 2, 0, -1);
    if (!stream.good())
        return stream.status();
    format.transferInit();
    const OFCondition status = format.read(stream, EXS_Unknown, EGL_noChange, DCM_MaxReadLength);
    format.transferEnd();
    return status;
}

TEST(CachedFileInput, EveryParsableCorpusFileReadsLikeAPlainRead)
{
    const std::vector<std::filesystem::path> files = CorpusFiles();
    ASSERT_GT(files.size(), 50u) << "pydicom's test data is missing";
    int compared = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        DcmFileFormat plain;
        if (plain.loadFile(path.c_str()).bad())
            continue; // the toolkit itself cannot parse it
        DcmFileFormat cached;
        const OFCondition status = ReadCached(path, cached);
        ASSERT_TRUE(status.good()) << status.text();

        std::vector<Uint8> plainBytes, cachedBytes;
        const OFCondition plainWrite = Flatten(*plain.getDataset(), plainBytes);
        const OFCondition cachedWrite = Flatten(*cached.getDataset(), cachedBytes);
        // A file may parse and yet fail to be written. That is accepted as long as both copies
        // agree, and the bytes written up to then are still compared.
        EXPECT_EQ(plainWrite.good(), cachedWrite.good()) << cachedWrite.text();
        EXPECT_EQ(plain.getDataset()->card(), cached.getDataset()->card());
        EXPECT_TRUE(plainBytes == cachedBytes);
        ++compared;
    }
    // Keeps the test from passing when the toolkit skipped nearly all files.
    EXPECT_GT(compared, 50);
}

TEST(CachedFileInput, ValueLeftInTheFileIsLoadedLaterThroughItsOffset)
{
    const std::filesystem::path path = std::filesystem::path(QV_PYDICOM_TEST_FILES) / "CT_small.dcm";
    DcmFileFormat plain;
    ASSERT_TRUE(plain.loadFile(path.c_str(), EXS_Unknown, EGL_noChange, DCM_MaxReadLength).good());
    const Uint16* plainPixels = nullptr;
    unsigned long plainCount = 0;
    ASSERT_TRUE(plain.getDataset()->findAndGetUint16Array(DCM_PixelData, plainPixels, &plainCount).good());

    DcmFileFormat cached;
    // Declared outside the block so that the reader can still be inspected after the stream is
    // destroyed.
    utility::intrusive_ptr<DicomServices::CachedFileReader> reader;
    {
        DcmCachedFileInputStream stream(path.wstring(), 0x100000, 2, 0, -1);
        reader = stream.Reader();
        cached.transferInit();
        // Values longer than 64 bytes are left in the file, which must include the pixel data for
        // the checks below to mean anything.
        ASSERT_TRUE(cached.read(stream, EXS_Unknown, EGL_noChange, 64).good());
        cached.transferEnd();
    }
    DcmElement* pixelData = nullptr;
    ASSERT_TRUE(cached.getDataset()->findAndGetElement(DCM_PixelData, pixelData).good());
    EXPECT_FALSE(pixelData->valueLoaded());
    // The stream is gone; the element's factory still holds the reader.
    EXPECT_GT(reader->use_count(), 1);

    Uint16* cachedPixels = nullptr;
    // Asking for the values triggers the delayed load, which reopens a stream at the element's
    // stored offset.
    ASSERT_TRUE(pixelData->getUint16Array(cachedPixels).good());
    EXPECT_TRUE(pixelData->valueLoaded());
    // getLength counts bytes and plainCount 16-bit values, hence the halving. The sizes must agree
    // before memcmp reads plainCount * 2 bytes from both arrays.
    ASSERT_EQ(pixelData->getLength() / 2, plainCount);
    EXPECT_EQ(std::memcmp(plainPixels, cachedPixels, plainCount * 2), 0);
}

}

/*
 * Parses an object file with DCMTK through a cached, optionally decrypting, reader and works out
 * where in the file each value left unread lies. The three public read functions differ only in
 * how they build the reader; all then run ReadThrough, which parses and, for a partial read that
 * is not deflated, walks the data set recursively for cursors. Ordinary values give one range from
 * the position the toolkit kept, while encapsulated pixel data gives one per item, computed from
 * neighbouring items or, failing that, from a search of the file's bytes. CursorsFit is a separate
 * check of finished cursors against a file size.
 */
#include "dcmtk/config/osconfig.h"

#include "localstudies/ObjectReader.h"

#include "dicom/DcmCachedFileInputStream.h"
#include "dicom/DcmCachedFileInputStreamFactory.h"
#include "dicom/ToolkitParse.h"
#include "localstudies/DecryptFileInput.h"
#include "localstudies/ObjectCipher.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcpixel.h"
#include "dcmtk/dcmdata/dcpixseq.h"
#include "dcmtk/dcmdata/dcpxitem.h"
#include "dcmtk/dcmdata/dcsequen.h"
#include "dcmtk/dcmdata/dcxfer.h"

#include <algorithm>
#include <iterator>

namespace LocalStudies::ObjectReader {

namespace {

using DicomServices::DicomDataCursor;
using DicomServices::DicomFragment;
using DicomServices::DicomTagKey;

// Byte-swap unit of a value of `vr` in a big-endian file.
std::uint32_t SwapUnitOf(DcmEVR vr)
{
    // The unit is the size of one number, not of the whole value: an AT value is a pair of 16-bit
    // halves swapped separately, hence 2 and not 4. Text and byte values fall to the default,
    // where 1 means no swapping.
    switch (vr) {
    case EVR_OW: case EVR_US: case EVR_SS: case EVR_AT: case EVR_xs: case EVR_lt:
        return 2;
    case EVR_OL: case EVR_UL: case EVR_SL: case EVR_FL: case EVR_OF:
        return 4;
    case EVR_OD: case EVR_FD: case EVR_OV: case EVR_SV: case EVR_UV:
        return 8;
    default:
        return 1;
    }
}

// The file offset where the element's value starts, when the toolkit left it in the file.
bool ValueOffsetOf(const DcmElement& element, std::int64_t& offset)
{
    // The cast gives null both for a value already in memory, which has no stream factory, and for
    // a factory of another kind; `offset` is then left untouched, which CollectPixelItems relies
    // on for its -1 marks.
    const auto* factory = dynamic_cast<const DicomServices::DcmCachedFileInputStreamFactory*>(element.getInputStream());
    if (factory == nullptr)
        return false;
    offset = factory->Offset();
    return true;
}

DicomTagKey KeyOf(const DcmTag& tag)
{
    return {tag.getGTag(), tag.getETag()};
}

// Encapsulated pixel data: one range per item. Items short enough to have been read are
// placed by their neighbours, since items follow each other with an 8-byte header each.
void CollectPixelItems(DcmPixelData& pixelData, const DicomServices::DicomPath& path,
                       std::vector<utility::intrusive_ptr<DicomDataCursor>>& cursors, const PixelItemLocator& locator)
{
    E_TransferSyntax original = EXS_Unknown;
    const DcmRepresentationParameter* parameter = nullptr;
    pixelData.getOriginalRepresentationKey(original, parameter);
    DcmPixelSequence* sequence = nullptr;
    if (original == EXS_Unknown || !pixelData.getEncapsulatedRepresentation(original, parameter, sequence).good() ||
        sequence == nullptr)
        return;
    // The count includes the offset table, which is always the first item of encapsulated pixel
    // data, so range 0 of the cursor is that table and the image fragments start at range 1.
    const unsigned long count = sequence->card();
    std::vector<std::int64_t> offsets(count, -1);
    std::vector<std::uint32_t> lengths(count, 0);
    long anchor = -1;
    for (unsigned long i = 0; i < count; ++i) {
        DcmPixelItem* item = nullptr;
        if (!sequence->getItem(item, i).good() || item == nullptr)
            return;
        lengths[i] = item->getLength();
        // The anchor is the first item whose position the toolkit kept. Later items with a
        // position of their own keep it; only entries still at -1 are computed.
        if (ValueOffsetOf(*item, offsets[i]) && anchor < 0)
            anchor = static_cast<long>(i);
    }
    // Only for pixel data outside any sequence, since the locator looks for the top-level element.
    // It places item 0, and the forward pass below then places all the others.
    if (anchor < 0 && path.empty() && locator && count > 0) {
        offsets[0] = locator(lengths);
        if (offsets[0] >= 0)
            anchor = 0;
    }
    if (anchor < 0)
        return;  // the whole value is in memory, and where it lies is not known
    // Forward from the anchor: a value at 2000 of 5000 bytes ends at 7000, and the next value
    // starts after its own 8-byte header, at 7008.
    for (long i = anchor + 1; i < static_cast<long>(count); ++i)
        if (offsets[i] < 0)
            offsets[i] = offsets[i - 1] + lengths[i - 1] + 8;
    // Backward from the anchor: with item 2 at 2000 and item 1 of 600 bytes, item 1 starts at 2000
    // - 8 - 600 = 1392. The loop must run downwards because each step needs the offset after it.
    for (long i = anchor - 1; i >= 0; --i)
        offsets[i] = offsets[i + 1] - 8 - lengths[i];
    utility::intrusive_ptr<DicomDataCursor> cursor(new DicomDataCursor);
    cursor->m_path = path;
    cursor->m_tag = KeyOf(pixelData.getTag());
    // A negative offset means the arithmetic ran past the start of the file. The cursor is then
    // dropped whole, since it is appended only after every item has been placed.
    for (unsigned long i = 0; i < count; ++i) {
        if (offsets[i] < 0)
            return;
        cursor->m_fragments.push_back({static_cast<std::uint64_t>(offsets[i]), lengths[i]});
    }
    cursors.push_back(cursor);
}

// Pixel data in pieces that the toolkit read whole: its header is found in the file itself.
// Only a file small enough to search is searched; every item header must match the lengths
// the toolkit read, so a look-alike elsewhere in the file is not taken.
constexpr std::int64_t kMaxSearchedFileSize = 64 << 20;

// Reads the entire file into memory, decrypts it if needed and compares raw bytes. Each failure,
// including a short read, gives -1, which the caller treats as position unknown.
std::int64_t LocatePixelItems(DicomServices::CachedFileReader& reader, ObjectCipher* cipher,
                              const std::vector<std::uint32_t>& lengths)
{
    const std::int64_t size = reader.FileSize();
    if (lengths.empty() || size <= 0 || size > kMaxSearchedFileSize)
        return -1;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::int64_t delivered = 0;
    if (!reader.ReadAt(bytes.data(), 0, size, &delivered) || delivered != size)
        return -1;
    // The reader delivers the bytes as stored, so an encrypted file must be decrypted before tags
    // can be recognised. Position 0 matches the read from the file's start.
    if (cipher != nullptr && !cipher->Apply(bytes.data(), bytes.size(), 0))
        return -1;
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
               static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    };
    const auto isItem = [&](std::size_t at, std::uint32_t length) {
        return at + 8 <= bytes.size() && bytes[at] == 0xFE && bytes[at + 1] == 0xFF && bytes[at + 2] == 0x00 &&
               bytes[at + 3] == 0xE0 && u32(at + 4) == length;
    };
    // (7FE0,0010), "OB" or "OW", two reserved bytes, undefined length: 12 bytes, then the items.
    static const std::uint8_t kTag[] = {0xE0, 0x7F, 0x10, 0x00};
    // Scans from the end towards the start, so when several places match, the one nearest the end
    // wins. `at` is unsigned: the loop has to leave at 0 before the decrement, which would wrap
    // round.
    for (std::size_t at = bytes.size() >= 12 ? bytes.size() - 12 : 0;; --at) {
        if (std::equal(std::begin(kTag), std::end(kTag), bytes.begin() + static_cast<std::ptrdiff_t>(at)) &&
            bytes[at + 4] == 'O' && (bytes[at + 5] == 'B' || bytes[at + 5] == 'W') && u32(at + 8) == 0xFFFFFFFFu) {
            // Follows the chain of items: each header must carry exactly the expected length, and
            // the next one is looked for 8 bytes plus that length further on. One mismatch rejects
            // the candidate and the scan goes on.
            std::size_t item = at + 12;
            bool matches = true;
            for (const std::uint32_t length : lengths) {
                if (!isItem(item, length)) {
                    matches = false;
                    break;
                }
                item += 8 + static_cast<std::size_t>(length);
            }
            // The result is the first item's value, not its header: an element at 1000 has its
            // first item at 1012 and that item's value at 1020.
            if (matches)
                return static_cast<std::int64_t>(at + 12 + 8);
        }
        if (at == 0)
            return -1;
    }
}

}  // namespace

// Appends to `cursors` without clearing it, in data set order, going into a sequence's items where
// the sequence stands. Values held in memory get no cursor.
void CollectCursors(DcmItem& item, bool bigEndian, const DicomServices::DicomPath& path,
                    std::vector<utility::intrusive_ptr<DicomDataCursor>>& cursors, const PixelItemLocator& locator)
{
    // Walked from one element to the next: the toolkit finds an element by its index by
    // counting from the first, which over a data set of some hundred elements costs a parse's
    // worth again.
    for (DcmObject* object = item.nextInContainer(nullptr); object != nullptr; object = item.nextInContainer(object)) {
        auto* element = static_cast<DcmElement*>(object);
        if (element->ident() == EVR_SQ) {
            auto* sequence = static_cast<DcmSequenceOfItems*>(element);
            std::uint32_t n = 0;
            for (DcmObject* child = sequence->nextInContainer(nullptr); child != nullptr;
                 child = sequence->nextInContainer(child), ++n) {
                // Each item gets its own copy of the path, so siblings do not see each other's
                // step. The index counts from 0: an element in the second item of a top-level
                // sequence has the path {sequence tag, 1}.
                DicomServices::DicomPath inner = path;
                inner.push_back({KeyOf(element->getTag()), n});
                CollectCursors(*static_cast<DcmItem*>(child), bigEndian, inner, cursors, locator);
            }
            continue;
        }
        if (element->ident() == EVR_PixelData) {
            auto* pixelData = static_cast<DcmPixelData*>(element);
            E_TransferSyntax original = EXS_Unknown;
            const DcmRepresentationParameter* parameter = nullptr;
            pixelData->getOriginalRepresentationKey(original, parameter);
            // Native pixel data falls through and is handled like any other element, as one range.
            // Encapsulated data never does, even when its items could not be placed.
            if (original != EXS_Unknown && DcmXfer(original).isEncapsulated()) {
                CollectPixelItems(*pixelData, path, cursors, locator);
                continue;
            }
        }
        std::int64_t offset = 0;
        if (!ValueOffsetOf(*element, offset))
            continue;
        utility::intrusive_ptr<DicomDataCursor> cursor(new DicomDataCursor);
        cursor->m_path = path;
        cursor->m_tag = KeyOf(element->getTag());
        cursor->m_fragments.push_back({static_cast<std::uint64_t>(offset), element->getLength()});
        cursor->m_unit = bigEndian ? SwapUnitOf(element->getTag().getEVR()) : 1;
        cursors.push_back(cursor);
    }
}

bool CursorsFit(const std::vector<utility::intrusive_ptr<DicomDataCursor>>& cursors, std::int64_t fileSize)
{
    for (const auto& cursor : cursors) {
        if (!cursor || cursor->m_fragments.empty())
            return false;
        // The offset is tested first so that the unsigned subtraction cannot wrap, and no sum of
        // offset and length is formed that could overflow. In a file of 1000 bytes, offset 990
        // with length 20 fails because only 10 bytes remain.
        for (const DicomFragment& fragment : cursor->m_fragments)
            if (fileSize < 0 || fragment.offset > static_cast<std::uint64_t>(fileSize) ||
                fragment.length > static_cast<std::uint64_t>(fileSize) - fragment.offset)
                return false;
    }
    return true;
}

namespace {

bool ReadThrough(const utility::intrusive_ptr<DicomServices::CachedFileReader>& reader, const std::string& name,
                 const std::shared_ptr<ObjectCipher>& cipher, bool whole, Parsed& parsed, std::string& error);

}  // namespace

bool Read(const std::filesystem::path& path, const std::shared_ptr<ObjectCipher>& cipher, bool whole, Parsed& parsed,
          std::string& error)
{
    utility::intrusive_ptr<DicomServices::CachedFileReader> reader(
        new DicomServices::CachedFileReader(path.wstring(), kBlockSize, kSlotCount));
    return ReadThrough(reader, path.string(), cipher, whole, parsed, error);
}

bool ReadOpened(int descriptor, const std::string& name, const std::shared_ptr<ObjectCipher>& cipher, bool whole,
                Parsed& parsed, std::string& error)
{
    utility::intrusive_ptr<DicomServices::CachedFileReader> reader(
        new DicomServices::CachedFileReader(descriptor, kBlockSize, kSlotCount));
    return ReadThrough(reader, name, cipher, whole, parsed, error);
}

bool ReadReopenable(std::shared_ptr<DicomServices::ReopenableFile> file, int descriptor, const std::string& name,
                    const std::shared_ptr<ObjectCipher>& cipher, bool whole, Parsed& parsed, std::string& error)
{
    utility::intrusive_ptr<DicomServices::CachedFileReader> reader(
        new DicomServices::CachedFileReader(std::move(file), descriptor, kBlockSize, kSlotCount));
    return ReadThrough(reader, name, cipher, whole, parsed, error);
}

namespace {

// `parsed.file` is assigned last, so it keeps its former value on failure; the other fields may
// already be overwritten when loading the values fails.
bool ReadThrough(const utility::intrusive_ptr<DicomServices::CachedFileReader>& reader, const std::string& name,
                 const std::shared_ptr<ObjectCipher>& cipher, bool whole, Parsed& parsed, std::string& error)
{
    if (!reader->IsGood()) {
        error = "cannot open " + name + ": " + reader->Status().text();
        return false;
    }
    std::unique_ptr<DcmInputStream> stream;
    if (cipher)
        stream = std::make_unique<DecryptFileInput::Stream>(reader, 0, cipher);
    else
        stream = std::make_unique<DicomServices::DcmCachedFileInputStream>(reader, 0);
    if (!stream->good()) {
        error = "cannot read " + name + ": " + stream->status().text();
        return false;
    }
    auto file = std::make_unique<DcmFileFormat>();
    // The toolkit requires transferInit before a read and transferEnd after it. EXS_Unknown lets
    // it determine the transfer syntax itself.
    const OFCondition read = DicomServices::GuardedParse([&] {
        file->transferInit();
        const OFCondition condition =
            file->read(*stream, EXS_Unknown, EGL_noChange, whole ? DCM_MaxReadLength : kMaxReadLength);
        file->transferEnd();
        return condition;
    });
    if (read.bad()) {
        error = "cannot parse " + name + ": " + read.text();
        return false;
    }
    DcmDataset* dataset = file->getDataset();
    const E_TransferSyntax xfer = dataset->getOriginalXfer();
    // Offsets in a deflated data set count inflated bytes and mean nothing in the file, so a
    // partial read makes no cursors for it. An empty list together with this flag therefore does
    // not show that every value is in memory.
    parsed.deflated = xfer == EXS_DeflatedLittleEndianExplicit;
    parsed.fileSize = reader->FileSize();
    parsed.cursors.clear();
    if (whole) {
        // The read limit passed above still leaves longer values in the file even for a whole
        // read; this step fetches them.
        if (const OFCondition loaded = DicomServices::GuardedParse([&] { return file->loadAllDataIntoMemory(); });
            loaded.bad()) {
            error = "cannot read " + name + ": " + loaded.text();
            return false;
        }
    } else if (!parsed.deflated) {
        // Captures by reference, which holds because the locator is used only during the
        // CollectCursors call below. The file is searched only if that walk meets pixel data with
        // no item left in the file.
        const PixelItemLocator locator = [&](const std::vector<std::uint32_t>& lengths) {
            return LocatePixelItems(*reader, cipher.get(), lengths);
        };
        CollectCursors(*dataset, xfer == EXS_BigEndianExplicit, {}, parsed.cursors, locator);
    }
    parsed.file = std::move(file);
    return true;
}

}  // namespace

}

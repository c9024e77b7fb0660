#include "objectmodel/COverlayForEmbeddedImages.h"
#include "objectmodel/COverlayPRObject.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"
#include "dcmtk/dcmimgle/dcmimage.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "tests/objectmodel/FakeDicomObject.h"

using objectmodeltest::FakeDicomObject;
using odm::OverlayPlane;
using odm::OverlayTileContainer;

namespace {

using Bits = std::vector<std::uint8_t>;  // one byte per pixel, 0 or 255

// An overlay frame of rows x columns with a pseudo-random pattern of about one pixel in three.
Bits RandomFrame(int rows, int columns, unsigned seed)
{
    std::mt19937 random(seed);
    Bits bits(static_cast<std::size_t>(rows * columns));
    for (auto& b : bits)
        b = random() % 3 == 0 ? 255 : 0;
    return bits;
}

// Frames packed one bit per pixel, least significant bit first, without padding between frames;
// padded to whole 16-bit words.
std::vector<Uint16> PackOverlayData(const std::vector<Bits>& frames)
{
    std::vector<std::uint8_t> bytes;
    std::size_t bit = 0;
    for (const Bits& frame : frames) {
        for (std::uint8_t b : frame) {
            if (bit / 8 >= bytes.size())
                bytes.push_back(0);
            if (b)
                bytes[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
            ++bit;
        }
    }
    if (bytes.size() % 2)
        bytes.push_back(0);
    std::vector<Uint16> words(bytes.size() / 2);
    std::memcpy(words.data(), bytes.data(), bytes.size());
    return words;
}

struct ImageSpec {
    int rows;
    int columns;
    int frames;
};

// A secondary-capture image of 16-bit words (12 bits stored) with a ramp of pixel values.
std::unique_ptr<DcmDataset> MakeImage(const ImageSpec& image, std::vector<Uint16>* pixelsOut = nullptr)
{
    auto data = std::make_unique<DcmDataset>();
    data->putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    data->putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.2.1125.1.42");
    data->putAndInsertString(DCM_Modality, "OT");
    data->putAndInsertUint16(DCM_Rows, static_cast<Uint16>(image.rows));
    data->putAndInsertUint16(DCM_Columns, static_cast<Uint16>(image.columns));
    data->putAndInsertUint16(DCM_SamplesPerPixel, 1);
    data->putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    data->putAndInsertUint16(DCM_BitsAllocated, 16);
    data->putAndInsertUint16(DCM_BitsStored, 12);
    data->putAndInsertUint16(DCM_HighBit, 11);
    data->putAndInsertUint16(DCM_PixelRepresentation, 0);
    data->putAndInsertString(DCM_NumberOfFrames, std::to_string(image.frames).c_str());
    std::vector<Uint16> pixels(static_cast<std::size_t>(image.rows * image.columns * image.frames));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<Uint16>(i % 4096);
    data->putAndInsertUint16Array(DCM_PixelData, pixels.data(), pixels.size());
    if (pixelsOut)
        *pixelsOut = pixels;
    return data;
}

struct OverlaySpec {
    Uint16 group;
    int rows;
    int columns;
    int originRow;  // 1-based
    int originColumn;
    int frameCount;   // 0: the attribute is absent
    int frameOrigin;  // 0: the attribute is absent
};

void PutOverlayAttributes(DcmItem& data, const OverlaySpec& o, Uint16 bitsAllocated, Uint16 bitPosition)
{
    data.putAndInsertUint16(DcmTagKey(o.group, 0x0010), static_cast<Uint16>(o.rows));
    data.putAndInsertUint16(DcmTagKey(o.group, 0x0011), static_cast<Uint16>(o.columns));
    data.putAndInsertString(DcmTagKey(o.group, 0x0040), "G");
    const Sint16 origin[2] = {static_cast<Sint16>(o.originRow), static_cast<Sint16>(o.originColumn)};
    data.putAndInsertSint16Array(DcmTagKey(o.group, 0x0050), origin, 2);
    data.putAndInsertUint16(DcmTagKey(o.group, 0x0100), bitsAllocated);
    data.putAndInsertUint16(DcmTagKey(o.group, 0x0102), bitPosition);
    if (o.frameCount)
        data.putAndInsertString(DcmTagKey(o.group, 0x0015), std::to_string(o.frameCount).c_str());
    if (o.frameOrigin)
        data.putAndInsertUint16(DcmTagKey(o.group, 0x0051), static_cast<Uint16>(o.frameOrigin));
}

// What the import makes of an overlay group: the plane record with its data element.
OverlayPlane ImportedPlane(FakeDicomObject& object, const OverlaySpec& o, bool inPixelData, int bitPosition)
{
    OverlayPlane plane;
    plane.group = o.group;
    plane.rows = o.rows;
    plane.hasRows = true;
    plane.columns = o.columns;
    plane.hasColumns = true;
    plane.originRow = o.originRow;
    plane.originColumn = o.originColumn;
    plane.hasOrigin = true;
    plane.bitPosition = bitPosition;
    plane.inPixelData = inPixelData;
    plane.hasFrameCount = o.frameCount != 0;
    plane.frameCount = o.frameCount;
    plane.hasFrameOrigin = o.frameOrigin != 0;
    plane.imageFrameOrigin = o.frameOrigin;
    const DicomServices::DicomTagKey element = inPixelData ? DicomServices::DicomTagKey{0x7FE0, 0x0010}
                                                           : DicomServices::DicomTagKey{o.group, 0x3000};
    plane.dataElement = object.GetElementData(element, {});
    EXPECT_TRUE(plane.dataElement);
    if (plane.dataElement) {
        plane.dataOffset = plane.dataElement->Fragment(0).offset;
        plane.dataLength = plane.dataElement->Fragment(0).length;
        plane.swapUnit = static_cast<std::int32_t>(plane.dataElement->m_unit);
    }
    return plane;
}

// The tiles of the containers put back together over an image of rows x columns.
Bits Reassemble(const std::vector<const OverlayTileContainer*>& containers, int rows, int columns)
{
    Bits image(static_cast<std::size_t>(rows * columns), 0);
    for (const OverlayTileContainer* container : containers) {
        for (std::size_t t = 0; t < container->GetTileCount(); ++t) {
            const odm::OverlayTile& tile = container->GetTile(t);
            for (int y = 0; y < odm::OverlayTile::kSize; ++y) {
                for (int x = 0; x < odm::OverlayTile::kSize; ++x) {
                    const int row = tile.y + y;
                    const int column = tile.x + x;
                    const std::uint8_t value = tile.pixels[static_cast<std::size_t>(y * 64 + x)];
                    if (row < 0 || row >= rows || column < 0 || column >= columns) {
                        EXPECT_EQ(value, 0) << "set pixel outside the image";
                        continue;
                    }
                    image[static_cast<std::size_t>(row * columns + column)] |= value;
                }
            }
        }
    }
    return image;
}

// The toolkit's bitmap of one overlay plane and image frame, placed over the image.
Bits ToolkitOverlay(DicomImage& image, unsigned plane, unsigned long frame, int rows, int columns)
{
    Bits result(static_cast<std::size_t>(rows * columns), 0);
    unsigned int left = 0;
    unsigned int top = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    EM_Overlay mode = EMO_Default;
    const auto* data = static_cast<const Uint8*>(
        image.getOverlayData(plane, left, top, width, height, mode, frame, 8, 255, 0));
    if (data == nullptr)
        return result;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            if (top + y < unsigned(rows) && left + x < unsigned(columns))
                result[(top + y) * unsigned(columns) + left + x] = data[y * width + x];
    return result;
}

std::size_t CountSet(const Bits& bits)
{
    return static_cast<std::size_t>(std::count(bits.begin(), bits.end(), 255));
}

TEST(ImageOverlays, TilesOfOverlayDataEqualTheToolkitsBitmaps)
{
    struct Case {
        const char* name;
        ImageSpec image;
        OverlaySpec overlay;
        int overlayFrames;
    };
    const Case cases[] = {
        {"one frame", {150, 170, 1}, {0x6000, 70, 93, 11, 21, 0, 0}, 1},
        {"three frames from image frame 2", {100, 130, 5}, {0x6002, 61, 77, 5, 9, 3, 2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = MakeImage(c.image);
        std::vector<Bits> frames;
        for (int f = 0; f < c.overlayFrames; ++f)
            frames.push_back(RandomFrame(c.overlay.rows, c.overlay.columns, 17u + unsigned(f)));
        PutOverlayAttributes(*data, c.overlay, 1, 0);
        const std::vector<Uint16> packed = PackOverlayData(frames);
        ASSERT_TRUE(data->putAndInsertUint16Array(DcmTag(c.overlay.group, 0x3000, EVR_OW), packed.data(),
                                                  packed.size()).good());
        utility::intrusive_ptr<FakeDicomObject> object(new FakeDicomObject(*data));
        ASSERT_TRUE(object->IsReady());
        DicomImage toolkit(&object->Data(), EXS_LittleEndianExplicit, 0UL, 0UL, 0UL);
        ASSERT_EQ(toolkit.getStatus(), EIS_Normal);
        ASSERT_EQ(toolkit.getOverlayCount(), 1u);

        odm::COverlayForEmbeddedImages holder(object);
        EXPECT_FALSE(holder.HasOverlays());
        holder.AddPlane(ImportedPlane(*object, c.overlay, false, 0));
        EXPECT_TRUE(holder.HasOverlays());
        std::size_t framesShown = 0;
        for (int f = 0; f < c.image.frames; ++f) {
            SCOPED_TRACE(f);
            // The toolkit's frame argument counts from the overlay's first frame, whatever its
            // Image Frame Origin; image frames outside the overlay show nothing.
            const int overlayFrame = f - (c.overlay.frameOrigin ? c.overlay.frameOrigin - 1 : 0);
            const Bits expected = overlayFrame >= 0 && overlayFrame < c.overlayFrames
                                      ? ToolkitOverlay(toolkit, 0, static_cast<unsigned long>(overlayFrame),
                                                       c.image.rows, c.image.columns)
                                      : Bits(static_cast<std::size_t>(c.image.rows * c.image.columns), 0);
            const auto containers = holder.GetTileContainers(f);
            ASSERT_LE(containers.size(), 1u);
            EXPECT_EQ(Reassemble(containers, c.image.rows, c.image.columns), expected);
            framesShown += CountSet(expected) > 0 ? 1 : 0;
            // Asked again, the same container comes from the cache.
            EXPECT_EQ(holder.GetTileContainers(f), containers);
        }
        EXPECT_EQ(framesShown, std::size_t(c.overlayFrames));
    }
}

TEST(ImageOverlays, MultiFrameOverlayStartsAtItsImageFrameOrigin)
{
    // Three overlay frames shown from image frame 1 (origin 2): frame 0 and frame 4 show nothing.
    const ImageSpec image{40, 40, 5};
    const OverlaySpec overlay{0x6000, 8, 8, 1, 1, 3, 2};
    auto data = MakeImage(image);
    std::vector<Bits> frames;
    for (int f = 0; f < 3; ++f) {
        Bits bits(64, 0);
        bits[static_cast<std::size_t>(f * 9)] = 255;  // a diagonal pixel per frame: (f, f)
        frames.push_back(bits);
    }
    PutOverlayAttributes(*data, overlay, 1, 0);
    const std::vector<Uint16> packed = PackOverlayData(frames);
    data->putAndInsertUint16Array(DcmTag(0x6000, 0x3000, EVR_OW), packed.data(), packed.size());
    utility::intrusive_ptr<FakeDicomObject> object(new FakeDicomObject(*data));
    odm::COverlayForEmbeddedImages holder(object);
    holder.AddPlane(ImportedPlane(*object, overlay, false, 0));
    EXPECT_TRUE(holder.GetTileContainers(0).empty());
    EXPECT_TRUE(holder.GetTileContainers(4).empty());
    for (int f = 1; f <= 3; ++f) {
        SCOPED_TRACE(f);
        const Bits shown = Reassemble(holder.GetTileContainers(f), 40, 40);
        EXPECT_EQ(CountSet(shown), 1u);
        EXPECT_EQ(shown[static_cast<std::size_t>((f - 1) * 40 + (f - 1))], 255);
    }
}

TEST(ImageOverlays, BitsInSixteenBitPixelDataEqualTheToolkitsBitmap)
{
    const ImageSpec image{64, 80, 1};
    std::vector<Uint16> pixels;
    auto data = MakeImage(image, &pixels);
    // Bit 15 above the 12 stored bits marks a disc; bit 13 a band the plane must not show.
    const Bits disc = [] {
        Bits bits(64 * 80, 0);
        for (int r = 0; r < 64; ++r)
            for (int c = 0; c < 80; ++c)
                if ((r - 30) * (r - 30) + (c - 41) * (c - 41) < 400)
                    bits[static_cast<std::size_t>(r * 80 + c)] = 255;
        return bits;
    }();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (disc[i])
            pixels[i] |= 0x8000;
        if (i % 80 < 10)
            pixels[i] |= 0x2000;
    }
    data->putAndInsertUint16Array(DCM_PixelData, pixels.data(), pixels.size());
    const OverlaySpec overlay{0x6000, 64, 80, 1, 1, 0, 0};
    PutOverlayAttributes(*data, overlay, 16, 15);
    utility::intrusive_ptr<FakeDicomObject> object(new FakeDicomObject(*data));
    ASSERT_TRUE(object->IsReady());
    DicomImage toolkit(&object->Data(), EXS_LittleEndianExplicit, 0UL, 0UL, 0UL);
    ASSERT_EQ(toolkit.getStatus(), EIS_Normal);
    const Bits expected = ToolkitOverlay(toolkit, 0, 0, 64, 80);
    EXPECT_EQ(expected, disc);  // the toolkit sees the same disc

    odm::COverlayForEmbeddedImages holder(object);
    holder.SetPixelBitsAllocated(16);
    holder.AddPlane(ImportedPlane(*object, overlay, true, 15));
    EXPECT_EQ(Reassemble(holder.GetTileContainers(0), 64, 80), expected);
}

TEST(ImageOverlays, PixelDataPlanesOfOtherDepthsAreLeftOut)
{
    const ImageSpec image{16, 16, 1};
    auto data = MakeImage(image);
    utility::intrusive_ptr<FakeDicomObject> object(new FakeDicomObject(*data));
    const OverlaySpec overlay{0x6000, 16, 16, 1, 1, 0, 0};
    for (int bits : {12, 32, 0}) {
        SCOPED_TRACE(bits);
        odm::COverlayForEmbeddedImages holder(object);
        holder.SetPixelBitsAllocated(bits);
        holder.AddPlane(ImportedPlane(*object, overlay, true, 3));
        EXPECT_TRUE(holder.GetTileContainers(0).empty());
    }
}

// A set over a single plane whose Overlay Data is given directly as bytes of a stored object.
struct DirectPlane {
    utility::intrusive_ptr<FakeDicomObject> object;
    OverlayPlane plane;
};

DirectPlane PlaneWithData(const OverlaySpec& o, const std::vector<Bits>& frames)
{
    DcmDataset data;
    const std::vector<Uint16> packed = PackOverlayData(frames);
    data.putAndInsertUint16Array(DcmTag(o.group, 0x3000, EVR_OW), packed.data(), packed.size());
    DirectPlane result{utility::intrusive_ptr<FakeDicomObject>(new FakeDicomObject(data)), {}};
    result.plane = ImportedPlane(*result.object, o, false, 0);
    return result;
}

TEST(OverlaySet, SinglePixelLandsInItsTile)
{
    Bits frame(512 * 512, 0);
    frame[100 * 512 + 200] = 255;
    const OverlaySpec o{0x6000, 512, 512, 1, 1, 0, 0};
    DirectPlane direct = PlaneWithData(o, {frame});
    odm::OverlaySet set(direct.object, {}, false);
    set.planes.push_back(direct.plane);
    const OverlayTileContainer* container = set.GetTileContainer(0);
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->GetTileCount(), 1u);
    const odm::OverlayTile& tile = container->GetTile(0);
    EXPECT_EQ(tile.x, 192);
    EXPECT_EQ(tile.y, 64);
    EXPECT_EQ(tile.pixels[36 * 64 + 8], 255);
    EXPECT_EQ(std::count(tile.pixels.begin(), tile.pixels.end(), 255), 1);
    EXPECT_THROW(container->GetTile(1), std::out_of_range);
}

TEST(OverlaySet, BoxSpansThePlanesAndEmptyTilesAreDropped)
{
    const OverlaySpec first{0x6000, 100, 100, 1, 1, 0, 0};
    const Bits full(100 * 100, 255);
    DirectPlane direct = PlaneWithData(first, {full});
    odm::OverlaySet set(direct.object, {}, false);
    set.planes.push_back(direct.plane);
    OverlayPlane moved = direct.plane;
    moved.originRow = 201;
    moved.originColumn = 301;
    set.planes.push_back(moved);
    const OverlayTileContainer* container = set.GetTileContainer(0);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(set.boxFirstRow, 0);
    EXPECT_EQ(set.boxFirstColumn, 0);
    EXPECT_EQ(set.boxHeight, 300);
    EXPECT_EQ(set.boxWidth, 400);
    // Tile columns left to right, each top to bottom; only tiles touching a plane.
    std::vector<std::pair<int, int>> positions;
    for (std::size_t t = 0; t < container->GetTileCount(); ++t)
        positions.emplace_back(container->GetTile(t).x, container->GetTile(t).y);
    const std::vector<std::pair<int, int>> expected = {{0, 0},     {0, 64},    {64, 0},    {64, 64},
                                                       {256, 192}, {256, 256}, {320, 192}, {320, 256},
                                                       {384, 192}, {384, 256}};
    EXPECT_EQ(positions, expected);
    const Bits shown = Reassemble({container}, 300, 400);
    EXPECT_EQ(CountSet(shown), 20000u);
}

TEST(OverlaySet, SecondFrameOfAFiveByFivePlaneStartsAtBit25)
{
    // Frame 1 begins at bit 25: bit 1 of the fourth byte.
    Bits frame0(25, 0);
    Bits frame1(25, 0);
    frame1[0] = 255;
    frame1[24] = 255;
    const OverlaySpec o{0x6000, 5, 5, 1, 1, 2, 0};
    DirectPlane direct = PlaneWithData(o, {frame0, frame1});
    const std::vector<std::uint8_t>& bytes = direct.object->Bytes();
    EXPECT_EQ(bytes[direct.plane.dataOffset + 3], 0x02);
    EXPECT_EQ(bytes[direct.plane.dataOffset + 6], 0x02);  // bit 49
    odm::OverlaySet set(direct.object, {}, false);
    Bits read;
    ASSERT_TRUE(set.ReadPlaneBits(direct.plane, 1, 1, read));
    EXPECT_EQ(read, frame1);
    ASSERT_TRUE(set.ReadPlaneBits(direct.plane, 0, 0, read));
    EXPECT_EQ(read, frame0);
}

TEST(OverlaySet, PlanesThatCannotBePlacedOrReadWriteNothing)
{
    const OverlaySpec o{0x6000, 40, 40, 1, 1, 0, 0};
    const Bits full(40 * 40, 255);
    DirectPlane direct = PlaneWithData(o, {full});
    struct Case {
        const char* name;
        void (*damage)(OverlayPlane&);
    };
    const Case cases[] = {
        {"no origin", [](OverlayPlane& p) { p.hasOrigin = false; p.originRow = -5000; p.originColumn = 90000; }},
        {"no rows", [](OverlayPlane& p) { p.hasRows = false; }},
        {"data shorter than its rows and columns", [](OverlayPlane& p) { p.dataLength = 150; }},
        {"frames beyond the data", [](OverlayPlane& p) { p.hasFrameCount = true; p.frameCount = 5; p.hasFrameOrigin = true; p.imageFrameOrigin = -3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        odm::COverlayForEmbeddedImages holder(direct.object);
        // A small placeable plane keeps the bitmap small, so that a damaged plane written at its
        // origin would land outside it (the sanitizer build reports such a write).
        OverlayPlane good = direct.plane;
        good.rows = 2;
        good.columns = 2;
        holder.AddPlane(good);
        OverlayPlane damaged = direct.plane;
        c.damage(damaged);
        holder.AddPlane(damaged);
        const Bits shown = Reassemble(holder.GetTileContainers(0), 64, 64);
        // The damaged plane contributes nothing; only the 2 x 2 plane remains (its bits are the
        // first two of each of the two rows it reads).
        EXPECT_LE(CountSet(shown), 4u);
    }
}

TEST(OverlaySet, UnreadableBytesLeaveThePlaneOutAndTheFrameCachedEmpty)
{
    const OverlaySpec o{0x6000, 20, 20, 1, 1, 0, 0};
    DirectPlane direct = PlaneWithData(o, {Bits(400, 255)});
    direct.object->SetReadsAllowed(false);
    odm::COverlayForEmbeddedImages holder(direct.object);
    holder.AddPlane(direct.plane);
    EXPECT_TRUE(holder.GetTileContainers(0).empty());
    direct.object->SetReadsAllowed(true);
    const int reads = direct.object->ReadCount();
    EXPECT_TRUE(holder.GetTileContainers(0).empty());
    EXPECT_EQ(direct.object->ReadCount(), reads);
    // A frame the plane does not apply to reads nothing.
    EXPECT_TRUE(holder.GetTileContainers(1).empty());
    EXPECT_EQ(direct.object->ReadCount(), reads);
}

TEST(OverlayHolder, DataRangesNameThePlanesWithDataElements)
{
    const OverlaySpec o{0x6000, 8, 8, 1, 1, 0, 0};
    DirectPlane direct = PlaneWithData(o, {Bits(64, 0)});
    odm::COverlayForEmbeddedImages holder(direct.object);
    holder.AddPlane(direct.plane);
    OverlayPlane withoutElement = direct.plane;
    withoutElement.dataElement = nullptr;
    holder.AddPlane(withoutElement);
    const auto ranges = holder.GetDataRanges();
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].offset, direct.plane.dataOffset);
    EXPECT_EQ(ranges[0].secondOffset, direct.plane.dataOffset);
    EXPECT_EQ(ranges[0].length, 8u);
}

TEST(OverlayTileContainer, CopiesTakeTheAttributesWithoutTiles)
{
    OverlayTileContainer container;
    container.colour = 0x112233;
    container.description = L"layer";
    container.order = 4;
    container.AddTile(std::make_unique<odm::OverlayTile>());
    const OverlayTileContainer copy(container);
    EXPECT_EQ(copy.GetTileCount(), 0u);
    std::uint32_t value = 0;
    EXPECT_TRUE(copy.GetColour(value));
    EXPECT_EQ(value, 0x112233u);
    EXPECT_FALSE(copy.GetGrey(value));
    EXPECT_EQ(copy.order, 4);
    EXPECT_EQ(copy.description, std::optional<std::wstring>(L"layer"));
}

// --- Presentation states

struct LayerSpec {
    const char* name;
    const char* order;
    const char* grey;  // null: absent
    const char* lab;   // null: absent
};

void PutLayers(DcmItem& data, const std::vector<LayerSpec>& layers)
{
    for (std::size_t i = 0; i < layers.size(); ++i) {
        DcmItem* item = nullptr;
        ASSERT_TRUE(data.findOrCreateSequenceItem(DCM_GraphicLayerSequence, item, long(i)).good());
        if (layers[i].name)
            item->putAndInsertString(DCM_GraphicLayer, layers[i].name);
        if (layers[i].order)
            item->putAndInsertString(DCM_GraphicLayerOrder, layers[i].order);
        if (layers[i].grey)
            item->putAndInsertString(DCM_GraphicLayerRecommendedDisplayGrayscaleValue, layers[i].grey);
        if (layers[i].lab)
            item->putAndInsertString(DCM_GraphicLayerRecommendedDisplayCIELabValue, layers[i].lab);
    }
}

// A presentation state with one 16 x 16 overlay per group, each marking its own pixel row.
std::unique_ptr<DcmDataset> PresentationState(const std::vector<LayerSpec>& layers,
                                              const std::vector<std::pair<Uint16, const char*>>& groups)
{
    auto data = std::make_unique<DcmDataset>();
    data->putAndInsertString(DCM_SOPClassUID, UID_GrayscaleSoftcopyPresentationStateStorage);
    PutLayers(*data, layers);
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const OverlaySpec o{groups[k].first, 16, 16, 1, 1, 0, 0};
        PutOverlayAttributes(*data, o, 1, 0);
        Bits bits(256, 0);
        for (int c = 0; c < 16; ++c)
            bits[k * 16 + static_cast<std::size_t>(c)] = 255;
        const std::vector<Uint16> packed = PackOverlayData({bits});
        data->putAndInsertUint16Array(DcmTag(o.group, 0x3000, EVR_OW), packed.data(), packed.size());
        if (groups[k].second)
            data->putAndInsertString(DcmTagKey(o.group, 0x1001), groups[k].second);
    }
    return data;
}

// The row each container marks (see PresentationState).
std::vector<int> MarkedRows(const std::vector<const OverlayTileContainer*>& containers)
{
    std::vector<int> rows;
    for (const OverlayTileContainer* container : containers) {
        const Bits shown = Reassemble({container}, 16, 16);
        const auto first = std::find(shown.begin(), shown.end(), 255);
        rows.push_back(first == shown.end() ? -1 : int(first - shown.begin()) / 16);
    }
    return rows;
}

TEST(PresentationStateOverlays, OwnSetThenLayersInOrder)
{
    auto data = PresentationState({{"A", "2", "32768", nullptr}, {"B", "1", nullptr, "65535\\32896\\32896"}},
                                  {{0x6000, "A"}, {0x6002, "B"}, {0x6004, nullptr}});
    utility::intrusive_ptr<FakeDicomObject> object(new FakeDicomObject(*data));
    ASSERT_TRUE(object->IsReady());
    odm::COverlayPRObject holder(object);
    ASSERT_TRUE(holder.Load());
    EXPECT_TRUE(holder.HasOverlays());
    EXPECT_FALSE(holder.HasSeparateOverlays());
    for (int frame : {0, 7}) {  // every frame shows the same planes
        SCOPED_TRACE(frame);
        const auto containers = holder.GetTileContainers(frame);
        ASSERT_EQ(containers.size(), 3u);
        EXPECT_EQ(MarkedRows(containers), (std::vector<int>{2, 1, 0}));  // 6004, then B, then A
        std::uint32_t colour = 0;
        EXPECT_FALSE(containers[0]->GetColour(colour));
        EXPECT_TRUE(containers[1]->GetColour(colour));
        EXPECT_EQ(colour, 0xFEFFFFu);
        EXPECT_EQ(containers[1]->order, 1);
        EXPECT_TRUE(containers[2]->GetGrey(colour));
        EXPECT_EQ(colour, 0x7F7F7Fu);
        EXPECT_EQ(containers[2]->order, 2);
    }
}

TEST(PresentationStateOverlays, LoadFailuresAndLayerRules)
{
    struct Case {
        const char* name;
        std::vector<LayerSpec> layers;
        std::vector<std::pair<Uint16, const char*>> groups;
        bool loaded;
        std::vector<int> rows;  // marked rows of the containers of frame 0
    };
    const Case cases[] = {
        {"no overlay group", {{"A", "1", nullptr, nullptr}}, {}, false, {}},
        {"first group missing", {}, {{0x6002, nullptr}}, false, {}},
        {"unused layers are dropped, unknown names go to the own set",
         {{"A", "1", nullptr, nullptr}, {"B", "2", nullptr, nullptr}}, {{0x6000, "C"}, {0x6002, "B"}}, true, {0, 1}},
        {"a layer without order ends the layer list",
         {{"A", "1", nullptr, nullptr}, {"B", nullptr, nullptr, nullptr}, {"C", "3", nullptr, nullptr}},
         {{0x6000, "C"}, {0x6002, "A"}}, true, {0, 1}},
        {"a repeated order replaces the layer", {{"A", "1", nullptr, nullptr}, {"B", "1", nullptr, nullptr}},
         {{0x6000, "A"}, {0x6002, "B"}}, true, {0, 1}},
        {"the scan stops at the first missing group", {}, {{0x6000, nullptr}, {0x6004, nullptr}}, true, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = PresentationState(c.layers, c.groups);
        utility::intrusive_ptr<FakeDicomObject> object(new FakeDicomObject(*data));
        odm::COverlayPRObject holder(object);
        ASSERT_EQ(holder.Load(), c.loaded);
        if (c.loaded) {
            // Each container holds the planes of one set; a set with two planes marks two rows,
            // of which the first is reported.
            EXPECT_EQ(MarkedRows(holder.GetTileContainers(0)), c.rows);
        }
    }
}

TEST(PresentationStateOverlays, IncompleteGroupKeepsThePlanesBeforeIt)
{
    auto data = PresentationState({}, {{0x6000, nullptr}, {0x6002, nullptr}});
    data->findAndDeleteElement(DcmTagKey(0x6002, 0x0102));
    utility::intrusive_ptr<FakeDicomObject> object(new FakeDicomObject(*data));
    odm::COverlayPRObject holder(object);
    EXPECT_FALSE(holder.Load());
    EXPECT_EQ(MarkedRows(holder.GetTileContainers(0)), std::vector<int>{0});
    object->SetDatasetAvailable(false);
    odm::COverlayPRObject withoutData(object);
    EXPECT_FALSE(withoutData.Load());
}

TEST(PresentationStateOverlays, PlanesMoveToSeparateSetsWithTheirOwnColours)
{
    auto data = PresentationState({{"A", "1", "65535", nullptr}}, {{0x6000, "A"}, {0x6002, nullptr}});
    utility::intrusive_ptr<FakeDicomObject> object(new FakeDicomObject(*data));
    odm::COverlayPRObject holder(object);
    ASSERT_TRUE(holder.Load());
    holder.MovePlaneToSeparateSet(0x6000, std::nullopt, 0x0000FFu);  // empties layer A
    holder.MovePlaneToSeparateSet(0x6002, 0x101010u, std::nullopt);  // from the own set
    holder.MovePlaneToSeparateSet(0x6010, 0x101010u, std::nullopt);  // no such plane
    EXPECT_FALSE(holder.HasOverlays());
    EXPECT_TRUE(holder.HasSeparateOverlays());
    EXPECT_TRUE(holder.GetTileContainers(0).empty());
    const auto separate = holder.GetSeparateTileContainers(0);
    ASSERT_EQ(separate.size(), 2u);
    EXPECT_EQ(MarkedRows(separate), (std::vector<int>{0, 1}));
    std::uint32_t colour = 0;
    EXPECT_TRUE(separate[0]->GetColour(colour));
    EXPECT_EQ(colour, 0x0000FFu);
    EXPECT_FALSE(separate[0]->GetGrey(colour));  // the layer's grey was replaced by none
    EXPECT_TRUE(separate[1]->GetGrey(colour));
    EXPECT_EQ(colour, 0x101010u);
}

}

namespace {

TEST(OverlayHolder, ConcurrentRequestsBuildEachFrameOnce)
{
    const int frames = 12;
    const OverlaySpec o{0x6000, 30, 30, 3, 3, frames, 0};
    std::vector<Bits> data;
    for (int f = 0; f < frames; ++f)
        data.push_back(RandomFrame(30, 30, 100u + unsigned(f)));
    DirectPlane direct = PlaneWithData(o, data);
    odm::COverlayForEmbeddedImages holder(direct.object);
    holder.AddPlane(direct.plane);
    std::vector<std::vector<const OverlayTileContainer*>> seen(8);
    {
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < seen.size(); ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < 3; ++round)
                    for (int f = 0; f < frames; ++f) {
                        const auto containers = holder.GetTileContainers((f + int(t)) % frames);
                        seen[t].push_back(containers.empty() ? nullptr : containers[0]);
                    }
            });
        }
    }
    // One read per frame: every frame was built once, under the holder's lock.
    EXPECT_EQ(direct.object->ReadCount(), frames);
    for (int f = 0; f < frames; ++f) {
        SCOPED_TRACE(f);
        const auto containers = holder.GetTileContainers(f);
        ASSERT_EQ(containers.size(), 1u);
        EXPECT_EQ(Reassemble(containers, 40, 40), [&] {
            Bits placed(1600, 0);
            for (int r = 0; r < 30; ++r)
                for (int c = 0; c < 30; ++c)
                    placed[static_cast<std::size_t>((r + 2) * 40 + c + 2)] = data[std::size_t(f)][std::size_t(r * 30 + c)];
            return placed;
        }());
    }
}

}

namespace {

// Bits in the pixel data are read from the image frame they are shown with, also when the
// overlay's frames start at a later image frame.
TEST(ImageOverlays, PixelDataBitsComeFromTheShownImageFrame)
{
    const ImageSpec image{20, 24, 3};
    std::vector<Uint16> pixels;
    auto data = MakeImage(image, &pixels);
    std::vector<Bits> marks;
    for (int f = 0; f < 3; ++f) {
        const Bits bits = RandomFrame(20, 24, 300u + unsigned(f));
        for (std::size_t i = 0; i < bits.size(); ++i)
            if (bits[i])
                pixels[std::size_t(f) * bits.size() + i] |= 0x4000;
        marks.push_back(bits);
    }
    data->putAndInsertUint16Array(DCM_PixelData, pixels.data(), pixels.size());
    const OverlaySpec overlay{0x6000, 20, 24, 1, 1, 2, 2};
    PutOverlayAttributes(*data, overlay, 16, 14);
    utility::intrusive_ptr<FakeDicomObject> object(new FakeDicomObject(*data));
    odm::COverlayForEmbeddedImages holder(object);
    holder.SetPixelBitsAllocated(16);
    holder.AddPlane(ImportedPlane(*object, overlay, true, 14));
    EXPECT_TRUE(holder.GetTileContainers(0).empty());
    EXPECT_EQ(Reassemble(holder.GetTileContainers(1), 20, 24), marks[1]);
    EXPECT_EQ(Reassemble(holder.GetTileContainers(2), 20, 24), marks[2]);
    EXPECT_TRUE(holder.GetTileContainers(3).empty());
}

}

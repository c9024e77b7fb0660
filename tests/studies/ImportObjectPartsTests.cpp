// PET values, the program's own projection objects, subtraction masks, vendor groups, curves
// and overlays at import, on data sets made with the toolkit.
#include "core/dicomtext/DicomDateTime.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/COverlayForEmbeddedImages.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/studies/ImportFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using importtest::ImportDataset;

// Common start of the data sets here: one 8 x 8 image with 12 bits stored in 16 and no pixel data.
// Later expectations rest on these numbers: the stored range of 4095, overlay bits from 12
// upwards, and 0.5 / 8 as the centre of the first pixel.
DcmDataset Base(const char* sopClass, const char* modality)
{
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, sopClass);
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.35.31");
    data.putAndInsertString(DCM_StudyInstanceUID, "1.2.826.0.1.3680043.10.543.35.32");
    data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.10.543.35.33");
    data.putAndInsertString(DCM_Modality, modality);
    data.putAndInsertUint16(DCM_Rows, 8);
    data.putAndInsertUint16(DCM_Columns, 8);
    data.putAndInsertUint16(DCM_BitsAllocated, 16);
    data.putAndInsertUint16(DCM_BitsStored, 12);
    data.putAndInsertUint16(DCM_HighBit, 11);
    return data;
}

// A frame of 120 s acquired at 10:00:00, with a frame reference time of 60 s (DICOM gives both in
// milliseconds). The two parameters decide whether a decay reference is stored and whether it is
// the series time or one computed from the frame.
DcmDataset Pet(const char* corrected, const char* seriesTime)
{
    DcmDataset data = Base("1.2.840.10008.5.1.4.1.1.128", "PT");
    data.putAndInsertString(DCM_CorrectedImage, corrected);
    data.putAndInsertString(DCM_DecayCorrection, "START");
    data.putAndInsertString(DCM_Units, "BQML");
    data.putAndInsertString(DCM_SeriesDate, "20240102");
    data.putAndInsertString(DCM_SeriesTime, seriesTime);
    data.putAndInsertString(DCM_AcquisitionDate, "20240102");
    data.putAndInsertString(DCM_AcquisitionTime, "100000");
    data.putAndInsertString(DCM_FrameReferenceTime, "60000");
    data.putAndInsertString(DCM_ActualFrameDuration, "120000");
    DcmItem* item = nullptr;
    data.findOrCreateSequenceItem(DCM_RadiopharmaceuticalInformationSequence, item, 0);
    // One date and time value, which the converter hands out as an injection date of 20240102 and
    // an injection time of 08:30:00.
    item->putAndInsertString(DCM_RadiopharmaceuticalStartDateTime, "20240102083000");
    item->putAndInsertString(DCM_RadionuclideTotalDose, "370000000");
    item->putAndInsertString(DCM_RadionuclideHalfLife, "6586.2");
    return data;
}

TEST(ImportPet, BqmlWithAttnAndDecyKeepsTheSeriesTimeAsReference)
{
    DcmDataset data = Pet("ATTN\\DECY", "095000");
    auto imported = ImportDataset(data);
    auto& suv = imported.images[0]->GetSuvConverter();
    EXPECT_EQ(suv.GetReferenceDate(), DicomDateTime::ParseDA("20240102"));
    // 09:50 lies before the acquisition at 10:00, so the series time can serve as the decay
    // reference.
    EXPECT_EQ(suv.GetReferenceTime(), DicomDateTime::ParseTM("095000"));
    EXPECT_EQ(suv.GetUnitsUnit().code, "BQML");
    EXPECT_DOUBLE_EQ(suv.GetTotalDose(), 370000000);
    EXPECT_DOUBLE_EQ(suv.GetHalfLife(), 6586.2);
    EXPECT_EQ(suv.GetInjectionDate(), DicomDateTime::ParseDA("20240102"));
    EXPECT_EQ(suv.GetInjectionTime(), DicomDateTime::ParseTM("083000"));
}

TEST(ImportPet, AttnAloneStoresNoReferenceAndNoUnits)
{
    DcmDataset data = Pet("ATTN", "095000");
    auto imported = ImportDataset(data);
    auto& suv = imported.images[0]->GetSuvConverter();
    // Without a decay entry in CorrectedImage the reference stays as in a newly made converter.
    // Comparing with a fresh one avoids fixing the unset value here.
    EXPECT_EQ(suv.GetReferenceDate(), odm::SuvConverter().GetReferenceDate());
    EXPECT_FALSE(suv.GetUnitsUnit().IsSet());
}

TEST(ImportPet, ASeriesTimeAfterTheAcquisitionFallsBackToTheFrameTiming)
{
    // DECAY is accepted as well as DECY. The series time of 11:00 is later than the acquisition at
    // 10:00, which rules it out as a reference.
    DcmDataset data = Pet("ATTN\\DECAY", "110000");
    auto imported = ImportDataset(data);
    auto& suv = imported.images[0]->GetSuvConverter();
    // Decay constant per second, from a half-life in seconds: about 0.000105.
    const double lambda = std::log(2.0) / 6586.2;
    // The logarithm term is the moment in the frame at which the activity equals the frame's
    // average, here about 59.94 s after its start. Taken from the reference time of 60 s, it
    // leaves an offset of about 0.063 s.
    const double offset = 60 - std::log(lambda * 120 / (1 - std::exp(-lambda * 120))) / lambda;
    EXPECT_EQ(suv.GetReferenceDate(), DicomDateTime::ParseDA("20240102"));
    // Times count ten-thousandths of a second, hence the factor. The reference lies about 631
    // units before 10:00:00, and the cast drops the fraction.
    EXPECT_EQ(suv.GetReferenceTime(),
              static_cast<std::int32_t>(DicomDateTime::ParseTM("100000") - offset * 10000.0));

    // Without a usable half-life there is no reference.
    DcmItem* item = nullptr;
    data.findAndGetSequenceItem(DCM_RadiopharmaceuticalInformationSequence, item, 0);
    item->putAndInsertString(DCM_RadionuclideHalfLife, "0");
    imported = ImportDataset(data);
    // The converter is taken from the new image, as suv above refers to an image of the import
    // just replaced. Units are still stored here, unlike with ATTN alone.
    EXPECT_EQ(imported.images[0]->GetSuvConverter().GetReferenceDate(), odm::SuvConverter().GetReferenceDate());
    EXPECT_EQ(imported.images[0]->GetSuvConverter().GetUnitsUnit().code, "BQML");
}

TEST(ImportProjection, VersionTwoReferencesEachFrameAndConvertsItsPlanes)
{
    DcmDataset data = Base("1.3.6.1.4.1.32473.1.14", "CT");
    data.putAndInsertString(DCM_PixelSpacing, "1\\1");
    // The program's own block, written with the representations the program writes.
    const auto put = [](DcmItem& item, DcmElement* element, const char* value) {
        // The caller creates the element with an explicit representation, since a private tag need
        // not be in the dictionary.
        element->putString(value);
        // The item takes ownership of the element, and true lets it replace one with the same tag.
        item.insert(element, true);
    };
    // A creator at element 0x0010 reserves the elements 0x1000 to 0x10FF of its group, the range
    // that holds the tags below.
    put(data, new DcmLongString(DcmTag(0x7EFF, 0x0010, EVR_LO)), "ZODTK");
    auto* entities = new DcmSequenceOfItems(DcmTag(0x7EFF, 0x1021, EVR_SQ));
    // MIP ROI has an empty value, yet roi is expected to be true: the presence of the entry is
    // what counts.
    const std::pair<const char*, const char*> values[] = {{"MIP MODE", "2"}, {"MIP VERSION", "2"}, {"MIP ROI", ""}};
    for (const auto& [name, value] : values) {
        auto* item = new DcmItem;
        // A private block is reserved per item, so the creator has to be repeated inside the
        // nested items.
        put(*item, new DcmLongString(DcmTag(0x7EFF, 0x0010, EVR_LO)), "ZODTK");
        put(*item, new DcmLongText(DcmTag(0x7EFF, 0x102E, EVR_LT)), name);
        put(*item, new DcmLongString(DcmTag(0x7EFF, 0x1027, EVR_LO)), value);
        // The sequence owns the item from here on, and the data set owns the sequence once it is
        // inserted.
        entities->append(item);
    }
    data.insert(entities, true);
    DcmItem* reference = nullptr;
    data.findOrCreateSequenceItem(DCM_ReferencedSOPSequence, reference, 0);
    reference->putAndInsertString(DCM_ReferencedSOPClassUID, "1.2.840.10008.5.1.4.1.1.2");
    reference->putAndInsertString(DCM_ReferencedSOPInstanceUID, "1.2.3.9");
    // Two frame numbers under one instance must become two source references, one for frame 3 and
    // one for frame 5.
    reference->putAndInsertString(DCM_ReferencedFrameNumber, "3\\5");
    DcmItem* frame = nullptr;
    data.findOrCreateSequenceItem(DCM_PerFrameFunctionalGroupsSequence, frame, 0);
    DcmItem* item = nullptr;
    frame->findOrCreateSequenceItem(DCM_PlanePositionSequence, item, 0);
    item->putAndInsertString(DCM_ImagePositionPatient, "1\\2\\3");
    frame->findOrCreateSequenceItem(DCM_PlaneOrientationSequence, item, 0);
    // Rows run along +x and columns along -z. After the change of coordinates the row direction is
    // expected as -x.
    item->putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\0\\-1");

    auto imported = ImportDataset(data);
    auto& image = *imported.images[0];
    EXPECT_EQ(image.GetMipDescription().mode, 2);
    EXPECT_EQ(image.GetMipDescription().version, 2);
    EXPECT_TRUE(image.GetMipDescription().roi);
    EXPECT_EQ(image.GetSourceReferences(),
              (std::set<odm::SourceReference>{{"1.2.840.10008.5.1.4.1.1.2", "1.2.3.9", 3},
                                              {"1.2.840.10008.5.1.4.1.1.2", "1.2.3.9", 5}}));
    // The plane comes from the per-frame groups and is asked for by frame index, although the
    // image was not split.
    const ImagePlaneGeometry* plane = image.GetFramePlaneGeometry(0);
    ASSERT_NE(plane, nullptr);
    // The centre of the first of 8 pixels is at 0.0625 of the width and height. The position 1\2\3
    // must come back as (-1, -2, 3), with x and y negated.
    const zolib::Point3 corner = plane->ImageToPatient({0.5 / 8, 0.5 / 8});
    EXPECT_NEAR(corner.x, -1, 1e-9);
    EXPECT_NEAR(corner.y, -2, 1e-9);
    EXPECT_NEAR(corner.z, 3, 1e-9);
    EXPECT_NEAR(plane->GetRowDirection().x, -1, 1e-9);
}

// An angiography of four frames with one mask item. A null argument leaves the attribute out
// altogether, which is a different input from an empty value.
DcmDataset Xa(const char* operation, const char* maskFrames, const char* range, const char* mode)
{
    DcmDataset data = Base("1.2.840.10008.5.1.4.1.1.12.1", "XA");
    data.putAndInsertString(DCM_NumberOfFrames, "4");
    data.putAndInsertString(DCM_RecommendedViewingMode, mode);
    DcmItem* item = nullptr;
    data.findOrCreateSequenceItem(DCM_MaskSubtractionSequence, item, 0);
    item->putAndInsertString(DCM_MaskOperation, operation);
    if (maskFrames != nullptr)
        item->putAndInsertString(DCM_MaskFrameNumbers, maskFrames);
    if (range != nullptr)
        item->putAndInsertString(DCM_ApplicableFrameRange, range);
    return data;
}

TEST(ImportMasks, MasksOfAnAngiographyAndTheirViewingMode)
{
    struct Case {
        const char* name;
        const char* operation;
        const char* maskFrames;
        const char* range;
        const char* mode;
        // Expected live frames, counted from 1. An empty list means that no mask group may be
        // assigned at all.
        std::vector<std::int32_t> liveFrames;
    };
    // With frame 1 as the mask and no range, the other frames 2, 3 and 4 are live. The range 0 to
    // 2147483647 is cut to frames 1 to 4, and dropping the mask leaves 2, 3, 4 again. TID has no
    // fixed mask here, so its four frames stay live, whereas AVG_SUB without mask frames gives no
    // group.
    const Case cases[] = {
        {"average subtraction", "AVG_SUB", "1", nullptr, "SUB", {2, 3, 4}},
        {"average subtraction without mask frames", "AVG_SUB", nullptr, nullptr, "SUB", {}},
        {"TID without mask frames", "TID", nullptr, nullptr, "NAT", {1, 2, 3, 4}},
        {"a range", "AVG_SUB", "1", "2\\3", "SUB", {2, 3}},
        // A range from the file is limited to the image's frames.
        {"a huge range", "AVG_SUB", "1", "0\\2147483647", "SUB", {2, 3, 4}},
        {"an unknown operation", "REV_TID", "1", nullptr, "SUB", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DcmDataset data = Xa(c.operation, c.maskFrames, c.range, c.mode);
        auto imported = ImportDataset(data);
        auto& image = *imported.images[0];
        const ImageData::SubtractionMasksGroup* group = image.GetAssignedSubtractionMasks();
        // The case ends here, because the checks below read through the group pointer.
        if (c.liveFrames.empty()) {
            EXPECT_EQ(group, nullptr);
            continue;
        }
        ASSERT_NE(group, nullptr);
        std::vector<std::int32_t> live;
        for (std::size_t i = 0; i < group->GetMaskCount(); ++i)
            live.push_back(group->GetMask(i)->liveFrame);
        // Vectors are compared, so the masks must also stand in the order of their live frames.
        EXPECT_EQ(live, c.liveFrames);
        // The viewing mode alone decides this: the TID case has a mask group too, but its mode NAT
        // leaves subtraction neither recommended nor active.
        EXPECT_EQ(image.IsSubtractionRecommended(), std::string(c.mode) == "SUB");
        EXPECT_EQ(image.IsSubtractionActive(), std::string(c.mode) == "SUB");
    }
}

TEST(ImportMasks, GeProcessingCurvesAndPresetsNeedAMaskGroupAndSaneValues)
{
    struct Case {
        const char* name;
        const char* curve;
        bool made;
    };
    // The first two values are the start and end of the range and the fifth is the number of
    // steps. The refused cases have an end of 0 below a start of 100, a step count of 0, or a
    // start of -5.
    const Case cases[] = {
        {"a curve", "0\\100\\0\\255\\4\\10\\20\\300\\30\\40", true},
        {"an end before the start", "100\\0\\0\\255\\4\\10", false},
        {"no steps", "0\\100\\0\\255\\0\\10", false},
        {"a negative bound", "-5\\100\\0\\255\\4\\10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses the mask settings shown above to give a group, as curve and preset depend on one.
        DcmDataset data = Xa("AVG_SUB", "1", nullptr, "SUB");
        data.putAndInsertString(DcmTagKey(0x0015, 0x0010), "GEMS_DL_STUDY_01");
        data.putAndInsertString(DcmTagKey(0x0019, 0x0010), "DLX_SERIE_01");
        // This creator sits at element 0x0011 and so reserves 0x1100 to 0x11FF; the elements
        // 0x119E, 0x11A1 and 0x11A2 below belong to it. Moving it to another slot would mean
        // renumbering them.
        data.putAndInsertString(DcmTagKey(0x0019, 0x0011), "GEMS_DL_IMG_01");
        // Elements of a block without a dictionary entry keep the representation they are
        // written with.
        const auto putDecimal = [&](Uint16 element, const char* value) {
            auto* decimal = new DcmDecimalString(DcmTag(DcmTagKey(0x0019, element), EVR_DS));
            decimal->putString(value);
            data.insert(decimal, true);
        };
        putDecimal(0x119E, c.curve);
        putDecimal(0x11A1, "100");
        putDecimal(0x11A2, "5000");
        auto imported = ImportDataset(data);
        auto& image = *imported.images[0];
        // The curve is the one result that differs between the cases. The preset below must be
        // made even when the curve is refused.
        EXPECT_EQ(image.GetFirstIntensityCurve() != nullptr, c.made);
        // The width exceeds the stored range (4095): 80 % of it, centre 5 % above A1.
        ImageData::WindowLevelPreset preset;
        ASSERT_TRUE(image.FindWindowLevelPresetByKind(ImageData::WindowLevelPreset::kKindImageSubtracted, preset));
        // The width of 5000 is above 4095, so 0.8 * 4095 = 3276 takes its place.
        EXPECT_DOUBLE_EQ(preset.width, 3276);
        // 5 % of the new width is 163.8; added to the 100 of A1 this gives 263.8, and the fraction
        // is dropped.
        EXPECT_DOUBLE_EQ(preset.centre, 263);
    }
}

// Writes a curve group with two dimensions and three points. Without the data representation at
// element 0x0103 the group counts as incomplete.
void PutCurve(DcmDataset& data, Uint16 group, bool withRepresentation)
{
    data.putAndInsertUint16(DcmTagKey(group, 0x0005), 2);
    data.putAndInsertUint16(DcmTagKey(group, 0x0010), 3);
    data.putAndInsertString(DcmTagKey(group, 0x0020), "TAC");
    if (withRepresentation)
        data.putAndInsertUint16(DcmTagKey(group, 0x0103), 0);
    const Uint16 descriptors[2] = {1, 1};
    data.putAndInsertUint16Array(DcmTagKey(group, 0x0110), descriptors, 2);
    // x and y alternate: (1, 10), (2, 20), (3, 30). The six values are the two dimensions times
    // the three points.
    const Uint16 samples[6] = {1, 10, 2, 20, 3, 30};
    data.putAndInsertUint16Array(DcmTagKey(group, 0x3000), samples, 6);
}

TEST(ImportCurves, GroupsAreReadUpToTheFirstIncompleteOne)
{
    DcmDataset data = Base("1.2.840.10008.5.1.4.1.1.20", "NM");
    PutCurve(data, 0x5000, true);
    PutCurve(data, 0x5002, true);
    PutCurve(data, 0x5004, false);
    // Complete, but behind the incomplete group 0x5004, where reading stops. The count therefore
    // stays at 2.
    PutCurve(data, 0x5006, true);
    auto imported = ImportDataset(data);
    EXPECT_EQ(imported.images[0]->GetCurveCount(), 2);

    DcmDataset gap = Base("1.2.840.10008.5.1.4.1.1.20", "NM");
    PutCurve(gap, 0x5000, true);
    // Repeating groups use even numbers, so 0x5002 would come next. Its absence ends the reading,
    // and 0x5004 is not reached.
    PutCurve(gap, 0x5004, true);
    imported = ImportDataset(gap);
    EXPECT_EQ(imported.images[0]->GetCurveCount(), 1);
}

TEST(ImportOverlays, BitsOutsideTheStoredBitsAreAnOverlayInsideThemEndTheScan)
{
    struct Case {
        const char* name;
        std::int32_t bitPosition;
        bool ownData;
        // Used as zero or not zero: 0 expects no data range, another value expects two.
        std::size_t planes;
    };
    // With 12 bits stored and high bit 11, the pixel values occupy bits 0 to 11. Bit 12 is the
    // first free one, and bit 8 falls inside the values. The overlay with its own data has
    // position 0, which does not matter because its bits are not taken from the pixels.
    const Case cases[] = {
        {"in the pixel data above the stored bits", 12, false, 1},
        {"inside the stored bits", 8, false, 0},
        {"own overlay data", 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DcmDataset data = Base("1.2.840.10008.5.1.4.1.1.7", "OT");
        std::vector<Uint16> pixels(64, 0);
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), 64);
        data.putAndInsertUint16(DcmTagKey(0x6000, 0x0010), 8);
        data.putAndInsertUint16(DcmTagKey(0x6000, 0x0011), 8);
        const Sint16 origin[2] = {1, 1};
        data.putAndInsertSint16Array(DcmTagKey(0x6000, 0x0050), origin, 2);
        data.putAndInsertString(DcmTagKey(0x6000, 0x0040), "G");
        // An overlay in unused pixel bits states the 16 bits allocated to a pixel; one with its
        // own data states 1.
        data.putAndInsertUint16(DcmTagKey(0x6000, 0x0100), c.ownData ? 1 : 16);
        data.putAndInsertUint16(DcmTagKey(0x6000, 0x0102), static_cast<Uint16>(c.bitPosition));
        if (c.ownData) {
            // 8 x 8 overlay pixels at one bit each fill four 16-bit words.
            const Uint16 bits[4] = {0xFFFF, 0, 0xFFFF, 0};
            data.putAndInsertUint16Array(DcmTagKey(0x6000, 0x3000), bits, 4);
        }
        // A second group that would count if the scan went on.
        data.putAndInsertString(DcmTagKey(0x6002, 0x0040), "G");
        // Bit 13 is outside the stored bits. When group 0x6000 lies inside them, this group must
        // not be reached, and the expected number of ranges is 0.
        data.putAndInsertUint16(DcmTagKey(0x6002, 0x0102), 13);
        auto imported = ImportDataset(data);
        odm::COverlayForEmbeddedImages* overlays = imported.images[0]->GetEmbeddedOverlays();
        // The overlay object exists even where no range is expected, so its absence is a failure
        // in each case.
        ASSERT_NE(overlays, nullptr);
        EXPECT_EQ(overlays->GetDataRanges().size(), c.planes == 0 ? 0u : 2u);
    }
}

}

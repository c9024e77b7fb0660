/*
 * Builds studies, images and documents in a temporary store for key-object selections to be linked
 * to, and checks the links from both ends. LinkWorld owns the store, the open studies and the
 * selections: a dataset made in memory gets a numbered file from Save, File puts it in the store,
 * and FrameImages turns the object into slices of a series. Ref and Selection supply the
 * references, and nothing is linked until a test calls the selection's own link methods.
 * LinkedImages, LinkedStudies and ExpectSymmetric then read the outcome.
 */
#pragma once
// What the key-object link tests share: open studies whose series hold images of objects filed
// in a temporary local store (pydicom's CT_small and test-SR, copied under new UIDs, an enhanced
// CT object and a key object selection document written at test time with the DCMTK API and
// checked with dciodvfy and dsrdump), the per-frame images of the enhanced object as the
// importer files them, and selections holding the references a test gives.
#include "objectmodel/ImageList_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "tests/objectmodel/presentationstates/PresentationStateFiles.h"
#include "tests/presentation/keyobjectreader/KeyObjectDocuments.h"
#include "tests/studies/StudyTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmsr/dsrdoc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace keyobjectlinkstest {

using studytest::ImagePtr;
using studytest::ObjectPtr;
using studytest::SeriesPtr;
using studytest::StudyPtr;
using Reference = kos::KeyObjectSelection::Reference;
using SelectionPtr = utility::intrusive_ptr<kos::KeyObjectSelection>;

// The trailing dot lets a test append its own components: kRoot + "1" is a study, kRoot + "1.1" a
// series of it. Without the dot the digits would run into 77 and change that component.
inline const std::string kRoot = studytest::kRoot + "77.";
inline constexpr const char* kCtImage = "1.2.840.10008.5.1.4.1.1.2";
inline constexpr const char* kEnhancedCtImage = "1.2.840.10008.5.1.4.1.1.2.1";
inline constexpr const char* kBasicTextReport = "1.2.840.10008.5.1.4.1.1.88.11";

// Frames count from 0 and -1 stands for the whole object, so a document's frame number 2 is passed
// as 1. The class defaults to plain CT even when the object is an enhanced one, so a test that
// cares about the class has to pass it.
inline Reference Ref(const std::string& studyUid, const std::string& sopUid, std::int32_t frame = -1,
                     const std::string& seriesUid = {}, const std::string& valueType = "IMAGE",
                     const std::string& sopClassUid = kCtImage)
{
    Reference reference;
    reference.studyUid = studyUid;
    reference.seriesUid = seriesUid;
    reference.sopInstanceUid = sopUid;
    reference.frameIndex = frame;
    reference.sopClassUid = sopClassUid;
    reference.valueType = valueType;
    return reference;
}

// How the per-frame images of an enhanced object are filed: under the object's own UID with its
// frame, or under the UID of a concatenation source whose frames start at `frameOffset`.
struct FrameKeying {
    // With an offset of 10, object frame 4 is filed as frame 14 of this UID, while its SOP
    // instance key still says frame 4 of the object.
    std::string keyUid; // empty: the object's own UID
    // Ignored while keyUid is empty: FrameImages then files under the plain frame index.
    std::int32_t frameOffset = 0;
};

// Steps that write or file a document report a failure through EXPECT and carry on, so a test has
// to check the returned pointer before it builds on it. The UIDs come from the caller, and nothing
// here makes them unique.
class LinkWorld {
public:
    // The body runs before the members are destroyed, so studies and images are still there while
    // UnlinkAll takes the selection out of them. Clearing m_selections alone would not break the
    // cycle between an image and a selection that hold each other.
    ~LinkWorld()
    {
        // Images and selections hold each other until the links go.
        for (const SelectionPtr& selection : m_selections)
            selection->UnlinkAll();
    }

    // Keep hands the study back, so it is in the closer's care from the moment it is made, even
    // when the test stops early at an ASSERT.
    StudyPtr Study(const std::string& uid) { return m_closer.Keep(Study_C::Create(studytest::MakeRecord(uid), false)); }
    static SeriesPtr Series(const StudyPtr& study, const std::string& uid)
    {
        return studytest::SampleStore::MakeSeries(study, uid);
    }

    // A copy of a pydicom sample under the given UIDs, filed in the store.
    ObjectPtr Copy(const std::string& studyUid, const std::string& seriesUid, const std::string& sopUid,
                   const std::string& sample = "CT_small.dcm")
    {
        return m_store.Add({sample, studyUid, seriesUid, sopUid});
    }
    // An image of a CT_small copy, added to the series.
    ImagePtr Image(const SeriesPtr& series, const std::string& sopUid)
    {
        // Study and series UIDs come from the series itself, so the object belongs to the series
        // it is added to. When filing fails the result is null and the series stays untouched.
        const ObjectPtr object = Copy(series->GetStudyInstanceUID(), series->GetSeriesUID(), sopUid);
        return object ? studytest::SampleStore::AddImage(series, object) : nullptr;
    }

    // An Enhanced CT Image Storage object of `frames` 4 x 4 frames stacked along z, with every
    // module the class asks for, checked with dciodvfy before use.
    ObjectPtr EnhancedCt(const std::string& studyUid, const std::string& seriesUid, const std::string& sopUid,
                         std::int32_t frames)
    {
        // The dataset belongs to file, so data and the item references taken from it below stay
        // valid until this method returns.
        DcmFileFormat file;
        DcmDataset& data = *file.getDataset();
        // The further UIDs the object needs are derived from the series UID with the suffixes .0,
        // .8 and .9, so a test should not give one of these to an object of its own.
        Put(data, {{DCM_SOPClassUID, kEnhancedCtImage},
                   {DCM_SOPInstanceUID, sopUid},
                   {DCM_PatientName, "Key^Objects"},
                   {DCM_PatientID, "KOS"},
                   {DCM_PatientBirthDate, ""},
                   {DCM_PatientSex, "O"},
                   {DCM_StudyInstanceUID, studyUid},
                   {DCM_StudyDate, "20240315"},
                   {DCM_StudyTime, "101530"},
                   {DCM_ReferringPhysicianName, ""},
                   {DCM_StudyID, "1"},
                   {DCM_AccessionNumber, ""},
                   {DCM_Modality, "CT"},
                   {DCM_SeriesInstanceUID, seriesUid},
                   {DCM_SeriesNumber, "1"},
                   {DCM_PatientPosition, "HFS"},
                   {DCM_FrameOfReferenceUID, seriesUid + ".0"},
                   {DCM_PositionReferenceIndicator, ""},
                   {DCM_Manufacturer, "QuenryVada tests"},
                   {DCM_ManufacturerModelName, "LinkWorld"},
                   {DCM_DeviceSerialNumber, "1"},
                   {DCM_SoftwareVersions, "1"},
                   {DCM_InstanceNumber, "1"},
                   {DCM_ContentDate, "20240315"},
                   {DCM_ContentTime, "101530"},
                   {DCM_NumberOfFrames, std::to_string(frames)},
                   {DCM_ImageType, "ORIGINAL\\PRIMARY\\AXIAL\\NONE"},
                   {DCM_PixelPresentation, "MONOCHROME"},
                   {DCM_VolumetricProperties, "VOLUME"},
                   {DCM_VolumeBasedCalculationTechnique, "NONE"},
                   {DCM_AcquisitionNumber, "1"},
                   {DCM_AcquisitionDateTime, "20240315101530"},
                   {DCM_AcquisitionDuration, "1"},
                   {DCM_ContentQualification, "PRODUCT"},
                   {DCM_BurnedInAnnotation, "NO"},
                   {DCM_LossyImageCompression, "00"},
                   {DCM_PresentationLUTShape, "IDENTITY"},
                   {DCM_Rows, "4"},
                   {DCM_Columns, "4"},
                   {DCM_SamplesPerPixel, "1"},
                   {DCM_PhotometricInterpretation, "MONOCHROME2"},
                   {DCM_BitsAllocated, "16"},
                   {DCM_BitsStored, "16"},
                   {DCM_HighBit, "15"},
                   {DCM_PixelRepresentation, "0"}});
        // 4 x 4 makes 16 pixels a frame: six frames give 96 values, 0 to 95, and frame k starts at
        // 16 * k. The counter runs on across frames, so no two frames look alike while the values
        // fit 16 bits, up to 4096 frames.
        std::vector<Uint16> pixels(static_cast<std::size_t>(frames) * 16);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<Uint16>(i);
        // The length has to agree with Rows, Columns and NumberOfFrames above. The element copies
        // the array, so pixels may go afterwards.
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
        data.insertEmptyElement(DCM_AcquisitionContextSequence);
        // One UID in both sequences ties the index to the organization declared with it; the
        // matching values are the DimensionIndexValues of the per-frame items.
        const std::string dimensions = seriesUid + ".8";
        Put(ItemOf(data, DCM_DimensionOrganizationSequence), {{DCM_DimensionOrganizationUID, dimensions}});
        Put(ItemOf(data, DCM_DimensionIndexSequence), {{DCM_DimensionIndexPointer, "(0020,9057)"},
                                                       {DCM_FunctionalGroupPointer, "(0020,9111)"},
                                                       {DCM_DimensionOrganizationUID, dimensions}});

        // What every frame shares: one acquisition and one reconstruction.
        DcmItem& shared = ItemOf(data, DCM_SharedFunctionalGroupsSequence);
        // ItemOf's default index 0 finds or makes the first item, so asking twice for one sequence
        // would add to the same item and not make a second.
        Put(ItemOf(shared, DCM_PixelMeasuresSequence), {{DCM_PixelSpacing, "0.5\\0.5"}, {DCM_SliceThickness, "2"}});
        Put(ItemOf(shared, DCM_PlaneOrientationSequence), {{DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0"}});
        // Put returns the item it filled, which lets the region code go one level deeper, inside
        // the anatomy item rather than beside it.
        DcmItem& anatomy = Put(ItemOf(shared, DCM_FrameAnatomySequence), {{DCM_FrameLaterality, "U"}});
        Put(ItemOf(anatomy, DCM_AnatomicRegionSequence),
            {{DCM_CodeValue, "51185008"}, {DCM_CodingSchemeDesignator, "SCT"}, {DCM_CodeMeaning, "Thorax"}});
        Put(ItemOf(shared, DCM_IrradiationEventIdentificationSequence), {{DCM_IrradiationEventUID, seriesUid + ".9"}});
        Put(ItemOf(shared, DCM_CTImageFrameTypeSequence), {{DCM_FrameType, "ORIGINAL\\PRIMARY\\AXIAL\\NONE"},
                                                           {DCM_PixelPresentation, "MONOCHROME"},
                                                           {DCM_VolumetricProperties, "VOLUME"},
                                                           {DCM_VolumeBasedCalculationTechnique, "NONE"}});
        Put(ItemOf(shared, DCM_CTAcquisitionTypeSequence),
            {{DCM_AcquisitionType, "SEQUENCED"}, {DCM_ConstantVolumeFlag, "NO"}, {DCM_FluoroscopyFlag, "NO"}});
        Put(ItemOf(shared, DCM_CTAcquisitionDetailsSequence), {{DCM_DataCollectionDiameter, "500"},
                                                               {DCM_RevolutionTime, "1"},
                                                               {DCM_SingleCollimationWidth, "1"},
                                                               {DCM_TotalCollimationWidth, "16"},
                                                               {DCM_TableHeight, "100"},
                                                               {DCM_GantryDetectorTilt, "0"}});
        Put(ItemOf(shared, DCM_CTTableDynamicsSequence),
            {{DCM_TableSpeed, "0"}, {DCM_TableFeedPerRotation, "0"}, {DCM_SpiralPitchFactor, "0"}});
        Put(ItemOf(shared, DCM_CTGeometrySequence),
            {{DCM_DistanceSourceToDetector, "1000"}, {DCM_DistanceSourceToDataCollectionCenter, "500"}});
        Put(ItemOf(shared, DCM_CTReconstructionSequence), {{DCM_ConvolutionKernel, "STANDARD"},
                                                           {DCM_ConvolutionKernelGroup, "SOFT_TISSUE"},
                                                           {DCM_ReconstructionDiameter, "250"},
                                                           {DCM_ReconstructionAlgorithm, "FILTER_BACK_PROJ"},
                                                           {DCM_ReconstructionPixelSpacing, "0.5\\0.5"},
                                                           {DCM_ReconstructionAngle, "360"},
                                                           {DCM_ImageFilter, "NONE"}});
        Put(ItemOf(shared, DCM_CTExposureSequence), {{DCM_ExposureTimeInms, "500"},
                                                     {DCM_XRayTubeCurrentInmA, "200"},
                                                     {DCM_ExposureInmAs, "100"},
                                                     {DCM_ExposureModulationType, "NONE"}});
        Put(ItemOf(shared, DCM_CTXRayDetailsSequence),
            {{DCM_KVP, "120"}, {DCM_FocalSpots, "1"}, {DCM_FilterType, "NONE"}, {DCM_FilterMaterial, "ALUMINUM"}});
        // A stored value v stands for v - 1024 HU: the first pixel, 0, is -1024 HU, and the last
        // pixel of six frames, 95, is -929 HU.
        Put(ItemOf(shared, DCM_PixelValueTransformationSequence),
            {{DCM_RescaleIntercept, "-1024"}, {DCM_RescaleSlope, "1"}, {DCM_RescaleType, "HU"}});

        // Per frame: its place in the stack, 2 mm apart.
        for (std::int32_t k = 0; k < frames; ++k) {
            // -2 appends, so item k describes object frame k. With the default index the loop
            // would overwrite the first item and leave one item for all frames.
            DcmItem& frame = ItemOf(data, DCM_PerFrameFunctionalGroupsSequence, -2);
            // Frame 3 lies at z = 6, as the step equals the SliceThickness given above. The
            // in-stack position and the dimension index below count from 1, so the same frame
            // carries 4 there.
            const std::string position = "0\\0\\" + std::to_string(2 * k);
            Put(ItemOf(frame, DCM_FrameContentSequence), {{DCM_FrameAcquisitionDateTime, "20240315101530"},
                                                          {DCM_FrameReferenceDateTime, "20240315101530"},
                                                          {DCM_FrameAcquisitionDuration, "100"},
                                                          {DCM_StackID, "1"},
                                                          {DCM_InStackPositionNumber, std::to_string(k + 1)},
                                                          {DCM_DimensionIndexValues, std::to_string(k + 1)}});
            Put(ItemOf(frame, DCM_PlanePositionSequence), {{DCM_ImagePositionPatient, position}});
            Put(ItemOf(frame, DCM_CTPositionSequence), {{DCM_TablePosition, std::to_string(2 * k)},
                                                        {DCM_ReconstructionTargetCenterPatient, position},
                                                        {DCM_DataCollectionCenterPatient, position}});
        }
        // The file has to be complete on disk first, since the verifier and the store both work
        // from its path.
        const std::string path = Save(file, "enhanced-ct");
        // No test rests on an object the verifier finds fault with.
        EXPECT_EQ(presentationstatetest::VerifierErrors(path), std::set<std::string>{}) << path;
        return File(path, "enhanced-ct");
    }

    // The object's per-frame images, as the importer makes them, added to the series.
    static std::vector<ImagePtr> FrameImages(const SeriesPtr& series, const ObjectPtr& object, std::int32_t frames,
                                             const FrameKeying& keying = {})
    {
        // The caller passes the frame count it gave to EnhancedCt; it is not compared with the
        // object here.
        const std::string uid = object->GetSOPInstanceUID();
        std::vector<ImagePtr> images;
        for (std::int32_t frame = 0; frame < frames; ++frame) {
            const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(object, nullptr);
            // With keying {source, 10}, frame 4 is filed as {source, 14, 2}; without it, as {uid,
            // 4, 1}. The third member differs between the two forms, so it changes along with the
            // UID.
            if (keying.keyUid.empty())
                slice->SetInstanceKey({uid, frame, 1});
            else
                slice->SetInstanceKey({keying.keyUid, frame + keying.frameOffset, 2});
            // This key names the object and its own frame however the image is filed, and the
            // tests compare frames by it. Both keys and the frame index are set before AddImage,
            // so the series never gets a slice with unfinished keys.
            slice->SetSopInstanceKey({uid, frame, 1});
            slice->SetFrameIndex(frame);
            const ImagePtr image(slice);
            EXPECT_GE(series->AddImage(image, false), 0);
            images.push_back(image);
        }
        return images;
    }

    // A key object selection document of the study flagging one CT image, read back before use.
    ObjectPtr KeyObjectDocument(const std::string& studyUid, const std::string& imageSeriesUid,
                                const std::string& imageUid)
    {
        // createNewSeriesInStudy puts the document in a new series of the given study under UIDs
        // it generates, so the image UIDs passed in name the flagged image and not the document.
        DSRDocument document(DSRTypes::DT_KeyObjectSelectionDocument);
        EXPECT_TRUE(document.createNewSeriesInStudy(studyUid.c_str()).good());
        DSRDocumentTree& tree = document.getTree();
        // Adding an item makes it the current one, so the getCurrentContentItem calls concern the
        // item added just before them. AM_belowCurrent makes the image a child of the container
        // instead of a neighbour of the root.
        tree.addContentItem(DSRTypes::RT_isRoot, DSRTypes::VT_Container);
        tree.getCurrentContentItem().setConceptName(DSRCodedEntryValue("113000", "DCM", "Of Interest"));
        EXPECT_TRUE(tree.getCurrentContentItem().setTemplateIdentification("2010", "DCMR").good());
        tree.addContentItem(DSRTypes::RT_contains, DSRTypes::VT_Image, DSRTypes::AM_belowCurrent);
        tree.getCurrentContentItem().setImageReference(DSRImageReferenceValue(kCtImage, imageUid.c_str()));
        // The image item holds a class and an instance UID but no study or series; the evidence
        // supplies those, and has to name the same instance.
        EXPECT_TRUE(document.getCurrentRequestedProcedureEvidence()
                        .addItem(studyUid.c_str(), imageSeriesUid.c_str(), kCtImage, imageUid.c_str())
                        .good());
        DcmFileFormat file;
        EXPECT_TRUE(document.write(*file.getDataset()).good());
        const std::string path = Save(file, "key-objects");
        keyobjectreadertest::ExpectReadByDsrdump(path);
        return File(path, "key-objects");
    }

    SelectionPtr Selection(std::vector<Reference> references)
    {
        SelectionPtr selection(new kos::KeyObjectSelection());
        kos::KeyObjectSelection::Contents contents;
        for (Reference& reference : references) {
            // The key is read before the reference is moved away, or it would be built from
            // moved-from strings. Frames have keys of their own, so references to frames 0 and 2
            // of one image make two entries.
            auto key = kos::KeyObjectSelection::KeyOf(reference);
            contents.references.emplace(std::move(key), std::move(reference));
        }
        selection->StoreContents(std::move(contents));
        // Held so that the destructor can undo the links even after the test has dropped its own
        // pointer.
        m_selections.push_back(selection);
        return selection;
    }

private:
    // One attribute of an item, its value as the toolkit reads it from text.
    struct Attribute {
        DcmTagKey tag;
        std::string value;
    };
    // The tag decides the VR, so text serves for numbers, dates and codes alike, and a backslash
    // in it separates values. A refused attribute is reported by name and the rest are still
    // inserted.
    static DcmItem& Put(DcmItem& item, std::initializer_list<Attribute> attributes)
    {
        for (const Attribute& attribute : attributes) {
            const OFCondition put = item.putAndInsertString(attribute.tag, attribute.value.c_str());
            EXPECT_TRUE(put.good()) << DcmTag(attribute.tag).getTagName() << ": " << put.text();
        }
        return item;
    }
    // Item `index` of the sequence, made when missing (-2: a new item at the end).
    static DcmItem& ItemOf(DcmItem& parent, const DcmTagKey& sequence, signed long index = 0)
    {
        DcmItem* item = nullptr;
        const OFCondition found = parent.findOrCreateSequenceItem(sequence, item, index);
        EXPECT_TRUE(found.good() && item != nullptr) << DcmTag(sequence).getTagName() << ": " << found.text();
        // The parent stands in when no item came back, because a reference has to refer to
        // something: the EXPECT has already failed the test, and later calls write into the parent
        // instead of through a null pointer.
        return item != nullptr ? *item : parent;
    }

    std::string Save(DcmFileFormat& file, const std::string& name)
    {
        // Both kinds of document share the counter, so an enhanced object and a key object
        // document after it become enhanced-ct-1.dcm and key-objects-2.dcm, and no file of one
        // world overwrites another.
        std::string path = m_store.Raw().File(name + "-" + std::to_string(++m_saved) + ".dcm");
        const OFCondition saved = file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
        EXPECT_TRUE(saved.good()) << saved.text();
        return path;
    }
    // The name serves the failure message alone; a null object goes back to the caller.
    ObjectPtr File(const std::string& path, const std::string& name)
    {
        ObjectPtr object(m_store.Raw().Add(path).get());
        EXPECT_TRUE(object) << name << " filed";
        return object;
    }

    // Members are destroyed from last to first: the selections, then the closer, then the store.
    // Declared later, the store would go while the closer still holds studies with objects filed
    // in it.
    studytest::SampleStore m_store;
    studytest::StudyCloser m_closer;
    std::vector<SelectionPtr> m_selections;
    int m_saved = 0;
};

// As a set the result compares equal whatever order the links were made in; an image listed twice
// would count once.
inline std::set<ImagePtr> LinkedImages(const SelectionPtr& selection)
{
    // Kept in a local so that begin and end belong to one container; two calls could return two.
    const auto images = selection->GetLinkedImages();
    return {images.begin(), images.end()};
}

inline std::set<StudyPtr> LinkedStudies(const SelectionPtr& selection)
{
    const auto studies = selection->GetLinkedStudies();
    return {studies.begin(), studies.end()};
}

// Every image of the studies' series and every study keeps the selection exactly when the
// selection keeps it.
inline void ExpectSymmetric(const SelectionPtr& selection, const std::vector<StudyPtr>& studies)
{
    // Just the given studies are walked, so a study that has been unlinked should be passed too:
    // that is where a link left behind would show.
    const std::set<ImagePtr> images = LinkedImages(selection);
    const std::set<StudyPtr> linkedStudies = LinkedStudies(selection);
    // Studies and images hold selections by their base type, so their lists are searched for a
    // base pointer to the same object.
    const utility::intrusive_ptr<kos::ObjectSelection> base(selection.get());
    for (const StudyPtr& study : studies) {
        const auto held = study->GetObjectSelections();
        const bool studyKeeps = std::find(held.begin(), held.end(), base) != held.end();
        // Comparing two booleans catches a link missing on either side: kept by the study alone
        // gives true against false, kept by the selection alone false against true.
        EXPECT_EQ(studyKeeps, linkedStudies.count(study) != 0) << study->GetStudyInstanceUID();
        for (const SeriesPtr& series : study->GetSeriesDict().GetSeriesList(false))
            for (const ImagePtr& image : *series->GetImageList()) {
                const auto* slice = dynamic_cast<const Slice_C*>(image.get());
                // ASSERT leaves this helper and not the calling test, and needs the void return
                // type.
                ASSERT_NE(slice, nullptr);
                EXPECT_EQ(slice->IsInKeyObjectSelection(base), images.count(image) != 0)
                    << image->GetInstanceKey().uid << " frame " << image->GetInstanceKey().frame;
            }
    }
}

}

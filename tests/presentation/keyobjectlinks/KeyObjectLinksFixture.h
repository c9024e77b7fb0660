#pragma once
// What the key-object link tests share: open studies whose series hold images of objects filed
// in a temporary local store (pydicom's CT_small and test-SR, copied under new UIDs, an enhanced
// CT object and a key object selection document written at test time with the DCMTK API), the
// per-frame images of the enhanced object as the importer files them, and selections holding
// the references a test gives.
#include "objectmodel/ImageList_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "tests/studies/StudyTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmsr/dsrdoc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

inline const std::string kRoot = studytest::kRoot + "77.";
inline constexpr const char* kCtImage = "1.2.840.10008.5.1.4.1.1.2";
inline constexpr const char* kEnhancedCtImage = "1.2.840.10008.5.1.4.1.1.2.1";
inline constexpr const char* kBasicTextReport = "1.2.840.10008.5.1.4.1.1.88.11";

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
    std::string keyUid; // empty: the object's own UID
    std::int32_t frameOffset = 0;
};

class LinkWorld {
public:
    ~LinkWorld()
    {
        // Images and selections hold each other until the links go.
        for (const SelectionPtr& selection : m_selections)
            selection->UnlinkAll();
    }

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
        const ObjectPtr object = Copy(series->GetStudyInstanceUID(), series->GetSeriesUID(), sopUid);
        return object ? studytest::SampleStore::AddImage(series, object) : nullptr;
    }

    // An Enhanced CT Image Storage object of `frames` 4 x 4 frames stacked along z.
    ObjectPtr EnhancedCt(const std::string& studyUid, const std::string& seriesUid, const std::string& sopUid,
                         std::int32_t frames)
    {
        DcmFileFormat file;
        DcmDataset& data = *file.getDataset();
        data.putAndInsertString(DCM_SOPClassUID, kEnhancedCtImage);
        data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
        data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str());
        data.putAndInsertString(DCM_Modality, "CT");
        data.putAndInsertString(DCM_PatientID, "KOS");
        data.putAndInsertString(DCM_ImageType, "ORIGINAL\\PRIMARY\\AXIAL");
        data.putAndInsertString(DCM_NumberOfFrames, std::to_string(frames).c_str());
        data.putAndInsertUint16(DCM_Rows, 4);
        data.putAndInsertUint16(DCM_Columns, 4);
        data.putAndInsertUint16(DCM_SamplesPerPixel, 1);
        data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
        data.putAndInsertUint16(DCM_BitsAllocated, 16);
        data.putAndInsertUint16(DCM_BitsStored, 16);
        data.putAndInsertUint16(DCM_HighBit, 15);
        data.putAndInsertUint16(DCM_PixelRepresentation, 0);
        std::vector<Uint16> pixels(static_cast<std::size_t>(frames) * 16);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<Uint16>(i);
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
        DcmItem* shared = nullptr;
        data.findOrCreateSequenceItem(DCM_SharedFunctionalGroupsSequence, shared, 0);
        DcmItem* item = nullptr;
        shared->findOrCreateSequenceItem(DCM_PixelMeasuresSequence, item, 0);
        item->putAndInsertString(DCM_PixelSpacing, "0.5\\0.5");
        shared->findOrCreateSequenceItem(DCM_PlaneOrientationSequence, item, 0);
        item->putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
        for (std::int32_t k = 0; k < frames; ++k) {
            DcmItem* frame = nullptr;
            data.findOrCreateSequenceItem(DCM_PerFrameFunctionalGroupsSequence, frame, -2);
            frame->findOrCreateSequenceItem(DCM_PlanePositionSequence, item, 0);
            item->putAndInsertString(DCM_ImagePositionPatient, ("0\\0\\" + std::to_string(2 * k)).c_str());
        }
        return Save(file, "enhanced-ct");
    }

    // The object's per-frame images, as the importer makes them, added to the series.
    static std::vector<ImagePtr> FrameImages(const SeriesPtr& series, const ObjectPtr& object, std::int32_t frames,
                                             const FrameKeying& keying = {})
    {
        const std::string uid = object->GetSOPInstanceUID();
        std::vector<ImagePtr> images;
        for (std::int32_t frame = 0; frame < frames; ++frame) {
            const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(object, nullptr);
            if (keying.keyUid.empty())
                slice->SetInstanceKey({uid, frame, 1});
            else
                slice->SetInstanceKey({keying.keyUid, frame + keying.frameOffset, 2});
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
        DSRDocument document(DSRTypes::DT_KeyObjectSelectionDocument);
        EXPECT_TRUE(document.createNewSeriesInStudy(studyUid.c_str()).good());
        DSRDocumentTree& tree = document.getTree();
        tree.addContentItem(DSRTypes::RT_isRoot, DSRTypes::VT_Container);
        tree.getCurrentContentItem().setConceptName(DSRCodedEntryValue("113000", "DCM", "Of Interest"));
        EXPECT_TRUE(tree.getCurrentContentItem().setTemplateIdentification("2010", "DCMR").good());
        tree.addContentItem(DSRTypes::RT_contains, DSRTypes::VT_Image, DSRTypes::AM_belowCurrent);
        tree.getCurrentContentItem().setImageReference(DSRImageReferenceValue(kCtImage, imageUid.c_str()));
        EXPECT_TRUE(document.getCurrentRequestedProcedureEvidence()
                        .addItem(studyUid.c_str(), imageSeriesUid.c_str(), kCtImage, imageUid.c_str())
                        .good());
        DcmFileFormat file;
        EXPECT_TRUE(document.write(*file.getDataset()).good());
        DSRDocument check;
        EXPECT_TRUE(check.read(*file.getDataset()).good()) << "the document reads back";
        return Save(file, "key-objects");
    }

    SelectionPtr Selection(std::vector<Reference> references)
    {
        SelectionPtr selection(new kos::KeyObjectSelection());
        kos::KeyObjectSelection::Contents contents;
        for (Reference& reference : references) {
            auto key = kos::KeyObjectSelection::KeyOf(reference);
            contents.references.emplace(std::move(key), std::move(reference));
        }
        selection->StoreContents(std::move(contents));
        m_selections.push_back(selection);
        return selection;
    }

private:
    ObjectPtr Save(DcmFileFormat& file, const std::string& name)
    {
        const std::string path = m_store.Raw().File(name + "-" + std::to_string(++m_saved) + ".dcm");
        const OFCondition saved = file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
        EXPECT_TRUE(saved.good()) << saved.text();
        ObjectPtr object(m_store.Raw().Add(path).get());
        EXPECT_TRUE(object) << name << " filed";
        return object;
    }

    studytest::SampleStore m_store;
    studytest::StudyCloser m_closer;
    std::vector<SelectionPtr> m_selections;
    int m_saved = 0;
};

inline std::set<ImagePtr> LinkedImages(const SelectionPtr& selection)
{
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
    const std::set<ImagePtr> images = LinkedImages(selection);
    const std::set<StudyPtr> linkedStudies = LinkedStudies(selection);
    const utility::intrusive_ptr<kos::ObjectSelection> base(selection.get());
    for (const StudyPtr& study : studies) {
        const auto held = study->GetObjectSelections();
        const bool studyKeeps = std::find(held.begin(), held.end(), base) != held.end();
        EXPECT_EQ(studyKeeps, linkedStudies.count(study) != 0) << study->GetStudyInstanceUID();
        for (const SeriesPtr& series : study->GetSeriesDict().GetSeriesList(false))
            for (const ImagePtr& image : *series->GetImageList()) {
                const auto* slice = dynamic_cast<const Slice_C*>(image.get());
                ASSERT_NE(slice, nullptr);
                EXPECT_EQ(slice->IsInKeyObjectSelection(base), images.count(image) != 0)
                    << image->GetInstanceKey().uid << " frame " << image->GetInstanceKey().frame;
            }
    }
}

}

#pragma once
// Mammography objects written with the toolkit at test time and imported through the study model
// as one study: four single mammograms (left and right, CC and MLO); two breast tomosynthesis
// objects of one series, a left CC and a left MLO, each imported as one image per frame flagged
// as tomosynthesis (each object forms a series object of its own), with a copy of the CC object
// for processing and a renormalised copy of it; and a series of single-frame left CC
// tomosynthesis slices for presentation, the same slices for processing and a renormalised copy
// for presentation, whose acquisition numbers and positions each run in another order than
// their instance numbers.
#include "tests/workspace/SegmentImportFixture.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/IObjectSelectionImageSet.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace workspacetest {

// Codes of the SRT scheme for the two views the objects carry.
inline constexpr const char* kMammoCraniocaudal = "R-10242";
inline constexpr const char* kMammoMediolateralOblique = "R-10226";
// The view kinds the object model gives them.
inline constexpr std::int32_t kMammoCraniocaudalKind = 5;
inline constexpr std::int32_t kMammoMediolateralObliqueKind = 2;
// Slices of each tomosynthesis object.
inline constexpr int kMammoStackFrames = 3;

// The image set of a key object selection, as the segments recognise it; its copies stay one.
class KeyObjectImageSet : public CImageSet, public IObjectSelectionImageSet {
public:
    using CImageSet::CImageSet;
    const void* GetObjectSelection() const override { return m_selection; }
    std::unique_ptr<CImageSet> Clone() const override
    {
        auto copy = std::make_unique<KeyObjectImageSet>();
        copy->CopyFrom(*this);
        copy->m_selection = m_selection;
        return copy;
    }

private:
    const void* m_selection = this;
};

// The imported study: each group of images in its series' order.
struct MammographyStudy {
    SeriesPtr singleSeries;
    SeriesPtr sliceSeries;
    // Left CC, right CC, left MLO, right MLO.
    std::vector<ImagePtr> singles;
    // The frames of the breast tomosynthesis objects (one series object each): the CC and the
    // MLO object, the CC object for processing and its renormalised copy.
    std::vector<ImagePtr> cc;
    std::vector<ImagePtr> mlo;
    std::vector<ImagePtr> ccForProcessing;
    std::vector<ImagePtr> ccRenormalised;
    // The single-frame left CC tomosynthesis slices of one series: for presentation, the same
    // slices for processing, and a renormalised copy for presentation.
    std::vector<ImagePtr> slices;
    std::vector<ImagePtr> slicesForProcessing;
    std::vector<ImagePtr> slicesRenormalised;
};

class MammographyFixture : public SegmentImportFixture {
protected:
    // Every object written, stored and loaded; fails the test when a step failed.
    void ImportMammographyStudy()
    {
        const std::string root = "1.2.826.0.1.3680043.10.543.621.";
        const std::string study = root + "1";
        const std::string singleSeries = root + "2";
        const std::string stackSeries = root + "3";
        const std::string sliceSeries = root + "4";
        constexpr const char* kMammogram = "1.2.840.10008.5.1.4.1.1.1.2";
        constexpr const char* kStack = "1.2.840.10008.5.1.4.1.1.13.1.3";
        // A mammography series of CT image objects holds single-frame tomosynthesis slices.
        constexpr const char* kSlice = "1.2.840.10008.5.1.4.1.1.2";
        constexpr const char* kPresentation = "FOR PRESENTATION";
        constexpr const char* kProcessing = "FOR PROCESSING";
        constexpr const char* kPlainType = "ORIGINAL\\PRIMARY\\TOMOSYNTHESIS\\NONE";
        constexpr const char* kRenormalisedType = "DERIVED\\PRIMARY\\TOMOSYNTHESIS\\RENORMALIZED";
        struct Object {
            const char* sopClass;
            const std::string* series;
            const char* laterality;
            const char* view;
            const char* intent;
            const char* imageType;
            int frames; // 0: a single-frame object
            std::vector<ImagePtr>* images;
            int slice = -1; // a single-frame slice: its place in the stack
        };
        mammo = {};
        std::vector<ImagePtr> singles[4];
        std::vector<Object> objects = {
            {kMammogram, &singleSeries, "L", kMammoCraniocaudal, kPresentation, "ORIGINAL\\PRIMARY", 0, &singles[0]},
            {kMammogram, &singleSeries, "R", kMammoCraniocaudal, kPresentation, "ORIGINAL\\PRIMARY", 0, &singles[1]},
            {kMammogram, &singleSeries, "L", kMammoMediolateralOblique, kPresentation, "ORIGINAL\\PRIMARY", 0,
             &singles[2]},
            {kMammogram, &singleSeries, "R", kMammoMediolateralOblique, kPresentation, "ORIGINAL\\PRIMARY", 0,
             &singles[3]},
            {kStack, &stackSeries, "L", kMammoCraniocaudal, kPresentation, kPlainType, kMammoStackFrames, &mammo.cc},
            {kStack, &stackSeries, "L", kMammoMediolateralOblique, kPresentation, kPlainType, kMammoStackFrames,
             &mammo.mlo},
            {kStack, &stackSeries, "L", kMammoCraniocaudal, kProcessing, kPlainType, kMammoStackFrames,
             &mammo.ccForProcessing},
            {kStack, &stackSeries, "L", kMammoCraniocaudal, kPresentation, kRenormalisedType, kMammoStackFrames,
             &mammo.ccRenormalised},
        };
        for (int slice = 0; slice < kMammoStackFrames; ++slice) {
            objects.push_back(
                {kSlice, &sliceSeries, "L", kMammoCraniocaudal, kPresentation, kPlainType, 0, &mammo.slices, slice});
            objects.push_back({kSlice, &sliceSeries, "L", kMammoCraniocaudal, kProcessing, kPlainType, 0,
                               &mammo.slicesForProcessing, slice});
            objects.push_back({kSlice, &sliceSeries, "L", kMammoCraniocaudal, kPresentation, kRenormalisedType, 0,
                               &mammo.slicesRenormalised, slice});
        }
        std::vector<std::string> uids;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Object& object = objects[i];
            const int number = static_cast<int>(i) + 1;
            DcmFileFormat file;
            DcmDataset& data = *file.getDataset();
            PutMammographyObject(data, object.sopClass, root + "10." + std::to_string(number), study, *object.series,
                                 number, object.laterality, object.view, object.intent, object.imageType);
            if (object.slice >= 0) {
                // Slices 0, 1, 2 lie at 2, 0 and 1 mm and were acquired as 2, 3 and 1.
                const int position = (object.slice + 2) % kMammoStackFrames;
                const int acquisition = (object.slice + 1) % kMammoStackFrames + 1;
                data.putAndInsertString(DCM_AcquisitionNumber, std::to_string(acquisition).c_str());
                data.putAndInsertString(DCM_ImagePositionPatient, ("0\\0\\" + std::to_string(position)).c_str());
                data.putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
                data.putAndInsertString(DCM_PixelSpacing, "0.1\\0.1");
            }
            const int frames = std::max(object.frames, 1);
            if (object.frames > 0) {
                data.putAndInsertString(DCM_NumberOfFrames, std::to_string(frames).c_str());
                DcmItem* shared = nullptr;
                DcmItem* item = nullptr;
                data.findOrCreateSequenceItem(DCM_SharedFunctionalGroupsSequence, shared, 0);
                shared->findOrCreateSequenceItem(DCM_PixelMeasuresSequence, item, 0);
                item->putAndInsertString(DCM_PixelSpacing, "0.1\\0.1");
                item->putAndInsertString(DCM_SliceThickness, "1");
                shared->findOrCreateSequenceItem(DCM_FrameAnatomySequence, item, 0);
                item->putAndInsertString(DCM_FrameLaterality, object.laterality);
            }
            std::vector<Uint16> pixels(16 * static_cast<std::size_t>(frames), static_cast<Uint16>(10 * number));
            data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
            const auto stored = SaveAndStore(file, "mammography-" + std::to_string(number) + ".dcm");
            ASSERT_TRUE(stored) << number;
            uids.push_back(stored->GetSOPInstanceUID());
        }
        const auto loaded = LoadStudy(study, uids);
        ASSERT_TRUE(loaded);
        // Each group in its series' order, found by its objects.
        for (const SeriesPtr& series : loaded->GetSeriesDict().GetSeriesList(false)) {
            if (series->GetSeriesUID() == singleSeries)
                mammo.singleSeries = series;
            if (series->GetSeriesUID() == sliceSeries)
                mammo.sliceSeries = series;
            for (const ImagePtr& image : workspacetest::ImagesOf(series))
                for (std::size_t i = 0; i < uids.size(); ++i)
                    if (image->GetSopInstanceKey().uid == uids[i])
                        objects[i].images->push_back(image);
        }
        ASSERT_TRUE(mammo.singleSeries);
        ASSERT_TRUE(mammo.sliceSeries);
        for (const std::vector<ImagePtr>& single : singles) {
            ASSERT_EQ(single.size(), 1u);
            mammo.singles.push_back(single.front());
        }
        for (const auto* stack : {&mammo.cc, &mammo.mlo, &mammo.ccForProcessing, &mammo.ccRenormalised, &mammo.slices,
                                  &mammo.slicesForProcessing, &mammo.slicesRenormalised})
            ASSERT_EQ(stack->size(), std::size_t(kMammoStackFrames));
    }

    MammographyStudy mammo;

private:
    static void PutMammographyObject(DcmDataset& data, const char* sopClass, const std::string& sopInstance,
                                     const std::string& study, const std::string& series, int number,
                                     const char* laterality, const char* viewCode, const char* intent,
                                     const char* imageType)
    {
        data.putAndInsertString(DCM_SOPClassUID, sopClass);
        data.putAndInsertString(DCM_SOPInstanceUID, sopInstance.c_str());
        data.putAndInsertString(DCM_StudyInstanceUID, study.c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, series.c_str());
        data.putAndInsertString(DCM_Modality, "MG");
        data.putAndInsertString(DCM_PatientID, "MAMMOGRAPHY");
        data.putAndInsertString(DCM_InstanceNumber, std::to_string(number).c_str());
        data.putAndInsertString(DCM_ImageType, imageType);
        data.putAndInsertString(DCM_PresentationIntentType, intent);
        data.putAndInsertString(DCM_ImageLaterality, laterality);
        DcmItem* view = nullptr;
        data.findOrCreateSequenceItem(DCM_ViewCodeSequence, view, 0);
        view->putAndInsertString(DCM_CodeValue, viewCode);
        view->putAndInsertString(DCM_CodingSchemeDesignator, "SRT");
        view->putAndInsertString(DCM_CodeMeaning, "view");
        PutSmallMonochromePixelModule(data, 16);
    }
};

}

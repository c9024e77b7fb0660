#pragma once
// The scene of the image-selection tests: real series imported through the study model into a
// temporary store (pydicom's CT_small and MR_small, and series written with DCMTK at test time:
// stacks of axial slices in grey or colour, and an enhanced CT of two phases), and the
// application state's registrations as the test lists them.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/studies/ImportTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace selectiontest {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// The registrations of the application state: the pairs (from, to) the test lists.
class PairRegistrations : public state::Registrations {
public:
    using CorrelationPtr = utility::intrusive_ptr<odm::CorrelationBase_C>;
    struct Pair {
        const odm::Series* from = nullptr;
        const odm::Series* to = nullptr;
        CorrelationPtr correlation;
    };

    void Clear() override {}
    void RemoveStudy(const std::string&) override {}
    void ResetManualParameters() override {}
    void ResetSecondParameters() override {}
    CorrelationPtr FindCorrelation(const odm::Series* from, const odm::Series* to) override
    {
        for (const Pair& pair : pairs)
            if (pair.from == from && pair.to == to)
                return pair.correlation;
        return nullptr;
    }
    bool IsActiveCorrelation(std::uint32_t, std::uint32_t, const odm::CorrelationBase_C*) override { return false; }
    bool HasCorrelation(const odm::Series* series) override
    {
        return std::any_of(pairs.begin(), pairs.end(),
                           [&](const Pair& pair) { return pair.from == series || pair.to == series; });
    }
    std::vector<utility::intrusive_ptr<odm::Series>> GetCorrelatedSeries(const odm::Series* series) override
    {
        std::vector<utility::intrusive_ptr<odm::Series>> others;
        for (const Pair& pair : pairs) {
            const odm::Series* other = pair.from == series ? pair.to : pair.to == series ? pair.from : nullptr;
            if (other == nullptr)
                continue;
            utility::intrusive_ptr<odm::Series> counted(const_cast<odm::Series*>(other));
            if (std::find(others.begin(), others.end(), counted) == others.end())
                others.push_back(counted);
        }
        return others;
    }

    // A registration from one series to the other.
    static void Register(const SeriesPtr& from, const SeriesPtr& to)
    {
        pairs.push_back({from.get(), to.get(), correlationtest::Correlate(from->GetSeriesUID(), to->GetSeriesUID())});
    }

    static inline std::vector<Pair> pairs;
};

// How a written stack of axial slices looks: 4 x 4 pixels 0.5 mm apart, slices 2.5 mm apart.
struct StackSpec {
    std::string uidRoot; // unique per stack; the study, series and instance UIDs start with it
    int slices = 3;
    int samples = 1;             // 1 grey (MONOCHROME2), 3 colour (RGB)
    int bits = 16;               // allocated and stored
    std::string studyUid;        // the study to join; a study of its own when empty
    bool geometry = true;        // without it the slices have no position and no orientation
    int lastWithoutGeometry = 0; // that many of the last slices have none either
};

class SelectionScene : public importtest::ImportFixture {
protected:
    SelectionScene()
    {
        PairRegistrations::pairs.clear();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register([] { return std::make_unique<PairRegistrations>(); });
        Global_C::Instance();
    }
    ~SelectionScene() override
    {
        PairRegistrations::pairs.clear();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(nullptr);
    }

    // The files (of one series) stored and loaded into the open studies; their series, or null
    // when a step failed.
    SeriesPtr ImportFiles(const std::vector<std::string>& paths)
    {
        std::vector<std::string> uids;
        std::string studyUid;
        std::string seriesUid;
        for (const std::string& path : paths) {
            const auto object = Store(path);
            EXPECT_TRUE(object) << path;
            if (!object)
                return nullptr;
            uids.push_back(object->GetSOPInstanceUID());
            studyUid = object->GetStudyInstanceUID();
            seriesUid = object->GetSeriesInstanceUID();
        }
        CDICOMServices services(nullptr, nullptr);
        services.LoadStudyObjects(studyUid, uids, nullptr);
        const auto study = OpenStudies().FindStudy(studyUid);
        if (!study)
            return nullptr;
        for (const SeriesPtr& entry : study->GetSeriesDict().GetSeriesList(false))
            if (entry && entry->GetSeriesUID() == seriesUid)
                return entry;
        ADD_FAILURE() << "no series " << seriesUid;
        return nullptr;
    }

    SeriesPtr ImportPydicomFile(const std::string& name)
    {
        return ImportFiles({std::string(QV_PYDICOM_TEST_FILES) + "/" + name});
    }

    // A stack of axial CT slices written with DCMTK; its series, or null.
    SeriesPtr ImportStack(const StackSpec& spec)
    {
        std::vector<std::string> paths;
        for (int slice = 1; slice <= spec.slices; ++slice) {
            DcmFileFormat file;
            DcmDataset& data = *file.getDataset();
            PutIdentity(data, spec.uidRoot, slice);
            if (!spec.studyUid.empty())
                data.putAndInsertString(DCM_StudyInstanceUID, spec.studyUid.c_str());
            PutPixelModule(data, spec.samples, spec.bits, 1);
            data.putAndInsertString(DCM_PixelSpacing, "0.5\\0.5");
            data.putAndInsertString(DCM_SliceThickness, "2.5");
            if (spec.geometry && slice <= spec.slices - spec.lastWithoutGeometry) {
                data.putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
                data.putAndInsertString(DCM_ImagePositionPatient,
                                        ("10\\-20\\" + std::to_string(2.5 * (slice - 1))).c_str());
            }
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(slice).c_str());
            const std::string name = spec.uidRoot + "." + std::to_string(slice) + ".dcm";
            if (!Save(file, name))
                return nullptr;
            paths.push_back(raw.File(name));
        }
        return ImportFiles(paths);
    }

    // An enhanced CT of two phases of three axial slices 2.5 mm apart (the second phase
    // `secondPhaseSlices` of them): dimension 0 the slice's place in the stack, dimension 1 the
    // phase (both counted from 1); every frame's pixels hold 100 times its phase. Its series, or
    // null.
    SeriesPtr ImportTwoPhaseSeries(const std::string& uidRoot, int secondPhaseSlices = 3)
    {
        constexpr int kPhases = 2;
        constexpr int kSlices = 3;
        const auto slicesOf = [secondPhaseSlices](int phase) { return phase == kPhases ? secondPhaseSlices : kSlices; };
        const int frames = kSlices + secondPhaseSlices;
        DcmFileFormat file;
        DcmDataset& data = *file.getDataset();
        PutIdentity(data, uidRoot, 1);
        data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.2.1");
        data.putAndInsertString(DCM_NumberOfFrames, std::to_string(frames).c_str());
        PutPixelModule(data, 1, 16, frames, false);
        std::vector<Uint16> pixels;
        for (int phase = 1; phase <= kPhases; ++phase)
            pixels.insert(pixels.end(), static_cast<std::size_t>(slicesOf(phase) * 16),
                          static_cast<Uint16>(100 * phase));
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
        DcmItem* dimension = nullptr;
        data.findOrCreateSequenceItem(DCM_DimensionIndexSequence, dimension, 0);
        dimension->putAndInsertTagKey(DCM_DimensionIndexPointer, DCM_InStackPositionNumber);
        dimension->putAndInsertTagKey(DCM_FunctionalGroupPointer, DCM_FrameContentSequence);
        data.findOrCreateSequenceItem(DCM_DimensionIndexSequence, dimension, 1);
        dimension->putAndInsertTagKey(DCM_DimensionIndexPointer, DCM_TemporalPositionIndex);
        dimension->putAndInsertTagKey(DCM_FunctionalGroupPointer, DCM_FrameContentSequence);
        DcmItem* shared = nullptr;
        DcmItem* item = nullptr;
        data.findOrCreateSequenceItem(DCM_SharedFunctionalGroupsSequence, shared, 0);
        shared->findOrCreateSequenceItem(DCM_PixelMeasuresSequence, item, 0);
        item->putAndInsertString(DCM_PixelSpacing, "0.5\\0.5");
        item->putAndInsertString(DCM_SliceThickness, "2.5");
        shared->findOrCreateSequenceItem(DCM_PlaneOrientationSequence, item, 0);
        item->putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
        for (int phase = 1; phase <= kPhases; ++phase) {
            for (int slice = 1; slice <= slicesOf(phase); ++slice) {
                DcmItem* frame = nullptr;
                data.findOrCreateSequenceItem(DCM_PerFrameFunctionalGroupsSequence, frame, -2);
                frame->findOrCreateSequenceItem(DCM_FrameContentSequence, item, 0);
                const Uint32 values[2] = {static_cast<Uint32>(slice), static_cast<Uint32>(phase)};
                item->putAndInsertUint32Array(DCM_DimensionIndexValues, values, 2);
                frame->findOrCreateSequenceItem(DCM_PlanePositionSequence, item, 0);
                item->putAndInsertString(DCM_ImagePositionPatient,
                                         ("10\\-20\\" + std::to_string(2.5 * (slice - 1))).c_str());
            }
        }
        const std::string name = uidRoot + ".dcm";
        if (!Save(file, name))
            return nullptr;
        return ImportFiles({raw.File(name)});
    }

private:
    static void PutIdentity(DcmItem& data, const std::string& uidRoot, int instance)
    {
        data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.2");
        data.putAndInsertString(DCM_SOPInstanceUID, (uidRoot + ".1." + std::to_string(instance)).c_str());
        data.putAndInsertString(DCM_StudyInstanceUID, (uidRoot + ".2").c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (uidRoot + ".3").c_str());
        data.putAndInsertString(DCM_FrameOfReferenceUID, (uidRoot + ".4").c_str());
        data.putAndInsertString(DCM_Modality, "CT");
        data.putAndInsertString(DCM_PatientID, ("selection-" + uidRoot).c_str());
        data.putAndInsertString(DCM_ImageType, "ORIGINAL\\PRIMARY\\AXIAL");
    }

    // A 4 x 4 pixel module; with `fill` pixel data of value 100 (grey) or (10, 20, 30) (colour).
    static void PutPixelModule(DcmItem& data, int samples, int bits, int frames, bool fill = true)
    {
        data.putAndInsertUint16(DCM_Rows, 4);
        data.putAndInsertUint16(DCM_Columns, 4);
        data.putAndInsertUint16(DCM_SamplesPerPixel, static_cast<Uint16>(samples));
        data.putAndInsertString(DCM_PhotometricInterpretation, samples == 3 ? "RGB" : "MONOCHROME2");
        if (samples == 3)
            data.putAndInsertUint16(DCM_PlanarConfiguration, 0);
        data.putAndInsertUint16(DCM_BitsAllocated, static_cast<Uint16>(bits));
        data.putAndInsertUint16(DCM_BitsStored, static_cast<Uint16>(bits));
        data.putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(bits - 1));
        data.putAndInsertUint16(DCM_PixelRepresentation, 0);
        if (!fill)
            return;
        const std::size_t count = static_cast<std::size_t>(16 * samples * frames);
        if (bits == 8) {
            std::vector<Uint8> pixels(count);
            for (std::size_t i = 0; i < count; ++i)
                pixels[i] = static_cast<Uint8>(samples == 3 ? 10 * (i % 3 + 1) : 100);
            data.putAndInsertUint8Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(count));
        } else {
            std::vector<Uint16> pixels(count, 100);
            data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(count));
        }
    }

    bool Save(DcmFileFormat& file, const std::string& name)
    {
        const OFCondition saved = file.saveFile(raw.File(name).c_str(), EXS_LittleEndianExplicit);
        EXPECT_TRUE(saved.good()) << name << ": " << saved.text();
        return saved.good();
    }
};

}

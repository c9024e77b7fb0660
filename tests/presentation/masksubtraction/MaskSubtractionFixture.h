#pragma once
// What the mask subtraction tests share: a ten-frame X-ray angiographic phantom written once per
// process with the DCMTK API and checked with dciodvfy, presentation states of it made with
// dcmpsmk and given their Mask Subtraction Sequence with the DCMTK API (the grayscale class as
// dcmpsmk writes it, or turned into the XA/XRF class), and images of the phantom with their
// frame source, each new, so that each sees a module act for the first time.
#include "objectmodel/Image.h"
#include "objectmodel/Slice_C.h"
#include "presentation/states/CPresentationStateDSA.h"
#include "tests/presentation/FreshImage.h"
#include "tests/presentation/annotationmodule/EditedPresentationStates.h"
#include "tests/studies/StudyTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace masksubtractiontest {

using studytest::ImagePtr;
using studytest::ObjectPtr;
using ModulePtr = utility::intrusive_ptr<presentation::CPresentationStateDSA>;

constexpr int kFrames = 10;
constexpr int kColumns = 16;
constexpr int kRows = 16;
// 12 of 16 bits stored: the subtraction's zero level is 1 << 11.
constexpr int kHighBit = 11;
constexpr int kZeroLevel = 1 << kHighBit;

// The stored value of a pixel of frame `frame` (1-based). The frames darken by 100 from one to
// the next, as contrast arriving would, so a later frame subtracted from an earlier one is
// positive; and the slope along the row grows with the frame, so the difference of two frames
// still varies along the row and tells which two frames were subtracted.
constexpr int PhantomValue(int frame, int x, int y)
{
    return 1500 - 100 * frame + frame * x + y;
}

// Where one Mask Subtraction item differs from nothing; an absent member writes no element.
struct MaskItemSpec {
    std::optional<std::string> operation;
    std::vector<Uint16> maskFrames;
    std::vector<Uint16> applicableFrames;
    std::vector<Float32> shift;
    std::optional<Sint16> tidOffset;
    std::vector<Uint16> averaging;
};

inline bool PutWords(DcmItem& item, const DcmTagKey& tag, const std::vector<Uint16>& values)
{
    return values.empty() || item.putAndInsertUint16Array(tag, values.data(), values.size()).good();
}

inline bool AddMaskItem(DcmItem& data, const MaskItemSpec& spec)
{
    DcmItem* item = editedstates::AppendItem(data, DCM_MaskSubtractionSequence);
    if (item == nullptr)
        return false;
    if (spec.operation && item->putAndInsertString(DCM_MaskOperation, spec.operation->c_str()).bad())
        return false;
    if (!spec.shift.empty() &&
        item->putAndInsertFloat32Array(DCM_MaskSubPixelShift, spec.shift.data(), spec.shift.size()).bad())
        return false;
    if (spec.tidOffset && item->putAndInsertSint16(DCM_TIDOffset, *spec.tidOffset).bad())
        return false;
    return PutWords(*item, DCM_MaskFrameNumbers, spec.maskFrames) &&
           PutWords(*item, DCM_ApplicableFrameRange, spec.applicableFrames) &&
           PutWords(*item, DCM_ContrastFrameAveraging, spec.averaging);
}

// The state's one referenced image (as dcmpsmk lists it), or null.
inline DcmItem* ReferencedImageItem(DcmDataset& data)
{
    DcmItem* series = editedstates::ItemOf(data, DCM_ReferencedSeriesSequence, 0);
    return series != nullptr ? editedstates::ItemOf(*series, DCM_ReferencedImageSequence, 0) : nullptr;
}

// What a state of the phantom is given.
struct StateSpec {
    std::vector<MaskItemSpec> items;
    // The XA/XRF class instead of dcmpsmk's grayscale one.
    bool xaXrf = false;
    // Referenced Frame Number of the state's image; empty: none, the state refers to every frame.
    std::string referencedFrames;
    // The SOP class written, when neither of the above.
    std::string sopClassUid;
};

inline editedstates::Edit EditFor(const StateSpec& spec)
{
    return [spec](DcmDataset& data) {
        // dcmpsmk lists every frame of the phantom; a state without frames of its own refers to
        // the whole image.
        DcmItem* image = ReferencedImageItem(data);
        if (image == nullptr)
            return false;
        if (spec.referencedFrames.empty())
            image->findAndDeleteElement(DCM_ReferencedFrameNumber);
        else if (image->putAndInsertString(DCM_ReferencedFrameNumber, spec.referencedFrames.c_str()).bad())
            return false;
        std::string sopClass = spec.sopClassUid;
        if (spec.xaXrf)
            sopClass = UID_XAXRFGrayscaleSoftcopyPresentationStateStorage;
        if (!sopClass.empty() && data.putAndInsertString(DCM_SOPClassUID, sopClass.c_str()).bad())
            return false;
        if (data.putAndInsertString(DCM_RecommendedViewingMode, "SUB").bad())
            return false;
        for (const MaskItemSpec& item : spec.items)
            if (!AddMaskItem(data, item))
                return false;
        return true;
    };
}

// The phantom, written once per process into the folder of the states, and its dciodvfy error
// lines.
class MaskSubtractionFiles {
public:
    static MaskSubtractionFiles& Get()
    {
        static MaskSubtractionFiles files;
        return files;
    }
    MaskSubtractionFiles(const MaskSubtractionFiles&) = delete;
    MaskSubtractionFiles& operator=(const MaskSubtractionFiles&) = delete;

    // A state of the phantom as `spec` makes it, checked (its problem empty when sound).
    // dcmpschk fails every grayscale state with a mask module for that alone, and dciodvfy knows
    // no XA/XRF state: an XA/XRF state must satisfy dcmpschk (which checks its header and its
    // values against the dictionary) while dciodvfy checks its twin of the grayscale class.
    // Beyond what the items are bound to bring, `verifierErrors` names the dciodvfy error lines
    // the edit is meant to add.
    editedstates::EditedState Make(const std::string& name, const StateSpec& spec,
                                   std::vector<std::string> verifierErrors = {})
    {
        if (!error.empty())
            return {"", "", error};
        std::vector<std::string> complaints;
        for (const MaskItemSpec& item : spec.items) {
            // The dictionary allows one averaging value; the module reads a list.
            if (item.averaging.size() > 1) {
                complaints = {"Value Multiplicity too large", "Affected VM", "Affected attribute",
                              "ContrastFrameAveraging"};
                verifierErrors.insert(verifierErrors.end(),
                                      {"Required by Dictionary) Element=<ContrastFrameAveraging>",
                                       "Value Multiplicity Type 1 Required Element=<ContrastFrameAveraging>",
                                       "Value Multiplicity Type 3 Optional Element=<ContrastFrameAveraging>"});
            }
            // dciodvfy wants the number of averaged frames in every item.
            if (item.averaging.empty())
                verifierErrors.emplace_back("Missing attribute Type 1 Required Element=<ContrastFrameAveraging>");
        }
        // A grayscale state holds one item, so the twin of an XA/XRF state with more says so.
        if (spec.items.size() > 1)
            verifierErrors.insert(verifierErrors.end(),
                                  {"Bad Sequence number of Items",
                                   "Value Multiplicity Type 1C Conditional Element=<MaskSubtractionSequence>"});
        if (!spec.xaXrf) {
            if (spec.sopClassUid.empty())
                complaints.push_back(kMaskUnsupported);
            return Written(name, spec, complaints, verifierErrors);
        }
        StateSpec twin = spec;
        twin.xaXrf = false;
        std::vector<std::string> twinComplaints = complaints;
        twinComplaints.push_back(kMaskUnsupported);
        if (const editedstates::EditedState checked =
                Written(name + "-grayscale", twin, twinComplaints, verifierErrors);
            !checked.problem.empty())
            return {"", "", "as a grayscale state: " + checked.problem};
        return Written(name, spec, complaints, {"Information Object Not found"});
    }

    static inline const std::string kMaskUnsupported = "mask module present in presentation state, but unsupported";

    std::string phantomPath;
    std::string phantomUid;
    std::string seriesUid;
    std::string studyUid;
    // dciodvfy's error lines of the phantom as first written.
    std::set<std::string> phantomErrors;
    // Empty when the phantom was written.
    std::string error;
    editedstates::StateFolder states{"masksubtraction"};

private:
    // dcmpsmk's state of the phantom edited as `spec` says, under a new SOP Instance UID, and
    // checked for what the checkers are meant to say of it.
    editedstates::EditedState Written(const std::string& name, const StateSpec& spec,
                                      const std::vector<std::string>& complaints,
                                      const std::vector<std::string>& verifierErrors)
    {
        return states.Make(name, phantomPath, EditFor(spec), {verifierErrors, complaints});
    }

    MaskSubtractionFiles()
    {
        phantomPath = states.PathOf("xa-phantom");
        error = WritePhantom();
        if (error.empty())
            phantomErrors = presentationstatetest::VerifierErrors(phantomPath);
    }

    std::string WritePhantom()
    {
        DcmFileFormat file;
        DcmDataset& data = *file.getDataset();
        char uid[100];
        phantomUid = dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT);
        seriesUid = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
        studyUid = dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT);
        const std::pair<DcmTagKey, const char*> texts[] = {
            {DCM_SOPClassUID, UID_XRayAngiographicImageStorage},
            {DCM_SOPInstanceUID, phantomUid.c_str()},
            {DCM_StudyInstanceUID, studyUid.c_str()},
            {DCM_SeriesInstanceUID, seriesUid.c_str()},
            {DCM_PatientName, "Phantom^Angiography"},
            {DCM_PatientID, "XA-PHANTOM"},
            {DCM_PatientBirthDate, ""},
            {DCM_PatientSex, ""},
            {DCM_StudyDate, "20270101"},
            {DCM_StudyTime, "120000"},
            {DCM_ReferringPhysicianName, ""},
            {DCM_StudyID, "1"},
            {DCM_AccessionNumber, ""},
            {DCM_Modality, "XA"},
            {DCM_Laterality, ""},
            {DCM_SeriesNumber, "1"},
            {DCM_Manufacturer, ""},
            {DCM_InstanceNumber, "1"},
            {DCM_PatientOrientation, ""},
            {DCM_ContentDate, "20270101"},
            {DCM_ContentTime, "120000"},
            {DCM_ImageType, "ORIGINAL\\PRIMARY\\SINGLE PLANE"},
            {DCM_PixelIntensityRelationship, "LIN"},
            {DCM_PhotometricInterpretation, "MONOCHROME2"},
            {DCM_NumberOfFrames, "10"},
            {DCM_FrameTime, "100"},
            {DCM_KVP, "70"},
            {DCM_Exposure, "10"},
            {DCM_ExposureTime, "100"},
            {DCM_XRayTubeCurrent, "100"},
            {DCM_RadiationSetting, "GR"},
            {DCM_PositionerMotion, "STATIC"},
            {DCM_PositionerPrimaryAngle, "0"},
            {DCM_PositionerSecondaryAngle, "0"},
            {DCM_LossyImageCompression, "00"},
        };
        for (const auto& [tag, value] : texts)
            if (data.putAndInsertString(tag, value).bad())
                return "cannot write " + std::string(DcmTag(tag).getTagName());
        const std::pair<DcmTagKey, Uint16> words[] = {
            {DCM_SamplesPerPixel, 1}, {DCM_Rows, kRows},       {DCM_Columns, kColumns},      {DCM_BitsAllocated, 16},
            {DCM_BitsStored, 12},     {DCM_HighBit, kHighBit}, {DCM_PixelRepresentation, 0},
        };
        for (const auto& [tag, value] : words)
            if (data.putAndInsertUint16(tag, value).bad())
                return "cannot write " + std::string(DcmTag(tag).getTagName());
        if (data.putAndInsertTagKey(DCM_FrameIncrementPointer, DCM_FrameTime).bad())
            return "cannot write the frame increment pointer";
        std::vector<Uint16> pixels;
        for (int frame = 1; frame <= kFrames; ++frame)
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < kColumns; ++x)
                    pixels.push_back(static_cast<Uint16>(PhantomValue(frame, x, y)));
        if (data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), pixels.size()).bad())
            return "cannot write the pixel data";
        if (const OFCondition saved = file.saveFile(phantomPath.c_str(), EXS_LittleEndianExplicit); saved.bad())
            return std::string("cannot write the phantom: ") + saved.text();
        return {};
    }
};

// A store holding the phantom, and images of it.
class MaskSubtractionScene : public ::testing::Test {
protected:
    MaskSubtractionScene() : files(MaskSubtractionFiles::Get()) {}

    // Every test stands on a phantom that dciodvfy finds sound, so that no error it reports of
    // a state can be the image's.
    void SetUp() override
    {
        ASSERT_EQ(files.error, "");
        ASSERT_TRUE(files.phantomErrors.empty()) << *files.phantomErrors.begin();
    }

    ObjectPtr Stored(const std::string& path)
    {
        const auto object = store.Raw().Add(path);
        EXPECT_TRUE(object) << path;
        return object ? ObjectPtr(object.get()) : nullptr;
    }

    // A new image of the whole phantom with its frame source, in no series.
    ImagePtr FreshImage()
    {
        if (!m_phantom)
            m_phantom = Stored(files.phantomPath);
        return presentationtest::FreshImage(m_phantom);
    }

    // The module of the state as the study's container makes it (item 0), before it is read.
    ModulePtr Module(const editedstates::EditedState& state, const std::string& sopClassUid,
                     std::vector<std::int32_t> referencedFrames = {})
    {
        EXPECT_EQ(state.problem, "");
        if (!state.problem.empty())
            return nullptr;
        const ObjectPtr object = Stored(state.path);
        if (!object)
            return nullptr;
        return ModulePtr(new presentation::CPresentationStateDSA(object, files.phantomUid, files.seriesUid, sopClassUid,
                                                                 std::move(referencedFrames), 0));
    }

    MaskSubtractionFiles& files;
    studytest::SampleStore store;

private:
    ObjectPtr m_phantom;
};

}

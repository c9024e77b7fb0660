#pragma once
// What the tests of a study's presentation states share: real presentation states made once per
// process with dcmpsmk from copies of pydicom's MR_small and CT_small (two MR images of one
// series, a four-frame copy of MR_small and a CT copy in the MR study), variants of them edited
// with the DCMTK API, each checked with dcmpschk and dciodvfy before a test uses it, and stand-in
// modules of every kind that record what was made of each object and applied to which image.
#include "objectmodel/Image.h"
#include "presentation/states/PresentationStatesContainer_C.h"
#include "tests/CommandOutput.h"
#include "tests/objectmodel/presentationstates/PresentationStateFiles.h"
#include "tests/presentation/PresentationTestSupport.h"
#include "tests/studies/StudyTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace studystatestest {

using studytest::ImagePtr;
using studytest::ObjectPtr;
using studytest::SeriesPtr;
using studytest::StudyPtr;

inline const std::string kRoot = "1.2.826.0.1.3680043.10.543.188.";
inline const std::string kImageA = kRoot + "1";
inline const std::string kImageB = kRoot + "2";
inline const std::string kFramesImage = kRoot + "3";
inline const std::string kCtImage = kRoot + "4";
inline const std::string kFramesSeries = kRoot + "30";
inline const std::string kCtSeries = kRoot + "40";
// The series of the Referenced Series Sequence item that the series variants add.
inline const std::string kSecondSeries = kRoot + "9";

// ------------------------------------------------------------------ the files

// One presentation state, checked when it was made.
struct StateFile {
    std::string path;
    std::string sopInstanceUid;
    // Empty when dcmpschk and dciodvfy found what the edit means and nothing else.
    std::string problem;
};

class FixtureFiles {
public:
    std::string mrStudyUid;
    std::string mrSeriesUid;
    std::map<std::string, std::string> images; // SOP Instance UID -> path
    std::map<std::string, StateFile> states;   // name -> file
    // Empty when every file was made.
    std::string error;

    const StateFile& State(const std::string& name) const { return states.at(name); }

    static const FixtureFiles& Get()
    {
        static const FixtureFiles files;
        return files;
    }

    FixtureFiles(const FixtureFiles&) = delete;
    FixtureFiles& operator=(const FixtureFiles&) = delete;
    ~FixtureFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    using Edit = std::function<bool(DcmDataset&)>;
    // A variant of `origin`: `edit` on a copy under a new SOP Instance UID. `faults`: the texts
    // of the dciodvfy error lines the edit is meant to add; `rejection`: the text of the one
    // complaint dcmpschk is meant to have about it (none: it passes).
    struct Variant {
        std::string name;
        std::string origin;
        Edit edit;
        std::vector<std::string> faults;
        std::string rejection;
    };

    FixtureFiles() : m_folder(std::filesystem::temp_directory_path() / ("studystates-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder);
        if (!MakeImages() || !MakeStates())
            return;
        for (const Variant& variant : Variants())
            if (!MakeVariant(variant))
                return;
    }

    std::string PathOf(const std::string& name) const { return (m_folder / (name + ".dcm")).string(); }

    static std::string Text(DcmItem& item, const DcmTagKey& tag)
    {
        OFString value;
        item.findAndGetOFString(tag, value);
        return value.c_str();
    }

    static void SetInstanceUid(DcmFileFormat& file, const std::string& uid)
    {
        file.getDataset()->putAndInsertString(DCM_SOPInstanceUID, uid.c_str());
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, uid.c_str());
    }

    bool Fail(const std::string& what)
    {
        error = what;
        return false;
    }

    bool WriteImage(const std::string& sample, const std::string& uid, const Edit& edit)
    {
        DcmFileFormat file;
        if (file.loadFile((studytest::kPydicom + sample).c_str()).bad() || file.loadAllDataIntoMemory().bad())
            return Fail("cannot read " + sample);
        SetInstanceUid(file, uid);
        if (edit && !edit(*file.getDataset()))
            return Fail("cannot edit the copy " + uid);
        const std::string path = PathOf("image-" + uid);
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
            return Fail("cannot write " + path);
        images[uid] = path;
        return true;
    }

    // The copy is as sound as the pydicom file it was made from: dciodvfy finds no error in it
    // that it does not find in the original.
    bool CheckImage(const std::string& uid, const std::string& sample)
    {
        const std::set<std::string> before = presentationstatetest::VerifierErrors(studytest::kPydicom + sample);
        for (const std::string& error : presentationstatetest::VerifierErrors(images.at(uid)))
            if (!before.contains(error))
                return Fail(std::string("dciodvfy on the copy ").append(uid).append(": ").append(error));
        return true;
    }

    bool MakeImages()
    {
        DcmFileFormat mr;
        if (mr.loadFile((studytest::kPydicom + "MR_small.dcm").c_str()).bad())
            return Fail("cannot read MR_small");
        mrStudyUid = Text(*mr.getDataset(), DCM_StudyInstanceUID);
        mrSeriesUid = Text(*mr.getDataset(), DCM_SeriesInstanceUID);
        const auto numbered = [](int number) {
            return [number](DcmDataset& data) {
                return data.putAndInsertString(DCM_InstanceNumber, std::to_string(number).c_str()).good();
            };
        };
        // Four frames of the one MR frame, under a multi-frame class, so that references to its
        // frames are valid references. The class asks for what a secondary capture carries (its
        // conversion, frame timing, annotation and rescale attributes) and for unsigned pixels:
        // MR_small's values are 0 to 4000, which read the same either way.
        const auto fourFrames = [this](DcmDataset& data) {
            const Uint16* pixels = nullptr;
            unsigned long count = 0;
            if (data.findAndGetUint16Array(DCM_PixelData, pixels, &count).bad())
                return false;
            std::vector<Uint16> frames;
            for (int i = 0; i < 4; ++i)
                frames.insert(frames.end(), pixels, pixels + count);
            return data.putAndInsertUint16Array(DCM_PixelData, frames.data(), frames.size()).good() &&
                   data.putAndInsertString(DCM_NumberOfFrames, "4").good() &&
                   data.putAndInsertTagKey(DCM_FrameIncrementPointer, DCM_FrameTime).good() &&
                   data.putAndInsertString(DCM_FrameTime, "100").good() &&
                   data.putAndInsertString(DCM_ConversionType, "WSD").good() &&
                   data.putAndInsertString(DCM_PatientOrientation, "").good() &&
                   data.putAndInsertString(DCM_BurnedInAnnotation, "NO").good() &&
                   data.putAndInsertString(DCM_PresentationLUTShape, "IDENTITY").good() &&
                   data.putAndInsertString(DCM_RescaleIntercept, "0").good() &&
                   data.putAndInsertString(DCM_RescaleSlope, "1").good() &&
                   data.putAndInsertString(DCM_RescaleType, "US").good() &&
                   data.putAndInsertUint16(DCM_PixelRepresentation, 0).good() &&
                   data.findAndDeleteElement(DCM_SmallestImagePixelValue).good() &&
                   data.findAndDeleteElement(DCM_LargestImagePixelValue).good() &&
                   data.putAndInsertString(DCM_SOPClassUID, UID_MultiframeGrayscaleWordSecondaryCaptureImageStorage)
                       .good() &&
                   data.putAndInsertString(DCM_SeriesInstanceUID, kFramesSeries.c_str()).good() &&
                   data.putAndInsertString(DCM_StudyInstanceUID, mrStudyUid.c_str()).good();
        };
        const auto ctInMrStudy = [this](DcmDataset& data) {
            return data.putAndInsertString(DCM_StudyInstanceUID, mrStudyUid.c_str()).good() &&
                   data.putAndInsertString(DCM_SeriesInstanceUID, kCtSeries.c_str()).good();
        };
        if (!WriteImage("MR_small.dcm", kImageA, numbered(1)) || !WriteImage("MR_small.dcm", kImageB, numbered(2)) ||
            !WriteImage("MR_small.dcm", kFramesImage, fourFrames) || !WriteImage("CT_small.dcm", kCtImage, ctInMrStudy))
            return false;
        // The meta header names the object's class too.
        DcmFileFormat frames;
        const std::string framesPath = images[kFramesImage];
        if (frames.loadFile(framesPath.c_str()).bad() || frames.loadAllDataIntoMemory().bad())
            return Fail("cannot read back the four-frame copy");
        frames.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPClassUID,
                                                 UID_MultiframeGrayscaleWordSecondaryCaptureImageStorage);
        if (frames.saveFile(framesPath.c_str(), EXS_LittleEndianExplicit).bad())
            return Fail("cannot rewrite the four-frame copy");
        return CheckImage(kImageA, "MR_small.dcm") && CheckImage(kImageB, "MR_small.dcm") &&
               CheckImage(kFramesImage, "MR_small.dcm") && CheckImage(kCtImage, "CT_small.dcm");
    }

    // dcmpsmk's presentation states: of both MR images, of the four-frame copy, of the CT copy.
    bool MakeStates()
    {
        const std::map<std::string, std::vector<std::string>> made = {
            {"mr", {kImageA, kImageB}}, {"frames", {kFramesImage}}, {"ct", {kCtImage}}};
        for (const auto& [name, uids] : made) {
            std::string command = "dcmpsmk -q";
            for (const std::string& uid : uids)
                command += " '" + images[uid] + "'";
            const std::string path = PathOf("state-" + name);
            command.append(" '").append(path).append("' 2>&1");
            const std::string output = qvtest::CommandOutput(command);
            DcmFileFormat file;
            if (!std::filesystem::exists(path) || file.loadFile(path.c_str()).bad())
                return Fail(std::string("dcmpsmk made no presentation state of ").append(name).append(": ").append(output));
            StateFile& state = states[name];
            state.path = path;
            state.sopInstanceUid = Text(*file.getDataset(), DCM_SOPInstanceUID);
            state.problem = Check(path, path, {}, {});
        }
        return true;
    }

    static DcmItem* ItemOf(DcmItem& item, const DcmTagKey& sequence, unsigned long index)
    {
        DcmItem* found = nullptr;
        return item.findAndGetSequenceItem(sequence, found, static_cast<int>(index)).good() ? found : nullptr;
    }

    // The first Referenced Image Sequence item of the first Softcopy VOI LUT item.
    static DcmItem* FirstVoiImage(DcmDataset& data)
    {
        DcmItem* voi = ItemOf(data, DCM_SoftcopyVOILUTSequence, 0);
        return voi != nullptr ? ItemOf(*voi, DCM_ReferencedImageSequence, 0) : nullptr;
    }

    static Edit FrameNumbers(const std::string& value)
    {
        return [value](DcmDataset& data) {
            DcmItem* image = FirstVoiImage(data);
            return image != nullptr && image->putAndInsertString(DCM_ReferencedFrameNumber, value.c_str()).good();
        };
    }

    // A Referenced Series Sequence item of another series that lists image A, appended or first.
    static Edit SecondSeriesItem(bool first)
    {
        return [first](DcmDataset& data) {
            DcmSequenceOfItems* series = nullptr;
            if (data.findAndGetSequence(DCM_ReferencedSeriesSequence, series).bad() || series == nullptr)
                return false;
            auto* item = new DcmItem();
            item->putAndInsertString(DCM_SeriesInstanceUID, kSecondSeries.c_str());
            DcmItem* image = nullptr;
            if (item->findOrCreateSequenceItem(DCM_ReferencedImageSequence, image, 0).bad()) {
                delete item;
                return false;
            }
            image->putAndInsertString(DCM_ReferencedSOPClassUID, UID_MRImageStorage);
            image->putAndInsertString(DCM_ReferencedSOPInstanceUID, kImageA.c_str());
            return (first ? series->insert(item, 0, OFTrue) : series->append(item)).good();
        };
    }

    static std::vector<Variant> Variants()
    {
        const Edit voiForAll = [](DcmDataset& data) {
            DcmItem* voi = ItemOf(data, DCM_SoftcopyVOILUTSequence, 0);
            return voi != nullptr && voi->findAndDeleteElement(DCM_ReferencedImageSequence).good();
        };
        // Image B stays in the module sequences but leaves the Referenced Series Sequence.
        const Edit withoutB = [](DcmDataset& data) {
            DcmItem* series = ItemOf(data, DCM_ReferencedSeriesSequence, 0);
            DcmSequenceOfItems* images = nullptr;
            if (series == nullptr || series->findAndGetSequence(DCM_ReferencedImageSequence, images).bad())
                return false;
            for (unsigned long i = 0; i < images->card(); ++i) {
                if (Text(*images->getItem(i), DCM_ReferencedSOPInstanceUID) == kImageB) {
                    delete images->remove(i);
                    return true;
                }
            }
            return false;
        };
        const Edit rotation = [](DcmDataset& data) { return data.putAndInsertUint16(DCM_ImageRotation, 0).good(); };
        const Edit rotationAndFlip = [rotation](DcmDataset& data) {
            return rotation(data) && data.putAndInsertString(DCM_ImageHorizontalFlip, "N").good();
        };
        // One mask item, for a subtraction of every referenced image.
        const Edit mask = [](DcmDataset& data) {
            DcmItem* item = nullptr;
            return data.findOrCreateSequenceItem(DCM_MaskSubtractionSequence, item, 0).good() &&
                   item->putAndInsertString(DCM_MaskOperation, "AVG_SUB").good() &&
                   item->putAndInsertString(DCM_MaskFrameNumbers, "1").good() &&
                   item->putAndInsertString(DCM_ContrastFrameAveraging, "1").good() &&
                   data.putAndInsertString(DCM_RecommendedViewingMode, "SUB").good();
        };
        // The mask item lists image A, as no mask item does in the standard attributes (dciodvfy
        // warns of an extension and reports no error): the module does not read it.
        const Edit maskListingA = [mask](DcmDataset& data) {
            DcmItem* item = nullptr;
            DcmItem* image = nullptr;
            return mask(data) && data.findAndGetSequenceItem(DCM_MaskSubtractionSequence, item, 0).good() &&
                   item->findOrCreateSequenceItem(DCM_ReferencedImageSequence, image, 0).good() &&
                   image->putAndInsertString(DCM_ReferencedSOPClassUID, UID_MRImageStorage).good() &&
                   image->putAndInsertString(DCM_ReferencedSOPInstanceUID, kImageA.c_str()).good();
        };
        const Edit shutter = [](DcmDataset& data) {
            return data.putAndInsertString(DCM_ShutterShape, "RECTANGULAR").good() &&
                   data.putAndInsertString(DCM_ShutterLeftVerticalEdge, "1").good() &&
                   data.putAndInsertString(DCM_ShutterRightVerticalEdge, "32").good() &&
                   data.putAndInsertString(DCM_ShutterUpperHorizontalEdge, "1").good() &&
                   data.putAndInsertString(DCM_ShutterLowerHorizontalEdge, "32").good() &&
                   data.putAndInsertUint16(DCM_ShutterPresentationValue, 0).good();
        };
        // A text on image A in a layer of its own.
        const Edit graphic = [](DcmDataset& data) {
            DcmItem* layer = nullptr;
            DcmItem* annotation = nullptr;
            DcmItem* image = nullptr;
            DcmItem* text = nullptr;
            return data.findOrCreateSequenceItem(DCM_GraphicLayerSequence, layer, 0).good() &&
                   layer->putAndInsertString(DCM_GraphicLayer, "MARKS").good() &&
                   layer->putAndInsertString(DCM_GraphicLayerOrder, "1").good() &&
                   data.findOrCreateSequenceItem(DCM_GraphicAnnotationSequence, annotation, 0).good() &&
                   annotation->putAndInsertString(DCM_GraphicLayer, "MARKS").good() &&
                   annotation->findOrCreateSequenceItem(DCM_ReferencedImageSequence, image, 0).good() &&
                   image->putAndInsertString(DCM_ReferencedSOPClassUID, UID_MRImageStorage).good() &&
                   image->putAndInsertString(DCM_ReferencedSOPInstanceUID, kImageA.c_str()).good() &&
                   annotation->findOrCreateSequenceItem(DCM_TextObjectSequence, text, 0).good() &&
                   text->putAndInsertString(DCM_UnformattedTextValue, "Mark").good() &&
                   text->putAndInsertString(DCM_BoundingBoxAnnotationUnits, "PIXEL").good() &&
                   text->putAndInsertString(DCM_BoundingBoxTopLeftHandCorner, "2\\2").good() &&
                   text->putAndInsertString(DCM_BoundingBoxBottomRightHandCorner, "20\\10").good() &&
                   text->putAndInsertString(DCM_BoundingBoxTextHorizontalJustification, "LEFT").good();
        };
        return {
            {"voi-for-all", "mr", voiForAll, {}},
            {"without-b", "mr", withoutB, {}},
            {"frames-1-3", "frames", FrameNumbers("1\\3"), {}},
            {"frames-0", "frames", FrameNumbers("0"), {"Value is zero"}},
            {"frames-wide",
             "frames",
             FrameNumbers("1\\4294967298\\3"),
             {"Range invalid for this VR", "invalid data values"},
             "ReferencedFrameNumber (0008,1160)"},
            {"rotation-only",
             "mr",
             rotation,
             {"<ImageHorizontalFlip>"},
             "imageRotation present but imageHorizontalFlip absent"},
            {"rotation-and-flip", "mr", rotationAndFlip, {}},
            {"series-appended", "mr", SecondSeriesItem(false), {}},
            {"series-first", "mr", SecondSeriesItem(true), {}},
            // A sound mask module that DCMTK's checker does not take.
            {"mask", "mr", mask, {}, "mask module present in presentation state, but unsupported"},
            {"mask-listing-a", "mr", maskListingA, {}, "mask module present in presentation state, but unsupported"},
            {"shutter", "mr", shutter, {}},
            {"graphic", "mr", graphic, {}},
        };
    }

    bool MakeVariant(const Variant& variant)
    {
        const StateFile& origin = states.at(variant.origin);
        DcmFileFormat file;
        if (file.loadFile(origin.path.c_str()).bad() || file.loadAllDataIntoMemory().bad())
            return Fail("cannot read " + origin.path);
        if (!variant.edit(*file.getDataset()))
            return Fail("cannot make the variant " + variant.name);
        StateFile& state = states[variant.name];
        state.sopInstanceUid = kRoot + "5." + std::to_string(states.size());
        SetInstanceUid(file, state.sopInstanceUid);
        state.path = PathOf("state-" + variant.name);
        if (file.saveFile(state.path.c_str(), EXS_LittleEndianExplicit).bad())
            return Fail("cannot write " + state.path);
        state.problem = Check(state.path, origin.path, variant.faults, variant.rejection);
        return true;
    }

    // dcmpschk passes the object, or (`rejection` not empty) fails it for `rejection` alone;
    // dciodvfy's error lines beyond those of `origin` are each one of `faults`, and each of
    // `faults` is among them.
    static std::string Check(const std::string& path, const std::string& origin, const std::vector<std::string>& faults,
                             const std::string& rejection)
    {
        const std::vector<std::string> complaints =
            rejection.empty() ? std::vector<std::string>{} : std::vector<std::string>{rejection};
        if (const std::string report = presentationstatetest::ComplaintsProblem(path, complaints); !report.empty())
            return "dcmpschk: " + report;
        return presentationstatetest::VerifierProblem(path, origin, faults);
    }

    std::filesystem::path m_folder;
};

// ------------------------------------------------------------------ stand-in modules

// One module a stand-in maker made and that read itself.
struct MadeModule {
    std::int32_t kind = 0;
    std::string image;
    std::string series;
    std::vector<std::int32_t> frames;
    std::int32_t itemIndex = -1;

    friend bool operator==(const MadeModule&, const MadeModule&) = default;
    friend std::ostream& operator<<(std::ostream& out, const MadeModule& made)
    {
        out << "{kind " << made.kind << ", " << made.image << " of " << made.series << ", frames [";
        for (std::int32_t frame : made.frames)
            out << ' ' << frame;
        return out << " ], item " << made.itemIndex << "}";
    }
};

class Journal {
public:
    struct Made {
        MadeModule module;
        std::string sopClassUid;
        const LocalStudies::IDicomObject* object = nullptr;
    };

    void RecordMade(Made made)
    {
        std::lock_guard guard(m_lock);
        m_made.push_back(std::move(made));
    }
    void RecordApplied(std::int32_t kind, const ImagePtr& image)
    {
        std::lock_guard guard(m_lock);
        m_applied.emplace_back(kind, image);
    }

    // The modules of `object` (all objects when null), of `kind` (every kind when 0), in order.
    std::vector<MadeModule> MadeOf(const ObjectPtr& object, std::int32_t kind = 0)
    {
        std::lock_guard guard(m_lock);
        std::vector<MadeModule> found;
        for (const Made& made : m_made)
            if ((object == nullptr || made.object == object.get()) && (kind == 0 || made.module.kind == kind))
                found.push_back(made.module);
        return found;
    }
    void Clear()
    {
        std::lock_guard guard(m_lock);
        m_made.clear();
        m_applied.clear();
    }
    std::vector<Made> AllMade()
    {
        std::lock_guard guard(m_lock);
        return m_made;
    }
    // The kinds applied to the image, in order. The journal keeps the images it names, so that
    // no later image can take the address of one recorded here.
    std::vector<std::int32_t> AppliedTo(const odm::Image* image)
    {
        std::lock_guard guard(m_lock);
        std::vector<std::int32_t> kinds;
        for (const auto& [kind, applied] : m_applied)
            if (applied.get() == image)
                kinds.push_back(kind);
        return kinds;
    }

private:
    std::mutex m_lock;
    std::vector<Made> m_made;
    std::vector<std::pair<std::int32_t, ImagePtr>> m_applied;
};

using presentationtest::OverlayStandIn;
using presentationtest::RotationStandIn;
using presentationtest::ShutterStandIn;
using presentationtest::WindowLevelStandIn;

// A stand-in records its reading and its applying in the journal, and queues the image under
// `queuedKind` (none when negative) when it applies.
inline presentationtest::ModuleHooks JournalHooks(Journal& journal, std::int32_t queuedKind)
{
    presentationtest::ModuleHooks hooks;
    hooks.read = [&journal](const PresentationState_C& module) {
        journal.RecordMade({{module.GetKind(), module.GetReferencedImageUID(), module.GetReferencedSeriesUID(),
                             module.GetReferencedFrames(), module.GetItemIndex()},
                            module.GetSOPClassUID(),
                            module.GetObject().get()});
    };
    hooks.applied = [&journal](const PresentationState_C& module, const ImagePtr& image) {
        journal.RecordApplied(module.GetKind(), image);
    };
    hooks.queuedKind = queuedKind;
    return hooks;
}

template <class Base>
using Recorded = presentationtest::StandInModule<Base>;

using Arguments = PresentationStatesContainer_C::ModuleArguments;

template <class Base>
PresentationStatesContainer_C::ModuleMaker KindMaker(Journal& journal, std::int32_t queuedKind)
{
    return [&journal, queuedKind](Arguments a) -> PresentationStatesContainer_C::StatePtr {
        return PresentationStatesContainer_C::StatePtr(new Recorded<Base>(
            JournalHooks(journal, queuedKind), std::move(a.object), std::move(a.referencedImageUid),
            std::move(a.referencedSeriesUid), std::move(a.sopClassUid), std::move(a.frames), a.itemIndex));
    };
}

// Displayed area, mask subtraction and graphic annotations have no kind class here: the base
// with their kind stands in.
inline PresentationStatesContainer_C::ModuleMaker PlainMaker(Journal& journal, std::int32_t kind)
{
    return [&journal, kind](Arguments a) -> PresentationStatesContainer_C::StatePtr {
        return PresentationStatesContainer_C::StatePtr(new Recorded<PresentationState_C>(
            JournalHooks(journal, -1), kind, std::move(a.object), std::move(a.referencedImageUid),
            std::move(a.referencedSeriesUid), std::move(a.sopClassUid), std::move(a.frames), a.itemIndex));
    };
}

// Registers the stand-ins for the four sequences and the three key lists; drops every maker
// when it ends.
class StandInMakers {
public:
    explicit StandInMakers(Journal& journal)
    {
        using Container = PresentationStatesContainer_C;
        Container::RegisterModuleMaker(DCM_SoftcopyVOILUTSequence, KindMaker<WindowLevelStandIn>(journal, 3));
        Container::RegisterModuleMaker(DCM_DisplayedAreaSelectionSequence,
                                       PlainMaker(journal, PresentationState_C::kKindDisplayedArea));
        Container::RegisterModuleMaker(DCM_MaskSubtractionSequence,
                                       PlainMaker(journal, PresentationState_C::kKindMaskSubtraction));
        Container::RegisterModuleMaker(DCM_GraphicAnnotationSequence,
                                       PlainMaker(journal, PresentationState_C::kKindGraphicAnnotations));
        Container::RegisterModuleMaker(std::vector<DcmTagKey>{DCM_ImageRotation, DCM_ImageHorizontalFlip},
                                       KindMaker<RotationStandIn>(journal, 2));
        Container::RegisterModuleMaker(std::vector<DcmTagKey>{DCM_OverlayRows}, KindMaker<OverlayStandIn>(journal, 1));
        Container::RegisterModuleMaker(std::vector<DcmTagKey>{DCM_ShutterShape}, KindMaker<ShutterStandIn>(journal, 0));
    }
    ~StandInMakers() { PresentationStatesContainer_C::ClearModuleMakers(); }
    StandInMakers(const StandInMakers&) = delete;
    StandInMakers& operator=(const StandInMakers&) = delete;
};

// ------------------------------------------------------------------ the scene

// A temporary local store holding the fixture files it is asked for, and the MR study with the
// images of those files in their series.
class StudyStatesScene : public ::testing::Test {
protected:
    StudyStatesScene() : files(FixtureFiles::Get()) {}
    // The images the journal keeps go before the store that filed their objects.
    ~StudyStatesScene() override { journal.Clear(); }

    void SetUp() override { ASSERT_EQ(files.error, ""); }

    // The presentation state filed in the store (once per test); null (and a failure) when it is
    // not a sound fixture or the store refuses it.
    ObjectPtr StoreState(const std::string& name)
    {
        if (const auto stored = m_states.find(name); stored != m_states.end())
            return stored->second;
        const auto found = files.states.find(name);
        if (found == files.states.end()) {
            ADD_FAILURE() << "no fixture " << name;
            return nullptr;
        }
        EXPECT_EQ(found->second.problem, "") << name;
        if (!found->second.problem.empty())
            return nullptr;
        return m_states[name] = Stored(found->second.path);
    }

    ObjectPtr Stored(const std::string& path)
    {
        const auto object = store.Raw().Add(path);
        EXPECT_TRUE(object) << path;
        return object ? ObjectPtr(object.get()) : nullptr;
    }

    // The image of the fixture image `uid` in the study (made on first use), in a series of its
    // own series UID.
    ImagePtr Image(const std::string& uid, std::int32_t frame = -1)
    {
        if (!study)
            study = closer.Keep(Study_C::Create(studytest::MakeRecord(files.mrStudyUid), false));
        const ObjectPtr object = Stored(files.images.at(uid));
        if (!object)
            return nullptr;
        const std::string seriesUid = object->GetSeriesInstanceUID();
        SeriesPtr& series = m_series[seriesUid];
        if (!series)
            series = studytest::SampleStore::MakeSeries(study, seriesUid);
        return studytest::SampleStore::AddImage(series, object, frame);
    }

    const FixtureFiles& files;
    Journal journal;
    StandInMakers makers{journal};
    studytest::SampleStore store;
    studytest::StudyCloser closer;
    StudyPtr study;

private:
    std::map<std::string, SeriesPtr> m_series;
    std::map<std::string, ObjectPtr> m_states;
};

}

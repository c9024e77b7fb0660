#pragma once
// What the window/level tests share: presentation states made once per process with dcmpsmk
// from pydicom's MR_small and CT_small, variants of them whose Softcopy VOI LUT item is edited
// with the DCMTK API (windows, explanations, VOI LUT items), each checked with dcmpschk and
// dciodvfy before a test uses it; and a scene with a temporary local store holding the two
// pydicom images and the states a test asks for.
#include "objectmodel/Image.h"
#include "objectmodel/PresentationState_C.h"
#include "objectmodel/Slice_C.h"
#include "presentation/states/CPresentationStateWL.h"
#include "tests/CommandOutput.h"
#include "tests/objectmodel/presentationstates/PresentationStateFiles.h"
#include "tests/presentation/FreshImage.h"
#include "tests/presentation/QueueRecorder.h"
#include "tests/studies/StudyTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace windowleveltest {

using studytest::ImagePtr;
using studytest::ObjectPtr;
using ModulePtr = utility::intrusive_ptr<presentation::CPresentationStateWL>;

inline const std::string kMrSmall = "MR_small.dcm";
inline const std::string kCtSmall = "CT_small.dcm";

// One presentation state, checked when it was made.
struct StateFile {
    std::string path;
    std::string sopInstanceUid;
    // Empty when dcmpschk and dciodvfy found what the edit means and nothing else.
    std::string problem;
};

// One VOI LUT item as a variant writes it.
struct LutSpec {
    std::string explanation;
    std::vector<std::int32_t> descriptor;
    // The descriptor as signed words (SS), else unsigned (US).
    bool signedDescriptor = false;
    std::vector<Uint16> data;
};

// `count` words rising evenly from 0 to 65535: no run of equal values at either end, which a
// table would trim, and the whole range of 16 bits per entry.
inline std::vector<Uint16> Ramp(std::size_t count)
{
    std::vector<Uint16> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = static_cast<Uint16>(i * 65535 / (count - 1));
    return values;
}

class WindowLevelFiles {
public:
    std::map<std::string, StateFile> states;      // name -> file
    std::map<std::string, std::string> imageUids; // pydicom file name -> SOP Instance UID
    // Empty when every file was made.
    std::string error;

    const StateFile& State(const std::string& name) const { return states.at(name); }

    static const WindowLevelFiles& Get()
    {
        static const WindowLevelFiles files;
        return files;
    }

    WindowLevelFiles(const WindowLevelFiles&) = delete;
    WindowLevelFiles& operator=(const WindowLevelFiles&) = delete;
    ~WindowLevelFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    using Edit = std::function<bool(DcmItem& softcopy)>;
    // A variant of the state of `origin`: `edit` on its Softcopy VOI LUT item (made when the
    // state has none) under a new SOP Instance UID. `faults`: texts of the dciodvfy error lines
    // the edit is meant to add; `complaints`: texts of the warnings dcmpschk is meant to fail it
    // for (none: it passes).
    struct Variant {
        std::string name;
        std::string origin;
        Edit edit;
        std::vector<std::string> faults;
        std::vector<std::string> complaints;
    };

    WindowLevelFiles()
        : m_folder(std::filesystem::temp_directory_path() / ("windowlevel-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder);
        for (const std::string& image : {kMrSmall, kCtSmall})
            if (!MakeState(image))
                return;
        for (const Variant& variant : Variants())
            if (!MakeVariant(variant))
                return;
    }

    std::string PathOf(const std::string& name) const { return (m_folder / (name + ".dcm")).string(); }

    bool Fail(const std::string& what)
    {
        error = what;
        return false;
    }

    static std::string Text(DcmItem& item, const DcmTagKey& tag)
    {
        OFString value;
        item.findAndGetOFString(tag, value);
        return value.c_str();
    }

    // dcmpsmk's presentation state of the pydicom file, named after it.
    bool MakeState(const std::string& image)
    {
        DcmFileFormat source;
        if (source.loadFile((studytest::kPydicom + image).c_str()).bad())
            return Fail("cannot read " + image);
        imageUids[image] = Text(*source.getDataset(), DCM_SOPInstanceUID);
        const std::string path = PathOf(image);
        const std::string output =
            qvtest::CommandOutput("dcmpsmk -q '" + studytest::kPydicom + image + "' '" + path + "' 2>&1");
        DcmFileFormat file;
        if (!std::filesystem::exists(path) || file.loadFile(path.c_str()).bad())
            return Fail("dcmpsmk made no presentation state of " + image + ": " + output);
        StateFile& state = states[image];
        state.path = path;
        state.sopInstanceUid = Text(*file.getDataset(), DCM_SOPInstanceUID);
        state.problem = Check(path, path, {}, {});
        return true;
    }

    // The state's Softcopy VOI LUT item 0; dcmpsmk writes none for an image without a window
    // (CT_small), so it is made then, referring to the state's one image.
    static DcmItem* SoftcopyItem(DcmDataset& data)
    {
        DcmItem* softcopy = nullptr;
        if (data.findAndGetSequenceItem(DCM_SoftcopyVOILUTSequence, softcopy, 0).good())
            return softcopy;
        DcmItem* series = nullptr;
        DcmItem* listed = nullptr;
        DcmItem* image = nullptr;
        if (data.findAndGetSequenceItem(DCM_ReferencedSeriesSequence, series, 0).bad() ||
            series->findAndGetSequenceItem(DCM_ReferencedImageSequence, listed, 0).bad() ||
            data.findOrCreateSequenceItem(DCM_SoftcopyVOILUTSequence, softcopy, 0).bad() ||
            softcopy->findOrCreateSequenceItem(DCM_ReferencedImageSequence, image, 0).bad())
            return nullptr;
        image->putAndInsertString(DCM_ReferencedSOPClassUID, Text(*listed, DCM_ReferencedSOPClassUID).c_str());
        image->putAndInsertString(DCM_ReferencedSOPInstanceUID, Text(*listed, DCM_ReferencedSOPInstanceUID).c_str());
        return softcopy;
    }

    static Edit Windows(const std::string& widths, const std::string& centres, const std::string& explanation)
    {
        return [=](DcmItem& softcopy) {
            return softcopy.putAndInsertString(DCM_WindowWidth, widths.c_str()).good() &&
                   softcopy.putAndInsertString(DCM_WindowCenter, centres.c_str()).good() &&
                   (explanation.empty() ||
                    softcopy.putAndInsertString(DCM_WindowCenterWidthExplanation, explanation.c_str()).good());
        };
    }

    static bool AddLut(DcmItem& softcopy, const LutSpec& spec)
    {
        DcmItem* lut = nullptr;
        DcmSequenceOfItems* luts = nullptr;
        const unsigned long next =
            softcopy.findAndGetSequence(DCM_VOILUTSequence, luts).good() && luts != nullptr ? luts->card() : 0;
        if (softcopy.findOrCreateSequenceItem(DCM_VOILUTSequence, lut, static_cast<int>(next)).bad())
            return false;
        DcmElement* descriptor = nullptr;
        if (spec.signedDescriptor) {
            auto* element = new DcmSignedShort(DcmTag(DCM_LUTDescriptor, EVR_SS));
            std::vector<Sint16> values(spec.descriptor.begin(), spec.descriptor.end());
            element->putSint16Array(values.data(), values.size());
            descriptor = element;
        } else {
            auto* element = new DcmUnsignedShort(DcmTag(DCM_LUTDescriptor, EVR_US));
            std::vector<Uint16> values(spec.descriptor.begin(), spec.descriptor.end());
            element->putUint16Array(values.data(), values.size());
            descriptor = element;
        }
        auto* data = new DcmOtherByteOtherWord(DcmTag(DCM_LUTData, EVR_OW));
        data->putUint16Array(spec.data.data(), spec.data.size());
        return lut->insert(descriptor, true).good() && lut->insert(data, true).good() &&
               lut->putAndInsertString(DCM_LUTExplanation, spec.explanation.c_str()).good();
    }

    // The window dcmpsmk took from the image gives way to the LUTs.
    static Edit Luts(std::vector<LutSpec> specs, bool keepWindow = false)
    {
        return [specs = std::move(specs), keepWindow](DcmItem& softcopy) {
            if (!keepWindow) {
                softcopy.findAndDeleteElement(DCM_WindowWidth);
                softcopy.findAndDeleteElement(DCM_WindowCenter);
            }
            return std::all_of(specs.begin(), specs.end(), [&](const LutSpec& spec) { return AddLut(softcopy, spec); });
        };
    }

    static std::vector<Variant> Variants()
    {
        // A presentation state holds one window; the lists of several are what other objects
        // carry, and what the module reads all the same.
        const std::vector<std::string> windowLists{"VM != 1"};
        const Edit lutsAndWindow = [](DcmItem& softcopy) {
            return softcopy.putAndInsertString(DCM_WindowCenterWidthExplanation, "W").good() &&
                   Luts({{"L0", {256, 0, 16}, false, Ramp(256)}, {"L1", {512, 0, 16}, false, Ramp(512)}},
                        true)(softcopy);
        };
        return {
            // "300/800" as the toolkit's dumps order them: Window Center (0028,1050) before
            // Window Width (0028,1051).
            {"window-300-800", kMrSmall, Windows("800", "300", ""), {}, {}},
            {"brain-lung", kMrSmall, Windows("400\\1500", "40\\-600", "BRAIN\\LUNG"), {}, windowLists},
            {"two-widths-one-centre", kMrSmall, Windows("400\\1500", "40", ""), {}, windowLists},
            {"one-explanation", kMrSmall, Windows("400\\1500", "40\\-600", "BRAIN"), {}, windowLists},
            {"bad-windows",
             kMrSmall,
             Windows("0\\-20\\1e999\\300\\300\\400", "10\\20\\30\\1e999\\nan\\40",
                     "ZERO\\NEGATIVE\\HUGE\\HUGE CENTRE\\NAN CENTRE\\GOOD"),
             // "nan" is no decimal string.
             {"Value is zero", "Not permitted to be negative", "Not permitted to be < 1",
              "invalid data values for Value Representations", "<nan> - Character invalid for this VR"},
             windowLists},
            {"luts-and-window", kMrSmall, lutsAndWindow, {}, {"does not have exactly one item"}},
            {"descriptors",
             kMrSmall,
             Luts({{"TWO VALUES", {256, 0}, false, Ramp(256)}, {"GOOD", {256, 0, 16}, false, Ramp(256)}}),
             {"Value Multiplicity 2 (3 Required by Dictionary) Element=<LUTDescriptor>",
              "Bad attribute Value Multiplicity Type 1 Required Element=<LUTDescriptor>"},
             {"Value Multiplicity too small", "Affected VM", "Affected attribute", "LUTDescriptor",
              "does not have exactly one item"}},
            {"empty-item", kMrSmall, Luts({}), {}, {"neither VOI window nor LUT present"}},
            {"signed-descriptor", kCtSmall, Luts({{"SIGNED", {256, -1000, 16}, true, Ramp(256)}}), {}, {}},
            {"short-lut",
             kMrSmall,
             Luts({{"SHORT", {256, 0, 16}, false, Ramp(100)}}),
             {"LookupTableData has wrong length"},
             {}},
            // 8192 bytes: more than the store keeps in a data set, so the values stay in the file.
            {"long-lut", kMrSmall, Luts({{"LONG", {4096, 0, 16}, false, Ramp(4096)}}), {}, {}},
        };
    }

    bool MakeVariant(const Variant& variant)
    {
        const StateFile& origin = states.at(variant.origin);
        DcmFileFormat file;
        if (file.loadFile(origin.path.c_str()).bad() || file.loadAllDataIntoMemory().bad())
            return Fail("cannot read " + origin.path);
        DcmItem* softcopy = SoftcopyItem(*file.getDataset());
        if (softcopy == nullptr || !variant.edit(*softcopy))
            return Fail("cannot make the variant " + variant.name);
        StateFile& state = states[variant.name];
        state.sopInstanceUid = "1.2.826.0.1.3680043.10.543.190.1." + std::to_string(states.size());
        file.getDataset()->putAndInsertString(DCM_SOPInstanceUID, state.sopInstanceUid.c_str());
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, state.sopInstanceUid.c_str());
        state.path = PathOf(variant.name);
        if (file.saveFile(state.path.c_str(), EXS_LittleEndianExplicit).bad())
            return Fail("cannot write " + state.path);
        state.problem = Check(state.path, origin.path, variant.faults, variant.complaints);
        return true;
    }

    // dcmpschk fails the object for the complaints alone (passes it when there are none), and
    // dciodvfy's error lines beyond those of `origin` are each one of `faults`, and each of
    // `faults` is among them.
    static std::string Check(const std::string& path, const std::string& origin, const std::vector<std::string>& faults,
                             const std::vector<std::string>& complaints)
    {
        if (const std::string problem = presentationstatetest::ComplaintsProblem(path, complaints); !problem.empty())
            return "dcmpschk: " + problem;
        return presentationstatetest::VerifierProblem(path, origin, faults);
    }

    std::filesystem::path m_folder;
};

using presentationtest::QueueRecorder;

// A temporary local store with the two pydicom images, each in a study and series of its own,
// and the presentation states the test files there.
class WindowLevelScene : public ::testing::Test {
protected:
    WindowLevelScene() : files(WindowLevelFiles::Get()) {}

    void SetUp() override { ASSERT_EQ(files.error, ""); }

    // The state filed in the store (once per test); null (and a failure) when it is not a sound
    // fixture.
    ObjectPtr StoreState(const std::string& name)
    {
        if (const auto stored = m_states.find(name); stored != m_states.end())
            return stored->second;
        const StateFile& state = files.State(name);
        EXPECT_EQ(state.problem, "") << name;
        if (!state.problem.empty())
            return nullptr;
        return m_states[name] = Stored(state.path);
    }

    ObjectPtr Stored(const std::string& path)
    {
        const auto object = store.Raw().Add(path);
        EXPECT_TRUE(object) << path;
        return object ? ObjectPtr(object.get()) : nullptr;
    }

    // The image of the pydicom file (made on first use) with its frame source, in a study and
    // series of its own, showing the window over its stored values.
    ImagePtr Image(const std::string& file)
    {
        if (const auto made = m_images.find(file); made != m_images.end())
            return made->second;
        const ObjectPtr object = ImageObject(file);
        if (!object)
            return nullptr;
        const auto study = closer.Keep(Study_C::Create(studytest::MakeRecord(object->GetStudyInstanceUID()), false));
        const auto series = studytest::SampleStore::MakeSeries(study, object->GetSeriesInstanceUID());
        const ImagePtr image = studytest::SampleStore::AddImage(series, object);
        static_cast<Slice_C&>(*image).LoadWindowLevelPresets();
        return m_images[file] = image;
    }

    // The stored object of the pydicom file, filed on first use.
    ObjectPtr ImageObject(const std::string& file)
    {
        if (const auto stored = m_objects.find(file); stored != m_objects.end())
            return stored->second;
        return m_objects[file] = Stored(studytest::kPydicom + file);
    }

    // Another image of the pydicom file, with its frame source and in no series: each call a new
    // one, so that each sees the module act for the first time. Its own preset list holds the
    // window over its stored values, which it shows, as after its import.
    ImagePtr FreshImage(const std::string& file)
    {
        ImagePtr image = presentationtest::FreshImage(ImageObject(file));
        if (image)
            static_cast<Slice_C&>(*image).LoadWindowLevelPresets();
        return image;
    }

    // The module of the state for the image of `file`, as the study's container makes it for the
    // item `itemIndex`, before it is read.
    ModulePtr Module(const std::string& name, const std::string& file = kMrSmall, std::int32_t itemIndex = 0)
    {
        const ObjectPtr state = StoreState(name);
        if (!state)
            return nullptr;
        return ModulePtr(new presentation::CPresentationStateWL(
            state, files.imageUids.at(file), "", UID_GrayscaleSoftcopyPresentationStateStorage, {}, itemIndex));
    }

    // The module read, or null (and a failure) when it does not read.
    ModulePtr ReadModule(const std::string& name, const std::string& file = kMrSmall)
    {
        ModulePtr module = Module(name, file);
        if (module == nullptr)
            return nullptr;
        EXPECT_TRUE(module->Read()) << name;
        return module;
    }

    // The module's presets as it gives them to `image`.
    static std::vector<ImageData::WindowLevelPreset> PresetsOf(presentation::CPresentationStateWL& module,
                                                               const ImagePtr& image)
    {
        std::vector<ImageData::WindowLevelPreset> presets(module.GetPresetCount(image));
        for (std::uint32_t i = 0; i < presets.size(); ++i)
            EXPECT_TRUE(module.GetPreset(image, i, presets[i]));
        return presets;
    }

    const WindowLevelFiles& files;
    studytest::SampleStore store;
    studytest::StudyCloser closer;

private:
    std::map<std::string, ObjectPtr> m_states;
    std::map<std::string, ObjectPtr> m_objects;
    std::map<std::string, ImagePtr> m_images;
};

}

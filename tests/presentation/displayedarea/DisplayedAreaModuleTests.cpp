// The displayed area module over presentation states of MR_small made with dcmpsmk, whose
// Displayed Area Selection item is edited with the DCMTK API: what it reads of the item (the
// corners, the size mode, the spacing, aspect ratio and magnification and the rules tying them
// to the mode), what stays of a failed read, and that acting on an image records it and never
// reports a change.
#include "presentation/RegisterPresentationServices.h"
#include "presentation/states/CPresentationStateAreaSelection.h"
#include "tests/presentation/QueueRecorder.h"
#include "tests/presentation/StateModuleScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace statemoduletest {
namespace {

using presentation::CPresentationStateAreaSelection;
using AreaPtr = utility::intrusive_ptr<CPresentationStateAreaSelection>;
using LocalStudies::OnDemandLoadStatus;
using ::testing::IsEmpty;

// The item's values as an edit sets them: a corner or text given replaces the item's own, an
// absent one is taken out when `remove` names it, and what is neither stays as dcmpsmk wrote it
// (corners 1\1 and 64\64, "SCALE TO FIT", spacing 0.3125\0.3125).
struct AreaEdit {
    std::optional<std::vector<Sint32>> topLeft;
    std::optional<std::vector<Sint32>> bottomRight;
    std::optional<std::string> sizeMode;
    std::optional<std::string> spacing;
    std::optional<std::string> aspect;
    std::optional<Float32> magnification;
    bool removeSpacing = false;
};

bool PutCorner(DcmItem& item, const DcmTagKey& tag, const std::vector<Sint32>& corner)
{
    auto element = std::make_unique<DcmSignedLong>(DcmTag(tag, EVR_SL));
    if (element->putSint32Array(corner.data(), static_cast<unsigned long>(corner.size())).bad() ||
        item.insert(element.get(), true).bad())
        return false;
    // The item owns the element now.
    static_cast<void>(element.release());
    return true;
}

editedstates::Edit EditArea(const AreaEdit& edit)
{
    return [edit](DcmDataset& data) {
        DcmItem* area = editedstates::ItemOf(data, DCM_DisplayedAreaSelectionSequence, 0);
        if (area == nullptr)
            return false;
        bool done = true;
        if (edit.topLeft)
            done = done && PutCorner(*area, DCM_DisplayedAreaTopLeftHandCorner, *edit.topLeft);
        if (edit.bottomRight)
            done = done && PutCorner(*area, DCM_DisplayedAreaBottomRightHandCorner, *edit.bottomRight);
        if (edit.sizeMode)
            done = done && area->putAndInsertString(DCM_PresentationSizeMode, edit.sizeMode->c_str()).good();
        if (edit.removeSpacing)
            done = done && area->findAndDeleteElement(DCM_PresentationPixelSpacing).good();
        if (edit.spacing)
            done = done && area->putAndInsertString(DCM_PresentationPixelSpacing, edit.spacing->c_str()).good();
        if (edit.aspect)
            done = done && area->putAndInsertString(DCM_PresentationPixelAspectRatio, edit.aspect->c_str()).good();
        if (edit.magnification)
            done =
                done && area->putAndInsertFloat32(DCM_PresentationPixelMagnificationRatio, *edit.magnification).good();
        return done;
    };
}

// What the module holds after its read.
struct AreaValues {
    std::int32_t sizeMode = 0;
    std::array<std::int32_t, 2> topLeft{};
    std::array<std::int32_t, 2> bottomRight{};
    std::array<double, 2> spacing{};
    std::array<std::uint32_t, 2> aspect{};
    double magnification = 0;
};

class DisplayedAreaModule : public StateModuleScene {
protected:
    // The module of item `itemIndex` of the state, read; `read` is what Read answered.
    AreaPtr ReadModule(const editedstates::EditedState& state, std::int32_t itemIndex, bool& read)
    {
        const ObjectPtr object = StoredState(state);
        if (!object)
            return nullptr;
        AreaPtr module = MakeModule<CPresentationStateAreaSelection>(object, itemIndex);
        read = module->Read();
        return module;
    }

    editedstates::StateFolder folder{"displayedarea"};
};

void ExpectValues(const CPresentationStateAreaSelection& module, const AreaValues& expected)
{
    EXPECT_EQ(module.GetSizeMode(), expected.sizeMode);
    EXPECT_EQ(module.GetTopLeftCorner()[0], expected.topLeft[0]);
    EXPECT_EQ(module.GetTopLeftCorner()[1], expected.topLeft[1]);
    EXPECT_EQ(module.GetBottomRightCorner()[0], expected.bottomRight[0]);
    EXPECT_EQ(module.GetBottomRightCorner()[1], expected.bottomRight[1]);
    EXPECT_DOUBLE_EQ(module.GetPixelSpacing()[0], expected.spacing[0]);
    EXPECT_DOUBLE_EQ(module.GetPixelSpacing()[1], expected.spacing[1]);
    EXPECT_EQ(module.GetAspectRatio()[0], expected.aspect[0]);
    EXPECT_EQ(module.GetAspectRatio()[1], expected.aspect[1]);
    EXPECT_DOUBLE_EQ(module.GetMagnification(), expected.magnification);
}

TEST_F(DisplayedAreaModule, ReadsTheItemsValuesAsItsSizeModeRequiresThemAndKeepsWhatItReadBeforeAFailure)
{
    // The size modes as the module numbers them: none 0, "SCALE TO FIT" 1, "TRUE SIZE" 2,
    // "MAGNIFY" 3.
    constexpr int kScaleToFit = 1;
    constexpr int kTrueSize = 2;
    constexpr int kMagnify = 3;
    const std::string noSpacing = "Missing attribute Type 1C Conditional Element=<PresentationPixelSpacing>";
    struct Case {
        std::string name;
        AreaEdit edit;
        editedstates::Expected expected;
        bool reads;
        AreaValues values;
    };
    const std::vector<Case> cases{
        {"as-made", {}, {}, true, {kScaleToFit, {1, 1}, {64, 64}, {0.3125, 0.3125}, {0, 0}, 0}},
        {"scale-to-fit-with-spacing",
         {.topLeft = {{1, 1}}, .bottomRight = {{512, 512}}, .spacing = "0.2\\0.2"},
         {},
         true,
         {kScaleToFit, {1, 1}, {512, 512}, {0.2, 0.2}, {0, 0}, 0}},
        {"true-size", {.sizeMode = "TRUE SIZE"}, {}, true, {kTrueSize, {1, 1}, {64, 64}, {0.3125, 0.3125}, {0, 0}, 0}},
        // The corners and the mode are read; the aspect ratio is not reached.
        {"true-size-without-spacing",
         {.sizeMode = "TRUE SIZE", .aspect = "1\\1", .removeSpacing = true},
         {{noSpacing}, {"mode 'TRUE SIZE' but presentationPixelSpacing VM != 2"}},
         false,
         {kTrueSize, {1, 1}, {64, 64}, {0, 0}, {0, 0}, 0}},
        {"scale-to-fit-without-spacing-or-aspect",
         {.removeSpacing = true},
         {{noSpacing, "Missing attribute Type 1C Conditional Element=<PresentationPixelAspectRatio>"},
          {"both presentationPixelSpacing and presentationPixelAspectRatio missing"}},
         false,
         {kScaleToFit, {1, 1}, {64, 64}, {0, 0}, {0, 0}, 0}},
        {"scale-to-fit-with-aspect",
         {.aspect = "1\\1", .removeSpacing = true},
         {},
         true,
         {kScaleToFit, {1, 1}, {64, 64}, {0, 0}, {1, 1}, 0}},
        // Everything before the magnification is read.
        {"magnify-without-ratio",
         {.sizeMode = "MAGNIFY"},
         {{"Missing attribute Type 1C Conditional Element=<PresentationPixelMagnificationRatio>"},
          {"mode 'MAGNIFY' but presentationPixelSpacing VM != 1"}},
         false,
         {kMagnify, {1, 1}, {64, 64}, {0.3125, 0.3125}, {0, 0}, 0}},
        {"magnify-2",
         {.sizeMode = "MAGNIFY", .magnification = 2.0F},
         {},
         true,
         {kMagnify, {1, 1}, {64, 64}, {0.3125, 0.3125}, {0, 0}, 2.0}},
        // An unknown mode is no error: the mode stays none.
        {"lower-case-mode",
         {.sizeMode = "scale to fit"},
         {{"<scale to fit> - Character invalid for this VR", "invalid data values for Value Representations",
           "Unrecognized enumerated value <scale to fit>"},
          {"unknown presentation size mode: scale to fit"}},
         true,
         {0, {1, 1}, {64, 64}, {0.3125, 0.3125}, {0, 0}, 0}},
        // The columns of both corners are read before the rows: the top-left corner's missing row
        // fails the read with both rows and everything after them still unread.
        {"one-value-corner",
         {.topLeft = std::vector<Sint32>{5}},
         {{"Value Multiplicity 1 (2 Required by Dictionary) Element=<DisplayedAreaTopLeftHandCorner>",
           "Value Multiplicity Type 1 Required Element=<DisplayedAreaTopLeftHandCorner>"},
          {"Value Multiplicity too small", "Affected VM", "Affected attribute", "SL 5",
           "displayedAreaTopLeftHandCorner VM != 2"}},
         false,
         {0, {5, 0}, {64, 0}, {0, 0}, {0, 0}, 0}},
        // "%u" keeps a negative corner's two's-complement form, which is the negative value again.
        {"negative-corner",
         {.topLeft = {{-10, -10}}},
         {{"DisplayedAreaTopLeftHandCorner = (4294967286,4294967286)  is not above and to the left"}},
         true,
         {kScaleToFit, {-10, -10}, {64, 64}, {0.3125, 0.3125}, {0, 0}, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const editedstates::EditedState state = c.name == "as-made"
                                                    ? folder.Original(kMrSmall)
                                                    : folder.Make(c.name, kMrSmall, EditArea(c.edit), c.expected);
        bool read = false;
        const AreaPtr module = ReadModule(state, 0, read);
        ASSERT_TRUE(module);
        EXPECT_EQ(read, c.reads);
        ExpectValues(*module, c.values);
    }
}

TEST_F(DisplayedAreaModule, AnItemIndexBeyondTheSequenceFailsTheRead)
{
    const editedstates::EditedState& state = folder.Original(kMrSmall);
    for (const std::int32_t index : {1, 7}) {
        SCOPED_TRACE(index);
        bool read = true;
        const AreaPtr module = ReadModule(state, index, read);
        ASSERT_TRUE(module);
        EXPECT_FALSE(read);
        ExpectValues(*module, {});
    }
}

TEST_F(DisplayedAreaModule, ActingRecordsALoadedImageAndNeverReportsAChange)
{
    const ImagePtr image = FreshImage();
    ASSERT_TRUE(image);
    auto& slice = static_cast<Slice_C&>(*image);
    bool read = false;
    const AreaPtr module = ReadModule(folder.Original(kMrSmall), 0, read);
    ASSERT_TRUE(module && read);
    EXPECT_TRUE(module->IsExclusive());

    // While the state is still to come the image is not recorded, so a later pass tries again.
    module->GetObject()->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    presentationtest::QueueRecorder waiting;
    EXPECT_FALSE(slice.ApplyPresentationStateModule(module, &waiting));
    EXPECT_THAT(waiting.queued, IsEmpty());
    EXPECT_FALSE(module->IsAppliedTo(image));

    module->GetObject()->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        presentationtest::QueueRecorder loaded;
        EXPECT_FALSE(slice.ApplyPresentationStateModule(module, &loaded));
        EXPECT_THAT(loaded.queued, IsEmpty());
        EXPECT_TRUE(module->IsAppliedTo(image));
    }
    // The image keeps it as its one displayed area module.
    EXPECT_EQ(slice.GetPresentationStateModule(PresentationState_C::kKindDisplayedArea).get(), module.get());
}

TEST_F(DisplayedAreaModule, TheRegisteredRowGivesAnImportedImageTheStatesDisplayedArea)
{
    // A state whose item differs from dcmpsmk's, so that the module read is this state's.
    const editedstates::EditedState state =
        folder.Make("registered-row", kMrSmall, EditArea({.sizeMode = "MAGNIFY", .magnification = 2.0F}));
    const ObjectPtr object = StoredState(state);
    const ImagePtr image = StudyImage();
    ASSERT_TRUE(object && image);
    ApplyThroughContainer(presentation::RegisterDisplayedAreaModule, object, image);
    const auto kept = static_cast<Slice_C&>(*image).GetPresentationStateModule(PresentationState_C::kKindDisplayedArea);
    const auto* module = dynamic_cast<const CPresentationStateAreaSelection*>(kept.get());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetObject().get(), object.get());
    ExpectValues(*module, {3, {1, 1}, {64, 64}, {0.3125, 0.3125}, {0, 0}, 2.0});
}
}
}

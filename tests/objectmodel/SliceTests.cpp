// The concrete image: its side of the display-data interface, the presentation-state modules it
// keeps, its shutter and overlay answers, subtraction reset, key object selections and what its
// destruction clears.
#include "objectmodel/Slice_C.h"

#include "imagedata/ImageProcessingType.h"
#include "imagedata/Orientation.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/PatientOrientation.h"
#include "settings/BehaviourSettings.h"
#include "settings/SettingsCache.h"
#include "tests/objectmodel/SliceTestImages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ImageData::ImageProcessingType;
using slicetest::MakeSeries;
using slicetest::MakeSlice;

// Resets the settings cache before each test, so a setting cached by the previous test is not
// carried over.
class SliceTest : public ::testing::Test {
protected:
    void SetUp() override { slicetest::UseEmptySettings(); }
};

TEST_F(SliceTest, DisplayDataOperationsReadTheProcessingDescription)
{
    // The anatomic-background setting reads 0 here, so that the image's own value shows. It
    // is kept across cache resets: its setter is the way to change it.
    ASSERT_TRUE(Settings::SetAnatomicBackgroundInDSA(false));

    struct Case {
        const char* what;
        bool subtractionSet;
        bool backgroundSet;
        std::uint32_t flags;
        bool active;
        bool defaultMasks;
        bool viewMasks;
        bool background;
    };
    // Bit 0x01 stands for the view's masks, 0x02 for the image's masks and 0x04 for the
    // background. A bit counts only when its "set" member is true: 0x06 with just subtractionSet
    // gives active subtraction with the image's masks, but no background.
    const Case cases[] = {
        {"nothing set, all bits", false, false, 0x07, false, false, false, false},
        {"set, no bits", true, false, 0x00, false, false, false, false},
        {"set, view masks", true, false, 0x01, true, false, true, false},
        {"set, image masks", true, false, 0x02, true, true, false, false},
        {"set, both masks", true, false, 0x03, true, true, true, false},
        {"background set on", false, true, 0x04, false, false, false, true},
        {"background set off", true, true, 0x02, true, true, false, false},
        {"background bit without its byte", true, false, 0x06, true, true, false, false},
    };
    // One image serves all rows. Storing a description replaces the whole previous one, so no row
    // depends on the row before it.
    const auto image = MakeSlice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageProcessingType processing;
        processing.flags = c.flags;
        processing.subtractionSet = c.subtractionSet;
        processing.backgroundSet = c.backgroundSet;
        image->SetStoredProcessingType(processing);
        EXPECT_EQ(image->IsSubtractionActive(), c.active);
        EXPECT_EQ(image->IsDefaultSubtraction(), c.defaultMasks);
        EXPECT_EQ(image->IsMaskSubtraction(), c.viewMasks);
        EXPECT_EQ(image->GetAnatomicBackground(), c.background);
    }

    // Until the image's own value is set, the setting answers.
    ASSERT_TRUE(Settings::SetAnatomicBackgroundInDSA(true));
    // A fresh description has no background value of its own, so the answer has to come from the
    // setting switched on just above.
    ImageProcessingType processing;
    image->SetStoredProcessingType(processing);
    EXPECT_TRUE(image->GetAnatomicBackground());
}

TEST_F(SliceTest, ModalityOfAnImageWithoutSeriesIsEmpty)
{
    // A null series must give an empty string rather than a failure.
    EXPECT_EQ(MakeSlice()->GetModality(), "");
    EXPECT_EQ(MakeSlice(MakeSeries("MG"))->GetModality(), "MG");
}

// The orientation a rotation module gives, worked by hand: a quarter turn adds 2, the flip maps
// code c to (-c - 3) & 7.
TEST_F(SliceTest, RotationModuleTurnsWholeQuarterTurnsAndMammogramsWithLateralityIgnoreIt)
{
    struct Case {
        const char* modality;
        const wchar_t* laterality;
        std::uint32_t angle;
        bool flip;
        std::int32_t expected;  // -1: as without any module
    };
    // The turn comes before the flip. For 90 degrees flipped, code 0 becomes 2 and then (-2 - 3) &
    // 7 = 3; flipping first would give 5 and then 7. 450 degrees are five quarter turns, 10 & 7 =
    // 2, while 45 degrees hold no whole quarter turn and leave 0.
    const Case cases[] = {
        {"CT", L"", 90, false, 2},  {"CT", L"", 180, false, 4}, {"CT", L"", 270, false, 6},
        {"CT", L"", 45, false, 0},  {"CT", L"", 450, false, 2}, {"CT", L"", 90, true, 3},
        {"CT", L"", 0, true, 5},    {"MG", L"", 90, false, 2},  {"MG", L"", 270, true, 7},
        {"MG", L"L", 90, false, -1}, {"MG", L"R", 180, true, -1}, {"MG", L"L", 270, false, -1},
        {"MG", L"R", 45, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modality) + " angle " + std::to_string(c.angle) + (c.flip ? " flipped" : "") +
                     (*c.laterality != 0 ? " with laterality" : ""));
        // A new image per row, since a module applied for one row would stay in the image's table
        // for the next.
        const auto image = MakeSlice(MakeSeries(c.modality));
        PatientOrientation orientation;
        orientation.SetFromDicom(L"P\\F");
        image->SetPatientOrientation(orientation);
        if (*c.laterality != 0)
            image->SetLaterality(c.laterality);
        // Read before the module is applied. Rows with -1 are compared with this value instead of
        // a fixed code, because patient orientation and laterality may already turn a mammogram.
        ImageProcessingType without;
        image->GetProcessingType(without);

        const utility::intrusive_ptr<PresentationState_C> module(new slicetest::RotationModule(c.angle, c.flip));
        EXPECT_TRUE(image->ApplyPresentationStateModule(module, nullptr));
        ImageProcessingType with;
        image->GetProcessingType(with);
        // A negative expectation is a marker and no orientation code; the codes themselves run
        // from 0 to 7.
        EXPECT_EQ(with.orientation, c.expected < 0 ? without.orientation : c.expected);
        // The image's own description is never changed by the reading.
        EXPECT_EQ(image->GetStoredProcessingType().orientation, 0);
    }
}

// The same stored turn is given to a mammogram and to a CT image. No patient orientation or
// laterality is set, so 0 for the mammogram shows that the stored turn was dropped, and the CT
// image shows that it is otherwise kept.
TEST_F(SliceTest, MammogramResetsAnExplicitOrientationBeforeTheHangingConvention)
{
    const auto image = MakeSlice(MakeSeries("MG"));
    ImageProcessingType stored;
    stored.ApplyOrientationOperation(ImageProcessingType::OrientationOperation::TurnRight);
    image->SetStoredProcessingType(stored);
    ImageProcessingType shown;
    image->GetProcessingType(shown);
    EXPECT_EQ(shown.orientation, 0);

    const auto ct = MakeSlice(MakeSeries("CT"));
    ct->SetStoredProcessingType(stored);
    ct->GetProcessingType(shown);
    EXPECT_EQ(shown.orientation, ImageData::kOrientationTurnRight);
}

TEST_F(SliceTest, ModuleTableKeepsOneModulePerKindAndOverlaysNeverEnterIt)
{
    const auto image = MakeSlice();
    // A null module is refused with false instead of being dereferenced.
    EXPECT_FALSE(image->ApplyPresentationStateModule(nullptr, nullptr));

    // Held by the concrete type so that the counter of applications can be read. Both modules are
    // of the same kind and therefore compete for one place in the table.
    const utility::intrusive_ptr<slicetest::WindowLevelModule> first(new slicetest::WindowLevelModule({}));
    const utility::intrusive_ptr<slicetest::WindowLevelModule> second(new slicetest::WindowLevelModule({}));
    EXPECT_TRUE(image->ApplyPresentationStateModule(first, nullptr));
    // One reference belongs to the test and one to the image's table. A higher count would mean
    // that the image keeps the module in a second place.
    EXPECT_EQ(first->use_count(), 2);
    EXPECT_TRUE(image->ApplyPresentationStateModule(second, nullptr));
    EXPECT_EQ(image->GetPresentationStateModule(PresentationState_C::kKindWindowLevel), second);
    EXPECT_EQ(first->use_count(), 1);  // the image let the replaced module go
    // One application per module: putting the second into the table must not run the first again.
    EXPECT_EQ(first->applied, 1);
    EXPECT_EQ(second->applied, 1);

    const utility::intrusive_ptr<slicetest::OverlayModule> withoutOverlay(new slicetest::OverlayModule(nullptr, false));
    // The module's own answer comes back.
    EXPECT_FALSE(image->ApplyPresentationStateModule(withoutOverlay, nullptr));
    // The place for overlays stays empty and the window-level module is still in its own, so
    // applying an overlay disturbs nothing in the table.
    EXPECT_EQ(image->GetPresentationStateModule(PresentationState_C::kKindOverlay), nullptr);
    EXPECT_EQ(image->GetPresentationStateModule(PresentationState_C::kKindWindowLevel), second);
    EXPECT_EQ(withoutOverlay->use_count(), 2);  // held in the overlay modules
    // The module is held but gives a null overlay object, which must not appear as an entry in the
    // list.
    EXPECT_TRUE(image->GetOverlayObjects().empty());
    EXPECT_FALSE(image->HasOverlays());
}

TEST_F(SliceTest, ShutterComesFromTheShutterModuleInTheTableOrABitmapShutter)
{
    struct Case {
        const char* what;
        int shutterModule;  // 0 none, 1 in the shutter set only, 2 also in the module table
        bool moduleHasShutter;
        bool bitmapShutter;
        bool expected;
    };
    // A shutter module in the table decides alone: in the last row it has no shapes, and the
    // bitmap shutter of the overlay is not asked. The bitmap shutter counts when the table holds
    // no shutter module. A module that is just in the shutter set does not count, even with
    // shapes.
    const Case cases[] = {
        {"nothing", 0, false, false, false},
        {"module outside the table", 1, true, false, false},
        {"module in the table with shapes", 2, true, false, true},
        {"module in the table without shapes", 2, false, false, false},
        {"bitmap shutter of an overlay", 0, false, true, true},
        {"table module without shapes, bitmap shutter", 2, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = MakeSlice();
        if (c.shutterModule != 0) {
            // The second argument is true for value 2 alone. It is what IsExclusive answers, and
            // that lets the module into the table besides the shutter set.
            const utility::intrusive_ptr<PresentationState_C> module(
                new slicetest::ShutterModule(c.moduleHasShutter, c.shutterModule == 2));
            EXPECT_TRUE(image->ApplyPresentationStateModule(module, nullptr));
        }
        if (c.bitmapShutter) {
            const utility::intrusive_ptr<PresentationState_C> overlay(new slicetest::OverlayModule(nullptr, true));
            image->ApplyPresentationStateModule(overlay, nullptr);
        }
        EXPECT_EQ(image->HasShutter(), c.expected);
        EXPECT_TRUE(image->GetShutters().empty());  // the stand-ins give no shutter object
    }
}

TEST_F(SliceTest, ResetSubtractionFollowsTheAssignedMaskGroup)
{
    const auto image = MakeSlice();
    ImageProcessingType stored;
    stored.flags = ImageProcessingType::kSubtractViewMasks;
    image->SetStoredProcessingType(stored);
    image->ResetSubtraction();
    // Without a mask group, the reset clears the subtraction bits but marks them as set, so that
    // "no subtraction" is the image's explicit choice. The background is left unset and still
    // follows the setting.
    EXPECT_EQ(image->GetStoredProcessingType().flags & ImageProcessingType::kSubtractionFlags, 0u);
    EXPECT_TRUE(image->GetStoredProcessingType().subtractionSet);
    EXPECT_FALSE(image->GetStoredProcessingType().backgroundSet);

    // With a mask group: the image's own masks, and the anatomic background of the setting.
    ASSERT_TRUE(Settings::SetAnatomicBackgroundInDSA(true));
    // An empty group is enough: its presence alone switches the reset from no subtraction to the
    // image's own masks.
    image->SetSubtractionMasks(std::make_unique<ImageData::SubtractionMasksGroup>());
    image->ResetSubtraction();
    const ImageProcessingType& reset = image->GetStoredProcessingType();
    // The whole group of subtraction bits is compared, so a view-mask bit left over beside the
    // image-mask bit would fail here.
    EXPECT_EQ(reset.flags & ImageProcessingType::kSubtractionFlags, ImageProcessingType::kSubtractImageMasks);
    EXPECT_TRUE(reset.backgroundSet);
    EXPECT_NE(reset.flags & ImageProcessingType::kAnatomicBackground, 0u);
    EXPECT_TRUE(image->IsDefaultSubtraction());
}

// Adds no content. Two of these are alike in everything but identity, so telling them apart shows
// that membership goes by object.
class Selection final : public kos::ObjectSelection {};

TEST_F(SliceTest, KeyObjectSelectionsAreKeptCounted)
{
    const auto image = MakeSlice();
    const utility::intrusive_ptr<kos::ObjectSelection> selection(new Selection());
    const utility::intrusive_ptr<kos::ObjectSelection> other(new Selection());
    image->InsertKeyObjectSelection(selection);
    // Inserting the same selection again must add neither an entry nor a reference: the size stays
    // 1 and the use count 2, one for the test and one for the image.
    image->InsertKeyObjectSelection(selection);
    EXPECT_TRUE(image->IsInKeyObjectSelection(selection));
    EXPECT_FALSE(image->IsInKeyObjectSelection(other));
    EXPECT_EQ(image->GetKeyObjectSelections().size(), 1u);
    EXPECT_EQ(selection->use_count(), 2);
    // Erasing a selection that was not inserted has no effect, and the one that was inserted is
    // still there to be erased next.
    image->EraseKeyObjectSelection(other);
    image->EraseKeyObjectSelection(selection);
    EXPECT_FALSE(image->IsInKeyObjectSelection(selection));
    EXPECT_EQ(selection->use_count(), 1);
}

TEST_F(SliceTest, DestructionRemovesTheImagesVideosAndReleasesItsModules)
{
    // Without a registry nothing is called.
    VideoTempFileRegistry::Register(nullptr);
    { const auto image = MakeSlice(); }

    const auto registry = std::make_shared<slicetest::RecordingVideoRegistry>();
    VideoTempFileRegistry::Register(registry);
    const utility::intrusive_ptr<slicetest::WindowLevelModule> module(new slicetest::WindowLevelModule({}));
    const utility::intrusive_ptr<kos::ObjectSelection> selection(new Selection());
    std::int32_t serial = -1;
    {
        // This pointer is the image's sole owner, so the end of the block destroys it. Another
        // copy kept outside would delay the removal past the checks.
        const auto image = MakeSlice(MakeSeries("CT"));
        // Read while the image lives, because the registry is told the serial and not the image.
        serial = odm::Image::GetSerial(image);
        image->ApplyPresentationStateModule(module, nullptr);
        image->InsertKeyObjectSelection(selection);
        image->GetGraphicAnnotations().SetCompoundItem(7, nullptr);
        // Nothing may be removed while the image is alive, so the entry found later must come from
        // its destruction.
        EXPECT_TRUE(registry->Removed().empty());
    }
    // Has to come after the block, as the image looks for the registered registry when it is
    // destroyed. The local shared pointer keeps the record readable.
    VideoTempFileRegistry::Register(nullptr);
    EXPECT_EQ(registry->Removed(), std::vector<std::int32_t>{serial});
    // A count of one leaves just the test's own pointer: the image has let go of both the module
    // and the selection.
    EXPECT_EQ(module->use_count(), 1);
    EXPECT_EQ(selection->use_count(), 1);
}

}

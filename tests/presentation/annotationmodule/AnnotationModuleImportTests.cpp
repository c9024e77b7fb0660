// A presentation state through the program's own import: MR_small and dcmpsmk's state of it,
// given a window and a line in a white layer, loaded from the local store with the registered
// services; once the study's states are applied the image carries the line in its layer and
// the state's window.
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Slice_C.h"
#include "presentation/RegisterPresentationServices.h"
#include "presentation/annotations/GraphicAnnotationLayers.h"
#include "presentation/states/PresentationStatesContainer_C.h"
#include "studies/StudyContainerFactory.h"
#include "tests/presentation/annotationmodule/AnnotationModuleFixture.h"
#include "tests/studies/ImportTestSupport.h"

#include <gtest/gtest.h>

namespace annotationmoduletest {

// Takes an image and a presentation state from the local store through study loading and checks
// what the slice carries once the states are applied. Both files are stored first, then loaded
// together by their instance UIDs into one open study, and only ApplyPresentationStates brings the
// line and the window to the image. The services are registered while the fixture is constructed
// and taken back in its destructor, since the registrations are static and would otherwise reach
// later tests.
class AnnotationModuleImport : public importtest::ImportFixture {
protected:
    ~AnnotationModuleImport() override
    {
        // This body runs before the members and the base fixture are destroyed, so the studies are
        // closed while the state folder still exists.
        OpenStudies().RemoveAllStudies();
        StudyContainerFactory::RegisterPresentationStates(nullptr);
        PresentationStatesContainer_C::ClearModuleMakers();
    }

    // The comma expression makes the registration part of member initialisation, so it has run
    // before the test body starts.
    const bool servicesRegistered = (presentation::RegisterPresentationServices(), true);
    editedstates::StateFolder folder{"annotationmodule-import"};
};

TEST_F(AnnotationModuleImport, TheLoadedStatesLineLandsInTheImagesLayer)
{
    const editedstates::EditedState state = folder.Make("line", "MR_small.dcm", [](DcmDataset& data) {
        // The window is written into the state's existing first item, which is why a null result
        // has to be ruled out before use.
        DcmItem* voi = editedstates::ItemOf(data, DCM_SoftcopyVOILUTSequence, 0);
        DcmItem* annotation = AddAnnotation(data, "LINE");
        return voi != nullptr && voi->putAndInsertString(DCM_WindowCenter, "300").good() &&
               voi->putAndInsertString(DCM_WindowWidth, "800").good() && AddLayer(data, {"LINE", "1", Uint16{65535}}) &&
               annotation != nullptr && AddGraphic(*annotation, {"POLYLINE", {32.5F, 2.5F, 32.5F, 61.5F}}) != nullptr;
    });
    ASSERT_EQ(state.problem, "");
    const auto image = Store(editedstates::kPydicomFiles + "MR_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(Store(state.path));
    CDICOMServices services(nullptr, nullptr);
    services.LoadStudyObjects(image->GetStudyInstanceUID(), {image->GetSOPInstanceUID(), state.sopInstanceUid},
                              nullptr);
    const auto study = OpenStudies().FindStudy(image->GetStudyInstanceUID());
    ASSERT_TRUE(study);
    study->ApplyPresentationStates();
    const auto images = ImagesOf(image->GetStudyInstanceUID());
    // Two objects were loaded, but only MR_small counts as an image.
    ASSERT_EQ(images.size(), 1U);
    auto* slice = dynamic_cast<Slice_C*>(images.front().get());
    ASSERT_NE(slice, nullptr);
    const std::vector<CImageGraphicAnnotations::GroupKey> keys = slice->GetGraphicAnnotations().GetGroupKeys();
    ASSERT_EQ(keys.size(), 1U);
    // The group key carries both the layer's name and its order.
    const presentation::GraphicLayerKey layer = presentation::GraphicLayerKey::FromGroupKey(keys[0]);
    EXPECT_EQ(layer.name, L"LINE");
    EXPECT_EQ(layer.order, 1);
    CImageGraphicAnnotations::GroupItem item;
    ASSERT_TRUE(slice->GetGraphicAnnotations().GetGroupItem(keys[0], item));
    ASSERT_EQ(item.objects.size(), 1U);
    // This pointer owns nothing and relies on item staying in scope.
    const auto* line = dynamic_cast<const CGraphicObject*>(item.objects[0].get());
    ASSERT_NE(line, nullptr);
    // The layer's grey of 65535, the highest 16-bit value, arrives as 255 in each channel.
    EXPECT_EQ(line->lineStyle->patternOnColours[0].colour, RGB(255, 255, 255));
    // The state's window comes before the image's own.
    ImageData::WindowLevelPreset first;
    ASSERT_TRUE(slice->GetWindowLevelPreset(0, first));
    EXPECT_DOUBLE_EQ(first.width, 800.0);
    EXPECT_DOUBLE_EQ(first.centre, 300.0);
}

}

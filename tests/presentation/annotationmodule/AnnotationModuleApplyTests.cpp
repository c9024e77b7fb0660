// How the module hands its objects to an image: into the image's annotation layer of the
// module's layer name and order, shared with the module and with every other image it applies
// to; nothing while the image or the state is not loaded; and through the study's container,
// which makes the module from the row it registers.
#include "objectmodel/Slice_C.h"
#include "presentation/RegisterPresentationServices.h"
#include "presentation/annotations/GraphicAnnotationLayers.h"
#include "tests/presentation/annotationmodule/AnnotationModuleFixture.h"
#include "tests/presentation/studystates/StudyStatesFixture.h"

#include <gmock/gmock.h>

namespace annotationmoduletest {

using presentation::GraphicLayerKey;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The layers of the store in key order, each with its objects.
std::vector<std::pair<GraphicLayerKey, std::vector<const CGraphicAnnotationItem*>>> LayersOf(
    const CImageGraphicAnnotations& store)
{
    std::vector<std::pair<GraphicLayerKey, std::vector<const CGraphicAnnotationItem*>>> layers;
    for (const CImageGraphicAnnotations::GroupKey& key : store.GetGroupKeys()) {
        CImageGraphicAnnotations::GroupItem item;
        if (!store.GetGroupItem(key, item))
            continue;
        std::vector<const CGraphicAnnotationItem*> objects;
        for (const auto& object : item.objects)
            objects.push_back(object.get());
        layers.emplace_back(GraphicLayerKey::FromGroupKey(key), std::move(objects));
    }
    return layers;
}

::testing::Matcher<const std::pair<GraphicLayerKey, std::vector<const CGraphicAnnotationItem*>>&> Layer(
    const std::wstring& name, std::int32_t order, const std::vector<const CGraphicAnnotationItem*>& objects)
{
    using Entry = std::pair<GraphicLayerKey, std::vector<const CGraphicAnnotationItem*>>;
    return ::testing::AllOf(
        ::testing::Field(
            "name", &Entry::first,
            ::testing::AllOf(::testing::Field("name", &GraphicLayerKey::name, name),
                             ::testing::Field("kind", &GraphicLayerKey::kind, GraphicLayerKey::kPresentationStateLayer),
                             ::testing::Field("order", &GraphicLayerKey::order, order))),
        ::testing::Field("objects", &Entry::second, objects));
}

std::vector<const CGraphicAnnotationItem*> Pointers(const std::vector<presentation::AnnotationObjectPtr>& objects)
{
    std::vector<const CGraphicAnnotationItem*> pointers;
    pointers.reserve(objects.size());
    for (const auto& object : objects)
        pointers.push_back(object.get());
    return pointers;
}

class AnnotationModuleApplyTest : public AnnotationModuleScene {
protected:
    // Two annotation items: layer FRONT of order 5 with a text and a point, layer BACK of order 1
    // with a polyline.
    static Recipe TwoLayers()
    {
        return {[](DcmDataset& data) {
                    DcmItem* front = AddAnnotation(data, "FRONT");
                    DcmItem* back = AddAnnotation(data, "BACK");
                    return AddLayer(data, {"FRONT", "5"}) && AddLayer(data, {"BACK", "1"}) && front != nullptr &&
                           back != nullptr && AddGraphic(*front, {"POINT", {5, 5}}) != nullptr &&
                           AddAnchoredText(*front, "Front", {6, 6}) != nullptr &&
                           AddGraphic(*back, {"POLYLINE", {1, 1, 30, 30}}) != nullptr;
                },
                {}};
    }

    // An image of MR_small's object in the store, in no series.
    utility::intrusive_ptr<Slice_C> Image()
    {
        const PresentationState_C::ObjectPtr object = Stored(editedstates::kPydicomFiles + "MR_small.dcm");
        return object ? Slice_C::Create(object, nullptr) : nullptr;
    }
};

TEST_F(AnnotationModuleApplyTest, EachModuleFilesItsObjectsInItsLayerAndImagesShareThem)
{
    bool frontRead = false;
    bool backRead = false;
    const ModulePtr front = Module("two-layers", TwoLayers(), 0, frontRead);
    const ModulePtr back = Module("two-layers", TwoLayers(), 1, backRead);
    const utility::intrusive_ptr<Slice_C> first = Image();
    const utility::intrusive_ptr<Slice_C> second = Image();
    ASSERT_TRUE(front && back && frontRead && backRead && first && second);

    for (const auto& image : {first, second}) {
        EXPECT_TRUE(front->ApplyToImage(image, nullptr));
        EXPECT_TRUE(back->ApplyToImage(image, nullptr));
        EXPECT_TRUE(front->IsAppliedTo(image));
    }
    // Texts come first; each layer under its name and order (the store orders them by name).
    const std::vector<const CGraphicAnnotationItem*> frontObjects = Pointers(front->GetObjects());
    ASSERT_EQ(frontObjects.size(), 2U);
    EXPECT_NE(dynamic_cast<const CTextObject*>(frontObjects[0]), nullptr);
    for (const auto& image : {first, second})
        EXPECT_THAT(LayersOf(image->GetGraphicAnnotations()),
                    ElementsAre(Layer(L"BACK", 1, Pointers(back->GetObjects())), Layer(L"FRONT", 5, frontObjects)));
}

TEST_F(AnnotationModuleApplyTest, NothingIsFiledWhileTheImageOrTheStateIsNotLoaded)
{
    bool read = false;
    const ModulePtr module = Module("two-layers", TwoLayers(), 0, read);
    ASSERT_TRUE(module && read);

    // An image without object is never loaded.
    const utility::intrusive_ptr<Slice_C> empty = Slice_C::Create(nullptr, nullptr);
    EXPECT_FALSE(module->ApplyToImage(empty, nullptr));
    EXPECT_TRUE(empty->GetGraphicAnnotations().IsEmpty());
    EXPECT_FALSE(module->IsAppliedTo(empty));

    const utility::intrusive_ptr<Slice_C> image = Image();
    ASSERT_NE(image, nullptr);
    module->GetObject()->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
    EXPECT_FALSE(module->ApplyToImage(image, nullptr));
    EXPECT_TRUE(image->GetGraphicAnnotations().IsEmpty());
    EXPECT_FALSE(module->IsAppliedTo(image));

    module->GetObject()->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Loaded);
    EXPECT_TRUE(module->ApplyToImage(image, nullptr));
    EXPECT_THAT(LayersOf(image->GetGraphicAnnotations()),
                ElementsAre(Layer(L"FRONT", 5, Pointers(module->GetObjects()))));
}

// The study's container with the module's own row in place of the stand-in.
class AnnotationModuleInStudy : public studystatestest::StudyStatesScene {
protected:
    AnnotationModuleInStudy() { presentation::RegisterGraphicAnnotationModule(); }

    PresentationStatesContainer_C container;
};

TEST_F(AnnotationModuleInStudy, TheContainerAppliesTheModuleToTheImageItsItemReferences)
{
    // The text "Mark" on image A in the layer MARKS of order 1.
    const studystatestest::ImagePtr a = Image(studystatestest::kImageA);
    const studystatestest::ImagePtr b = Image(studystatestest::kImageB);
    const studystatestest::ObjectPtr state = StoreState("graphic");
    ASSERT_TRUE(a && b && state);
    ASSERT_TRUE(container.AddPresentationState(state));
    container.UpdateImage(a);
    container.UpdateImage(b);

    auto* sliceA = dynamic_cast<Slice_C*>(a.get());
    auto* sliceB = dynamic_cast<Slice_C*>(b.get());
    ASSERT_TRUE(sliceA && sliceB);
    const auto layers = LayersOf(sliceA->GetGraphicAnnotations());
    ASSERT_EQ(layers.size(), 1U);
    EXPECT_EQ(layers[0].first.name, L"MARKS");
    EXPECT_EQ(layers[0].first.order, 1);
    ASSERT_EQ(layers[0].second.size(), 1U);
    const auto* text = dynamic_cast<const CTextObject*>(layers[0].second[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, L"Mark");
    EXPECT_EQ(text->boundingBoxTopLeftIndex, 0);
    EXPECT_EQ(text->boundingBoxBottomRightIndex, 1);
    EXPECT_THAT(LayersOf(sliceB->GetGraphicAnnotations()), IsEmpty());
}

}

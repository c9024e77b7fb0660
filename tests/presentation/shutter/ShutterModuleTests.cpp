// The display shutter module over states of MR_small made with dcmpsmk and given Shutter Shape
// values and their geometry: the one shutter it reads (every shape, with the file's values, also
// the shapes that cover nothing), the states it refuses, and how it acts on an image (its place
// in the image's shutter modules, what it queues, what it waits for).
#include "objectmodel/CShutter.h"
#include "objectmodel/CShutterBase.h"
#include "presentation/RegisterPresentationServices.h"
#include "presentation/states/CPresentationStateShutter.h"
#include "tests/objectmodel/PlainShutterFactory.h"
#include "tests/presentation/QueueRecorder.h"
#include "tests/presentation/StateModuleScene.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace shuttermoduletest {
namespace {

using LocalStudies::OnDemandLoadStatus;
using presentationtest::QueueRecorder;
using statemoduletest::ImagePtr;
using statemoduletest::ObjectPtr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ModulePtr = utility::intrusive_ptr<presentation::CPresentationStateShutter>;

// The notification kind of overlays and shutters (code 76).
constexpr std::int32_t kShutterKind = 0;

// The shutter attributes a state is given, each as the file's text.
using Attributes = std::vector<std::pair<DcmTagKey, std::string>>;

// A state under test: MR_small's presentation state with these attributes put into it. The
// expected part stays empty for well-formed states; the two malformed ones below fill it with the
// complaints their attributes draw.
struct NamedState {
    std::string name;
    Attributes attributes;
    editedstates::Expected expected;
};

// Hands the shared helper a callback that edits the data set, and returns the resulting state by
// reference. A state made here differs from the others just by its name, its attributes and the
// complaints expected of it.
const editedstates::EditedState& StateOf(const NamedState& state)
{
    // The callback captures its own copy of the list, so it holds no reference to the NamedState,
    // whose lifetime then does not matter to it.
    const Attributes attributes = state.attributes;
    return statemoduletest::StateOf(
        state.name,
        [attributes](DcmDataset& data) {
            // The values go in as DICOM text, where a backslash separates the values of one
            // attribute: "32\\30" in the source is 32\30 in the file, two values. The first
            // attribute that cannot be inserted ends the edit with false.
            for (const auto& [tag, value] : attributes)
                if (data.putAndInsertString(tag, value.c_str()).bad())
                    return false;
            // Added to each state made here, so the lists above need to name just the shapes and
            // their geometry. 0 is the value the rectangle's presentationGrey is compared with.
            return data.putAndInsertUint16(DCM_ShutterPresentationValue, 0).good();
        },
        state.expected);
}

// A rectangle from column 5 to 40 and row 6 to 50, and a circle of radius 20 round row 32,
// column 30 (the file gives the centre as row\column).
const NamedState kRectangleAndCircle{"rectangle-and-circle",
                                     {{DCM_ShutterShape, "RECTANGULAR\\CIRCULAR"},
                                      {DCM_ShutterLeftVerticalEdge, "5"},
                                      {DCM_ShutterRightVerticalEdge, "40"},
                                      {DCM_ShutterUpperHorizontalEdge, "6"},
                                      {DCM_ShutterLowerHorizontalEdge, "50"},
                                      {DCM_CenterOfCircularShutter, "32\\30"},
                                      {DCM_RadiusOfCircularShutter, "20"}},
                                     {}};

// Makes shutter modules over stored states, with a plain shape factory installed for the length of
// each test. The factory is global state, so a test that replaces it affects whatever is read
// after that point.
class ShutterModule : public statemoduletest::StateModuleScene {
protected:
    // Has to happen before a module is read: Read builds its shapes through the installed factory
    // and fails when there is none.
    void SetUp() override { odm::InstallShutterFactory(std::make_unique<shuttertest::PlainShutterFactory>()); }
    // Leaves no factory behind for tests that run later in the same program.
    void TearDown() override { odm::InstallShutterFactory(nullptr); }

    // Makes the module without reading it, or gives null when the state could not be stored. The
    // SOP class is passed to the module separately from the object, so a test can vary the class
    // while using one and the same file.
    ModulePtr Module(const NamedState& state,
                     const std::string& sopClassUid = UID_GrayscaleSoftcopyPresentationStateStorage)
    {
        const ObjectPtr object = StoredState(StateOf(state));
        if (!object)
            return nullptr;
        return ModulePtr(new presentation::CPresentationStateShutter(
            object, statemoduletest::kMrSmallUid, statemoduletest::kMrSmallSeriesUid, sopClassUid, {}, -1));
    }

    // Makes the module and reads it. A failed read is recorded as a test failure but the module is
    // still returned, so a caller's check for null tells just whether it was made. States that are
    // meant to be refused go through Module instead.
    ModulePtr ReadModule(const NamedState& state)
    {
        ModulePtr module = Module(state);
        if (module == nullptr)
            return nullptr;
        EXPECT_TRUE(module->Read()) << state.name;
        return module;
    }

    // Gives null both for an index past the end and for a shape of another type, so one null check
    // covers the two. The pointer is borrowed from the shutter and must not outlive it.
    template <class Shape>
    static const Shape* ShapeAt(const odm::CShutter& shutter, std::size_t index)
    {
        if (index >= shutter.GetShapes().size())
            return nullptr;
        return dynamic_cast<const Shape*>(shutter.GetShapes()[index].get());
    }
};

TEST_F(ShutterModule, RectangularAndCircularGiveOneShutterWithBothShapesAsTheFileHasThem)
{
    const ModulePtr module = ReadModule(kRectangleAndCircle);
    ASSERT_TRUE(module);
    // The shutters of every state on an image apply together.
    EXPECT_FALSE(module->IsExclusive());
    EXPECT_TRUE(module->HasShutter());
    const odm::CShutter* shutter = module->GetShutter();
    ASSERT_NE(shutter, nullptr);
    // The shapes keep the order of the Shutter Shape values: RECTANGULAR\CIRCULAR puts the
    // rectangle at index 0 and the circle at 1.
    ASSERT_EQ(shutter->GetShapes().size(), 2u);
    const auto* rectangle = ShapeAt<odm::CRectangularShutter>(*shutter, 0);
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->left, 5);
    EXPECT_EQ(rectangle->right, 40);
    EXPECT_EQ(rectangle->top, 6);
    EXPECT_EQ(rectangle->bottom, 50);
    const auto* circle = ShapeAt<odm::CCircularShutter>(*shutter, 1);
    ASSERT_NE(circle, nullptr);
    // The file's centre 32\30 is row first, so the second value, 30, becomes X and the first, 32,
    // becomes Y.
    EXPECT_EQ(circle->centreX, 30);
    EXPECT_EQ(circle->centreY, 32);
    EXPECT_EQ(circle->radius, 20);
    // The presentation value 0: black outside the shapes.
    EXPECT_EQ(rectangle->presentationGrey, 0u);
}

// Degenerate geometry is not an error: the module must read, report a shutter and keep the values
// as they are, without dropping or correcting the shape.
TEST_F(ShutterModule, AShapeThatCoversNothingIsKept)
{
    using Vertex = std::pair<std::int32_t, std::int32_t>;
    struct Case {
        NamedState state;
        // Checks the one shape of the shutter read.
        std::function<void(const odm::CShutter&)> check;
    };
    const Case cases[] = {
        {{"equal-corners",
          {{DCM_ShutterShape, "RECTANGULAR"},
           {DCM_ShutterLeftVerticalEdge, "10"},
           {DCM_ShutterRightVerticalEdge, "10"},
           {DCM_ShutterUpperHorizontalEdge, "10"},
           {DCM_ShutterLowerHorizontalEdge, "10"}},
          {}},
         [](const odm::CShutter& shutter) {
             // All four edges are 10, so left meets right and top meets bottom.
             const auto* rectangle = ShapeAt<odm::CRectangularShutter>(shutter, 0);
             ASSERT_NE(rectangle, nullptr);
             EXPECT_EQ(rectangle->left, rectangle->right);
             EXPECT_EQ(rectangle->top, rectangle->bottom);
         }},
        {{"radius-zero",
          {{DCM_ShutterShape, "CIRCULAR"}, {DCM_CenterOfCircularShutter, "32\\32"}, {DCM_RadiusOfCircularShutter, "0"}},
          {}},
         [](const odm::CShutter& shutter) {
             const auto* circle = ShapeAt<odm::CCircularShutter>(shutter, 0);
             ASSERT_NE(circle, nullptr);
             EXPECT_EQ(circle->radius, 0);
         }},
        {{"two-vertices", {{DCM_ShutterShape, "POLYGONAL"}, {DCM_VerticesOfThePolygonalShutter, "10\\12\\40\\44"}}, {}},
         [](const odm::CShutter& shutter) {
             const auto* polygon = ShapeAt<odm::CPolygonalShutter>(shutter, 0);
             ASSERT_NE(polygon, nullptr);
             // The file lists row\column pairs and the shape holds column first: 10\12\40\44
             // becomes (12, 10) and (44, 40). Two points enclose no area, yet both are kept.
             EXPECT_THAT(polygon->vertices, ElementsAre(Vertex{12, 10}, Vertex{44, 40}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.name);
        const ModulePtr module = ReadModule(c.state);
        ASSERT_TRUE(module);
        ASSERT_TRUE(module->HasShutter());
        ASSERT_NE(module->GetShutter(), nullptr);
        // A fatal assertion inside the check returns from the check alone, so the loop still goes
        // on to the remaining cases. The assertions before it, in the test body, end the whole
        // test.
        c.check(*module->GetShutter());
    }
}

// A read succeeds when the SOP class is one that carries shutters and each shape has what it
// needs; failing either condition refuses the state.
TEST_F(ShutterModule, OnlyStatesOfTheShutteredClassesThatBuildTheirShutterRead)
{
    const NamedState unknownShape{"unknown-shape",
                                  {{DCM_ShutterShape, "TRIANGLE"}},
                                  {{"Unrecognized enumerated value <TRIANGLE>"}, {"unknown shutter type 'TRIANGLE'"}}};
    // Three of the four edges are given. The lower one is left out, which makes the rectangle
    // impossible to build.
    const NamedState missingEdge{"missing-edge",
                                 {{DCM_ShutterShape, "RECTANGULAR"},
                                  {DCM_ShutterLeftVerticalEdge, "10"},
                                  {DCM_ShutterRightVerticalEdge, "20"},
                                  {DCM_ShutterUpperHorizontalEdge, "10"}},
                                 {{"Missing attribute Type 1C Conditional Element=<ShutterLowerHorizontalEdge>"},
                                  {"shutterLowerHorizontalEdge absent"}}};
    struct Case {
        const char* what;
        // Refers to the file's constant or to the two locals above, which outlive the table.
        const NamedState& state;
        std::string sopClassUid;
        bool reads;
    };
    // The first five rows share one well-formed state and differ in the class alone, so the
    // refusal of blending comes from its class. The last two keep the grayscale class and break
    // the attributes instead.
    const Case cases[] = {
        {"grayscale", kRectangleAndCircle, UID_GrayscaleSoftcopyPresentationStateStorage, true},
        {"color", kRectangleAndCircle, UID_ColorSoftcopyPresentationStateStorage, true},
        {"pseudo-color", kRectangleAndCircle, UID_PseudoColorSoftcopyPresentationStateStorage, true},
        {"XA/XRF grayscale", kRectangleAndCircle, "1.2.840.10008.5.1.4.1.1.11.5", true},
        {"blending", kRectangleAndCircle, UID_BlendingSoftcopyPresentationStateStorage, false},
        {"an unknown shape", unknownShape, UID_GrayscaleSoftcopyPresentationStateStorage, false},
        {"a rectangle without its lower edge", missingEdge, UID_GrayscaleSoftcopyPresentationStateStorage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Module rather than ReadModule, since a false result from Read is the right outcome for
        // some rows.
        const ModulePtr module = Module(c.state, c.sopClassUid);
        ASSERT_TRUE(module);
        EXPECT_EQ(module->Read(), c.reads);
        EXPECT_EQ(module->GetShutter() != nullptr, c.reads) << "a failed read keeps no shutter";
        EXPECT_EQ(module->HasShutter(), c.reads);
    }
}

TEST_F(ShutterModule, WithoutAShapeFactoryNoShutterIsBuilt)
{
    // Takes away the factory SetUp installed. The state is the one that reads elsewhere in these
    // tests, so the missing factory is what makes the read fail.
    odm::InstallShutterFactory(nullptr);
    const ModulePtr module = Module(kRectangleAndCircle);
    ASSERT_TRUE(module);
    EXPECT_FALSE(module->Read());
    EXPECT_EQ(module->GetShutter(), nullptr);
}

// The row the registration installs makes the module of a state with Shutter Shape for a
// study's container, which then lists the state's shutter among the image's.
TEST_F(ShutterModule, TheRegisteredRowGivesTheImageTheStatesShutter)
{
    const ObjectPtr state = StoredState(StateOf(kRectangleAndCircle));
    const ImagePtr image = StudyImage();
    ASSERT_TRUE(state && image);
    ApplyThroughContainer(presentation::RegisterShutterModule, state, image);
    // The cast relies on the study image being a Slice_C, the type that lists shutters.
    const std::vector<odm::CShutter*> shutters = static_cast<Slice_C&>(*image).GetShutters();
    ASSERT_EQ(shutters.size(), 1u);
    ASSERT_NE(shutters[0], nullptr);
    // One shutter holding both shapes, not a shutter for each shape.
    EXPECT_EQ(shutters[0]->GetShapes().size(), 2u);
}

// Applying is repeatable: the second pass succeeds and queues the image again, but must not add a
// second entry to the image's shutters.
TEST_F(ShutterModule, ActingTwicePutsTheModuleOnceIntoTheImagesShutters)
{
    const ModulePtr module = ReadModule(kRectangleAndCircle);
    const ImagePtr image = FreshImage();
    ASSERT_TRUE(module && image);
    auto& slice = static_cast<Slice_C&>(*image);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        // A new recorder for each pass, so that the expected single entry counts what this pass
        // queued and not the sum of both.
        QueueRecorder cache;
        EXPECT_TRUE(module->ApplyToImage(image, &cache));
        EXPECT_THAT(cache.queued, ElementsAre(std::make_pair(kShutterKind, image.get())));
        // Compared by pointer: the image lists the very shutter the module owns, not a copy of it.
        EXPECT_THAT(slice.GetShutters(), ElementsAre(module->GetShutter()));
        EXPECT_TRUE(module->IsAppliedTo(image));
    }
}

TEST_F(ShutterModule, WhileTheImageOrTheObjectIsUnavailableActingOnlyQueuesTheImage)
{
    for (const statemoduletest::Awaited awaited : statemoduletest::kAwaited) {
        SCOPED_TRACE(statemoduletest::NameOf(awaited));
        // Module and image are made anew for each awaited object, so nothing applied in one round
        // can satisfy the next. The read comes before the status is set to Waiting, which leaves
        // applying as the one step that meets it.
        const ModulePtr module = ReadModule(kRectangleAndCircle);
        const ImagePtr image = FreshImage();
        ASSERT_TRUE(module && image);
        auto& slice = static_cast<Slice_C&>(*image);
        const ObjectPtr object = AwaitedObject(awaited, *module);
        ASSERT_TRUE(object);

        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
        QueueRecorder waiting;
        EXPECT_FALSE(module->ApplyToImage(image, &waiting));
        // The image is queued although nothing was applied to it, so a true result from
        // ApplyToImage cannot be inferred from a queued image.
        EXPECT_THAT(waiting.queued, ElementsAre(std::make_pair(kShutterKind, image.get())));
        EXPECT_THAT(slice.GetShutters(), IsEmpty());
        EXPECT_FALSE(module->IsAppliedTo(image)) << "tried again on a later pass";

        // The same module and image are used again: once the object is loaded, a repeated call
        // completes what the first one put off.
        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
        QueueRecorder loaded;
        EXPECT_TRUE(module->ApplyToImage(image, &loaded));
        EXPECT_THAT(slice.GetShutters(), ElementsAre(module->GetShutter()));
    }
}

}
}

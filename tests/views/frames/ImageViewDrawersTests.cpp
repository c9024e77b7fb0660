// Which drawers an image view asks the drawer factory for, which of them it remembers, and
// dragging a cropping-box face through the remembered cropping-cube drawer.
#include "tests/views/frames/FramesViewScene.h"

#include "objectmodel/ImagePlaneGeometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace framestest {
namespace {

TEST(ImageViewDrawers, ThePaneTagDecidesWhetherLinesOfOtherViewsAreAsked)
{
    // The lists are compared as whole vectors, so the order of the kinds counts as much as their
    // presence.
    const std::vector<DrawerKind> every{
        DrawerKind::Ruler,
        DrawerKind::CutLines,
        DrawerKind::ReferenceLine,
        DrawerKind::CroppingCube,
        DrawerKind::Section,
        DrawerKind::Structure,
        DrawerKind::Margin,
        DrawerKind::GraphicAnnotations,
        DrawerKind::Measurements,
        DrawerKind::SectionLines,
        DrawerKind::RoiConstrain,
        DrawerKind::InformationContainer,
        DrawerKind::QuantitativeAnalyses,
    };
    // Five of the thirteen kinds drop out: cut lines, reference line, cropping cube, section and
    // section lines. The remaining eight keep their relative order.
    const std::vector<DrawerKind> withoutCrossReferences{
        DrawerKind::Ruler,
        DrawerKind::Structure,
        DrawerKind::Margin,
        DrawerKind::GraphicAnnotations,
        DrawerKind::Measurements,
        DrawerKind::RoiConstrain,
        DrawerKind::InformationContainer,
        DrawerKind::QuantitativeAnalyses,
    };
    struct Case {
        std::int32_t tag;
        const std::vector<DrawerKind>* expected;
    };
    // Tags 1 and 3 on either side of 2 show that the exact value 2 decides, not a threshold. The
    // rows point at the two vectors above, which therefore have to live as long as the table.
    const Case cases[] = {{0, &every}, {1, &every}, {2, &withoutCrossReferences}, {3, &every}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pane tag " + std::to_string(c.tag));
        framestest::DrawerScene scene(c.tag);
        scene.view.CreateDrawers();
        EXPECT_EQ(scene.factory->asked, *c.expected);
        // Every drawer made was taken, in the order asked.
        EXPECT_EQ(scene.view.DrawerKinds(), *c.expected);
        // The three remembered drawers belong to the kinds left out for tag 2, so their pointers
        // must be null there and set for the other tags.
        const bool referenceLines = c.tag != 2;
        EXPECT_EQ(scene.view.RememberedReferenceLine() != nullptr, referenceLines);
        EXPECT_EQ(scene.view.RememberedCroppingCube() != nullptr, referenceLines);
        EXPECT_EQ(scene.view.RememberedSection() != nullptr, referenceLines);
    }
}

TEST(ImageViewDrawers, WithoutAFactoryTheViewHasNoDrawers)
{
    framestest::DrawerScene scene(0);
    // CreateDrawers has to accept a null factory and leave both the drawer list and the remembered
    // pointers empty.
    scene.view.factory = nullptr;
    scene.view.CreateDrawers();
    EXPECT_TRUE(scene.view.DrawerKinds().empty());
    EXPECT_EQ(scene.view.RememberedCroppingCube(), nullptr);
}

TEST(ImageViewDrawers, OnlyTheFirstAcceptedCubeAndSectionAreRemembered)
{
    // Each offer: kind, whether the drawer attaches, its number.
    struct Offer {
        DrawerKind kind;
        bool attaches;
        int number;
    };
    struct Case {
        const char* name;
        std::vector<Offer> offers;
        int cube;    // number of the remembered cropping-cube drawer, 0 none
        int section; // likewise for the section drawer
    };
    // The numbers tell drawers of the same kind apart. In the third row section 1, cube 2 and
    // section 3 all attach: the cube slot takes 2, and the section slot keeps 1 because it was
    // already filled when 3 arrived.
    const Case cases[] = {
        {"a second cube is not remembered",
         {{DrawerKind::CroppingCube, true, 1}, {DrawerKind::CroppingCube, true, 2}},
         1,
         0},
        {"a refused cube is forgotten, the next one taken",
         {{DrawerKind::CroppingCube, false, 1}, {DrawerKind::CroppingCube, true, 2}},
         2,
         0},
        {"cube and section are remembered apart",
         {{DrawerKind::Section, true, 1}, {DrawerKind::CroppingCube, true, 2}, {DrawerKind::Section, true, 3}},
         2,
         1},
        {"other drawers are not remembered", {{DrawerKind::Ruler, true, 1}, {DrawerKind::Unknown, true, 2}}, 0, 0},
        {"nothing refused stays", {{DrawerKind::Section, false, 1}, {DrawerKind::CroppingCube, false, 2}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene ends with each pass and takes its view and the accepted drawers with it. The
        // count of living drawers after the loop can reach zero only because of this.
        framestest::DrawerScene scene(0);
        std::size_t accepted = 0;
        for (const Offer& offer : c.offers) {
            // Ownership moves into AddDrawer whether or not the drawer attaches, so the test keeps
            // no pointer to a refused drawer and reads the outcome from the return value and the
            // view.
            const bool taken =
                scene.view.AddDrawer(std::make_unique<KindDrawer>(offer.kind, offer.attaches, offer.number));
            EXPECT_EQ(taken, offer.attaches);
            accepted += taken ? 1 : 0;
        }
        // A refused drawer must not show up in the list either: offers 1 (refused) and 2
        // (accepted) leave a size of 1.
        EXPECT_EQ(scene.view.DrawerKinds().size(), accepted);
        EXPECT_EQ(KindDrawer::NumberOf(scene.view.RememberedCroppingCube()), c.cube);
        EXPECT_EQ(KindDrawer::NumberOf(scene.view.RememberedSection()), c.section);
    }
    // Every refused drawer was deleted once, every accepted one with its view.
    EXPECT_EQ(KindDrawer::living, 0);
}

TEST(ImageViewDrawers, RebuildingTheDrawersRemembersTheNewOnes)
{
    framestest::DrawerScene scene(0);
    scene.view.CreateDrawers();
    // The number is kept rather than the pointer, since a drawer built later may be allocated at
    // the address of a deleted one and would then look like the same object.
    const int firstCube = KindDrawer::NumberOf(scene.view.RememberedCroppingCube());
    // Zero means no drawer was remembered; going on with it would let the later comparison of the
    // two numbers pass without a first cube.
    ASSERT_NE(firstCube, 0);
    scene.view.RemoveAllDrawers();
    // The remembered pointers refer to drawers in the view's list, so they must be cleared
    // together with it or they would dangle.
    EXPECT_EQ(scene.view.RememberedCroppingCube(), nullptr);
    EXPECT_EQ(scene.view.RememberedSection(), nullptr);
    EXPECT_EQ(scene.view.RememberedReferenceLine(), nullptr);
    scene.view.CreateDrawers();
    const int secondCube = KindDrawer::NumberOf(scene.view.RememberedCroppingCube());
    EXPECT_NE(secondCube, 0);
    EXPECT_NE(secondCube, firstCube);
}

TEST(ImageViewDrawers, MovingACropFaceNeedsALinkedViewAndACube)
{
    struct Case {
        const char* name;
        bool linked;
        bool cube;
        bool moved;
    };
    // Each row lacks one thing the move needs, so all expect a refusal. The successful move, with
    // link, cube and image all present, has its own test further down.
    const Case cases[] = {
        {"no linked 3D view", false, true, false},
        {"no cropping-cube drawer", true, false, false},
        // Without an image there is no plane to take the point through.
        {"no shown image", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framestest::DrawerScene scene(0);
        // The recorder is declared before the scope that refers to it and is therefore destroyed
        // after it.
        framestest::RecordingCropMoves moves;
        const viewstest::ViewNeighboursScope neighbours(moves);
        FramesTestView other;
        if (c.linked)
            scene.view.linked = &other;
        if (c.cube) {
            ASSERT_TRUE(scene.view.AddDrawer(std::make_unique<KindDrawer>(DrawerKind::CroppingCube, true, 1)));
        }
        EXPECT_EQ(scene.view.MoveCropFaceFromView(POINT{5, 5}), c.moved);
        // Returning false is not enough: a refused move must not have reached the recorder at all.
        EXPECT_TRUE(moves.moves.empty());
    }
}

}

namespace {

TEST(ImageViewDrawers, ACropFaceMovesThroughTheFirstCubeOnly)
{
    framestest::ShownScene scene;
    ASSERT_TRUE(scene.created);
    framestest::RecordingCropMoves factory;
    const viewstest::ViewNeighboursScope neighbours(factory);
    const std::string path = framestest::WritePhantom(scene.store, "plane.dcm", framestest::PhantomSpec{});
    ASSERT_TRUE(scene.Show(path));
    // An axial plane of 1 mm pixels with its first pixel at the origin.
    auto plane = std::make_unique<ImagePlaneGeometry>();
    // The row direction is +x and the column direction +y from the origin, so every point of the
    // plane has z = 0.
    ASSERT_TRUE(plane->SetFromPositionAndOrientation(8, 8, 1, 1, zolib::Point3{0, 0, 0}, zolib::Point3{1, 0, 0},
                                                     zolib::Point3{0, 1, 0}));
    // The geometry goes to the image that Show has entered, which is why the file has to be shown
    // first. The image takes over the ownership.
    scene.shown.image->SetPlaneGeometry(std::move(plane));
    FramesTestView linked;
    scene.view.linked = &linked;
    auto first = std::make_unique<KindDrawer>(DrawerKind::CroppingCube, true, 1);
    // The two cubes carry different faces, 4 and 1, so the recorded face tells which drawer the
    // move went through.
    first->selectedFace = 4;
    auto second = std::make_unique<KindDrawer>(DrawerKind::CroppingCube, true, 2);
    second->selectedFace = 1;
    ASSERT_TRUE(scene.view.AddDrawer(std::move(first)));
    ASSERT_TRUE(scene.view.AddDrawer(std::move(second)));
    // The x and y of the resulting point are left unchecked; z is the coordinate that stays the
    // same wherever in the plane the point lands.
    EXPECT_TRUE(scene.view.MoveCropFaceFromView(POINT{10, 10}));
    ASSERT_EQ(factory.moves.size(), 1u);
    EXPECT_EQ(factory.moves[0].view3D, &linked);
    EXPECT_EQ(factory.moves[0].face, 4);
    // The point lies in the image's plane z = 0.
    EXPECT_NEAR(factory.moves[0].z, 0, 1e-9);
    // The scene was declared first and is destroyed last, after the linked view, the recorder and
    // the neighbours scope. Removing the drawers here keeps them from outliving those objects.
    scene.view.RemoveAllDrawers();
}

}

}

// One selection driven from three threads at once, as the program drives it: images linked one
// by one on the import thread, the open studies linked on the interface thread, and the virtual
// slices and the unresolved count read on a third.
#include "KeyObjectLinksFixture.h"

#include <latch>
#include <thread>

namespace keyobjectlinkstest {
namespace {

// The count has to stay even for the final checks: the last round is 1999, an odd one, so the
// import thread ends on UnmarkOtherObject and one reference is left unresolved.
constexpr int kRounds = 2000;

TEST(KeyObjectLinksThreads, ImportInterfaceAndReaderThreadsLeaveTheLinksSymmetric)
{
    LinkWorld world;
    std::vector<StudyPtr> studies;
    std::vector<ImagePtr> images;
    std::vector<Reference> references;
    for (int s = 1; s <= 2; ++s) {
        const std::string studyUid = kRoot + "5" + std::to_string(s);
        const StudyPtr study = world.Study(studyUid);
        const SeriesPtr series = LinkWorld::Series(study, studyUid + ".1");
        for (int i = 1; i <= 3; ++i) {
            const std::string uid = studyUid + ".1." + std::to_string(i);
            const ImagePtr image = world.Image(series, uid);
            ASSERT_TRUE(image);
            images.push_back(image);
            references.push_back(Ref(studyUid, uid, i - 1));
        }
        studies.push_back(study);
    }
    // No image made above has this UID, so LinkImage is never called for it. It is the seventh
    // reference, next to the six for images.
    references.push_back(Ref(kRoot + "51", kRoot + "51.9.9", -1, kRoot + "51.9", "COMPOSITE"));
    const SelectionPtr selection = world.Selection(references);

    // The threads start their rounds together, so that the rounds overlap.
    std::latch start(3);
    std::thread import([&] {
        start.arrive_and_wait();
        for (int round = 0; round < kRounds; ++round) {
            // Round 6 returns to the first image, so images are linked again hundreds of times.
            // The final checks hold only if a repeated link adds nothing.
            selection->LinkImage(images[static_cast<std::size_t>(round) % images.size()]);
            if (round % 2 == 0)
                selection->MarkOtherObject(kRoot + "51", kRoot + "51.9.9");
            else
                selection->UnmarkOtherObject(kRoot + "51", kRoot + "51.9.9");
        }
    });
    std::thread interface([&] {
        start.arrive_and_wait();
        for (int round = 0; round < kRounds; ++round)
            selection->LinkStudies(studies);
    });
    std::thread reader([&] {
        start.arrive_and_wait();
        for (int round = 0; round < kRounds; ++round) {
            const StudyPtr& study = studies[static_cast<std::size_t>(round) % studies.size()];
            // How far linking has come at this moment is open, so the loop checks just what holds
            // at any stage: slices belong to the study asked for, and the count lies between 0 and
            // 7.
            const auto slices = kos::GetKeyObjectVirtualSlices(selection, study);
            for (const odm::VirtualSlice& slice : slices->OwnElements())
                EXPECT_EQ(Study_C::OfImage(slice.GetImage().get()), study) << "a slice of another study";
            const std::int32_t unresolved = selection->GetUnresolvedCount();
            EXPECT_GE(unresolved, 0);
            EXPECT_LE(unresolved, static_cast<std::int32_t>(references.size()));
        }
    });
    import.join();
    interface.join();
    reader.join();

    EXPECT_EQ(LinkedImages(selection), std::set<ImagePtr>(images.begin(), images.end()));
    EXPECT_EQ(LinkedStudies(selection), std::set<StudyPtr>(studies.begin(), studies.end()));
    EXPECT_EQ(selection->GetUnresolvedCount(), 1) << "the last round unmarked the report";
    EXPECT_EQ(selection->GetReferences().size(), images.size() + 1) << "one whole-object reference per image";
    ExpectSymmetric(selection, studies);
}

}
}

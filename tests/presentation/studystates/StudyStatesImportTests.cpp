// A presentation state through the program's own paths: loaded with its images from the local
// store by the import, it lands in the container that the registered maker made for its study;
// an image view's load source then names it for its image while it is still to be loaded.
#include "presentation/RegisterPresentationServices.h"
#include "studies/StudyContainerFactory.h"
#include "tests/presentation/studystates/StudyStatesFixture.h"
#include "tests/studies/ImportTestSupport.h"
#include "views/image/CImageView.h"

#include <gmock/gmock.h>

namespace studystatestest {
namespace {

using LocalStudies::OnDemandLoadStatus;
using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

class StudyStatesImport : public importtest::ImportFixture {
protected:
    ~StudyStatesImport() override
    {
        OpenStudies().RemoveAllStudies();
        StudyContainerFactory::RegisterPresentationStates(nullptr);
    }

    void SetUp() override
    {
        ASSERT_EQ(files.error, "");
        ASSERT_EQ(files.State("mr").problem, "");
    }

    // The study's images of the fixture image `uid`.
    static ImagePtr ImageOf(const std::string& studyUid, const std::string& uid)
    {
        for (const ImagePtr& image : ImagesOf(studyUid))
            if (image->GetSopInstanceKey().uid == uid)
                return image;
        return nullptr;
    }

    // Installed before the stand-in makers, which take the place of the module makers it
    // registers.
    const bool servicesRegistered = (presentation::RegisterPresentationServices(), true);
    const FixtureFiles& files = FixtureFiles::Get();
    Journal journal;
    StandInMakers makers{journal};
};

TEST_F(StudyStatesImport, ALoadedStateLandsInItsStudysContainerAndTheViewsLoadSourceNamesIt)
{
    const StateFile& mr = files.State("mr");
    ASSERT_TRUE(Store(files.images.at(kImageA)));
    ASSERT_TRUE(Store(files.images.at(kImageB)));
    ASSERT_TRUE(Store(mr.path));
    CDICOMServices services(nullptr, nullptr);
    services.LoadStudyObjects(files.mrStudyUid, {kImageA, kImageB, mr.sopInstanceUid}, nullptr);

    const StudyPtr study = OpenStudies().FindStudy(files.mrStudyUid);
    ASSERT_TRUE(study);
    auto* states = dynamic_cast<PresentationStatesContainer_C*>(&study->GetPresentationStates());
    ASSERT_NE(states, nullptr) << "the registered maker made the study's container";
    const ObjectPtr object = study->FindObject(mr.sopInstanceUid);
    ASSERT_TRUE(object);
    EXPECT_EQ(journal.MadeOf(object).size(), 3u) << "one window, two displayed areas";
    EXPECT_FALSE(states->AddPresentationState(object)) << "read once";

    const ImagePtr a = ImageOf(files.mrStudyUid, kImageA);
    const ImagePtr b = ImageOf(files.mrStudyUid, kImageB);
    ASSERT_TRUE(a && b);
    study->ApplyPresentationStates();
    EXPECT_THAT(journal.AppliedTo(a.get()),
                UnorderedElementsAre(PresentationState_C::kKindWindowLevel, PresentationState_C::kKindDisplayedArea));

    CImageView view;
    EXPECT_THAT(view.GetPresentationStates(a), IsEmpty()) << "nothing to wait for";
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    const auto waited = view.GetPresentationStates(a);
    EXPECT_THAT(waited, Not(IsEmpty()));
    EXPECT_THAT(waited, Each(object));
    EXPECT_THAT(view.GetPresentationStates(b), Each(object));
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
    EXPECT_THAT(view.GetPresentationStates(b), IsEmpty());
}

}
}

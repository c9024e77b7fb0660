// The Doe studies as the two sources list them: the local store filed from the patients'
// folders, and the DICOMDIR of the same folders read as a DICOMDIR source.
#include "tests/browser/DoeStudiesStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace browsertest;

std::set<std::string> UidsOf(const ListPtr& list)
{
    std::set<std::string> uids;
    for (const StudyPtr& study : StudiesOf(list))
        uids.insert(study->GetStudy().studyInstanceUID);
    return uids;
}

class DoeStudiesSources : public StudiesListScene {
protected:
    void SetUp() override
    {
        StudiesListScene::SetUp();
        m_doe.Open(owner.services);
    }

    DoeStudiesStore m_doe;
};

TEST_F(DoeStudiesSources, TheDicomdirListsTheStoresSixStudiesWithTheirSeries)
{
    const ListPtr medium = DoeStudiesStore::OpenDicomdir();
    ASSERT_TRUE(medium);
    EXPECT_EQ(UidsOf(medium), UidsOf(m_doe.Studies()));
    EXPECT_EQ(UidsOf(medium).size(), 6u);
    const StudyPtr spine = DoeStudiesStore::Find(medium, "Doe^Archibald", "XR C Spine Comp Min 4 Views");
    ASSERT_TRUE(spine);
    const STUDY record = spine->GetStudy();
    EXPECT_EQ(record.sourceKey.kind, zodcm::StudiesSourceKey::kDicomDir);
    EXPECT_EQ(record.studyInstanceUID, kArchibaldCrUid);
    EXPECT_EQ(record.series.size(), 3u) << "a medium's record carries its series";
}

}

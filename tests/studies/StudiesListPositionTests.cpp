/*
 * Checks two things the process-wide StudiesSourceRegistry keeps: a position for each source key,
 * made of a focused study and a top study, and the sources themselves, looked up by identifier.
 * The position tests store through the registry and read back through one helper, and they compare
 * with what a replaced or absent list gives. Positions live in the study lists, which outlast a
 * single test, so the fixture clears the lists before and after each one. The last test works on
 * sources instead of lists, has no fixture and resets the registry itself at both ends.
 */
#include "dicom/StudiesList.h"
#include "dicom/StudiesSource.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Evaluated during static initialization, before a test can touch the registry. The result is kept
// so that tests can assert it: a fatal failure in SetUp keeps the test body from running in an
// unprepared environment.
const bool kPositionRegistryEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

using zodcm::StudiesSource;
using zodcm::StudiesSourceKey;

class StudiesListPosition : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kPositionRegistryEnvironment);
        StudiesSourceRegistry::ClearStudiesLists();
    }
    void TearDown() override { StudiesSourceRegistry::ClearStudiesLists(); }

    static std::pair<std::string, std::string> Position(const StudiesSourceKey& key)
    {
        // Both outputs start with a text that no test stores. An expected pair of empty strings
        // therefore proves that GetPosition overwrote them, even for a key with nothing stored.
        std::pair<std::string, std::string> position{"stale", "stale"};
        StudiesSourceRegistry::GetPosition(key, position.first, position.second);
        return position;
    }
};

TEST_F(StudiesListPosition, TheListOfTheKeyRemembersBothStudiesAndTheTopOneAlone)
{
    const StudiesSourceKey local(StudiesSourceKey::kLocalStudies);
    const StudiesSourceKey dicomDir(StudiesSourceKey::kDicomDir);
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(Position(local), Pair("", "")) << "nothing stored";

    StudiesSourceRegistry::StorePosition(local, "1.2.3", "1.2.4");
    // Stores a top study on a key that has no position yet, so the focused half must read back
    // empty: the pair is ("", "9.8").
    StudiesSourceRegistry::StoreTopStudy(dicomDir, "9.8");
    EXPECT_EQ(Position(local), Pair("1.2.3", "1.2.4"));
    EXPECT_EQ(Position(dicomDir), Pair("", "9.8")) << "each key has its own list";

    StudiesSourceRegistry::StoreTopStudy(local, "1.2.5");
    EXPECT_EQ(Position(local), Pair("1.2.3", "1.2.5")) << "the focused study stays";
    std::string focused;
    std::string top;
    // Reads from the list object directly, going round the registry's own GetPosition, to show
    // where the position is held.
    StudiesSourceRegistry::GetStudiesList(local)->GetPosition(focused, top);
    EXPECT_EQ(Pair(focused, top), Pair("1.2.3", "1.2.5")) << "kept by the registered list itself";

    // Two empty strings are how a position is erased; afterwards the key reads the same as one
    // that never had a position.
    StudiesSourceRegistry::StorePosition(local, "", "");
    EXPECT_EQ(Position(local), Pair("", "")) << "forgotten";
}

TEST_F(StudiesListPosition, AReplacingListTakesOverTheTextsButNotThePosition)
{
    const StudiesSourceKey key(StudiesSourceKey::kLocalStudies);
    // Has to come before the texts are set. Storing a position gives the key a list, and texts set
    // on a key without a list are dropped, so in the other order there would be nothing for the
    // replacement to take over.
    StudiesSourceRegistry::StorePosition(key, "1.2.3", "1.2.4");
    StudiesSourceRegistry::SetStudiesListTexts(key, "first", "second");
    StudiesSourceRegistry::SetStudiesList(
        key, utility::intrusive_ptr<DicomServices::StudiesList>(new DicomServices::StudiesList()));
    EXPECT_EQ(Position(key), (std::pair<std::string, std::string>("", "")));
    std::string first;
    std::string second;
    StudiesSourceRegistry::GetStudiesListTexts(key, first, second);
    EXPECT_EQ(first + "|" + second, "first|second");
}

TEST_F(StudiesListPosition, ReadingAPositionMakesNoList)
{
    const StudiesSourceKey key(StudiesSourceKey::kWorklist);
    // The result is dropped on purpose, as the call matters only for its possible side effect.
    // SetUp has cleared the lists, so this key starts without one.
    Position(key);
    // Texts set on a key without a list go nowhere; had the read made a list, they would stay.
    StudiesSourceRegistry::SetStudiesListTexts(key, "first", "second");
    std::string first;
    std::string second;
    StudiesSourceRegistry::GetStudiesListTexts(key, first, second);
    EXPECT_EQ(first + second, "");
}

TEST(StudiesSourceById, TheSourceWithTheIdentifierIsCopiedOutAndAnUnknownOneResetsTheOutput)
{
    ASSERT_TRUE(kPositionRegistryEnvironment);
    StudiesSourceRegistry::Clear();
    struct Case {
        const char* identifier;
        std::int32_t kind;
    };
    for (const Case& c : {Case{StudiesSource::kLocalStudiesIdentifier, StudiesSourceKey::kLocalStudies},
                          Case{StudiesSource::kDicomDirIdentifier, StudiesSourceKey::kDicomDir},
                          Case{StudiesSource::kWorklistIdentifier, StudiesSourceKey::kWorklist},
                          Case{StudiesSource::kPriorStudiesIdentifier, StudiesSourceKey::kPriorStudies}}) {
        SCOPED_TRACE(c.identifier);
        StudiesSource source;
        ASSERT_TRUE(StudiesSourceRegistry::FindSourceById(c.identifier, source));
        EXPECT_EQ(source.key.kind, c.kind);
        StudiesSource byKey;
        // With false the lookup returns the source under that key itself, not the group it belongs
        // to. Finding an equal source both ways shows that the identifier and the key lead to the
        // same entry.
        ASSERT_TRUE(StudiesSourceRegistry::FindSource(source.key, byKey, false));
        EXPECT_TRUE(byKey == source);
        EXPECT_FALSE(source.description.empty());
    }

    StudiesSource added;
    added.key = StudiesSourceKey(StudiesSourceKey::kRemoteDevice);
    added.identifier = "{6B1E2C3D-0000-4A5B-9C8D-0000000000E1}";
    added.secondIdentifier = "second";
    added.description = "Added at run time";
    StudiesSourceRegistry::AddSource(added);
    StudiesSource found;
    ASSERT_TRUE(StudiesSourceRegistry::FindSourceById(added.identifier, found));
    EXPECT_EQ(found.key, added.key);
    EXPECT_EQ(found.description, "Added at run time");
    // The output still holds the added device from the lookup above, so the comparison with a
    // default source below can pass only if the failed lookup resets it.
    EXPECT_FALSE(StudiesSourceRegistry::FindSourceById("second", found)) << "the second name is not the identifier";
    EXPECT_TRUE(found == StudiesSource()) << "the output is reset";
    EXPECT_EQ(found.key.kind, 0);
    StudiesSourceRegistry::Clear();
}

}

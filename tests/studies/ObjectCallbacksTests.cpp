// The two callbacks of a retrieval: access tokens kept in the object, locations kept in the
// table of retrieved-object locations, and the table's upkeep.
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "studies/CDICOMServices.h"
#include "studies/RetrievedLocations.h"

#include <gtest/gtest.h>

namespace {

using utility::intrusive_ptr;

const std::uint8_t kKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const std::uint8_t kIv[16] = {};
const char kToken[] = "c0ffee:69c4e0d86a7b0430d8cdb78070b4c55a";

// One row: the switch and token go in, and `kept` is the expected outcome for the token parts and
// the source key alike.
struct TokenCase {
    const char* name;
    bool tokenAccess;
    const char* token;
    bool kept;
};

TEST(ObjectCallbacks, AnAccessTokenIsKeptOnlyWhenTheAssociationAcceptsTokensAndItDecodes)
{
    // Every refused row spoils one thing about the accepted one. "token access off" reuses the
    // good token, so only the switch can cause the refusal; "no colon" has the same digits without
    // the separator; "zz" is not hexadecimal.
    const TokenCase cases[] = {
        {"accepted", true, kToken, true},
        {"token access off", false, kToken, false},
        {"no colon", true, "c0ffee69c4e0d86a7b0430d8cdb78070b4c55a", false},
        {"undecodable part", true, "c0ffee:zz", false},
        {"empty", true, "", false},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDICOMServices services(nullptr, nullptr);
        // The path given here with the association is the one expected back from
        // GetStudySourceKey, while the identifier comes from SetCurrentSource. The source key thus
        // joins values from two separate calls.
        services.AttachAssociation(nullptr, nullptr, nullptr, {c.tokenAccess, "origin/path"});
        services.SetAuthentication(kKey, kIv);
        zodcm::StudiesSource source;
        source.identifier = "{00000000-0000-0000-0000-0000000000aa}";
        services.SetCurrentSource(source);

        intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(nullptr));
        std::string first;
        std::string second;
        services.ObjectAccessReceived(object, c.token, first, second);
        std::string tokenFirst;
        std::string random;
        std::string tokenSecond;
        // The return value tells whether a token is stored, so a refused token must read as none
        // at all, not as one with empty parts.
        EXPECT_EQ(object->GetAccessToken(tokenFirst, random, tokenSecond), c.kept);
        std::string guid;
        std::string path;
        object->GetStudySourceKey(guid, path);
        if (c.kept) {
            // The text before the colon is stored as bytes: the six digits "c0ffee" become three
            // bytes.
            EXPECT_EQ(tokenFirst, std::string("\xc0\xff\xee"));
            EXPECT_EQ(random.size(), 16u);
            // The 32 digits after the colon stand for 16 bytes, and the stored part has that size
            // too.
            EXPECT_EQ(tokenSecond.size(), 16u);
            EXPECT_EQ(guid, source.identifier);
            EXPECT_EQ(path, "origin/path");
        } else {
            EXPECT_TRUE(tokenFirst.empty());
            // A refused token must not leave the source key behind either; token and key are set
            // together or not at all.
            EXPECT_TRUE(guid.empty());
            EXPECT_TRUE(path.empty());
        }
    }
}

TEST(ObjectCallbacks, TwoTokensDrawTwoRandomValuesAndTheSecondReplacesTheFirst)
{
    CDICOMServices services(nullptr, nullptr);
    services.AttachAssociation(nullptr, nullptr, nullptr, {true, ""});
    services.SetAuthentication(kKey, kIv);
    intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(nullptr));
    std::string first;
    std::string second;
    std::string parts[3];
    services.ObjectAccessReceived(object, kToken, first, second);
    ASSERT_TRUE(object->GetAccessToken(parts[0], parts[1], parts[2]));
    // Copied because the next GetAccessToken writes into the same `parts`.
    const std::string firstRandom = parts[1];
    // A second part of a single byte is accepted as well. The new first part, ab cd, shows that
    // the object holds one token and the later one wins.
    services.ObjectAccessReceived(object, "abcd:00", first, second);
    ASSERT_TRUE(object->GetAccessToken(parts[0], parts[1], parts[2]));
    EXPECT_EQ(parts[0], std::string("\xab\xcd"));
    EXPECT_NE(parts[1], firstRandom);
}

TEST(ObjectCallbacks, LocationsKeepTheFirstAndAreKeptUnderBothOrigins)
{
    // The table is static and shared by all tests in the process, so it is emptied before and
    // after; otherwise the exact counts below would depend on what ran earlier.
    RetrievedLocations::Clear();
    CDICOMServices services(nullptr, nullptr);
    zodcm::StudiesSource source;
    source.identifier = "{00000000-0000-0000-0000-0000000000bb}";
    services.SetCurrentSource(source);

    // Its origin is the services' own source: one entry.
    intrusive_ptr<LocalStudies::DicomObject> same(new LocalStudies::DicomObject(nullptr));
    // No association is attached, so the services' path is empty. This origin therefore equals the
    // services' own source, and both origins give the same table key.
    same->SetOrigin(source.identifier, "");
    services.ObjectLocationReceived(same, "key", "first location");
    // Same key again: the count stays at 1 and Find still returns the first location.
    services.ObjectLocationReceived(same, "key", "second location");
    EXPECT_EQ(RetrievedLocations::Count(), 1u);
    EXPECT_EQ(RetrievedLocations::Find({source.identifier, "", "", "key"}), "first location");

    // Another origin: a second entry under it.
    intrusive_ptr<LocalStudies::DicomObject> other(new LocalStudies::DicomObject(nullptr));
    other->SetOrigin("{00000000-0000-0000-0000-0000000000cc}", "elsewhere");
    services.ObjectLocationReceived(other, "other key", "there");
    // One entry from `same` plus two from `other`, which is filed under the services' source and
    // under its own origin: 1 + 2 = 3.
    EXPECT_EQ(RetrievedLocations::Count(), 3u);
    EXPECT_EQ(RetrievedLocations::Find({"{00000000-0000-0000-0000-0000000000cc}", "elsewhere", "", "other key"}),
              "there");
    RetrievedLocations::Clear();
}

TEST(ObjectCallbacks, ClosingStudiesRemovesTheirLocations)
{
    RetrievedLocations::Clear();
    for (const char* study : {"1.1", "1.2", "1.3"}) {
        // Three studies with keys "a" and "b" each make six entries. The third field of the key is
        // the study, which the removals below go by.
        EXPECT_TRUE(RetrievedLocations::Insert({"g", "p", study, "a"}, std::string("at ") + study));
        EXPECT_TRUE(RetrievedLocations::Insert({"g", "p", study, "b"}, std::string("at ") + study));
    }
    // Inserting under a key already present returns false.
    EXPECT_FALSE(RetrievedLocations::Insert({"g", "p", "1.1", "a"}, "later"));
    RetrievedLocations::RemoveStudy("1.1");
    // Both entries of study 1.1 are gone: 6 - 2 = 4.
    EXPECT_EQ(RetrievedLocations::Count(), 4u);
    EXPECT_FALSE(RetrievedLocations::Find({"g", "p", "1.1", "a"}));
    // The list names the studies that stay, not those to remove. Study 1.2 loses its two entries,
    // which leaves the two of 1.3.
    RetrievedLocations::KeepStudies({"1.3"});
    EXPECT_EQ(RetrievedLocations::Count(), 2u);
    EXPECT_EQ(RetrievedLocations::Find({"g", "p", "1.3", "b"}), "at 1.3");
    RetrievedLocations::Clear();
    EXPECT_EQ(RetrievedLocations::Count(), 0u);
}

}

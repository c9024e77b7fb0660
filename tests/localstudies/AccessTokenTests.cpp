// The access token and location text a stored object keeps in memory for its retrieval.
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"

#include <gtest/gtest.h>

namespace {

using utility::intrusive_ptr;

// An object that keeps nothing: the interface's own answers.
class BareObject final : public LocalStudies::IDicomObject {
public:
    // These overrides do nothing or return empty answers. The token and location methods are not
    // overridden, so the test below reaches the interface's own versions of them.
    bool IsStoredObject() const override { return false; }
    void Reset() override {}
    void AdjustDatasetHold(bool) override {}
    intrusive_ptr<LocalStudies::IDataset> GetDataset(bool) override { return nullptr; }
    bool HasStoredStudy() override { return false; }
    void SetReplacement(intrusive_ptr<IDicomObject>) override {}
    std::string GetStudySourceGUID() override { return {}; }
    std::string GetAccessUri() override { return {}; }
    std::string GetTunnelTokenPath() override { return {}; }
    void SetStudySourceGUID(const std::string&) override {}
    void SetAccessUri(const std::string&) override {}
    void SetTunnelTokenPath(const std::string&) override {}
};

TEST(AccessToken, AnObjectWithoutItsOwnRecordKeepsNone)
{
    intrusive_ptr<BareObject> object(new BareObject);
    object->SetAccessToken("first", std::string(16, 'r'), "second");
    object->SetLocationText("somewhere");
    std::string parts[3] = {"a", "b", "c"};
    // A false result must leave the caller's strings as they were, which is why they hold letters
    // beforehand.
    EXPECT_FALSE(object->GetAccessToken(parts[0], parts[1], parts[2]));
    EXPECT_EQ(parts[0], "a");
    EXPECT_TRUE(object->GetLocationText().empty());
}

// Before anything is set, the getter returns false and the location is empty. Each later call then
// replaces what was kept.
TEST(AccessToken, AStoredObjectKeepsTheLatestTokenAndLocation)
{
    intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(nullptr));
    std::string parts[3];
    EXPECT_FALSE(object->GetAccessToken(parts[0], parts[1], parts[2]));
    EXPECT_TRUE(object->GetLocationText().empty());

    // The length 3 is passed explicitly because the text contains a zero byte. Built from the bare
    // literal, the string would end after its first byte, and a token cut at that zero would go
    // unnoticed.
    object->SetAccessToken(std::string("\x01\x00\x02", 3), std::string(16, '\x7f'), "second");
    ASSERT_TRUE(object->GetAccessToken(parts[0], parts[1], parts[2]));
    EXPECT_EQ(parts[0], std::string("\x01\x00\x02", 3));
    EXPECT_EQ(parts[1], std::string(16, '\x7f'));
    EXPECT_EQ(parts[2], "second");

    // An empty last part is a valid value: it must replace "second" rather than leave it in place.
    object->SetAccessToken("new", std::string(16, '\x01'), "");
    ASSERT_TRUE(object->GetAccessToken(parts[0], parts[1], parts[2]));
    EXPECT_EQ(parts[0], "new");
    EXPECT_TRUE(parts[2].empty());

    object->SetLocationText("https://example.invalid/wado?x=1");
    EXPECT_EQ(object->GetLocationText(), "https://example.invalid/wado?x=1");
}

}

/*
 * Exercises the source registry from two sides: what it builds from the stored device settings,
 * and what it does with sources, overrides and study lists handed to it at run time. The build
 * tests write device keys and an order under DICOM\RemoteDevices and then look sources up. A
 * cleared registry reads those settings on later use, so the writes must come after Clear and
 * before the first lookup. Loading can also change the settings, since stale groups are deleted,
 * so stored state is read back only after a lookup. The registry is shared by the whole process:
 * the fixture resets it, while the plain tests keep apart by constructing new remote device keys,
 * which differ from one another.
 */
#include "studies/StudiesSourceRegistry.h"

#include "dicom/STUDY.h"
#include "dicom/Study.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "settings/Profile.h"
#include "studies/ExternalSenderDetector.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const bool kRegistryEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

using zodcm::StudiesSource;
using zodcm::StudiesSourceKey;

constexpr wchar_t kDevicesSection[] = L"DICOM\\RemoteDevices";
constexpr char kDefaultDevice[] = "{00000000-0000-0000-0001-000000000002}";
constexpr char kGroup[] = "{6B1E2C3D-0000-4A5B-9C8D-00000000000A}";
constexpr char kFirstMember[] = "{6B1E2C3D-0000-4A5B-9C8D-00000000000B}";
constexpr char kSecondMember[] = "{6B1E2C3D-0000-4A5B-9C8D-00000000000C}";
constexpr char kBroken[] = "{6B1E2C3D-0000-4A5B-9C8D-00000000000D}";

// Widens char by char without any decoding, which is right for ASCII only. The identifiers and
// descriptions passed in here are ASCII.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::wstring Section(const std::string& identifier)
{
    return std::wstring(kDevicesSection) + L"\\" + Wide(identifier);
}

// Writes the settings of one loadable device. With an empty group no Group value is written at
// all, which is not the same as writing an empty one. The device also has to be named in
// WriteOrder, which the tests call separately.
void WriteDevice(const std::string& identifier, const std::string& group = {})
{
    const std::wstring section = Section(identifier);
    Profile::WriteRegistryString(section.c_str(), L"Description", Wide("Device " + identifier).c_str());
    Profile::WriteRegistryString(section.c_str(), L"Hostname", L"archive.example");
    Profile::WriteRegistryInt(section.c_str(), L"Port", 11112);
    Profile::WriteRegistryString(section.c_str(), L"AETitle", L"ARCHIVE");
    if (!group.empty())
        Profile::WriteRegistryString(section.c_str(), L"Group", Wide(group).c_str());
}

// A group is stored as a device key whose Group value is its own identifier. It needs a
// description to load, but no host, port or AE title.
void WriteGroup(const std::string& identifier)
{
    const std::wstring section = Section(identifier);
    Profile::WriteRegistryString(section.c_str(), L"Description", L"Both archives");
    Profile::WriteRegistryString(section.c_str(), L"Group", Wide(identifier).c_str());
}

void WriteOrder(const std::vector<std::string>& items)
{
    std::wstring list;
    // A multi-string is a run of null-terminated items closed by one more null. Each item brings
    // its own terminator and c_str() supplies the closing one, so two items A and B are stored as
    // A\0B\0\0.
    for (const std::string& item : items)
        list += Wide(item) + L'\0';
    ASSERT_TRUE(Profile::WriteRegistryMultiString(kDevicesSection, L"DevicesOrder", list.c_str()));
}

// Lists the device keys actually present in the settings, independent of what the registry has
// loaded, so that a test can tell a source that failed to load from one whose settings were
// deleted. Names are narrowed char by char, which suits the ASCII identifiers used here.
std::set<std::string> StoredDeviceKeys()
{
    std::set<std::u16string> names;
    Profile::EnumRegistrySubKeys(kDevicesSection, names);
    std::set<std::string> keys;
    for (const std::u16string& name : names)
        keys.insert(std::string(name.begin(), name.end()));
    return keys;
}

std::vector<std::string> StoredOrder()
{
    std::vector<std::string> order;
    StudiesSource::ReadDevicesOrder(order);
    return order;
}

// Uses a non-fatal check, because a fatal one cannot be used in a function that returns a value. A
// missing device is reported with its identifier and the test goes on with whatever the lookup
// left in the source.
StudiesSource Device(const std::string& identifier)
{
    StudiesSource source;
    EXPECT_TRUE(StudiesSourceRegistry::FindSourceByIdentity({identifier, ""}, source)) << identifier;
    return source;
}

bool Registered(const std::string& identifier)
{
    StudiesSource source;
    return StudiesSourceRegistry::FindSourceByIdentity({identifier, ""}, source);
}

class NamedSender : public ExternalSenderDetector {
public:
    // The percent sign is deliberate: the name becomes part of the external source's description,
    // and it must arrive there literally, as "Sender 100% Studies", rather than be taken as a
    // format directive.
    std::string GetDisplayName() override { return "Sender 100%"; }
};

class StudiesSourceRegistryBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kRegistryEnvironment);
        StudiesSource::DeleteDevice(kGroup); // makes sure "DICOM" exists before clearing it
        Profile::DeleteSubKey(L"DICOM", L"RemoteDevices");
        Profile::DeleteValue(L"Settings", L"Keywords");
        StudiesSourceRegistry::Clear();
        StudiesSourceRegistry::ClearStudiesLists();
        // Registered before a test makes its first lookup, because the description of the external
        // studies source is built from this sender's display name. TearDown unregisters it, so the
        // name does not carry over into other tests.
        ExternalSenderDetector::Register(std::make_shared<NamedSender>());
    }
    void TearDown() override
    {
        StudiesSourceRegistry::Clear();
        ExternalSenderDetector::Register(nullptr);
    }
};

// Checks the sources that must be present whatever devices are configured. Tests call it after
// their own lookups, to show that loading devices, groups or the default device leaves these
// untouched.
void ExpectBuiltIns()
{
    struct Case {
        std::int32_t kind;
        const char* identifier;
        const char* description;
        bool isGroup;
    };
    const Case cases[] = {
        {StudiesSourceKey::kLocalStudies, StudiesSource::kLocalStudiesIdentifier, "Local Studies", false},
        {StudiesSourceKey::kDicomDir, StudiesSource::kDicomDirIdentifier, "DICOMDIR", false},
        {StudiesSourceKey::kWorklist, StudiesSource::kWorklistIdentifier, "Worklist", false},
        {StudiesSourceKey::kExternalStudies, StudiesSource::kExternalStudiesIdentifier, "Sender 100% Studies", false},
        {StudiesSourceKey::kPriorStudies, StudiesSource::kPriorStudiesIdentifier, "Prior Studies", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        const StudiesSource source = Device(c.identifier);
        EXPECT_EQ(source.key.kind, c.kind);
        // Compares two truth values: the serial is -1 exactly when the source is not the external
        // studies one. Of the built-ins listed here, that one alone has a serial of its own.
        EXPECT_EQ(source.key.serial == -1, c.kind != StudiesSourceKey::kExternalStudies);
        EXPECT_EQ(source.description, c.description);
        EXPECT_EQ(source.isGroup, c.isGroup);
        EXPECT_TRUE(source.members.empty());
        EXPECT_EQ(source.characterSet, "ISO_IR 192");
        EXPECT_FALSE(source.productPacs);
        EXPECT_FALSE(source.loadImagesOnDemand);
        EXPECT_FALSE(source.keywords);
        StudiesSource byKey;
        EXPECT_TRUE(StudiesSourceRegistry::FindSource(source.key, byKey, false));
        EXPECT_TRUE(byKey == source);
    }
}

TEST_F(StudiesSourceRegistryBuild, WithoutAnOrderOrWithOnlyBuiltInsTheDefaultDeviceStandsIn)
{
    const std::vector<std::vector<std::string>> orders{
        {},
        {StudiesSource::kLocalStudiesIdentifier, StudiesSource::kDicomDirIdentifier, StudiesSource::kWorklistIdentifier,
         StudiesSource::kExternalStudiesIdentifier},
    };
    for (const std::vector<std::string>& order : orders) {
        SCOPED_TRACE(order.size());
        StudiesSourceRegistry::Clear();
        // Removes the order written by the previous round. The first round writes no order value
        // at all, the second one names built-ins only, and both must end with the default device.
        Profile::DeleteSubKey(L"DICOM", L"RemoteDevices");
        if (!order.empty())
            WriteOrder(order);
        const StudiesSource device = Device(kDefaultDevice);
        EXPECT_EQ(device.key.kind, StudiesSourceKey::kRemoteDevice);
        EXPECT_EQ(device.description, "PACS Studies");
        EXPECT_EQ(device.port, 104);
        ExpectBuiltIns();
    }
}

TEST_F(StudiesSourceRegistryBuild, AGroupCollectsItsMembersWhichKeepTheirGroupText)
{
    WriteGroup(kGroup);
    WriteDevice(kFirstMember, kGroup);
    WriteDevice(kSecondMember, kGroup);
    // The group stands between its members on purpose: one member comes before it and one after,
    // and both must be collected. The member keys are expected in the order of this list, first
    // and then second.
    WriteOrder({kFirstMember, kGroup, kSecondMember});
    const StudiesSource first = Device(kFirstMember);
    const StudiesSource second = Device(kSecondMember);
    const StudiesSource group = Device(kGroup);
    EXPECT_TRUE(group.isGroup);
    EXPECT_EQ(group.members, (std::vector<StudiesSourceKey>{first.key, second.key}));
    EXPECT_EQ(first.group, kGroup);
    EXPECT_EQ(second.group, kGroup);

    StudiesSource resolved;
    // With true the lookup goes on from the member to its group, so asking for the first member's
    // key returns the source whose identifier is kGroup.
    ASSERT_TRUE(StudiesSourceRegistry::FindSource(first.key, resolved, true));
    EXPECT_EQ(resolved.identifier, kGroup);
    EXPECT_EQ(StoredOrder(), (std::vector<std::string>{kFirstMember, kGroup, kSecondMember})) << "nothing to drop";
    ExpectBuiltIns();
}

TEST_F(StudiesSourceRegistryBuild, StaleGroupEntriesAreDeletedOnlyUnderADeviceName)
{
    // The broken group has settings but no description: it does not load.
    const std::wstring broken = Section(kBroken);
    Profile::WriteRegistryString(broken.c_str(), L"Group", Wide(kBroken).c_str());
    WriteDevice(kFirstMember, kBroken);
    // A malformed group text that, taken as a key path, would name the second device's key.
    WriteDevice(kSecondMember, std::string("..\\") + kGroup);
    // A group text naming a registered device that is not a group.
    WriteDevice(kDefaultDevice);
    // kGroup is an ordinary device here, and its group text names another ordinary device. The
    // text must be cleared, but the default device it names must not be deleted as though it were
    // a stale group.
    WriteDevice(kGroup, kDefaultDevice);
    WriteOrder({kFirstMember, kBroken, kSecondMember, kGroup, kDefaultDevice});

    // This first lookup loads the settings, clears the bad group texts and deletes the stale
    // group. The stored keys and the order can therefore be checked only after it.
    EXPECT_EQ(Device(kFirstMember).group, "") << "the stale group text is cleared";
    EXPECT_EQ(Device(kSecondMember).group, "") << "the malformed group text is cleared";
    EXPECT_EQ(Device(kGroup).group, "") << "a device is no group";
    EXPECT_FALSE(Registered(kBroken));
    const std::set<std::string> stored = StoredDeviceKeys();
    EXPECT_FALSE(stored.contains(kBroken)) << "the stale group's settings are gone";
    EXPECT_TRUE(stored.contains(kSecondMember));
    // This is the key that the malformed text "..\" plus kGroup would reach if it were joined to
    // the devices path, so its presence shows that the text was not used for a deletion.
    EXPECT_TRUE(stored.contains(kGroup));
    EXPECT_TRUE(stored.contains(kDefaultDevice)) << "the named device keeps its settings";
    EXPECT_EQ(StoredOrder(), (std::vector<std::string>{kFirstMember, kSecondMember, kGroup, kDefaultDevice}))
        << "what did not load leaves the order";
}

TEST_F(StudiesSourceRegistryBuild, AGroupTextNamingNoRegisteredSourceFailsTheGroupLookup)
{
    StudiesSource transient;
    transient.key = StudiesSourceKey(StudiesSourceKey::kRemoteDevice);
    transient.identifier = kSecondMember;
    transient.group = kBroken;
    StudiesSourceRegistry::AddSource(transient);
    StudiesSource found;
    EXPECT_TRUE(StudiesSourceRegistry::FindSource(transient.key, found, false));
    // Dirties the output after the successful lookup, so that the comparison below proves the
    // failed one resets it. The key itself is registered; the lookup fails because, with true, it
    // has to find the group as well.
    found.description = "left over";
    EXPECT_FALSE(StudiesSourceRegistry::FindSource(transient.key, found, true));
    EXPECT_TRUE(found == StudiesSource());
}

TEST_F(StudiesSourceRegistryBuild, TransientSourcesGoWithTheirRemoval)
{
    StudiesSource transient;
    transient.key = StudiesSourceKey(StudiesSourceKey::kRemoteDevice);
    transient.identifier = kSecondMember;
    // Marks the source as one that RemoveTransientSources and PruneTransientSources may drop. The
    // default device, which comes from loading and is not added with this flag, stays registered
    // through both.
    transient.secondFurtherFlag = true;
    StudiesSourceRegistry::AddSource(transient);
    const auto list = StudiesSourceRegistry::GetStudiesList(transient.key);
    EXPECT_TRUE(Registered(kSecondMember));
    StudiesSourceRegistry::RemoveTransientSources();
    EXPECT_FALSE(Registered(kSecondMember));
    // GetStudiesList makes a list when the key has none, so after the removal it returns a
    // different object instead of the one held in list.
    EXPECT_NE(StudiesSourceRegistry::GetStudiesList(transient.key), list) << "its study list went with it";
    EXPECT_TRUE(Registered(kDefaultDevice));
}

// An object of an open study that names the source it came from.
class SourcedObject : public LocalStudies::IDicomObject {
public:
    SourcedObject(std::string uid, std::string source) : m_uid(std::move(uid)), m_source(std::move(source)) {}
    bool IsStoredObject() const override { return true; }
    void Reset() override {}
    void AdjustDatasetHold(bool) override {}
    utility::intrusive_ptr<LocalStudies::IDataset> GetDataset(bool) override { return nullptr; }
    bool HasStoredStudy() override { return true; }
    void SetReplacement(utility::intrusive_ptr<IDicomObject>) override {}
    // The link between an open study and its source: this value equals the identifier of the
    // source that pruning has to keep. The setter below ignores its argument, so the object names
    // the same source for its whole life.
    std::string GetStudySourceGUID() override { return m_source; }
    std::string GetAccessUri() override { return {}; }
    std::string GetTunnelTokenPath() override { return {}; }
    void SetStudySourceGUID(const std::string&) override {}
    void SetAccessUri(const std::string&) override {}
    void SetTunnelTokenPath(const std::string&) override {}
    std::string GetSOPInstanceUID() override { return m_uid; }

private:
    std::string m_uid;
    std::string m_source;
};

TEST_F(StudiesSourceRegistryBuild, PruningKeepsTheTransientSourcesThatOpenStudiesStillUse)
{
    StudiesSource used;
    used.key = StudiesSourceKey(StudiesSourceKey::kRemoteDevice);
    used.identifier = kFirstMember;
    used.secondFurtherFlag = true;
    StudiesSource unused = used;
    // The copy also took over the key, so a new one is needed; with the same key the two sources
    // could not be registered side by side. The transient flag is meant to be copied.
    unused.key = StudiesSourceKey(StudiesSourceKey::kRemoteDevice);
    unused.identifier = kSecondMember;
    StudiesSourceRegistry::AddSource(used);
    StudiesSourceRegistry::AddSource(unused);

    StudiesContainer_C open;
    STUDY record;
    record.studyInstanceUID = "1.2.826.0.1.3680043.10.543.34.99";
    const utility::intrusive_ptr<Study_C> study = open.OpenStudy(record, false);
    ASSERT_TRUE(study);
    ASSERT_TRUE(study->AddObject(utility::intrusive_ptr<LocalStudies::IDicomObject>(new SourcedObject("1.2.3", kFirstMember)), false));
    StudiesSourceRegistry::PruneTransientSources(open);
    EXPECT_TRUE(Registered(kFirstMember)) << "an open study holds an object from it";
    EXPECT_FALSE(Registered(kSecondMember));

    // The local study pointer still holds the study after this, so the second pruning shows that
    // being in the container is what counts, not whether the study object is still alive.
    open.RemoveStudy(study);
    StudiesSourceRegistry::PruneTransientSources(open);
    EXPECT_FALSE(Registered(kFirstMember)) << "its last study was closed";
    EXPECT_TRUE(Registered(kDefaultDevice));
}

TEST(StudiesSourceLookups, BatchSizesAndSwitchesFollowTheOverrides)
{
    struct Case {
        StudiesSourceRegistry::Overrides overrides;
        std::pair<std::int64_t, std::int64_t> sizes;
    };
    // The last two override fields are the two batch sizes, with 30 and 50 as defaults. The second
    // size is never below the first in these cases: an override of 10 for the second gives {30,
    // 30}, and 60 for the first lifts the second from 50 to 60. With 5 and 7 both are taken as
    // given.
    const Case cases[] = {
        {{}, {30, 50}},
        {{std::nullopt, std::nullopt, std::nullopt, 10}, {30, 30}},
        {{std::nullopt, std::nullopt, 60, std::nullopt}, {60, 60}},
        {{std::nullopt, std::nullopt, 5, 7}, {5, 7}},
    };
    for (const Case& c : cases) {
        const StudiesSourceKey key(StudiesSourceKey::kRemoteDevice);
        StudiesSourceRegistry::SetOverrides(key, c.overrides);
        EXPECT_EQ(StudiesSourceRegistry::GetBatchSizes(key), c.sizes);
    }
    // A new key without overrides gets the defaults, so the overrides stored in the loop belong to
    // their own keys.
    EXPECT_EQ(StudiesSourceRegistry::GetBatchSizes(StudiesSourceKey(StudiesSourceKey::kRemoteDevice)),
              (std::pair<std::int64_t, std::int64_t>{30, 50}));
}

// Loading on demand takes two things: the capability, held in firstFurtherFlag, and the switch,
// which comes from the override if there is one and otherwise from the source. The first part
// relies on the capability being on in a default source. Prefetching is switched by the second
// override field in the same way.
TEST(StudiesSourceLookups, OnDemandNeedsTheCapabilityAndTheOverrideDecidesTheSwitch)
{
    StudiesSource source;
    source.key = StudiesSourceKey(StudiesSourceKey::kRemoteDevice);
    source.loadImagesOnDemand = true;
    source.prefetchImages = false;
    StudiesSourceRegistry::AddSource(source);
    EXPECT_TRUE(StudiesSourceRegistry::LoadsImagesOnDemand(source.key));
    EXPECT_FALSE(StudiesSourceRegistry::PrefetchesImages(source.key));
    StudiesSourceRegistry::SetOverrides(source.key, {false, true, std::nullopt, std::nullopt});
    EXPECT_FALSE(StudiesSourceRegistry::LoadsImagesOnDemand(source.key));
    EXPECT_TRUE(StudiesSourceRegistry::PrefetchesImages(source.key));
    source.firstFurtherFlag = false;
    // Adding a source under a key already registered replaces the entry, which is how the cleared
    // capability gets into the registry. The override then asks for loading on demand, and the
    // answer must still be no.
    StudiesSourceRegistry::AddSource(source);
    StudiesSourceRegistry::SetOverrides(source.key, {true, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_FALSE(StudiesSourceRegistry::LoadsImagesOnDemand(source.key)) << "without the capability";
    // A key with no registered source answers false.
    EXPECT_FALSE(StudiesSourceRegistry::LoadsImagesOnDemand(StudiesSourceKey(StudiesSourceKey::kRemoteDevice)));
}

TEST(StudiesSourceLookups, EqualityIgnoresOnlyTheCapabilityAndTheGroupFlag)
{
    StudiesSource base;
    base.key = StudiesSourceKey(StudiesSourceKey::kRemoteDevice);
    base.identifier = kFirstMember;
    StudiesSource same = base;
    // Both ignored fields are changed at once, and the sources must still be equal. Each case
    // below then changes one other field on a new copy of base, so a failure is traced to that
    // field by name.
    same.firstFurtherFlag = !base.firstFurtherFlag;
    same.isGroup = !base.isGroup;
    EXPECT_TRUE(same == base);
    struct Case {
        const char* field;
        void (*change)(StudiesSource&);
    };
    const Case cases[] = {
        {"serial", [](StudiesSource& s) { s.key.serial += 1; }},
        {"second identifier", [](StudiesSource& s) { s.secondIdentifier = "/media"; }},
        {"members", [](StudiesSource& s) { s.members.push_back(StudiesSourceKey()); }},
        {"password", [](StudiesSource& s) { s.userPassword = "x"; }},
        {"anonymization", [](StudiesSource& s) { s.anonymization = true; }},
        {"third flag", [](StudiesSource& s) { s.thirdFurtherFlag = true; }},
        {"entries", [](StudiesSource& s) { s.extraEntries.push_back({1, "a", "b"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        StudiesSource other = base;
        c.change(other);
        EXPECT_FALSE(other == base);
    }
    // The certificate counts only when the default one is not used.
    StudiesSource own = base;
    own.tlsCertificate = nullptr;
    own.useDefaultCertificate = false;
    StudiesSource withCertificate = own;
    withCertificate.tlsCertificate = utility::intrusive_ptr<tls::Certificate>(new tls::Certificate("{}"));
    EXPECT_FALSE(withCertificate == own);
    // The two sources still hold different certificates; switching both to the default one is what
    // makes them equal. The flag has to change on both sides, so that the certificate is the only
    // difference left.
    withCertificate.useDefaultCertificate = own.useDefaultCertificate = true;
    EXPECT_TRUE(withCertificate == own);
}

TEST(StudiesSourceLists, ListsAreKeptPerKeyAndReplacementKeepsTheTexts)
{
    const StudiesSourceKey key(StudiesSourceKey::kRemoteDevice);
    const auto list = StudiesSourceRegistry::GetStudiesList(key);
    EXPECT_EQ(StudiesSourceRegistry::GetStudiesList(key), list);
    StudiesSourceRegistry::SetStudiesListTexts(key, "study key", "second");
    // Replaces the second text alone. The first must stay "study key", and both must later pass to
    // the replacement list.
    StudiesSourceRegistry::SetStudiesListSecondText(key, "second again");

    const utility::intrusive_ptr<DicomServices::StudiesList> replacement(new DicomServices::StudiesList());
    StudiesSourceRegistry::SetStudiesList(key, replacement);
    EXPECT_EQ(StudiesSourceRegistry::GetStudiesList(key), replacement);
    std::string first;
    std::string second;
    StudiesSourceRegistry::GetStudiesListTexts(key, first, second);
    EXPECT_EQ(first, "study key");
    EXPECT_EQ(second, "second again");

    // Setting null drops the key's list together with its texts. The next GetStudiesList makes a
    // new one, and since replacement still holds the old list, the new one cannot be given the
    // same address.
    StudiesSourceRegistry::SetStudiesList(key, nullptr);
    EXPECT_NE(StudiesSourceRegistry::GetStudiesList(key), replacement);
    StudiesSourceRegistry::GetStudiesListTexts(key, first, second);
    EXPECT_EQ(first + second, "") << "a new empty list";

    const StudiesSourceKey fresh(StudiesSourceKey::kRemoteDevice);
    const utility::intrusive_ptr<DicomServices::StudiesList> given(new DicomServices::StudiesList());
    // The list arrives with texts of its own, but SetStudiesList overwrites them with those of the
    // list it replaces. This key has no list yet, so the texts become empty.
    given->SetTexts("own", "texts");
    StudiesSourceRegistry::SetStudiesList(fresh, given);
    StudiesSourceRegistry::GetStudiesListTexts(fresh, first, second);
    EXPECT_EQ(first + second, "") << "a key without a list yet gives the list empty texts";

    int visits = 0;
    // Works on the empty list made after the null above, so one appended study must give a count
    // of exactly one.
    StudiesSourceRegistry::ModifyStudiesList(key, [](DicomServices::ListOfStudies& studies, bool&) {
        STUDY record;
        record.studyInstanceUID = "1.2";
        studies.Append(utility::intrusive_ptr<DicomServices::Study>(new DicomServices::Study(record, nullptr)));
    });
    // Adds up the counts over all calls of the visitor: 1 means that it ran and saw the appended
    // study, while a visitor that was not called would leave 0.
    StudiesSourceRegistry::VisitStudiesList(key, [&](const DicomServices::ListOfStudies& studies) {
        visits += static_cast<int>(studies.Count());
    });
    EXPECT_EQ(visits, 1);
    // There is no fixture here, so the lists made by this test are dropped by hand to keep them
    // out of later tests.
    StudiesSourceRegistry::ClearStudiesLists();
}

}

/*
 * Checks that monitor descriptions are stored as binary values named by index and read back in
 * that order. Writing asks each monitor for its record, and reading passes each stored value to
 * the installed format, either as an old fixed block or as a record. FakeMonitor and FakeFormat
 * stand in for both ends, and the device name they produce shows which way a value was read. The
 * format has to be installed before monitors can be read back.
 */
#include "settings/MonitorSettings.h"

#include "settings/Profile.h"

#include "core/records/CRLTBuffer.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using qvtest::PutValue;

constexpr const wchar_t* kMonitors = L"Settings\\Monitors";

// A monitor description standing in for the monitor model's: its device name as a text record
// of tag 87. An older fixed block carries the name as ASCII from its second byte on; a record of
// tag 0 is described by its payload length.
class FakeMonitor final : public Settings::BaseMonitorInfoRLT {
public:
    explicit FakeMonitor(std::wstring device) : device(std::move(device)) {}
    // Tag 87 is the one that FakeFormat::FromRecord accepts as a device name, so the two have to
    // stay in step.
    std::unique_ptr<CRLTBuffer> ToRecord() const override { return std::make_unique<CRLTBuffer>(device, 87); }
    std::wstring device;
};

// The "legacy:" and "raw:" prefixes record in the device name which conversion was used.
class FakeFormat final : public Settings::IMonitorRecordFormat {
public:
    std::unique_ptr<Settings::BaseMonitorInfoRLT> FromLegacyBlock(const BYTE* block) const override
    {
        std::wstring name = L"legacy:";
        // Takes one character per byte after the leading byte and stops at the zero: 1, 'O', 'l',
        // 'd', 0 gives "legacy:Old".
        for (const BYTE* c = block + 1; *c != 0 && c < block + Settings::kLegacyMonitorBlockSize; ++c)
            name += static_cast<wchar_t>(*c);
        return std::make_unique<FakeMonitor>(name);
    }
    std::unique_ptr<Settings::BaseMonitorInfoRLT> FromRecord(const CRLTBuffer& record) const override
    {
        std::wstring name;
        if (record.GetTag() == 87 && record.GetString(name))
            return std::make_unique<FakeMonitor>(name);
        if (record.GetTag() == 0) {
            const std::uint8_t* data = nullptr;
            std::uint32_t length = 0;
            record.GetData(data, length);
            return std::make_unique<FakeMonitor>(L"raw:" + std::to_wstring(length));
        }
        // Null tells the reader that the record describes no monitor, and the reader then leaves
        // it out.
        return nullptr;
    }
};

class MonitorSettingsTest : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::SetMonitorRecordFormat(&m_format);
    }
    // The format is a member of the fixture, so the global pointer to it is cleared before the
    // object is destroyed.
    void TearDown() override { Settings::SetMonitorRecordFormat(nullptr); }

    FakeFormat m_format;
};

Settings::MonitorList Monitors(std::initializer_list<const wchar_t*> devices)
{
    // The list owns its monitors through unique_ptr, which cannot be copied out of an initializer
    // list, so they are added one by one.
    Settings::MonitorList list;
    for (const wchar_t* device : devices)
        list.push_back(std::make_unique<FakeMonitor>(device));
    return list;
}

std::vector<std::wstring> Devices(const Settings::MonitorList& list)
{
    std::vector<std::wstring> devices;
    for (const auto& monitor : list)
        devices.push_back(static_cast<const FakeMonitor&>(*monitor).device);
    return devices;
}

std::set<std::u16string> BinaryNames()
{
    std::set<std::u16string> names;
    // Only binary values are listed, so the DWORD "Primary" does not count as a monitor.
    Profile::EnumRegistryValues(kMonitors, names, REG_BINARY);
    return names;
}

TEST_F(MonitorSettingsTest, MonitorsAreStoredByIndexAndReadBackInOrder)
{
    Settings::SetMonitorsSettings(Monitors({L"\\\\.\\DISPLAY1", L"\\\\.\\DISPLAY2", L"\\\\.\\DISPLAY3", L"\\\\.\\DISPLAY4"}));
    EXPECT_EQ(BinaryNames(), (std::set<std::u16string>{u"0", u"1", u"2", u"3"}));
    const std::int32_t other = 5;
    PutValue(kMonitors, L"Primary", REG_DWORD, &other, 4);

    // Two monitors written over four leave exactly two binary values; other values stay.
    Settings::SetMonitorsSettings(Monitors({L"left", L"right"}));
    // Values 2 and 3 of the longer list are gone; left behind, they would be read as a third and
    // fourth monitor.
    EXPECT_EQ(BinaryNames(), (std::set<std::u16string>{u"0", u"1"}));
    EXPECT_EQ(Profile::ReadRegistryInt(kMonitors, L"Primary", 0), 5u);

    // The old entry shows that reading replaces the list and does not append to it.
    Settings::MonitorList read = Monitors({L"stale"});
    ASSERT_TRUE(Settings::GetMonitorsSettings(read));
    EXPECT_EQ(Devices(read), (std::vector<std::wstring>{L"left", L"right"}));

    // Past ten monitors the index order still holds, though "10" sorts before "2" as text.
    Settings::MonitorList many;
    std::vector<std::wstring> names;
    // Twelve monitors use the indices 0 to 11, which sorted as text would run 0, 1, 10, 11, 2.
    for (int i = 0; i < 12; ++i) {
        names.push_back(L"monitor " + std::to_wstring(i));
        many.push_back(std::make_unique<FakeMonitor>(names.back()));
    }
    Settings::SetMonitorsSettings(many);
    ASSERT_TRUE(Settings::GetMonitorsSettings(read));
    EXPECT_EQ(Devices(read), names);
}

TEST_F(MonitorSettingsTest, StoredFormsAreToldApart)
{
    // An old block is recognised by its exact size together with a first byte of 1.
    std::vector<BYTE> legacy(Settings::kLegacyMonitorBlockSize, 0);
    legacy[0] = 1;
    legacy[1] = 'O';
    legacy[2] = 'l';
    legacy[3] = 'd';
    PutValue(kMonitors, L"0", REG_BINARY, legacy.data(), static_cast<DWORD>(legacy.size()));

    // 552 bytes that begin with 2 are a record of tag 0 with a two-byte length, not an old block.
    const std::vector<BYTE> payload(549, 0x33);
    CRLTBuffer record(payload.data(), static_cast<std::uint32_t>(payload.size()), 0);
    // 549 payload bytes and three bytes in front of them make 552, the size at which only the
    // first byte can tell the two forms apart.
    ASSERT_EQ(record.GetTotalSize(), 552u);
    std::vector<BYTE> bytes(552);
    std::uint8_t* cursor = bytes.data();
    std::uint32_t remaining = 552;
    ASSERT_TRUE(record.Write(cursor, remaining));
    ASSERT_EQ(bytes[0], 2);
    PutValue(kMonitors, L"1", REG_BINARY, bytes.data(), 552);

    PutValue(kMonitors, L"2", REG_BINARY, nullptr, 0);                      // empty: skipped
    const BYTE cut[] = {0x12, 87, 0x40, 'x'};                                  // runs past its end
    PutValue(kMonitors, L"3", REG_BINARY, cut, sizeof cut);
    CRLTBuffer foreign(std::wstring(L"not a monitor"), 90);                    // no description
    std::vector<BYTE> foreignBytes(foreign.GetTotalSize());
    cursor = foreignBytes.data();
    remaining = static_cast<std::uint32_t>(foreignBytes.size());
    ASSERT_TRUE(foreign.Write(cursor, remaining));
    PutValue(kMonitors, L"4", REG_BINARY, foreignBytes.data(), static_cast<DWORD>(foreignBytes.size()));

    Settings::MonitorList read;
    ASSERT_TRUE(Settings::GetMonitorsSettings(read));
    // Five values give two monitors: the empty, the cut and the foreign one are passed over
    // without failing the call or stopping the values around them.
    EXPECT_EQ(Devices(read), (std::vector<std::wstring>{L"legacy:Old", L"raw:549"}));
}

TEST_F(MonitorSettingsTest, MissingSectionOrFormat)
{
    Settings::MonitorList read = Monitors({L"kept"});
    // A missing section gives false and leaves the caller's list as it was.
    EXPECT_FALSE(Settings::GetMonitorsSettings(read));
    EXPECT_EQ(Devices(read), (std::vector<std::wstring>{L"kept"}));

    Settings::SetMonitorsSettings(Monitors({L"one"}));
    Settings::SetMonitorRecordFormat(nullptr);
    // Without a format the section still exists, so the call succeeds, but no value can be
    // converted and the earlier content of the list is dropped.
    ASSERT_TRUE(Settings::GetMonitorsSettings(read));
    EXPECT_TRUE(read.empty());
}

}

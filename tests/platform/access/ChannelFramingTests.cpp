#include "AccessTestSupport.h"
#include "platform/access/AutomationFrame.h"
#include "platform/access/AutomationJson.h"
#include "platform/access/PeerCredentials.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>

using platform::FrameReadStatus;

namespace {

// Two connected stream sockets, closed at the end.
class SocketPair : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, m_ends), 0); }
    void TearDown() override
    {
        for (int& end : m_ends) {
            if (end >= 0)
                close(end);
        }
    }
    void Send(std::string_view bytes) { ASSERT_TRUE(platform::WriteAll(m_ends[0], bytes, 1000)); }
    void CloseWriter()
    {
        close(m_ends[0]);
        m_ends[0] = -1;
    }
    FrameReadStatus Read(std::string& body, std::uint32_t& length, int deadlineMs = 1000, int cancelFd = -1)
    {
        return platform::ReadFrame(m_ends[1], platform::kMaxRequestBytes, deadlineMs, cancelFd, body, length);
    }

    int m_ends[2] = {-1, -1};
};

}

TEST_F(SocketPair, FramesCrossWhole)
{
    Send(platform::EncodeFrame(R"({"id":1})") + platform::EncodeFrame("{}"));
    std::string body;
    std::uint32_t length = 0;
    EXPECT_EQ(Read(body, length), FrameReadStatus::Ok);
    EXPECT_EQ(body, R"({"id":1})");
    EXPECT_EQ(Read(body, length), FrameReadStatus::Ok);
    EXPECT_EQ(body, "{}");
    CloseWriter();
    EXPECT_EQ(Read(body, length), FrameReadStatus::Closed);
}

TEST_F(SocketPair, LengthsOutsideTheRangeAreRefusedBeforeAnyBodyIsRead)
{
    for (const std::uint32_t bad : {0u, platform::kMaxRequestBytes + 1, 0xFFFFFFFFu}) {
        Send(accesstest::FrameHeader(bad));
        std::string body;
        std::uint32_t length = 0;
        EXPECT_EQ(Read(body, length), FrameReadStatus::BadLength) << bad;
        EXPECT_EQ(length, bad);
        EXPECT_EQ(body.capacity() < 1024, true) << "nothing of the named size was allocated";
    }
}

TEST_F(SocketPair, ABegunFrameMustEndInTime)
{
    std::string body;
    std::uint32_t length = 0;
    Send(accesstest::FrameHeader(10).substr(0, 3));
    EXPECT_EQ(Read(body, length, 50), FrameReadStatus::TimedOut);
}

TEST_F(SocketPair, ABodyCutByTheCloseFails)
{
    Send(accesstest::FrameHeader(10) + "abc");
    CloseWriter();
    std::string body;
    std::uint32_t length = 0;
    EXPECT_EQ(Read(body, length), FrameReadStatus::Failed);
    EXPECT_TRUE(body.empty());
}

TEST_F(SocketPair, AWaitForTheNextFrameEndsWhenCancelled)
{
    int cancel[2];
    ASSERT_EQ(pipe(cancel), 0);
    ASSERT_EQ(write(cancel[1], "x", 1), 1);
    std::string body;
    std::uint32_t length = 0;
    EXPECT_EQ(Read(body, length, 1000, cancel[0]), FrameReadStatus::Cancelled);
    close(cancel[0]);
    close(cancel[1]);
}

TEST_F(SocketPair, WritesGiveUpOnAReaderThatReadsNothingOrLeft)
{
    const std::string big(platform::kMaxReplyBytes, 'x');
    EXPECT_FALSE(platform::WriteAll(m_ends[1], platform::EncodeFrame(big), 50)) << "the peer never reads";
    close(m_ends[0]);
    m_ends[0] = -1;
    // A closed peer: an error, not a signal that would end the process.
    EXPECT_FALSE(platform::WriteAll(m_ends[1], platform::EncodeFrame("{}"), 50));
}

TEST(ChannelJson, OnlyStrictObjectsWithinTheNestingLimitAreRead)
{
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {R"({"id": 3, "op": "hello"})", true},
        {R"({"a": {"b": [1, 2, {"c": null}]}})", true},
        {"{", false},
        {"[1, 2]", false},
        {"3", false},
        {R"({"id": 1, "id": 2})", false},
        {R"({"id": 1} // comment)", false},
        {R"({"id": 1} {"id": 2})", false},
        {std::string(10000, '[') + std::string(10000, ']'), false},
        {"{\"a\":" + std::string(70, '[') + std::string(70, ']') + "}", false},
    };
    for (const auto& c : cases) {
        Json::Value value;
        std::string error;
        EXPECT_EQ(platform::ParseJsonObject(c.text, value, error), c.accepted) << c.text.substr(0, 40);
        if (!c.accepted) {
            EXPECT_FALSE(error.empty());
        }
    }
    Json::Value value;
    std::string error;
    ASSERT_TRUE(platform::ParseJsonObject(R"({"text": "\u00e9"})", value, error));
    EXPECT_EQ(platform::WriteJson(value), "{\"text\":\"\xC3\xA9\"}");
}

TEST(ChannelJson, HexCarriesBytesAndHalfPairs)
{
    const std::u16string units = {0xD83D, 0xDE00, u'A', 0xD800};
    const std::string hex = platform::HexFromUtf16(units);
    EXPECT_EQ(hex, "3dd800de410000d8");
    EXPECT_EQ(platform::Utf16FromHex(hex), units);
    const std::uint8_t bytes[] = {0x00, 0xFF, 0x10};
    EXPECT_EQ(platform::HexFromBytes(bytes, 3), "00ff10");
    for (const char* bad : {"0", "zz", "abc", "0g"})
        EXPECT_FALSE(platform::BytesFromHex(bad).has_value()) << bad;
    EXPECT_FALSE(platform::Utf16FromHex("00ff10").has_value()) << "not whole units";
}

TEST(PeerCredentials, OnlyTheServersOwnUserIsServed)
{
    const struct {
        uid_t server;
        uid_t peer;
        bool allowed;
    } cases[] = {
        {1000, 1000, true},
        {1000, 1001, false},
        {1000, 0, false},   // root is another user to a non-root server
        {0, 1000, false},
        {0, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsPeerAllowed(c.server, c.peer), c.allowed) << c.server << " " << c.peer;
}

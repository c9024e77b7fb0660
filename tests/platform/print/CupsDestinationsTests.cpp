#include "platform/print/CupsDestinations.h"

#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(CupsDestinations, PortsShowNoCredentials)
{
    struct Case {
        const wchar_t* uri;
        const wchar_t* port;
    };
    const Case cases[] = {
        {L"smb://user:secret@server/queue", L"smb://server/queue"},
        {L"ipp://admin@printer.local:631/ipp/print", L"ipp://printer.local:631/ipp/print"},
        {L"socket://192.168.1.20:9100", L"socket://192.168.1.20:9100"},
        {L"file:///dev/null", L"file:///dev/null"},
        {L"usb://Maker/Model?serial=1@2", L"usb://Maker/Model?serial=1@2"},   // an @ past the host is data
        {L"lpd://me:pw@host", L"lpd://host"},
        {L"not a uri", L"not a uri"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.uri));
        EXPECT_EQ(platform::PortFromDeviceUri(c.uri), c.port);
    }
}

}

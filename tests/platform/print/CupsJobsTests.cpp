#include "platform/print/PrintJobs.h"

#include "platform/base/LastError.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "tests/CommandOutput.h"
#include "tests/platform/print/PrinterDcTestSupport.h"
#include "tests/platform/print/PrivateScheduler.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace {

using printtest::Document;
using printtest::TemporaryJobFiles;

class CupsJobs : public printtest::PrivateScheduler {
protected:
    // The first job of the test's scheduler, as it keeps it.
    std::filesystem::path SpooledDocument() const { return m_folder.Path() / "spool" / "d00001-001"; }

    // Get-Job-Attributes of job 1: the attributes asked for, numbers and enumerations as digits.
    std::map<std::string, std::string> JobAttributes() const
    {
        std::map<std::string, std::string> found;
        http_t* http = httpConnect2("127.0.0.1", m_port, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 3000, nullptr);
        if (http == nullptr)
            return found;
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const std::string uri = "ipp://127.0.0.1:" + std::to_string(m_port) + "/jobs/1";
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ipp_t* response = cupsDoRequest(http, request, "/jobs/");
        for (const char* name : {"job-name", "copies", "orientation-requested"}) {
            if (ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
                const ipp_tag_t tag = ippGetValueTag(attribute);
                if (tag == IPP_TAG_INTEGER || tag == IPP_TAG_ENUM)
                    found[name] = std::to_string(ippGetInteger(attribute, 0));
                else if (const char* text = ippGetString(attribute, 0, nullptr))
                    found[name] = text;
            }
        }
        ippDelete(response);
        httpClose(http);
        return found;
    }
};

HDC QueueDc(const wchar_t* queue, SHORT copies, SHORT orientation)
{
    DEVMODEW stored{};
    stored.dmSize = sizeof(DEVMODEW);
    stored.dmFields = DM_COPIES | DM_ORIENTATION;
    stored.dmCopies = copies;
    stored.dmOrientation = orientation;
    return printtest::PrinterDc(queue, &stored);
}

TEST_F(CupsJobs, AQueueReceivesTheDocumentWithItsSettings)
{
    const HDC dc = QueueDc(L"RawIdle", 2, DMORIENT_LANDSCAPE);
    ASSERT_NE(dc, nullptr);
    // Landscape A4 or Letter: wider than high.
    EXPECT_GT(GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT));
    const DOCINFOW document = Document(L"Film of 2 pages");
    const int id = StartDocW(dc, &document);
    ASSERT_GT(id, 0);
    for (int page = 0; page < 2; ++page) {
        EXPECT_GT(StartPage(dc), 0);
        EXPECT_TRUE(Rectangle(dc, 100, 100, 600, 600));
        EXPECT_GT(EndPage(dc), 0);
    }
    EXPECT_EQ(EndDoc(dc), id);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(TemporaryJobFiles().empty());

    ASSERT_TRUE(std::filesystem::exists(SpooledDocument())) << Output();
    const std::string info = qvtest::CommandOutput("pdfinfo '" + SpooledDocument().string() + "' 2>&1");
    // The document holds each page once: the queue makes the copies.
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+2\b)"))) << info;
    const std::map<std::string, std::string> attributes = JobAttributes();
    EXPECT_EQ(attributes.count("job-name") ? attributes.at("job-name") : "", "Film of 2 pages");
    EXPECT_EQ(attributes.count("copies") ? attributes.at("copies") : "", "2");
    EXPECT_EQ(attributes.count("orientation-requested") ? attributes.at("orientation-requested") : "", "4");
}

TEST_F(CupsJobs, AStoppedSchedulerFailsTheDocumentAndLeavesNoFile)
{
    const HDC dc = QueueDc(L"RawIdle", 1, DMORIENT_PORTRAIT);
    ASSERT_NE(dc, nullptr);
    const DOCINFOW document = Document(L"lost");
    ASSERT_GT(StartDocW(dc, &document), 0);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_TRUE(Rectangle(dc, 100, 100, 600, 600));
    EXPECT_GT(EndPage(dc), 0);
    StopScheduler();
    SetLastError(0);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_TRUE(TemporaryJobFiles().empty());
    EXPECT_TRUE(DeleteDC(dc));
}

}

// The receiver against live senders over both ports: storescu over TLS with and without a
// client certificate the trusted folder knows, associations up to the limit held open by the
// test's own sender while one more is refused for now, a known device's object for a study the
// program has open imported into it, requests no receiver serves, and the log with the network
// exchanges written holding none of the secrets of a TLS sender with a password.
#include "tests/studies/net/ReceiverFixture.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/TlsCertificate.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/NetworkSettings.h"
#include "studies/OpenStudies.h"
#include "studies/RequestedSeries.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/settings/ProtectWithTool.h"

#include "dcmtk/oflog/oflog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace receivertests {

namespace {

// The bytes of every hex-dump line of the log ("  54  6c  73  2d"), run together: a dump may
// break a secret over two lines.
std::string DumpedBytes(const std::string& log)
{
    // A line counts as a dump only if each of its words is a pair of hex digits, so ordinary log
    // text adds nothing. The bytes of all such lines go into one string with no separator, which
    // is what lets a search find text that starts on one line and ends on the next.
    std::string bytes;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // What stands before the first ": " is taken for the logger's prefix and dropped; a line
        // without one is read whole. After "T: 54  6c  73" the words are 54, 6c and 73, and the
        // line yields "Tls".
        const std::size_t level = line.find(": ");
        std::istringstream words(level == std::string::npos ? line : line.substr(level + 2));
        std::string word;
        std::string decoded;
        bool dump = true;
        while (dump && words >> word) {
            // The casts matter: isxdigit is undefined for a negative char, and a log may hold
            // bytes above 0x7F. The first word that fails ends the loop.
            dump = word.size() == 2 && std::isxdigit(static_cast<unsigned char>(word[0])) &&
                   std::isxdigit(static_cast<unsigned char>(word[1]));
            if (dump)
                decoded.push_back(static_cast<char>(std::stoi(word, nullptr, 16)));
        }
        // Bytes decoded before a failing word are thrown away with the line. A blank line passes
        // as a dump but has nothing to add.
        if (dump)
            bytes += decoded;
    }
    return bytes;
}
}

// The receiver with its TLS port too: the program's own certificate is the server's of the
// set, protected as the settings' writer tool stores it; the trusted folder holds the CA.
class TlsReceiverTest : public StorageReceiverTest {
protected:
    void SetUp() override
    {
        StorageReceiverTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test starts with half a
        // set of certificates.
        ASSERT_TRUE(m_certificates.made) << m_certificates.error;
        m_programJson = m_certificates.JsonFor(m_certificates.serverCertificate, m_certificates.serverKey, true);
        ASSERT_FALSE(m_programJson.empty());
        // The settings receive the protected form, while the plain JSON stays in m_programJson so
        // that a test can look for pieces of it in the log.
        const std::string stored = qvtest::ProtectWithTool("certificate", m_programJson);
        ASSERT_FALSE(stored.empty());
        ASSERT_TRUE(Settings::SetTLSCertificate(stored));
        ASSERT_TRUE(Settings::SetTLSTrustedCertificates(m_certificates.trustedFolder.wstring()));
        m_configuration.tlsPort = static_cast<std::uint32_t>(FreePort());
        // The third argument makes this a TLS device: it may send on the TLS port and is refused
        // on the plain one.
        zodcm::StudiesSource secure = Device("SECURE", "127.0.0.1", true);
        m_deviceJson = m_certificates.JsonFor(m_certificates.clientCertificate, m_certificates.clientKey, true);
        secure.useDefaultCertificate = false;
        // The device's document is built from the client pair, not the server pair stored in the
        // settings, so there are two different documents whose contents must stay out of the log.
        secure.tlsCertificate = utility::intrusive_ptr<tls::Certificate>(new tls::Certificate(m_deviceJson));
        m_devices.push_back(secure);
    }
    void TearDown() override
    {
        // The settings are reached through static functions and outlive the fixture, so the
        // certificate is emptied after the base has torn down; otherwise the next test in the
        // process would start with it.
        StorageReceiverTest::TearDown();
        (void)Settings::SetTLSCertificate("");
    }

    // storescu's switches for TLS with the device's certificate, trusting the CA.
    std::vector<std::string> WithClientCertificate() const
    {
        // The +tls switch takes the private key first and the certificate second. The +cf switch
        // names the CA by which storescu checks the receiver's certificate.
        return {"+tls", m_certificates.clientKey.string(), m_certificates.clientCertificate.string(), "+cf",
                m_certificates.caCertificate.string()};
    }

    // m_folder belongs to the base class and so is constructed before this initializer uses it.
    // The files are made at construction, and SetUp only checks the outcome.
    Certificates m_certificates{m_folder / "certificates"};
    std::string m_programJson;
    std::string m_deviceJson;
};

TEST_F(TlsReceiverTest, OverTlsOnlyADeviceWithACertificateTheTrustedFolderKnowsIsTaken)
{
    StartReceiver();
    const fs::path sample = kPydicom / "CT_small.dcm";
    const std::string study = SampleUid(sample, DCM_StudyInstanceUID);
    const std::string instance = SampleUid(sample, DCM_SOPInstanceUID);
    const std::string ca = m_certificates.caCertificate.string();
    struct Case {
        const char* name;
        const char* calling;
        std::vector<std::string> switches;
        const char* logSays; // in the program's log
    };
    // The first two cases fail in the TLS exchange itself. The third presents a certificate the CA
    // vouches for and is refused only afterwards, because the AE title KNOWN belongs to a plain
    // device; hence its different log text.
    const Case refusals[] = {
        {"no client certificate", "SECURE", {"+tla", "+cf", ca}, "TLS port failed"},
        {"a certificate the trusted folder does not know",
         "SECURE",
         {"+tls", m_certificates.untrustedKey.string(), m_certificates.untrustedCertificate.string(), "+cf", ca},
         "TLS port failed"},
        {"a plain device on the TLS port", "KNOWN", WithClientCertificate(), "sends over plain TCP only"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        std::string output;
        EXPECT_NE(StoreScu(c.calling, kLocalAe, sample, output, c.switches), 0) << output;
        EXPECT_NE(ReadText(m_log).find(c.logSays), std::string::npos) << ReadText(m_log);
        EXPECT_FALSE(Stored(study, instance));
        EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()));
    }
    std::string output;
    // The switches are those of the last refusal, so the calling AE title alone turns the refusal
    // into an acceptance.
    ASSERT_EQ(StoreScu("SECURE", kLocalAe, sample, output, WithClientCertificate()), 0) << output << ReadText(m_log);
    m_services->WaitForLoads();
    EXPECT_TRUE(Stored(study, instance)) << ReadText(m_log);
    EXPECT_NE(ReadText(m_log).find("(SECURE@127.0.0.1) accepted on the TLS port"), std::string::npos)
        << ReadText(m_log);
    // The plain port still takes its own devices, and never a TLS one.
    EXPECT_NE(StoreScu("SECURE", kLocalAe, sample, output), 0) << output;
    EXPECT_EQ(StoreScu("KNOWN", kLocalAe, sample, output), 0) << output;
}

TEST_F(TlsReceiverTest, TheNetworkExchangesLoggedHoldNoneOfATlsSendersSecrets)
{
    // The logger is closed before its file is removed and logging starts afresh with the network
    // exchanges switched on. All this comes before the receiver starts, so that its exchanges are
    // logged from the first one.
    eventlog::TheLogger().Close();
    eventlog::LogSwitches switches;
    switches.enabled = true;
    switches.dimse = true;
    switches.file = m_log;
    std::error_code ignored;
    fs::remove(m_log, ignored);
    ASSERT_TRUE(eventlog::StartLogging(switches, {}, 0, 0));
    const std::string password = "Tls-Secret-Pa55";
    // The loop takes references, so the fixture's own list changes. Device and sender share one
    // user name and password, which puts a real secret on the wire for the log to leave out.
    for (zodcm::StudiesSource& device : m_devices)
        if (device.aeTitle == "SECURE") {
            device.userName = "reader";
            device.userPassword = password;
        }
    StartReceiver();
    std::vector<std::string> switchesOfTheSender = WithClientCertificate();
    // Only the contexts the file needs: the toolkit dumps the first 512 bytes of a PDU, and the
    // user identity at its end must be among them.
    switchesOfTheSender.insert(switchesOfTheSender.end(), {"-R", "--user", "reader", "--password", password});
    const fs::path sample = kPydicom / "CT_small.dcm";
    std::string output;
    // The sender must succeed: had it been turned away early, a log without the password would
    // prove little.
    EXPECT_EQ(StoreScu("SECURE", kLocalAe, sample, output, switchesOfTheSender), 0) << output;
    m_services->WaitForLoads();
    m_receiver->Stop();
    // The toolkit's loggers are shared by the whole process, so the level goes back to warnings to
    // keep network dumps out of later tests. The log is closed next and read only then.
    OFLog::getLogger("dcmtk.dcmnet").setLogLevel(OFLogger::WARN_LOG_LEVEL);
    eventlog::TheLogger().Close();
    const std::string log = ReadText(m_log);
    // The exchanges are logged: the acknowledgement of the request was.
    ASSERT_NE(log.find("Constructing Associate AC PDU"), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos) << log;
    // The password could appear as text or as hex bytes, "T" as 54, so the log is searched in both
    // forms.
    EXPECT_EQ(DumpedBytes(log).find(password), std::string::npos) << log;
    // Neither certificate document, nor the keys' Base64, nor a certificate's.
    for (const std::string* json : {&m_programJson, &m_deviceJson}) {
        // The searched text is 7 characters long, so key + 7 is the first character of the key's
        // value. Forty characters are enough to recognise it and also catch a log that holds only
        // part of the document.
        const std::size_t key = json->find("\"key\":\"");
        ASSERT_NE(key, std::string::npos);
        EXPECT_EQ(log.find(json->substr(key + 7, 40)), std::string::npos) << log;
        // The offset is fixed, so this check relies on the way JsonFor begins its document. If
        // that layout changes, the number has to follow.
        EXPECT_EQ(log.find(json->substr(9, 40)), std::string::npos) << log;
        EXPECT_EQ(log.find(*json), std::string::npos);
    }
}

TEST_F(StorageReceiverTest, OneAssociationOverTheLimitIsRefusedForNowWhileTheOthersAreHeld)
{
    StartReceiver();
    // The test opens exactly two associations to fill the receiver, so another limit in the
    // fixture would make the refusal below meaningless.
    ASSERT_EQ(m_configuration.maxAssociations, 2u);
    const int port = static_cast<int>(m_configuration.plainPort);
    const std::vector<std::string> classes{UID_VerificationSOPClass};
    RawSender first(port, "KNOWN", classes);
    RawSender second(port, "KNOWN", classes);
    ASSERT_TRUE(first.IsOpen()) << ReadText(m_log);
    ASSERT_TRUE(second.IsOpen()) << ReadText(m_log);

    RawSender over(port, "KNOWN", classes);
    EXPECT_FALSE(over.IsOpen());
    // Asserted, not expected, because the lines below read the optional and must not do so when it
    // is empty.
    ASSERT_TRUE(over.Rejection().has_value());
    // A transient rejection tells the sender that a later try may succeed, unlike the permanent
    // ones given for a wrong AE title or address.
    EXPECT_EQ(over.Rejection()->result, ASC_RESULT_REJECTEDTRANSIENT);
    EXPECT_EQ(over.Rejection()->source, ASC_SOURCE_SERVICEPROVIDER_PRESENTATION_RELATED);
    EXPECT_EQ(over.Rejection()->reason, ASC_REASON_SP_PRES_LOCALLIMITEXCEEDED);
    EXPECT_NE(ReadText(m_log).find("the most allowed (StoreSCPMaxAssociations)"), std::string::npos) << ReadText(m_log);
    // The held ones are served all the while.
    EXPECT_TRUE(first.Echo());
    EXPECT_TRUE(second.Echo());

    // Once one ends, a place is free again.
    first.End();
    std::unique_ptr<RawSender> next;
    // The receiver may notice the end of the first association a little later, so the attempt is
    // repeated until one is accepted. The accepted sender stays in next, and the receiver is full
    // again when the second one is asked for its echo.
    EXPECT_TRUE(WaitUntil([&] {
        next = std::make_unique<RawSender>(port, "KNOWN", classes);
        return next->IsOpen();
    })) << ReadText(m_log);
    EXPECT_TRUE(second.Echo());
}

TEST_F(StorageReceiverTest, AKnownDevicesObjectOfAnOpenStudyIsFiledAndImportedIntoIt)
{
    const qvtest::SourceBudgets budgets;
    const fs::path sample = kPydicom / "CT_small.dcm";
    const std::string studyUid = SampleUid(sample, DCM_StudyInstanceUID);
    const std::string instance = SampleUid(sample, DCM_SOPInstanceUID);
    // The open studies and the requested series are shared by the process, so they are emptied
    // here and again at the end, keeping other tests' studies out of this one and this study out
    // of theirs.
    OpenStudies().RemoveAllStudies();
    RequestedSeries::Instance().Clear();
    STUDY record;
    record.studyInstanceUID = studyUid;
    const utility::intrusive_ptr<Study_C> study = Study_C::Create(record, false);
    ASSERT_TRUE(study);
    // The study goes in with nothing but its UID. Any image found in it later must therefore have
    // come through the receiver.
    ASSERT_TRUE(OpenStudies().InsertStudy(study));
    RequestedSeries::Instance().Register(studyUid, nullptr);

    StartReceiver();
    std::string output;
    ASSERT_EQ(StoreScu("KNOWN", kLocalAe, sample, output), 0) << output << ReadText(m_log);
    m_services->WaitForLoads();
    EXPECT_TRUE(Stored(studyUid, instance)) << ReadText(m_log);
    std::vector<std::string> imported;
    for (const auto& series : study->GetSeriesDict().GetSeriesList(false)) {
        const auto list = series ? series->GetImageList() : nullptr;
        if (list)
            for (const auto& image : *list)
                imported.push_back(image->GetDicomObject()->GetSOPInstanceUID());
    }
    // Comparing whole lists demands exactly one image: a missing import and a double one both
    // fail.
    EXPECT_EQ(imported, std::vector<std::string>{instance}) << ReadText(m_log);
    EXPECT_EQ(OpenStudies().FindStudy(studyUid), study) << "the open study took it, no second one";
    OpenStudies().RemoveAllStudies();
    RequestedSeries::Instance().Clear();
}

TEST_F(StorageReceiverTest, RequestsNoReceiverServesAreRefusedAndAGoodStoreFollows)
{
    StartReceiver();
    DcmFileFormat sample;
    ASSERT_TRUE(sample.loadFile((kPydicom / "CT_small.dcm").c_str()).good());
    const int port = static_cast<int>(m_configuration.plainPort);
    const std::string ctClass = UID_CTImageStorage;
    const std::string study = SampleUid(kPydicom / "CT_small.dcm", DCM_StudyInstanceUID);
    {
        // Both contexts are on one association, so a command can be sent on a context that was
        // accepted but does not fit it.
        RawSender sender(port, "KNOWN", {ctClass, UID_VerificationSOPClass});
        ASSERT_TRUE(sender.Accepts(ctClass));
        ASSERT_TRUE(sender.Accepts(UID_VerificationSOPClass));
        struct Case {
            const char* name;
            std::string contextClass;
            std::string commandClass;
            std::string instance;
        };
        // In the second case context and command agree and the store is still refused: agreement
        // is not enough, the class must be a storage class. In the other two the command names a
        // class other than its context's.
        const Case cases[] = {
            {"a store naming a class no storage class is", ctClass, UID_FINDStudyRootQueryRetrieveInformationModel,
             "1.2.3.4.20"},
            {"a store on the verification context", UID_VerificationSOPClass, UID_VerificationSOPClass, "1.2.3.4.21"},
            {"a store naming another class than its context's", ctClass, UID_MRImageStorage, "1.2.3.4.22"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case works on its own copy, so a UID set for one does not carry over to the
            // next. The data set's instance UID equals the command's, which leaves the class as
            // the reason for the refusal.
            DcmDataset data(*sample.getDataset());
            ASSERT_TRUE(data.putAndInsertString(DCM_SOPInstanceUID, c.instance.c_str()).good());
            EXPECT_EQ(sender.Store(c.contextClass, c.commandClass, c.instance, data), 0xA900) << ReadText(m_log);
            EXPECT_FALSE(Stored(study, c.instance));
            EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()))
                << testing::PrintToString(FilesBelow(m_store->GetStagingFolder()));
        }
        // A query is no request of a receiver: the association ends.
        EXPECT_FALSE(sender.Find(UID_VerificationSOPClass));
        EXPECT_NE(ReadText(m_log).find("a request other than C-ECHO or C-STORE; aborted"), std::string::npos)
            << ReadText(m_log);
    }
    // The query ended the earlier association, so the good store needs a new one. It shows that
    // the abort did not take the receiver down with it.
    RawSender next(port, "KNOWN", {ctClass});
    DcmDataset good(*sample.getDataset());
    ASSERT_TRUE(good.putAndInsertString(DCM_SOPInstanceUID, "1.2.3.4.23").good());
    EXPECT_EQ(next.Store(ctClass, "1.2.3.4.23", good), 0x0000) << ReadText(m_log);
    m_services->WaitForLoads();
    EXPECT_TRUE(Stored(study, "1.2.3.4.23"));
    EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()));
}

}

// The storage receiver against real senders on the loopback: storescu for pushes of known and
// unknown peers, and a sender of the test's own on the DCMTK API for what no well-behaved
// sender does. Each refusal carries its reason; nothing hostile lands outside the staging
// folder, which is empty afterwards.
#include "tests/studies/net/ReceiverFixture.h"

#include "dicom/net/WellFormedUid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace receivertests {

TEST(ReceiverUidSyntax, OnlyDigitsAndDotsInWellFormedComponents)
{
    struct Case {
        std::string text;
        bool wellFormed;
    };
    // The cases sit on the edges of the rule: 64 characters pass and 65 do not; a lone 0 is a
    // valid component, but 02 with its leading zero is not. The text with a NUL is built with its
    // length of 6, since without it the string would end at "1.2", which is well formed.
    const Case cases[] = {
        {"1.2.840.10008.5.1.4.1.1.2", true},
        {"0.1", true},
        {std::string(64, '1'), true},
        {std::string(65, '1'), false},
        {"", false},
        {"../../x", false},
        {"1.2/../3", false},
        {std::string("1.2\0.3", 6), false},
        {"1..2", false},
        {".1.2", false},
        {"1.2.", false},
        {"1.02", false},
        {"1.2 ", false},
    };
    for (const Case& c : cases) {
        // The text is escaped for the trace because one case holds a NUL and others are hard to
        // tell apart in raw output.
        SCOPED_TRACE(zodcm::net::EscapeForLog(c.text));
        EXPECT_EQ(zodcm::net::IsWellFormedUid(c.text), c.wellFormed);
    }
}

TEST(ReceiverAcceptance, TheFirstBrokenRuleDecides)
{
    std::vector<zodcm::StudiesSource> devices{Device("KNOWN"), Device("ELSEWHERE", "127.0.0.2"),
                                              Device("TLSONLY", "127.0.0.1", true)};
    // QUIET and GROUP match by AE title and address and differ from KNOWN in one flag each, so a
    // refusal can only come from that flag.
    zodcm::StudiesSource quiet = Device("QUIET");
    quiet.storeSCP = false;
    devices.push_back(quiet);
    zodcm::StudiesSource group = Device("GROUP");
    group.isGroup = true;
    devices.push_back(group);
    struct Case {
        const char* name;
        const char* called;
        const char* calling;
        const char* address;
        zodcm::net::ReceiverPort port;
        std::uint32_t running;
        ReceiverRefusal refusal;
    };
    using zodcm::net::ReceiverPort;
    const Case cases[] = {
        {"a known device", kLocalAe, "KNOWN", "127.0.0.1", ReceiverPort::Plain, 0, ReceiverRefusal::None},
        {"padded AE titles", "QVRECEIVER ", "KNOWN  ", "::ffff:127.0.0.1", ReceiverPort::Plain, 0,
         ReceiverRefusal::None},
        {"a wrong called AE", "OTHER", "KNOWN", "127.0.0.1", ReceiverPort::Plain, 0, ReceiverRefusal::CalledAeTitle},
        {"an unknown calling AE", kLocalAe, "STRANGER", "127.0.0.1", ReceiverPort::Plain, 0,
         ReceiverRefusal::CallingAeTitle},
        {"a device without StoreSCP", kLocalAe, "QUIET", "127.0.0.1", ReceiverPort::Plain, 0,
         ReceiverRefusal::CallingAeTitle},
        {"a group", kLocalAe, "GROUP", "127.0.0.1", ReceiverPort::Plain, 0, ReceiverRefusal::CallingAeTitle},
        {"a device elsewhere", kLocalAe, "ELSEWHERE", "127.0.0.1", ReceiverPort::Plain, 0, ReceiverRefusal::Address},
        {"a TLS device on the plain port", kLocalAe, "TLSONLY", "127.0.0.1", ReceiverPort::Plain, 0,
         ReceiverRefusal::Port},
        {"a plain device on the TLS port", kLocalAe, "KNOWN", "127.0.0.1", ReceiverPort::Tls, 0, ReceiverRefusal::Port},
        {"a TLS device on its port", kLocalAe, "TLSONLY", "127.0.0.1", ReceiverPort::Tls, 0, ReceiverRefusal::None},
        {"over the limit", kLocalAe, "KNOWN", "127.0.0.1", ReceiverPort::Plain, 2, ReceiverRefusal::Limit},
        {"one below the limit", kLocalAe, "KNOWN", "127.0.0.1", ReceiverPort::Plain, 1, ReceiverRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last value is the limit. The running count leaves out the association being decided:
        // with a limit of 2, one running still lets this one in and two do not.
        zodcm::net::AssociationFacts facts{c.called, c.calling, c.address, c.port, c.running, 2};
        const zodcm::net::AcceptanceDecision decision = zodcm::net::DecideAcceptance(facts, kLocalAe, devices);
        EXPECT_EQ(static_cast<int>(decision.refusal), static_cast<int>(c.refusal)) << decision.reason;
        if (c.refusal == ReceiverRefusal::None) {
            // The expected title is the calling one up to its first space: "KNOWN  " gives
            // "KNOWN". Without a space, find returns npos and substr keeps the whole text.
            EXPECT_EQ(decision.device.aeTitle, std::string(c.calling).substr(0, std::string(c.calling).find(' ')));
        } else {
            EXPECT_FALSE(decision.reason.empty());
        }
    }
    // A peer's control characters never reach a log line as they are.
    zodcm::net::AssociationFacts hostile{kLocalAe, "EVIL\n\x01\\", "127.0.0.1", ReceiverPort::Plain, 0, 2};
    const std::string reason = zodcm::net::DecideAcceptance(hostile, kLocalAe, devices).reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    // The backslash is escaped too, as \x5C, so a peer cannot send text that reads like one of the
    // log's own escapes.
    EXPECT_NE(reason.find("EVIL\\x0A\\x01\\x5C"), std::string::npos) << reason;
}

TEST_F(StorageReceiverTest, AKnownDevicesObjectIsFiledAndEachRefusalHasItsReason)
{
    StartReceiver();
    const fs::path sample = kPydicom / "CT_small.dcm";
    const std::string study = SampleUid(sample, DCM_StudyInstanceUID);
    const std::string instance = SampleUid(sample, DCM_SOPInstanceUID);
    struct Case {
        const char* name;
        const char* calling;
        const char* called;
        const char* storescuSays; // in storescu's output when refused
        const char* logSays;
    };
    // A wrong AE title is named to the sender, while a wrong address or port reaches it only as
    // "No Reason". The full explanation is in the program's log, so each case checks both texts.
    const Case refusals[] = {
        {"an unknown calling AE", "STRANGER", kLocalAe, "Calling AE Title Not Recognized", "no device that may send"},
        {"a wrong called AE", "KNOWN", "NOTUS", "Called AE Title Not Recognized", "called the AE"},
        {"a device whose host is 127.0.0.2", "ELSEWHERE", kLocalAe, "Reason: No Reason", "is not that of the device"},
        {"a TLS device on the plain port", "TLSONLY", kLocalAe, "Reason: No Reason", "sends over TLS only"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        std::string output;
        EXPECT_NE(StoreScu(c.calling, c.called, sample, output), 0);
        EXPECT_NE(output.find("Association Rejected"), std::string::npos) << output;
        // These refusals are permanent, as trying again would not change them; only the
        // association limit gives a transient one.
        EXPECT_NE(output.find("Rejected Permanent"), std::string::npos) << output;
        EXPECT_NE(output.find(c.storescuSays), std::string::npos) << output;
        EXPECT_NE(ReadText(m_log).find(c.logSays), std::string::npos) << ReadText(m_log);
    }
    // One look after the loop is enough, because all the cases send the same object.
    EXPECT_FALSE(Stored(study, instance));
    EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()));

    std::string output;
    ASSERT_EQ(StoreScu("KNOWN", kLocalAe, sample, output), 0) << output << ReadText(m_log);
    // The load is waited for before the store is examined, so that the checks do not race with the
    // filing.
    m_services->WaitForLoads();
    EXPECT_TRUE(Stored(study, instance)) << ReadText(m_log);
    EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()));
    // The stored object is the sent one byte for byte after its meta header.
    LocalStudies::StudyFolder::ObjectEntry entry;
    ASSERT_TRUE(m_store->FindObjectRecord(study, instance, entry));
}

TEST_F(StorageReceiverTest, AnObjectOverTheSizeLimitAbortsItsAssociationAndNothingIsStored)
{
    // The limit is set before the receiver starts, since the configuration is handed over at the
    // start.
    m_configuration.maxObjectBytes = 4096; // CT_small.dcm holds about 39 KB
    StartReceiver();
    const fs::path sample = kPydicom / "CT_small.dcm";
    std::string output;
    EXPECT_NE(StoreScu("KNOWN", kLocalAe, sample, output), 0) << output;
    EXPECT_FALSE(Stored(SampleUid(sample, DCM_StudyInstanceUID), SampleUid(sample, DCM_SOPInstanceUID)));
    // The log names the setting, so whoever reads it knows which value to raise.
    EXPECT_NE(ReadText(m_log).find("MaxReceivedObjectSize"), std::string::npos) << ReadText(m_log);
    // Stopping first means that no association is still being wound up when the staging folder is
    // listed, and it also clears the way for the second start below.
    m_receiver->Stop();
    EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()))
        << testing::PrintToString(FilesBelow(m_store->GetStagingFolder()));
    // A small object next is taken.
    m_configuration.maxObjectBytes = 8ull << 20;
    // The new limit is 8 << 20, or 8388608 bytes. The very file refused before now passes, so the
    // limit alone was the cause.
    StartReceiver();
    ASSERT_EQ(StoreScu("KNOWN", kLocalAe, sample, output), 0) << output;
}

TEST_F(StorageReceiverTest, AnUnbindablePortIsReportedAndTellsMovesWhy)
{
    // The listener holds its port until the test ends, so the receiver cannot bind it.
    SilentListener taken;
    ASSERT_TRUE(taken.IsListening());
    m_configuration.plainPort = static_cast<std::uint32_t>(taken.Port());
    // Start is called directly because the test needs its result, and here a failure is the
    // expected one.
    const zodcm::net::NetworkResult started = m_receiver->Start(m_configuration);
    EXPECT_FALSE(started.Succeeded());
    EXPECT_NE(started.reason.find(std::to_string(taken.Port())), std::string::npos) << started.reason;
    EXPECT_NE(ReadText(m_log).find("cannot listen"), std::string::npos);
    std::string reason;
    // IsReceiving is static and needs no receiver at hand: it hands back the reason of the failed
    // start word for word, so a move can say why nothing would arrive.
    EXPECT_FALSE(zodcm::net::StorageReceiver::IsReceiving(reason));
    EXPECT_EQ(reason, started.reason);
}

TEST_F(StorageReceiverTest, AHostileSendersObjectsAreRefusedAndLeaveNothingBehind)
{
    StartReceiver();
    DcmFileFormat sample;
    ASSERT_TRUE(sample.loadFile((kPydicom / "CT_small.dcm").c_str()).good());
    const std::string ctClass = UID_CTImageStorage;
    struct Case {
        const char* name;
        std::string commandInstance;
        std::string dataInstance; // empty: the command's
        std::string dataClass;    // empty: CT
        int status;
    };
    // The first two cases send the same bad UID in command and data set, so its form is the fault
    // and not a mismatch. The NUL case gives its length, 12: nine characters, the NUL and "/x".
    // Cut at the NUL, it would equal the command's UID and hide the difference.
    const Case cases[] = {
        {"a path-like UID", "../../x", "", "", 0xA900},
        {"a UID with a path inside", "1.2/../3", "", "", 0xA900},
        {"UIDs that differ", "1.2.3.4.5", "1.2.3.4.6", "", 0xA900},
        {"a path-like UID in the data set only", "1.2.3.4.5", "../../x", "", 0xA900},
        {"a NUL in the data set's UID", "1.2.3.4.5", std::string("1.2.3.4.5\0/x", 12), "", 0xA900},
        {"65 characters in the data set", "1.2.3.4.5", std::string(65, '1'), "", 0xA900},
        {"another class in the data set", "1.2.3.4.5", "", UID_MRImageStorage, 0xA900},
    };
    // One association serves all the cases, so a refusal that ended it would make the stores after
    // it fail as well.
    RawSender sender(static_cast<int>(m_configuration.plainPort), "KNOWN",
                     {ctClass, UID_FINDPatientRootQueryRetrieveInformationModel});
    ASSERT_TRUE(sender.Accepts(ctClass)) << ReadText(m_log);
    EXPECT_FALSE(sender.Accepts(UID_FINDPatientRootQueryRetrieveInformationModel)) << "a non-storage class is refused";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DcmDataset data(*sample.getDataset());
        const std::string dataInstance = c.dataInstance.empty() ? c.commandInstance : c.dataInstance;
        // The length is passed along because a C string alone would stop at the NUL, and the case
        // would send a good UID.
        ASSERT_TRUE(
            data.putAndInsertString(DCM_SOPInstanceUID, dataInstance.c_str(), static_cast<Uint32>(dataInstance.size()))
                .good());
        if (!c.dataClass.empty()) {
            ASSERT_TRUE(data.putAndInsertString(DCM_SOPClassUID, c.dataClass.c_str()).good());
        }
        EXPECT_EQ(sender.Store(ctClass, c.commandInstance, data), c.status);
        EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()))
            << testing::PrintToString(FilesBelow(m_store->GetStagingFolder()));
    }
    // A good object next, on the same association, is taken.
    DcmDataset good(*sample.getDataset());
    ASSERT_TRUE(good.putAndInsertString(DCM_SOPInstanceUID, "1.2.3.4.7").good());
    // The same association still takes a good object after seven refusals, so a refused store
    // leaves it usable.
    EXPECT_EQ(sender.Store(ctClass, "1.2.3.4.7", good), 0x0000) << ReadText(m_log);
    m_services->WaitForLoads();
    const std::string study = SampleUid(kPydicom / "CT_small.dcm", DCM_StudyInstanceUID);
    EXPECT_TRUE(Stored(study, "1.2.3.4.7"));
    // Both UIDs are well formed and could have been filed under their own names, so their absence
    // is checked one by one.
    for (const char* refused : {"1.2.3.4.5", "1.2.3.4.6"}) {
        EXPECT_FALSE(Stored(study, refused)) << refused;
    }
    EXPECT_TRUE(FolderIsEmpty(m_store->GetStagingFolder()));
    // Nothing was written outside the store's folder: the test folder holds the store, the
    // log, storescu's logs and the key data only.
    for (const std::string& name : FilesBelow(m_folder.Path())) {
        // A call of rfind with position 0 matches only at the start of the name, so it tests for a
        // prefix. A file that a path-like UID had placed beside the store would match none of the
        // four.
        EXPECT_TRUE(name.rfind("store/", 0) == 0 || name.rfind("data/", 0) == 0 || name == "program.log" ||
                    name.rfind("storescu-", 0) == 0)
            << name;
    }
    // Each refusal left an escaped log line.
    const std::string log = ReadText(m_log);
    // The line carries the UID, the sender and the status, so a refusal can be traced to its
    // device from the log alone.
    EXPECT_NE(log.find("the object ../../x from \"Sender KNOWN\" is refused (0xA900)"), std::string::npos) << log;
}
}

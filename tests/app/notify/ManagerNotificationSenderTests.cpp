/*
 * Follows one change of a study's sorting mode through the installed sender to two receivers: a
 * probe registered with the notification manager and a function registered with the sender. Both
 * must be in place before the mode changes, and both must hear of it exactly once.
 */
#include "app/notify/ManagerNotificationSender.h"
#include "app/notify/NotificationManagerHolder.h"
#include "tests/app/notify/NotifyTestSupport.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace studytest;

// The process's manager as the study model's sender: changing a study's image order reaches a
// receiver of the code on the main thread once, with the study's UID and the mode.
TEST(ManagerNotificationSender, ASortingModeChangeReachesItsReceiverOnce)
{
    CNotificationManager& manager = NotificationManagerHolder::Get();
    qvtest::DeliveryLog log;
    qvtest::Probe probe(manager, log, "main");
    manager.Register(probe);
    // Has to come before NotificationSender::Get() is used below, which returns the installed
    // sender.
    InstallManagerNotificationSender();

    std::vector<std::string> functionReceived;
    NotificationSender::Get()->RegisterReceiver(
        NotificationSender::kSeriesSortingModeChanged,
        [&](std::int32_t code, const std::string& text, std::int64_t value) {
            functionReceived.push_back(std::to_string(code) + " " + text + " " + std::to_string(value));
        });

    StudyCloser closer;
    const std::string uid = kRoot + "49.1";
    StudyPtr study = closer.Keep(Study_C::Create(MakeRecord(uid), false));
    study->SetSeriesSortingMode(odm::SeriesBase_C::kOrderAcquisition);
    // Takes the sender out again before the checks, so later changes in this process no longer go
    // through it.
    NotificationSender::Register(nullptr);

    // An entry is the probe's name and the code; comparing the whole list also catches a second
    // delivery.
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"main/109"}));
    EXPECT_EQ(log.ThreadOf("main/109"), GetCurrentThreadId());
    EXPECT_EQ(probe.lastText, uid);
    EXPECT_EQ(static_cast<std::int64_t>(probe.lastSecond), odm::SeriesBase_C::kOrderAcquisition);
    EXPECT_EQ(functionReceived,
              (std::vector<std::string>{"109 " + uid + " " + std::to_string(odm::SeriesBase_C::kOrderAcquisition)}));
}

}

#pragma once
// Included by exactly one source of a program: gives the starting thread its notification
// context before any other static object of the program is made, at the highest priority an
// initialiser of the program may take.
#include "app/notify/NotificationContextPool.h"

namespace {

[[gnu::constructor(101)]] void StartNotificationContextsFirst()
{
    StartThreadNotificationContexts();
}

}

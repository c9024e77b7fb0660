// The test program's starting thread gets its notification context the way the program's does.
#include "app/notify/StartNotificationContextsFirst.h"

#include "core/diagnostics/QuietNetworkLog.h"

#include <mutex>

namespace eventlog {

namespace {

std::mutex g_lock;                       // Guards g_spells, g_wanted and every change of the logger's level.
int g_spells = 0;                        // QuietNetworkLog objects alive
dcmtk::log4cplus::LogLevel g_wanted = 0; // the level set last; kept while g_spells > 0

OFLogger NetworkLogger()
{
    return OFLog::getLogger("dcmtk.dcmnet");
}

// The level the logger holds during a quiet spell when `wanted` was asked for: never more
// detailed than its information lines. A level the logger does not hold itself (it inherits)
// may be more detailed, so it is held at information too.
dcmtk::log4cplus::LogLevel QuietLevel(dcmtk::log4cplus::LogLevel wanted)
{
    if (wanted == dcmtk::log4cplus::NOT_SET_LOG_LEVEL || wanted < OFLogger::INFO_LOG_LEVEL)
        return OFLogger::INFO_LOG_LEVEL;
    return wanted;
}

}

void SetNetworkLogLevel(dcmtk::log4cplus::LogLevel level)
{
    std::lock_guard guard(g_lock);
    OFLogger logger = NetworkLogger();
    if (g_spells == 0) {
        logger.setLogLevel(level);
        return;
    }
    g_wanted = level;
    logger.setLogLevel(QuietLevel(level));
}

dcmtk::log4cplus::LogLevel NetworkLogLevel()
{
    std::lock_guard guard(g_lock);
    return g_spells == 0 ? NetworkLogger().getLogLevel() : g_wanted;
}

QuietNetworkLog::QuietNetworkLog()
{
    std::lock_guard guard(g_lock);
    if (g_spells++ != 0)
        return;
    OFLogger logger = NetworkLogger();
    g_wanted = logger.getLogLevel();
    if (logger.isEnabledFor(OFLogger::DEBUG_LOG_LEVEL))
        logger.setLogLevel(QuietLevel(g_wanted));
}

QuietNetworkLog::~QuietNetworkLog()
{
    std::lock_guard guard(g_lock);
    if (--g_spells != 0)
        return;
    OFLogger logger = NetworkLogger();
    if (logger.getLogLevel() != g_wanted)
        logger.setLogLevel(g_wanted);
}

}

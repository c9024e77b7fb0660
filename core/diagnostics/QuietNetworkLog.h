#pragma once
// The level of the DICOM toolkit's network logger ("dcmtk.dcmnet"), which "/logdimse" raises to
// its debug level, and the quiet spells during which the logger must not write a received PDU
// byte for byte: an association request carries the sender's user identity (its password).
//
// Any number of QuietNetworkLog may live at once, on any threads: from the first to the last of
// them the logger writes at most its information lines; once the last ends it is back at the
// level set last, before or meanwhile (SetNetworkLogLevel). Every change of the level goes
// through here, so that no quiet spell is ended early and no level set meanwhile is lost.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/oflog/oflog.h"

namespace eventlog {

// Sets the network logger's level; during a quiet spell it takes effect when the spell ends
// (a level quieter than the spell's takes effect at once as well).
void SetNetworkLogLevel(dcmtk::log4cplus::LogLevel level);
// The level the network logger returns to after any quiet spell: the one set last.
dcmtk::log4cplus::LogLevel NetworkLogLevel();

class QuietNetworkLog {
public:
    QuietNetworkLog();
    ~QuietNetworkLog();
    QuietNetworkLog(const QuietNetworkLog&) = delete;
    QuietNetworkLog& operator=(const QuietNetworkLog&) = delete;
};

}

#include "platform/print/PrinterStatus.h"

#include "platform/print/Printers.h"

#include <array>

namespace platform {

namespace {

struct ReasonFlag {
    std::string_view reason;
    DWORD flag;
};

constexpr std::array kReasonFlags{
    ReasonFlag{"media-empty", PRINTER_STATUS_PAPER_OUT},
    ReasonFlag{"media-jam", PRINTER_STATUS_PAPER_JAM},
    ReasonFlag{"toner-low", PRINTER_STATUS_TONER_LOW},
    ReasonFlag{"toner-empty", PRINTER_STATUS_NO_TONER},
    ReasonFlag{"door-open", PRINTER_STATUS_DOOR_OPEN},
    ReasonFlag{"offline", PRINTER_STATUS_OFFLINE},
    ReasonFlag{"paused", PRINTER_STATUS_PAUSED},
};

std::string_view WithoutSeverity(std::string_view reason)
{
    for (const std::string_view suffix : {"-error", "-warning", "-report"}) {
        if (reason.size() > suffix.size() && reason.ends_with(suffix))
            return reason.substr(0, reason.size() - suffix.size());
    }
    return reason;
}

}

DWORD PrinterStatusFromIpp(int state, std::string_view reasons)
{
    DWORD status = 0;
    if (state == 4)
        status |= PRINTER_STATUS_PRINTING;
    else if (state == 5)
        status |= PRINTER_STATUS_PAUSED;
    while (!reasons.empty()) {
        const std::size_t comma = reasons.find(',');
        std::string_view reason = reasons.substr(0, comma);
        reasons = comma == std::string_view::npos ? std::string_view() : reasons.substr(comma + 1);
        while (!reason.empty() && reason.front() == ' ')
            reason.remove_prefix(1);
        reason = WithoutSeverity(reason);
        for (const ReasonFlag& entry : kReasonFlags) {
            if (entry.reason == reason)
                status |= entry.flag;
        }
    }
    return status;
}

}

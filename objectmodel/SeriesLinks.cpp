// The biplane links between series, by serial number: a partner is found again while it lives
// and followed to its replacement, and no series keeps another alive.
#include "objectmodel/Series.h"

namespace odm {

void Series::SetLinkedSeries(const utility::intrusive_ptr<Series>& partner)
{
    m_linkedSerial.store(partner ? partner->GetSerial() : kNoSerial);
}

utility::intrusive_ptr<Series> Series::GetLinkedSeries()
{
    const std::int32_t recorded = m_linkedSerial.load();
    utility::intrusive_ptr<Series> partner = FindById(recorded);
    if (!partner)
        return nullptr;
    const std::int32_t replacementSerial = partner->m_replacementSerial.load();
    if (replacementSerial == kNoSerial)
        return partner;
    utility::intrusive_ptr<Series> replacement = FindById(replacementSerial);
    // Only a link nobody changed meanwhile moves on to the replacement.
    std::int32_t expected = recorded;
    m_linkedSerial.compare_exchange_strong(expected, replacement ? replacement->GetSerial() : kNoSerial);
    return replacement;
}

void Series::LinkReplacement(const utility::intrusive_ptr<Series>& newer)
{
    m_replacementSerial.store(newer ? newer->GetSerial() : kNoSerial);
}

}

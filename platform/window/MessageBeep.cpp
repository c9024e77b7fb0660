#include "platform/window/MessageBeep.h"

#include <deque>
#include <mutex>

namespace {

struct BeepRecord {
    std::mutex lock;   // Guards beeps.
    std::deque<UINT> beeps;
};

BeepRecord& Beeps()
{
    // Never destroyed: a thread that outlives static destruction may still beep.
    static auto* record = new BeepRecord;
    return *record;
}

}

BOOL MessageBeep(UINT type)
{
    BeepRecord& record = Beeps();
    const std::lock_guard<std::mutex> guard(record.lock);
    if (record.beeps.size() == platform::kBeepRecordSize)
        record.beeps.pop_front();
    record.beeps.push_back(type);
    return TRUE;
}

namespace platform {

std::vector<UINT> RecordedBeeps()
{
    BeepRecord& record = Beeps();
    const std::lock_guard<std::mutex> guard(record.lock);
    return {record.beeps.begin(), record.beeps.end()};
}

void ClearRecordedBeeps()
{
    BeepRecord& record = Beeps();
    const std::lock_guard<std::mutex> guard(record.lock);
    record.beeps.clear();
}

}

#pragma once
// Process-wide options with which automated tests slow down or switch off parts of on-demand
// loading. Every reader looks at testSetupActive first: an option counts only while it is true.
#include <atomic>
#include <cstdint>
#include <set>
#include <string>

namespace Json {
class Value;
}

namespace OnDemandLoad {

// An empty value (null, or an array or object without members) clears every option but
// "disableThumbs"; otherwise the members present in "objectOptions" and "imageOptions" are
// applied on top of the current options. A setup that is not applicable changes nothing.
void ApplyTestSetup(const Json::Value& setup);
// Whether every switch the setup names has a value the options take: a flag a boolean, a number
// or null, a delay an integer, a real number that fits one, a boolean or null. The setup comes
// from automation clients, so a wrong type is refused as a whole rather than applied halfway.
bool IsApplicableTestSetup(const Json::Value& setup);

bool IsImageLoadDisabled();
bool IsImageBatchDisabled();
bool IsImageBackgroundDisabled();
bool IsSeriesPrefetchDisabled();
bool AreThumbsDisabled();
// Milliseconds.
std::int64_t GetObjectLoadDelay();
std::int64_t GetImageLoadDelay();
std::set<std::string> GetObjectFailList();
std::set<std::string> GetImageFailList();

// True while at least one option that changes loading is set.
const std::atomic<bool>& TestSetupActive();
}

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
[[nodiscard]] bool IsApplicableTestSetup(const Json::Value& setup);

[[nodiscard]] bool IsImageLoadDisabled();
[[nodiscard]] bool IsImageBatchDisabled();
[[nodiscard]] bool IsImageBackgroundDisabled();
[[nodiscard]] bool IsSeriesPrefetchDisabled();
[[nodiscard]] bool AreThumbsDisabled();
// Milliseconds.
[[nodiscard]] std::int64_t GetObjectLoadDelay();
[[nodiscard]] std::int64_t GetImageLoadDelay();
[[nodiscard]] std::set<std::string> GetObjectFailList();
[[nodiscard]] std::set<std::string> GetImageFailList();

// True while at least one option that changes loading is set.
[[nodiscard]] const std::atomic<bool>& TestSetupActive();

}

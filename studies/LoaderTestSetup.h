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
// applied on top of the current options.
void ApplyTestSetup(const Json::Value& setup);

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

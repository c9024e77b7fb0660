#include "studies/LoaderTestSetup.h"

#include <json/value.h>

#include <mutex>

namespace OnDemandLoad {
namespace {

struct TestOptions {
    std::atomic<bool> imageLoadDisabled{false};
    std::atomic<std::int64_t> imageLoadDelay{0};
    std::atomic<bool> imageBatchDisabled{false};
    std::atomic<bool> imageBackgroundDisabled{false};
    std::atomic<bool> seriesPrefetchDisabled{false};
    std::atomic<bool> thumbsDisabled{false};
    std::atomic<std::int64_t> objectLoadDelay{0};
    std::atomic<bool> testSetupActive{false};
    std::mutex listsLock;  // Guards the two fail lists.
    std::set<std::string> imageFailList;
    std::set<std::string> objectFailList;
};

TestOptions& Options()
{
    static TestOptions options;
    return options;
}

bool IsEmptySetup(const Json::Value& setup)
{
    return setup.isNull() || ((setup.isArray() || setup.isObject()) && setup.empty());
}

void ReadFlag(const Json::Value& group, const char* key, std::atomic<bool>& option)
{
    if (group.isMember(key))
        option = group[key].asBool();
}

void ReadDelay(const Json::Value& group, std::atomic<std::int64_t>& option)
{
    if (group.isMember("loadDelay"))
        option = group["loadDelay"].asInt64();
}

void ReadFailList(const Json::Value& group, std::set<std::string>& list)
{
    if (!group.isMember("failList") || !group["failList"].isArray())
        return;
    std::set<std::string> texts;
    for (const Json::Value& element : group["failList"])
        texts.insert(element.isConvertibleTo(Json::stringValue) ? element.asString() : element.toStyledString());
    std::lock_guard guard(Options().listsLock);
    list = std::move(texts);
}

// The switches of "imageOptions" and the options they set; the check and the reading both go
// through this one list.
struct ImageFlag {
    const char* key;
    std::atomic<bool> TestOptions::*option;
};
constexpr ImageFlag kImageFlags[] = {
    {"disable", &TestOptions::imageLoadDisabled},
    {"disableBatch", &TestOptions::imageBatchDisabled},
    {"disableInBackground", &TestOptions::imageBackgroundDisabled},
    {"disableSeriesPrefetch", &TestOptions::seriesPrefetchDisabled},
    {"disableThumbs", &TestOptions::thumbsDisabled},
};

bool TakesFlag(const Json::Value& value)
{
    return value.isNull() || value.isBool() || value.isNumeric();
}

bool TakesDelay(const Json::Value& value)
{
    if (value.isNull() || value.isBool() || value.isInt64())
        return true;
    if (value.type() != Json::realValue)
        return false;
    // The conversion truncates; only a real inside the 64-bit range has an integer to give.
    const double number = value.asDouble();
    return number >= -9223372036854775808.0 && number < 9223372036854775808.0;
}

// The group of that name when the setup has one to apply, else null.
const Json::Value* Group(const Json::Value& setup, const char* name)
{
    if (!setup.isObject() || !setup.isMember(name) || !setup[name].isObject())
        return nullptr;
    return &setup[name];
}

void RecomputeActive()
{
    TestOptions& options = Options();
    bool lists = false;
    {
        std::lock_guard guard(options.listsLock);
        lists = !options.imageFailList.empty() || !options.objectFailList.empty();
    }
    options.testSetupActive = options.imageLoadDisabled || lists || options.imageBatchDisabled ||
                              options.imageBackgroundDisabled || options.objectLoadDelay != 0 ||
                              options.imageLoadDelay != 0;
}

}

bool IsApplicableTestSetup(const Json::Value& setup)
{
    if (const Json::Value* group = Group(setup, "objectOptions")) {
        if (group->isMember("loadDelay") && !TakesDelay((*group)["loadDelay"]))
            return false;
    }
    if (const Json::Value* group = Group(setup, "imageOptions")) {
        if (group->isMember("loadDelay") && !TakesDelay((*group)["loadDelay"]))
            return false;
        for (const ImageFlag& flag : kImageFlags) {
            if (group->isMember(flag.key) && !TakesFlag((*group)[flag.key]))
                return false;
        }
    }
    return true;
}

void ApplyTestSetup(const Json::Value& setup)
{
    TestOptions& options = Options();
    if (!IsApplicableTestSetup(setup))
        return;
    if (IsEmptySetup(setup)) {
        {
            std::lock_guard guard(options.listsLock);
            options.imageFailList.clear();
            options.objectFailList.clear();
        }
        options.imageBatchDisabled = false;
        options.imageBackgroundDisabled = false;
        options.seriesPrefetchDisabled = false;
        options.imageLoadDisabled = false;
        options.imageLoadDelay = 0;
        options.objectLoadDelay = 0;
        options.testSetupActive = false;
        return;
    }
    if (const Json::Value* group = Group(setup, "objectOptions")) {
        ReadDelay(*group, options.objectLoadDelay);
        ReadFailList(*group, options.objectFailList);
    }
    if (const Json::Value* group = Group(setup, "imageOptions")) {
        for (const ImageFlag& flag : kImageFlags)
            ReadFlag(*group, flag.key, options.*flag.option);
        ReadDelay(*group, options.imageLoadDelay);
        ReadFailList(*group, options.imageFailList);
    }
    RecomputeActive();
}

bool IsImageLoadDisabled() { return Options().imageLoadDisabled; }
bool IsImageBatchDisabled() { return Options().imageBatchDisabled; }
bool IsImageBackgroundDisabled() { return Options().imageBackgroundDisabled; }
bool IsSeriesPrefetchDisabled() { return Options().seriesPrefetchDisabled; }
bool AreThumbsDisabled() { return Options().thumbsDisabled; }
std::int64_t GetObjectLoadDelay() { return Options().objectLoadDelay; }
std::int64_t GetImageLoadDelay() { return Options().imageLoadDelay; }

std::set<std::string> GetObjectFailList()
{
    std::lock_guard guard(Options().listsLock);
    return Options().objectFailList;
}

std::set<std::string> GetImageFailList()
{
    std::lock_guard guard(Options().listsLock);
    return Options().imageFailList;
}

const std::atomic<bool>& TestSetupActive() { return Options().testSetupActive; }

}

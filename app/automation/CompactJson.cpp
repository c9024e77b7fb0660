#include "app/automation/CompactJson.h"

#include "platform/base/Utf8.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace automation {

bool ReadLenientJson(std::string_view text, Json::Value& value)
{
    // The builder's defaults are the library's usual reading: comments, any top-level value.
    const Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        return reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    } catch (const std::exception&) {
        return false;
    }
}

std::string WriteCompactJson(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    // A request's comments stay attached to its values; a "//" comment on the one line of a
    // reply would swallow the rest of it.
    builder["commentStyle"] = "None";
    // Clients decode the reply from UTF-8: a patient's name is to arrive as text, not escaped.
    builder["emitUTF8"] = true;
    std::string text = Json::writeString(builder, value);
    text += '\n';
    return text;
}

std::wstring WriteCompactJsonWide(const Json::Value& value)
{
    return platform::Utf8ToWide(WriteCompactJson(value));
}

}

#include "toolspanel/base/SeriesPrompt.h"

#include "app/core/LanguagePacks.h"
#include "platform/gdi/AccessKeyMarks.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <cstddef>

namespace toolspanel {

std::wstring SeriesPromptCaption()
{
    std::wstring shown;
    platform::ForEachShownCharacter(LoadResourceStringPart(IDS_PROMPT_SELECT_SERIES, -1),
                                    [&shown](wchar_t character, std::size_t, bool) { shown += character; });
    return shown;
}

}

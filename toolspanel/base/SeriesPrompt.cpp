/*
 * Asks for the prompt anew on each call and strips the access-key marks from the result.
 */
#include "toolspanel/base/SeriesPrompt.h"

#include "app/core/LanguagePacks.h"
#include "platform/controls/ControlAccessible.h"
#include "platform/resources/ResourceIdentifiers.h"

namespace toolspanel {

std::wstring SeriesPromptCaption()
{
    return platform::TextWithoutAccessKeyMarks(LoadResourceStringPart(IDS_PROMPT_SELECT_SERIES, -1));
}

}

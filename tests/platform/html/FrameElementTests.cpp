// Frames in a page's body reach the parser under another name, and only frames do.
#include "platform/html/FrameElement.h"

#include <gtest/gtest.h>

namespace {

using platform::html::KeepFrameElements;

TEST(FrameElements, OnlyFrameTagsAreRenamedForTheParser)
{
    struct Case {
        const char* markup;
        const char* kept;
    };
    const Case cases[] = {
        {"<frame id=\"pager\" type=\"pager\"></frame>",
         "<qv-parsed-frame id=\"pager\" type=\"pager\"></qv-parsed-frame>"},
        {"<FRAME\ttype=page/>", "<qv-parsed-frame\ttype=page/>"},
        {"<frame>", "<qv-parsed-frame>"},
        {"<frameset><framex></framex>", "<frameset><framex></framex>"},
        {"<p>a < frame</p><iframe>", "<p>a < frame</p><iframe>"},
        {"<frame", "<frame"}, // cut short: no tag the parser would see either
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(KeepFrameElements(c.markup), c.kept);
    }
}

}

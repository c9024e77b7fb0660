#pragma once
// Told by the styled look's reading of a style text after each of the sections a theme extends,
// so that a theme can read sections of its own beside them in the same pass (the text is read
// once; an element taken is gone from it).
#include "platform/base/Types.h"

#include <string>

class StyleXmlReader;

// Where the reading stands. Each point comes whether or not its section was in the text.
enum class StyleSectionPoint {
    Menu,      // after STYLE/MENU; `parent` is STYLE
    ToolBar,   // after BARS/TOOLBAR; `parent` is BARS
    MenuBar,   // after BARS/MENUBAR; `parent` is BARS
    StatusBar, // after BARS/STATUSBAR; `parent` is BARS
    Edit,      // after STYLE/EDIT; `parent` is STYLE
    Outlook,   // after STYLE/OUTLOOK and its defaults; `parent` is STYLE
};

class StyleSectionListener {
public:
    virtual ~StyleSectionListener() = default;
    // `parent`: the reader holding the section just read, null when that reader is missing (no
    // BARS). `module` and `prefix`: where and under which prefix the style's pictures are.
    virtual void OnStyleSectionRead(StyleSectionPoint point, StyleXmlReader* parent, HINSTANCE module,
                                    const std::wstring& prefix) = 0;
};

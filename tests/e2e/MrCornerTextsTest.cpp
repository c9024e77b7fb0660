// The corner texts of an MR image in the real viewer: MR_small's own study opened from the store
// folder as a user opens it, its window/level, acquisition and identification texts read from
// the view's corner-text container through the automation channel, and found on the screen in
// the text colour. The expected texts are the English pack's, filled as the program fills them.
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace e2e_mr_corner_texts {

using qvtest::ScreenRect;
using qvtest::Session;

// The corner texts' colour: the default of their font colour setting, which the fresh home of
// the started viewer leaves as it is.
constexpr COLORREF kTextColour = RGB(255, 255, 255);

// The English pack's format text of `id` filled printf-style with `arguments`.
template <typename... Arguments>
std::string Filled(UINT id, Arguments... arguments)
{
    const std::string format = platform::WideToUtf8(LoadStringText(id));
    const int size = std::snprintf(nullptr, 0, format.c_str(), arguments...);
    if (format.empty() || size < 0)
        return "(no text " + std::to_string(id) + " in the English pack)";
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), arguments...);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

// The container's text drawers by the placeholder each shows.
std::map<std::string, Json::Value> DrawersByFormat(const Json::Value& drawers)
{
    std::map<std::string, Json::Value> byFormat;
    for (const Json::Value& drawer : drawers) {
        if (drawer.isMember("format"))
            byFormat[drawer["format"].asString()] = drawer;
    }
    return byFormat;
}

bool HasRoom(const Json::Value& drawer)
{
    return Session::RectOfDrawer(drawer["rect"]).HasRoom();
}

// The pixels of the text colour that the screen shows inside the drawer's rectangle of the view.
int TextPixels(const qvtest::Screenshot& shot, const ScreenRect& view, const Json::Value& drawer)
{
    const Json::Value& rect = drawer["rect"];
    int count = 0;
    for (int y = rect["top"].asInt(); y < rect["bottom"].asInt(); ++y)
        for (int x = rect["left"].asInt(); x < rect["right"].asInt(); ++x)
            if (x >= 0 && y >= 0 && x < view.width && y < view.height &&
                shot.At(view.left + x, view.top + y) == kTextColour)
                ++count;
    return count;
}

struct ExpectedText {
    const char* format;
    std::string text;
    // The cell of the image view's corner texts that holds it.
    int column;
    int row;
};

}

using qvtest::ViewerEndToEnd;

// MR_small (series 1, instance 1, window centre 600 and width 1600, TR 4000 ms, TE 240 ms): the
// window as width and level, the two MR timing lines and nothing else of the acquisition, the
// series label with the image number; the left-bottom cell's texts on the screen.
TEST_F(ViewerEndToEnd, TheCornerTextsOfAnMrImage)
{
    using namespace e2e_mr_corner_texts;
    const qvtest::StudyStore& store = *s_store;
    Session session(store, qvtest::WorkFolder() / "corner-texts-mr");
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.mrSmallStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";

    const std::vector<ExpectedText> expected = {
        {"%window_and_level", Filled(IDS_W_X_L_X, "1600", "600"), 0, 2},
        {"%modality_specific", Filled(IDS_TR_X, 4000.0) + "\n" + Filled(IDS_TE_X, 240.0), 0, 2},
        {"%image_identification", "MR/1/1", 0, 0},
    };
    // The texts are laid out at the view's paint: each has its place once the view has shown it.
    std::map<std::string, Json::Value> drawers;
    qvtest::WaitUntil([&] {
        drawers = DrawersByFormat(session.CornerTextDrawers(view));
        for (const ExpectedText& item : expected) {
            const Json::Value& drawer = drawers[item.format];
            if (drawer["text"].asString() != item.text || !HasRoom(drawer))
                return false;
        }
        return true;
    });
    for (const ExpectedText& item : expected) {
        SCOPED_TRACE(item.format);
        const Json::Value& drawer = drawers[item.format];
        ASSERT_TRUE(drawer.isObject()) << "the container lists no drawer of " << item.format;
        EXPECT_EQ(drawer["text"].asString(), item.text);
        EXPECT_EQ(drawer["x"].asInt(), item.column);
        EXPECT_EQ(drawer["y"].asInt(), item.row);
        EXPECT_TRUE(HasRoom(drawer)) << platform::WriteJson(drawer["rect"]);
    }

    // The left-bottom cell's two texts show in the text colour where the container laid them.
    const ScreenRect at = session.Location(view);
    std::map<std::string, int> shown;
    qvtest::WaitUntil([&] {
        const qvtest::Screenshot shot = qvtest::TakeScreenshot();
        bool all = true;
        for (const char* format : {"%window_and_level", "%modality_specific"}) {
            shown[format] = TextPixels(shot, at, drawers[format]);
            all = all && shown[format] > 0;
        }
        return all;
    });
    qvtest::KeepScreenNow("corner-texts-mr-small");
    for (const auto& [format, pixels] : shown)
        EXPECT_GT(pixels, 0) << "no pixels of the text colour where " << format
                             << " lies: " << platform::WriteJson(drawers[format]["rect"]);

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}

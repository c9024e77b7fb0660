#pragma once
// The views' answers to the folders below them, installed once while the program starts.
#include "ui/neighbours/Views.h"

#include <optional>

class CWnd;

namespace views {

// Which windows are views, the height of a view's text font, and the views' answers to the frames.
void RegisterViews();

// What the interface library asks of the views.
class ViewWindowQueries final : public ui::ViewServices {
public:
    bool IsBaseView(CWnd& window) override;
    int GetViewTextFontHeight(CWnd& window) override;
    // The patient, study and series attributes of the series of a view's current image (a view of
    // series objects), copied under the series' lock; nothing for another window or without image.
    std::optional<ViewObjectAttributes> GetViewContextAttributes(CWnd& window) override;
};

}

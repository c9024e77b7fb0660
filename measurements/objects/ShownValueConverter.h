#pragma once
// The value converter of what a view shows, asked under the lock of the image it belongs to. The
// views hand their converter out read-only, but it chooses its unit and computes its SUV factor on
// first use: state of that image, changed only under its lock.
#include "measurements/objects/LabelViewQueries.h"
#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "views/base/CBaseView.h"

#include <mutex>

namespace measurements {

// Runs `ask` (odm::SuvConverter&) on the view's converter under its image's lock; false, without
// running it, for a view without a converter.
template <class Ask>
bool AskShownConverter(CBaseView& view, Ask&& ask)
{
    auto* converter = const_cast<odm::SuvConverter*>(view.GetSuvConverter());
    if (converter == nullptr)
        return false;
    const utility::intrusive_ptr<odm::Image> image = LabelView::GetShownImage(&view);
    std::unique_lock<std::recursive_mutex> lock;
    if (image)
        lock = std::unique_lock(image->GetLock());
    ask(*converter);
    return true;
}

// The unit the view's converter shows values in; empty when it shows none or has no converter.
inline std::wstring GetShownUnitText(CBaseView& view)
{
    std::wstring unit;
    AskShownConverter(view, [&unit](odm::SuvConverter& converter) {
        converter.Evaluate();
        unit = converter.GetChosenUnit().text;
    });
    return unit;
}

}

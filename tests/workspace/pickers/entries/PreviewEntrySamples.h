/*
 * Builds small layouts by hand, so that tests need no layout files. Each shown screen gets a root
 * segment with a single view, and only the first is of the main frame kind; placeholders get a
 * null root. The caller owns the result.
 */
#pragma once
// Layouts the entry and grid tests offer: `shown` screens side by side (each one pane), with
// `placeholders` screens without a working area after them.
#include "workspace/layouts/Layouts.h"

#include <cstdint>
#include <memory>
#include <string>

namespace entrytest {

inline std::unique_ptr<Layouts::LAYOUTINFO> SampleLayout(const std::wstring& name, std::int32_t shown = 1,
                                                         std::int32_t placeholders = 0)
{
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    layout->AssignNewUid();
    layout->name = name;
    // The length includes the terminating null: the name "One" gives 4.
    layout->nameLength = static_cast<std::uint32_t>(name.size() + 1);
    for (std::int32_t i = 0; i < shown; ++i) {
        auto root = std::make_unique<Layouts::SEGMENT>(layout->segmentIdCounter);
        root->views.push_back(std::make_unique<Layouts::VIEW>(0, 0, 0, 0, 0, 0));
        const std::int32_t kind = i == 0 ? Layouts::SCREEN::kMainFrameKind : Layouts::SCREEN::kExtraFrameKind;
        layout->screens.push_back(std::make_unique<Layouts::SCREEN>(kind, i + 1, 1, 16.0, 9.0, std::move(root)));
    }
    for (std::int32_t i = 0; i < placeholders; ++i) {
        // Placeholders continue the numbering of the shown screens: with three shown, the first
        // placeholder gets 4.
        layout->screens.push_back(std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kNoWorkingAreaKind, shown + i + 1,
                                                                    1, 16.0, 9.0, nullptr));
    }
    return layout;
}

}

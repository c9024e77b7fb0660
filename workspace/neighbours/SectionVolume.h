#pragma once
// Whether a series can be shown as a volume by section views: a linked pair of views takes a
// series, by drop or by drag, only then.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/Forward.h"

namespace workspace {

// The series' images, selected for a section view, form a volume it can build; false for none.
bool SeriesFormsSectionVolume(const utility::intrusive_ptr<odm::SeriesBase_C>& series);

}

#pragma once
// The measurement manager's part in drawing a new measurement, for the measurement tests: the
// first press begins the creation with the cursor at the press, every later press hands the
// measurement its add-point operation while the creation flags still hold the creation bit, and
// the mouse moving between presses drags the point the measurement grabbed.
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "views/base/CBaseView.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace measurementtest {

class CreationDriver {
public:
    CreationDriver(CMeasurement& measurement, CBaseView* view) : m_measurement(measurement), m_view(view) {}

    // A press at a client point of the view; the add-point operation's answer (the creation
    // flags of BeginCreation for the first press, 0 when the creation had ended already).
    std::int32_t Press(POINT client)
    {
        PlaceCursor(client);
        if (!m_begun) {
            m_begun = true;
            m_flags = m_measurement.BeginCreation(m_view);
            return m_flags;
        }
        if (!IsCreating())
            return 0;
        return m_measurement.AddPointOnClick(client, m_view, m_flags);
    }

    // The mouse moves to a client point; while the creation goes on, the grabbed point follows.
    bool MoveTo(POINT client)
    {
        PlaceCursor(client);
        if (!IsCreating())
            return false;
        std::int32_t flags = m_flags;
        return m_measurement.Drag(client, m_view, flags);
    }

    // A move and a press at the same point.
    std::int32_t Click(POINT client)
    {
        if (m_begun)
            MoveTo(client);
        return Press(client);
    }

    bool IsCreating() const { return m_begun && (m_flags & measurements::kHitCreating) != 0; }
    std::int32_t GetFlags() const { return m_flags; }

    // The screen cursor at the view's client point.
    void PlaceCursor(POINT client) const
    {
        POINT screen = client;
        if (m_view != nullptr)
            ::ClientToScreen(m_view->GetSafeHwnd(), &screen);
        EXPECT_NE(::SetCursorPos(screen.x, screen.y), FALSE);
    }

private:
    CMeasurement& m_measurement;
    CBaseView* m_view;
    std::int32_t m_flags = 0;
    bool m_begun = false;
};

}

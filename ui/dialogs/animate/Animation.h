#pragma once
// The frame counter shared by the indicators of the windows that wait together: every step of
// the thread's timer sets the frame of each client and asks it to redraw. Animations are owned
// through utility::intrusive_ptr and used on the thread that made them.
#include "core/events/counted_base.h"
#include "core/events/handler_pack.h"
#include "core/events/intrusive_ptr.h"

#include <map>

namespace Animate {

class Bitmap;
class Timer;

class Animation : public counted_base<Animation>, public events::handler_pack {
public:
    // Driven by the calling thread's timer.
    Animation();
    ~Animation() override;

    // Makes `bitmap` a client (again, when it was removed): from the next step on its frame
    // follows the animation's and its redraw callback is called. The first client starts the
    // animation at frame 0 and registers it with the timer.
    void AddClient(utility::intrusive_ptr<Bitmap> bitmap);
    // The client stops being animated at once and is let go at the next step; nothing for a
    // bitmap that is no client.
    void RemoveClient(Bitmap& bitmap);

    // Clients not removed.
    bool HasClients() const;

private:
    friend class Timer;

    // One step at the timer's count `count`: lets the removed clients go and redraws the others.
    // False when no client is left.
    [[nodiscard]] bool Step(unsigned count);
    // Lets the removed clients go: at every step, and when the timer lets the animation go.
    void DropRemovedClients();

    struct Client {
        utility::intrusive_ptr<Bitmap> bitmap;
        bool removed = false;
    };

    // The making thread's timer, which lives until that thread ends; the animation is used on
    // that thread only.
    Timer& m_timer;
    unsigned m_startCount = 0; // the timer's count when the first client came
    std::map<const Bitmap*, Client> m_clients;
};

}

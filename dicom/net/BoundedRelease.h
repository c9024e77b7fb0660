#pragma once
// A-RELEASE that cannot hold its thread for ever: the toolkit's release waits for the peer's
// A-RELEASE-RP without a bound, so a peer that never answers would keep the caller blocked.
// Here a watchdog cuts the connection when the answer has not come within the time given.
struct T_ASC_Association;

namespace zodcm::net {

// Sends A-RELEASE-RQ and waits at most `seconds` for the answer; then the connection is cut
// (the association is as good as dropped). True when the peer answered in time. The caller
// destroys the association either way.
[[nodiscard]] bool ReleaseWithin(T_ASC_Association& association, int seconds);

}

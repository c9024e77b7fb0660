#pragma once
// Who may use the automation channel: a peer process running as the server's own user. The
// check is a function of the two credentials so that every case can be tried without other
// users.
#include <sys/types.h>

namespace platform {

// True when a peer whose kernel user id is `peerUser` may be served by a server running with
// the effective user id `serverUser`. Root is no exception either way.
constexpr bool IsPeerAllowed(uid_t serverUser, uid_t peerUser)
{
    return serverUser == peerUser;
}

}

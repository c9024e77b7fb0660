#!/bin/sh
# Runs a smoke program on an Xvfb screen of its own. Getting that screen can fail before the
# program's tests begin (xvfb-run ends quietly when its server or authority file cannot be set
# up); such a run is tried again with a new server, up to three runs in all. A program
# that had its screen reports its own result, pass or fail, and is never run again.
# With --resetting first, the server resets when its last client leaves, as a plain X server
# does: the program is then its only client, and the test is of its start on such a server.
noreset="-noreset "
if [ "${1-}" = "--resetting" ]; then
    noreset=""
    shift
fi
marker=$(mktemp -u "${TMPDIR:-/tmp}/qv-smoke-started.XXXXXX")
export QV_SMOKE_STARTED="$marker"
# What the X server and xauth say goes to a file of its own, shown when no screen was had.
serverLog=$(mktemp "${TMPDIR:-/tmp}/qv-smoke-xvfb.XXXXXX")
status=1
for attempt in 1 2 3; do
    # xvfb-run looks for a free display from the number it is given; runs started at the same
    # moment (two test trees on one machine) each start their search somewhere else.
    first=$((100 + ($$ * 7 + attempt * 131) % 800))
    : >"$serverLog"
    # -noreset otherwise: a test of what the screen shows is then about that alone, not about
    # the start on a server that resets, which has a run of its own.
    xvfb-run -n "$first" -a -e "$serverLog" -s "${noreset}-screen 0 1280x1024x24 -dpi 96" "$@"
    status=$?
    if [ "$status" -eq 0 ] || [ -e "$marker" ]; then
        rm -f "$marker" "$serverLog"
        exit "$status"
    fi
    echo "the smoke program got no X screen (it ended with $status, run $attempt); the X server said:" >&2
    cat "$serverLog" >&2
done
rm -f "$serverLog"
exit "$status"

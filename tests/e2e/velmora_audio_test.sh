#!/usr/bin/env bash
# The real program's sound where it begins and ends, through SDL's disk driver:
# Escape on the main screen fades the music out, and the device is closed on
# silence; with no sound device, the program says why in one line and plays on.
# Usage: velmora_audio_test.sh VELMORA DATA_ROOT WORK_DIR
set -uo pipefail
here=$(dirname "$0")
. "$here/xvfb.sh"
velmora=${1:-} data_root=$2 work=$3
if [ ! -x "$velmora" ]; then
    echo "SKIPPED: velmora is not built yet"
    exit $skip_status
fi
mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start_xvfb

# Starts the program and waits for its window, as the window test does: a start
# that the X server turned away is made again, up to three times.
start_velmora() {
    local attempt
    for attempt in 1 2 3; do
        (cd "$data_root" && exec "$velmora") 2>"$work/velmora-stderr" &
        velmora_pid=$!
        window=""
        for _ in $(seq 100); do
            window=$(xdotool search --classname musicdisk 2>/dev/null | head -1)
            [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q IsViewable && return 0
            kill -0 "$velmora_pid" 2>/dev/null || break
            sleep 0.05
        done
        cat "$work/velmora-stderr"
        grep -q "no display could be opened" "$work/velmora-stderr" || return 1
        sleep 0.5
    done
    return 1
}

# Waits for the program to end (VELMORA_E2E_EXIT_SECONDS more for sanitizer builds); sets status.
wait_for_exit() {
    for _ in $(seq $((20 * (${1:-1} + ${VELMORA_E2E_EXIT_SECONDS:-1})))); do
        if ! kill -0 "$velmora_pid" 2>/dev/null; then
            wait "$velmora_pid"
            status=$?
            return
        fi
        sleep 0.05
    done
    status=running
    kill -9 "$velmora_pid" 2>/dev/null
    wait "$velmora_pid" 2>/dev/null
}

# The largest absolute sample of raw 32-bit float input.
peak() { od -An -v -tf4 | awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > p) p = v } } END { printf "%.6f\n", p }'; }

# Escape on the main screen: a one-second fade, then the end.
device=$work/device.raw
rm -f "$device"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$device
if start_velmora; then
    sleep 9
    xdotool windowfocus --sync "$window" keydown Escape 2>/dev/null
    sleep 0.1
    xdotool keyup Escape 2>/dev/null
    wait_for_exit 3
    [ "$status" = 0 ] || fail "Escape: exit status $status"
    frames_50ms=$((44100 / 20))
    whole=$(peak <"$device")
    last=$(tail -c $((frames_50ms * 8)) "$device" | peak)
    echo "device file: $(($(stat -c %s "$device") / 8)) frames, peak $whole; peak of the last 50 ms $last"
    awk -v p="$whole" 'BEGIN { exit !(p > 0.05) }' || fail "the music was not heard (peak $whole)"
    awk -v p="$last" 'BEGIN { exit !(p < 0.001) }' || fail "the last 50 ms are not below -60 dBFS (peak $last)"
else
    fail "no window appeared"
fi

# No device: one line that says why, and the disk goes on.
export SDL_AUDIODRIVER=no-such-driver
if start_velmora; then
    sleep 1
    kill -0 "$velmora_pid" 2>/dev/null || fail "the program ended without a sound device"
    kill -TERM "$velmora_pid"
    wait_for_exit 1
    [ "$status" = 0 ] || fail "SIGTERM without a device: exit status $status"
    said=$(grep -c '^velmora: no sound device could be opened (.\+); the disk plays silently$' "$work/velmora-stderr")
    echo "without a device: $(grep '^velmora:' "$work/velmora-stderr")"
    [ "$said" = 1 ] || fail "the notice came $said times"
else
    fail "no window appeared without a sound device"
fi

[ $failures -eq 0 ]

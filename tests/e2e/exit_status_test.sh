#!/usr/bin/env bash
# A disk the program refuses ends it with a failure status once the user has
# read the message, so that a script or a launcher can tell it from a normal end.
# Usage: exit_status_test.sh VELMORA DATA_ROOT WORK_DIR
set -uo pipefail
here=$(dirname "$0")
. "$here/xvfb.sh"
velmora=${1:-} data_root=$2 work=$3
if [ ! -x "$velmora" ]; then
    echo "SKIPPED: velmora is not built yet"
    exit $skip_status
fi
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start_xvfb
export SDL_AUDIODRIVER=dummy

# name | what becomes of disk.cfg ("-" removes it)
cases=(
    "no configuration|-"
    "no track count|mod"
    "a count of 0|0"
    "a negative count|-3"
)

for entry in "${cases[@]}"; do
    name=${entry%%|*} config=${entry#*|}
    disk="$work/${name// /-}"
    mkdir -p "$disk"
    cp -r "$data_root/data" "$disk/"
    if [ "$config" = "-" ]; then rm "$disk/data/disk.cfg"; else printf '%s\n' "$config" >"$disk/data/disk.cfg"; fi
    (cd "$disk" && exec "$velmora") 2>"$disk/stderr" &
    pid=$!
    # Each message box is answered with Enter, as a user would; the refusal is one.
    answered=0
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        box=$(xdotool search --name '^Velmora$' 2>/dev/null | head -1)
        if [ -n "$box" ] && xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; then
            xdotool windowfocus --sync "$box" key Return 2>/dev/null && answered=$((answered + 1))
        fi
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "$name: still running after its messages"
        kill -9 "$pid"; wait "$pid" 2>/dev/null
        continue
    fi
    wait "$pid"
    status=$?
    # Where X has no fonts for a box, the message goes to stderr instead.
    printed=$(grep -c '^Velmora: ' "$disk/stderr")
    echo "$name: $answered message box(es) answered, $printed message(s) on stderr, exit status $status"
    [ $((answered + printed)) -ge 1 ] || fail "$name: no message was shown"
    [ "$status" -ne 0 ] && [ "$status" -lt 128 ] || fail "$name: exit status $status, wanted a failure"
done

[ $failures -eq 0 ]

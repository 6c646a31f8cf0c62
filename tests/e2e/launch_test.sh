#!/usr/bin/env bash
# The disk as people start it: installed into a prefix and started from / with
# HOME elsewhere, and the built program started from another folder. Each must
# find its disk, show no message box and reach the main screen, and show it
# whole again at once after its window was hidden; the installed
# menu entry and AppStream data must pass their validators.
# Usage: launch_test.sh BUILD_DIR VELMORA_CAPTURE DATA_ROOT WORK_DIR
set -uo pipefail
here=$(dirname "$0")
. "$here/xvfb.sh"
build=$1 capture=${2:-} data_root=$3 work=$4
if [ ! -x "$build/velmora" ] || [ ! -x "$capture" ]; then
    echo "SKIPPED: velmora or velmora-capture is not built yet"
    exit $skip_status
fi
rm -rf "$work"
mkdir -p "$work/home"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; exit 1; }
for installed in bin/velmora share/velmora/data/disk.cfg share/velmora/data/velmora.png \
                 share/applications/velmora.desktop share/metainfo/invalid.velmora.Velmora.metainfo.xml \
                 share/icons/hicolor/16x16/apps/velmora.png share/icons/hicolor/32x32/apps/velmora.png \
                 share/icons/hicolor/64x64/apps/velmora.png share/icons/hicolor/256x256/apps/velmora.png; do
    [ -e "$prefix/$installed" ] || fail "not installed: $installed"
done
desktop-file-validate "$prefix/share/applications/velmora.desktop" || fail "the menu entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/invalid.velmora.Velmora.metainfo.xml" >"$work/appstream.log" ||
    { cat "$work/appstream.log"; fail "the AppStream data does not validate"; }

start_xvfb
export SDL_AUDIODRIVER=dummy

# The main screen above the equalizer, as the capture tool draws it at 9 s.
"$capture" --data "$data_root" --seconds 10 --shot "9000:$work/capture-full.png" >/dev/null ||
    fail "the capture tool did not run"
convert "$work/capture-full.png" -crop 818x114+0+0 +repage "$work/capture-main.png"

# Starts PROGRAM in FOLDER, waits for the main screen and compares it with the
# capture tool's; a message box would be a second window of the program's own.
check_start() {
    local name=$1 folder=$2 program=$3
    (cd "$folder" && HOME="$work/home" exec "$program") 2>"$work/$name-stderr" &
    local pid=$! window=""
    for _ in $(seq 100); do
        window=$(xdotool search --classname musicdisk 2>/dev/null | head -1)
        [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q IsViewable && break
        window=""
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ -z "$window" ]; then
        fail "$name: no window appeared"; cat "$work/$name-stderr"
        kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
        return
    fi
    sleep 9
    local boxes
    boxes=$(xdotool search --name '^Velmora$' 2>/dev/null | wc -l)
    [ "$boxes" -eq 0 ] && [ ! -s "$work/$name-stderr" ] ||
        fail "$name: a message appeared: $(cat "$work/$name-stderr")"
    import -window "$window" "$work/$name-window.png"
    convert "$work/$name-window.png" -crop 818x114+1+1 +repage "$work/$name-main.png"
    local difference max mean
    difference=$(image_difference "$work/$name-main.png" "$work/capture-main.png")
    echo "$name: main screen above the equalizer against the capture tool: $difference"
    read -r _ max _ mean <<<"$difference"
    awk -v m="$max" -v a="$mean" 'BEGIN { exit !(m <= 16 && a <= 1.0) }' || fail "$name: not the main screen (see $work)"
    # Hidden, the window is not drawn; shown again, its picture is whole at once.
    xdotool windowunmap --sync "$window"
    sleep 1
    xdotool windowmap --sync "$window"
    sleep 0.1
    import -window "$window" "$work/$name-shown-again.png"
    convert "$work/$name-shown-again.png" -crop 818x114+1+1 +repage "$work/$name-main-again.png"
    difference=$(image_difference "$work/$name-main-again.png" "$work/capture-main.png")
    echo "$name: shown again after a second hidden: $difference"
    read -r _ max _ mean <<<"$difference"
    awk -v m="$max" -v a="$mean" 'BEGIN { exit !(m <= 16 && a <= 1.0) }' || fail "$name: the picture shown again is not whole (see $work)"
    kill -TERM "$pid"
    wait "$pid"
    local status=$?
    [ "$status" -eq 0 ] || fail "$name: exit status $status after a close request"
}

check_start installed / "$prefix/bin/velmora"
check_start built /tmp "$(cd "$build" && pwd)/velmora"

[ $failures -eq 0 ]

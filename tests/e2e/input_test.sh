#!/usr/bin/env bash
# Keys and the mouse as people meet them, on the real program under Xvfb: a
# French layout (the key that types "a" opens the about screen), a change of
# focus while Enter and Escape are held (the music plays on, the disk stays),
# and a desktop scaled ×2 (a 1640 × 640 window whose About button is clicked
# at its enlarged place).
# Usage: input_test.sh VELMORA VELMORA_CAPTURE DATA_ROOT WORK_DIR
set -uo pipefail
here=$(dirname "$0")
. "$here/xvfb.sh"
velmora=${1:-} capture=${2:-} data_root=$3 work=$4
if [ ! -x "$velmora" ] || [ ! -x "$capture" ]; then
    echo "SKIPPED: velmora or velmora-capture is not built yet"
    exit $skip_status
fi
if ! command -v setxkbmap >/dev/null; then
    echo "SKIPPED: setxkbmap is not installed"
    exit $skip_status
fi
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start_xvfb 1920x1080x24
export SDL_AUDIODRIVER=dummy

# The about screen's heading panel, as the capture tool draws it after A on the main screen.
printf '9000 down a\n9100 up a\n' >"$work/about.script"
"$capture" --data "$data_root" --seconds 12 --script "$work/about.script" --shot "11500:$work/about-full.png" >/dev/null ||
    fail "the capture tool did not run"
heading=330x100+320+45
convert "$work/about-full.png" -crop "$heading" +repage "$work/about-capture.png"

# Starts the program (extra environment in $@) and waits for its window; then
# waits for the main screen to have faded in.
start_velmora() {
    (cd "$data_root" && exec env "$@" "$velmora") 2>"$work/stderr" &
    velmora_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --classname musicdisk 2>/dev/null | head -1)
        [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q IsViewable && break
        window=""
        kill -0 "$velmora_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$window" ] || { cat "$work/stderr"; return 1; }
    sleep 9.5
}

# A key or button held for 0.1 s: pressed and released within one frame, it would leave no trace.
press() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
}

stop_velmora() {
    kill -TERM "$velmora_pid" 2>/dev/null
    wait "$velmora_pid" 2>/dev/null
}

# The client area as the program drew it, at the window's own scale.
client_picture() {
    local out=$1 scale=${2:-1}
    import -window "$window" "$work/raw.png"
    convert "$work/raw.png" -sample "$((100 / scale))%" -crop 818x318+1+1 +repage "$out"
}

# Whether the client picture shows the about screen's heading.
shows_about() {
    local name=$1 difference max mean
    convert "$2" -crop "$heading" +repage "$work/heading.png"
    difference=$(image_difference "$work/heading.png" "$work/about-capture.png")
    echo "$name: about heading against the capture tool: $difference"
    read -r _ max _ mean <<<"$difference"
    awk -v a="$mean" 'BEGIN { exit !(a <= 4.0) }'
}

# Whether the program's sound of the last half second holds anything but silence
# (SDL's disk driver writes what the program plays, in real time, to a file).
sounding() {
    [ "$(tail -c 88200 "$work/sound.raw" | tr -d '\0' | wc -c)" -gt 0 ]
}

# --- A French layout: letters go by the character the key types.
setxkbmap -layout fr
if start_velmora; then
    xdotool windowfocus --sync "$window"
    press a
    sleep 1.5
    client_picture "$work/french.png"
    shows_about "french layout, the key that types a" "$work/french.png" || fail "the key that types a did not open the about screen"
    stop_velmora
else
    fail "french layout: no window"
fi
setxkbmap -layout us

# --- Focus goes while Enter and Escape are held: no release reaches the disk.
if start_velmora SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"; then
    sounding || fail "focus: no sound before the focus change"
    xdotool windowfocus --sync "$window" keydown Return keydown Escape
    sleep 0.3
    root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    xdotool windowfocus --sync "$root"
    sleep 0.2
    xdotool keyup Return keyup Escape
    sleep 0.3
    xdotool windowfocus --sync "$window"
    sleep 1.5
    if kill -0 "$velmora_pid" 2>/dev/null; then
        sounding || fail "the music stopped when the focus went with Enter held"
        # Enter pressed and released in the window still stops it: the check can tell.
        press Return
        sleep 1
        ! sounding || fail "a real Enter did not stop the music"
        stop_velmora
    else
        fail "the disk quit when the focus went with Escape held"
        wait "$velmora_pid" 2>/dev/null
    fi
else
    fail "focus: no window"
fi

# --- A desktop scaled ×2: the window and its picture twice the size, the mouse in the program's pixels.
if start_velmora GDK_SCALE=2; then
    size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    [ "$size" = 1640x640 ] || fail "scaled window is $size, not 1640x640"
    # The About button's centre in client pixels is (550, 237): window pixel (551, 238), doubled.
    # The button must be under the mouse for a frame before the press, as under a hand.
    xdotool mousemove --window "$window" 1102 476
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 1.5
    client_picture "$work/scaled.png" 2
    shows_about "scaled x2, About clicked" "$work/scaled.png" || fail "the click on the enlarged About button did not open the about screen"
    stop_velmora
else
    fail "scaled: no window"
fi
if start_velmora GDK_SCALE=2 VELMORA_SCALE=1; then
    size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    [ "$size" = 820x320 ] || fail "VELMORA_SCALE=1: window is $size, not 820x320"
    stop_velmora
fi

[ $failures -eq 0 ]

#!/usr/bin/env bash
# The web build's figures: download sizes (raw and gzipped), then, in Debian's
# headless Chromium on 127.0.0.1, the first frame after the start click and the
# main thread's CPU per frame on the main screen.
#
#   bench/web-measure.sh [WEB_BUILD_DIR] [SECONDS]
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
site=$(realpath -m "${1:-$root/build-web}")/site
seconds=${2:-10}
[ -f "$site/velmora.wasm" ] || { echo "web-measure: $site is not built (make web)"; exit 1; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

size() { stat -c %s "$@" | awk '{ s += $1 } END { print s }'; }
gzipped() { cat "$@" | gzip -9 | wc -c; }
kb() { awk -v b="$1" 'BEGIN { printf "%.0f KB", b / 1024 }'; }
program=("$site/velmora.wasm" "$site/velmora.js")
page=("$site/index.html" "$site/velmora-page.js" "$site/velmora.css")
disk=("$site/data.js" "$site/data.data")
echo "wasm + js: $(kb "$(size "${program[@]}")"), gzipped $(kb "$(( $(gzipped "$site/velmora.wasm") + $(gzipped "$site/velmora.js") ))")"
echo "page (html, script, style): $(kb "$(size "${page[@]}")")"
echo "with the disk: $(kb "$(size "${program[@]}" "${page[@]}" "${disk[@]}")"), gzipped $(kb "$(( $(gzipped "$site/velmora.wasm") + $(gzipped "$site/velmora.js") + $(gzipped "${page[@]}") + $(gzipped "$site/data.data") + $(gzipped "$site/data.js") ))")"

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done; }
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
http_port=$(free_port)
python3 -m http.server "$http_port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
pids+=($!)
driver_port=$(free_port)
chromedriver --port="$driver_port" --allowed-ips=127.0.0.1 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  curl -s "http://127.0.0.1:$driver_port/status" >/dev/null 2>&1 && curl -s "http://127.0.0.1:$http_port/" >/dev/null 2>&1 && break
  sleep 0.1
done
python3 "$root/bench/web_measure.py" "http://127.0.0.1:$driver_port" "http://127.0.0.1:$http_port/" "$seconds"

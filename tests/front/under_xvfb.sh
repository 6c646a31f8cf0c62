#!/usr/bin/env bash
# Runs a test program on a private Xvfb; skipped (77) where none can start.
# Usage: under_xvfb.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
. "$(dirname "$0")/../e2e/xvfb.sh"
start_xvfb
SDL_AUDIODRIVER=dummy "$@"

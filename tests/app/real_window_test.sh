#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game in a real X window (Xvfb, whose OpenGL is Mesa's llvmpipe): it chooses SDL's software
# renderer, both where no GPU device exists and where one does but OpenGL turns out to draw on the
# processor, and it shows its first frame.
#   real_window_test.sh GAME [FIRST_PIXEL]
# Exits 77 (skipped) without Xvfb.
set -u
game=$1
first_pixel=${2:-}
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
work=$(mktemp -d)
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" 1280x800x24
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
failed=0

# expect WHAT PATTERN [ENV...]: runs the game for 20 frames and looks for the renderer's log line.
expect() {
  local what=$1 pattern=$2 line
  shift 2
  line=$(env "$@" "$game" --frames 20 2>&1 >/dev/null | grep 'renderer' | head -1)
  if grep -q -- "$pattern" <<<"$line"; then
    echo "ok: $what: $line"
  else
    echo "FAILED: $what: expected '$pattern', got '$line'"
    failed=1
  fi
}

expect "no GPU device" "software renderer: no GPU device"
# A render node makes the game ask OpenGL, which here is llvmpipe: software again, for that reason.
mkdir -p "$work/devices/dri" && : >"$work/devices/dri/renderD128"
expect "OpenGL on the processor" "software renderer: OpenGL is llvmpipe" AS_DEVICE_FOLDER="$work/devices"
expect "SDL_RENDER_DRIVER obeyed" "opengl renderer, as SDL_RENDER_DRIVER=opengl asks" SDL_RENDER_DRIVER=opengl

if [[ -n $first_pixel && -x $first_pixel ]]; then
  if out=$("$first_pixel" --timeout 20 "$game"); then
    echo "ok: $out"
  else
    echo "FAILED: no first pixel"
    failed=1
  fi
fi
exit $failed

# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the real-window tests: start_xvfb WORK SIZE starts an X server of its own on a free
# display (screen SIZE, e.g. 1280x720x24), sets DISPLAY and xvfb (its process id) and stops it when
# the test exits; it removes WORK then too. Exits 1 when the server does not start.
start_xvfb() {
  local work=$1 size=$2 i
  Xvfb -displayfd 3 -br -nolisten tcp -screen 0 "$size" 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -rf "'"$work"'"' EXIT
  for ((i = 0; i < 100; i++)); do
    [[ -s $work/display ]] && break
    sleep 0.1
  done
  [[ -s $work/display ]] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")" SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER SDL_RENDER_DRIVER
}

#!/usr/bin/env bash
# A window painted in memory reaches an X display without GL: the sample program, shown on
# Xvfb, maps no GL library. A user's own SDL_FRAMEBUFFER_ACCELERATION in the environment still
# decides: asking for acceleration there brings GL back, where the host has a GL library.
#
#   tests/smoke/framebuffer_smoke.sh path/to/w9x_sample
set -uo pipefail
. "$(dirname "$0")/session.sh"
program=${1:?usage: framebuffer_smoke.sh path/to/w9x_sample}

need_session_tools
begin_session

start_display "$work"
export W9X_PREFIX="$work/prefix"
unset SDL_FRAMEBUFFER_ACCELERATION SDL_VIDEODRIVER

gl_pattern='/lib(GL|GLX|EGL|OpenGL|gallium)[^/]*\.so|/dri/[^/]*_dri\.so'

# shown_maps FILE [VAR=VALUE...]: starts the sample with the given environment, waits for its
# window and writes the files the running program maps into FILE; the program is ended
# afterwards. Run in the test's own shell, so that a failure ends the test.
shown_maps() {
  local file=$1
  shift
  env "$@" "$program" >"$work/program.log" 2>&1 &
  app_pid=$!
  find_window '^Sample$' 20 >/dev/null || fail "the window \"Sample\" did not appear ($*)"
  cat "/proc/$app_pid/maps" >"$file" || fail "the program ended while its window was shown ($*)"
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
}

shown_maps "$work/default.maps"
if grep -Eq "$gl_pattern" "$work/default.maps"; then
  fail "the shown window loaded GL: $(grep -Eo "$gl_pattern" "$work/default.maps" | sort -u | tr '\n' ' ')"
fi

if ldconfig -p 2>/dev/null | grep -q 'libGL\.so\.1'; then
  shown_maps "$work/accelerated.maps" SDL_FRAMEBUFFER_ACCELERATION=1
  grep -Eq "$gl_pattern" "$work/accelerated.maps" ||
    fail "SDL_FRAMEBUFFER_ACCELERATION=1 in the environment did not bring the GL texture path back"
  echo "PASS: no GL for a shown window; the environment's SDL_FRAMEBUFFER_ACCELERATION=1 still loads it"
else
  echo "PASS: no GL for a shown window (the host has no GL library to ask for)"
fi

#!/usr/bin/env bash
# The tests on a display the user names: with W9X_TEST_DISPLAY set to a running X server (an
# Xvfb this script starts, bare), a smoke script and a host test program run on it, openbox
# started there when W9X_SMOKE_WM asks for it, and start no X server of their own: the Xvfb
# they find on the PATH only notes that it was started.
#
#   tests/smoke/given_display_smoke.sh path/to/sample_smoke.sh path/to/w9x_sample path/to/host-tests
set -uo pipefail
. "$(dirname "$0")/session.sh"
usage="usage: given_display_smoke.sh path/to/sample_smoke.sh path/to/w9x_sample path/to/host-tests"
smoke=${1:?$usage}
sample=${2:?$usage}
host_tests=${3:?$usage}

if [ -n "${W9X_TEST_DISPLAY:-}" ]; then
  echo "SKIP: this test names a display of its own to the tests it runs"
  exit 77
fi
need_session_tools
begin_session

start_xvfb "$work"
mkdir "$work/bin"
printf '#!/bin/sh\necho "$*" >>"%s/xvfb-started"\nexit 1\n' "$work" >"$work/bin/Xvfb"
chmod +x "$work/bin/Xvfb"
given() { W9X_TEST_DISPLAY=$DISPLAY PATH="$work/bin:$PATH" "$@"; }

given "$smoke" "$sample" >"$work/smoke.log" 2>&1 || fail "the smoke script failed on the given display"
grep -q '^PASS' "$work/smoke.log" || fail "the smoke script did not pass on the given display"
given env W9X_TEST_WM="${W9X_SMOKE_WM:-}" "$host_tests" >"$work/host.log" 2>&1 ||
  fail "the host tests failed on the given display"
grep -q '\[  SKIPPED \]' "$work/host.log" && fail "host tests skipped on the given display"
[ -e "$work/xvfb-started" ] && fail "a test started an X server of its own: Xvfb $(cat "$work/xvfb-started")"
echo "PASS: a smoke script and the host tests ran on the display W9X_TEST_DISPLAY names and started no Xvfb"

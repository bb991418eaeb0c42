# Sourced by the smoke tests.
#
# find_window PATTERN SECONDS: waits for a visible window whose title matches PATTERN and
# prints its id. xdotool fails with BadWindow when a window vanishes while it walks the
# window tree (a dialog closing as another opens); such a failure is retried until the time
# is up instead of failing the test.
find_window() {
  local pattern=$1 deadline=$((SECONDS + $2)) id left
  while [ "$SECONDS" -lt "$deadline" ]; do
    left=$((deadline - SECONDS))
    id=$(timeout "$((left > 0 ? left : 1))" xdotool search --sync --onlyvisible --name "$pattern" 2>/dev/null | head -n1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# Sourced by the command-line test scripts, which set `playground` to the command that runs it (e.g. "wine
# playground.exe"): count failures, check a run's exit status and what it prints, and end with the count.
failures=0

# fail MESSAGE: one failure, said.
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# check NAME STATUS TEXT ARG...: the playground run with ARG exits with STATUS and prints TEXT (on either stream).
check() {
  local name=$1 status=$2 text=$3
  shift 3
  local output actual
  output=$("${playground[@]}" "$@" 2>&1 | tr -d '\r')
  actual=${PIPESTATUS[0]}
  if [ "$actual" != "$status" ] || [[ "$output" != *"$text"* ]]; then
    fail "$name: exit $actual (expected $status), printed:"
    echo "$output" | head -5
    echo "expected to see: $text"
  else
    echo "ok   $name"
  fi
}

# finish: the count, and the script's exit status.
finish() {
  echo "$failures failures"
  [ "$failures" = 0 ]
  exit
}

# Sourced by a test script shown on particular movements: `uses_movements NAME...` skips the test (exit code 77,
# which CTest reports as skipped) when MVX_MOVEMENTS, the build's list, lacks one of them.
uses_movements() {
  local movement
  for movement in "$@"; do
    if [[ " $MVX_MOVEMENTS " != *" $movement "* ]]; then
      echo "skipped: uses the $movement, which the build's list of movements does not hold"
      exit 77
    fi
  done
}

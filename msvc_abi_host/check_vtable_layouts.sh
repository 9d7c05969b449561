#!/usr/bin/env bash
# check_vtable_layouts.sh DUMP COMPILER OPTIONS... -- SOURCES...: compiles the sources with the compiler's vtable
# dump into DUMP and checks the platform's C++ ABI shape: each interface's table has one slot per operation, the
# destructor taking exactly one of them, slot 0, as the scalar deleting destructor.
set -euo pipefail
dump=$1
shift
compiler=()
while [ "$1" != -- ]; do compiler+=("$1"); shift; done
shift
: >"$dump"
for source in "$@"; do
  "${compiler[@]}" -Xclang -fdump-vtable-layouts -S -o /dev/null "$source" >>"$dump"
done
status=0
for expected in CMvt:27 CRunMvt:30 CPropValue:5 CPropManager:5; do
  class=${expected%:*} slots=${expected#*:}
  table=$(awk -v head="VFTable for '$class' (" 'index($0, head) == 1 {found = 1} found && /^$/ {exit} found' "$dump")
  if ! grep -q "^VFTable for '$class' ($slots entries)" <<<"$table"; then
    echo "FAIL $class: expected a table of $slots entries, found: $(head -1 <<<"$table")"
    status=1
  elif ! grep -qx "   0 | $class::~$class() \[scalar deleting\]" <<<"$table" ||
       [ "$(grep -c '~' <<<"$table")" -ne 1 ]; then
    echo "FAIL $class: the destructor is not slot 0 alone, as the scalar deleting destructor"
    status=1
  else
    echo "$class: $slots slots, destructor in slot 0 only:"
    head -3 <<<"$table"
  fi
done
exit $status

#!/usr/bin/env bash
# check-exports.sh PLUGIN.mvx: the seven exports at ordinals 2 to 8, and nothing imported but system DLLs.
set -euo pipefail
dump=$(i686-w64-mingw32-objdump -p "$1")
status=0
grep -q 'Ordinal Base 2$' <<<"$dump" || { echo "$1: the ordinals do not start at 2"; status=1; }
# The name table lists each name with its ordinal less the base.
names=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump")
index=0
for name in GetNumberOfMvts GetMvtName GetMvtID GetMvtIcon CreateMvt GetMvtHelpFileName IsUnicode; do
  grep -Eq "^\s*\[\s*${index}\] ${name}$" <<<"$names" || { echo "$1: $name is not at ordinal $((index + 2))"; status=1; }
  index=$((index + 1))
done
exported=$(grep -Ec '^\s*\[\s*[0-9]+\] ' <<<"$names" || true)
[ "$exported" -eq 7 ] || { echo "$1: $exported exported names, not 7"; status=1; }
while read -r dll; do
  case "${dll,,}" in
    kernel32.dll|user32.dll|msvcrt.dll) ;;
    *) echo "$1: imports $dll, which is not a system DLL"; status=1 ;;
  esac
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$dump")
[ $status -eq 0 ] && echo "$1: seven exports at ordinals 2 to 8; imports $(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr '\n' ' ')"
exit $status

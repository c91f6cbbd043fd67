#!/usr/bin/env bash
# Prints the failing cases of the last CTest run of a build folder, so that a log cut to its
# tail still names them. Usage: scripts/failing_cases.sh build/debug
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
echo "--- failing cases"
grep -h -A6 ': Failure$' "$log" | tail -60 || true
grep -h '^\[  FAILED  \]' "$log" | sort -u | tail -20 || true

#!/usr/bin/env bash
# Runs CTest with the given arguments, for at most fifty minutes. CTest waits for every test's
# output to close, so a process a test leaves behind can hold it up past any test's timeout: if
# that happens, the processes still there are listed before the run ends, to name the culprit.
set -uo pipefail
timeout --kill-after=10 50m ctest "$@"
status=$?
if [[ $status -eq 124 || $status -eq 137 ]]; then
  echo "CTest did not finish within fifty minutes; the processes left:" >&2
  ps -eo pid,ppid,etime,time,args --forest >&2
fi
exit "$status"

#!/usr/bin/env bash
# Runs chosen tests again and again on two cores beside busy loops, as on a developer's laptop
# that is building something else, and names every failure with its place. A test that waits for
# a time rather than for what it checks fails here long before it fails in CI.
#
#   scripts/check-steady.sh [--preset check] [--runs 8] [--cores 2,3] [--hogs 2] [--parallel 4]
#                           [-L 'app|x11'] [Suite]...
#
# -L takes CTest's label expression. A Suite is a CTest test's whole name
# (tarnel_app_x11_stock_desktop) or its last part (CabinetListViewTests for
# tarnel_app_tests.CabinetListViewTests); with -L too, a test must match both. Each run is one
# CTest run in the test command's session (a private keyring and X11 screen) in a temporary folder
# of its own: what a run leaves in it is named too. The build must be there already
# (scripts/test.sh, or `cmake --build --preset <preset>`).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

preset=check runs=8 cores=2,3 hogs=2 parallel=4
labels=() suites=()
while (($#)); do
  case "$1" in
  --preset) preset=$2; shift 2 ;;
  --runs) runs=$2; shift 2 ;;
  --cores) cores=$2; shift 2 ;;
  --hogs) hogs=$2; shift 2 ;;
  --parallel) parallel=$2; shift 2 ;;
  -L) labels+=("$2"); shift 2 ;;
  -h | --help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  -*) echo "Unknown option $1; see $0 --help." >&2; exit 2 ;;
  *) suites+=("$1"); shift ;;
  esac
done
if ((${#labels[@]} == 0 && ${#suites[@]} == 0)); then
  echo "Name a label (-L app) or a suite to run." >&2
  exit 2
fi

selection=()
for label in "${labels[@]}"; do selection+=(-L "$label"); done
if ((${#suites[@]})); then
  names=$(IFS='|'; echo "${suites[*]}")
  selection+=(-R "^([^.]*\\.)?(${names//./\\.})\$")
fi

# Cores the machine lacks (or this script may not use) would fail every run at once.
if ! [[ $cores =~ ^[0-9]+(-[0-9]+)?(,[0-9]+(-[0-9]+)?)*$ ]]; then
  echo "--cores takes a list of core numbers, such as 2,3 or 4-7, not \"$cores\"." >&2
  exit 2
fi
core_numbers() {
  local part
  for part in ${1//,/ }; do
    if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
  done | sort -u
}
usable=$(taskset -pc $$ | sed 's/.*: //')
missing=$(comm -23 <(core_numbers "$cores") <(core_numbers "$usable") | paste -sd, -)
if [[ -n "$missing" ]]; then
  echo "This machine has no core $missing that this script may use (it may use $usable): choose others with --cores." >&2
  exit 2
fi

out=$(mktemp -d -t check-steady.XXXXXX)
hog_pids=() run_group=""
stop() {
  [[ -n "$run_group" ]] && kill -- "-$run_group" 2>/dev/null || true
  for pid in "${hog_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${hog_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  hog_pids=()
}
trap stop EXIT
trap 'exit 130' INT TERM
# Each busy loop ends by itself after a day, should this script be killed before it stops them.
for _ in $(seq 1 "$hogs"); do
  timeout 1d taskset -c "$cores" bash -c 'while :; do :; done' &
  hog_pids+=($!)
done

# The failures of one CTest log with --output-on-failure: each failed test's name and CTest's word
# for it, then each Qt Test failure ("FAIL!  : …" and its "Loc: [file(line)]"), GoogleTest failure
# ("file:line: Failure") or sanitizer report of its output.
failures() {
  awk -v root="$root/" '
    function flush() { if (test != "" && !named) print "  " test ": " why; named = 0 }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      flush(); test = ""
      if ($0 !~ /Passed/ && $0 !~ /Not Run|Disabled/) {
        test = $4; why = $0; sub(/^.*\*\*\*/, "", why); sub(/ +[0-9.]+ sec$/, "", why)
      }
      next
    }
    test == "" { next }
    /^FAIL!  : / { message = substr($0, 10); next }
    /^   (Actual|Expected) / && message != "" { extra = $0; sub(/^ +/, "", extra); message = message "; " extra; next }
    /^   Loc: \[/ && message != "" {
      place = $0; sub(/^   Loc: \[/, "", place); sub(/\]$/, "", place); sub(root, "", place)
      sub(/\(/, ":", place); sub(/\)$/, "", place)
      print "  " test ": " place ": " message; named = 1; message = ""; next
    }
    /^[^ ]+:[0-9]+: Failure$/ { place = $1; sub(root, "", place); sub(/:$/, "", place); gtest = place; next }
    gtest != "" { print "  " test ": " gtest ": " $0; named = 1; gtest = ""; next }
    /ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:|QFATAL|Received signal/ {
      line = $0; sub(root, "", line); print "  " test ": " line; named = 1; next
    }
    END { flush() }
  ' "$1"
}

passed=0 failed=0 streak=0 best=0
summary=()
for run in $(seq 1 "$runs"); do
  log="$out/run-$run.log"
  # Short: the tests make their homes in it, and the sockets a few folders down, when it fits them.
  tmp=$(mktemp -d -t csXXXXXX)
  started=$EPOCHREALTIME
  load=$(cut -d' ' -f1 /proc/loadavg)
  status=0
  # In a process group of its own, stopped whole should this script be stopped.
  TMPDIR="$tmp" setsid taskset -c "$cores" dbus-run-session -- scripts/with-test-keyring.sh scripts/with-x11-session.sh \
    scripts/run-ctest.sh --preset "$preset" "${selection[@]}" --parallel "$parallel" --timeout 600 \
    --output-on-failure --test-output-size-failed 16000000 >"$log" 2>&1 &
  run_group=$!
  wait "$run_group" || status=$?
  run_group=""
  wall=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }')
  left=$(find "$tmp" -mindepth 1 -maxdepth 1 -printf '%f ' 2>/dev/null)
  # What a run left is kept beside its log for a look (a suite that ended early leaves its own log).
  if [[ -n "$left" ]]; then mv "$tmp" "$out/run-$run.tmp"; else rm -rf "$tmp"; fi
  if ((status == 0)); then
    passed=$((passed + 1)) streak=$((streak + 1))
    line="run $run: passed in $wall s at a load of $load"
  else
    failed=$((failed + 1)) streak=0
    line="run $run: FAILED in $wall s at a load of $load ($log)"
  fi
  ((streak > best)) && best=$streak
  echo "$line"
  summary+=("$line")
  if ((status != 0)); then
    found=$(failures "$log")
    [[ -z "$found" ]] && found="  $(grep -m1 -E 'No tests were found|Errors while running|Error' "$log" || echo "CTest exited with $status")"
    echo "$found"
    summary+=("$found")
  fi
  if [[ -n "$left" ]]; then
    echo "  left in the temporary folder: $left(kept in $out/run-$run.tmp)"
    summary+=("  left in the temporary folder: $left(kept in $out/run-$run.tmp)")
  fi
done
stop

echo
printf '%s\n' "${summary[@]}"
echo "$passed of $runs runs passed (at most $best in a row) on cores $cores beside $hogs busy loops, $parallel tests at a time; logs in $out"
((failed == 0))

#!/usr/bin/env bash
# apt-get with the arguments given, as root (through sudo when not), without questions. While
# another apt or dpkg holds one of their locks (unattended-upgrades on a developer's machine, or
# another run installing its package) it waits, up to TARNEL_APT_LOCK_WAIT seconds (600), rather
# than failing: apt itself waits for dpkg's lock, and a run that another holds apt's own download
# or list lock against is made again once that is free.
set -uo pipefail

wait_seconds=${TARNEL_APT_LOCK_WAIT:-600}
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

deadline=$((SECONDS + wait_seconds))
told=false
while :; do
  left=$((deadline - SECONDS))
  ((left > 0)) || left=1
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>"$errors"
  status=$?
  # apt-get stops at a lock it cannot take before it changes anything, so the run can be made again.
  if ((status == 0)) || ! grep -q '^E: Could not get lock ' "$errors" || ((SECONDS >= deadline)); then
    cat "$errors" >&2
    exit "$status"
  fi
  if ! $told; then
    echo "Waiting for another apt or dpkg to finish: $(grep -m1 '^E: Could not get lock ' "$errors" | sed 's/^E: //')" >&2
    told=true
  fi
  sleep 2
done

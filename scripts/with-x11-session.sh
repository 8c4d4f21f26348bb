#!/usr/bin/env bash
# Runs a command inside a private X11 session: a virtual screen (Xvfb) with the openbox window
# manager, so that the application tests can check window hints, focus and global hot keys.
# Both are stopped when the command ends; the command's exit status is kept.
# With --stock, openbox runs on Debian's own configuration (its key bindings too) beside a system
# tray, as a new user's desktop does.
set -euo pipefail

stock=false
if [[ "${1:-}" == "--stock" ]]; then
  stock=true
  shift
fi

runtime=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
tray_pid=""
cleanup() {
  [[ -n "$tray_pid" ]] && kill "$tray_pid" 2>/dev/null || true
  [[ -n "$openbox_pid" ]] && kill "$openbox_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  [[ -n "$openbox_pid" ]] && wait "$openbox_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the pipe once it accepts clients.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1440x900x24 -nolisten tcp -auth /dev/null >"$runtime/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$display_fd" display_number || { cat "$runtime/xvfb.log" >&2; exit 1; }
exec {display_fd}<&-
export DISPLAY=":$display_number"

# A configuration of our own: two workspaces, no key or mouse bindings of the window manager (its
# default configuration takes Alt+Space, the application's default hot key).
cat >"$runtime/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>2</number></desktops>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
XML
config="$runtime/rc.xml"
$stock && config=/etc/xdg/openbox/rc.xml
# Waits, for at most a minute, until `check` holds while the program `pid` runs; otherwise says what
# it waited for (at once when the program ended), with its log, and stops the session.
wait_for() {
  local what=$1 log=$2 pid=$3
  shift 3
  for _ in $(seq 1 600); do
    "$@" && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      local status=0
      wait "$pid" || status=$?
      echo "with-x11-session.sh: $what ended with status $status before it was ready." >&2
      cat "$log" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "with-x11-session.sh: $what did not come within a minute." >&2
  cat "$log" >&2
  exit 1
}
# Openbox runs its --startup command once it has started whole, its key bindings grabbed (the stock
# configuration's Alt+Space among them): a test that needs them taken finds them taken.
openbox --sm-disable --config-file "$config" --startup "touch $runtime/openbox-started" >"$runtime/openbox.log" 2>&1 &
openbox_pid=$!
wait_for "The window manager (openbox)" "$runtime/openbox.log" "$openbox_pid" test -e "$runtime/openbox-started"

if $stock; then
  trayer --edge top --align right --widthtype pixel --width 120 --height 24 >"$runtime/trayer.log" 2>&1 &
  tray_pid=$!
  # Trayer maps its window once it has taken the system tray's selection; the tests that need the
  # tray still wait for Qt to see it there.
  wait_for "The system tray (trayer)" "$runtime/trayer.log" "$tray_pid" \
    bash -c 'xdotool search --onlyvisible --class trayer >/dev/null 2>&1'
  export TARNEL_STOCK_DESKTOP=1
fi

"$@"

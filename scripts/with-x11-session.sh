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
openbox --sm-disable --config-file "$config" >"$runtime/openbox.log" 2>&1 &
openbox_pid=$!
# The window manager is ready once it has set its supporting-window property on the root window.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

if $stock; then
  trayer --edge top --align right --widthtype pixel --width 120 --height 24 >"$runtime/trayer.log" 2>&1 &
  tray_pid=$!
  # The tray is ready once it owns the system tray selection of screen 0.
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && xdotool search --class trayer >/dev/null 2>&1 && break
    sleep 0.1
  done
  export TARNEL_STOCK_DESKTOP=1
fi

"$@"

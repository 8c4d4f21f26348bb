#!/usr/bin/env bash
# Runs a command inside a private X11 session: a virtual screen (Xvfb) with the openbox window
# manager, so that the application tests can check window hints, focus and global hot keys.
# Both are stopped when the command ends; the command's exit status is kept.
set -euo pipefail

runtime=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
cleanup() {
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
openbox --sm-disable --config-file "$runtime/rc.xml" >"$runtime/openbox.log" 2>&1 &
openbox_pid=$!
# The window manager is ready once it has set its supporting-window property on the root window.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

"$@"

#!/usr/bin/env bash
# Makes the Debian package (scripts/package.sh), installs it with apt as a shop would, checks the
# installed program (`tarnel --mcp --demo` answers tools/list with its four tools) and desktop entry,
# and removes it again, checking that it left nothing behind. A computer that already has a tarnel
# package installed keeps it: the package is then made and read, but not installed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

deb=$("$root/scripts/package.sh")
echo "Made $(basename "$deb"):"
dpkg-deb --field "$deb" Package Version Architecture Depends
files=$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for wanted in /usr/bin/tarnel /usr/share/applications/com.brimmoral.tarnel.desktop \
  /usr/share/icons/hicolor/scalable/apps/com.brimmoral.tarnel.svg /usr/share/doc/tarnel/copyright; do
  grep -qx "$wanted" <<<"$files" || { echo "The package lacks $wanted." >&2; exit 1; }
done
for program in libtarnel_application.so libtarnel_dictation.so libtarnel_heif.so libtarnel_pdfjoin.so \
  tarnel-pdf-pages; do
  grep -q "/tarnel/$program\$" <<<"$files" || { echo "The package lacks $program." >&2; exit 1; }
done

if dpkg-query -W -f='${Status}' tarnel 2>/dev/null | grep -q 'ok installed'; then
  echo "A tarnel package is installed on this computer already: it is left as it is, and this one is not installed."
  exit 0
fi

installed=false
remove() {
  $installed && DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -q tarnel >/dev/null
  installed=false
}
trap remove EXIT
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "$deb" >/dev/null
installed=true

[[ $(command -v tarnel) == /usr/bin/tarnel ]] || { echo "tarnel is not on the PATH as /usr/bin/tarnel." >&2; exit 1; }
home=$(mktemp -d)
printf '%s\n' \
  '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"package-check","version":"1"}}}' \
  '{"jsonrpc":"2.0","method":"notifications/initialized"}' \
  '{"jsonrpc":"2.0","id":2,"method":"tools/list"}' |
  HOME="$home" timeout 20 /usr/bin/tarnel --mcp --demo >"$home/answers"
rm -rf "$home/.local" "$home/.config"
python3 - "$home/answers" <<'PY'
import json, sys
answers = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
listed = next(a for a in answers if a.get("id") == 2)
names = [tool["name"] for tool in listed["result"]["tools"]]
if len(names) != 4:
    sys.exit(f"tools/list answered {len(names)} tools: {names}")
print("The installed tarnel --mcp --demo lists:", ", ".join(names))
PY
# The application itself starts from the package's private folder (on Qt's offscreen platform, so
# no display is needed): it maps the installed module and keeps running.
QT_QPA_PLATFORM=offscreen HOME="$home" XDG_RUNTIME_DIR="$home" /usr/bin/tarnel >"$home/application.log" 2>&1 &
application=$!
loaded=false
for _ in $(seq 1 100); do
  if grep -q "/tarnel/libtarnel_application.so" "/proc/$application/maps" 2>/dev/null; then loaded=true; break; fi
  kill -0 "$application" 2>/dev/null || break
  sleep 0.2
done
sleep 1
if ! $loaded || ! kill -0 "$application" 2>/dev/null; then
  echo "The installed tarnel did not start its application from the package:" >&2
  cat "$home/application.log" >&2
  kill "$application" 2>/dev/null || true
  exit 1
fi
kill "$application"
wait "$application" 2>/dev/null || true
echo "The installed tarnel starts its application from $(dirname "$(grep -m1 -o '/[^ ]*/tarnel/libtarnel_application.so' <<<"$(dpkg -L tarnel)")")."
rm -rf "$home"
desktop-file-validate /usr/share/applications/com.brimmoral.tarnel.desktop
echo "The installed desktop entry passes desktop-file-validate."

remove
trap - EXIT
left=()
while read -r file; do
  [[ -z "$file" ]] && continue
  # Shared folders (/usr/bin) stay; the package's own (its private folder, its doc folder) go.
  if [[ -d "$file" && "$file" != *tarnel* ]]; then continue; fi
  [[ -e "$file" ]] && left+=("$file")
done <<<"$files"
if dpkg-query -W -f='${Status}' tarnel 2>/dev/null | grep -q 'ok installed' || ((${#left[@]} > 0)); then
  echo "Removing the package left behind: ${left[*]:-the package itself}" >&2
  exit 1
fi
echo "Installed, checked and removed $(basename "$deb"); nothing of it is left."

#!/usr/bin/env bash
# Makes the Debian package (scripts/package.sh) and reads it as a distribution's maintainer would
# (its version sorts above the previous commit's and is the changelog's; lintian finds no error and
# no warning; the copyright file names each library compiled into the binaries and each licence file
# of the tree; no file holds the build's path; `tarnel` links the system's ICU and libcrypto, no copy of its own), installs it with
# apt as a shop would, checks the installed binaries' hardening, the installed program (`--version`
# and `--help` without a display, `tarnel --mcp --demo` answers tools/list with its four tools, a
# link of its scheme opened by xdg-open without a desktop reaches the running application) and
# desktop entry, and removes it again, checking that it left nothing behind. A computer that already has a tarnel
# package installed keeps it: the package is then made and read, but not installed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

deb=$("$root/scripts/package.sh")
echo "Made $(basename "$deb"):"
dpkg-deb --field "$deb" Package Version Architecture Depends

# The version grows with every commit, so apt replaces the package of an older one: it sorts above
# the version of the commit before, and it is the file's and the changelog's.
version=$(dpkg-deb --field "$deb" Version)
previous=$(cmake -DSOURCE_DIR="$root" -DCOMMIT=HEAD~1 -P "$root/cmake/BuildRevision.cmake")
if ! dpkg --compare-versions "$previous" lt "$version"; then
  echo "The package's version $version does not sort above the previous commit's, $previous." >&2
  exit 1
fi
[[ $(basename "$deb") == "tarnel_${version}_amd64.deb" ]] || { echo "$(basename "$deb") does not name version $version." >&2; exit 1; }
unpacked=$(mktemp -d)
dpkg-deb --extract "$deb" "$unpacked"
changelog_version=$(zcat "$unpacked/usr/share/doc/tarnel/changelog.gz" | sed -n '1s/^tarnel (\([^)]*\)).*/\1/p')
[[ $changelog_version == "$version" ]] || { echo "The changelog's first entry is $changelog_version, not $version." >&2; exit 1; }
echo "Version $version sorts above the previous commit's ($previous) and is the changelog's."

# No folder, file or member of the archive is writable by others than root, whatever the umask it was built under.
if writable=$( (ar tv "$deb" | awk '{print "-" $1, $NF}'; dpkg-deb --contents "$deb" | awk '{print $1, $6}') |
  grep -E '^(.{5}|.{8})w'); then
  echo "These parts of the package are writable by its group or by everyone: $writable" >&2
  exit 1
fi
echo "No part of the package is writable by others than its owner."

# No file of the package holds the path of the folder it was built in.
if built_in=$(grep -rlF --binary-files=text "$root" "$unpacked"); then
  echo "These files of the package hold the build's path $root: ${built_in//$unpacked/}" >&2
  exit 1
fi
echo "No file of the package holds the build's path."

# The program (main and the quoting server) and the application module, stripped, keep their
# functions' names for a debugger reading a crash dump: compressed in their .gnu_debugdata section.
for row in 'usr/bin/tarnel|program|500' 'libtarnel_application.so|application module|1000'; do
  name=${row%%|*} rest=${row#*|} what=${rest%%|*} least=${rest#*|}
  binary=$(find "$unpacked" -path "*/$name" -type f | head -1)
  if ! objcopy --dump-section .gnu_debugdata="$unpacked/names.xz" "$binary" "$unpacked/binary.copy" 2>/dev/null ||
    ! xz -dc "$unpacked/names.xz" >"$unpacked/names" 2>/dev/null; then
    echo "The $what holds no names of its functions (.gnu_debugdata) for a crash dump." >&2
    exit 1
  fi
  named=$(nm --defined-only "$unpacked/names" | grep -c ' [Tt] ' || true)
  if ((named < least)); then
    echo "The $what names only $named of its functions for a crash dump." >&2
    exit 1
  fi
  rm -f "$unpacked/names.xz" "$unpacked/binary.copy" "$unpacked/names"
  echo "The $what names its $named functions for a crash dump."
done

# Each library whose code the build compiled into the two large binaries has its paragraph in the
# copyright file: Intel's decimal floating point, JSON for Modern C++, QCoro, Boost.Unordered and
# simdjson, each recognised by its symbols in the unstripped binaries.
copyright="$unpacked/usr/share/doc/tarnel/copyright"
for row in '__bid[0-9a-z_]+|usr/lib/x86_64-linux-gnu/libbidgcc000.a' 'nlohmann::|usr/include/nlohmann/\*' \
  'QCoro::|usr/include/qcoro6/\*' 'boost::unordered::|usr/include/boost/\*' 'simdjson::|usr/include/simdjson.h'; do
  pattern=${row%%|*} files=${row#*|}
  compiled=$(for binary in "$root/build/release/src/app/tarnel" "$root/build/release/src/app/libtarnel_application.so"; do
    nm -C --defined-only "$binary" | grep -cE "$pattern" || true
  done | awk '{ sum += $1 } END { print sum + 0 }')
  if ((compiled > 0)) && ! grep -qx "Files: $files" "$copyright"; then
    echo "The binaries hold $compiled functions of $pattern, and the copyright file has no paragraph for $files." >&2
    exit 1
  fi
  echo "copyright: $files ($compiled functions compiled in)"
done
# And each licence file of the tree, the licence of outside code compiled in, has its paragraph.
"$root/scripts/check-copyright.sh" "$copyright"
rm -rf "$unpacked"
files=$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for wanted in /usr/bin/tarnel /usr/share/applications/com.brimmoral.tarnel.desktop \
  /usr/share/icons/hicolor/scalable/apps/com.brimmoral.tarnel.svg /usr/share/doc/tarnel/copyright \
  /usr/share/doc/tarnel/changelog.gz /usr/share/man/man1/tarnel.1.gz; do
  grep -qx "$wanted" <<<"$files" || { echo "The package lacks $wanted." >&2; exit 1; }
done
for program in libtarnel_application.so libtarnel_dictation.so libtarnel_heif.so libtarnel_pdfjoin.so \
  tarnel-pdf-pages; do
  grep -q "/tarnel/$program\$" <<<"$files" || { echo "The package lacks $program." >&2; exit 1; }
done

# Any error or warning of lintian fails the check (an override is written with its reason).
lintian --fail-on error,warning --pedantic "$deb"
echo "lintian finds no error and no warning in $(basename "$deb")."

# The executable links the system's shared ICU and libcrypto, and holds no copy of theirs: no ICU
# data and no EVP_ function of its own in the build's unstripped `tarnel`.
built="$root/build/release/src/app/tarnel"
own=$(nm --defined-only "$built" | grep -E ' (icudt[0-9]+_dat|EVP_[A-Za-z0-9_]*)$' || true)
if [[ -n "$own" ]]; then
  echo "The built tarnel holds copies of ICU or libcrypto: $(head -3 <<<"$own" | awk '{print $3}' | xargs)." >&2
  exit 1
fi
for library in libicuuc libcrypto; do
  grep -q "$library\.so" <<<"$(ldd "$built")" || { echo "The built tarnel does not link the system's $library." >&2; exit 1; }
done
echo "tarnel links the system's ICU and libcrypto and holds no copy of them."

if dpkg-query -W -f='${Status}' tarnel 2>/dev/null | grep -q 'ok installed'; then
  echo "A tarnel package is installed on this computer already: it is left as it is, and this one is not installed."
  exit 0
fi

installed=false
remove() {
  $installed && "$root/scripts/apt-get.sh" remove -y -q tarnel >/dev/null
  installed=false
}
trap remove EXIT
"$root/scripts/apt-get.sh" install -y -q --no-install-recommends "$deb" >/dev/null
installed=true

[[ $(command -v tarnel) == /usr/bin/tarnel ]] || { echo "tarnel is not on the PATH as /usr/bin/tarnel." >&2; exit 1; }

# --version and --help answer at once without a display, whatever else runs.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 5 /usr/bin/tarnel --version)
[[ $answer == "tarnel $version" ]] || { echo "tarnel --version answered '$answer', not 'tarnel $version'." >&2; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY timeout 5 /usr/bin/tarnel --help | grep -q -- '--version' ||
  { echo "tarnel --help does not list --version." >&2; exit 1; }
echo "The installed tarnel answers --version ($answer) and --help without a display."

# Every installed binary has the protections of Debian's hardening=+all. hardening-check sees
# three of them only in part, so they are read elsewhere: fortify, which it finds as calls of the
# checking variants (__memcpy_chk), of which code whose copies have sizes known only at run time has
# none, in the compile commands of everything the binaries are made of (src/); stack-clash
# protection, which it finds only as the probing loop GCC makes for frames of unknown size (a frame
# over a page is instead lowered a page at a time, each page touched: no function lowers the stack
# by more than a page at once); and control-flow protection, whose x86 feature note no program
# linked on Debian 12 carries (its C library's start files, crti.o and crtn.o, have none), as the
# endbr64 that starts each binary's entry function in the build.
python3 - "$root/build/release/compile_commands.json" <<'PY'
import json, shlex, sys
wanted = ["-D_FORTIFY_SOURCE=2", "-fstack-protector-strong", "-fstack-clash-protection", "-fcf-protection",
          "-Werror=format-security"]
lacking = {}
for entry in json.load(open(sys.argv[1])):
    arguments = shlex.split(entry["command"])
    if not arguments[arguments.index("-o") + 1].startswith("src/"):
        continue
    levels = [argument for argument in arguments if argument.startswith("-O")]
    missing = [flag for flag in wanted if flag not in arguments]
    # Fortify works only where the optimizer does.
    if not levels or levels[-1] in ("-O0", "-Og"):
        missing.append("optimization")
    if missing:
        lacking[entry["file"]] = missing
if lacking:
    for source, missing in sorted(lacking.items())[:5]:
        print(f"{source} is compiled without {', '.join(missing)}.", file=sys.stderr)
    sys.exit(f"{len(lacking)} of the package's compilations lack hardening flags.")
print("Everything the package's binaries are made of is compiled with the hardening flags.")
PY
mapfile -t binaries < <(dpkg -L tarnel | grep -E '^/usr/bin/tarnel$|/tarnel/(lib[^/]*\.so|tarnel-pdf-pages)$')
hardening-check --nofortify --nocfprotection "${binaries[@]}"
for binary in "${binaries[@]}"; do
  name=$(basename "$binary")
  large=$(objdump -d -M intel --no-show-raw-insn "$binary" | awk '
    $2 == "sub" && $3 ~ /^rsp,0x[0-9a-f]+$/ {
      size = substr($3, 7)
      if ((length(size) > 4 && length(size) <= 8) || (length(size) == 4 && size > "1000")) count++
    }
    END { print count + 0 }')
  if ((large > 0)); then
    echo "$name was not built with stack-clash protection: $large functions lower the stack by more than a page at once." >&2
    exit 1
  fi
  built_binary=$(find "$root/build/release/src/app" -maxdepth 1 -name "$name" -type f)
  # awk reads to the end: leaving early would stop nm or objdump with SIGPIPE, which pipefail fails on.
  entry=$(nm --defined-only "$built_binary" | awk '!found && $2 == "T" && $3 ~ /^(main|tarnel_[a-z_]*)$/ {print $3; found = 1}')
  first=$(objdump --no-show-raw-insn --disassemble="$entry" "$built_binary" | awk '!found && /^ +[0-9a-f]+:/ {print $2; found = 1}')
  if [[ -z "$entry" || "$first" != endbr64 ]]; then
    echo "$name was not built with control-flow protection (its ${entry:-entry function} starts with ${first:-nothing})." >&2
    exit 1
  fi
done
echo "The ${#binaries[@]} installed binaries have every protection of Debian's hardening flags."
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
# A link of the scheme, opened by xdg-open with no desktop detected (openbox alone, i3), reaches the
# running application: the start xdg-open makes hands it over and ends well. Once through the entry
# the start wrote for the user, once through the package's own.
for _ in $(seq 1 100); do
  compgen -G "$home/*/instance" >/dev/null && [[ -f $home/.local/share/applications/com.brimmoral.tarnel.desktop ]] && break
  sleep 0.2
done
mkdir -p "$home/no-data"
for data in "$home/.local/share" "$home/no-data"; do
  if ! env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    HOME="$home" XDG_RUNTIME_DIR="$home" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$home/.config" DISPLAY=:987 \
    timeout 20 xdg-open 'com.brimmoral.tarnel://open?mode=items&q=B24' >"$home/open.log" 2>&1; then
    echo "xdg-open without a desktop did not hand the link to the running tarnel (entries of $data and /usr/share):" >&2
    cat "$home/open.log" >&2
    kill "$application" 2>/dev/null || true
    exit 1
  fi
done
echo "A link opened by xdg-open without a desktop reaches the running tarnel, through either desktop entry."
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

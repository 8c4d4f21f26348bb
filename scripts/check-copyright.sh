#!/usr/bin/env bash
# Checks a copyright file (the package's, packaging/copyright by default) against the licence files
# of the tree (LICENSE*, COPYING*, NOTICE* outside packaging/ and tests/): each is the licence of
# outside code compiled into Tarnel, and the copyright file has a paragraph whose Files name its
# folder, whose Copyright carries the holder the licence names, and whose License is the licence's.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
copyright=${1:-$root/packaging/copyright}
[[ -f $copyright ]] || { echo "There is no copyright file at $copyright." >&2; exit 1; }

if listed=$(git -C "$root" ls-files 2>/dev/null) && [[ -n $listed ]]; then
  licences=$(grep -E '(^|/)(LICEN[CS]E|COPYING|NOTICE)[^/]*$' <<<"$listed" | grep -vE '^(packaging|tests)/' || true)
else
  licences=$(cd "$root" && find . -path ./build -prune -o -path ./packaging -prune -o -path ./tests -prune -o \
    -type f \( -name 'LICEN[CS]E*' -o -name 'COPYING*' -o -name 'NOTICE*' \) -print | sed 's|^\./||')
fi

# The paragraphs of the copyright file, each as one line of "Files: …|Copyright: …|License: …".
paragraphs=$(awk '
  function flush() { if (files != "") print files "|" holders "|" licence; files = holders = licence = ""; field = "" }
  /^$/ { flush(); next }
  /^Files:/ { field = "files"; files = substr($0, 7); next }
  /^Copyright:/ { field = "holders"; holders = substr($0, 11); next }
  /^License:/ { field = ""; licence = substr($0, 9); gsub(/^ +| +$/, "", licence); next }
  /^[A-Za-z-]+:/ { field = ""; next }
  /^ / { if (field == "files") files = files " " $0; else if (field == "holders") holders = holders " " $0 }
  END { flush() }' "$copyright")

count=0
while read -r licence; do
  [[ -z $licence ]] && continue
  count=$((count + 1))
  folder=$(dirname "$licence")
  text=$(cat "$root/$licence")
  case $text in
    *"Permission is hereby granted, free of charge"*) kind=Expat ;;
    *"Apache License"*) kind=Apache-2.0 ;;
    *"Boost Software License"*) kind=BSL-1.0 ;;
    *"Redistribution and use in source and binary forms"*) kind=BSD-3-clause ;;
    *) echo "$licence is a licence this check does not know; name it in the copyright file and here." >&2; exit 1 ;;
  esac
  holder=$(grep -m1 -iE '^ *copyright' <<<"$text" | sed -E 's/^ *[Cc]opyright *(\([Cc]\)|©)? *//; s/^[0-9, -]+ *//' || true)
  paragraph=$(awk -F'|' -v folder="$folder/" '{ n = split($1, files, /[ \t]+/); for (i = 1; i <= n; i++) if (files[i] != "" && index(files[i], folder) == 1) { print; next } }' <<<"$paragraphs" | head -1)
  if [[ -z $paragraph ]]; then
    echo "The copyright file has no paragraph for $folder/, whose code is under $licence ($kind)." >&2
    exit 1
  fi
  IFS='|' read -r _ holders named <<<"$paragraph"
  if [[ -n $holder && $holders != *"$holder"* ]]; then
    echo "The copyright file's paragraph for $folder/ does not name $holder, whom $licence names." >&2
    exit 1
  fi
  if [[ $named != "$kind" ]]; then
    echo "The copyright file gives $folder/ the licence $named; $licence is $kind." >&2
    exit 1
  fi
  echo "copyright: $folder/ ($kind, $holder)"
done <<<"$licences"
echo "The copyright file names the $count licence files of the tree."

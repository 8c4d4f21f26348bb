#!/bin/sh
# Compiler launcher of a syntax-only check: runs the compiler command given (which passes
# -fsyntax-only, so it writes no object) and leaves an empty object file, so the build knows the
# source was checked.
set -e
object=
previous=
for argument in "$@"; do
  [ "$previous" = "-o" ] && object=$argument
  previous=$argument
done
"$@"
: >"$object"

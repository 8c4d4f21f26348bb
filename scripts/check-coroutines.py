#!/usr/bin/env python3
"""GCC 12 may destroy a temporary of a co_await expression twice (an argument passed by value to a
coroutine, a closure handed to a call). Every co_await in the application therefore awaits a named
task or future, or a call that takes nothing that needs destroying.

Prints each co_await whose operand is anything else and exits 1; exits 0 when there is none."""
import pathlib
import re
import sys

ALLOWED = [
    re.compile(r"^std::move\(\s*[A-Za-z_]\w*\s*\)$"),                 # co_await std::move(task)
    re.compile(r"^\*[A-Za-z_]\w*$"),                                   # co_await *future
    re.compile(r"^[A-Za-z_]\w*((\.|->)[A-Za-z_]\w*\(\))*$"),         # co_await task / task.ended()
    re.compile(r"^QCoro::sleepFor\(std::chrono::\w+\(\d+\)\)$"),     # a trivial duration only
]


def strip_comments_and_strings(text):
    text = re.sub(r"//[^\n]*", lambda m: " " * len(m.group(0)), text)
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    return re.sub(r'"(\\.|[^"\\\n])*"', lambda m: '"' + " " * (len(m.group(0)) - 2) + '"', text)


def operand(text, start):
    depth = 0
    i = start
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif c in ";," and depth == 0:
            break
        i += 1
    return " ".join(text[start:i].split())


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    found = 0
    for path in sorted(list((root / "src").rglob("*.cpp")) + list((root / "src").rglob("*.h")) +
                       list((root / "tests").rglob("*.cpp")) + list((root / "tests").rglob("*.h"))):
        text = strip_comments_and_strings(path.read_text(encoding="utf-8"))
        for match in re.finditer(r"\bco_await\b", text):
            awaited = operand(text, match.end())
            if any(rule.match(awaited) for rule in ALLOWED):
                continue
            line = text.count("\n", 0, match.start()) + 1
            print(f"{path.relative_to(root)}:{line}: name what is awaited first: co_await {awaited}")
            found += 1
    if found:
        print(f"{found} co_await expression(s) await a temporary; see scripts/check-coroutines.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""GCC 12 may destroy a temporary of a co_await expression twice (an argument passed by value to a
coroutine, a closure handed to a call). Every co_await in the application therefore awaits a named
task or future, or a call that takes nothing that needs destroying.

A co_await inside a try block is refused as well: GCC 12 may destroy the locals and temporaries of
a block that a coroutine leaves by an exception twice. Await a call's outcome instead
(`auto got = co_await call;`, see startOnThreadPool and outcomeOf in src/app/models/Blocking.h).

In the models and the shell, a staleness check is a StaleGuard (src/app/models/StaleGuard.h), with
a second guard for each further generation: a coroutine that takes a QPointer to `this`, or code that
compares a generation through a pointer (`self->generation_ != token`), is refused.

Prints each offending line and exits 1; exits 0 when there is none. With file arguments, checks
those files only."""
import pathlib
import re
import sys

ALLOWED = [
    re.compile(r"^std::move\(\s*[A-Za-z_]\w*\s*\)$"),                 # co_await std::move(task)
    re.compile(r"^\*[A-Za-z_]\w*$"),                                   # co_await *future
    re.compile(r"^[A-Za-z_]\w*((\.|->)[A-Za-z_]\w*\(\))*$"),         # co_await task / task.ended()
    re.compile(r"^QCoro::sleepFor\(std::chrono::\w+\(\d+\)\)$"),     # a trivial duration only
]


# Where a staleness check must be a StaleGuard.
GUARDED = ["src/app/models", "src/app/shell"]

# `QPointer<Model> self(this)`, `QPointer self(this)`, `QPointer<Model> self = this`, `QPointer<Model>(this)`.
POINTER_TO_THIS = re.compile(r"\bQPointer\s*(?:<[^<>;]*>)?\s*(?:\w+\s*(?:\(\s*this\s*\)|\{\s*this\s*\}|=\s*this\b)|"
                             r"[({]\s*this\s*[)}])")
# `self->generation_ != token`, `token == model->signInVersion_`.
GENERATION_THROUGH_POINTER = re.compile(r"\w+\s*->\s*\w*(?:generation|Generation|version|Version)_\s*[!=]=|"
                                        r"[!=]=\s*\w+\s*->\s*\w*(?:generation|Generation|version|Version)_\b")
NOT_A_FUNCTION = re.compile(r"(\bnamespace\b[^;{}]*|\b(?:class|struct|union|enum)\b[^;{}()]*|\bextern\s*\"\s*\")\s*$")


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


def try_blocks(text):
    """The (start, end) offsets of the body of each try block."""
    blocks = []
    for match in re.finditer(r"\btry\s*\{", text):
        start = match.end()
        depth = 1
        i = start
        while i < len(text) and depth:
            if text[i] == "{":
                depth += 1
            elif text[i] == "}":
                depth -= 1
            i += 1
        blocks.append((start, i))
    return blocks


def enclosing_body(text, at):
    """The (start, end) of the outermost function or lambda body around offset `at`, or None."""
    depth = 0
    body = None
    i = at
    while i > 0:
        i -= 1
        if text[i] == "}":
            depth += 1
        elif text[i] == "{":
            if depth:
                depth -= 1
                continue
            if not NOT_A_FUNCTION.search(text[max(0, i - 200):i]):
                body = i
    if body is None:
        return None
    depth = 0
    for end in range(body, len(text)):
        if text[end] == "{":
            depth += 1
        elif text[end] == "}":
            depth -= 1
            if not depth:
                return body, end
    return body, len(text)


def guarded(path):
    """Whether the StaleGuard rule holds for the file at `path` (relative to the repository)."""
    name = path.as_posix()
    inside = lambda folder: name == folder or name.startswith(folder + "/")
    return any(inside(folder) for folder in GUARDED)


def check_staleness(text, shown):
    found = 0
    reported = set()
    for match in POINTER_TO_THIS.finditer(text):
        body = enclosing_body(text, match.start())
        if body and re.search(r"\bco_await\b", text[body[0]:body[1]]):
            reported.add(text.count("\n", 0, match.start()) + 1)
    for match in GENERATION_THROUGH_POINTER.finditer(text):
        reported.add(text.count("\n", 0, match.start()) + 1)
    for line in sorted(reported):
        print(f"{shown}:{line}: a hand-written staleness check; use StaleGuard (src/app/models/StaleGuard.h), "
              "with a second guard for a further generation")
        found += 1
    return found


def check(path, shown, root):
    try:
        relative = path.resolve().relative_to(root)
    except ValueError:
        relative = path
    return check_text(path.read_text(encoding="utf-8"), shown, guarded(relative))


def check_text(source, shown, staleness=False):
    text = strip_comments_and_strings(source)
    found = check_staleness(text, shown) if staleness else 0
    blocks = try_blocks(text)
    for match in re.finditer(r"\bco_await\b", text):
        if re.search(r"\boperator\s*$", text[max(0, match.start() - 40):match.start()]):
            continue  # an awaitable's own operator co_await
        line = text.count("\n", 0, match.start()) + 1
        awaited = operand(text, match.end())
        if any(start <= match.start() < end for start, end in blocks):
            print(f"{shown}:{line}: no co_await inside a try block; await the outcome: co_await {awaited}")
            found += 1
            continue
        if any(rule.match(awaited) for rule in ALLOWED):
            continue
        print(f"{shown}:{line}: name what is awaited first: co_await {awaited}")
        found += 1
    return found


# The checker's own sample: the lines marked "refused" must be reported, and nothing else.
SAMPLE = """
QCoro::Task<> outcomeForm()
{
    auto call = startOnThreadPool([] { return 1; });
    auto got = co_await call;
    try {
        use(got);  // co_await in a comment is no await
    } catch (...) {
    }
    co_await std::move(task);
    co_await task.ended();
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}
QCoro::Task<> awaitInTry()
{
    try {
        if (ready) {
            auto got = co_await call;  // refused
        }
    } catch (...) {
    }
    co_await call;
}
QCoro::Task<> temporary() { co_await startOnThreadPool([] { return 1; }); }  // refused
QCoro::Task<> temporaryTask() { co_await reading(item); }  // refused
struct Awaitable {
    auto operator co_await() const noexcept { return awaiter(); }
};
"""


# The StaleGuard rule's sample, checked as a model's file.
STALE_SAMPLE = """
namespace tarnel {
QCoro::Task<> Model::read(std::stop_token stop)
{
    QPointer<Model> self(this);  // refused
    const Generation token = generation_;
    auto got = co_await call;
    if (!self || stop.stop_requested() || self->generation_ != token) co_return;  // refused
    QPointer again{this};  // refused
}
QCoro::Task<> Model::start()
{
    ModelTask::start([self = QPointer<Model>(this)](std::stop_token) -> QCoro::Task<> {  // refused
        co_await self->idle();
    });
}
QCoro::Task<> Model::guarded(std::stop_token stop)
{
    const StaleGuard<Model> guard(this, stop);
    auto got = co_await call;
    if (guard.stale()) co_return;
}
void Model::callback()
{
    const QPointer<Model> self(this);
    choose([self] { if (self) self->chosen(); });
}
bool Model::current(Generation token) const { return session->generation_ == token; }  // refused
}  // namespace tarnel
"""


def sample_agrees(sample, staleness):
    import contextlib
    import io
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        check_text(sample, "sample", staleness)
    reported = sorted(int(line.split(":")[1]) for line in printed.getvalue().splitlines())
    expected = [number for number, line in enumerate(sample.split("\n"), 1) if line.endswith("// refused")]
    if reported != expected:
        print(f"check-coroutines.py: its sample gives lines {reported}, not {expected}:\n{printed.getvalue()}")
        return False
    return True


def self_test():
    return sample_agrees(SAMPLE, False) and sample_agrees(STALE_SAMPLE, True)


def main():
    if not self_test():
        return 2
    root = pathlib.Path(__file__).resolve().parent.parent
    found = 0
    if len(sys.argv) > 1:
        for name in sys.argv[1:]:
            found += check(pathlib.Path(name), name, root)
    else:
        for path in sorted(list((root / "src").rglob("*.cpp")) + list((root / "src").rglob("*.h")) +
                           list((root / "tests").rglob("*.cpp")) + list((root / "tests").rglob("*.h"))):
            found += check(path, path.relative_to(root), root)
    if found:
        print(f"{found} line(s) break the coroutine rules; see scripts/check-coroutines.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

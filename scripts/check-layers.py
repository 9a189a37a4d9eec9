#!/usr/bin/env python3
"""Fails on an #include that goes against the layers of docs/architecture.md.

The build already refuses most of them (each library sees only the headers of what it links); this
check also catches a header-only include and says which rule it breaks.
"""
import pathlib
import re
import sys

# What each subsystem's computation may include besides itself. Windows (ui/) may also include the
# shell's window services and their subsystem's dependencies' windows; batch commands (batch/) sit
# above every computation.
LAYERS = {
    "core": set(),
    "numeric": {"core"},
    "data": {"core"},
    "shell": {"core"},
    "calculators": {"core", "numeric"},
    "estimation": {"core", "numeric", "data"},
    "anova": {"core", "numeric", "data"},
    "anova_followup": {"core", "numeric", "data", "anova", "shapiro_wilk"},
    "plans": {"core", "numeric", "data"},
    "shapiro_wilk": {"core", "numeric", "data"},
    "descriptive": {"core", "numeric", "data", "shapiro_wilk"},
    "kernel": {"core", "numeric", "data"},
    "regression": {"core", "numeric", "data"},
    "bootstrap": {"core", "numeric", "data", "anova"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def closure(sub):
    seen, todo = set(), [sub]
    while todo:
        s = todo.pop()
        if s not in seen:
            seen.add(s)
            todo.extend(LAYERS.get(s, ()))
    return seen


def place(path):
    """(subsystem, part) of a source file; part is '', 'ui' or 'batch'."""
    parts = path.parts
    sub = parts[0]
    part = parts[1] if len(parts) > 2 and parts[1] in ("ui", "batch") else ""
    return sub, part


def allowed(sub, part, target):
    tparts = pathlib.PurePosixPath(target).parts
    if len(tparts) < 2:
        return True, ""
    tsub = tparts[0]
    tpart = tparts[1] if len(tparts) > 2 and tparts[1] in ("ui", "batch") else ""
    if tsub not in LAYERS and tsub not in ("batch", "app"):
        return True, ""  # not one of ours
    if sub == "app":
        return True, ""
    if sub == "batch" or part == "batch":
        # The batch layer sits above every subsystem's computation.
        return (tpart != "ui" and tsub != "app"), "the batch runner uses no windows"
    below = closure(sub) if sub in LAYERS else set()
    if tsub == "app":
        return False, "only the program's entry point is above the windows"
    if tsub == "batch" or tpart == "batch":
        return False, "only a batch command includes the batch layer"
    if tpart == "ui":
        if part != "ui":
            return False, "a computation never includes a window"
        if tsub == "shell":
            return True, ""
        return (tsub in below and tsub != "shell"), "windows include only their own subsystem's and its dependencies' windows"
    if sub == "shell" and part == "ui":
        return tsub in ("core", "shell", "data"), "the main window reaches the subsystems through its menu registration"
    return tsub in below, f"{sub} does not depend on {tsub}"


def main():
    root = pathlib.Path(__file__).resolve().parent.parent / "src"
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root)
        sub, part = place(rel)
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            if target.startswith(("Q", "q")) and "/" not in target and part != "ui" and sub != "app":
                faults.append(f"src/{rel}:{n}: includes <{target}>: Qt is used only by windows")
                continue
            if target.startswith("nlohmann/") and part != "batch" and sub != "batch":
                faults.append(f"src/{rel}:{n}: includes <{target}>: JSON belongs to the batch layer")
                continue
            ok, why = allowed(sub, part, target)
            if not ok:
                faults.append(f"src/{rel}:{n}: includes \"{target}\": {why}")
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

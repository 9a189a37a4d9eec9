#!/usr/bin/env python3
"""Checks that every report excerpt in the user guide is what kolpex-batch prints today.

   scripts/check-guide.py [KOLPEX-BATCH]     (default build/release/src/batch/kolpex-batch)

Each <pre class="relatorio" data-exemplo="anova/dic.json"> block of docs/guia/*.html must appear, line
for line, in the report of that example run with --seed 1 under LC_ALL=C.UTF-8. The guide condenses
runs of blank lines to one and marks cut text with a line "[…]" at either end, so the report is
condensed the same way and the marks are dropped before comparing.
"""
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
batch = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build/release/src/batch/kolpex-batch"))
CUT = "[…]"


def condensed(text):
    lines = []
    for line in text.replace("\r", "").split("\n"):
        line = line.rstrip()
        if line == "" and lines and lines[-1] == "":
            continue
        lines.append(line)
    while lines and lines[-1] == "":
        lines.pop()
    return lines


NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def same_line(printed, excerpt):
    """Equal, but for the last bits of a figure printed with more digits than a double holds: a long
    double's 18th digit follows the C library's transcendental functions, which differ by machine."""
    if printed == excerpt:
        return True
    if NUMBER.sub("#", printed) != NUMBER.sub("#", excerpt):
        return False
    for a, b in zip(NUMBER.findall(printed), NUMBER.findall(excerpt)):
        if a == b:
            continue
        digits = len(re.sub(r"[eE].*|[^0-9]", "", b).lstrip("0"))
        if digits < 16 or abs(float(a) - float(b)) > 1e-15 * max(abs(float(a)), abs(float(b))):
            return False
    return True


def contains(report, block):
    n = len(block)
    return any(all(same_line(p, e) for p, e in zip(report[i:i + n], block)) for i in range(len(report) - n + 1))


def main():
    blocks = []
    guide = os.path.join(root, "docs/guia")
    for page in sorted(os.listdir(guide)):
        if page.endswith(".html"):
            text = open(os.path.join(guide, page), encoding="utf-8").read()
            for m in re.finditer(r'<pre class="relatorio" data-exemplo="([^"]+)">(.*?)</pre>', text, re.S):
                blocks.append((page, m.group(1), html.unescape(m.group(2))))
    if not blocks:
        sys.exit("check-guide: no report excerpt found in docs/guia")

    reports = {}
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for page, example, excerpt in blocks:
            if example not in reports:
                # A fresh copy of the examples for every run: some analyses write files beside them.
                copy = os.path.join(work, str(len(reports)))
                shutil.copytree(os.path.join(root, "examples"), copy)
                path = os.path.join(copy, example)
                run = subprocess.run([batch, "--seed", "1", os.path.basename(path)], cwd=os.path.dirname(path),
                                     capture_output=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
                reports[example] = condensed(run.stdout.decode("utf-8"))
            lines = excerpt.split("\n")
            if lines and lines[0] == CUT:
                lines = lines[1:]
            if lines and lines[-1] == CUT:
                lines = lines[:-1]
            if not contains(reports[example], lines):
                print(f"check-guide: {page}: the excerpt of {example} is not in its report today "
                      f"(first line: {lines[0]!r})", file=sys.stderr)
                failed += 1
    print(f"check-guide: {len(blocks) - failed} of {len(blocks)} report excerpts match")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

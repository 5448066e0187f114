#!/usr/bin/env python3
"""Checks that the sources stay readable by the usual C++ tools.

- Every file name under src/, tests/, bench/ and fuzz/ is plain ASCII.
- No identifier of the C++ sources holds a non-ASCII letter (string
  literals and comments may be Czech).
- Every class derived from a Qt class, or from one of ours that is, has
  Q_OBJECT, so that moc can read it.

Usage: check_sources.py ROOT; prints each finding and exits 1 when there is any.
"""
import os
import re
import sys

FOLDERS = ("src", "tests", "bench", "fuzz")
SOURCE_SUFFIXES = (".cpp", ".h")


def strip_literals_and_comments(text):
    """The text with comments, string and character literals blanked out;
    line breaks are kept so that line numbers stay."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and not (i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(" " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


CLASS = re.compile(r"\bclass\s+(\w+)\s*(?:final\s*)?:\s*(?:public|protected|private)?\s*([\w:]+)[^{;]*\{")


def class_bodies(code):
    """(name, base, body) of every class with a base in the code."""
    for m in CLASS.finditer(code):
        depth, j = 1, m.end()
        while j < len(code) and depth:
            depth += {"{": 1, "}": -1}.get(code[j], 0)
            j += 1
        yield m.group(1), m.group(2).split("::")[-1], code[m.end():j]


def main(root):
    findings = []
    sources = {}
    for folder in FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            for name in dirnames + filenames:
                path = os.path.relpath(os.path.join(dirpath, name), root)
                if not name.isascii():
                    findings.append(f"{path}: a file name that is not plain ASCII")
            for name in filenames:
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(dirpath, name)
                    with open(path, encoding="utf-8") as f:
                        sources[os.path.relpath(path, root)] = strip_literals_and_comments(f.read())

    for path, code in sorted(sources.items()):
        for number, line in enumerate(code.splitlines(), 1):
            if not line.isascii():
                findings.append(f"{path}:{number}: a non-ASCII letter outside strings and comments")

    classes = [(path, *c) for path, code in sources.items() for c in class_bodies(code)]
    qt_derived = set()
    changed = True
    while changed:
        changed = False
        for _, name, base, _ in classes:
            if name not in qt_derived and (re.fullmatch(r"Q[A-Z]\w*", base) or base in qt_derived):
                qt_derived.add(name)
                changed = True
    for path, name, base, body in sorted(classes):
        if name in qt_derived and "Q_OBJECT" not in body:
            findings.append(f"{path}: class {name} (from {base}) has no Q_OBJECT")

    for finding in findings:
        print(finding)
    print(f"{len(sources)} source files checked, {len(findings)} findings")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))

#!/usr/bin/env python3
"""Fails on a `catch` whose block holds no statement in the program's own sources.

A failure caught and dropped without a word is where a fault hides: each catch is an outcome
(the failure said, or returned to the caller as the service's outcome type) or a named
best-effort read (data/best_effort.h) whose name says why a failure there may pass. A block
that holds only blanks and comments counts as empty; a comment is no statement.

Read: every .h and .cpp of ROOT's folders, tests/ folders aside, and testsupport/, bench/,
cmake/, scripts/ and the build folders (build*), which drive the program rather than being it.
fuzz/ is read: a harness's catch of the parser's refusal is the harness's outcome and says so.

Files still left for others are listed in an exclusions file, one a line: "FILE  # why" ("#"
lines and blank lines aside). A listed file with no empty catch left fails too, so the list
stays exactly what remains.

Usage: kq_empty_catch_check.py ROOT EXCLUSIONS
       kq_empty_catch_check.py ROOT --count     (every empty catch, the list ignored)
"""
import os
import re
import sys

from kq_tree import production_sources

SKIP_TOP = {"testsupport", "bench", "cmake", "scripts", "tests"}
CATCH_RE = re.compile(r"\bcatch\s*\(")


def sources(root):
    """The .h and .cpp files the check reads, relative to ROOT."""
    return production_sources(root, SKIP_TOP)


def blank_comments_and_literals(text):
    """The text with comments and the insides of string and character literals turned to
    blanks, every newline kept, so positions and line numbers stay those of the file."""
    out = list(text)
    i, n = 0, len(text)

    def blank(a, b):
        for k in range(a, min(b, n)):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")
                                           or text[max(0, i - 2):i] == "u8" or text[i - 1] in "uUL"):
            m = re.match(r'R"([^()\\ ]{0,16})\(', text[i:])
            if not m:
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            blank(i + 1, j)
            i = j
        elif text[i] in "\"'":
            # a digit separator (1'000) is no literal: the word before it starts with a digit
            if text[i] == "'" and re.search(r"(?<![\w.])\d[\w']*$", text[max(0, i - 40):i]):
                i += 1
                continue
            q, j = text[i], i + 1
            while j < n and text[j] != q and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i + 1, j)
            i = j + 1
        else:
            i += 1
    return "".join(out)


def closing(code, i, opening, close):
    """The index of the bracket closing the one at i, or -1."""
    depth = 0
    for k in range(i, len(code)):
        if code[k] == opening:
            depth += 1
        elif code[k] == close:
            depth -= 1
            if depth == 0:
                return k
    return -1


def empty_catches(text):
    """Line numbers of the catches in `text` whose block holds nothing but blanks and comments."""
    code = blank_comments_and_literals(text)
    lines = []
    for m in CATCH_RE.finditer(code):
        paren = m.end() - 1
        end = closing(code, paren, "(", ")")
        if end < 0:
            continue
        k = end + 1
        while k < len(code) and code[k].isspace():
            k += 1
        if k >= len(code) or code[k] != "{":
            continue
        shut = closing(code, k, "{", "}")
        if shut >= 0 and not code[k + 1:shut].replace(";", " ").strip():
            lines.append(code.count("\n", 0, m.start()) + 1)
    return lines


def read_exclusions(path):
    """{file: line number} from the exclusions file, and the problems with its lines."""
    out, problems = {}, []
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            if len(text.split()) != 1:
                problems.append('%s:%d: expected "FILE  # why"' % (path, no))
                continue
            if "#" not in line:
                problems.append("%s:%d: %s gives no reason" % (path, no, text))
            out[text] = no
    return out, problems


def found(root):
    """[(file, line)] of every empty catch under ROOT."""
    out = []
    for path in sources(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            out.extend((path, no) for no in empty_catches(f.read()))
    return out


def check(root, exclusions_path):
    """The list of failures (empty when the tree passes)."""
    excused, failures = read_exclusions(exclusions_path)
    used = set()
    for path, no in found(root):
        if path in excused:
            used.add(path)
        else:
            failures.append("%s:%d: an empty catch: say the failure, return it as an outcome, or read "
                            "through bestEffort(\"what is lost\", ...)" % (path, no))
    for path, no in sorted(excused.items(), key=lambda kv: kv[1]):
        if path not in used:
            failures.append("%s:%d: %s has no empty catch left: remove the line" % (exclusions_path, no, path))
    return failures


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    if argv[2] == "--count":
        hits = found(argv[1])
        for path, no in hits:
            print("%s:%d" % (path, no))
        print("%d empty catches" % len(hits))
        return 0
    failures = check(argv[1], argv[2])
    for f in failures:
        sys.stderr.write(f + "\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Keeps every field of every block of the sales-document kinds stated by the kinds' factories.

The blocks are the structs declared inside `struct SalesDocumentKind` in
orders/model/sales_document_kind.h, and the kinds' look-up descriptor and list mail profile of
orders/model/document_lists.h. Each kind's file in orders/model/kinds/ builds its blocks with
designated initialiser lists; this check fails when
  missing   a designated list of a block leaves one of its fields out (a nested list of a
            block-typed field, and each row of a list of blocks, is checked the same way), so
            nothing falls back to a default;
  positional a list of a block is written by position (`Tables{"CapPed", "ImpPed", ...}`, a
            footer row `{C::Preview, Row::Window, ...}`): every field is named where it is
            stated, so two fields of one type cannot trade places unseen;
  empty     a block is returned as `{}` or declared without a list;
  assigned  a block's field is assigned after its construction (a copy of another kind's block
            with changes is how a field goes unseen);
  pragma    a kind's file does not make missing field initialisers an error (what the
            compiler catches in positional lists).

Usage: kq_kind_fields_check.py ROOT
       kq_kind_fields_check.py --self-test
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kq_layer_check import text_without_comments  # noqa: E402

HEADERS = ("orders/model/sales_document_kind.h", "orders/model/document_lists.h")
KINDS = "orders/model/kinds"
PRAGMA = '#pragma GCC diagnostic error "-Wmissing-field-initializers"'


def after_literal(text, i):
    """The index after the string or character literal opening at i."""
    q, j, n = text[i], i + 1, len(text)
    while j < n and text[j] != q:
        j += 2 if text[j] == "\\" else 1
    return j + 1


def matching(text, open_at):
    """The index of the bracket closing the one at `open_at` (strings skipped)."""
    pairs = {"{": "}", "(": ")", "[": "]"}
    stack, i, n = [], open_at, len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            i = after_literal(text, i)
            continue
        if c in pairs:
            stack.append(pairs[c])
        elif stack and c == stack[-1]:
            stack.pop()
            if not stack:
                return i
        i += 1
    raise ValueError("unbalanced bracket at %d" % open_at)


def blocks_of(header):
    """{struct name: [(field, type)]} for the structs declared inside the kind."""
    text = text_without_comments(header)
    blocks = {}
    for m in re.finditer(r"\bstruct\s+(\w+)\s*\{", text):
        end = matching(text, m.end() - 1)
        body = text[m.end():end]
        # members only: drop nested structs, enums and function bodies
        flat, i = [], 0
        while i < len(body):
            if body[i] == "{":
                j = matching(body, i)
                i = j + 1
                continue
            flat.append(body[i])
            i += 1
        fields = []
        for decl in "".join(flat).split(";"):
            decl = " ".join(decl.split())
            # a default value may call something: only the declaration decides
            decl = re.sub(r"\s*=.*$", "", decl)
            if not decl or decl.startswith(("struct ", "enum ", "using ", "static ", "friend ")) or "(" in decl:
                continue
            fm = re.match(r"^(.*?)[\s*&]+(\w+)\s*(\[\d+\])?$", decl)
            if fm:
                fields.append((fm.group(2), fm.group(1).replace("const ", "").strip()))
        blocks[m.group(1)] = fields
    return blocks


def top_level_designators(inner):
    """[(field, value text)] of a designated list's own level."""
    out, i, n = [], 0, len(inner)
    while i < n:
        c = inner[i]
        if c in "{([":
            i = matching(inner, i) + 1
            continue
        if c in "\"'":
            i = after_literal(inner, i)
            continue
        m = re.match(r"\.(\w+)\s*=\s*", inner[i:])
        if m and (i == 0 or inner[i - 1] in " \n\t,{"):
            start = i + m.end()
            j = start
            while j < n and inner[j] != ",":
                if inner[j] in "{([":
                    j = matching(inner, j) + 1
                    continue
                if inner[j] in "\"'":
                    j = after_literal(inner, j)
                    continue
                j += 1
            out.append((m.group(1), inner[start:j].strip()))
            i = j
            continue
        i += 1
    return out


def top_level_items(inner):
    """The items of a list's own level, split at its commas."""
    out, i, start, n = [], 0, 0, len(inner)
    while i < n:
        c = inner[i]
        if c in "{([":
            i = matching(inner, i) + 1
            continue
        if c in "\"'":
            i = after_literal(inner, i)
            continue
        if c == ",":
            out.append(inner[start:i].strip())
            start = i + 1
        i += 1
    if inner[start:].strip():
        out.append(inner[start:].strip())
    return out


def check_list(block, inner, blocks, where, problems):
    """A list of `block`: designated, every field named, nested block lists checked too."""
    named = top_level_designators(inner)
    if not named:
        if inner.strip():
            problems.append("positional %s: %s written by position" % (where, block))
        return
    names = {n for n, _ in named}
    types = dict(blocks[block])
    for field, _ in blocks[block]:
        if field not in names:
            problems.append("missing  %s: %s leaves %s unstated" % (where, block, field))
    for field, value in named:
        ftype = types.get(field, "")
        nested = ftype.split("::")[-1]
        if nested in blocks and value.startswith("{"):
            check_list(nested, value[1:matching(value, 0)], blocks, where + "." + field, problems)
        # a list of blocks: each row written as `{...}` or `Name{...}` is a list of the block
        rows = re.match(r"^QList<\s*([\w:]+)\s*>$", ftype)
        if rows and rows.group(1).split("::")[-1] in blocks and value.startswith("{"):
            row_block = rows.group(1).split("::")[-1]
            for k, item in enumerate(top_level_items(value[1:matching(value, 0)])):
                rm = re.match(r"^\w*\s*\{", item)
                if rm:
                    check_list(row_block, item[rm.end():matching(item, rm.end() - 1)], blocks,
                               "%s.%s[%d]" % (where, field, k), problems)


def check(header, factory):
    problems = []
    blocks = blocks_of(header)
    blocks.pop("SalesDocumentKind", None)
    text = text_without_comments(factory)
    if PRAGMA not in factory:
        problems.append("pragma   the kind's file does not make missing field initialisers an error")
    names = "|".join(sorted(blocks, key=len, reverse=True))
    # every factory of a block: `Kind::Block name(...)` with a body
    for m in re.finditer(r"\bKind::(%s)\s+(\w+)\s*\([^)]*\)\s*\{" % names, text):
        block, fn = m.group(1), m.group(2)
        body = text[m.end():matching(text, m.end() - 1)]
        returns = list(re.finditer(r"\breturn\s*\{", body))
        if not returns:
            problems.append("empty    %s: %s is not returned as a designated list" % (fn, block))
        for r in returns:
            inner = body[r.end():matching(body, r.end() - 1)]
            if not inner.strip():
                problems.append("empty    %s: %s returned as {}" % (fn, block))
            else:
                check_list(block, inner, blocks, fn, problems)
    # the kind built from its blocks: `static const SalesDocumentKind k({...})`
    if "Blocks" in blocks:
        for m in re.finditer(r"\b(?:SalesDocumentKind|Kind)\s+(\w+)\s*\(\s*\{", text):
            inner = text[m.end():matching(text, m.end() - 1)]
            check_list("Blocks", inner, blocks, m.group(1), problems)
    # a block declared with its list: `static const ListMailProfile p{...}`
    for m in re.finditer(r"\b(%s)\s+(\w+)\s*\{" % names, text):
        inner = text[m.end():matching(text, m.end() - 1)]
        if not inner.strip():
            problems.append("empty    %s: %s declared with {}" % (m.group(2), m.group(1)))
        else:
            check_list(m.group(1), inner, blocks, m.group(2), problems)
    # blocks written inline (Tables{...}, Pages{...}, Buttons{...})
    for m in re.finditer(r"\b(%s)\s*\{" % names, text):
        if text[m.start() - 1:m.start()] in (":", "_") or re.match(r"struct\s*$", text[max(0, m.start() - 8):m.start()]):
            continue
        inner = text[m.end():matching(text, m.end() - 1)]
        if not inner.strip():
            problems.append("empty    %s{} left to its defaults" % m.group(1))
        else:
            check_list(m.group(1), inner, blocks, m.group(1), problems)
    # a block declared without a list, or a field assigned after construction
    for m in re.finditer(r"\bKind::(%s)\s+(\w+)\s*;" % names, text):
        problems.append("empty    %s declared without a list" % m.group(2))
    for m in re.finditer(r"(?m)^\s*(\w+)\s*\.\s*(\w+)(\[\d+\])?\s*=[^=]", text):
        problems.append("assigned %s.%s set after construction" % (m.group(1), m.group(2)))
    return problems


SELF_HEADER = """
struct SalesDocumentKind {
    struct Tables { const char* header; const char* lines; };
    struct Ready { bool a; bool b; };
    struct Finish {
        bool policy;
        QString caption; // the caption
        Ready ready;
        QStringList freights;
        struct Row { const char* control; const char* caption; };
        QList<Row> rows;
    };
};
struct ListMailProfile {
    QString subject;
    QString leftOutLine = QStringLiteral("%1 - %2");
};
"""
SELF_GOOD = PRAGMA + """
Kind::Finish orderFinish()
{
    return {.policy = true, .caption = QStringLiteral("a, b"), .ready = {.a = true, .b = false}, .freights = {"x", "y"},
            .rows = {{.control = "A", .caption = "a"}, Row{.control = "B", .caption = "b, c"}}};
}
const char* table() { return Tables{.header = "CapPed", .lines = "ImpPed"}.header; }
const ListMailProfile& ListMailProfile::orders()
{
    static const ListMailProfile p{.subject = QStringLiteral("Remessa"), .leftOutLine = QStringLiteral("%1 - %2")};
    return p;
}
"""
SELF_CASES = [
    ("a field left out", SELF_GOOD.replace('.caption = QStringLiteral("a, b"), ', ""), "missing"),
    ("a nested field left out", SELF_GOOD.replace(", .b = false", ""), "missing"),
    ("a copy changed", PRAGMA + "Kind::Finish twin()\n{\n    Kind::Finish f = orderFinish();\n    f.policy = false;\n    return f;\n}\n", "assigned"),
    ("an empty list", PRAGMA + "Kind::Finish twin() { return {}; }\n", "empty"),
    ("no pragma", SELF_GOOD.replace(PRAGMA, ""), "pragma"),
    ("a block by position", SELF_GOOD.replace('Tables{.header = "CapPed", .lines = "ImpPed"}', 'Tables{"CapPed", "ImpPed"}'),
     "positional"),
    ("a nested block by position", SELF_GOOD.replace(".ready = {.a = true, .b = false}", ".ready = {true, false}"), "positional"),
    ("a row of a list by position", SELF_GOOD.replace('Row{.control = "B", .caption = "b, c"}', 'Row{"B", "b, c"}'), "positional"),
    ("a row's field left out", SELF_GOOD.replace('{.control = "A", .caption = "a"}', '{.control = "A"}'), "missing"),
    ("a declared block's field with a default left out",
     SELF_GOOD.replace(', .leftOutLine = QStringLiteral("%1 - %2")}', '}'), "missing"),
]


def self_test():
    failures = []
    if check(SELF_HEADER, SELF_GOOD):
        failures.append("a whole list: %s" % check(SELF_HEADER, SELF_GOOD))
    for name, factory, rule in SELF_CASES:
        found = check(SELF_HEADER, factory)
        if not any(p.startswith(rule) for p in found):
            failures.append("%s: expected %s, got %s" % (name, rule, found))
    for f in failures:
        print("self-test: " + f)
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    root = argv[1]
    header = ""
    for name in HEADERS:
        with open("%s/%s" % (root, name), encoding="utf-8") as f:
            header += f.read() + "\n"
    folder = os.path.join(root, KINDS)
    names = sorted(n for n in os.listdir(folder) if n.endswith(".cpp")) if os.path.isdir(folder) else []
    problems = [] if names else ["empty    no kind's file in %s" % KINDS]
    for name in names:
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            factory = f.read()
        problems += ["%s: %s" % (name, p) for p in check(header, factory)]
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

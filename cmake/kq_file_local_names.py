#!/usr/bin/env python3
"""Fails when two test files of one executable declare the same name at file level.

The test files of an executable are compiled in batches (one translation unit each), so what a
file declares outside any class or function - in an anonymous namespace, static, or plainly at
file scope: types, functions, constants, enumerators, aliases, macros - meets what the other
files of its batch declare, and so do the names its test headers and using-declarations or
-directives bring in. Such a name must come from one place only: one test file, or one header.
A function's name counts whatever its parameters: an overload in another file of the batch
can quietly take a call meant for this file's function. Only explicit specialisations of a
template (QTest::toString for a type) are told apart by their parameter types.

Usage: kq_file_local_names.py TARGET FILE... [--headers HEADER...]
(the headers of the tests' own helpers: what their namespaces declare reaches the files that
name those namespaces in a using-directive)
       kq_file_local_names.py --assign SIZE FILE... [--headers HEADER...]
prints the files in batches of at most SIZE, one batch a line ("," between files), so that no
two files of a batch clash: the build puts clashing files in different batches, and the check
above runs on each batch as built.
"""
import os
import re
import sys

KEYWORDS = {
    "alignas", "alignof", "asm", "auto", "bool", "break", "case", "catch", "char", "char8_t",
    "char16_t", "char32_t", "class", "const", "consteval", "constexpr", "constinit",
    "const_cast", "continue", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
    "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "nullptr",
    "operator", "private", "protected", "public", "register", "reinterpret_cast", "return",
    "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch",
    "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid",
    "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
    "while", "final", "override",
}
TYPE_WORDS = {"bool", "char", "double", "float", "int", "long", "short", "signed", "unsigned",
              "void", "wchar_t", "char8_t", "char16_t", "char32_t", "const", "volatile", "auto"}

TOKEN = re.compile(r"""
    (?P<raw>R"(?P<delim>[^(\s]*)\((?:.|\n)*?\)(?P=delim)")
  | (?P<str>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<chr>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<comment>//[^\n]*|/\*(?:.|\n)*?\*/)
  | (?P<pp>\#(?:\\\n|[^\n])*)
  | (?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<id>[A-Za-z_]\w*)
  | (?P<op>::|->|\.\.\.|[{}()\[\]<>;,=:&*~!%^|+\-/?.\#])
  | (?P<ws>\s+)
  | (?P<other>.)
""", re.VERBOSE | re.MULTILINE)


def tokens(text):
    """The file's tokens (strings and numbers as placeholders) and its #define names."""
    out, macros = [], []
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        if kind in ("ws", "comment", "delim"):
            continue
        line = text.count("\n", 0, m.start()) + 1
        if kind == "pp":
            d = re.match(r"\s*#\s*define\s+([A-Za-z_]\w*)", m.group())
            if d:
                macros.append((d.group(1), line))
            continue
        if kind in ("raw", "str", "chr"):
            out.append(("str", '""', line))
        elif kind == "num":
            out.append(("num", "0", line))
        else:
            out.append((kind if kind == "id" else "op", m.group(), line))
    return out, macros


def skip_angles(toks, i):
    """Index past the <...> that opens at toks[i]."""
    depth = 0
    while i < len(toks):
        t = toks[i][1]
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        elif t in ";{}":
            return i
        i += 1
    return i


def param_types(toks):
    """A function's parameter types (names and defaults dropped), and how many of them have
    no default."""
    params, cur, depth = [], [], 0
    for kind, t, _ in toks:
        if t in ("(", "<", "["):
            depth += 1
        elif t in (")", ">", "]"):
            depth -= 1
        if t == "," and depth == 0:
            params.append(cur)
            cur = []
        else:
            cur.append((kind, t))
    params.append(cur)
    types, required = [], 0
    for p in params:
        defaulted = False
        for j, (_, t) in enumerate(p):
            if t == "=" and all(x[1] not in ("(", "<", "[") for x in p[:j]):
                p, defaulted = p[:j], True
                break
        if len(p) >= 2 and p[-1][0] == "id" and p[-1][1] not in TYPE_WORDS \
                and p[-2][1] != "::":
            p = p[:-1]
        text = " ".join(t for _, t in p)
        if text and text != "void":
            types.append(text)
            required += 0 if defaulted else 1
    return tuple(types), required


def calls_clash(a, b):
    """Whether two functions of one name clash: always, but for explicit specialisations of a
    template for different types. Overloads in two files of a batch are no help: a call
    written for one file's function can quietly pick the other's (a literal 0 picks an int
    overload over the double one its file meant)."""
    if a is None or b is None:
        return True
    return a[0] == b[0]


def declared_name(head):
    """The name a file-level statement (its tokens before ';' or '{') declares, or None."""
    i = 0
    # template <...> prefixes
    while i < len(head) and head[i][1] == "template":
        if i + 1 < len(head) and head[i + 1][1] == "<":
            i = skip_angles(head, i + 1)
        else:
            return None  # explicit instantiation
    head = head[i:]
    if not head or any(t == "operator" for _, t, _ in head):
        return None  # operators are told apart by their operand types
    first = head[0][1]
    if first in ("using",):
        if len(head) >= 3 and head[1][0] == "id" and head[2][1] == "=":
            return ("alias", head[1][1], " ".join(t for _, t, _ in head[3:]))
        return None  # using-directive or using-declaration: see file_names()
    if first in ("static_assert", "extern", "friend", "namespace", "public", "private",
                 "protected"):
        if first == "namespace" and len(head) >= 3 and head[2][1] == "=":
            return ("var", head[1][1])
        return None
    if first == "typedef":
        ids = [t for k, t, _ in head if k == "id" and t not in KEYWORDS]
        return ("var", ids[-1]) if ids else None
    # class/struct/union/enum heads
    for j, (k, t, _) in enumerate(head):
        if t in ("class", "struct", "union", "enum"):
            n = j + 1
            while n < len(head) and head[n][1] in ("class", "struct"):
                n += 1
            while n < len(head) and head[n][1] in ("alignas",):
                n += 1
            if n < len(head) and head[n][0] == "id":
                name = head[n][1]
                if n + 1 < len(head) and head[n + 1][1] == "<":
                    end = skip_angles(head, n + 1)
                    name += "".join(t for _, t, _ in head[n + 1:end])
                return ("type", name)
            return None
        if t in ("(", "="):
            break
    # variables: the name before the first '=' or '[' at depth 0; functions: before '('
    depth = 0
    for j, (k, t, _) in enumerate(head):
        if t == "<" and j > 0 and head[j - 1][0] == "id":
            depth += 1
        elif t == ">" and depth > 0:
            depth -= 1
        if depth:
            continue
        if t in ("=", "["):
            return name_before(head, j, "var")
        if t == "(":
            return name_before(head, j, "fn")
    if head[-1][0] == "id" and len(head) >= 2:
        return name_before(head, len(head), "var")
    return None


def name_before(head, j, kind):
    if j == 0:
        return None
    k, t, _ = head[j - 1]
    if k != "id" or t in KEYWORDS:
        return None
    if j >= 2 and head[j - 2][1] in ("::", "~"):
        return None  # a member or a name of another namespace, defined here
    return (kind, t)


class Name:
    """A name declared at file level. `key` tells overloads apart; `bare` is the name alone.
    A name brought in by a using-declaration or using-directive (`via`) clashes only with a
    name declared in another file, not with the same name brought in there."""

    def __init__(self, key, shown, line, bare=None, via=False, alias=None, params=None):
        self.key, self.shown, self.line = key, shown, line
        self.bare, self.via, self.alias, self.params = bare or key, via, alias, params


def file_names(path, directives=None):
    """The names the file declares at file level; the namespaces of its file-level using-
    directives go to `directives`."""
    with open(path, encoding="utf-8", errors="replace") as f:
        toks, macros = tokens(f.read())
    names = [Name("#define " + m, "macro " + m, line) for m, line in macros]
    # scope stack: ("ns", name) for namespaces (anonymous ones add no name), "other" else
    stack = []
    head = []
    pending_close = []  # for each open brace: whether the statement goes on to a ';' after it
    i = 0

    def at_file_level():
        return all(s[0] == "ns" for s in stack)

    def prefix():
        return "::".join(s[1] for s in stack if s[0] == "ns" and s[1])

    def record(decl, line, params=None, specialisation=False):
        if not decl:
            return
        kind, name = decl[0], decl[1]
        shown = (prefix() + "::" if prefix() else "") + name
        key = shown
        if kind == "fn" and params is not None and specialisation:
            key = shown + "(" + ", ".join(params[0]) + ")"
            shown = key
        else:
            params = None
        names.append(Name(key, shown, line, bare=(prefix() + "::" if prefix() else "") + name,
                          alias=decl[2] if kind == "alias" else None, params=params))

    while i < len(toks):
        kind, t, line = toks[i]
        if not at_file_level():
            if t == "{":
                stack.append(("other", ""))
            elif t == "}":
                stack.pop()
                if at_file_level() and pending_close and pending_close.pop() is False:
                    head = []
            i += 1
            continue
        # file-level macro invocations without ';' (Q_DECLARE_METATYPE(X) and the like)
        if not head and kind == "id" and re.fullmatch(r"[A-Z][A-Z0-9_]+", t) \
                and i + 1 < len(toks) and toks[i + 1][1] == "(":
            depth, j = 0, i + 1
            while j < len(toks):
                if toks[j][1] == "(":
                    depth += 1
                elif toks[j][1] == ")":
                    depth -= 1
                    if depth == 0:
                        break
                j += 1
            text = "".join(x[1] for x in toks[i:j + 1])
            if not t.startswith("KQ_REGISTER_TEST"):
                names.append(Name(text, text, line))
            i = j + 1
            if i < len(toks) and toks[i][1] == ";":
                i += 1
            continue
        if t == ";":
            if head and head[0][1] == "using" and not any(x[1] == "=" for x in head):
                ids = [x[1] for x in head[1:] if x[1] not in ("namespace", "typename")]
                if head[1][1] == "namespace":
                    if directives is not None:
                        directives.append(("".join(ids), line))
                elif ids:
                    bare = (prefix() + "::" if prefix() else "") + ids[-1]
                    names.append(Name(bare, "".join(ids), line, bare=bare, via=True))
            else:
                record_statement(head, record)
            head = []
        elif t == "{":
            first = head[0][1] if head else ""
            if first == "namespace" or (first == "inline" and len(head) > 1
                                        and head[1][1] == "namespace"):
                ids = [x[1] for x in head if x[0] == "id" and x[1] not in ("namespace", "inline")]
                stack.append(("ns", "::".join(ids)))
                head = []
            elif first == "extern" and len(head) == 2 and head[1][0] == "str":
                stack.append(("ns", ""))
                head = []
            else:
                decl = declared_name(head)
                # a function's body ends its statement; a class's or an initialiser's does not
                goes_on = not is_function_head(head)
                if decl and decl[0] == "fn":
                    record(decl, head[0][2], fn_params(head), is_specialisation(head))
                elif decl and decl[0] == "type" and is_unscoped_enum(head):
                    record(decl, head[0][2])
                    i = record_enumerators(toks, i, record)
                    continue
                else:
                    record(decl, head[0][2] if head else line)
                stack.append(("other", ""))
                pending_close.append(goes_on)
                head = [] if not goes_on else [("op", "{}", line)]
        elif t == "}":
            if stack:
                stack.pop()
            head = []
        else:
            head.append(toks[i])
        i += 1
    return names


def record_statement(head, record):
    if head and head[0][1] == "{}":
        return  # the rest of a statement whose name was taken at its '{'
    decl = declared_name(head)
    if decl and decl[0] == "fn":
        record(decl, head[0][2], fn_params(head), is_specialisation(head))
    elif decl and decl[0] in ("var", "alias"):
        record(decl, head[0][2])
    # a type without a body here is only declared: it may be declared again


def is_specialisation(head):
    return [t for _, t, _ in head[:3]] == ["template", "<", ">"]


def fn_params(head):
    """The parameter types of the function a statement declares; None where the parentheses
    hold values (a variable constructed with arguments)."""
    depth, start = 0, None
    for j, (_, t, _) in enumerate(head):
        if t == "<" and j > 0 and head[j - 1][0] == "id":
            depth += 1
        elif t == ">" and depth > 0:
            depth -= 1
        elif t == "(" and depth == 0 and start is None:
            start = j
            break
    if start is None:
        return ""
    depth, j = 0, start
    while j < len(head):
        if head[j][1] == "(":
            depth += 1
        elif head[j][1] == ")":
            depth -= 1
            if depth == 0:
                break
        j += 1
    inside = head[start + 1:j]
    if any(k in ("num", "str") for k, _, _ in inside) and "=" not in [t for _, t, _ in inside]:
        return None
    return param_types(inside)


def is_function_head(head):
    depth = 0
    for j, (k, t, _) in enumerate(head):
        if t in ("class", "struct", "union", "enum") and not depth:
            return False
        if t == "<" and j > 0 and head[j - 1][0] == "id" and head[j - 1][1] != "operator":
            depth += 1
        elif t == ">" and depth > 0:
            depth -= 1
        elif not depth and t == "=":
            return False
        elif not depth and t == "(":
            return True
    return False


def is_unscoped_enum(head):
    for j, (_, t, _) in enumerate(head):
        if t == "enum":
            return not (j + 1 < len(head) and head[j + 1][1] in ("class", "struct"))
    return False


def record_enumerators(toks, i, record):
    """Records an unscoped enum's enumerators (they are file-level names); returns the index
    past its closing brace."""
    j, depth, expect = i + 1, 1, True
    while j < len(toks) and depth:
        kind, t, line = toks[j]
        if t in "({[":
            depth += 1
        elif t in ")}]":
            depth -= 1
        elif depth == 1 and t == ",":
            expect = True
        elif depth == 1 and expect and kind == "id":
            record(("var", t), line)
            expect = False
        j += 1
    return j


def included_headers(path, headers):
    """The tests' own headers the file includes."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    names = set(re.findall(r'^\s*#\s*include\s*"([^"]+)"', text, re.MULTILINE))
    return [h for h in headers if any(h.endswith("/" + n) or h == n for n in names)]


def find_clashes(files, headers):
    """(clashes, header_names, pairs): the clashing names with their sources, and the pairs of
    files that clash."""
    # what the tests' own headers declare: at file level (seen by the files that include them)
    # and by namespace (seen by the files that name it in a using-directive)
    header_names = {h: file_names(h) for h in headers}
    by_namespace = {}
    for h, names in header_names.items():
        for n in names:
            ns, _, bare = n.bare.rpartition("::")
            if ns:
                by_namespace.setdefault(ns, []).append((n, h))
    # every name a file sees at file level, with where it comes from: the file itself, a
    # header of the tests, or a using-declaration or -directive
    entries = {}  # bare name -> [(Name, file, source)]
    for path in files:
        directives = []
        for n in file_names(path, directives):
            entries.setdefault(n.bare, []).append((n, path, n.shown if n.via else path))
        for h in included_headers(path, headers):
            for n in header_names[h]:
                if "::" not in n.bare and not n.key.startswith("#define"):
                    entries.setdefault(n.bare, []).append((n, path, n.shown if n.via else h))
        for ns, line in directives:
            for n, h in by_namespace.get(ns, []):
                bare = n.bare[len(ns) + 2:]
                seen = Name(n.key[len(ns) + 2:], f"{n.key} (by a using-directive)",
                            line, bare=bare, via=True, alias=n.alias, params=n.params)
                entries.setdefault(bare, []).append((seen, path, n.bare))
    clashes = {}  # shown name -> {source: [files]}
    pairs = set()
    for bare, found in entries.items():
        for a in range(len(found)):
            for b in range(a + 1, len(found)):
                (n, p, s1), (m, q, s2) = found[a], found[b]
                if p == q or s1 == s2:
                    continue
                # a using-declaration brings every overload of its name
                if not calls_clash(n.params, m.params):
                    continue
                # an alias may be declared again for the very same type
                if n.alias is not None and n.alias == m.alias:
                    continue
                pairs.add((p, q))
                pairs.add((q, p))
                group = clashes.setdefault(bare, {})
                for src, f, name in ((s1, p, n), (s2, q, m)):
                    where = group.setdefault(src, [])
                    if all(f != g for g, _ in where):
                        where.append((f, name.line))
    return clashes, header_names, pairs


def assign(size, files, headers):
    """Greedy: the files with the most clashes first (then in path order), each into the first
    batch with room and no clash; the batches' files in path order."""
    _, _, pairs = find_clashes(files, headers)
    degree = {f: sum(1 for g in files if (f, g) in pairs) for f in files}
    batches = []
    for f in sorted(files, key=lambda f: (-degree[f], f)):
        for b in batches:
            if len(b) < size and not any((f, g) in pairs for g in b):
                b.append(f)
                break
        else:
            batches.append([f])
    return [sorted(b) for b in batches]


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    target, files, headers = argv[1], argv[2:], []
    if "--headers" in files:
        at = files.index("--headers")
        files, headers = files[:at], files[at + 1:]
    if target == "--assign":
        size, files = int(files[0]), files[1:]
        for b in assign(size, files, headers):
            print(",".join(b))
        return 0
    clashes, header_names, _ = find_clashes(files, headers)
    if not clashes:
        return 0
    root = os.getcwd()
    rel = lambda p: os.path.relpath(p, root)
    print(f"error: the test files of {target} are compiled in batches, so a name a test file "
          "sees at file level (its own: anonymous namespace, static, type, constant, "
          "enumerator, alias, macro; or from a header of the tests, or a using-declaration or "
          "-directive) must come from one place only. Rename one of them, e.g. with a word of "
          "its file's name:", file=sys.stderr)
    for name, sources in clashes.items():
        print(f"  {name}", file=sys.stderr)
        for src, where in sources.items():
            if src in header_names:
                files = ", ".join(rel(f) for f, _ in where)
                print(f"    from {rel(src)}, included by {files}", file=sys.stderr)
                continue
            files = ", ".join(f"{rel(f)}:{line}" for f, line in where)
            if src == where[0][0]:
                print(f"    declared in {files}", file=sys.stderr)
            else:
                print(f"    {src}, brought in at {files}", file=sys.stderr)
    return 1


def first_per_file(found):
    out, files = [], set()
    for n, p in found:
        if p not in files:
            files.add(p)
            out.append((n, p))
    return out


if __name__ == "__main__":
    sys.exit(main(sys.argv))

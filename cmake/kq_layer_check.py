#!/usr/bin/env python3
"""Keeps the sales-document code in layers, without include circles and with its table names in
one place, and every folder's statements out of its windows.

Over the sources of orders/, printing/ and mail/ (their tests/ folders aside, which seed rows
and drive windows by design) it fails on:
  cycle   files that include each other, directly or through others; also units (a header
          and its source, "orders/windows/x") that do so through their sources, as a window
          whose source includes a helper's header while the helper's source includes the
          window's;
  upward  an include that points up the layers: orders/model < calc < store < service <
          windows and lookups < the registration in orders/ itself; printing/ and mail/ may
          include orders/model, calc and service only; orders/ includes neither printing/
          nor mail/, printing/ not mail/;
  table   a string literal naming an order table (CapPed, ImpPed, PerMul, PerMulFin,
          PERMULNF, CONTPED, OrcCap, OrcCor, OrcPerMul, OrcPerMulFin, PedCom, SitPed, NfPed,
          in any case) outside orders/model/sales_document_kind.* and the kinds' own files
          orders/model/kinds/*, the one description of the kinds' tables;
  sql     over every folder of ROOT (tests/ folders aside, and testsupport/, bench/, fuzz/,
          which seed rows by design), a file that builds a window holding SQL text:
          a string literal that begins with select, insert, update, delete, with or execute
          (any case) in a file that reaches a Qt widget header, itself or through the
          project headers it includes at any depth (its own x.h for x.cpp among them).
          Statements live in the folder's stores and gatherings.

Known violations are listed in an exceptions file, one a line: "RULE FILE  # why" ("#" lines
and blank lines aside). A cycle is excused when every file in it is listed for "cycle". A listed
line that no longer matches anything fails too, so the list stays exactly what remains.

Usage: kq_layer_check.py ROOT EXCEPTIONS
"""
import os
import re
import sys

from kq_tree import production_sources

FOLDERS = ("orders", "printing", "mail")
TABLES = ("CapPed", "ImpPed", "PerMul", "PerMulFin", "PERMULNF", "CONTPED",
          "OrcCap", "OrcCor", "OrcPerMul", "OrcPerMulFin", "PedCom", "SitPed", "NfPed")
TABLE_RE = re.compile(r"\b(" + "|".join(TABLES) + r")\b", re.IGNORECASE)
KIND_FILES = re.compile(r"^orders/model/(sales_document_kind|kinds/\w+)\.(h|cpp)$")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
ORDER_RANKS = {"model": 0, "calc": 1, "store": 2, "service": 3, "windows": 4, "lookups": 4}
REGISTRATION_RANK = 5
# What printing/ and mail/ may take from orders/.
OUTSIDE_MAY_USE = {"model", "calc", "service"}
RULES = ("cycle", "upward", "table", "sql")


def sources(root):
    """The tree's .h and .cpp files of the three folders, as paths relative to ROOT."""
    out = []
    for top in FOLDERS:
        base = os.path.join(root, top)
        for d, dirs, files in os.walk(base):
            dirs[:] = sorted(x for x in dirs if x != "tests")
            for f in sorted(files):
                if f.endswith((".h", ".cpp")):
                    out.append(os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/"))
    return out


def raw_prefix(text, i):
    """Whether the R at i opens a raw string: it ends no identifier but an encoding prefix."""
    k = i
    while k > 0 and (text[k - 1].isalnum() or text[k - 1] == "_"):
        k -= 1
    return text[k:i] in ("", "u8", "u", "U", "L")


def strip_comments_keep_strings(text):
    """The text with comments blanked out and the contents of each string literal returned."""
    code, literals = [], []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif text.startswith('R"', i) and raw_prefix(text, i):
            m = re.match(r'R"([^()\\ ]{0,16})\(', text[i:])
            if not m:
                code.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j
            literals.append(text[i + m.end():j])
            i = j + len(end)
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                literals.append(text[i + 1:j])
            i = j + 1
        else:
            code.append(c)
            i += 1
    return "".join(code), literals


def place(path):
    """(folder, layer) of a path: ("orders", "store"), ("orders", None) for orders/x.h,
    ("printing", None), or (None, None) outside the three folders."""
    parts = path.split("/")
    if parts[0] not in FOLDERS:
        return None, None
    if parts[0] == "orders":
        if len(parts) > 2 and parts[1] in ORDER_RANKS:
            return "orders", parts[1]
        return "orders", None
    return parts[0], None


def upward(src, dst):
    """Why the include src -> dst points up the layers, or None."""
    sf, sl = place(src)
    df, dl = place(dst)
    if df is None:
        return None
    if sf == "orders":
        if df != "orders":
            return "orders/ includes %s/" % df
        srank = ORDER_RANKS.get(sl, REGISTRATION_RANK)
        drank = ORDER_RANKS.get(dl, REGISTRATION_RANK)
        if drank > srank:
            return "%s includes %s" % (sl or "the registration", dl or "the registration")
        return None
    if df == "orders":
        if dl not in OUTSIDE_MAY_USE:
            return "%s/ includes orders/%s" % (sf, dl or "'s registration")
        return None
    if sf == "printing" and df == "mail":
        return "printing/ includes mail/"
    return None


def cycles(graph):
    """The strongly connected groups of more than one file (or a file that includes itself)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        # iterative Tarjan: the trees are too deep for recursion
        work = [(v, iter(sorted(graph.get(v, ()))))]
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        while work:
            node, it = work[-1]
            advanced = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(graph.get(w, ())))))
                    advanced = True
                    break
                if w in on:
                    low[node] = min(low[node], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    group.append(w)
                    if w == node:
                        break
                if len(group) > 1 or node in graph.get(node, ()):
                    out.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def read_exceptions(path):
    """{(rule, file): line number} from the exceptions file."""
    out = {}
    problems = []
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            parts = text.split()
            if len(parts) != 2 or parts[0] not in RULES:
                problems.append("%s:%d: expected \"RULE FILE  # why\", RULE one of %s"
                                % (path, no, ", ".join(RULES)))
                continue
            if "#" not in line:
                problems.append("%s:%d: %s %s gives no reason" % (path, no, parts[0], parts[1]))
            out[(parts[0], parts[1])] = no
    return out, problems


def check(root, exceptions_path):
    """The list of failures (empty when the tree passes)."""
    excused, failures = read_exceptions(exceptions_path)
    used = set()
    files = sources(root)
    known = set(files)
    graph = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        _, literals = strip_comments_keep_strings(text)
        # includes are read from the text without comments; their paths are literals there
        for inc in INCLUDE_RE.findall(text_without_comments(text)):
            if place(inc)[0] is None:
                continue
            graph.setdefault(path, set()).add(inc)
            why = upward(path, inc)
            if why:
                if ("upward", path) in excused:
                    used.add(("upward", path))
                else:
                    failures.append("upward: %s includes %s (%s)" % (path, inc, why))
        if not KIND_FILES.match(path):
            named = sorted({m.group(1) for lit in literals for m in TABLE_RE.finditer(lit)}, key=str.lower)
            if named:
                if ("table", path) in excused:
                    used.add(("table", path))
                else:
                    failures.append("table: %s names %s in a string; take it from the SalesDocumentKind"
                                    % (path, ", ".join(named)))
    files_graph = {k: {d for d in v if d in known} for k, v in graph.items()}
    file_groups = cycles(files_graph)
    for group in file_groups:
        if all(("cycle", g) in excused for g in group):
            used.update(("cycle", g) for g in group)
        else:
            failures.append("cycle: " + " -> ".join(group) + " include each other")
    # the same over units, for the circles only their sources close
    units = {}
    for k, v in files_graph.items():
        for d in v:
            if unit(k) != unit(d):
                units.setdefault(unit(k), set()).add(unit(d))
    seen = [frozenset(unit(f) for f in g) for g in file_groups]
    for group in cycles(units):
        if frozenset(group) in seen:
            continue
        if all(("cycle", g) in excused for g in group):
            used.update(("cycle", g) for g in group)
        else:
            failures.append("cycle: the units " + " -> ".join(group) + " include each other through their sources")
    failures.extend(sql_in_windows(root, excused, used))
    for key, no in sorted(excused.items(), key=lambda kv: kv[1]):
        if key not in used:
            failures.append("%s:%d: %s %s no longer happens: remove the line" % (exceptions_path, no, key[0], key[1]))
    return failures


def unit(path):
    """A header and its source as one unit: the path without its ending."""
    return path.rsplit(".", 1)[0]


def text_without_comments(text):
    """The text with comments blanked (string literals kept), for reading the includes."""
    out = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            # the lines inside stay lines, so "#include" keeps its place at a line start
            out.append("\n" * text.count("\n", i, n if j < 0 else j))
            i = n if j < 0 else j + 2
        elif text[i] == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


# The "sql" rule: no statement in a file that builds a window.
SQL_SKIP = {"testsupport", "bench", "fuzz", "cmake", "scripts", "tests"}
SQL_RE = re.compile(r"^\s*(select|insert|update|delete|with|execute)\s", re.IGNORECASE)
SYSTEM_INCLUDE_RE = re.compile(r"^\s*#\s*include\s*<([^>]+)>", re.MULTILINE)
# The QtWidgets module's class headers (and the chart view, a widget of Qt Charts).
WIDGET_HEADERS = set("""
QAbstractButton QAbstractGraphicsShapeItem QAbstractItemDelegate QAbstractItemView QAbstractScrollArea
QAbstractSlider QAbstractSpinBox QAccessibleWidget QApplication QBoxLayout QButtonGroup QCalendarWidget
QCheckBox QColorDialog QColormap QColumnView QComboBox QCommandLinkButton QCommonStyle QCompleter
QDataWidgetMapper QDateEdit QDateTimeEdit QDial QDialog QDialogButtonBox QDockWidget QDoubleSpinBox
QErrorMessage QFileDialog QFileIconProvider QFocusFrame QFontComboBox QFontDialog QFormLayout QFrame
QGesture QGestureEvent QGestureRecognizer QGraphicsView QGraphicsScene QGraphicsItem QGraphicsWidget
QGridLayout QGroupBox QHBoxLayout QHeaderView QInputDialog QItemDelegate QItemEditorFactory
QKeySequenceEdit QLCDNumber QLabel QLayout QLayoutItem QLineEdit QListView QListWidget QListWidgetItem
QMainWindow QMdiArea QMdiSubWindow QMenu QMenuBar QMessageBox QPlainTextEdit QProgressBar
QProgressDialog QProxyStyle QPushButton QRadioButton QRubberBand QScrollArea QScrollBar QScroller
QSizeGrip QSizePolicy QSlider QSpacerItem QSpinBox QSplashScreen QSplitter QStackedLayout
QStackedWidget QStatusBar QStyle QStyleFactory QStyleOption QStyleOptionButton QStyleOptionFrame
QStyleOptionViewItem QStylePainter QStyledItemDelegate QSwipeGesture QSystemTrayIcon QTabBar
QTabWidget QTableView QTableWidget QTableWidgetItem QTextBrowser QTextEdit QTimeEdit QToolBar QToolBox
QToolButton QToolTip QTreeView QTreeWidget QTreeWidgetItem QUndoView QVBoxLayout QWhatsThis QWidget
QWidgetAction QWizard QWizardPage QtWidgets QChartView
""".split())


def tree_sources(root):
    """Every .h and .cpp of ROOT's folders that the "sql" rule reads, relative to ROOT."""
    return production_sources(root, SQL_SKIP)


def is_widget_header(name):
    return name in WIDGET_HEADERS or name.startswith("QtWidgets/")


def reaching_widgets(files, includes, system):
    """{file: why} for each file that reaches a widget header, itself or through the project
    headers it includes at any depth; why names the header and the first file on the way."""
    direct = {p: sorted(s for s in system[p] if is_widget_header(s)) for p in files}
    included_by = {}
    for p in files:
        for inc in includes[p]:
            included_by.setdefault(inc, set()).add(p)
    # breadth first from the files that include one, against the include arrows: each file
    # is reached once, so every file costs one visit however deep or circular its includes
    why, frontier = {}, []
    for p in files:
        if direct[p]:
            why[p] = direct[p][0]
            frontier.append(p)
    while frontier:
        nxt = []
        for p in frontier:
            for q in sorted(included_by.get(p, ())):
                if q not in why:
                    first = why[p].split(" through ")[0]
                    why[q] = "%s through %s" % (first, p)
                    nxt.append(q)
        frontier = nxt
    return why


def sql_in_windows(root, excused, used):
    """The "sql" failures; marks the excused ones in `used`."""
    files = tree_sources(root)
    includes, system, literals = {}, {}, {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        bare = text_without_comments(text)
        includes[path] = set(INCLUDE_RE.findall(bare))
        system[path] = set(SYSTEM_INCLUDE_RE.findall(bare))
        literals[path] = strip_comments_keep_strings(text)[1]
    windows = reaching_widgets(files, includes, system)
    failures = []
    for path in files:
        why = windows.get(path)
        if why is None:
            continue
        statements = [lit for lit in literals[path] if SQL_RE.match(lit)]
        if not statements:
            continue
        if ("sql", path) in excused:
            used.add(("sql", path))
            continue
        first = " ".join(statements[0].split())
        failures.append("sql: %s builds a window (%s) and holds %d statement(s), first \"%s\"; "
                        "move them into a store of its folder"
                        % (path, why, len(statements), first[:60]))
    return failures


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    failures = check(argv[1], argv[2])
    for f in failures:
        sys.stderr.write(f + "\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

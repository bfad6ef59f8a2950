#!/usr/bin/env python3
"""The layer, circle and table-name check of orders/, printing/ and mail/, on small trees."""
import os
import unittest

from check_tree import run_check

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kq_layer_check.py")

# A tree that keeps every rule, with what the check must not mistake for a violation.
CLEAN = {
    "orders/model/sales_document_kind.h": "#pragma once\nstruct SalesDocumentKind {};\n",
    "orders/model/sales_document_kind.cpp": '#include "orders/model/sales_document_kind.h"\n'
                                            'const char* t[] = {"CapPed", "ImpPed", "OrcCap"};\n',
    "orders/model/kinds/quote.cpp": '#include "orders/model/sales_document_kind.h"\n'
                                    'const char* t[] = {"OrcCap", "OrcCor", "OrcPerMul"};\n',
    "orders/calc/arith.h": '#pragma once\n#include "orders/model/sales_document_kind.h"\n',
    "orders/store/header_store.h": '#pragma once\n#include "orders/calc/arith.h"\n',
    "orders/store/header_store.cpp": '#include "orders/store/header_store.h"\n'
                                     '// reads CapPed through the kind\n'
                                     'QString sql = QStringLiteral("select * from %1").arg(kind.headerTable);\n'
                                     'QString q = QStringLiteral("QCapPed"); QString r = "CapPedido";\n'
                                     "char c = '\"'; /* \"CapPed\" in a comment */\n",
    "orders/service/outputs.h": '#pragma once\n#include "orders/store/header_store.h"\n',
    "orders/windows/window.h": '#pragma once\n#include "orders/service/outputs.h"\n'
                               '#include "orders/lookups/list.h"\n',
    "orders/lookups/list.h": '#pragma once\n#include "orders/service/outputs.h"\n',
    "orders/orders.cpp": '#include "orders/windows/window.h"\n',
    "orders/tests/test_window.cpp": '#include "orders/windows/window.h"\n#include "printing/printer.h"\n'
                                    'const char* seed = "insert into CAPPED (PEDIDO) values (1)";\n',
    "printing/printer.h": '#pragma once\n#include "orders/service/outputs.h"\n#include "orders/calc/arith.h"\n'
                          '#include <QString>\n#include "platform/report/report.h"\n',
    "mail/sender.cpp": '#include "printing/printer.h"\n#include "orders/model/sales_document_kind.h"\n',
    # a window beside its store: the statements in the store, captions in the window
    "ui/styled.h": "#pragma once\n#include <QDialog>\n",
    "ui/plain.h": "#pragma once\n#include <QString>\n",
    "registries/towns_store.cpp": '#include "registries/towns_store.h"\n#include "ui/plain.h"\n'
                                  'auto s = QStringLiteral("select * from CIDADE where NOME = :N");\n',
    "registries/towns_018.h": '#pragma once\n#include "ui/styled.h"\n',
    "registries/towns_018.cpp": '#include "registries/towns_018.h"\n#include <QLineEdit>\n'
                                '// select * from CIDADE\nauto t = tr("Selecione a cidade"); auto u = "Update"; auto x = "Deleted";\n'
                                'auto w = "Withdrawn"; auto v = "CIDADE where select";\n',
    "registries/tests/test_towns.cpp": '#include <QLineEdit>\nauto s = "insert into CIDADE (CODIGO) values (1)";\n',
    # a report's gathering apart from its window
    "reports/frame/report_gathering.cpp": '#include <QString>\nauto s = "select count(*) from CAPPED";\n',
    # a definition's header that its window's header includes: the widgets are the window's
    "reports/orders/sent_gathering.h": "#pragma once\n#include <QString>\n",
    "reports/orders/sent_gathering.cpp": '#include "reports/orders/sent_gathering.h"\nauto s = "select * from CAPPED";\n',
    "reports/orders/sent.h": '#pragma once\n#include "reports/orders/sent_gathering.h"\n#include "ui/styled.h"\n',
}

EMPTY = "# nothing known\n"


def run(changes=None, exceptions=EMPTY, drop=()):
    """Writes CLEAN with `changes` (path -> text) over it, runs the check, returns (code, lines)."""
    files = dict(CLEAN)
    files.update(changes or {})
    for d in drop:
        files.pop(d)
    return run_check(CHECK, files, exceptions, "exceptions.txt")


class CleanTree(unittest.TestCase):
    def test_passes(self):
        code, lines = run()
        self.assertEqual((code, lines), (0, []))


class Cycles(unittest.TestCase):
    CASES = [
        ("two headers", {"orders/service/a.h": '#include "orders/service/b.h"\n',
                         "orders/service/b.h": '#include "orders/service/a.h"\n'},
         ["orders/service/a.h", "orders/service/b.h"]),
        ("three files through a source", {"mail/x.h": '#include "mail/y.h"\n', "mail/y.h": '#include "mail/z.cpp"\n',
                                          "mail/z.cpp": '#include "mail/x.h"\n'},
         ["mail/x.h", "mail/y.h", "mail/z.cpp"]),
        ("a file including itself", {"printing/self.h": '#include "printing/self.h"\n'}, ["printing/self.h"]),
        ("a window and its helper through their sources",
         {"orders/windows/w.h": "#pragma once\n", "orders/windows/w.cpp": '#include "orders/windows/w.h"\n#include "orders/windows/link.h"\n',
          "orders/windows/link.h": "#pragma once\n", "orders/windows/link.cpp": '#include "orders/windows/link.h"\n#include "orders/windows/w.h"\n'},
         ["orders/windows/w ", "orders/windows/link "]),
    ]

    def test_found(self):
        for name, files, members in self.CASES:
            with self.subTest(name):
                code, lines = run(files)
                self.assertEqual(code, 1)
                cycle = [l for l in lines if l.startswith("cycle: ")]
                self.assertEqual(len(cycle), 1, lines)
                for m in members:
                    self.assertIn(m, cycle[0])

    def test_excused_only_whole(self):
        files = self.CASES[0][1]
        code, _ = run(files, "cycle orders/service/a.h  # x\ncycle orders/service/b.h  # x\n")
        self.assertEqual(code, 0)
        code, lines = run(files, "cycle orders/service/a.h  # only one of the two\n")
        self.assertEqual(code, 1)
        self.assertTrue(any(l.startswith("cycle: ") for l in lines), lines)

    def test_commented_include_is_no_edge(self):
        code, lines = run({"orders/service/a.h": '#include "orders/service/b.h"\n',
                           "orders/service/b.h": '// #include "orders/service/a.h"\n/*\n#include "orders/service/a.h"\n*/\n'})
        self.assertEqual((code, lines), (0, []))


class Upward(unittest.TestCase):
    # (who, file, included)
    CASES = [
        ("store on service", "orders/store/s.cpp", "orders/service/outputs.h"),
        ("model on calc", "orders/model/m.h", "orders/calc/arith.h"),
        ("service on windows", "orders/service/x.cpp", "orders/windows/window.h"),
        ("lookups on the registration", "orders/lookups/l.cpp", "orders/orders.h"),
        ("orders on printing", "orders/service/y.cpp", "printing/printer.h"),
        ("orders on mail", "orders/windows/w.cpp", "mail/sender.h"),
        ("printing on a store", "printing/p.cpp", "orders/store/header_store.h"),
        ("printing on a window", "printing/q.cpp", "orders/windows/window.h"),
        ("printing on the registration", "printing/r.cpp", "orders/orders.h"),
        ("printing on mail", "printing/s.cpp", "mail/sender.h"),
        ("mail on a look-up", "mail/m.cpp", "orders/lookups/list.h"),
        ("mail on a store", "mail/n.cpp", "orders/store/header_store.h"),
    ]

    def test_found(self):
        for name, path, inc in self.CASES:
            with self.subTest(name):
                code, lines = run({path: '#include "%s"\n' % inc})
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith("upward: %s includes %s" % (path, inc)), lines)

    def test_excused(self):
        code, lines = run({"mail/m.cpp": '#include "orders/lookups/list.h"\n'}, "upward mail/m.cpp  # known\n")
        self.assertEqual((code, lines), (0, []))


class Tables(unittest.TestCase):
    CASES = [
        ("plain", 'auto s = QStringLiteral("select * from CapPed where PEDIDO = 1");', "CapPed"),
        ("upper case", 'auto s = "update CAPPED set BORDERO = 2";', "CAPPED"),
        ("lower case, quote table", 'auto s = "delete from orcpermulfin";', "orcpermulfin"),
        ("after a join", 'auto s = "from CLIENTE c join ImpPed i on 1 = 1";', "ImpPed"),
        ("raw string", 'auto s = R"(select PERCENTUAL from PERMULNF)";', "PERMULNF"),
        ("raw string with a delimiter and a prefix", 'auto s = u8R"x(a ")" from OrcCor)x";', "OrcCor"),
        ("second of two literals", 'auto s = "select 1 " "from CONTPED";', "CONTPED"),
        ("after an escaped quote", 'auto s = "a \\" b PerMul";', "PerMul"),
        ("complement", 'auto s = "update PedCom set VALTOTPED = 1";', "PedCom"),
        ("situation, upper case", 'auto s = "select SITCLI from SITPED";', "SITPED"),
        ("invoices", 'auto s = "delete from NfPed where PEDIDO = 1";', "NfPed"),
    ]

    def test_found(self):
        for name, line, table in self.CASES:
            with self.subTest(name):
                code, lines = run({"mail/q.cpp": line + "\n"})
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith("table: mail/q.cpp names " + table), lines)

    def test_kinds_folder_only(self):
        # beside the kinds' files, or below their folder, a table name is what it is anywhere
        for path in ("orders/model/kinds_list.cpp", "orders/model/kinds/more/x.cpp", "orders/model/entry.h"):
            with self.subTest(path):
                code, lines = run({path: 'auto s = "from OrcCap";\n'})
                self.assertEqual(code, 1)
                self.assertTrue(lines[0].startswith("table: %s names OrcCap" % path), lines)

    def test_only_in_strings_outside_the_kind(self):
        code, lines = run({"orders/store/k.cpp": "int CapPed = 0; // CapPed\nauto x = QCapPed;\n"})
        self.assertEqual((code, lines), (0, []))

    def test_excused(self):
        code, lines = run({"mail/q.cpp": 'auto s = "from CapPed";\n'}, "table mail/q.cpp  # known\n")
        self.assertEqual((code, lines), (0, []))


class StatementsInWindows(unittest.TestCase):
    # (why, files): each tree fails once, naming its window file
    CASES = [
        ("a window with a select", {"app/w.cpp": '#include <QWidget>\nauto s = QStringLiteral("select * from USUARIO");\n'}),
        ("an update in any case", {"mail/w.cpp": '#include <QPushButton>\nauto s = "  UPDATE EMAIL set LIDO = 1";\n'}),
        ("an insert in a raw string", {"tools/w.cpp": '#include <QTableView>\nauto s = R"(insert into X (A) values (:A))";\n'}),
        ("a delete in a header", {"finance/w.h": '#include <QDialog>\nconst char* s = "delete from CONPAG";\n'}),
        ("a with, through the file's own header",
         {"finance/v.h": '#pragma once\n#include <QFrame>\n',
          "finance/v.cpp": '#include "finance/v.h"\nauto s = "with t as (select 1 from RDB$DATABASE) select * from t";\n'}),
        ("an execute, through a ui/ window header",
         {"exchange/w.cpp": '#include "ui/styled.h"\nauto s = "execute procedure P";\n'}),
        ("through a ui/ header that includes a window header",
         {"ui/frame.h": '#pragma once\n#include "ui/styled.h"\n',
          "orders/lookups/x.cpp": '#include "ui/frame.h"\nauto s = "select 1 from RDB$DATABASE";\n'}),
        ("a widgets module include", {"bonus/w.cpp": '#include <QtWidgets/QLabel>\nauto s = "select 1";\n'}),
        ("a report window", {"reports/general/r.cpp": '#include <QCheckBox>\nauto s = "select * from CAPPED";\n'}),
        ("a definition under its window header, which takes the frame's",
         {"reports/frame/frame.h": '#pragma once\n#include <QDialog>\n',
          "reports/sales/sales.h": '#pragma once\n#include "reports/frame/frame.h"\n',
          "reports/sales/sales.cpp": '#include "reports/sales/sales.h"\nauto s = "select * from CAPPED";\n'}),
        ("through headers that include each other",
         {"tools/a.h": '#pragma once\n#include "tools/b.h"\n', "tools/b.h": '#pragma once\n#include "tools/a.h"\n#include <QWidget>\n',
          "tools/c.cpp": '#include "tools/a.h"\nauto s = "delete from IMPLAQ";\n'}),
    ]

    def test_found(self):
        for name, files in self.CASES:
            with self.subTest(name):
                code, lines = run(files)
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                window = [p for p in files if p.endswith(".cpp")] or list(files)
                self.assertTrue(lines[0].startswith("sql: %s builds a window" % window[-1]), lines)

    def test_excused(self):
        files = self.CASES[0][1]
        code, lines = run(files, "sql app/w.cpp  # known\n")
        self.assertEqual((code, lines), (0, []))


class Exceptions(unittest.TestCase):
    def test_stale_line_fails(self):
        code, lines = run(exceptions="# known\ntable mail/sender.cpp  # mended since\n")
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 1, lines)
        self.assertIn(":2: table mail/sender.cpp no longer happens", lines[0])

    def test_line_without_reason_fails(self):
        code, lines = run({"mail/q.cpp": 'auto s = "from CapPed";\n'}, "table mail/q.cpp\n")
        self.assertEqual(code, 1)
        self.assertTrue(any("gives no reason" in l for l in lines), lines)

    def test_unknown_rule_fails(self):
        code, lines = run(exceptions="tables mail/sender.cpp  # typo\n")
        self.assertEqual(code, 1)
        self.assertTrue(any("RULE one of" in l for l in lines), lines)


if __name__ == "__main__":
    unittest.main()

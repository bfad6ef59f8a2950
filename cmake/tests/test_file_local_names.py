#!/usr/bin/env python3
"""The check of names declared at file level in test files compiled in batches."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kq_file_local_names.py")


def run(files, headers=None):
    """Writes the files (name -> text) to a temporary folder and runs the check on them."""
    with tempfile.TemporaryDirectory() as d:
        paths = []
        for name, text in files.items():
            with open(os.path.join(d, name), "w") as f:
                f.write(text)
            paths.append(os.path.join(d, name))
        hpaths = []
        for name, text in (headers or {}).items():
            with open(os.path.join(d, name), "w") as f:
                f.write(text)
            hpaths.append(os.path.join(d, name))
        args = [sys.executable, CHECK, "lib_tests"] + paths
        if hpaths:
            args += ["--headers"] + hpaths
        r = subprocess.run(args, cwd=d, capture_output=True, text=True)
        return r.returncode, r.stderr


class Clashes(unittest.TestCase):
    # (what, first file, second file, name the message must show)
    CLASHES = [
        ("anonymous-namespace function", "namespace {\nvoid seed(TestDb& db)\n{\n}\n}\n",
         "namespace {\nvoid seed(TestDb& db) { db.run(); }\n}\n", "seed"),
        ("static function", "static int count(int a) { return a; }\n",
         "static int count(int b) { return b + 1; }\n", "count"),
        ("default argument makes the call ambiguous",
         "namespace {\nvoid seed(TestDb& db, bool a = false, bool b = false) {}\n}\n",
         "namespace {\nvoid seed(TestDb& db) {}\n}\n", "seed"),
        ("overload that would take the other file's calls",
         "namespace {\nvoid seedOrder(TestDb& db, int order = 77) {}\n}\n",
         "namespace {\nvoid seedOrder(TestDb& db, double value) {}\n}\n", "seedOrder"),
        ("constant", "const int kOrder = 77;\n", "namespace {\nconst int kOrder = 12;\n}\n",
         "kOrder"),
        ("constant built with arguments", "const QDate kToday(2026, 3, 4);\n",
         "const QDate kToday(2025, 1, 1);\n", "kToday"),
        ("struct", "struct Row {\n    int a;\n};\n", "namespace {\nstruct Row { QString b; };\n}\n",
         "Row"),
        ("enumerator of an unscoped enum", "enum Mode { Quick, Full };\n",
         "enum Other { Slow, Full = 3 };\n", "Full"),
        ("alias of another type", "using Kind = A::Kind;\n", "using Kind = B::Kind;\n", "Kind"),
        ("macro", "#define ROWS 3\n", "#define ROWS 4\n", "ROWS"),
        ("test class", "class SalesTest : public QObject {\n    Q_OBJECT\n};\n",
         "class SalesTest : public QObject {\n    Q_OBJECT\n};\n", "SalesTest"),
        ("lambda constant", "const auto pick = [](int a) { return a; };\n",
         "namespace {\nint pick(int a) { return a; }\n}\n", "pick"),
        ("after a class and its member functions",
         "class ATest : public QObject {\n    Q_OBJECT\nprivate slots:\n    void a();\n};\n"
         "void ATest::a()\n{\n    QVERIFY(true);\n}\n\nnamespace {\nbool showActive(QWidget& w) { return w.isVisible(); }\n}\n",
         "bool showActive(QWidget& w)\n{\n    return true;\n}\n", "showActive"),
    ]

    def test_clashes(self):
        for what, a, b, name in self.CLASHES:
            with self.subTest(what):
                code, err = run({"test_a.cpp": a, "test_b.cpp": b})
                self.assertEqual(code, 1, err)
                self.assertIn(name, err)
                self.assertIn("test_a.cpp", err)
                self.assertIn("test_b.cpp", err)
                self.assertIn("lib_tests", err)

    def test_header_and_using_directive(self):
        header = {"cases.h": "#pragma once\nnamespace cases {\ninline bool showActive(QWidget& w) { return true; }\n}\n",
                  "fixture.h": "#pragma once\ninline bool showActive(QWidget& w) { return false; }\n"}
        code, err = run({"test_a.cpp": '#include "cases.h"\nusing namespace cases;\n',
                         "test_b.cpp": '#include "fixture.h"\n'}, header)
        self.assertEqual(code, 1, err)
        self.assertIn("cases::showActive", err)
        self.assertIn("fixture.h, included by", err)
        code, err = run({"test_a.cpp": '#include "cases.h"\nusing namespace cases;\n',
                         "test_b.cpp": "static bool showActive(QWidget& w) { return false; }\n"},
                        header)
        self.assertEqual(code, 1, err)
        code, err = run({"test_a.cpp": "using report::fixture;\n",
                         "test_b.cpp": "QString fixture(const QString& name) { return name; }\n"})
        self.assertEqual(code, 1, err)
        self.assertIn("report::fixture", err)


class NoClashes(unittest.TestCase):
    ALLOWED = [
        ("member functions of different classes", "void ATest::init()\n{\n}\n",
         "void BTest::init()\n{\n}\n"),
        ("names inside functions and classes",
         "void ATest::a()\n{\n    const int kRows = 3;\n    struct Row { int a; };\n}\n",
         "class BTest {\n    int kRows = 4;\n    struct Row { int b; };\n};\n"),
        ("the same alias", "using Answer = Messages::Answer;\n", "using Answer = Messages::Answer;\n"),
        ("forward declarations", "class QTableView;\nstruct Row;\n", "class QTableView;\nstruct Row;\n"),
        ("specialisations for different types",
         "namespace QTest {\ntemplate <> char* toString(const Money& m) { return nullptr; }\n}\n",
         "namespace QTest {\ntemplate <> char* toString(const Status& s) { return nullptr; }\n}\n"),
        ("names in strings and comments", 'const char* kA = "int kRows = 1;"; // static int count(int);\n',
         "/* static int kA2; */\nstatic int count(int a) { return a; }\nconst char* kB = R\"(kA)\";\n"),
        ("the same registration macro and metatype of different types",
         'Q_DECLARE_METATYPE(A::Kind)\nKQ_REGISTER_TEST(ATest, "test_a");\n',
         'Q_DECLARE_METATYPE(B::Kind)\nKQ_REGISTER_TEST(BTest, "test_b");\n'),
        ("using-directive of the same namespace", "using namespace cases;\n", "using namespace cases;\n"),
    ]

    def test_allowed(self):
        for what, a, b in self.ALLOWED:
            with self.subTest(what):
                code, err = run({"test_a.cpp": a, "test_b.cpp": b})
                self.assertEqual(code, 0, err)

    def test_one_header_for_many_files(self):
        header = {"fixture.h": "#pragma once\ninline bool showActive(QWidget& w) { return false; }\n"}
        code, err = run({"test_a.cpp": '#include "fixture.h"\n', "test_b.cpp": '#include "fixture.h"\n'},
                        header)
        self.assertEqual(code, 0, err)


class Batches(unittest.TestCase):
    """The batches the build makes: clashing files apart, every file once, at most SIZE each."""

    def assign(self, size, files):
        with tempfile.TemporaryDirectory() as d:
            paths = []
            for name, text in files.items():
                with open(os.path.join(d, name), "w") as f:
                    f.write(text)
                paths.append(os.path.join(d, name))
            r = subprocess.run([sys.executable, CHECK, "--assign", str(size)] + paths, cwd=d,
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            return [[os.path.basename(p) for p in line.split(",")] for line in r.stdout.split()]

    def test_clashing_files_apart(self):
        seed = "namespace {\nvoid seed(TestDb& db) {}\n}\n"
        files = {"test_a.cpp": seed, "test_b.cpp": seed, "test_c.cpp": seed,
                 "test_d.cpp": "namespace {\nint d() { return 1; }\n}\n",
                 "test_e.cpp": "namespace {\nint e() { return 2; }\n}\n"}
        for size, most in ((16, 3), (2, 3), (1, 5)):
            batches = self.assign(size, files)
            self.assertEqual(sorted(f for b in batches for f in b), sorted(files))
            self.assertTrue(all(len(b) <= size for b in batches), batches)
            self.assertEqual(len(batches), most, batches)
            for b in batches:
                self.assertLessEqual(sum(1 for f in b if f in ("test_a.cpp", "test_b.cpp", "test_c.cpp")), 1, b)


if __name__ == "__main__":
    unittest.main()

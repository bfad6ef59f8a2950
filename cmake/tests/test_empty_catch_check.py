#!/usr/bin/env python3
"""The empty-catch check on small trees: it fails on a catch that drops a failure unsaid and
passes a catch that says it, returns it, or reads through a named best-effort helper."""
import os
import unittest

from check_tree import run_check

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kq_empty_catch_check.py")

# Catches the check must not take for empty, and text that only looks like one.
CLEAN = {
    "data/store.cpp": 'int a() { try { run(); } catch (const DbError& e) { return outcome(e); } }\n'
                      'auto s = "catch (...) {}"; auto r = R"(catch (X&) { })";\n'
                      "// catch (...) {}\n/* catch (const DbError&) {} */\n"
                      "int big = 1'000'000; char q = '{';\n",
    "registries/towns.cpp": 'void w() {\n    try {\n        save();\n    } catch (const DbError& e) {\n'
                            '        ShowMessageForm(e.logged());\n    }\n}\n'
                            'void f() { bestEffort("the count beside the list", [&] { count(); }); }\n',
    "fuzz/fuzz_x.cpp": 'int t() { try { parse(); } catch (const ParseError&) { return refused(); } return 0; }\n',
    # what drives the program, not the program: never read
    "registries/tests/test_towns.cpp": "void t() { try { x(); } catch (...) {} }\n",
    "testsupport/db.cpp": "void t() { try { x(); } catch (...) {} }\n",
    "bench/b.cpp": "void t() { try { x(); } catch (...) {} }\n",
    "build-asan/gen.cpp": "void t() { try { x(); } catch (...) {} }\n",
}

EMPTY = "# nothing left\n"


def run(changes=None, exclusions=EMPTY):
    """Writes CLEAN with `changes` over it, runs the check, returns (code, lines)."""
    files = dict(CLEAN)
    files.update(changes or {})
    return run_check(CHECK, files, exclusions, "exclusions.txt")


class EmptyCatches(unittest.TestCase):
    def test_clean_tree_passes(self):
        self.assertEqual(run(), (0, []))

    # (why, file, text, line of the catch)
    CASES = [
        ("braces side by side", "app/a.cpp", "void f() { try { g(); } catch (const DbError&) {} }\n", 1),
        ("only blanks over lines", "mail/m.cpp", "void f() {\n  try {\n    g();\n  } catch (...) {\n\n  }\n}\n", 4),
        ("only a comment", "finance/f.cpp",
         "void f() {\n  try { g(); }\n  catch (const DbError&) {\n    // harmless\n  }\n}\n", 3),
        ("only a block comment and a null statement", "orders/store/s.h",
         "inline void f() { try { g(); } catch (const std::exception&) { /* later */ ; } }\n", 1),
        ("a fuzz harness dropping the refusal", "fuzz/fuzz_y.cpp",
         "int t() { try { parse(); } catch (const ParseError&) { } return 0; }\n", 1),
        ("the second catch of two", "ui/u.cpp",
         "void f() { try { g(); } catch (const A& e) { say(e); } catch (const B&) {} }\n", 1),
    ]

    def test_found(self):
        for why, path, text, line in self.CASES:
            with self.subTest(why):
                code, lines = run({path: text})
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith("%s:%d: an empty catch" % (path, line)), lines)


class Exclusions(unittest.TestCase):
    TEXT = {"reports/r.cpp": "void f() { try { g(); } catch (...) {} }\n"}

    def test_listed_file_passes(self):
        self.assertEqual(run(self.TEXT, "reports/r.cpp  # left for the reports\n"), (0, []))

    def test_stale_line_fails(self):
        code, lines = run(exclusions="# left\napp/a.cpp  # mended since\n")
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 1, lines)
        self.assertIn(":2: app/a.cpp has no empty catch left", lines[0])

    def test_line_without_reason_fails(self):
        code, lines = run(self.TEXT, "reports/r.cpp\n")
        self.assertEqual(code, 1)
        self.assertTrue(any("gives no reason" in l for l in lines), lines)


if __name__ == "__main__":
    unittest.main()

// Read first by every test translation unit (a batch of test files, or a file compiled on its
// own): the Qt modules the tests use, as the precompiled header gave them before.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
#include <QtTest>

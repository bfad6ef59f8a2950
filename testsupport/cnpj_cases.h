#pragma once
// The CNPJ texts of platform/tests/fixtures/cnpj/cnpj_cases.txt with the verdict a separate
// computation of the revenue service's rule gave them (make_cnpj_cases.py beside it).
#include "testsupport/test_paths.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QTest>

namespace kqtest {
struct CnpjCase {
    QString text;
    bool valid = false;
    QString what;
};

// Every case of the file; empty when the file cannot be read (the caller fails on that).
inline QList<CnpjCase> cnpjCases()
{
    QList<CnpjCase> out;
    QFile f(sourcePath(QStringLiteral("platform/tests/fixtures/cnpj/cnpj_cases.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> cols = line.split('\t');
        if (cols.size() == 3)
            out.append({QString::fromUtf8(cols[0]), cols[1] == "1", QString::fromUtf8(cols[2])});
    }
    return out;
}

// One data row "text", "valid" per case of the file, under the columns of those names; a file
// that cannot be read fails the data function.
inline void addCnpjCaseRows()
{
    const QList<CnpjCase> cases = cnpjCases();
    QVERIFY2(cases.size() > 40, "platform/tests/fixtures/cnpj/cnpj_cases.txt not read");
    for (const CnpjCase& c : cases)
        QTest::newRow(qPrintable(c.what)) << c.text << c.valid;
}
}

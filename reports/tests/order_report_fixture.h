#pragma once
// What the order report tests share: the period they ask for, a definition's gathering with its
// rows in the print's order, the invoices they post and the text of the pages as a PDF.
#include "report_fixture.h"

#include "platform/tests/report_test_support.h"
#include "reports/frame/report_run.h"
#include "testsupport/pdf_text.h"

namespace reporttests {

// December 2025, both days included, asked in January 2026.
inline reports::ReportRequest decemberRequest()
{
    reports::ReportRequest q;
    q.fromText = QStringLiteral("01/12/2025");
    q.toText = QStringLiteral("31/12/2025");
    q.from = day(1, 12, 2025);
    q.to = day(31, 12, 2025);
    q.today = day(15, 1, 2026);
    return q;
}

// The gathering of the definition, its rows sorted as its layout prints them.
inline reports::ReportResult gatherSorted(TestDb& db, const reports::ReportDefinition& def, const reports::ReportRequest& q)
{
    reports::ReportRun r(db.dm(), q);
    reports::ReportResult out = reports::gather(def, r);
    out.rows.sortBy(def.layout(q, out).sortKeys);
    return out;
}

// A whole-number column in the table's order.
inline QList<int> numbersOf(const reports::ReportTable& t, const QString& field)
{
    QList<int> out;
    for (int i = 0; i < int(t.rows.size()); ++i)
        out << t.value(i, field).toInt();
    return out;
}

// An invoice posted against the order.
inline void insertInvoice(TestDb& db, const QString& nf, int pedido, double valor, const QDate& date, double qtd = 0)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI, QTDFAT)"
                           " values (1, :nf, :p, :v, :d, 0, :d, 10, :q)"),
            {{":nf", nf}, {":p", pedido}, {":v", valor}, {":d", date}, {":q", qtd}});
}

inline QDate isoDate(const char* text) { return QDate::fromString(QString::fromLatin1(text), Qt::ISODate); }

// The pages of the result (into *pages where given) as a PDF read back by pdftotext (layout
// kept), into *text.
inline void pdfText(TestDb& db, const reports::ReportDefinition& def, const reports::ReportRequest& q,
                    reports::ReportResult& r, const QString& name, QString* text, report::PreparedReport* pages = nullptr)
{
    const QString pdf = db.root() + u'/' + name + QStringLiteral(".pdf");
    report::PreparedReport made = reports::preparePages(def, q, r, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026));
    made.writePdf(pdf);
    if (pages)
        *pages = made;
    *text = kqtest::pdfText(pdf);
    QVERIFY2(!text->isEmpty(), "pdftotext is missing or failed");
}

} // namespace reporttests

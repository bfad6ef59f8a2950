#pragma once
// The outputs as the printing library gives them, for any kind: the PDF mode writes the PDF and
// the hand-off file that names it in the e-mail folder; every request kept.
#include "data/session.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs_base.h"
#include "orders/service/order_mail_handoff.h"
#include "platform/core/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace footertest {

inline QString inMailFolder(const QString& name) { return AppPaths::emailDir() + u'/' + name; }

inline void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class KindPrints : public DocumentOutputsBase {
public:
    struct Call {
        int mode;
        OutputRequest request;
        QString table; // the kind's header table
    };
    QString table;      // the kind printed (its header table); empty: every kind
    bool printsKind = true;
    QString prefix;     // the PDF's name: prefix, number, stamp
    QString stamp = QStringLiteral("_17122026_101010");
    QByteArray content = "%PDF-1.4 documento";
    QString failWith;         // not empty: the print is not done, for this reason
    QStringList handOffLines; // empty: the PDF's own name
    bool handOff = true;      // false: the print leaves no hand-off file
    bool names = true;        // false: the print names no PDF of its own either
    bool pdfWritten = true;   // false: the print reports a PDF it did not write
    QList<Call> calls;
    QList<int> modes;

    KindPrints(QString kindTable, QString pdfPrefix) : table(std::move(kindTable)), prefix(std::move(pdfPrefix)) {}
    QString pdfName(int number) const { return prefix + QString::number(number) + stamp + QStringLiteral(".pdf"); }

    bool prints(const SalesDocumentKind& k) const override { return printsKind && (table.isEmpty() || k.headerTable == table); }
    OutputOutcome print(const SalesDocumentKind& k, int mode, const OutputRequest& r) override
    {
        calls << Call{mode, r, k.headerTable};
        modes << mode;
        if (!failWith.isEmpty())
            return {false, QString(), failWith};
        if (mode != 9)
            return {true, QString(), QString()};
        const QString pdf = inMailFolder(pdfName(r.number));
        if (pdfWritten)
            writeFileBytes(pdf, content);
        const QString base = QFileInfo(pdf).completeBaseName();
        const QStringList lines = handOffLines.isEmpty() ? QStringList{base} : handOffLines;
        if (handOff)
            writeFileBytes(inMailFolder(OrderMailHandOff::printHandOffName(session().CodUsu)), lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        return {true, names ? pdf : QString(), QString()};
    }
};

} // namespace footertest

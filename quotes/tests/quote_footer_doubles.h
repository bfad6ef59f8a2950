#pragma once
// The print the quote footer's tests work with: the outputs' PDF mode as the printing library
// does it.
#include "data/session.h"
#include "orders/service/document_outputs_base.h"
#include "orders/model/sales_document_kind.h"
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

// The outputs' PDF mode as the printing library does it: the PDF and the hand-off file that
// names it, in the e-mail folder.
class QuotePrints final : public DocumentOutputsBase {
public:
    QList<int> modes;
    QString failWith;
    QByteArray content = "%PDF-1.4 orcamento";
    QStringList handOffLines; // empty: the PDF's own name
    bool handOff = true;      // false: the print leaves no hand-off file
    bool names = true;        // false: the print names no PDF of its own either
    bool prints(const SalesDocumentKind& k) const override { return k.headerTable == u"OrcCap"; }
    OutputOutcome print(const SalesDocumentKind&, int mode, const OutputRequest& r) override
    {
        modes << mode;
        if (!failWith.isEmpty())
            return {false, QString(), failWith};
        if (mode != 9)
            return {true, QString(), QString()};
        const QString base = QStringLiteral("ORC%1_17122026_101010").arg(r.number);
        writeFileBytes(inMailFolder(base + QStringLiteral(".pdf")), content);
        const QStringList lines = handOffLines.isEmpty() ? QStringList{base} : handOffLines;
        if (handOff)
            writeFileBytes(inMailFolder(OrderMailHandOff::printHandOffName(session().CodUsu)), lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        return {true, names ? inMailFolder(base + QStringLiteral(".pdf")) : QString(), QString()};
    }
};

} // namespace footertest

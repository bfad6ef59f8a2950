// Every kind of sales document answers for itself: each runs through the code that works
// otherwise for some kinds and gets its own answer, never the order's by default.
#include "data/db_error.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_xml_copy.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QFileInfo>
#include <QtTest>

namespace {
const SalesDocumentKind& kindNamed(const QString& name)
{
    for (const SalesDocumentKind* k : SalesDocumentKind::all())
        if (k->noun.compare(name, Qt::CaseInsensitive) == 0)
            return *k;
    qFatal("no kind %s", qPrintable(name));
}
}

class SalesDocumentKindsTest : public QObject {
    Q_OBJECT
private slots:
    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("converted"); // a message built from its noun
        QTest::addColumn<QString>("copyFolder"); // below the XML copy folder; "-": no copy
        QTest::addColumn<QString>("lookupWindow");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("served");       // its windows work over it today
        QTest::newRow("order") << "PEDIDO" << "O PEDIDO 4 JÁ FOI TRANSFORMADO NO PEDIDO 9 - NADA FOI GRAVADO" << ""
                               << "TRepForDet003" << "Pedido não existe" << true;
        QTest::newRow("quote") << "ORÇAMENTO" << "O ORÇAMENTO 4 JÁ FOI TRANSFORMADO NO PEDIDO 9 - NADA FOI GRAVADO"
                               << "Orcamentos" << "" << "Orçamento não existe" << true;
        QTest::newRow("warranty") << "GARANTIA" << "A GARANTIA 4 JÁ FOI TRANSFORMADO NO PEDIDO 9 - NADA FOI GRAVADO"
                                  << "Garantias" << "TRepForDet069" << "Garantia não existe" << false;
        QTest::newRow("bonus") << "BONIFICAÇÃO" << "A BONIFICAÇÃO 4 JÁ FOI TRANSFORMADO NO PEDIDO 9 - NADA FOI GRAVADO"
                               << "-" << "TRepForDet087" << "Pedido não existe" << false;
    }

    // Its words, its look-up, its backup folder, and whether its windows are built yet: a kind
    // whose windows come later keeps their commands disabled.
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, converted);
        QFETCH(QString, copyFolder);
        QFETCH(QString, lookupWindow);
        QFETCH(QString, missing);
        QFETCH(bool, served);
        const SalesDocumentKind& k = kindNamed(kind);
        QCOMPARE(OrderCopier::convertedMessage(k, 4, 9), converted);
        QCOMPARE(k.entry.lookupWindow, lookupWindow);
        QCOMPARE(k.entry.missing, missing);
        using B = SalesDocumentKind::Block;
        for (B b : {B::Entry, B::ItemRules, B::ItemsWindow, B::Import, B::Calculation, B::Finish, B::Footer, B::Outputs,
                    B::Print})
            QCOMPARE(k.serves(b), served);
        QCOMPARE(k.entry.ready.items, served);
        QCOMPARE(k.entry.ready.footer, served);

        // its XML copy lands in its own folder, or the kind says it has none
        TestDb db;
        db.exec(k.headerDatabase, QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, VALORPEDIDO) values (4, 5, 10)")
                                       .arg(k.headerTable));
        const QString copyDir = QFileInfo(AppPaths::xmlBackupDir()).absoluteFilePath();
        if (copyFolder == u"-") {
            QVERIFY_THROWS_EXCEPTION(OrderXmlCopyError, SaveOrderXmlCopy(db.dm(), k, 4, QString()));
            QVERIFY(QDir(copyDir).entryList(QDir::Files).isEmpty());
            return;
        }
        const OrderXmlCopyFiles files = SaveOrderXmlCopy(db.dm(), k, 4, QString());
        QCOMPARE(QFileInfo(files.header).absolutePath(), copyFolder.isEmpty() ? copyDir : copyDir + u'/' + copyFolder);
    }
};

KQ_REGISTER_TEST(SalesDocumentKindsTest, "test_sales_document_kinds");
#include "test_sales_document_kinds.moc"

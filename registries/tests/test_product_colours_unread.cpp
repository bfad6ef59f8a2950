// A product opened for change while its colours cannot be read: said, and a save that leaves
// the (empty) colour memo alone keeps the stored colours instead of writing the empty list.
#include "registries/products/product_store.h"
#include "registries/products/products_032.h"
#include "product_window_fixture.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class ProductColoursUnreadTest : public ProductWindowTest {
    Q_OBJECT
protected:
    // The stored product and its one colour have to exist before the window looks the code up.
    void seedDb(TestDb& db) override
    {
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
        db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (1, 7, 'CAMISAS')"));
        ProductRecord p;
        p.company = 7;
        p.classCode = 1;
        p.factoryCode = QStringLiteral("ABC");
        // The form in which an empty collection is stored; the test leaves the collection field
        // empty to reach this product.
        p.collection = QStringLiteral("..");
        p.description = QStringLiteral("PRODUTO ABC");
        ProductStore(db.dm().db(DbId::Trans)).insert(p, {QStringLiteral("AZUL")});
    }

private slots:
    void unreadColoursSaidAndKept();
};

void ProductColoursUnreadTest::unreadColoursSaidAndKept()
{
    TRepForDet032 w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Company, class and collection come before the code, and Return confirms each and moves on.
    // The focus check after the loop shows that all three were accepted.
    for (auto [field, text] : {std::pair{w.CodigoRep, "7"}, std::pair{w.CodCla, "1"}, std::pair{w.Colecao, ""}}) {
        field->setFocus();
        QTest::keyClicks(field, QString::fromLatin1(text));
        QTest::keyClick(field, Qt::Key_Return);
    }
    QVERIFY(w.COD_DA_FABRICA->hasFocus());
    // Renaming the column makes reading the colours fail while the product itself can still be
    // read.
    db_->exec(DbId::Trans, QStringLiteral("alter table CORPRO alter column DESCRICAO to KQ_DESCRICAO"));
    rec_->clear();
    // Queued before the keys are typed, because the question comes up while Return is being
    // handled.
    rec_->queueAnswers({Messages::Answer::Yes}); // change the product found
    kqtest::LogCapture log;
    QTest::keyClicks(w.COD_DA_FABRICA, QStringLiteral("ABC"));
    QTest::keyClick(w.COD_DA_FABRICA, Qt::Key_Return);
    QCOMPARE(w.Cond, 1);
    QStringList said = rec_->texts();
    // The question is expected, so it is taken out; what remains must be the refusal about the
    // colours.
    said.removeAll(QStringLiteral("Registro Jé existe - Deseja Alterar?"));
    KQ_EXPECT_PORTUGUESE_REFUSAL(said, QStringLiteral("DESCRICAO"), log);
    QVERIFY(w.MemoCor->toPlainText().isEmpty());
    // The column is restored before saving. With it still renamed, a wrong write of the empty list
    // would fail too, and the test could not notice it.
    db_->exec(DbId::Trans, QStringLiteral("alter table CORPRO alter column KQ_DESCRICAO to DESCRICAO"));
    kqtest::pressAndRelease(w.Grava, {}, 50);
    // list() joins the descriptions of all rows, so plain AZUL means that the colour was neither
    // lost nor doubled.
    QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select list(DESCRICAO) from CORPRO")).toString(), QStringLiteral("AZUL"));
}

KQ_REGISTER_TEST(ProductColoursUnreadTest, "test_product_colours_unread");
#include "test_product_colours_unread.moc"

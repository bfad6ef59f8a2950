// The warranty window driven headless: a claim under a reserved number, its header stored whole
// with its first situation in one transaction and updated later, refusals that write nothing,
// the finish page's commission and the situation panel. (What every kind's window shares, the
// change of customer too: test_entry_window_kinds, test_entry_choice_lists,
// test_finish_page_kinds.)
#include "orders/store/order_in_use_marks.h"
#include "registries/option_string.h"
#include "ui/registry_store.h"
#include "testsupport/user_input.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "warranty/tests/warranty_fixture.h"
#include "orders/windows/document_footer_bar.h"
#include "warranty/warranty_situation_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace warrantyfix;

class TestWarrantyEntry067 : public QObject {
    Q_OBJECT

    // The number field left empty (a number reserved) and the header typed.
    static void typeNewHeader(TRepForDet067& w, const QString& seller = QStringLiteral("4"),
                              const QString& date = QStringLiteral("02032026"))
    {
        w.PedidoEnter();
        w.PedidoExit();
        ctl<QLineEdit>(w, "DataPedido")->setText(date);
        ctl<QLineEdit>(w, "CodigoFornecedor")->setText(QStringLiteral("1"));
        ctl<QLineEdit>(w, "CodigoVendedor")->setText(seller);
        ctl<QLineEdit>(w, "Comprador")->setText(QStringLiteral("ANA"));
        ctl<QLineEdit>(w, "OrdCom")->setText(QStringLiteral("OC7"));
        ctl<QLineEdit>(w, "Referencia")->setText(QStringLiteral("T1"));
    }

private slots:
    void init() { session() = Session{}; }
    void cleanup() { OrderInUseMarks::releaseAll(); }

    // The first save of a new claim: every column the insert writes, the company's counter once,
    // the register row kept; "GRAVA >> ITENS" alone stores the first situation. The next save
    // updates the header page's twelve columns, the claim marked open.
    void firstSaveAndUpdate_data()
    {
        QTest::addColumn<bool>("items");
        QTest::newRow("GRAVA >> ITENS") << true;
        QTest::newRow("GRAVA") << false;
    }
    void firstSaveAndUpdate()
    {
        QFETCH(bool, items);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        typeNewHeader(*w);
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("1"));
        ctl<QPushButton>(*w, items ? "GraCapItem" : "GraCap")->click();
        // stored; "GRAVA >> ITENS" goes on to the items page
        QCOMPARE(rec.texts(), QStringList{});
        QCOMPARE(w->findChild<QTabWidget*>()->currentIndex(), items ? 1 : 0);

        const QSqlRecord r = row(db, QStringLiteral("GARCAP"), 1);
        QVERIFY(!r.isEmpty());
        const QList<std::pair<const char*, QVariant>> expected = {
            {"PEDIDOREP", QStringLiteral("0")}, {"PEDIDOVENDEDOR", 0}, {"CODIGOVENDEDOR", 4}, {"CODIGOCLIENTE", 5},
            {"CODIGOFORNECEDOR", 1}, {"CODIGOTRANSPORTADORA", 0}, {"DATAPEDIDO", QDate(2026, 3, 2)},
            {"DATAENTREGA", QStringLiteral(".")}, {"COMPRADOR", QStringLiteral("ANA")}, {"FORMAPAGAMENTO", QStringLiteral(".")},
            {"OBSERVACAONOTA", QStringLiteral(".")}, {"CONDICAOPAGAMENTO", QStringLiteral(".")}, {"VALORPEDIDO", 0},
            {"LANCADO", 0}, {"REAJUSTECONDICIONAL", QStringLiteral(".")}, {"DESMUL", QStringLiteral(".")},
            {"FORMAAPL", QStringLiteral(".")}, {"TABELA", QStringLiteral(".")}, {"PEDSEQREP", 0}, {"BORDERO", 0},
            {"FRETE", QStringLiteral(".")}, {"CANCELADO", 0}, {"MOTIVO", QStringLiteral(".")}, {"PERCOMREP", 0},
            {"REFERENCIA", QStringLiteral("T1")}, {"SEL", QStringLiteral(".")}, {"ORDCOM", QStringLiteral("OC7")},
            {"PERCOMVEN", 0}, {"PROGRAMADO", 0}, {"ENTFAT", 0}, {"REDESPACHE", 0},
        };
        for (const auto& [column, value] : expected) {
            const QVariant stored = r.value(QString::fromLatin1(column));
            const bool same = value.metaType().id() == QMetaType::QDate ? stored.toDate() == value.toDate()
                                                                         : stored.toString() == value.toString();
            QVERIFY2(same, qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(column), stored.toString())));
        }
        QVERIFY(r.value("DATAPROGRAMACAO").isNull());
        QCOMPARE(companyCounter(db), 42);
        QCOMPARE(count(db, QStringLiteral("GARCONT")), 1);
        QCOMPARE(count(db, QStringLiteral("CONTPED")), 0);
        const QSqlRecord s = row(db, QStringLiteral("SITGAR"), 1);
        QCOMPARE(s.isEmpty(), !items);
        if (items) {
            QCOMPARE(s.value("SITUACAO").toInt(), 1);
            QCOMPARE(s.value("DESCRICAO").toString(), QStringLiteral(" "));
            QCOMPARE(s.value("DATAEFETIVACAO").toDate(), QDate::currentDate());
        }

        // a later save: the header page's columns, the claim open; neither counter nor situation again
        ctl<QLineEdit>(*w, "Comprador")->setText(QStringLiteral("JOSE"));
        ctl<QLineEdit>(*w, "CodigoVendedor")->setText(QStringLiteral("0"));
        ctl<QPushButton>(*w, "GraCap")->click();
        const QSqlRecord u = row(db, QStringLiteral("GARCAP"), 1);
        QCOMPARE(u.value("COMPRADOR").toString(), QStringLiteral("JOSE"));
        QCOMPARE(u.value("CODIGOVENDEDOR").toInt(), 0);
        QCOMPARE(u.value("SEL").toString(), QStringLiteral("U"));
        QCOMPARE(u.value("PEDSEQREP").toInt(), 0);
        QCOMPARE(u.value("DATAENTREGA").toString(), QStringLiteral("."));
        QCOMPARE(companyCounter(db), 42);
        QCOMPARE(count(db, QStringLiteral("SITGAR")), items ? 1 : 0);
        QCOMPARE(count(db, QStringLiteral("GARCAP")), 1);
        w->state.SitPed = 0;
        w->close();
        QCOMPARE(count(db, QStringLiteral("GARCONT")), 1); // the stored claim keeps its number
    }

    // A header refused, or a first save failing part-way, writes nothing at all: neither the
    // counter nor the situation nor the header.
    void refusalWritesNothing_data()
    {
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("situationThere"); // a situation row left under the number
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown seller") << "99" << "02032026" << false << "Registro Inexiste";
        QTest::newRow("no date") << "4" << "31022026" << false << "Data Inválida";
        QTest::newRow("situation row in the way") << "4" << "02032026" << true << "";
    }
    void refusalWritesNothing()
    {
        QFETCH(QString, seller);
        QFETCH(QString, date);
        QFETCH(bool, situationThere);
        QFETCH(QString, message);
        TestDb db;
        seed(db);
        if (situationThere)
            db.exec(DbId::Trans, QStringLiteral("insert into SITGAR (PEDIDO, SITUACAO) values (1, 0)"));
        MessageRecorder rec;
        auto w = openWindow();
        typeNewHeader(*w, seller, date);
        ctl<QPushButton>(*w, "GraCapItem")->click();
        QVERIFY(!rec.texts().isEmpty());
        if (!message.isEmpty())
            QVERIFY2(rec.contains(message), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(count(db, QStringLiteral("GARCAP")), 0);
        QCOMPARE(companyCounter(db), 41);
        QCOMPARE(count(db, QStringLiteral("SITGAR")), situationThere ? 1 : 0);
        QCOMPARE(w->state.Cond, 0);
        // the reservation is still the window's: closing gives it back
        w->close();
        QCOMPARE(count(db, QStringLiteral("GARCONT")), 0);
    }

    // A commission left on the finish page: a number or nothing is stored, anything else is
    // refused with the text kept and the stored rate unchanged.
    void commissionLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("rate") << "7,5" << 7.5 << false;
        QTest::newRow("empty is 0") << "" << 0.0 << false;
        QTest::newRow("no number") << "5X" << 2.0 << true;
    }
    void commissionLeft()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(bool, refused);
        TestDb db;
        seed(db);
        seedClaim(db, 30);
        db.exec(DbId::Trans, QStringLiteral("update GARCAP set PERCOMREP = 2 where PEDIDO = 30"));
        MessageRecorder rec;
        auto w = openClaim(30);
        w->selectPage(3);
        auto* field = ctl<QLineEdit>(*w, "PerComRep");
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &in);
        QCoreApplication::processEvents();
        field->setText(typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &out);
        QCoreApplication::processEvents();
        QCOMPARE(rec.contains(QStringLiteral("PERCENTUAL INVÁLIDO")), refused);
        QCOMPARE(row(db, QStringLiteral("GARCAP"), 30).value("PERCOMREP").toDouble(), stored);
        if (refused)
            QCOMPARE(field->text(), typed);
    }

    // The footer's "SITUAÇÃO DA GARANTIA" pressed with the mouse opens the panel whole, inside
    // the window and over everything: its fields are clicked and typed into, and GRAVA stores
    // what was typed.
    void situationPanelTypedByAClerk()
    {
        TestDb db;
        seed(db);
        seedClaim(db, 30);
        MessageRecorder rec;
        auto w = openClaim(30);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto press = [](QWidget* target) { kqtest::pressAndRelease(target, {}, 50); };
        press(w->footer()->button(SalesDocumentKind::Command::Situation));
        WarrantySituationPanel* p = w->situationPanel();
        QVERIFY(p->isVisible());
        QVERIFY(p->width() >= p->sizeHint().width() && p->height() >= p->sizeHint().height());
        QVERIFY(w->rect().contains(QRect(p->mapTo(w.get(), QPoint(0, 0)), p->size())));
        for (const char* name : {"DATAEFETIVACAO", "Descricao", "SIT", "SpeedButton53", "SpeedButton54", "SpeedButton56"}) {
            auto* c = ctl<QWidget>(*p, name);
            QVERIFY2(c->isVisible() && !c->visibleRegion().isEmpty(), name);
            // nothing of the window lies over the control's middle
            QWidget* hit = w->childAt(c->mapTo(w.get(), c->rect().center()));
            QVERIFY2(hit == c || c->isAncestorOf(hit), name);
        }
        QVERIFY(p->Descricao->hasFocus());
        press(p->NaoAtendida);
        QVERIFY(p->NaoAtendida->isChecked());
        QVERIFY(p->Descricao->hasFocus());
        QTest::keyClicks(p->Descricao, QStringLiteral("PEÇA TROCADA"));
        press(p->DATAEFETIVACAO);
        QVERIFY(p->DATAEFETIVACAO->hasFocus());
        p->DATAEFETIVACAO->setCursorPosition(0);
        QTest::keyClicks(p->DATAEFETIVACAO, QStringLiteral("05032026"));
        QTest::keyClick(p->DATAEFETIVACAO, Qt::Key_Return);
        QVERIFY(p->Descricao->hasFocus());
        press(ctl<QPushButton>(*p, "SpeedButton53"));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QVERIFY(!p->isVisible());
        const QSqlRecord s = row(db, QStringLiteral("SITGAR"), 30);
        QCOMPARE(s.value("SITUACAO").toInt(), 1);
        QCOMPARE(s.value("DATAEFETIVACAO").toDate(), QDate(2026, 3, 5));
        QCOMPARE(s.value("DESCRICAO").toString(), QStringLiteral("PEÇA TROCADA"));
    }

    // "SITUAÇÃO DA GARANTIA": the panel shows the defaults for a claim without a row, stores
    // what it shows, and "Desfazer" removes it.
    void situationPanel()
    {
        TestDb db;
        seed(db);
        seedClaim(db, 30);
        MessageRecorder rec;
        auto w = openClaim(30);
        w->footer()->button(SalesDocumentKind::Command::Situation)->click();
        WarrantySituationPanel* p = w->situationPanel();
        QVERIFY(p->isVisible());
        QVERIFY(p->Atendida->isChecked());
        QCOMPARE(p->DATAEFETIVACAO->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        p->NaoAtendida->setChecked(true);
        p->DATAEFETIVACAO->setText(QStringLiteral("05032026"));
        p->Descricao->setText(QStringLiteral("PEÇA TROCADA"));
        ctl<QPushButton>(*p, "SpeedButton53")->click();
        QVERIFY(!p->isVisible());
        const QSqlRecord s = row(db, QStringLiteral("SITGAR"), 30);
        QCOMPARE(s.value("SITUACAO").toInt(), 1);
        QCOMPARE(s.value("DATAEFETIVACAO").toDate(), QDate(2026, 3, 5));
        QCOMPARE(s.value("DESCRICAO").toString(), QStringLiteral("PEÇA TROCADA"));
        // opened again it shows the stored row
        w->SpeedButton52Click();
        QVERIFY(p->NaoAtendida->isChecked());
        QCOMPARE(p->Descricao->text(), QStringLiteral("PEÇA TROCADA"));
        ctl<QPushButton>(*p, "SpeedButton54")->click();
        QCOMPARE(rec.texts().last(), QStringLiteral("Registro Excluído!"));
        QVERIFY(!p->isVisible());
        QCOMPARE(count(db, QStringLiteral("SITGAR")), 0);
    }
};

KQ_REGISTER_TEST(TestWarrantyEntry067, "test_warranty_entry_067");
#include "test_warranty_entry_067.moc"

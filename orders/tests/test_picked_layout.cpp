// The layout a clerk picks in the options panel ("AJUSTAR"), from the header page or the finish
// page, is the one the window's preview, mails and PDF copy print until the document is read
// again; the order's "Sair" from the header page goes back to its number, whose exit reads the
// order again and so prints the company's layout.
#include "orders/store/order_in_use_marks.h"
#include "orders/tests/kind_prints.h"
#include "orders/tests/kinds_page_fixture.h"
#include "orders/windows/document_footer_bar.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
using kindsfx::kindOf;
constexpr int kCompanyLayout = 0;
constexpr int kPicked = 3; // "Com grade tamanhos e cores na horizontal"
} // namespace

class TestPickedLayout : public QObject {
    Q_OBJECT
private slots:
    // the marks of the windows a row left open, forgotten before its database goes
    void cleanup() { OrderInUseMarks::releaseAll(); }
    void pickedLayoutPrints_data();
    void pickedLayoutPrints();
    void companysLayoutAgain_data();
    void companysLayoutAgain();
};

void TestPickedLayout::pickedLayoutPrints_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fromFinish");
    QTest::addColumn<int>("command");
    for (const QString& name : kindsfx::kindNames())
        for (const bool fromFinish : {false, true})
            for (const auto& [command, label] :
                 {std::pair{DocumentCommand::Preview, "preview"}, std::pair{DocumentCommand::Mail, "mail"},
                  std::pair{DocumentCommand::CompanyMail, "company mail"}, std::pair{DocumentCommand::PdfCopy, "pdf copy"}}) {
                if (!kindOf(name).footer.find(command))
                    continue;
                QTest::addRow("%s, %s page, %s", qPrintable(name), fromFinish ? "finish" : "header", label)
                    << name << fromFinish << int(command);
            }
}

void TestPickedLayout::pickedLayoutPrints()
{
    QFETCH(QString, kind);
    QFETCH(bool, fromFinish);
    QFETCH(int, command);
    const SalesDocumentKind& k = kindOf(kind);
    kindsfx::OutputsWindow o(k, kCompanyLayout);
    QVERIFY(o.seeded);
    QCOMPARE(o.w->state.Cond, 1);
    auto& w = o.w;
    auto& prints = o.prints;
    MessageRecorder& rec = o.rec;

    // the panel opened by the page's "AJUSTAR", the layout picked by the keys, left by "Sair"
    if (fromFinish) {
        kindsfx::showPage(*w, 2);
        kindsfx::click(ctl<QPushButton>(*w, "SpeedButton20"));
    } else {
        kindsfx::click(w->footer()->button(DocumentCommand::Adjust));
    }
    auto* box = ctl<QComboBox>(*w, "TipRel");
    QVERIFY2(box->isVisible(), qPrintable(rec.texts().join(u'|')));
    QCOMPARE(box->currentIndex(), kCompanyLayout);
    QCOMPARE(QApplication::focusWidget(), box);
    for (int i = kCompanyLayout; i < kPicked; ++i)
        ui::press(Qt::Key_Down);
    QCOMPARE(box->currentText(), QStringLiteral("Com grade tamanhos e cores na horizontal"));
    kindsfx::click(ctl<QPushButton>(*w, "SpeedButton19"));
    QVERIFY(!box->isVisible());

    // the order's "Sair" from its header goes to the number, whose exit reads the order again;
    // the others' leaves the number alone
    const bool backToNumber = !fromFinish && kind == u"order";
    auto* number = ctl<QLineEdit>(*w, "Pedido");
    QCOMPARE(QApplication::focusWidget() == number, backToNumber);
    if (backToNumber) {
        QCOMPARE(number->text(), QStringLiteral("50"));
        ui::press(Qt::Key_Return);
    }
    const int expected = backToNumber ? kCompanyLayout : kPicked;

    QCOMPARE(kindsfx::layoutPrinted(*w, DocumentCommand(command), prints), expected);

    // still in force for the next print, unless the kind's mail read the document again
    QVERIFY(kindsfx::backInWindow(*w));
    const bool readAgain = DocumentCommand(command) == DocumentCommand::Mail && (kind == u"order" || kind == u"quote");
    QCOMPARE(kindsfx::layoutPrinted(*w, DocumentCommand::Preview, prints), readAgain ? kCompanyLayout : expected);
    w->state.SitPed = 0;
}

void TestPickedLayout::companysLayoutAgain_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("then");
    for (const QString& name : kindsfx::kindNames())
        for (const char* then : {"header saved", "another document read"})
            QTest::addRow("%s, %s", qPrintable(name), then) << name << QString::fromLatin1(then);
}

// A layout picked on the finish page gives way to the company's once the header is saved or
// another document is read.
void TestPickedLayout::companysLayoutAgain()
{
    QFETCH(QString, kind);
    QFETCH(QString, then);
    const SalesDocumentKind& k = kindOf(kind);
    TestDb db;
    QVERIFY(kindsfx::seedForOutputs(db, k, kCompanyLayout));
    kindsfx::storeHeader(db, k, 51, 5);
    footertest::KindPrints prints(k.headerTable, QStringLiteral("DOC"));
    MessageRecorder rec;
    auto w = kindsfx::openOnHeader(k, QStringLiteral("50"), &prints);
    w->state.SitPed = 0; // calculated
    kindsfx::showPage(*w, 2);
    kindsfx::click(ctl<QPushButton>(*w, "SpeedButton20"));
    for (int i = kCompanyLayout; i < kPicked; ++i)
        ui::press(Qt::Key_Down);
    kindsfx::click(ctl<QPushButton>(*w, "SpeedButton19"));
    QCOMPARE(kindsfx::layoutPrinted(*w, DocumentCommand::Preview, prints), kPicked);

    kindsfx::showPage(*w, 0);
    auto* number = ctl<QLineEdit>(*w, "Pedido");
    const bool saved = then == u"header saved";
    if (saved) {
        kindsfx::click(ctl<QPushButton>(*w, "GraCap"));
        // the order's save leaves the focus on its number: left, the order is read again
        if (QApplication::focusWidget() == number)
            ui::press(Qt::Key_Return);
    } else {
        kindsfx::typeInto(number, QStringLiteral("51"));
        ui::press(Qt::Key_Return);
    }
    w->state.SitPed = 0;
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    QCOMPARE(kindsfx::layoutPrinted(*w, DocumentCommand::Preview, prints, saved ? 50 : 51), kCompanyLayout);
}

KQ_REGISTER_TEST(TestPickedLayout, "test_picked_layout");
#include "test_picked_layout.moc"

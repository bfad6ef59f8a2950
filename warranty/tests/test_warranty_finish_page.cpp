// The claim's finish page driven as a clerk does: "Enviar para a fábrica" pressed with the mouse
// opens the claims' look-up and sending window modally, as it stands, and the page offers the
// claim's calculation caption and freights.
#include "orders/store/order_in_use_marks.h"
#include "testsupport/test_main.h"
#include "ui/window_registry.h"
#include "warranty/tests/warranty_window_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

using namespace warrantywindow;

class TestWarrantyFinishPage : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { OrderInUseMarks::releaseAll(); }

    void sendToTheFactory()
    {
        QStringList opened;
        QVariantMap presets;
        const QString sending = QStringLiteral("TRepForDet069");
        windowRegistry().registerFactory(sending, [&] {
            auto* d = new QDialog;
            QMetaObject::invokeMethod(
                d,
                [d, &opened, &presets] {
                    opened << (d->isModal() ? QStringLiteral("modal") : QStringLiteral("modeless"));
                    for (const char* p : {"CodRep", "CodCliFil", "DatPedIni"})
                        if (d->property(p).isValid())
                            presets[QString::fromLatin1(p)] = d->property(p);
                    d->accept();
                },
                Qt::QueuedConnection);
            return d;
        });
        ClaimWindow c;
        c.startClaim();
        c.w->selectPage(3);
        ui::settle();
        auto* send = c.w->findChild<QPushButton*>(QStringLiteral("SpeedButton51"));
        QVERIFY(send);
        QVERIFY(send->isVisible());
        QVERIFY(send->isEnabled());
        QCOMPARE(send->text(), QStringLiteral("Enviar para a fábrica"));
        QTest::mousePress(send, Qt::LeftButton);
        QTest::qWait(100);
        QTest::mouseRelease(send, Qt::LeftButton);
        QTRY_COMPARE(opened, QStringList{QStringLiteral("modal")});
        windowRegistry().unregisterFactory(sending);
        // the claims' window opens as it stands, on no company, customer or date of the claim
        QVERIFY2(presets.isEmpty(), qPrintable(QStringList(presets.keys()).join(u' ')));
        QVERIFY2(c.rec.texts().isEmpty(), qPrintable(c.message()));

        auto* calculate = c.w->findChild<QPushButton*>(QStringLiteral("CalPedido"));
        QVERIFY(calculate);
        QCOMPARE(calculate->text(), QStringLiteral("Cálculo do pedido"));
        auto* freight = c.w->findChild<QComboBox*>(QStringLiteral("Frete"));
        QVERIFY(freight);
        QStringList freights;
        for (int i = 0; i < freight->count(); ++i)
            freights << freight->itemText(i);
        QCOMPARE(freights, (QStringList{QStringLiteral("CIF"), QStringLiteral("FOB")}));
    }
};

KQ_REGISTER_TEST(TestWarrantyFinishPage, "test_warranty_finish_page");
#include "test_warranty_finish_page.moc"

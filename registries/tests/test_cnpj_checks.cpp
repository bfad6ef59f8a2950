// One CNPJ rule in every window that takes a CNPJ: the stores' and the import's checks agree
// with the cases computed apart, and every CNPJ field takes letters (upper-cased as typed).
#include "platform/core/shared_routines.h"
#include "registries/customers/cnpj_lookup.h"
#include "registries/customers/customer_import.h"
#include "registries/customers/customer_store.h"
#include "registries/registries.h"
#include "registries/seller_store.h"
#include "testsupport/cnpj_cases.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {
// The bare 14 characters of a masked or bare CNPJ text.
QString cnpjChecksBare(const QString& text)
{
    if (text.size() != 18)
        return text;
    return text.mid(0, 2) + text.mid(3, 3) + text.mid(7, 3) + text.mid(11, 4) + text.mid(16, 2);
}
}

class CnpjChecksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRegistryWindows(windowRegistry()); }

    void rulesAgree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        kqtest::addCnpjCaseRows();
    }
    void rulesAgree()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // The checks below take a CPF too: no case of the file may pass as one.
        QVERIFY(!IsValidCpf(text));
        QCOMPARE(CustomerStore::documentAccepted(text, u'0'), valid);
        QCOMPARE(SellerStore::isValidDocument(text), valid);
        // The import reads a sheet's other separators its own way: only the two usual forms here.
        const bool usualForm = text.size() == 14
            || (text.size() == 18 && text.at(2) == u'.' && text.at(6) == u'.' && text.at(10) == u'/'
                && text.at(15) == u'-' && !text.contains(u' '));
        const std::optional<QString> imported = CustomerImport::Document(text);
        if (usualForm)
            QCOMPARE(imported.has_value(), valid);
        if (valid) {
            const QString bare = cnpjChecksBare(text);
            QCOMPARE(*imported, bare.left(2) + u'.' + bare.mid(2, 3) + u'.' + bare.mid(5, 3) + u'/' + bare.mid(8, 4)
                                    + u'-' + bare.mid(12, 2));
            // The web look-up asks for the 14 characters as they are.
            QCOMPARE(CnpjLookup::cnpjDigits(text), bare);
        }
    }

    void windowsTakeLetters_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("refusal"); // the message of the field's own check, if it has one
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        struct W {
            const char *window, *field, *refusal;
        };
        const W windows[] = {{"TRepForDet008", "Cgc", "Cnpj/Cpf inválido"},
                             {"TRepForDet013", "Cnpj", "Cnpj inválido"},
                             {"TRepForDet012", "Cnpj", "Cnpj/Cpf inválido"},
                             {"TRepForDet021", "CGC", ""},
                             {"TRepForDet022", "CNPJ", ""},
                             {"TF_001", "EditCnpj", ""}};
        for (const W& w : windows) {
            const auto row = [&w](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(w.window), QLatin1String(what))))
                    << QString::fromLatin1(w.window) << QString::fromLatin1(w.field) << QString::fromUtf8(w.refusal);
            };
            row("letters in lower case") << "12abc34501de35" << "12.ABC.345/01DE-35";
            row("digits only") << "11222333000181" << "11.222.333/0001-81";
            row("wrong check digit") << "12abc34501de36" << "12.ABC.345/01DE-36";
        }
    }
    void windowsTakeLetters()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, refusal);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TestDb db;
        MessageRecorder rec;
        QPointer<QWidget> w = windowRegistry().open(window);
        QVERIFY(w);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* f = w->findChild<QLineEdit*>(field);
        QVERIFY(f);
        f->setFocus();
        if (window == QLatin1String("TRepForDet012"))
            QTest::keyClick(f, Qt::Key_F2); // the seller's field starts with the CPF mask
        f->setCursorPosition(0);
        QTest::keyClicks(f, typed);
        QCOMPARE(f->text(), shown);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f, &out);
        if (!refusal.isEmpty())
            QCOMPARE(rec.contains(refusal), IsValidCnpj(shown) ? false : true);
        QCOMPARE(IsValidCnpj(shown), !typed.endsWith(u'6'));
        w->close();
        QTRY_VERIFY(!w);
    }
};

KQ_REGISTER_TEST(CnpjChecksTest, "test_cnpj_checks");
#include "test_cnpj_checks.moc"

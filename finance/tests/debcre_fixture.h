#pragma once
// Sellers and debit and credit entries on a TestDb, and a seller look-up that stands on a
// chosen seller and closes, as a user choosing one would leave it.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "ui/window_registry.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QSqlQuery>
#include <QTest>

namespace debcretest {

struct Entry {
    int id;
    QDate datLan, datVen;
    double credito, debito;
    QVariant sit;
    int codVen;
    QString descricao;
};

inline void seedSellers(TestDb& db)
{
    kqtest::seed::seller(db, 7, QStringLiteral("PEDRO ALVES"), {{"EMAIL", "pedro@agencia.com"}, {"ATIVADO", 0}});
    kqtest::seed::seller(db, 3, QStringLiteral("ANA"), {{"EMAIL", "ana@agencia.com"}, {"ATIVADO", 0}});
}

inline void seedEntry(TestDb& db, const Entry& e)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into DEBCRE (ID, DATLAN, DATVEN, VALORCREDITO, VALORDEBITO, SIT, CODVEN, DESCRICAO, PEDIDO) "
                           "values (:Id, :DatLan, :DatVen, :Cre, :Deb, :Sit, :CodVen, :Des, 0)"),
            {{QStringLiteral("Id"), e.id},
             {QStringLiteral("DatLan"), e.datLan.isValid() ? QVariant(e.datLan) : QVariant(QMetaType::fromType<QDate>())},
             {QStringLiteral("DatVen"), e.datVen.isValid() ? QVariant(e.datVen) : QVariant(QMetaType::fromType<QDate>())},
             {QStringLiteral("Cre"), e.credito},
             {QStringLiteral("Deb"), e.debito},
             {QStringLiteral("Sit"), e.sit},
             {QStringLiteral("CodVen"), e.codVen},
             {QStringLiteral("Des"), e.descricao}});
}

// January 2024 and around it: sellers 7 and 3, open and settled, one without a status.
inline void seedJanuary(TestDb& db)
{
    seedEntry(db, {1, {2023, 12, 1}, {2024, 1, 10}, 100.0, 0, "S", 7, "ADIANTAMENTO"});
    seedEntry(db, {2, {2023, 12, 2}, {2024, 1, 20}, 0, 40.5, "N", 7, "VALE"});
    seedEntry(db, {3, {2024, 2, 1}, {2024, 2, 5}, 12.25, 0, "S", 7, "COMISSAO"});
    seedEntry(db, {4, {2024, 1, 31}, {2024, 1, 1}, 0, 8.0, "S", 3, "DESPESA"});
    seedEntry(db, {5, {2024, 1, 5}, {}, 3.0, 0, "N", 3, "SEM VENCIMENTO"});
    seedEntry(db, {6, {2023, 11, 30}, {2024, 1, 31}, 1.0, 1.0, QVariant(QMetaType::fromType<QString>()), 0, "SEM SITUACAO"});
}

// The IDs of QDebCre's rows in order.
inline QList<int> listedIds(TDMTab& dm)
{
    QList<int> ids;
    SharedQuery& q = dm.Q(QStringLiteral("QDebCre"));
    if (q.first())
        do
            ids << q.integer(QStringLiteral("ID"));
        while (q.next());
    return ids;
}

// The seller look-up 009 while alive: it stands QVen on `seller` (none when 0) and closes.
struct SellerLookupStandIn {
    explicit SellerLookupStandIn(TDMTab& dm, int seller)
    {
        windowRegistry().registerFactory(QStringLiteral("TRepForDet009"), [&dm, seller, this] {
            ++opened;
            SharedQuery& q = dm.Q(QStringLiteral("QVen"));
            q.open(QStringLiteral("select * from VENDEDOR where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), seller}});
            auto* d = new QDialog;
            // closed once it has the focus, as a user's choice is
            QMetaObject::invokeMethod(
                d,
                [d] {
                    (void)QTest::qWaitForWindowActive(d);
                    d->accept();
                },
                Qt::QueuedConnection);
            return d;
        });
    }
    ~SellerLookupStandIn() { windowRegistry().unregisterFactory(QStringLiteral("TRepForDet009")); }
    int opened = 0;
};

} // namespace debcretest

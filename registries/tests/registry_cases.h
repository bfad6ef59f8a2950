/*
 * Each Registry value ties a table and its columns to the database that holds them, a factory for
 * its window and a function that seeds rows by SQL, so one test body can run on different
 * registries. A test seeds through seed, opens what make returns, brings it forward with
 * showActive and enters a code with typeCode. It then reads the table back with count and nameOf,
 * past the window, so the check does not lean on what the window shows.
 */
#pragma once
// The registries the base tests run on, each through its own window and table.
#include "data/session.h"
#include "registries/regions_014.h"
#include "registries/sellers_012.h"
#include "registries/users_049.h"
#include "testsupport/test_db.h"
#include "testsupport/window_controls.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace cases {

// The makers below fill this by position, so the field order matters: swapping two of the four
// strings would still compile. Table and column names are joined into SQL text, as identifiers
// cannot be bound, and must stay plain constants.
struct Registry {
    QString table;
    QString codeColumn;
    QString nameColumn;
    QString nameField;  // object name of the name field
    DbId db;
    // Returns a new window without a parent, so the caller owns it and has to delete it.
    std::function<RegistryWindow*()> make;
    // Adds a row with this code and name as the table's own registry would.
    std::function<void(TestDb&, int, const QString&)> seed;
};

inline Registry regions()
{
    return {QStringLiteral("REGIAO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("Descricao"), DbId::Trans, [] { return new TRepForDet014; },
            [](TestDb& db, int code, const QString& name) {
                db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (:C, :N)"),
                        {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}});
            }};
}

inline Registry sellers()
{
    return {QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
            QStringLiteral("Nome"), DbId::Trans, [] { return new TRepForDet012; },
            [](TestDb& db, int code, const QString& name) {
                db.exec(DbId::Trans,
                        QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO, CONCOM, COMISSAO) "
                                       "values (:C, :N, 0, 0, 5)"),
                        {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}});
            }};
}


inline Registry users()
{
    return {QStringLiteral("USUSEN"), QStringLiteral("CODUSU"), QStringLiteral("NOME"),
            QStringLiteral("Nome"), DbId::Main, [] { return new TRepForDet049; },
            [](TestDb& db, int code, const QString& name) {
                // Users are in the Main database, unlike regions and sellers in Trans. PASTA is
                // built from the test's own root, so a root of /tmp/a gives /tmp/a/DadosFB/.
                db.exec(DbId::Main,
                        QStringLiteral("insert into USUSEN (CODUSU, NOME, SENHA, PASTA, CODVEN, RESACE, NAOMUDVEN) "
                                       "values (:C, :N, '..', :P, 0, 0, 0)"),
                        {{QStringLiteral("C"), code}, {QStringLiteral("N"), name},
                         {QStringLiteral("P"), db.root() + QStringLiteral("/DadosFB/")}});
            }};
}

inline int count(TestDb& db, const Registry& r)
{
    return db.scalar(r.db, QStringLiteral("select count(*) from ") + r.table).toInt();
}

inline QString nameOf(TestDb& db, const Registry& r, int code)
{
    // One arg call fills all three places; for regions it gives "select DESCRICAO from REGIAO
    // where CODIGO = :C".
    return db.scalar(r.db, QStringLiteral("select %1 from %2 where %3 = :C").arg(r.nameColumn, r.table, r.codeColumn),
                     {{QStringLiteral("C"), code}})
        .toString();
}

inline bool showActive(QWidget& w)
{
    // Focus and typed keys depend on an active window, so callers check the result before typing;
    // it is false when the wait times out.
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Types a code and leaves the field with Enter, as a user does.
inline void typeCode(RegistryWindow& w, const QString& code)
{
    // Nothing is cleared first. An empty code sends only Enter, which is how a test asks for a new
    // record.
    kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setFocus();
    QTest::keyClicks(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), code);
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
}

} // namespace cases

#pragma once
// Shared pieces of the remote-update tests: record lines as the central office writes them,
// seeded orders, and dumps of the tables an update touches.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/remote_update_format.h"
#include "platform/text/cp1252.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtTest>

namespace rufix {

// code + each field led by the separator (no line end).
inline QByteArray line(const char* code, const QStringList& fields)
{
    QByteArray out(code);
    for (const QString& f : fields)
        out += RemoteUpdateFormat::kSeparator + cp1252::encode(f);
    return out;
}

// Lines joined by CR LF, with a final one unless told otherwise.
inline QByteArray file(const QList<QByteArray>& lines, bool finalLineEnd = true)
{
    QByteArray out = lines.isEmpty() ? QByteArray() : lines.join("\r\n");
    if (finalLineEnd && !lines.isEmpty())
        out += "\r\n";
    return out;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The 56 fields of a customer line: every text "..", every number "0", a registration date.
inline QStringList customerFields(int code, const QString& name = {})
{
    QStringList f;
    for (const RemoteUpdateFormat::Field& x : RemoteUpdateFormat::customer().fields)
        f << (x.kind == RemoteUpdateFormat::Kind::Text ? QStringLiteral("..") : QStringLiteral("0"));
    f[0] = QString::number(code);
    f[1] = name.isEmpty() ? QStringLiteral("CLIENTE %1").arg(code) : name;
    f[3] = QStringLiteral("02/03/2024");
    return f;
}

// The 56 fields of an order header of `seller` dated `date`.
inline QStringList orderFields(int number, int seller, const QString& date = QStringLiteral("10/03/2024"))
{
    QStringList f;
    for (const RemoteUpdateFormat::Field& x : RemoteUpdateFormat::order().fields)
        f << (x.kind == RemoteUpdateFormat::Kind::Text ? QStringLiteral(".") : QStringLiteral("0"));
    f[0] = QString::number(number);
    f[3] = QString::number(seller);
    f[4] = QStringLiteral("5");
    f[7] = date;
    f[12] = QStringLiteral("150,5");
    f[52] = QStringLiteral(".");
    return f;
}

// The 36 fields of an item line.
inline QStringList itemFields(int order, int seq, const QString& product = QStringLiteral("P1"),
                              const QString& colour = QStringLiteral("AZUL"))
{
    QStringList f;
    for (const RemoteUpdateFormat::Field& x : RemoteUpdateFormat::item().fields)
        f << (x.kind == RemoteUpdateFormat::Kind::Text ? QStringLiteral(".") : QStringLiteral("0"));
    f[0] = QString::number(order);
    f[1] = QStringLiteral("1");
    f[2] = QStringLiteral("2");
    f[3] = QString::number(seq);
    f[4] = colour;
    f[5] = QString::number(seq);
    f[6] = QString::number(seq);
    f[7] = product;
    f[8] = QStringLiteral("3");
    f[9] = QStringLiteral("10,25");
    f[10] = QStringLiteral("30,75");
    return f;
}

// An order with its items (one a product "P<seq>"), each with one discount, and one final
// discount, written straight into the tables.
inline void seedOrder(TestDb& db, int number, int seller, const QDate& date, int items = 2)
{
    kqtest::seed::row(db, DbId::Main, QStringLiteral("CAPPED"),
                      {{"PEDIDO", number}, {"CODIGOVENDEDOR", seller}, {"CODIGOCLIENTE", 5}, {"DATAPEDIDO", date}, {"VALORPEDIDO", 100}});
    kqtest::seed::row(db, DbId::Main, QStringLiteral("PERMULFIN"), {{"PEDIDO", number}, {"SEQ", 1}, {"PERCENTUAL", 3}});
    for (int i = 1; i <= items; ++i) {
        const QString product = QStringLiteral("P%1").arg(i);
        kqtest::seed::item(db, QStringLiteral("IMPPED"), number, i, product,
                           {{"FORNECEDOR", 1}, {"CLASSE", 2}, {"SEQUSUARIO", i}, {"COR", "AZUL"}, {"SEQ", i}, {"QTDTOTAL", 1}});
        kqtest::seed::row(db, DbId::Main, QStringLiteral("PERMUL"),
                          {{"PEDIDO", number}, {"ITEM", i}, {"PRODUTO", product}, {"COR", "AZUL"}, {"SEQ", 1}, {"PERCENTUAL", 5}});
    }
}

inline int count(TestDb& db, const QString& table, const QString& where = {})
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from %1%2")
                                     .arg(table, where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
        .toInt();
}

// Every row of the five tables an update writes, in key order, as text.
inline QStringList dump(TestDb& db)
{
    static const char* const tables[][2] = {{"CLIENTE", "CODIGO"},
                                            {"CAPPED", "PEDIDO"},
                                            {"IMPPED", "PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ"},
                                            {"PERMUL", "PEDIDO, ITEM, PRODUTO, COR, SEQ"},
                                            {"PERMULFIN", "PEDIDO, SEQ"}};
    QStringList out;
    for (const auto& t : tables) {
        QSqlQuery q = Sql::exec(db.dm().KalmetQuib(), QStringLiteral("select * from %1 order by %2")
                                                          .arg(QLatin1String(t[0]), QLatin1String(t[1])));
        while (q.next()) {
            QStringList row{QLatin1String(t[0])};
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                row << (v.isNull() ? QStringLiteral("<null>")
                                   : v.typeId() == QMetaType::QByteArray ? cp1252::decode(v.toByteArray())
                                                                        : v.toString());
            }
            out << row.join(u'|');
        }
    }
    return out;
}

} // namespace rufix

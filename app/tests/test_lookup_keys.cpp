// The work one key does in the windows whose list narrows as the search is typed: every
// registered look-up and order list and the main window's customer list, each opened over few
// rows and over many. A key's cells (the list model's data calls), the rows it reads and the
// grid columns it measures are counted around the key; the time itself is the benchmark's.
#include "app/main_window_001.h"
#include "app/register_all.h"
#include "app/tests/registered_windows.h"
#include "data/dm_tab.h"
#include "data/schema_catalogue.h"
#include "data/shared_query.h"
#include "orders/lookups/order_list_window.h"
#include "registries/customers/customer_lookup_031.h"
#include "registries/products/product_lookup_033.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/grid_columns.h"
#include "ui/lookup_list_model.h"
#include "ui/lookup_window.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QtTest>

namespace lookupkeys {
constexpr int kFew = 1000;
constexpr int kMany = 20000;

// How a window's search is typed.
enum class Kind { Lookup, Customers, Products, Orders };

struct Subject {
    Kind kind = Kind::Lookup;
    QString table; // the table its list reads, empty: none seeded
    DbId db = DbId::Main;
    QVariantMap fixed; // columns every seeded row holds (the active mark the list keeps)
};

// What a registered window is to this test; nullopt for a window whose list is not searched as
// it is typed.
std::optional<Subject> subjectOf(QWidget* w)
{
    if (auto* l = qobject_cast<LookupWindow*>(w)) {
        Subject s{Kind::Lookup, l->descriptor().table, l->query().database(), {}};
        if (!l->descriptor().activeColumn.isEmpty())
            s.fixed.insert(l->descriptor().activeColumn.toUpper(), l->descriptor().activeValue);
        return s;
    }
    if (qobject_cast<TRepForDet031*>(w))
        return Subject{Kind::Customers, QStringLiteral("CLIENTE"), DbId::Main, {}};
    if (qobject_cast<TRepForDet033*>(w))
        return Subject{Kind::Products, QStringLiteral("PRODUTO"), DbId::Trans, {}};
    if (qobject_cast<OrderListWindow*>(w) && w->findChild<QLineEdit*>(QStringLiteral("NumPed")))
        return Subject{Kind::Orders, {}, DbId::Main, {}}; // the number finds one order
    return std::nullopt;
}

// `count` rows in `table`: each text "IT" and the row's number zero-padded (every row as wide
// as any other, every one matched by "IT"), the keys numbered from 1, other numbers 0.
void seedRows(TestDb& db, DbId id, const QString& table, int count, const QVariantMap& fixed)
{
    const TableDef* t = SchemaCatalogue::builtIn().table(table, id);
    QVERIFY2(t, qPrintable(table));
    QSqlDatabase conn = db.dm().db(id);
    QStringList names;
    for (const ColumnDef& c : t->columns)
        names << c.name;
    TxGuard tx(conn);
    Sql::Prepared insert(conn, Sql::insertSql(t->name, names));
    for (int row = 1; row <= count; ++row) {
        QVariantList values;
        for (const ColumnDef& c : t->columns) {
            const QString type = c.type.trimmed().toUpper();
            const bool key = t->primaryKey.contains(c.name, Qt::CaseInsensitive);
            if (fixed.contains(c.name.toUpper()))
                values << fixed.value(c.name.toUpper());
            else if (type.startsWith(QLatin1String("INTEGER")) || type.startsWith(QLatin1String("SMALLINT"))
                     || type.startsWith(QLatin1String("BIGINT")))
                values << (key ? row : 0);
            else if (type.startsWith(QLatin1String("FLOAT")) || type.startsWith(QLatin1String("DOUBLE"))
                     || type.startsWith(QLatin1String("NUMERIC")) || type.startsWith(QLatin1String("DECIMAL")))
                values << (key ? double(row) : 1.0);
            else if (type.startsWith(QLatin1String("DATE")))
                values << QDate::currentDate();
            else if (type.startsWith(QLatin1String("TIMESTAMP")))
                values << QDateTime::currentDateTime();
            else if (type.startsWith(QLatin1String("TIME")))
                values << QTime(9, 30);
            else if (type.startsWith(QLatin1String("BLOB")))
                values << QVariant();
            else {
                const int open = type.indexOf(u'('), close = type.indexOf(u')');
                const int width = open > 0 && close > open ? type.mid(open + 1, close - open - 1).toInt() : 1;
                const QString number = QStringLiteral("%1").arg(row, 7, 10, QLatin1Char('0'));
                values << (key ? number.right(width) : (QStringLiteral("IT ") + number).left(width));
            }
        }
        insert.run(values);
    }
    tx.commit();
}

// Sets a flag when the watched viewport paints.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* viewport) : viewport_(viewport) { viewport->installEventFilter(this); }
    ~PaintWatch() override
    {
        if (viewport_)
            viewport_->removeEventFilter(this);
    }
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }

private:
    QPointer<QWidget> viewport_;
};

// The events handled until the grid has painted (or shows no change) and the work left for
// later has run.
void settle(PaintWatch& watch)
{
    for (int i = 0; i < 40 && !watch.painted; ++i)
        QTest::qWait(5);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

struct KeyWork {
    qint64 cells = 0;    // data calls of the list models
    qint64 read = 0;     // rows read from a result
    qint64 measured = 0; // columns measured by the fitting
};

// One key typed on the focused widget, its work counted until the grid has painted it.
KeyWork typeKey(QWidget* target, QWidget* viewport, QChar c)
{
    PaintWatch watch(viewport);
    const qint64 cells = ListModelWork::dataCalls(), read = ListModelWork::rowsRead();
    const qint64 measured = GridColumns::measurements();
    if (c == QChar(8))
        QTest::keyClick(target, Qt::Key_Backspace);
    else
        QTest::keyClick(target, c.toLatin1());
    settle(watch);
    return {ListModelWork::dataCalls() - cells, ListModelWork::rowsRead() - read, GridColumns::measurements() - measured};
}

// The keys a window is typed: "IT" and a Backspace, or an order number.
QString keysOf(Kind kind) { return kind == Kind::Orders ? QStringLiteral("12\b") : QStringLiteral("IT\b"); }

// Where a window takes its search keys, and its grid.
std::pair<QWidget*, QAbstractItemView*> searchOf(QWidget* w, Kind kind)
{
    switch (kind) {
    case Kind::Lookup: {
        auto* l = static_cast<LookupWindow*>(w);
        return {l->descriptor().typedInList ? static_cast<QWidget*>(kqtest::lookupList(*l)) : kqtest::lookupSearchField(*l), kqtest::lookupList(*l)};
    }
    case Kind::Customers: {
        auto* c = static_cast<TRepForDet031*>(w);
        return {c->DBGridCli, c->DBGridCli};
    }
    case Kind::Products: {
        auto* p = static_cast<TRepForDet033*>(w);
        return {p->CamPes, p->DBGridPro};
    }
    case Kind::Orders:
        return {w->findChild<QLineEdit*>(QStringLiteral("NumPed")), kqtest::orderListGrid(*w)};
    }
    return {};
}

// The work of each key typed in the registered window `name` over `rows` rows of its table.
QList<KeyWork> keysOverRows(const QString& name, int rows, QString& failure)
{
    TestDb db;
    MessageRecorder rec;
    session() = Session{};
    QList<KeyWork> out;
    QPointer<QWidget> w = windowRegistry().open(name);
    if (!w) {
        failure = name + QStringLiteral(" não abre");
        return out;
    }
    const std::optional<Subject> s = subjectOf(w);
    if (!s) {
        failure = name + QStringLiteral(" não é uma consulta");
        delete w.data();
        return out;
    }
    if (!s->table.isEmpty())
        seedRows(db, s->db, s->table, rows, s->fixed);
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) {
        failure = name + QStringLiteral(" não aparece");
        delete w.data();
        return out;
    }
    const auto [target, grid] = searchOf(w, s->kind);
    {
        PaintWatch opened(grid->viewport());
        settle(opened);
    }
    if (!w) {
        failure = name + QStringLiteral(" fechou ao abrir");
        return out;
    }
    target->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    for (QChar c : keysOf(s->kind)) {
        if (!w)
            break;
        out << typeKey(target, grid->viewport(), c);
    }
    if (!s->table.isEmpty() && grid->model()->rowCount() == 0)
        failure = name + QStringLiteral(" não listou as linhas de ") + s->table;
    delete w.data();
    return out;
}

// The registered windows whose list is searched as it is typed, each built once to tell.
QStringList searchedWindows()
{
    TestDb db;
    MessageRecorder rec;
    QStringList out;
    registerAllWindows();
    for (const QString& n : windowRegistry().names()) {
        QWidget* w = nullptr;
        try {
            w = windowRegistry().open(n);
        } catch (const std::exception&) {
            continue; // the fit test names a window that cannot open
        }
        if (w && subjectOf(w))
            out << n;
        delete w;
    }
    return out;
}
} // namespace lookupkeys
using namespace lookupkeys;

class TestLookupKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { saved_ = session(); }
    void cleanup() { session() = saved_; }

    void keyWorkStaysWithTheScreen_data();
    void keyWorkStaysWithTheScreen();
    void mainWindowCustomerKeys();

private:
    Session saved_;
};

void TestLookupKeys::keyWorkStaysWithTheScreen_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = searchedWindows();
    QVERIFY2(names.size() >= 10, qPrintable(names.join(u' ')));
    for (const QString& n : names)
        QTest::newRow(qPrintable(n)) << n;
}

// Each key of the search, typed as a user types it in the window as opened: it measures no grid
// column (the widths were fitted when the window opened), and over 20 000 rows it reads no more
// rows and asks its list for no more cells than over 1 000: what it does stays with the screen
// it paints, not with the rows the table holds.
void TestLookupKeys::keyWorkStaysWithTheScreen()
{
    QFETCH(QString, name);
    QString failure;
    const QList<KeyWork> few = keysOverRows(name, kFew, failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QList<KeyWork> many = keysOverRows(name, kMany, failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(many.size(), few.size());
    for (int k = 0; k < many.size(); ++k) {
        const QString at = QStringLiteral("%1, tecla %2: %3 células e %4 linhas lidas com %5 linhas, %6 e %7 com %8; "
                                          "%9 colunas medidas")
                               .arg(name)
                               .arg(k + 1)
                               .arg(many.at(k).cells)
                               .arg(many.at(k).read)
                               .arg(kMany)
                               .arg(few.at(k).cells)
                               .arg(few.at(k).read)
                               .arg(kFew)
                               .arg(many.at(k).measured);
        QVERIFY2(few.at(k).measured == 0 && many.at(k).measured == 0, qPrintable(at));
        QVERIFY2(many.at(k).cells <= few.at(k).cells + few.at(k).cells / 10, qPrintable(at));
        QVERIFY2(many.at(k).read <= few.at(k).read, qPrintable(at));
    }
}

// The main window's customer list, typed on its grid: the same over its customers.
void TestLookupKeys::mainWindowCustomerKeys()
{
    QList<KeyWork> counted[2];
    for (int i = 0; i < 2; ++i) {
        const int rows = i == 0 ? kFew : kMany;
        TestDb db;
        MessageRecorder rec;
        session() = Session{};
        seedRows(db, DbId::Main, QStringLiteral("CLIENTE"), rows, {});
        db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, CGC) values (1, 'AGENCIA', '11.222.333/0001-81')"));
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(db.root());
        TRepFor001 w;
        w.show();
        w.FormActivate();
        QDir::setCurrent(cwd);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.DBGridCli->setFocus();
        emit w.DBGridCli->horizontalHeader()->sectionClicked(1); // by name, as a search by name
        {
            PaintWatch opened(w.DBGridCli->viewport());
            settle(opened);
        }
        QVERIFY(w.DBGridCli->model()->rowCount() > 0);
        for (QChar c : QStringLiteral("it\b"))
            counted[i] << typeKey(w.DBGridCli, w.DBGridCli->viewport(), c);
    }
    for (int k = 0; k < counted[0].size(); ++k) {
        const KeyWork& few = counted[0].at(k);
        const KeyWork& many = counted[1].at(k);
        const QString at = QStringLiteral("tecla %1: %2 células com %3 clientes, %4 com %5; %6 colunas medidas")
                               .arg(k + 1)
                               .arg(many.cells)
                               .arg(kMany)
                               .arg(few.cells)
                               .arg(kFew)
                               .arg(many.measured + few.measured);
        QVERIFY2(few.measured == 0 && many.measured == 0, qPrintable(at));
        QVERIFY2(many.cells <= few.cells + few.cells / 10, qPrintable(at));
    }
}

KQ_REGISTER_TEST(TestLookupKeys, "test_lookup_keys");
#include "test_lookup_keys.moc"

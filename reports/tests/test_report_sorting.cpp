// The order the reports list their rows in: names by the Portuguese alphabet (an accented
// capital among its letter, not after Z), numbers and dates by value, and groups that split
// only where the key changes.
#include "bulk_orders_fixture.h"
#include "report_templates.h"

#include "platform/tests/report_test_support.h"
#include "reports/customers/customer_contacts_144_gathering.h"
#include "reports/frame/city_selection.h"
#include "reports/frame/report_run.h"
#include "reports/general/customer_report_055_gathering.h"
#include "reports/general/customers_by_place_062_gathering.h"
#include "testsupport/collated_names.h"
#include "testsupport/test_main.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

using namespace reports;

namespace {

ReportTable sortingTable(const QStringList& list)
{
    ReportTable t(ReportColumns{ReportColumn::text("Nome"), ReportColumn::integer("Pedido")});
    int pedido = 0;
    for (const QString& n : list)
        t.add().set("Nome", n).set("Pedido", ++pedido);
    return t;
}

QStringList sortedColumn(const ReportTable& t, const QString& name)
{
    QStringList out;
    for (int r = 0; r < int(t.rows.size()); ++r)
        out << t.value(r, name).toString();
    return out;
}

// The items of a statement's own "order by" (not one inside parentheses: a window's, a derived
// table's), each its column's name without alias, or empty where it is no plain column.
QStringList orderByColumns(const QString& sql)
{
    const QString low = sql.toLower();
    int depth = 0;
    qsizetype at = -1;
    for (qsizetype i = 0; i < low.size(); ++i) {
        const QChar c = low.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && low.mid(i, 9) == QLatin1String("order by "))
            at = i + 9;
    }
    if (at < 0)
        return {};
    QStringList out;
    for (QString item : sql.mid(at).split(u',')) {
        item = item.trimmed().section(u' ', 0, 0);
        static const QRegularExpression plain(QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_$]*\\.)?([A-Za-z_][A-Za-z0-9_$]*)$"));
        const QRegularExpressionMatch m = plain.match(item);
        out << (m.hasMatch() ? m.captured(1).toUpper() : QString());
    }
    return out;
}

// The tables a statement names after "from" or "join".
QStringList tablesOf(const QString& sql)
{
    static const QRegularExpression named(QStringLiteral("\\b(?:from|join)\\s+([A-Za-z_][A-Za-z0-9_$]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QRegularExpressionMatch& m : named.globalMatch(sql))
        out << m.captured(1).toUpper();
    return out;
}

// The text columns (CHAR, VARCHAR) of each table of a database, from its catalogue.
QHash<QString, QSet<QString>> textColumns(const QSqlDatabase& db)
{
    QHash<QString, QSet<QString>> out;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME) from RDB$RELATION_FIELDS rf"
                               " join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where f.RDB$FIELD_TYPE in (14, 37)")))
        return out;
    while (q.next())
        out[q.value(0).toString()].insert(q.value(1).toString());
    return out;
}

struct Heard {
    DbId db;
    QString sql;
};
QList<Heard>& heardStatements()
{
    static QList<Heard> h;
    return h;
}
void hear(DbId db, const QString& sql) { heardStatements() << Heard{db, sql}; }

} // namespace

class TestReportSorting : public QObject {
    Q_OBJECT
private slots:
    void namesInPortugueseOrder_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("Ó entre os O") << QStringList{"ZECA", "ÓTICA CENTRAL", "OSMAR", "PAULO", "OURO FINO"}
                                      << QStringList{"OSMAR", "ÓTICA CENTRAL", "OURO FINO", "PAULO", "ZECA"};
        QTest::newRow("Á, É, Ú") << QStringList{"ÚNICA MODAS", "ZILDA", "ÉDEN", "ÁGUA VIVA", "EVA", "ABEL", "URBANO"}
                                 << QStringList{"ABEL", "ÁGUA VIVA", "ÉDEN", "EVA", "ÚNICA MODAS", "URBANO", "ZILDA"};
        QTest::newRow("sem acento antes do acento") << QStringList{"JOSÉ", "JOSE", "JOSEFA"}
                                                    << QStringList{"JOSE", "JOSÉ", "JOSEFA"};
        QTest::newRow("Ç entre os C") << QStringList{"CZAR", "AÇAÍ", "ACACIA", "CAÇA", "CACO"}
                                      << QStringList{"ACACIA", "AÇAÍ", "CAÇA", "CACO", "CZAR"};
        // the names every list ordered by a text is tried with
        QTest::newRow("as the lists order them") << kqtest::namesAsTyped() << kqtest::namesInOrder();
    }
    void namesInPortugueseOrder()
    {
        QFETCH(QStringList, given);
        ReportTable t = sortingTable(given);
        t.sortBy({QStringLiteral("Nome")});
        QTEST(sortedColumn(t, QStringLiteral("Nome")), "sorted");
    }

    // "JOSE" and "JOSÉ" are two customers: two groups, each of its own rows, the order kept
    // within a name.
    void groupsSplitOnTheKeyAlone()
    {
        ReportTable t = sortingTable({"JOSÉ", "JOSE", "ÓTICA", "JOSE", "JOSÉ"});
        t.sortBy({QStringLiteral("Nome")});
        QCOMPARE(sortedColumn(t, QStringLiteral("Pedido")), (QStringList{"2", "4", "1", "5", "3"}));
        const auto g = t.groups(QStringLiteral("Nome"));
        QCOMPARE(int(g.size()), 3);
        QCOMPARE(g[0].key.toString(), QStringLiteral("JOSE"));
        QCOMPARE(g[0].count, 2);
        QCOMPARE(g[1].key.toString(), QStringLiteral("JOSÉ"));
        QCOMPARE(g[1].count, 2);
        QCOMPARE(g[2].key.toString(), QStringLiteral("ÓTICA"));
    }

    // The workbook reads the rows through their sorted positions: the same order as sorting the
    // rows themselves, ties kept, and the table left as it was.
    void orderWithoutMovingRows()
    {
        const ReportTable given = sortingTable({"JOSÉ", "JOSE", "ÓTICA", "JOSE", "ÁGUA", "JOSÉ"});
        ReportTable sorted = given;
        sorted.sortBy({QStringLiteral("Nome")});
        const std::vector<int> order = given.orderBy({QStringLiteral("Nome")});
        QStringList viaOrder;
        for (int r : order)
            viaOrder << given.value(r, QStringLiteral("Pedido")).toString();
        QCOMPARE(viaOrder, sortedColumn(sorted, QStringLiteral("Pedido")));
        QCOMPARE(sortedColumn(given, QStringLiteral("Pedido")), (QStringList{"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(int(given.orderBy({QStringLiteral("NoSuchColumn")}).size()), 6);
    }

    // Every report window's gathering, over its panel's requests: a statement that orders its rows
    // by a text compares the text's bytes ("ÁGUA" after "ZECA"), so the rows' order is the frame's
    // (the definition's rowOrder, or the keys of each layout and of the workbook it shows them in),
    // in the Portuguese collation.
    void accentedNamesInPortugueseOrder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("byCity");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("sorted");
        const QStringList names{"CLI ÁGUA", "CLI ÉDEN", "CLI ÓTICA", "CLI ROMEU"};
        const QStringList cities{"ÁGUAS DE SÃO PEDRO", "CAMPINAS", "CURITIBA", "SANTOS"};
        QTest::newRow("144 contatos por cliente") << "144" << false << "NOMECLI" << names;
        QTest::newRow("062 cidades") << "062" << false << "CIDADE" << cities;
        QTest::newRow("055 nomes") << "055" << false << "NOME" << names;
        QTest::newRow("055 por cidade") << "055" << true << "CIDADE" << cities;
    }
    // "CLI ÁGUA", "CLI ÉDEN" and "CLI ÓTICA" among their letters, before "CLI ROMEU", and
    // "ÁGUAS DE SÃO PEDRO" before "SANTOS": in the run's rows, on the printed page and in the
    // panel's city list.
    void accentedNamesInPortugueseOrder()
    {
        QFETCH(QString, window);
        QFETCH(bool, byCity);
        QFETCH(QString, column);
        QFETCH(QStringList, sorted);
        TestDb db;
        seedAgency(db); // CLIENTE A to D of CAMPINAS, SANTOS and CURITIBA
        struct C {
            int code;
            const char *nome, *cidade;
        };
        const C more[] = {{20, "CLI ROMEU", "SANTOS"}, {21, "CLI ÓTICA", "ÁGUAS DE SÃO PEDRO"}, {22, "CLI ÁGUA", "CAMPINAS"},
                          {23, "CLI ÉDEN", "CURITIBA"}};
        for (const C& c : more) {
            kqtest::seed::customer(db, c.code, QString::fromUtf8(c.nome),
                                   {{"CIDADE", QString::fromUtf8(c.cidade)}, {"BAIRRO", "CENTRO"}, {"UF", "SP"}, {"SITUACAO", 0},
                                    {"SELECIONADO", 0}});
            db.exec(DbId::Main,
                    QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL,"
                                   " DIAMESANI, OBSERVACAO) values (:c, 1, :c, 'ANA', '', '', '', '', '', '', '')"),
                    {{":c", c.code}});
        }
        const ReportDefinition& def = window == "144" ? customerContacts144()
                                      : window == "062" ? customersByPlace062()
                                                        : customerReport055();
        ReportRequest q = requestFor(def);
        if (byCity)
            q.options.insert(QLatin1String(customerReport::kByCity), true);
        ReportRun run(db.dm(), q);
        ReportResult r = gather(def, run);
        QStringList got;
        for (int i = 0; i < r.rows.rowCount(); ++i)
            if (const QString v = r.rows.value(i, column).toString(); sorted.contains(v) && !got.contains(v))
                got << v;
        QCOMPARE(got, sorted);
        if (column == QLatin1String("CIDADE")) {
            // the panel's list of cities to mark
            CityList list;
            list.build(db.dm().KalmetQuib());
            QStringList listed;
            for (const auto& c : list.cities())
                listed << c.cidade;
            QCOMPARE(listed, sorted);
        }
        // the page: each before the next
        const report::PreparedReport pages = preparePages(def, q, r, QStringLiteral("AGÊNCIA"));
        QStringList printed;
        for (size_t p = 0; p < pages.pages.size(); ++p)
            printed << reporttest::texts(pages, int(p));
        qsizetype last = -1;
        for (const QString& v : sorted) {
            const auto at = std::find_if(printed.cbegin(), printed.cend(), [&v](const QString& t) { return t.contains(v); });
            QVERIFY2(at != printed.cend(), qPrintable(v + u' ' + printed.join(u'|')));
            QVERIFY2(at - printed.cbegin() > last, qPrintable(v + u' ' + printed.join(u'|')));
            last = at - printed.cbegin();
        }
    }

    // Every definition that orders its rows by a text: whatever order the gathering leaves them
    // in, every view takes them in the Portuguese order of that text.
    void everyRowOrderIsPortuguese()
    {
        const QStringList given{"ZECA", "ÓTICA", "ÁGUA", "OSMAR", "ÉDEN", "ABEL"};
        const QStringList sorted{"ABEL", "ÁGUA", "ÉDEN", "OSMAR", "ÓTICA", "ZECA"};
        QStringList checked;
        TestDb db;
        for (const auto& window : reportWindows()) {
            const QString& name = window.first;
            const ReportDefinition& def = window.second;
            if (!def.rowOrder)
                continue;
            for (const ReportRequest& q : panelRequests(def)) {
                const QStringList keys = def.rowOrder(q);
                const auto text = std::find_if(keys.cbegin(), keys.cend(), [&](const QString& k) {
                    const ReportColumn* c = def.columns.find(k);
                    return c && c->type == ReportColumn::Type::Text;
                });
                if (text == keys.cend())
                    continue;
                ReportDefinition d = def;
                d.gather = [&def, &given, key = *text](ReportRun&) {
                    ReportResult r = resultOf(def);
                    for (const QString& g : given)
                        r.rows.add().set(key, g);
                    return r;
                };
                ReportRun run(db.dm(), q);
                const ReportResult r = gather(d, run);
                QStringList got;
                for (int i = 0; i < r.rows.rowCount(); ++i)
                    got << r.rows.value(i, *text).toString();
                QVERIFY2(got == sorted, qPrintable(name + u' ' + *text + u' ' + got.join(u',')));
                if (!checked.contains(name + u' ' + *text))
                    checked << name + u' ' + *text;
            }
        }
        QVERIFY2(checked.size() >= 5, qPrintable(checked.join(u';')));
    }

    void textOrderIsTheFrames()
    {
        TestDb db;
        seedBulkOrders(db, 6);
        QHash<int, QHash<QString, QSet<QString>>> texts;
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
            texts.insert(int(d), textColumns(db.dm().db(d)));
        QVERIFY(texts.value(int(DbId::Main)).value(QStringLiteral("CLIENTE")).contains(QStringLiteral("NOME")));
        QStringList found, framedTexts;
        int windows = 0, statements = 0;
        for (const auto& [name, def] : reportWindows()) {
            if (!def.gather)
                continue;
            ++windows;
            bool framed = bool(def.rowOrder);
            if (!framed && def.layout) {
                // every layout and workbook a panel's request chooses sorts the rows itself
                int asked = 0;
                framed = true;
                for (const ReportRequest& q : panelRequests(def)) {
                    try {
                        framed = framed && !def.layout(q, ReportResult{}).sortKeys.isEmpty()
                                 && (!def.sheet || !def.sheet(q, ReportResult{}).sortKeys.isEmpty());
                        ++asked;
                    } catch (const std::exception&) {
                        // a layout that cannot be chosen without a gathered result says nothing
                    }
                    if (!framed)
                        break;
                }
                framed = framed && asked > 0;
            }
            const QList<ReportRequest> all = panelRequests(def);
            const qsizetype step = std::max<qsizetype>(1, all.size() / 32);
            for (qsizetype i = 0; i < all.size(); i += step) {
                heardStatements().clear();
                ReportRun::heardStatement = hear;
                try {
                    MessageRecorder rec;
                    ReportRun run(db.dm(), all.at(i));
                    gather(def, run);
                } catch (const std::exception&) {
                    // a panel the gathering refuses reads what it read so far
                }
                ReportRun::heardStatement = nullptr;
                statements += int(heardStatements().size());
                for (const Heard& h : heardStatements()) {
                    const QStringList tables = tablesOf(h.sql);
                    for (const QString& column : orderByColumns(h.sql)) {
                        const bool text = std::any_of(tables.cbegin(), tables.cend(), [&](const QString& t) {
                            return texts.value(int(h.db)).value(t).contains(column);
                        });
                        const QString what = name + QStringLiteral(": ") + column;
                        if (text && !framed && !found.contains(what))
                            found << what;
                        if (text && framed && !framedTexts.contains(what))
                            framedTexts << what;
                    }
                }
            }
        }
        QVERIFY2(windows > 40 && statements > windows, "every report window is run");
        // the frame's order is checked where it is taken too
        QVERIFY2(framedTexts.contains(QStringLiteral("TRepForDet091: COD_DA_FABRICA")), qPrintable(framedTexts.join(u' ')));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }
};

KQ_REGISTER_TEST(TestReportSorting, "test_report_sorting");
#include "test_report_sorting.moc"

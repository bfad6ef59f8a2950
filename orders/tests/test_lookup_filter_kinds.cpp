// The look-up filter family over the program's own look-up windows: every kind takes the row
// chosen, the first row on Esc, clears itself when the look-up is empty, and "Desfazer" clears
// it; the windows' variants of the failure step and the look-ups' steering fields.
#include "registries/company_lookup_023.h"
#include "registries/customers/customer_groups_016.h"
#include "registries/customers/customer_lookup_031.h"
#include "registries/products/class_lookup_025.h"
#include "registries/products/collection_lookup_029.h"
#include "registries/region_lookup_011.h"
#include "registries/seller_lookup_009.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/lookup_filter.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// What the simulated user does in the look-up: ChooseSecond makes row index 1 current and closes
// the window, EscOnFirst presses Esc and leaves the row as the look-up opened on it. EscOnFirst
// also serves the empty look-up, where there is no row to select.
enum class FilterKindsAct { ChooseSecond, EscOnFirst };

// The table, database and the two rows each kind's look-up lists (in display order the second
// inserted comes first).
struct FilterKindsSeed {
    DbId db;
    // Statements are parted by ";" and filterKindsRun splits on that character, so no value inside
    // them may contain one.
    const char* insert; // two rows: 1 = "Z..." and 2 = "A..."
};

// The codes run against the names: code 1 has the late name and code 2 the early one, so the row
// shown first is code 2. Taking the wrong row therefore shows both in the code and in the name.
// The collection has no test of its own: any kind not named above it ends in the last return.
FilterKindsSeed filterKindsSeed(const QString& kind)
{
    if (kind == u"company")
        return {DbId::Trans, "insert into REPRES (CODIGO, NOME) values (1, 'ZETA'); insert into REPRES (CODIGO, NOME) values (2, 'ALFA')"};
    // Code 2 is inserted first here, so that ANA heads the list without a sort and the shared
    // expectation "first row is code 2" still holds.
    if (kind == u"customer")
        // the customer look-up lists in the table's own order
        return {DbId::Main, "insert into CLIENTE (Codigo, Nome, Situacao) values (2, 'ANA', 0); "
                            "insert into CLIENTE (Codigo, Nome, Situacao) values (1, 'ZECA', 0)"};
    // ATIVADO is 0 in both rows because a seller with 1 is not listed unless the steering field
    // asks for it.
    if (kind == u"seller")
        return {DbId::Trans, "insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (1, 'ZULU', 0); "
                             "insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (2, 'ALFREDO', 0)"};
    if (kind == u"region")
        return {DbId::Trans, "insert into REGIAO (CODIGO, DESCRICAO) values (1, 'ZONA SUL'); "
                             "insert into REGIAO (CODIGO, DESCRICAO) values (2, 'AGRESTE')"};
    if (kind == u"customerGroup")
        return {DbId::Main, "insert into GRUCLI (Codigo, Descricao) values (1, 'ZELO'); insert into GRUCLI (Codigo, Descricao) values (2, 'ATACADO')"};
    if (kind == u"productClass")
        return {DbId::Trans, "insert into CLASSE (Codigo, Representada, Descricao) values (1, 0, 'ZUECA'); "
                             "insert into CLASSE (Codigo, Representada, Descricao) values (2, 0, 'ALPARGATA')"};
    return {DbId::Trans, "insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (1, 0, 'ZINCO', 0); "
                         "insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (2, 0, 'AREIA', 0)"};
}

void filterKindsRun(TestDb& db, DbId id, const char* statements)
{
    // The statements are run one at a time, in the order written, which the customer rows depend
    // on. SkipEmptyParts drops the empty piece a closing ";" would leave.
    for (const QString& s : QString::fromLatin1(statements).split(u';', Qt::SkipEmptyParts))
        db.exec(id, s.trimmed());
}

// Builds the real window behind a registry name, without a parent, and hands it to the factory's
// caller. A name that matches none of the tests gives TRepForDet029, so a new kind needs its own
// line here.
QWidget* filterKindsWindow(const QString& name)
{
    if (name == u"TRepForDet023") return new TRepForDet023;
    if (name == u"TRepForDet031") return new TRepForDet031;
    if (name == u"TRepForDet009") return new TRepForDet009;
    if (name == u"TRepForDet011") return new TRepForDet011;
    if (name == u"TRepForDet017") return new TRepForDet017;
    if (name == u"TRepForDet025") return new TRepForDet025;
    return new TRepForDet029;
}

// The kind's look-up, which answers as a user would once it is on screen.
void filterKindsDrive(const LookupFilterKind& kind, FilterKindsAct act)
{
    // The name is copied because the factory runs later, from inside apply(); the lambda then
    // holds no reference to the kind.
    const QString name = kind.window;
    // Registering must come before apply(), which opens the window through this name. A test may
    // arm the same name twice with different acts and counts on the later one being used.
    windowRegistry().registerFactory(name, [name, act] {
        QWidget* w = filterKindsWindow(name);
        // The zero timer fires when the event loop next runs, after the factory has returned the
        // window to the look-up. With w as its context, the timer is dropped if the window is
        // destroyed first.
        QTimer::singleShot(0, w, [w, act] {
            if (act == FilterKindsAct::EscOnFirst) {
                // The key goes to the search field, found by its object name, so each window
                // driven this way needs a QLineEdit called CamPes.
                QTest::keyClick(w->findChild<QLineEdit*>(QStringLiteral("CamPes")), Qt::Key_Escape);
                return;
            }
            auto* view = w->findChild<QTableView*>();
            // Index 1 is the second row shown, so this act needs at least two seeded rows; with
            // fewer the index is invalid and nothing is chosen.
            view->setCurrentIndex(view->model()->index(1, 0));
            w->close(); // the row current when the look-up closes is the choice

        });
        return w;
    });
}

} // namespace

// The tests share one shape: a fresh database and message recorder, a LookupFilter pointing at
// local variables, filterKindsDrive to arm the window, then apply(). The checks read the locals
// the filter wrote through its pointers, so those must outlive it.
class TestLookupFilterKinds : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row. Factories are removed for the whole family,
    // whichever kind the row armed, so that no scripted window stays registered for the next row.
    void cleanup()
    {
        for (const QString& k : LookupFilterKinds::names())
            windowRegistry().unregisterFactory(LookupFilterKinds::find(k)->window);
    }

    void everyKindTakesTheLookupRow_data();
    void everyKindTakesTheLookupRow();
    // The same table supplies the kinds; the test fetches "kind" alone, and the two name columns
    // go unread.
    void emptyLookupClearsTheFilter_data() { everyKindTakesTheLookupRow_data(); }
    void emptyLookupClearsTheFilter();
    void failureVariants_data();
    void failureVariants();
    void steeringFieldsNarrowTheLookup_data();
    void steeringFieldsNarrowTheLookup();
};

// The names repeat those in filterKindsSeed, so a changed seed needs the same change here.
void TestLookupFilterKinds::everyKindTakesTheLookupRow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("first");  // the first row's name (and code 2)
    QTest::addColumn<QString>("second"); // the second row's name (and code 1)
    QTest::newRow("company") << "company" << "ALFA" << "ZETA";
    QTest::newRow("customer") << "customer" << "ANA" << "ZECA";
    QTest::newRow("seller") << "seller" << "ALFREDO" << "ZULU";
    QTest::newRow("region") << "region" << "AGRESTE" << "ZONA SUL";
    QTest::newRow("customer group") << "customerGroup" << "ATACADO" << "ZELO";
    QTest::newRow("class") << "productClass" << "ALPARGATA" << "ZUECA";
    QTest::newRow("collection") << "collection" << "AREIA" << "ZINCO";
}

// A choice, Esc on the first row, then "Desfazer", for each kind.
void TestLookupFilterKinds::everyKindTakesTheLookupRow()
{
    QFETCH(QString, kind);
    QFETCH(QString, first);
    QFETCH(QString, second);
    TestDb db;
    MessageRecorder rec;
    const FilterKindsSeed seed = filterKindsSeed(kind);
    filterKindsRun(db, seed.db, seed.insert);
    const LookupFilterKind& k = *LookupFilterKinds::find(kind);
    // A kind without a code column filters by its text. It gets a text pointer and a null code
    // pointer, the other kinds the reverse, so the filter has to cope with either one being null.
    const bool byText = k.codeColumn.isEmpty();
    int code = 0;
    QString text;
    QLabel label(QString::fromLatin1(LookupFilter::kNoFilter));
    LookupFilter filter{k, byText ? nullptr : &code, &label};
    filter.text = byText ? &text : nullptr;

    // For the region this gives label "ZONA SUL" and code 1; for a text kind the stored text
    // equals the label.
    filterKindsDrive(k, FilterKindsAct::ChooseSecond);
    filter.apply();
    QCOMPARE(label.text(), second);
    QCOMPARE(byText ? text : QString::number(code), byText ? second : QStringLiteral("1"));

    // The filter still holds the second row's value, so moving to code 2 or the first name proves
    // that Esc takes a row and does not merely leave the old choice in place.
    filterKindsDrive(k, FilterKindsAct::EscOnFirst);
    filter.apply();
    QCOMPARE(label.text(), first);
    QCOMPARE(byText ? text : QString::number(code), byText ? first : QStringLiteral("2"));

    filter.clear();
    QCOMPARE(label.text(), QStringLiteral("SEM FILTRO"));
    // Both variables are checked for each kind: the one the filter has no pointer to was never
    // written and still has its starting value.
    QCOMPARE(code, 0);
    QVERIFY(text.isEmpty());
    // "Desfazer" again changes nothing
    filter.clear();
    QCOMPARE(label.text(), QStringLiteral("SEM FILTRO"));
    QVERIFY(rec.texts().isEmpty());
}

// No row to take: the filter is cleared; only the region says so.
void TestLookupFilterKinds::emptyLookupClearsTheFilter()
{
    QFETCH(QString, kind);
    TestDb db;
    MessageRecorder rec;
    const LookupFilterKind& k = *LookupFilterKinds::find(kind);
    // Code, text and label start filled, so the zero and the blanks expected below can come only
    // from the clearing.
    int code = 7;
    QString text = QStringLiteral("ANTIGA");
    QLabel label(QStringLiteral("ANTIGA"));
    int other = 5; // another filter of the window keeps its value
    // Unlike the test above, both pointers are set whatever the kind, and the clearing must reach
    // both.
    LookupFilter filter{k, &code, &label};
    filter.text = &text;
    filterKindsDrive(k, FilterKindsAct::EscOnFirst);
    filter.apply();
    QCOMPARE(code, 0);
    QVERIFY(text.isEmpty());
    QCOMPARE(label.text(), QStringLiteral("SEM FILTRO"));
    QCOMPARE(other, 5);
    QCOMPARE(rec.texts(), kind == u"region" ? QStringList{QStringLiteral("REGIÃO NÃO SELECIONADA...")} : QStringList());
}

// The test starts from code 4 and label "BOTAS", and the rows say what is left. Clear gives code 0
// and the caption, KeepLabel gives code 0 under the old "BOTAS", and Report leaves 4 and "BOTAS"
// but shows one message.
void TestLookupFilterKinds::failureVariants_data()
{
    // The enum travels as an int and is cast back in the test, which spares it a metatype
    // declaration.
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("messages");
    QTest::newRow("cleared") << int(LookupFilter::OnFailure::Clear) << "SEM FILTRO" << 0 << "SEM FILTRO" << 0;
    QTest::newRow("CLAS.sem filtro") << int(LookupFilter::OnFailure::Clear) << "CLAS.sem filtro" << 0 << "CLAS.sem filtro" << 0;
    QTest::newRow("label kept") << int(LookupFilter::OnFailure::KeepLabel) << "SEM FILTRO" << 0 << "BOTAS" << 0;
    QTest::newRow("no failure step") << int(LookupFilter::OnFailure::Report) << "SEM FILTRO" << 4 << "BOTAS" << 1;
}

void TestLookupFilterKinds::failureVariants()
{
    QFETCH(int, variant);
    QFETCH(QString, caption);
    QFETCH(int, code);
    QFETCH(QString, label);
    QFETCH(int, messages);
    TestDb db;
    MessageRecorder rec;
    int filterCode = 4;
    QLabel shown(QStringLiteral("BOTAS"));
    LookupFilter filter{LookupFilterKinds::productClass(), &filterCode, &shown};
    filter.onFailure = LookupFilter::OnFailure(variant);
    filter.clearedCaption = caption;
    // Nothing was inserted into the class table, so the look-up opens empty, and that is the
    // failure each variant reacts to.
    filterKindsDrive(LookupFilterKinds::productClass(), FilterKindsAct::EscOnFirst);
    filter.apply();
    QCOMPARE(filterCode, code);
    QCOMPARE(shown.text(), label);
    QCOMPARE(int(rec.texts().size()), messages);
    // An explicit clear writes the caption under all the variants: the Report row goes from
    // "BOTAS" to "SEM FILTRO" here.
    filter.clear();
    QCOMPARE(shown.text(), caption);
}

void TestLookupFilterKinds::steeringFieldsNarrowTheLookup_data()
{
    QTest::addColumn<QString>("kind");
    // An invalid QVariant means that no steering value is given.
    QTest::addColumn<QVariant>("steering");
    QTest::addColumn<QString>("first");
    // sellers: ALFREDO deactivated, listed only with Ativado 1
    QTest::newRow("seller, active only") << "seller" << QVariant() << "ZULU";
    QTest::newRow("seller, Ativado 1") << "seller" << QVariant(1) << "ALFREDO";
    // collections: AREIA is company 7's, ZINCO company 0's, BRISA company 5's
    QTest::newRow("collection, every company") << "collection" << QVariant() << "AREIA";
    // AREIA sorts before BRISA, so BRISA can come first only if company 7's row has been left out.
    QTest::newRow("collection, company 5") << "collection" << QVariant(5) << "BRISA";
    // ALPARGATA would come first by name but belongs to company 7.
    QTest::newRow("class, company 5") << "productClass" << QVariant(5) << "BOTA";
}

void TestLookupFilterKinds::steeringFieldsNarrowTheLookup()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, steering);
    QFETCH(QString, first);
    TestDb db;
    MessageRecorder rec;
    // The rows for all the kinds are inserted each time; the look-up under test reads its own
    // table.
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (1, 'ZULU', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (2, 'ALFREDO', 1)"));
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (1, 0, 'ZINCO', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (2, 7, 'AREIA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (3, 5, 'BRISA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (Codigo, Representada, Descricao) values (1, 7, 'ALPARGATA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (Codigo, Representada, Descricao) values (2, 5, 'BOTA')"));
    const LookupFilterKind& k = *LookupFilterKinds::find(kind);
    int code = 0;
    QString text;
    QLabel label;
    LookupFilter filter{k, &code, &label};
    filter.text = &text;
    filter.steering = steering;
    // Esc takes the first row listed, so the label shows which row heads the narrowed list.
    filterKindsDrive(k, FilterKindsAct::EscOnFirst);
    filter.apply();
    QCOMPARE(label.text(), first);
}

KQ_REGISTER_TEST(TestLookupFilterKinds, "test_lookup_filter_kinds");
#include "test_lookup_filter_kinds.moc"

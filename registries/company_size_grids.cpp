/*
 * Keeps the size grids of REPTAM through a RegistryStore whose scope is one company. Loading,
 * inserting, updating and removing set that scope first, because the store keeps it between calls.
 * Typed titles pass through storedTitles() and titleValues(), so a save carries the full set of
 * twenty columns. The listings and LookupSizeGrade() share the query QRepTam, so each replaces the
 * rows the other left there.
 */
#include "registries/company_size_grids.h"

#include "data/dm_tab.h"

namespace {
const QString kCompany = QStringLiteral("CODIGOREP");
const QString kSeq = QStringLiteral("SEQ");
const QString kUnused = QStringLiteral(".");
}

RegistryDescriptor SizeGridStore::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet030");
    d.title = QStringLiteral("Cadastro de tamanhos - 030");
    d.queryName = QStringLiteral("QRepTam");
    d.table = QStringLiteral("REPTAM");
    d.codeColumn = kSeq;
    d.scopeColumns = {kCompany};
    d.codeLabel = QStringLiteral("Seq");
    d.listColumns.append({kSeq, QStringLiteral("SEQ"), 40});
    for (int i = 1; i <= kShownTitles; ++i)
        d.listColumns.append({QStringLiteral("T%1").arg(i), QStringLiteral("Tam%1").arg(i), 45});
    d.openListOnActivation = false; // the list stays blank until a company is chosen
    return d;
}

SizeGridStore::SizeGridStore(TDMTab& dm) : store_(dm, Descriptor()) {}

void SizeGridStore::scopeTo(int company) { store_.setScope({{kCompany, company}}); }

int SizeGridStore::loadCompanyGrids(int company)
{
    scopeTo(company);
    SharedQuery& q = query();
    q.open(QStringLiteral("select * from REPTAM where CODIGOREP = :CODIGOREP ORDER BY CODIGOREP, SEQ"),
           {{kCompany, company}});
    // The order by SEQ puts the highest sequence last. Gaps are not filled: sequences 1, 2 and 5
    // give 6.
    if (!q.last())
        return 1;
    return q.integer(kSeq, 0) + 1;
}

void SizeGridStore::listAll()
{
    SharedQuery& q = query();
    q.open(QStringLiteral("select * from REPTAM ORDER BY CODIGOREP, SEQ"));
    q.last();
}

QStringList SizeGridStore::storedTitles(const QStringList& typed)
{
    QStringList out;
    for (int i = 0; i < kTitles; ++i) {
        // Trimming comes before the cut, so leading blanks do not use up the four characters: "
        // GRANDE" is stored as "GRAN".
        const QString t = i < kShownTitles && i < typed.size() ? typed.at(i).trimmed().left(kTitleLength) : QString();
        out << (t.isEmpty() ? kUnused : t);
    }
    return out;
}

QVariantMap SizeGridStore::titleValues(const QStringList& typed)
{
    // The list has exactly kTitles entries however many were typed, so at(i) stays in range; index
    // 0 becomes T1.
    const QStringList titles = storedTitles(typed);
    QVariantMap v;
    for (int i = 0; i < kTitles; ++i)
        v.insert(QStringLiteral("T%1").arg(i + 1), titles.at(i));
    return v;
}

int SizeGridStore::insert(int company, const QStringList& titles)
{
    scopeTo(company);
    // The code comes from the store, not from the number loadCompanyGrids() returned earlier.
    return store_.insertNew(titleValues(titles));
}

void SizeGridStore::update(int company, int seq, const QStringList& titles, LoadedRow* loaded)
{
    scopeTo(company);
    store_.update(seq, titleValues(titles), {}, loaded);
}

void SizeGridStore::remove(int company, int seq)
{
    scopeTo(company);
    store_.remove(seq);
}

int SizeGridStore::sequenceForType(const QString& letter)
{
    const QString l = letter.trimmed().toUpper();
    // Case and outer blanks do not matter: " c " becomes "C" and gives 3, while "G", "AB" and an
    // empty text give 0.
    if (l.size() != 1 || l.at(0) < u'A' || l.at(0) > u'F')
        return 0;
    return l.at(0).unicode() - u'A' + 1;
}

void LookupSizeGrade(TDMTab& dm, int company, int seq)
{
    dm.Q(QStringLiteral("QRepTam"))
        .open(QStringLiteral("select * from REPTAM where CODIGOREP = :CODIGOREP and SEQ = :SEQ"),
              {{kCompany, company}, {kSeq, seq}});
}

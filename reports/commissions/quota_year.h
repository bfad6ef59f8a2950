#pragma once
// The yearly sales quotas: twelve monthly rows of a represented company (CotRea), launched
// together with zero quotas and typed month by month, and a seller's share of them (CotReaVen),
// copied from the company's rows by a percentage. A launch is whole or nothing: the rows it
// replaces stay when any of the new ones cannot be stored.
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

class TDMTab;

struct QuotaRow {
    int id = 0;
    int repres = 0;
    int ven = 0;                 // CotReaVen only
    std::optional<QString> colecao;
    QDate dataInicial, dataFinal;
    Money cotaQtd, cotaValor;
};

struct QuotaScope {
    int company = 0;
    int seller = 0;              // the seller's quotas only
    int year = 0;
    QString collection;          // empty: every collection
};

class QuotaYear {
public:
    enum class Table { Company, Seller }; // CotRea, CotReaVen
    QuotaYear(TDMTab& dm, Table t) : dm_(dm), table_(t) {}

    static QString tableName(Table t) { return t == Table::Company ? QStringLiteral("COTREA") : QStringLiteral("COTREAVEN"); }
    static QString launchFailure() { return QStringLiteral("NÃO FOI POSSÍVEL LANÇAR A COTA - "); }
    // The last day of a month, by the calendar.
    static int lastDayOfMonth(int month, int year) { return QDate(year, month, 1).daysInMonth(); }
    // The seller's share typed as a percentage ("33,33"): / 100 to four decimals, halves to
    // even; none for a text that cannot be read (an empty one too), which launches nothing.
    static std::optional<Money> sellerFraction(const QString& typed);
    static QString invalidPercent() { return QStringLiteral("Percentual inválido"); }
    // A company figure scaled by the share, four decimals, halves to even.
    static Money scaled(Money companyFigure, Money fraction);

    // The year's rows of the scope (the collection's when one is given), by ID. With
    // `wholeYear` false no date condition applies (every year). Throws DbError.
    QList<QuotaRow> rows(const QuotaScope& s, bool wholeYear = true);
    bool yearExists(const QuotaScope& s) { return !rows(s).isEmpty(); }

    // Creates the company's twelve months with zero quotas, the year's rows of the scope
    // replaced. Returns the IDs. Throws DbError (nothing changed).
    QList<int> launchCompanyYear(const QuotaScope& s);
    // Copies the company's rows of the year, scaled by `fraction`, as the seller's, the
    // seller's rows of the year replaced. Throws DbError (nothing changed).
    QList<int> launchSellerYear(const QuotaScope& s, Money fraction);

    // A grid edit, stored at once by its ID. Throws DbError. Against `shown` (the row as the
    // grid showed it) only what was changed since is written; a value another workstation
    // changed too refuses the edit (RecordChangedElsewhere, and `shown` takes the stored
    // value, for the grid to show), a row it deleted too (RecordGoneElsewhere).
    void update(const QuotaRow& row, QuotaRow* shown = nullptr);
    void remove(int id);
    // 128: every row of the company, all years and collections. 155: the seller's rows of
    // the year (of the collection when given). One statement. Throws DbError.
    void removeAll(const QuotaScope& s);

private:
    QString scopeWhere(const QuotaScope& s, bool wholeYear, QVariantMap& params) const;
    TDMTab& dm_;
    Table table_;
};

// The quota window's look-up reads (transfer database).
namespace QuotaReads {
// NOME of the code in `table` (REPRES or VENDEDOR, the window's own); null where no row has
// it. Throws DbError.
QVariant nameOf(TDMTab& dm, const QString& table, int code);
// The company's collections and those of every company (code, description). Throws DbError.
QList<std::pair<int, QString>> collectionsOf(TDMTab& dm, int company);
} // namespace QuotaReads

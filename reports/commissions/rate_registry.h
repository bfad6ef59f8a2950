#pragma once
// The rate registries (commission rates by company and seller, by company, seller and
// customer, and the taxes on commission): one shape, told apart by a descriptor. "GRAVA"
// writes the row of the key typed in the fields, updating it when it exists and inserting it
// otherwise. The window's save is made against the row its fields showed for those codes (or
// against none): only what was changed there is written, a field another workstation changed
// meanwhile keeps its value, and where both changed one nothing is stored and the save says so.
#include "platform/core/money.h"
#include "ui/row_merge.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class TDMTab;

struct RateRegistryDescriptor {
    QString windowName;   // "TRepForDet064"
    QString title;        // the title label
    QString table;        // VENREPCOM
    // The codes typed in the fields, in tab order: company, seller (and customer).
    QStringList codeColumns;
    QString percentColumn;   // PERCOM, PERCENTUAL
    QString flagColumn;      // CONCOM; empty: no release flag
    QString textColumn;      // DES; empty: no description
    QString emptyText;       // what an empty description is stored as ("..")
    // Keyed by a row number of its own (ID, last + 1); the codes then only find the pair's
    // row. Empty: the codes are the key.
    QString idColumn;
    bool hasSelect = true;       // "SELECIONA" and loading a grid row into the fields
    bool loadsCompanyZero = true; // false: a row of company 0 is never loaded into the fields
    QString percentDisplay;      // the grid's display of the percentage ("##0.00"), empty: as stored
    // The window's controls: code fields (names, captions), percentage, save button, grid.
    QStringList codeFields, codeCaptions;
    QString percentField, percentCaption;
    QString saveButton;
    QStringList gridCaptions;    // codes, percentage (and description), in column order
};

namespace RateRegistries {
const RateRegistryDescriptor& companySeller();  // 064, VenRepCom
const RateRegistryDescriptor& customer();       // 080, VenRepCli
const RateRegistryDescriptor& taxes();          // 125, ImpRepVen
// The name (NOME) of a code of a code column: CODREP a company, CODVEN a seller, any other a
// customer; null where no row has the code. Throws DbError.
QVariant codeName(TDMTab& dm, const QString& column, int code);
}

struct RateRow {
    QVariantMap codes;          // by column of codeColumns
    Money percent;
    int flag = 0;
    QString text;
    int id = 0;                 // idColumn's value, 0 without one
    int code(const QString& column) const { return codes.value(column).toInt(); }
};

class RateRegistryStore {
public:
    RateRegistryStore(TDMTab& dm, const RateRegistryDescriptor& d) : dm_(dm), d_(d) {}
    const RateRegistryDescriptor& descriptor() const { return d_; }

    // A percentage field's text as the registry stores it: a decimal with the comma, at most
    // four places; an empty text is 0. nullopt for a text that is not a number (a lone comma).
    static std::optional<Money> readPercent(const QString& text);
    static QString percentMessage() { return QStringLiteral("Percentual inválido"); }
    // "##0.00" as the field shows it after leaving it: 5 -> "5,00".
    static QString percentText(Money v);

    // The row of these codes as the fields showed it: `shown`, or none (a rate of 0, the flag
    // off, no description) when the codes had no row.
    LoadedRow shownRow(const QVariantMap& codes, const RateRow* shown) const;
    // Writes the row of these codes (with an ID key the pair's last row is updated, or a new
    // row takes last + 1). Returns the row's ID (0 without one). Throws DbError.
    // `shown` (shownRow(); one of other codes counts as none): only the values changed since
    // are written; RecordChangedElsewhere where another workstation changed one of them too
    // (then `shown` takes its values), RecordGoneElsewhere where it deleted the row shown (then
    // `shown` becomes none, so that the next save adds the row). Without it every value is
    // written.
    int save(const RateRow& row, LoadedRow* shown = nullptr);
    // Deletes the row by its key (the codes, or the ID). Throws DbError.
    void remove(const RateRow& row);
    // The rows whose codes equal the given ones (a column left out is not compared), in key
    // order. Throws DbError.
    QList<RateRow> rows(const QVariantMap& codes = {});
    // The row of exactly these codes (the pair's last with an ID key); nullopt when none.
    std::optional<RateRow> find(const QVariantMap& codes);

private:
    QString selectSql(const QVariantMap& codes, QVariantMap& params) const;
    // The columns a save writes besides the key, as the row gives them.
    QVariantMap valuesOf(const RateRow& row) const;
    // What of `mine` to write over the stored `now` (all without `shown`).
    static QVariantMap changesOver(const QVariantMap& mine, const QVariantMap& now, LoadedRow* shown);
    RateRow fromQuery(class QSqlQuery& q) const;
    TDMTab& dm_;
    const RateRegistryDescriptor& d_;
};

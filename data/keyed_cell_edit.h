#pragma once
#include "data/schema_catalogue.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

// One cell of a stored row corrected in a grid: the text as typed is checked against the
// column's type in the schema catalogue (whole numbers, "1.234,56", dd/mm/yyyy, texts in
// Windows-1252 within the column's width, required columns) and written to the row found by
// its key. A refused text changes nothing and says why.
class KeyedCellEdit {
public:
    // The table's definition; `editable` empty lets every column of the table be written.
    explicit KeyedCellEdit(const TableDef& table, QStringList editable = {});
    // The built-in catalogue's table; throws DbError when the catalogue has no such table.
    static KeyedCellEdit forTable(const QString& table, DbId db, QStringList editable = {});

    // A further rule of one column, run on the parsed value (inside the write, so it may read
    // the database): the refusal's text, or empty to accept.
    using Check = std::function<QString(const QVariant& value)>;
    void addCheck(const QString& column, Check check);
    // What the row is called in the refusals.
    void setNotFoundMessage(const QString& text) { notFound_ = text; }
    void setKeyTakenMessage(const QString& text) { keyTaken_ = text; }
    // What the grid titles the column: a figure that does not read is refused by it
    // (Money::unreadMessage); without one, by the column's name.
    void setCaption(const QString& column, const QString& caption) { captions_.insert(column.toUpper(), caption); }
    QString caption(const QString& column) const { return captions_.value(column.toUpper(), column); }

    struct Parsed {
        QVariant value;  // typed null for an empty optional cell
        QString refusal; // empty when the text may be stored
        bool ok() const { return refusal.isEmpty(); }
    };
    // The text checked against the column's type (no database access).
    Parsed parse(const QString& column, const QString& text) const;

    struct Result {
        bool ok = false;
        QString message;   // why the text was refused
        QVariantMap key;   // the row's key after the write (a key column may have changed)
        QVariant value;    // what was stored
    };
    // Writes the cell of the row whose key columns hold `key`. Database failures come back
    // refused with their text, never thrown.
    Result write(QSqlDatabase db, const QVariantMap& key, const QString& column, const QString& text) const;

    const TableDef& table() const { return table_; }
    bool isEditable(const QString& column) const;

    static QString invalidDateMessage() { return QStringLiteral("DATA INVÁLIDA - USE DD/MM/AAAA"); }
    static QString requiredMessage() { return QStringLiteral("CAMPO OBRIGATÓRIO"); }
    static QString notEditableMessage() { return QStringLiteral("CAMPO NÃO PODE SER ALTERADO"); }

private:
    const ColumnDef* columnDef(const QString& column) const;

    TableDef table_;
    QStringList editable_;
    QHash<QString, QList<Check>> checks_; // by upper-case column name
    QHash<QString, QString> captions_;     // by upper-case column name
    QString notFound_ = QStringLiteral("REGISTRO NÃO ENCONTRADO - FOI EXCLUÍDO POR OUTRO USUÁRIO");
    QString keyTaken_ = QStringLiteral("JÁ EXISTE UM REGISTRO COM ESTA CHAVE");
};

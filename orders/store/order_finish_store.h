#pragma once
#include "data/parameters.h"
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class TDMTab;
struct OrderCalcSwitches;

// The header columns the finish page stores, each on leaving its field.
enum class FinishColumn {
    CodigoTransportadora,
    Frete,
    Redespache,
    DataEntrega,
    PerComRep,
    PerComVen,
    FormaPagamento,
    CondicaoPagamento,
    PerNfPF,
};

// The finish page's writes and reads of one order (main database unless said).
class OrderFinishStore {
public:
    explicit OrderFinishStore(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order())
        : dm_(dm), kind_(kind)
    {
    }

    static QString columnName(FinishColumn c);
    // One update of that column by PEDIDO, committed. Throws DbError.
    void store(int order, FinishColumn c, const QVariant& value);
    // The writes below each have a form inside the caller's transaction (never ending it).
    void store(QSqlDatabase& db, int order, FinishColumn c, const QVariant& value);
    // Several columns in one update, committed (and inside the caller's transaction).
    using Value = std::pair<FinishColumn, QVariant>;
    void store(int order, const QList<Value>& values);
    void store(QSqlDatabase& db, int order, const QList<Value>& values);
    // OBSERVACAO as the note field holds it, mapped to the stored code page first.
    void saveNote(int order, const QString& note);
    void saveNote(QSqlDatabase& db, int order, const QString& note);
    // The finish fields the header page's load leaves out (nullopt: no such order).
    struct Stored {
        QString frete, formaPagamento;
        int redespache = 0;
        double perComRep = 0, perComVen = 0;
    };
    std::optional<Stored> stored(int order) const;
    // A percentage or commission typed with "," decimals ("." groups); unreadable -> 0.
    static Money typedNumber(const QString& text, bool* ok = nullptr);

    // TRANSP's name of a carrier code (transfer database); nullopt when there is none.
    std::optional<QString> carrierName(int code) const;

    // The order's SitPed row (transfer database) with 0 and 0 when it has none.
    void ensureSitPedRow(int order);
    void ensureSitPedRow(QSqlDatabase& db, int order); // on the kind's situation database
    // Every HISCLI row of the order, in one statement.
    void deleteOrderHistory(int order);
    // DATAPROGRAMACAO := the date, PROGRAMADO := the order's own number. A text that is no
    // date changes nothing (false).
    bool SetProgrammedDate(int order, const QString& dateText);
    void SetProgrammedDate(QSqlDatabase& db, int order, const QDate& date);

    // The order's value as a calculation would give it now, nothing written.
    Money currentValue(int order, int company, const OrderCalcSwitches& boxes) const;
    // "(Dsc.m.p.: 5,00 %)": TOTDES over the typed value of the items (0 when it cannot be formed).
    QString averageDiscountText(int order) const;
    // QTDTOTAL of the header as "###,##0" (0 when unreadable).
    QString piecesText(int order) const;
    static QString piecesText(Money quantity);

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};

// "Grava" of the item page's adjust panel: the six entry switches into the agency record's
// parameter string ("S" ticked, "0" not), reread and written back so positions other windows
// set meanwhile stay. Returns the string as stored. Throws DbError.
struct ItemEntryOptions {
    bool verificar = false; // 5 "Não verificar a existência do produto"
    bool limpar = false;    // 14 "Desejo Limpar  a ref. do produto"
    bool preAnt = false;    // 19 "Não quero verificar preço anterior"
    bool calDes = false;    // 30 "Desejo que o sistema calcule o desconto "
    bool st = false;        // 45 "Desejo que a última st lançada permaneça"
    bool mosTotPed = false; // 66 "Desejo que me mostre o total do pedido"

    ParString store(TDMTab& dm, int codUS) const;
};

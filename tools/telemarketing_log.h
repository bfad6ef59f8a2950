#pragma once
#include "platform/report/prepared_report.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <optional>

class TDMTab;

// The telemarketing log (TelMar, main database): per customer the notes of the sales calls in
// three texts, the day to call back and the day of the last save, and the list of the
// customers to call back in a period.
class TelemarketingLog {
public:
    explicit TelemarketingLog(TDMTab& dm) : dm_(dm) {}

    // The customer the log is kept for (the main window's current one).
    struct Customer {
        int code = 0; // 0: none
        QString name, telefone, email, celular;
    };
    // Reads the customer; code 0 when it is not registered. Throws DbError.
    Customer customer(int code) const;

    struct Entry {
        int id = 0;
        QString negociacao, familia, preferencia;
        QDate datRet;    // null: none (also for 01/01/1900)
        QDate datUltGra; // null when never saved
    };
    // The customer's first row; nullopt without one. Throws DbError.
    std::optional<Entry> read(int customer) const;

    // What the log window shows when it opens on `today`.
    struct Opened {
        bool stored = false;
        QString negociacao, familia, preferencia;
        QString datRet; // "dd/MM/yyyy", empty for none
        QString dados;  // the contact lines
        std::optional<Entry> loaded; // the row as read, which the save compares with
    };
    Opened open(const Customer& c, const QDate& today) const;
    static QString separator(const QDate& today);

    // "GRAVA": the texts, the return date as typed ("Efetiva": the call is done, no return).
    struct Typed {
        QString negociacao, familia, preferencia, datRet;
        bool efetiva = false;
    };
    enum class Saved { Saved, NoCustomer, Failed, ChangedElsewhere };
    struct SaveResult {
        Saved outcome = Saved::Saved;
        int id = 0;
        QString message; // shown for NoCustomer, Failed and ChangedElsewhere
        // Saved: the row as now stored; ChangedElsewhere: the row another workstation stored,
        // which the next save compares with.
        std::optional<Entry> stored;
    };
    // One transaction; a failure stores nothing and says why. `loaded` is the row the window
    // read when it opened (nullopt: there was none): when the stored row is no longer that
    // one, another workstation saved in between and nothing is stored (ChangedElsewhere, its
    // texts in the message).
    SaveResult save(const Customer& c, const Typed& typed, const QDate& today,
                    const std::optional<Entry>& loaded = std::nullopt);

    // The date stored for a typed return date: 01/01/1900 for an empty or invalid one.
    static QDate storedReturn(const QString& typed, bool efetiva);
    static QDate noReturn() { return QDate(1900, 1, 1); }
    // "dd/MM/yyyy" as typed in a masked field; null when it is no date.
    static QDate typedDate(const QString& text);

    // The customers to call back between two days, both included, by return date.
    struct ReturnRow {
        int customer = 0;
        QString name;
        QDate datRet;
    };
    QList<ReturnRow> returns(const QDate& from, const QDate& to) const;
    // The list printed; `agency` stands at the top. Throws DbError, report::ReportError.
    report::PreparedReport returnList(const QDate& from, const QDate& to, const QString& agency,
                                      const QDate& printDate = {}) const;

    // The customer's contacts, every column, for the read-only contacts panel. Throws DbError.
    QSqlQuery contacts(int customer) const;

    static QString noCustomerMessage() { return QStringLiteral("DEVE SELECIONAR O CLIENTE"); }
    static QString changedElsewhereMessage()
    {
        return QStringLiteral("O TELEMARKETING DESTE CLIENTE FOI ALTERADO EM OUTRA ESTAÇÃO - O SEU TEXTO NÃO FOI GRAVADO");
    }
    static QString invalidPeriodMessage() { return QStringLiteral("DATA INVÁLIDA"); }

private:
    std::optional<Entry> readIn(QSqlDatabase& db, int customer, bool lock) const;
    SaveResult changedElsewhere(int customer, const std::optional<Entry>& loaded) const;
    TDMTab& dm_;
};

#pragma once
// The customers who bought in a period, with the date of their last order and their e-mail
// address, for a mailing: one joined read of the period's orders. Widget-free.
#include "platform/report/prepared_report.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class TDMTab;

namespace sheet {
class XlsxWriter;
}

namespace Mail {

struct MailingFilter {
    QDate from, to;        // DataPedido, both ends included
    int company = 0;       // CodRepFil; 0 = every company
    int daysLimit = 0;     // an order more than this many days before `today` does not count; 0 = all
    QSet<int> selected;    // empty = every customer
    QDate today = QDate::currentDate();
};

struct MailingRow {
    int codigo = 0;
    QString nomCli;
    QString telefone;
    QDate datUltCom;
    QString nomEmp;        // trade name of the company of the first counted order
    QString cidade;
    QString email;
    bool hasName = true, hasEmail = true; // false: the column was empty (null)
};

class CustomerMailingList {
public:
    // Counted orders: in the period, of the company, not cancelled (> 3), of an active company
    // (ESTADO not 1), of a selected customer, within the days limit. One row per customer, in
    // name order. DbError.
    static QList<MailingRow> build(TDMTab& dm, const MailingFilter& f);

    // "05 . 03 . 2024".
    static QString sheetDate(const QDate& d);
    // The workbook: title, "Repr.: " + company label, the period, the column heads in row 4,
    // row 5 empty, one row per customer from row 6.
    static sheet::XlsxWriter workbook(const QList<MailingRow>& rows, const QString& companyLabel, const QString& periodText);
    // The printable list.
    static report::PreparedReport prepareReport(const QList<MailingRow>& rows, const QString& agency,
                                                const QString& companyLine, const QString& periodText);
    static QString templatePath();
    // The days field: a whole number, "0" when empty; nothing for a text that is no number.
    static std::optional<QString> days(const QString& text);
};

} // namespace Mail

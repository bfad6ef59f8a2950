#pragma once
// The sellers' debit and credit report ("Débitos / Créditos"): the entries due in a period, for
// one seller or all, every status, the open or the settled ones, with the sums of credits and
// debits; previewed, or written as a PDF into the e-mail folder and handed to the e-mail window
// addressed to the seller.
#include "finance/debcre_selection.h"
#include "platform/report/prepared_report.h"
#include "ui/mail_handoff.h"

#include <QDateTime>
#include <optional>

class TDMTab;

struct DebitCreditRequest {
    enum Situation { All = 0, Open = 1, Settled = 2 }; // "TODOS", "EM ABERTOS", "OS QUITADOS"
    QString from, to;      // the period's fields as typed, "dd/mm/yyyy"
    int seller = 0;        // 0 = every seller
    QString sellerCaption; // the seller filter's label: the seller's name or "SEM FILTRO"
    int situation = All;
};

class DebitCreditReport {
public:
    DebitCreditReport(TDMTab& dm, int codUs) : dm_(dm), codUs_(codUs) {}

    // Due date in the period (both days included), the seller and the status as values; in
    // due-date order.
    static DebCreStatement statement(const DebitCreditRequest& r);
    // "TODOS", "EM ABERTOS", "QUITADOS".
    static QString situationMemo(int situation);
    // "DebCreVen_" + caption + "_" + ddMMyyyyHHmmss, the first six blanks made "_", reduced
    // to a name that stays inside its folder.
    static QString baseName(const QString& caption, const QDateTime& when);
    static QString templatePath();

    // The agency's name (USUARIO of the current agency record); empty when it cannot be read.
    QString agencyName();
    // Throws DbError, report::ReportError / TemplateError.
    report::PreparedReport prepare(const DebitCreditRequest& r, const QDate& printDate = {});

    struct MailHandOff {
        QString pdfPath;
        MailDraft draft;
    };
    // Writes the PDF (PDF/A-1b) into the e-mail folder and the user's attachment list holding
    // its path alone, and makes the draft: to the filtered seller's address, nobody's without a
    // seller filter. Nothing when the list cannot be replaced (the message is shown). Throws as
    // prepare() and DbError when the folder cannot be made.
    std::optional<MailHandOff> prepareMail(const DebitCreditRequest& r, int codUsu,
                                           const QDateTime& when = QDateTime::currentDateTime());

private:
    QString sellerEmail(int seller);
    TDMTab& dm_;
    int codUs_;
};

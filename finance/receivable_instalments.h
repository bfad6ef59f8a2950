#pragma once
#include "platform/core/money.h"
#include "platform/report/dataset.h"
#include "platform/report/prepared_report.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class TDMTab;

// The customer's receivable instalments of an invoice (`DebCli`, transfer database): how a
// payment condition splits it, the rows written with the posting, the rows the review panel
// adds and deletes, and the collection notice that lists them.
class ReceivableInstalments {
public:
    explicit ReceivableInstalments(TDMTab& dm) : dm_(dm) {}

    // The days of a payment condition: digits gather into a group, "/", a blank, "D" or "d" end
    // it (so does the end of the text), other characters are skipped; every group holding a
    // digit counts. "30/60/90" and "30 60 90 DD" give 30, 60, 90; "28 DIAS" gives 28. A group
    // too long for a number of days gives -1.
    static QList<int> conditionDays(const QString& condition);
    // "0" (or empty) and "A VISTA": no instalments.
    static bool isCash(const QString& condition);

    struct PlanInput {
        Money valEnt;                   // delivered value of the invoice
        std::optional<Money> valorPd;   // the order's VALORPD
        std::optional<Money> perComFat; // the company's PERCOMFAT
        std::optional<Money> perAju;    // the order's PERAJU
        QString condition;
        QDate datFat;
        QString nf;
    };
    struct Instalment {
        int number = 0; // within the invoice, from 1
        QDate due;
        Money value;
        QString title;  // nf + "/" + number
    };
    // The instalments of the invoice, all of one value (the rounding difference is carried to
    // none). Empty when the condition has no days, the value is 0 or the invoice has no number.
    static QList<Instalment> plan(const PlanInput& in);
    // The value split: the delivered value, or the order's VALORPD less the invoicing share.
    static Money valueToSplit(const PlanInput& in);

    struct Keys {
        int company = 0;  // Representada
        int order = 0;    // NrPedido
        int customer = 0; // CodCli
        int seller = 0;   // CodVen
    };
    // Writes the plan's rows with Seq from firstSeq on, in the caller's transaction on the
    // transfer database; returns the Seq values written.
    static QList<int> write(QSqlDatabase& db, const Keys& keys, int firstSeq, const QString& nf,
                            const QList<Instalment>& plan);

    // "Abre mais um titulo": one blank row for the invoice after the company's last one, due
    // on that one's date (01/01/1900 when there is none). Returns its Seq. Throws DbError.
    int openBlank(const Keys& keys, const QString& nf);
    // "Deleta": the row goes at once; false when it was already gone. Throws DbError.
    bool remove(int company, int seq);
    // Removes rows written by a posting whose main-database half failed.
    static void removeRows(QSqlDatabase& db, int company, const QList<int>& seqs);

    // The panel's list: the order's rows with that invoice number, in key order.
    struct Row {
        int representada = 0, seq = 0, nrPedido = 0, codCli = 0;
        QString titulo, nf, documento;
        QDate vencimento;
        Money valor;
    };
    QList<Row> list(int order, const QString& nf);

    // The collection notice of the listed rows, its texts set as the window has them.
    struct NoticeTexts {
        QString company;     // NomRep: the company's NOME
        QString invoiced;    // DatFatR: the invoicing date as typed
        QString condition;   // PraFatR
        QString remark;      // ObsR
    };
    // The customer's fields from CLIENTE and the agency's logo (USUARIO of codUs). Throws
    // report::ReportError / TemplateError, DbError.
    report::PreparedReport collectionNotice(const QList<Row>& rows, int customer, int codUs, const NoticeTexts& texts);
    // "TitCob_" + customer name + "_" + the moment with its first two "/" and ":" dropped, the
    // first twelve blanks as "_", reduced to a safe base name (no extension).
    static QString noticeBaseName(const QString& customerName, const QDateTime& now);
    // The customer's name and mail address (empty when there is no customer). Throws DbError.
    struct CustomerAddress {
        QString name;
        QString email;
    };
    CustomerAddress customerAddress(int customer);
    // The "Enviado para a empr: " label of the order's PedCom row; nullopt when it cannot be read.
    std::optional<Money> sentValue(int order);

private:
    TDMTab& dm_;
};

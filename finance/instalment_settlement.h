#pragma once
#include "platform/core/money.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class PostingReads;
class QSqlQuery;
class TDMTab;

// The payment of one receivable instalment (`DebCli`, transfer database) and the commission it
// releases: the commission movements (`ComVen`) and the order's commission columns (`CapPed`),
// both in the main database.
//
// Everything is read and checked before the first statement. The instalment is then claimed in
// a transfer transaction by an update that only an open instalment passes (another workstation
// that settled it first leaves nothing to claim: "TÍTULO JÁ BAIXADO"); the order's columns and
// the movements are written in one main transaction; the transfer side commits first, and when
// the main side fails the instalment is opened again, so a settlement is whole or not there.
class InstalmentSettlement {
public:
    explicit InstalmentSettlement(TDMTab& dm) : dm_(dm) {}

    // An instalment as stored (DebCli) and as a settlement puts it back when it is undone.
    struct Stored {
        bool found = false;
        int nrPedido = 0, codVen = 0, situacao = 0;
        QDate vencimento;
        QString titulo;
        QVariant valor, pagamento, documento, diasAtraso;
    };
    // The columns a Stored is read from (after `alias` + "."), and the Stored of a row whose
    // columns from `first` on are those.
    static QString storedColumns(const QString& alias = {});
    static Stored storedOf(const QSqlQuery& q, int first = 0);

    // The instalment (its key) and the settlement panel's texts.
    struct Input {
        int company = 0; // REPRESENTADA
        int seq = 0;     // SEQ
        QString datPag, valEnt, documento, perRepMud, perVenMud;
        // The sheet's company rate: stored as the order's PERCOMREP with the settlement.
        std::optional<Money> orderRate;
        // A sheet's row: refusals and failures come back without a message window (the seller
        // question is still asked).
        bool sheetRow = false;
        // Ends the caller's reads (a sheet row's, in force while the checks read through them)
        // before anything is shown, asked or written.
        std::function<void()> endCallerReads;
        // A run's reads: the order, the company, the seller's rates and the split taken from
        // them. The order's balances are still read inside the writing transaction.
        PostingReads* reads = nullptr;
        // The instalment as the caller read it in its reads still in force (not read again).
        std::optional<Stored> instalment;
    };

    enum class Status {
        Settled,
        Refused, // a check refused it; nothing was written (`message`, `focus`)
        Stopped, // the seller question was answered Yes; nothing was written
        Failed,  // a database error; nothing was written (or the instalment was opened again)
    };
    struct Outcome {
        Status status = Status::Refused;
        QString message;
        QString focus; // the field to go back to (object name), or empty
        // The figures of a settlement (also worked out when it was stopped or refused late).
        Money s, base, commission, due, sellerCommission; // S, B, C, D, SC
        int movements = 0;  // ComVen rows written
        int daysLate = 0;
        bool ok() const { return status == Status::Settled; }
    };

    // Messages and the seller question go through Messages.
    Outcome settle(const Input& in);

    // Reopening a settled instalment (the sheet's reversal): it is open again, its commission
    // movements of that payment date go, and the order's commission balance and the seller's
    // paid commission go back by what those movements record.
    enum class ReopenStatus {
        Reopened,
        WasOpen,     // not settled: left as it was
        NoMovement,  // reopened, but its settlement wrote no movement on that date
        Failed,      // nothing was changed
    };
    struct Reopened {
        ReopenStatus status = ReopenStatus::Failed;
        QString message;
        int movements = 0;
    };
    Reopened reopen(int company, int seq, const QDate& paid);

    // The movement's NF of an instalment: its label, with "**" behind for a payment whose
    // document holds "S/I"; cut to the column's width keeping the mark.
    static QString movementNf(const QString& titulo, bool semInstrucao);

    static QString alreadySettledMessage() { return QStringLiteral("TÍTULO JÁ BAIXADO"); }
    static QString sellerQuestion() { return QStringLiteral("Não há comissão estabelecida para o vendedor  - aborta operçãoo?"); }

    // Runs after the reading and the checks, before the instalment is claimed (a second
    // workstation's settlement in the tests).
    std::function<void()> beforeClaim;

private:
    TDMTab& dm_;
};

#pragma once
#include "exchange/phone_database.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QStringList>
#include <functional>

class TDMTab;
class TDMServidor;

// The orders the sellers' phone app leaves in its own database file (the layout of the app, with
// CAPPED.Seq and Enviado, in "BancoMobileQuib-RecCel.db"): the phone customers not registered
// become customers, and each pending order (Enviado set and not "R") becomes an order under a
// new number, in one transaction of the main database with its items, its recalculation and its
// entry in the received register (its seller and Seq: each seller's app counts from 1). The phone row is marked "R" after the commit; a Seq
// found registered (marked too late by a run that stopped) is only marked. Any failure ends the
// run with the support message and its cause; what that order wrote is undone.
class PhoneAppImport {
public:
    PhoneAppImport(TDMTab& dm, TDMServidor& phone);

    // The tables of the app's layout this import reads (a file of that layout holds them).
    static const QList<PhoneDatabase::Table>& appTables();

    struct Outcome {
        QList<int> imported; // the new order numbers, in list order
        int marked = 0;      // phone rows marked "R" (also those only marked)
        bool failed = false;
    };
    // The whole command, messages included ("Importação efetivada!!!" or "Não há pedido(s)...").
    Outcome run();

    // Between an order's commit and its phone mark (tests stop a process there).
    std::function<void(int newNumber)> afterCommit;
    // Inside a new customer's transaction, before it is written under `code`.
    std::function<void(int code)> beforeCustomerInsert;

    static constexpr const char* kSupport = "Entre em contato com o suporte para configurar este processo";
    static constexpr const char* kDone = "Importação efetivada!!!";
    static constexpr const char* kNothing = "Não há pedido(s) para receber do(s) celular(es)";

private:
    void importCustomers();
    // Whether the phone order `p` was imported before (its entry in the register).
    bool registered(const QVariantMap& p, const QString& where) const;
    TDMTab& dm_;
    TDMServidor& phone_;
};

#pragma once
#include "exchange/received_orders_staging.h"
#include "platform/net/ftp_client.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class TDMTab;
class TDMServidor;

// "Recebe pedidos celular": the phone app's order files fetched from the transfer server,
// staged, and each staged order written into the order tables in one transaction of the main
// database: its customer (registered with the next code when its CNPJ is not), header, items,
// discounts, the recalculation and its entries in the received register (by its seller and
// number, and under the SHA-256 of each file it came in). A phone order is its seller's and its
// number: two sellers' same numbers are two orders, and one the phone sent again, in this
// receive or a later one, changed or not, is one order, stored once and never again; a later
// file bringing it is said and entered beside it. A server file is taken off once every order
// staged from it is stored; a file met again whose orders are all registered is only taken
// off. An order that cannot be written (its company, seller, a product or its customer not
// registered, a database refusal) is refused alone, named with its seller and file, which
// stays on the server; the others are taken, and the next receive meets it again. Only what no
// order can be told from (the server, the staging file, the register) ends the receive.
// Messages go through Messages, in the order the user sees them.
class PhoneOrderReceive {
public:
    PhoneOrderReceive(TDMTab& dm, TDMServidor& phone);

    struct Outcome {
        bool finished = false;   // every staged order was taken or refused ("RECEBIMENTO(S) EFETIVADO...")
        QList<int> imported;     // the new order numbers, in staging order
        QStringList removed;     // server files taken off
    };

    // The whole receive with the agency's folder name of NomPasCel and the phone server's
    // account of the settings.
    Outcome receive();
    // The same with the folder name and the account given.
    Outcome receive(const QString& agencyFolder, const Net::FtpAccount& account);

    // The files already in the work folder staged and taken, the server left alone (files
    // placed there by hand; the benchmark).
    Outcome importWorkFolder();

    // Told after each order (done, of total); the progress strip moves there.
    std::function<void(int done, int total)> progress;
    // Runs the network steps (the window: on a worker with itself disabled); direct by default.
    std::function<void(const std::function<void()>& work)> network;
    // After an order's commit (tests stop a process there).
    std::function<void(int newNumber)> afterOrder;
    // Inside an order's transaction, before a new customer is written under `code`.
    std::function<void(int code)> beforeCustomerInsert;

    static constexpr const char* kNoFolder = "DEVE SER CADASTRADO O NOME DA PASTA PARA ENVIAR O FTP!!!";
    static constexpr const char* kDownloaded = "Pedido(s) baixado(s) das nuvens - vou processar";
    static constexpr const char* kNoCompany = "Registro Inexiste";
    static constexpr const char* kDone = "RECEBIMENTO(S) EFETIVADO COM SUCESSO!!";

private:
    struct Taken {
        QList<ReceivedOrdersStaging::StagedFile> files;
        QSet<QString> stored; // "<sha256>/<phone number>": committed now or registered before
        bool stopped = false;
    };
    // The staging tables dropped and made anew; false (said) when that could not be done.
    bool rebuildStaging();
    // Stages the work folder and takes each staged order; stops when the staging or the
    // register cannot be read.
    Taken takeWorkFolder(Outcome& out);
    TDMTab& dm_;
    TDMServidor& phone_;
};

#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

class TDMTab;

// A remote-update file that could not be written: the message names the file and the reason.
class RemoteUpdateWriteError : public std::runtime_error {
public:
    explicit RemoteUpdateWriteError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Writes the remote-update files of the central machine from the main database: a seller's
// customers with their memo blocks, the period line and the period's orders with their remarks,
// discounts and items; or the general file's two lines. Each file is written under a temporary
// name beside its place and renamed over the old one once whole.
class RemoteUpdateWriter {
public:
    struct SellerFile {
        int seller = 0;            // 0: every seller's orders
        QString firstDate, lastDate; // "dd/mm/yyyy" as typed, both valid
        bool onlyOrders = false;   // "Enviar somente os pedidos"
        bool allCustomers = false; // "Quero enviar todos os clientes"
    };
    struct Result {
        int customers = 0, orders = 0, items = 0;
        // The records one of whose values held the separator or a line break (written with "|"
        // or a blank in its place), as "CLIENTE 12", "PEDIDO 345"...
        QStringList adjusted;
    };

    explicit RemoteUpdateWriter(TDMTab& dm);

    // Progress: the stage ("Clientes", "Pedidos"...) and the record; the window repaints.
    std::function<void(const QString& stage, const QString& record)> progress;

    // Throws RemoteUpdateWriteError (the file) or DbError (a query); the old file then stays.
    Result writeSellerFile(const QString& path, const SellerFile& f);
    // The stamp line and, when given, the general-access line.
    static void writeGeneralFile(const QString& path, const QDateTime& now, const std::optional<QString>& accessLine);

    // The lines a memo travels as: its first 34 displayed lines (the hidden memo's width) that
    // are not empty.
    static QStringList memoBlock(const QString& text);

private:
    TDMTab& dm_;
};

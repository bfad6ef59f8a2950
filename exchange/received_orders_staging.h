#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class ReceivedRegister;

// The staging tables of the received-orders file "BancoMobileQuib-RecCel.db" (the connection
// FDConnLite of TDMServidor): a phone-order receive rebuilds them, stages every order file of the
// work folder in them, one transaction per file, and then takes the staged orders into the
// order tables. The CREATE statements stand as the tables have always been made, odd spellings
// included, one line each, but every row is keyed by its file (ARQUIVO) as well: two sellers'
// phones number their orders, items and customers each from their own count.
class ReceivedOrdersStaging {
public:
    struct Table {
        const char* name;
        QStringList lines; // the CREATE statement, one line each
        QString createStatement() const { return lines.join(u'\n'); }
    };
    // In the order the rebuild drops and creates them: PERMULFIN, PERMUL, CORPED, CapPed, Clientes.
    static const QList<Table>& tables();

    explicit ReceivedOrdersStaging(QSqlDatabase lite);

    // The phone app writes a file of the same name with a layout of its own (CAPPED with Seq and
    // Enviado). Orders of that layout still to take (Enviado set and not "R"); -1 when the
    // file does not hold that layout.
    int pendingAppOrders() const;

    // Drops the five tables (a failed drop is no failure) and creates them anew, in one
    // transaction. A file holding the app's own layout with orders still to take is refused:
    // nothing is dropped and the returned text names the file. Empty when rebuilt. A failing
    // creation throws DbError (and leaves the tables as they were).
    QString rebuild();

    struct StagedFile {
        enum class Status {
            Staged,          // its orders are in the tables (message set if its move failed)
            AlreadyImported, // every order of it is registered as imported: not staged
            NotOrderFile,    // another kind of XML: left where it is, without a message
            Failed,          // nothing of it staged; message says why
        };
        QString name;    // the file's name in the work folder
        QString sha256;  // of its contents (empty when it could not be read)
        QList<int> orders; // the phone's order numbers in it, each once, in file order
        Status status = Status::Failed;
        QString message; // "Erro ao processar o arquivo <name>: <why>", or empty
    };
    // True when every order of the file (by its hash and the phone's numbers) was imported
    // before: such a file is not staged again.
    using AlreadyImported = std::function<bool(const QString& sha256, const QList<int>& orders)>;
    // The check against the register of received files (PACREC), for a receive to pass in
    // (the register is used by reference).
    static AlreadyImported registeredIn(const ReceivedRegister& reg);

    // Stages every "*.xml" (any case) of the work folder, in name order, one transaction per
    // file. A file staged, or found already imported, moves to the copies folder (an older copy
    // of its name replaced); any other stays in the work folder for the next receive. A missing
    // work folder stages nothing. Messages are for the caller to show, in order.
    QList<StagedFile> ImportPhoneXml(const QString& workDir, const QString& copyDir,
                                     const AlreadyImported& alreadyImported = {},
                                     const QDate& today = QDate::currentDate());

    static constexpr const char* kFileError = "Erro ao processar o arquivo ";

private:
    QSqlDatabase db_;
};

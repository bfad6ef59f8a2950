#pragma once
#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

class SharedQuery;
class TDMTab;

// The payables windows' reads, out of the windows: the lists of entries, instalments and
// cheques they show, and the shared queries they leave on a row. Money columns are kept as
// read (null when empty), for the lists show an empty value as blank. Each throws DbError.
namespace PayablesStore {

// An entry of the list (`LanFin`), by number.
struct Entry {
    int id = 0;
    QString titulo;
    QDate data;
    QVariant valorTotal;
    QString codigoExpandido;
    QVariant valorPago;
};
QList<Entry> Entries(TDMTab& dm);
// The whole row of the entry `id`; none when it is gone.
std::optional<QSqlRecord> EntryRecord(TDMTab& dm, int id);

// An instalment of an entry (`ItemLanFin`), by number.
struct Instalment {
    int id = 0;
    QDate vencimento;
    QVariant valor;
    QVariant valorPago;
    QString situacao;
    QDate pagamento;
    QString seqDebCli;
};
// Every instalment of the entry, or only the open ones (`SITUACAO` 0).
enum class Instalments { All, Open };
QList<Instalment> EntryInstalments(TDMTab& dm, int entry, Instalments which = Instalments::All);

// A cheque given for an instalment (`CheItemLanFin`), by number.
struct Cheque {
    int id = 0;
    QString banco, agencia, conta, cheque;
    QVariant valor;
    QString situacao;
};
// Every cheque of the instalment, or only the open ones (`SITUACAO` 0).
QList<Cheque> InstalmentCheques(TDMTab& dm, int instalment, Instalments which = Instalments::All);

// The customer's name and CNPJ; none when there is no customer `code`.
struct Customer {
    QString name;
    QString cgc;
};
std::optional<Customer> ReadCustomer(TDMTab& dm, int code);

// The party of an entry (1 company, 2 customer, 3 seller, 4 supplier): its shared query
// (`QRep`, `QCli`, `QVen`, `QForCPR`) opened on `code`, and the name it shows (the supplier's
// description); empty for another kind or an unknown code.
QString PartyQueryName(int kind);
QString OpenPartyName(TDMTab& dm, int kind, int code);

// `QForCPR` on the supplier `code` (no row when none).
SharedQuery& OpenSupplier(TDMTab& dm, int code);
// `query` on every supplier, by code or by description.
enum class SupplierOrder { Code, Description };
void OpenSuppliers(SharedQuery& query, SupplierOrder order);
// `QPlaConFin` on the accounts of the chart of type `type` (1, 2), by their expanded code.
void OpenChartOfType(TDMTab& dm, int type);

} // namespace PayablesStore

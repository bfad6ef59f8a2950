#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class TDMTab;

// The switches the represented-company registry writes into a company's option string
// (PAREMP.PARAMETRO), by their position; "1" is on, anything else off.
enum class CompanyOption : int {
    Cp1 = 1,               // "Campo do Pedido": 1 = "Data de faturamento"
    ConPgt = 3,
    ForPgt = 4,
    Ord = 5,
    NumCli = 6,
    ProAll = 8,
    Ven = 9,
    OrdDes = 10,
    CasaDecimalValor = 11,
    BaiEst = 12,
    ConPag = 13,
    SemIpiST = 15,
    Redespache = 16,
    IpiMon = 17,
    QtdEst = 18,
    DatPro = 19,
    TabPre = 20,
    ConDat = 21,
    DatEntVal = 22,
    EscCol = 23,
    Pro = 24,
    PrzTab = 25,
    Fat = 26,
    EmpEst = 27,
    CodApr = 34,
    MulEmb = 35,
    ValBru = 36,
    ValLiq = 37,
    EnvCopExc = 38,
    EnvPedInd = 39,
};

// A company's option string: 70 positions counted from 1. The registry's switches are "1"/"0"
// at their positions (CompanyOption); the switches other windows keep here are "S"/"0" on
// positions of their own, outside the registry's, so a registry save never clears them and
// ticking them never changes a registry switch. Positions nobody uses keep what is stored.
//
// Older copies wrote the other windows' switches as "S" on registry positions (11, 15, 34,
// 38). The registry reads such an "S" as off; the switch it belonged to reads it as on until
// the next write, which moves it to the switch's own position.
class CompanyOptions {
public:
    static constexpr int kLength = 70;

    // Own positions of the other windows' switches (free in the registry's layout).
    static constexpr int kSemIpiPos = 40;              // entry windows: "sem ipi"
    static constexpr int kDescontoSobreTotalPos = 41;  // "não incida sobre os itens (des.mult/tot)"
    static constexpr int kSemSubTributariaPos = 42;    // "sem sub.tributária"
    static constexpr int kDataPagamentoDoDiaPos = 43;  // debt settlement: "Que a data de pagamento seja a data do dia"

    // A stored string; shorter ones are filled up with "0" to 70, longer ones cut.
    explicit CompanyOptions(const QString& stored = QString());

    const QString& text() const { return text_; }
    QChar at(int position) const; // 1-based; "0" outside 1..70

    // The registry's switches.
    bool on(CompanyOption option) const;
    void set(CompanyOption option, bool on);
    static const QList<CompanyOption>& registryOptions();
    static bool isRegistryPosition(int position);

    // "Campo do Pedido": the forecast date is an invoicing date ("Prv.Fat.:").
    bool invoiceDateForecast() const { return on(CompanyOption::Cp1); }

    // The other windows' switches ("S" on, "0" off).
    bool semIpi() const;
    void setSemIpi(bool on);
    bool descontoSobreTotal() const;
    void setDescontoSobreTotal(bool on);
    bool semSubTributaria() const;
    void setSemSubTributaria(bool on);
    bool dataPagamentoDoDia() const;
    void setDataPagamentoDoDia(bool on);

    // The prices a document's calculation stores: the unit price without taxes (position 15
    // "1"), the total with them (position 37 "1").
    bool pricesWithoutTaxes() const { return at(15) == u'1'; }
    bool totalWithTaxes() const { return at(37) == u'1'; }

    // Moves an "S" left at a registry position by older copies to its switch's own position.
    void moveLegacySwitches();

    // --- PAREMP (transfer database) ---
    // The company's string; a company without a row gets one of 70 "0" first.
    static CompanyOptions read(TDMTab& dm, int company);
    // Read-modify-write of the company's row in one transaction on the transfer connection:
    // the row is locked and read afresh, `change` applied to what is stored now, and only then
    // written, so positions another window changed meanwhile are kept. A lock conflict with
    // another workstation is retried. Returns the string stored. Throws DbError.
    static CompanyOptions update(TDMTab& dm, int company, const std::function<void(CompanyOptions&)>& change);
    // The same inside a transaction the caller holds on the transfer connection.
    static CompanyOptions updateIn(QSqlDatabase& db, int company, const std::function<void(CompanyOptions&)>& change);

private:
    bool sw(int own, int legacy) const;
    void setSw(int own, int legacy, bool on);
    void put(int position, QChar c);
    QString text_;
};

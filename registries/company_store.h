#pragma once
#include "registries/option_string.h"
#include "ui/registry_store.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

// One represented company (REPRES, transfer database) as the registry edits it: texts as
// typed, numbers as the fields hold them, choices by item index, boxes as booleans.
struct CompanyRecord {
    QString Nome, NomeFantasia, Ie, CNPJ, Endereco, Bairro, Cidade, Uf, Cep, Site, Email;
    QString Observacao, ObservacaoOrc;
    QString NrRepresentada, NumEmp, TabPreVig, DirEmail, DirFig, TabEnv;
    // Number fields as typed.
    QString PercentualComissao, PercIpi, PerComFat, PedSeq, DiaDoMes, TipCar, CodVen;
    int Prioridade = -1;      // SitCab: 0 name, 1 trade name, 2 logo, 3 blank; -1 none chosen
    int TipoRelatorio = 1;    // print layout, 0-20
    int TipoLancamento = 1;
    int ConPro = 0;
    int ConRef = 0;
    int PedRep = 0;           // 0 all numbers, 1 sequential only (PedSeq box), 2 typed only (PedBlo)
    bool Ipi = false, IpiIncide = false, ComIpi = false, PagCom = false, TipEnd = false, RecProFat = false,
         CasaDecimal = false, ConCli = false, Item = false, Estado = false, ObsPed = false, ObsOrc = false;
    std::optional<QByteArray> Figura; // a logo chosen since the code field was entered

    // The row the shared query stands on; a column that cannot be read keeps its reset value.
    static CompanyRecord fromRow(const SharedQuery& q);
    // Blank fields as the registry stores them ("..", "0", "000000.00"); then the columns.
    // An empty string on success, otherwise the message (a number that does not convert).
    QString prepare();
    // The columns (without CODIGO); FIGURA only with a new logo. A number field that does not
    // read throws DbError with prepare()'s refusal, so it is never stored as 0.
    QVariantMap values() const;
};

// The print layouts a company's documents use (TIPORELATORIO = index).
const QStringList& companyReportLayouts();

// The represented companies: the registry's descriptor, the save of the record together with
// its option string in one transaction, and the company's folders.
class CompanyStore {
public:
    static RegistryDescriptor Descriptor();

    explicit CompanyStore(TDMTab& dm);
    RegistryStore& registry() { return store_; }

    // Saves the record (update of `cod`, or insert under the next code when 0) and, in the
    // same transaction, applies `options` to the company's stored option string. Returns the
    // code. Throws DbError.
    // `loaded`: the record as the window loaded it (RegistryStore::update).
    int save(int cod, const CompanyRecord& record, const std::function<void(CompanyOptions&)>& options,
             LoadedRow* loaded = nullptr);
    // The option string as it takes part in that comparison (switch by switch).
    static QString optionsColumn() { return QStringLiteral("PAREMP PARAMETRO"); }
    // The same with the columns as CompanyRecord::values() gives them.
    int save(int cod, const QVariantMap& values, const std::function<void(CompanyOptions&)>& options,
             LoadedRow* loaded = nullptr);

    // The folder for PDF copies as typed (a Windows path under the root or a native one), as
    // a native path; empty when the text names no folder or steps out with "..".
    static QString pdfCopyFolder(const QString& typed);
    // A file named from data (a factory code, a document name) inside one of the company's
    // folders: the name is reduced to a safe base name, so it stays in that folder.
    static QString fileInFolder(const QString& folder, const QString& name, const QString& suffix = {});

private:
    RegistryStore store_;
};

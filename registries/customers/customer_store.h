#pragma once
#include "data/dm_tab.h"
#include "ui/row_merge.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <stdexcept>

// A refused or failed customer operation, with the text the window shows.
class CustomerError : public std::runtime_error {
public:
    explicit CustomerError(const QString& message, bool silent = false)
        : std::runtime_error(message.toStdString()), message_(message), silent_(silent)
    {
    }
    const QString& message() const { return message_; }
    // The save was refused without a message of its own (empty code field).
    bool silent() const { return silent_; }

private:
    QString message_;
    bool silent_ = false;
};

// What a told DbError shows beside its sentence: the engine's words, or nothing (they go to
// the log).
enum class EngineWords { Shown, Logged };

// Runs `work` for a window: a CustomerError or DbError it throws is told to the user with its
// own text (a DbError's sentence alone unless asked otherwise), and the answer is false.
bool tellCustomerFailure(const std::function<void()>& work, EngineWords words = EngineWords::Logged);

// The customer row of CLIENTE: the 59 columns in table order, how each is filled from the
// registry's fields, the values written for empty fields, the document check by mode, the
// insert and update, the next code and the situation update. Texts that cannot be stored in
// Windows-1252 are refused before any statement runs.
class CustomerStore {
public:
    // How a column is written from the registry's field (the field text keyed by column name).
    enum class Rule {
        Key,        // Codigo
        Dots,       // ".." when the field is empty
        AsTyped,    // stored as typed, also empty (Cgc, Suframa, Numero, Complemento)
        Code,       // an integer code, "0" when empty
        Date,       // dd/mm/yyyy; ".." when empty, which the conversion then refuses
        Memo,       // a blob of Windows-1252 text with CR LF line ends; ".." when empty
        Choice,     // a radio group's item index, 0 when nothing is chosen
        AlwaysDots, // never typed in the registry: always ".."
        Zero,       // never typed: 0 (Selecionado; TipPed at insert)
    };
    struct Column {
        QString name;
        Rule rule;
    };
    // The columns in table order (the insert names them in this order).
    static const QList<Column>& columns();
    static QStringList columnNames();

    using Fields = QMap<QString, QString>; // column name -> field text

    explicit CustomerStore(TDMTab& dm);

    // The empty values before a save (columns whose rule fills them).
    static void fillEmpty(Fields& fields);
    // The document check of a save (DocumentMode::accepts): mode '3' (free text) takes free
    // text, and checks a text of a CPF's or a CNPJ's shape as one; any other mode takes what
    // IsValidCnpj or IsValidCpf accepts.
    static bool documentAccepted(const QString& document, QChar mode);
    // The values of all 59 columns from filled fields (conversions done; throws CustomerError
    // with the conversion's text). Selecionado and TipPed are 0.
    static QVariantMap rowValues(const Fields& fields, int code);
    // The insert with its 59 named columns; used by the imports too.
    static void insertRow(QSqlDatabase& db, const QVariantMap& values);
    // The memo's text as the blob stores it: Windows-1252, lines ended by CR LF.
    static QByteArray memoBytes(const QString& text);
    static QString memoText(const QVariant& blob);

    // Loads the customer into QCli (the one row) and its contacts into QContatos; false when
    // the code does not exist.
    bool load(int code);
    // The customer's contacts: CODASS is the code and ASSOCIA 1 (a customer), so a company's or
    // a group's contacts with the same number stay out.
    void openContacts(int code);
    // One contact of the contacts page deleted by its CODIGO (no question is asked).
    static void deleteContact(TDMTab& dm, int codigo);
    // The fields of QCli's current row as the registry shows them (with the load fallbacks).
    // That row, with the customer's NF-e e-mail, is held as the one the next update of the
    // customer is saved against.
    Fields loadedFields();
    // That row, for the window to add what its fields save untouched and their captions.
    LoadedRow& loadedRow() { return loaded_; }
    // The row loadedFields() read; the window makes loadedRow() of it once its fields show it.
    const StoredRow& storedRow() const { return stored_; }
    // The NF-e e-mail as it takes part in that comparison (the main page's field).
    static QString invoiceEmailColumn() { return QStringLiteral("EMAIL NF.ELETRONICA"); }

    // LoadCustomer: the customer into QCli. A code that does not exist shows "Código Não
    // existe!" and asks "Desja Cadastrar com este número?": Yes means a new customer under it
    // (CadOk 1).
    enum class LoadOutcome { Loaded, RegisterNew, NotFound };
    LoadOutcome LoadCustomer(int code);

    // How the registry shows a stored document: a valid CNPJ with the CNPJ mask, a valid CPF
    // with the CPF mask, anything else as stored without a mask.
    struct DocumentDisplay {
        QString label; // Label8; empty: left as it was
        QString mask;  // empty: no mask
    };
    static DocumentDisplay documentDisplay(const QString& document);

    struct SaveRequest {
        QString codeText;  // the code field (Edit1): empty refuses the save, silently
        int cod = 0;       // customer shown, 0 = none
        int cadOk = 0;     // 1 = the user agreed to register under the typed code
        QChar mode = u'0'; // document mode (Par position 41)
        QString invoiceEmail; // the main page's NF-e e-mail (NotFiscEletTela1)
        Fields fields;
    };
    struct SaveOutcome {
        int code = 0;
        bool inserted = false;
    };
    // The save decision: update of the customer shown, or an insert under the typed code
    // (CadOk) or the next code. Throws CustomerError; nothing is stored then. QCli is left on
    // the saved row. An update of the customer last loaded (loadedFields) is saved against
    // that row (RowMerge): what another workstation changed meanwhile stays, and a field both
    // changed throws RecordChangedElsewhere.
    SaveOutcome save(SaveRequest request);

    // The highest code + 1 (1 for an empty table), as the next insert would take it now.
    int nextCode() const;
    // Situation of one customer (0 active, 1 deactivated, 2 blocked, 3 potential).
    void setSituation(int code, int situacao);

private:
    TDMTab& dm_;
    StoredRow stored_;
    LoadedRow loaded_;
};

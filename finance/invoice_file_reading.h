#pragma once
#include "platform/core/money.h"
#include "platform/xmlsafe/nfe_reader.h"

#include <QDate>
#include <QString>
#include <memory>

class TDMTab;

// An invoice read from an NF-e file for a posting (XML mode): what the posting fields propose
// and what the posting stores.
struct InvoiceFileValues {
    QString path;           // the file chosen
    nfe::Invoice invoice;   // its first invoice
    QString numNota;        // nNF
    QDate emission;
    QString datEmi;         // dd/MM/yyyy
    QString cnpjEmi, cnpjCli; // formatted
    bool hasCarrier = false;
    QString cnpjTra, nomTra, endTra, cidTra, ieTra;
    bool hasBilling = false;
    Money valFat;           // vLiq
    QString valFatText;     // as a plain number with the decimal comma
    Money qtdFat;           // the items' quantities added up
    bool posted = false;    // its posting was written: it is never stored or moved again
};

class InvoiceFileReading {
public:
    explicit InvoiceFileReading(TDMTab& dm) : dm_(dm) {}

    enum class Status {
        NotSelected, // not an invoice that can be read: "NOTA NÃO SELECIONADA", nothing changed
        Stopped,     // read, but the issuer or addressee does not check or is not registered
        Read,        // company and customer found
    };
    struct Outcome {
        Status status = Status::NotSelected;
        QString message;
        std::shared_ptr<InvoiceFileValues> values; // set from Stopped on
        int codRep = 0; // set once the company was found
        int codCli = 0;
    };
    // Reads the file and identifies its company and customer. Throws DbError.
    Outcome read(const QString& path);

    // "99.999.999/9999-99" and "999.999.999-99" from digits.
    static QString cnpjPattern(const QString& digits);
    static QString cpfPattern(const QString& digits);
    // A CNPJ or CPF that checks, in its pattern; empty when it checks as neither.
    static QString checkedDocument(const QString& digits);

    // The file into "FATUFEITO" below its folder; false (the file stays) when that folder holds
    // a file of that name already or the move fails.
    static bool moveToDoneFolder(const QString& path);

private:
    TDMTab& dm_;
};

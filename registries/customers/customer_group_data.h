#pragma once
#include <QList>
#include <QString>
#include <optional>

class TDMTab;

// One row of the group list `TCliGru`.
struct TCliGruRow {
    int Codigo = 0;
    QString Nome, CNPJ, TELEFONE, TELEFONE2, CIDADE, EMAIL;
    int Situacao = 0;
};

// The group panel's contents: "GRUPO: " + the group's description (empty when GRUCLI has no
// such group, as for group 0) and the group's customers that are not deactivated, by code.
struct CustomerGroup {
    QString title;
    QList<TCliGruRow> members;
};

// One row of the numbers list `TNumCli`.
struct TNumCliRow {
    int ID = 0;
    QString NumeroNaRepres;
    QString NomeRepres;
};

// What the group, contacts and numbers panels read. Every call throws DbError on a database
// failure.
class CustomerGroupData {
public:
    explicit CustomerGroupData(TDMTab& dm) : dm_(dm) {}

    CustomerGroup members(int group);
    // CODGRU of the customer, read afresh from CLIENTE; nothing when the customer is gone or
    // has no group code.
    std::optional<int> groupOf(int customerCode);
    // The data module's `QContatos` re-read with the customer's contacts (ASSOCIA = 1).
    void loadContacts(int customerCode);
    // The customer's code at each represented company, numbered from 1. A company that REPRES
    // no longer holds is named as such rather than left blank.
    QList<TNumCliRow> numbers(int customerCode);

    static QString missingCompany(int companyCode);

private:
    TDMTab& dm_;
};

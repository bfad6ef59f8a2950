#pragma once
#include "platform/core/money.h"
#include "ui/registry_store.h"

#include <optional>

// Payment conditions per represented company (CONPGT, transfer database, shared query
// QConPgt): key (REP, CODIGO), the code numbered within the company. Within one company the
// description is what the entry windows find a condition by.
class PaymentConditionStore {
public:
    struct Condition {
        int rep = 0;
        int codigo = 0;           // 0: not stored yet
        QString descricao;        // ".." when saved empty
        QString prazoMedio;       // ".." when saved empty
        Money perApl;
        QString tipo;             // "(+)" or "(-)"
        QString tabPre;           // price-table reference, ".." for none
    };

    static RegistryDescriptor Descriptor();

    explicit PaymentConditionStore(TDMTab& dm);
    RegistryStore& registry() { return store_; }
    SharedQuery& query() const { return store_.query(); }

    // Every condition of every company ("SELECT * FROM CONPGT").
    void listAll();
    // The company's conditions by code, standing on the last.
    void listCompany(int company);
    // The company's condition with exactly this description (case counts), among the rows the
    // query holds now; the query stands on it.
    std::optional<Condition> findByDescription(int company, const QString& descricao);
    // The query's current row.
    std::optional<Condition> current() const;

    // Defaults of an empty field: "..", 0, "(+)".
    static Condition withDefaults(Condition c);
    // Inserts under the company's next code (taken in the saving transaction) or updates the
    // condition's code; returns the code. `loaded`: the condition as the window loaded it
    // (RegistryStore::update).
    int save(const Condition& c, LoadedRow* loaded = nullptr);
    void remove(int company, int codigo);

    // The percentage as typed ("5", "5,5"): the number, or nullopt for text that is none.
    static std::optional<Money> parsePercent(const QString& text);
    // The percentage as the field shows it: "##0.00" with the decimal comma.
    static QString formatPercent(Money value);

    static QVariantMap values(const Condition& c);

private:
    RegistryStore store_;
};

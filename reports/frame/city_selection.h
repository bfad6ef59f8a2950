#pragma once
// The customer selection by city of the report windows: the list of the cities where active
// customers live, marked with a double click, and the customers' selection mark that a run
// with marked cities leaves in CLIENTE.SELECIONADO for the windows that read it later.
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

// TCid: one row per city in the order the customers' listing first meets it (CIDADE, BAIRRO),
// the city's whole text as stored (compared exactly, case included).
class CityList : public QAbstractTableModel {
    Q_OBJECT
public:
    struct City {
        int seq = 0;
        QString cidade;
        bool sel = false;
        int firstCustomer = 0; // CODIGO_CLIENTE: the first customer met in the city
    };
    explicit CityList(QObject* parent = nullptr);

    // "Coloca cidade para selecionar": the active customers' cities (of one region when not 0),
    // one statement; every mark is lost. Throws DbError.
    void build(const QSqlDatabase& main, int region = 0);
    // The same from cities in listing order (repeats dropped), with the customer of each row.
    void setCities(const QStringList& citiesInListingOrder, const QList<int>& customers = {});
    bool built() const { return built_; }

    // The double click on a shown row; false where there is none (a list never built).
    bool toggle(int shownRow);
    // "Limpa seleção": every mark off, every city shown again.
    void clearMarks();
    // After a run: only the marked cities are shown until the list is cleared or rebuilt.
    void showMarkedOnly();

    // The marked cities; empty: no city selection in force.
    QStringList marked() const;
    const QList<City>& cities() const { return cities_; }
    int shownCount() const { return int(shown_.size()); }
    const City* shownCity(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    void showAll();
    QList<City> cities_;
    QList<int> shown_;
    bool built_ = false;
};

// SELECIONADO of CLIENTE rewritten for the marked cities: every mark cleared and the active
// customers of those cities marked, in one main-database transaction (two set statements), so
// a failure keeps the old marks whole. A run selects by its own cities, never by reading the
// shared column back (another workstation may rewrite it meanwhile).
class CustomerSelectionMarks {
public:
    // Runs between the two statements (tests stop the write there).
    using Between = std::function<void()>;
    static QString failedMessage() { return QStringLiteral("NÃO FOI POSSÍVEL MARCAR OS CLIENTES DAS CIDADES SELECIONADAS - AS MARCAS ANTERIORES FORAM MANTIDAS"); }
    // Nothing happens without cities. Throws DbError (the transaction rolled back).
    static void write(QSqlDatabase main, const QStringList& cities, const Between& between = {});
    // A selection the run computed: the marks cleared (of one seller's customers alone when
    // `seller` is not 0) and exactly `codes` marked, in one transaction. Throws DbError.
    static void writeSet(QSqlDatabase main, const QList<int>& codes, int seller = 0, const Between& between = {});
};

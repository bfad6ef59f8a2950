#pragma once
// Shared pieces of the app tests: a seeded database, a menu host over a real customer list,
// and windows that stand in for windows of later subsystems.
#include "app/customer_list.h"
#include "app/main_window_001.h"
#include "app/login.h"
#include "app/menu_dispatch.h"
#include "app/sales_documents.h"
#include "data/document_handover.h"
#include "data/session.h"
#include "registries/customers/customer_panel_host.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QDir>
#include <QVariantMap>

#include <memory>

// An entry window of a later subsystem: records what the main window hands over.
class FakeEntryWindow : public StyledWindow, public DocumentEntryWindow {
    Q_OBJECT
public:
    FakeEntryWindow() { StyleFormOnCreate([] { WindowStyle w; w.scaleToScreen = false; return w; }()); }
    void setHandOver(const DocumentHandOver& h) override { handOver = h; ++handOvers; }
    void setPendingNumber(int n) override { pending = n; }
    DocumentHandOver handOver;
    int handOvers = 0;
    int pending = -1;
};

inline void seedCustomer(TestDb& db, int code, const QString& nome, int situacao = 0, const QString& email = {},
                         const QString& cgc = {}, const QString& cidade = {}, int codGru = 0)
{
    kqtest::seed::customer(db, code, nome,
                           {{"NOMEFAN", nome.left(10)}, {"CODVEN", code % 7}, {"CIDADE", cidade.isEmpty() ? QStringLiteral("CAMPINAS") : cidade},
                            {"UF", "SP"}, {"TELEFONE", QString::number(1000 + code)}, {"CGC", cgc}, {"EMAIL", email},
                            {"SITUACAO", situacao}, {"CODGRU", codGru}});
}

inline void seedCompany(TestDb& db, int code, const QString& nome)
{
    kqtest::seed::company(db, code, nome);
}

inline void seedAgency(TestDb& db, int code, const QString& cgc)
{
    kqtest::seed::agency(db, code, QStringLiteral("AGENCIA %1").arg(code), {{"CGC", cgc}});
}

inline void seedUser(TestDb& db, int code, const QString& nome, const QString& senha, int resAce = 0,
                     const QString& pasta = {}, int codVen = 0)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into UsuSen (CODUSU, NOME, SENHA, NIVEL, PASTA, CODVEN, RESACE, NAOMUDVEN) "
                           "values (:C, :N, :S, 0, :P, :V, :R, 1)"),
            {{QStringLiteral(":C"), code}, {QStringLiteral(":N"), nome}, {QStringLiteral(":S"), senha},
             {QStringLiteral(":P"), pasta}, {QStringLiteral(":V"), codVen}, {QStringLiteral(":R"), resAce}});
}

// The dispatcher's view of a main window: a real customer list, nothing else.
class ListHost : public MenuHost {
public:
    explicit ListHost(CustomerList& l) : list(l) {}
    CustomerList::Row currentCustomer() override { return list.current(); }
    void RelocateCustomer(int code) override
    {
        relocatedTo = code;
        list.RelocateCustomer(code);
    }
    void markCustomerListStale() override { list.JaFezSql = 0; }
    void closeMainWindow() override { closed = true; }
    void setLookoutInterval(int ms) override { interval = ms; }
    CustomerList& list;
    int relocatedTo = -1;
    bool closed = false;
    int interval = 0;
};

// The panels' view of a main window: a real customer list and a registry of the test's own.
class PanelHost : public CustomerPanelHost {
public:
    PanelHost(CustomerList& l, WindowRegistry& r) : list(l), reg(r) {}
    PanelCustomer shownCustomer() override
    {
        const CustomerList::Row r = list.current();
        return {r.ok, r.code, r.nome, r.cgc, r.cidade, r.uf, r.codVen};
    }
    CustomerPanelFields panelFields() override { return {session().CodCli, session().CodRep, session().CicloOk}; }
    int takeCurrentCustomer() override { return session().CodCliGuarda = list.TakeCurrentCustomerCode(); }
    void RelocateCustomer(int code) override
    {
        relocations << code;
        list.RelocateCustomer(code);
    }
    void panelClosed(bool toGroupGrid) override { closings << toGroupGrid; }
    void checkSystemUserCnpj() override { ++cnpjChecks; }
    WindowRegistry& registry() override { return reg; }
    CustomerList& list;
    WindowRegistry& reg;
    QList<int> relocations;
    QList<bool> closings;
    int cnpjChecks = 0;
};

// Login, documents and dispatcher on one database and a registry of the test's own, or the
// program's registry with its own windows.
struct MenuRig {
    explicit MenuRig(TestDb& db, WindowRegistry* registry = nullptr)
        : reg(registry ? *registry : own), list(db.dm()), login(db.dm(), session()), docs(db.dm(), session(), list, reg),
          host(list), dispatcher(db.dm(), session(), reg, login, docs, host)
    {
    }
    template <class W = FakeEntryWindow>
    void add(const char* name)
    {
        reg.registerWindow<W>(QString::fromLatin1(name));
        opened << name;
    }
    template <class W = FakeEntryWindow>
    W* window(const char* name) { return reg.instanceAs<W>(QString::fromLatin1(name)); }
    ~MenuRig()
    {
        for (const char* n : opened)
            if (QWidget* w = reg.instance(QString::fromLatin1(n)))
                delete w;
    }
    WindowRegistry own;
    WindowRegistry& reg;
    CustomerList list;
    Login login;
    SalesDocuments docs;
    ListHost host;
    MenuDispatcher dispatcher;
    QList<const char*> opened;
};

// A test class whose every test starts from a fresh session on database files of its own;
// `prepare` adds what each test starts on, `finish` undoes it before the files go.
class FreshDatabaseTest : public QObject {
    Q_OBJECT
protected:
    virtual void prepare(TestDb&) {}
    virtual void finish() {}
    std::unique_ptr<TestDb> db_;

private slots:
    void init()
    {
        session() = Session{};
        db_ = std::make_unique<TestDb>();
        prepare(*db_);
    }
    void cleanup()
    {
        finish();
        db_.reset();
    }
};

// The main window as the program starts it: made, shown and activated in the root folder
// (where it finds its files), the test's own folder back afterwards.
class StartedMainWindow {
public:
    explicit StartedMainWindow(const TestDb& db) : folder_(db.root())
    {
        w_.show();
        w_.FormActivate();
        folder_.back();
    }
    TRepFor001& operator*() { return w_; }

private:
    struct InFolder {
        explicit InFolder(const QString& dir) : was(QDir::currentPath()) { QDir::setCurrent(dir); }
        void back() const { QDir::setCurrent(was); }
        QString was;
    };
    InFolder folder_; // before the window, so the window is made in the root
    TRepFor001 w_;
};

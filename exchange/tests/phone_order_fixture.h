#pragma once
// Phone-order files as the phone app writes them, built value by value so a test can drop,
// empty or replace any one of them; and a received-orders file in a temporary root.
#include "exchange/dm_servidor.h"
#include "exchange/received_orders_staging.h"
#include "platform/core/app_paths.h"
#include "platform/core/app_settings.h"
#include "platform/net/ftp_settings.h"
#include "testsupport/ftp_test_server.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>
#include <utility>

namespace phonefile {

// Where a value lives in an order.
enum class Part { Header, OrderDiscount, Item, ItemDiscount, Customer };

using Values = QList<std::pair<QByteArray, QByteArray>>;

// One order: its values in the app's element names; set() with no value drops the element, a
// value beginning with "<" is written as it stands (an element holding more than text).
struct Order {
    Values header, orderDiscount, item, itemDiscount, customer;
    bool withCustomer = true;

    explicit Order(int number = 15, int itemSeq = 901)
    {
        const QByteArray n = QByteArray::number(number);
        header = {{"PEDIDO", n}, {"CODEMP", "1"}, {"CODCLI", "7"}, {"CODVEN", "3"}, {"DATPED", "17/05/2024"},
                  {"CNPJCLI", "11.222.333/0001-81"}, {"COLECAO", "VERAO"}, {"OB1", "entregar cedo"}, {"OB2", "fundos"},
                  {"NOMCLI", "LOJA DEZ"}, {"FORPAG", "BOLETO"}, {"TABELA", "TAB1"}, {"CONPAG", "30 DIAS"},
                  {"DESVAL", "0"}, {"DESPER", "0"}, {"QTDTOT", "12"}, {"VALTOT", "1234,5"}, {"DESMUL", "2% "},
                  {"ENVIADO", "N"}, {"CODTRA", "5"}};
        orderDiscount = {{"PEDIDO", n}, {"CODVEN", "3"}, {"SEQ", "1"}, {"PERCENTUAL", "2"}};
        item = {{"SEQ", QByteArray::number(itemSeq)}, {"PEDIDO", n}, {"ITEM", "1"}, {"CODVEN", "3"}, {"CODEMP", "1"},
                {"CLASSE", "10"}, {"SEQUSUARIO", "1"}, {"CODPRO", "A-1"}, {"DESPRO", "CAMISA POLO"}, {"IPI", "10"},
                {"ST", "0"}, {"DESVAL", "0"}, {"DESPER", "10"}, {"QUANTIDADE", "12"}, {"VALBRU", "100"},
                {"VALUNI", "90"}, {"VALTOT", "1080"}, {"TIPO", "P"}, {"COR", "AZUL"}, {"DESMUL", "5% "}};
        for (int t = 1; t <= 15; ++t)
            item << std::pair{"T" + QByteArray::number(t), QByteArray::number(t == 15 ? 6 : t % 3)};
        itemDiscount = {{"SEQ", "1"}, {"PEDIDO", n}, {"CODVEN", "3"}, {"ITEM", "1"}, {"PRODUTO", "A-1"},
                        {"COR", "AZUL"}, {"PERCENTUAL", "5"}};
        customer = {{"CODIGO", "7"}, {"NOME", "LOJA DEZ LTDA"}, {"NOMEFAN", "DEZ"}, {"CONTATO", "ANA"},
                    {"TELEFONE", "4733330000"}, {"CELULAR", "47999990000"}, {"EMAIL", "dez@loja.com.br"},
                    {"CNPJ", "11.222.333/0001-81"}, {"IE", "ISENTO"}, {"ENDERECO", "RUA VELHA"}, {"BAIRRO", "ANITA"},
                    {"CIDADE", "JOINVILLE"}, {"UF", "SC"}, {"NUMERO", "1"}, {"COMPLEMENTO", "SALA 2"},
                    {"CEP", "89201-000"}, {"CLIENTENOVO", "S"}};
    }

    Values& part(Part p)
    {
        switch (p) {
        case Part::Header: return header;
        case Part::OrderDiscount: return orderDiscount;
        case Part::Item: return item;
        case Part::ItemDiscount: return itemDiscount;
        case Part::Customer: break;
        }
        return customer;
    }

    Order& set(Part p, const QByteArray& tag, std::optional<QByteArray> value)
    {
        Values& v = part(p);
        for (qsizetype i = 0; i < v.size(); ++i)
            if (v[i].first == tag) {
                if (value)
                    v[i].second = *value;
                else
                    v.removeAt(i);
                return *this;
            }
        if (value)
            v << std::pair{tag, *value};
        return *this;
    }

    static QByteArray elements(const Values& values)
    {
        QByteArray out;
        for (const auto& [tag, text] : values)
            out += "<" + tag + ">" + text + "</" + tag + ">";
        return out;
    }

    QByteArray xml(const QByteArray& element = "CapPed") const
    {
        QByteArray out = "<" + element + ">" + elements(header);
        out += "<ListaPermulFin><PerMulFin>" + elements(orderDiscount) + "</PerMulFin></ListaPermulFin>";
        out += "<ListaCorPed><CorPed>" + elements(item) + "<ListaPermul><PerMul>" + elements(itemDiscount)
            + "</PerMul></ListaPermul></CorPed></ListaCorPed>";
        if (withCustomer)
            out += "<Cliente>" + elements(customer) + "</Cliente>";
        return out + "</" + element + ">";
    }
};

inline QByteArray file(const QList<QByteArray>& orders, const QByteArray& root = "PedidoGeral")
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">";
    for (const QByteArray& o : orders)
        out += o;
    return out + "</" + root + ">\n";
}

inline void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A root of its own (KALUMETQUIB_ROOT) with the received-orders file made and its staging
// tables built, and the work and copies folders the receive uses.
struct StagingRoot {
    QTemporaryDir dir;
    QByteArray oldRoot;
    bool hadRoot = false;
    std::unique_ptr<TDMServidor> phone;

    StagingRoot()
    {
        hadRoot = qEnvironmentVariableIsSet("KALUMETQUIB_ROOT");
        oldRoot = qgetenv("KALUMETQUIB_ROOT");
        qputenv("KALUMETQUIB_ROOT", dir.path().toUtf8());
        phone = std::make_unique<TDMServidor>();
    }
    ~StagingRoot()
    {
        phone.reset();
        if (hadRoot)
            qputenv("KALUMETQUIB_ROOT", oldRoot);
        else
            qunsetenv("KALUMETQUIB_ROOT");
    }

    // Opens (making it when missing) and rebuilds; empty when done.
    QString open()
    {
        const QString opened = phone->openReceivedOrders(true);
        if (!opened.isEmpty())
            return opened;
        return staging().rebuild();
    }
    QSqlDatabase lite() const { return phone->FDConnLite(); }
    ReceivedOrdersStaging staging() const { return ReceivedOrdersStaging(lite()); }
    QString work() const { return dir.path() + QStringLiteral("/Ftp"); }
    QString copies() const { return dir.path() + QStringLiteral("/Ftp/CopiaRecebidos"); }

    QList<ReceivedOrdersStaging::StagedFile> stage(const QDate& today = QDate(2024, 5, 20),
                                                   const ReceivedOrdersStaging::AlreadyImported& done = {})
    {
        return staging().ImportPhoneXml(work(), copies(), done, today);
    }

    // One column of the staged rows, in key order, as text ("<null>" for NULL).
    QStringList column(const QString& table, const QString& col, const QString& order = QStringLiteral("rowid")) const
    {
        QStringList out;
        QSqlQuery q(lite());
        if (!q.exec(QStringLiteral("select %1 from %2 order by %3").arg(col, table, order)))
            return {QStringLiteral("<erro %1>").arg(table)};
        while (q.next())
            out << (q.isNull(0) ? QStringLiteral("<null>") : q.value(0).toString());
        return out;
    }
    int rows(const QString& table) const { return int(column(table, QStringLiteral("1")).size()); }
    int stagedRows() const
    {
        int n = 0;
        for (const auto& t : ReceivedOrdersStaging::tables())
            n += rows(QLatin1String(t.name));
        return n;
    }
};

// The phone server of the settings pointed at a pyftpdlib server over `root`, with the app's
// folder "AGENCIA/PEDIDOS" holding `files` (name, contents; a name ending in "/" is a folder).
struct DownloadServer {
    QString root;
    kqtest::FtpTestServer server;
    explicit DownloadServer(const QString& r) : root(r), server(r) {}

    bool start(const QList<std::pair<QString, QByteArray>>& files, QString* error)
    {
        const QString folder = root + QStringLiteral("/AGENCIA/PEDIDOS");
        QDir().mkpath(folder);
        for (const auto& [name, bytes] : files) {
            if (name.endsWith(u'/'))
                QDir().mkpath(folder + u'/' + name);
            else
                phonefile::write(folder + u'/' + name, bytes);
        }
        if (!server.start(error))
            return false;
        using namespace Net::FtpSettings;
        AppSettings::setValue(QString::fromLatin1(kPhoneHost), QStringLiteral("127.0.0.1"));
        AppSettings::setValue(QString::fromLatin1(kPhonePort), QString::number(server.port()));
        AppSettings::setValue(QString::fromLatin1(kPhoneUser), kqtest::FtpTestServer::user());
        setPhoneServerPassword(kqtest::FtpTestServer::password());
        return true;
    }
    // A file the phone leaves while the server runs.
    void put(const QString& name, const QByteArray& bytes) { phonefile::write(root + QStringLiteral("/AGENCIA/PEDIDOS/") + name, bytes); }
    QStringList waiting() const
    {
        return QDir(root + QStringLiteral("/AGENCIA/PEDIDOS")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

} // namespace phonefile

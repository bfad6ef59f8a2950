/*
 * Turns the phone's XML order files in a work folder into rows of five SQLite staging tables and
 * reports one StagedFile for each file found. The tables have to exist first: rebuild drops and
 * recreates them, unless the file still holds app orders waiting to be imported, and
 * ImportPhoneXml then prepares its inserts against them. Each file is read, hashed, parsed and
 * either skipped or staged whole in a transaction of its own, then moved to the copies folder. The
 * file name is part of every key, which keeps equal order numbers from different files apart.
 */
#include "exchange/received_orders_staging.h"

#include "data/db_error.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "exchange/received_register.h"
#include "platform/core/app_paths.h"
#include "platform/xmlsafe/phone_order_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace {

// Each line keeps its trailing comma because the block sits in the middle of CORPED, between TIPO
// and DesMul.
QStringList stagingSizeLines()
{
    QStringList out;
    for (int t = 1; t <= 15; ++t)
        out << QStringLiteral("T%1 Float, ").arg(t);
    return out;
}

// The key is the file and the order number, so a number repeated within one file leaves only its
// last header.
const char* const kInsertHeader =
    "INSERT OR REPLACE INTO CapPed (ARQUIVO, PEDIDO, CODEMP, CODCLI, CODVEN, DATPED, CNPJCLI, COLECAO, OB1, OB2, NOMCLI, "
    "FORPAG, TABELA, CONPAG, DESVAL, DESPER, QTDTOT, VALTOT, SEL, DESMUL, ENVIADO, CodTra) VALUES (:ARQUIVO, :PEDIDO, "
    ":CODEMP, :CODCLI, :CODVEN, :DATPED, :CNPJCLI, :COLECAO, :OB1, :OB2, :NOMCLI, :FORPAG, :TABELA, :CONPAG, "
    ":DESVAL, :DESPER, :QTDTOT, :VALTOT, :SEL, :DESMUL, :ENVIADO, :CodTra)";
const char* const kInsertOrderDiscount =
    "INSERT INTO PERMULFIN (ARQUIVO, PEDIDO, CodVen, SEQ, PERCENTUAL) VALUES (:ARQUIVO, :PEDIDO, :CodVen, :SEQ, "
    ":PERCENTUAL)";
// A plain insert, unlike the header and the customer: a second item with the same SEQ in the same
// file breaks the key (ARQUIVO, SEQ), and the error refuses the whole file.
const char* const kInsertItem =
    "INSERT INTO CORPED (ARQUIVO, SEQ, PEDIDO, ITEM, CODVen, CODEMP, CLASSE, SEQUSUARIO, CODPRO, DESPRO, IPI, ST, DESVAL, "
    "DESPER, QUANTIDADE, VALBRU, VALUNI, VALTOT, TIPO, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, "
    "T15, DesMul, Cor) VALUES (:ARQUIVO, :SEQ, :PEDIDO, :ITEM, :CodVen, :CodEmp, :CLASSE, :SEQUSUARIO, :CODPRO, :DESPRO, "
    ":IPI, :ST, :DESVAL, :DESPER, :QUANTIDADE, :VALBRU, :VALUNI, :VALTOT, :TIPO, :T1, :T2, :T3, :T4, :T5, :T6, :T7, "
    ":T8, :T9, :T10, :T11, :T12, :T13, :T14, :T15, :DesMul, :COR)";
const char* const kInsertItemDiscount =
    "INSERT INTO PERMUL (ARQUIVO, SEQ, PEDIDO, CodVen, ITEM, PRODUTO, COR, PERCENTUAL) VALUES (:ARQUIVO, :SEQ, "
    ":PEDIDO, :CodVen, :ITEM, :PRODUTO, :COR, :PERCENTUAL)";
// Two orders in one file may carry the same customer; the replace keeps one row per CODIGO, with
// the data of the later order.
const char* const kInsertCustomer =
    "INSERT OR REPLACE INTO Clientes (ARQUIVO, CODIGO, NOME, NOMEFAN, CONTATO, TELEFONE, CELULAR, EMAIL, CNPJ, IE, "
    "ENDERECO, BAIRRO, CIDADE, UF, NUMERO, COMPLEMENTO, CEP, DATA, CLIENTENOVO) VALUES (:ARQUIVO, :CODIGO, :NOME, "
    ":NOMEFAN, :CONTATO, :TELEFONE, :CELULAR, :EMAIL, :CNPJ, :IE, :ENDERECO, :BAIRRO, :CIDADE, :UF, :NUMERO, "
    ":COMPLEMENTO, :CEP, :DATA, :CLIENTENOVO)";

// The five statements of a run, prepared once.
class StagingStatement {
public:
    // SQLite checks table and column names while preparing, so a missing staging table already
    // throws here and not at the first insert.
    StagingStatement(const QSqlDatabase& db, const char* sql) : q_(db)
    {
        if (!q_.prepare(QString::fromLatin1(sql)))
            throwDbError(QStringLiteral("ERRO NO COMANDO"), q_.lastError());
    }
    // Qt matches placeholders letter for letter, case included: the item statement has :CodVen and
    // :COR, so "CODVEN" or "Cor" would bind nothing there. Returning the object lets the calls be
    // chained up to run().
    StagingStatement& bind(const char* name, const QVariant& v)
    {
        q_.bindValue(u':' + QLatin1String(name), v);
        return *this;
    }
    void run()
    {
        if (!q_.exec())
            throwDbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q_.lastError());
    }

private:
    QSqlQuery q_;
};

// All five are prepared on the connection that also carries the transaction of each file, so their
// inserts are committed or dropped with it.
struct StagingStatements {
    StagingStatement header, orderDiscount, item, itemDiscount, customer;
    explicit StagingStatements(const QSqlDatabase& db)
        : header(db, kInsertHeader), orderDiscount(db, kInsertOrderDiscount), item(db, kInsertItem),
          itemDiscount(db, kInsertItemDiscount), customer(db, kInsertCustomer)
    {
    }
};

// Writes one order with its discounts, items and customer. It opens no transaction and lets a
// refused insert throw; the caller holds the transaction around all the orders of the file, so a
// failure here keeps the earlier ones out too.
void stageOrder(StagingStatements& s, const phonexml::Order& o, const QString& file, const QDate& today)
{
    // The statements are reused from order to order and Qt keeps old bindings, so every
    // placeholder is bound again each time; one left out would carry the value of the previous
    // row.
    s.header.bind("ARQUIVO", file)
        .bind("PEDIDO", o.PEDIDO)
        .bind("CODEMP", o.CODEMP)
        .bind("CODCLI", o.CODCLI)
        .bind("CODVEN", o.CODVEN)
        .bind("DATPED", o.DATPED)
        .bind("CNPJCLI", o.CNPJCLI)
        .bind("COLECAO", o.COLECAO)
        .bind("OB1", o.OB1)
        .bind("OB2", o.OB2)
        .bind("NOMCLI", o.NOMCLI)
        .bind("FORPAG", o.FORPAG)
        .bind("TABELA", o.TABELA)
        .bind("CONPAG", o.CONPAG)
        .bind("DESVAL", o.DESVAL)
        .bind("DESPER", o.DESPER)
        .bind("QTDTOT", o.QTDTOT)
        .bind("VALTOT", o.VALTOT)
        .bind("SEL", QStringLiteral(" "))
        .bind("DESMUL", o.DESMUL)
        .bind("ENVIADO", o.ENVIADO)
        .bind("CodTra", o.CODTRA)
        .run();
    // The discount rows take order number and seller from the discount itself, not from the order
    // around it.
    for (const phonexml::OrderDiscount& d : o.discounts)
        s.orderDiscount.bind("ARQUIVO", file)
            .bind("PEDIDO", d.PEDIDO)
            .bind("CodVen", d.CODVEN)
            .bind("SEQ", d.SEQ)
            .bind("PERCENTUAL", d.PERCENTUAL)
            .run();
    for (const phonexml::Item& i : o.items) {
        s.item.bind("ARQUIVO", file)
            .bind("SEQ", i.SEQ)
            .bind("PEDIDO", i.PEDIDO)
            .bind("ITEM", i.ITEM)
            .bind("CodVen", i.CODVEN)
            .bind("CodEmp", i.CODEMP)
            .bind("CLASSE", i.CLASSE)
            .bind("SEQUSUARIO", i.SEQUSUARIO)
            .bind("CODPRO", i.CODPRO)
            .bind("DESPRO", i.DESPRO)
            .bind("IPI", i.IPI)
            .bind("ST", i.ST)
            .bind("DESVAL", i.DESVAL)
            .bind("DESPER", i.DESPER)
            .bind("QUANTIDADE", i.QUANTIDADE)
            .bind("VALBRU", i.VALBRU)
            .bind("VALUNI", i.VALUNI)
            .bind("VALTOT", i.VALTOT)
            .bind("TIPO", i.TIPO)
            .bind("DesMul", i.DESMUL)
            .bind("COR", i.COR);
        static const char* const sizes[] = {"T1", "T2",  "T3",  "T4",  "T5",  "T6",  "T7", "T8",
                                            "T9", "T10", "T11", "T12", "T13", "T14", "T15"};
        // The array counts from 0 and the columns from 1: T[0] goes to T1 and T[14] to T15.
        for (size_t t = 0; t < 15; ++t)
            s.item.bind(sizes[t], i.T[t]);
        s.item.run();
        for (const phonexml::ItemDiscount& d : i.discounts)
            s.itemDiscount.bind("ARQUIVO", file)
                .bind("SEQ", d.SEQ)
                .bind("PEDIDO", d.PEDIDO)
                .bind("CodVen", d.CODVEN)
                .bind("ITEM", d.ITEM)
                .bind("PRODUTO", d.PRODUTO)
                .bind("COR", d.COR)
                .bind("PERCENTUAL", d.PERCENTUAL)
                .run();
    }
    // An order may come without customer data; then no row is written and only the header's CODCLI
    // and CNPJCLI point to the customer. DATA is the day of the import, not a value from the file.
    if (o.customer) {
        const phonexml::Customer& c = *o.customer;
        s.customer.bind("ARQUIVO", file)
            .bind("CODIGO", c.CODIGO)
            .bind("NOME", c.NOME)
            .bind("NOMEFAN", c.NOMEFAN)
            .bind("CONTATO", c.CONTATO)
            .bind("TELEFONE", c.TELEFONE)
            .bind("CELULAR", c.CELULAR)
            .bind("EMAIL", c.EMAIL)
            .bind("CNPJ", c.CNPJ)
            .bind("IE", c.IE)
            .bind("ENDERECO", c.ENDERECO)
            .bind("BAIRRO", c.BAIRRO)
            .bind("CIDADE", c.CIDADE)
            .bind("UF", c.UF)
            .bind("NUMERO", c.NUMERO)
            .bind("COMPLEMENTO", c.COMPLEMENTO)
            .bind("CEP", c.CEP)
            .bind("DATA", today)
            .bind("CLIENTENOVO", c.CLIENTENOVO)
            .run();
    }
}

// Copy into the copies folder (an older copy replaced), then out of the work folder; empty
// when done, else why not.
QString moveToCopies(const QString& path, const QString& copyDir)
{
    // The steps run so that the source is deleted last: a failure at any earlier one leaves the
    // file in the work folder.
    if (!AppPaths::ensureDir(copyDir))
        return QStringLiteral("não foi possível criar a pasta %1").arg(copyDir);
    const QString target = AppPaths::safeChild(copyDir, QFileInfo(path).fileName());
    // QFile::copy never overwrites, so an older copy of the same name has to go first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return QStringLiteral("não foi possível substituir a cópia %1").arg(target);
    QFile src(path);
    if (!src.copy(target))
        return QStringLiteral("não foi possível copiar para %1 (%2)").arg(target, src.errorString());
    // At this point the copy exists; if the removal fails, the file is in both folders and the
    // next run finds it again.
    if (!QFile::remove(path))
        return QStringLiteral("não foi possível retirar o arquivo da pasta %1").arg(QFileInfo(path).absolutePath());
    return {};
}

// The file a connection is on (the data module opens it by a "file:" address).
QString stagingFilePath(const QSqlDatabase& db)
{
    const QString n = db.databaseName();
    return n.startsWith(QLatin1String("file:")) ? QUrl(n).toLocalFile() : n;
}

} // namespace

// One entry per staging table: its name, used for the drop, and the pieces of its create statement
// in order. Columns here and in the insert statements above have to change together. CORPED is
// keyed by file and SEQ alone, so SEQ must be unique across all the orders of a file, not just
// within one.
const QList<ReceivedOrdersStaging::Table>& ReceivedOrdersStaging::tables()
{
    // each phone numbers its own orders, items and customers: every row is staged under the
    // file it came in
    const QString kFileLine = QStringLiteral("ARQUIVO TEXT(255) not null, ");
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const QList<Table> all{
        {"PERMULFIN",
         {QStringLiteral("create table PERMULFIN("), kFileLine, QStringLiteral("PEDIDO integer not null, "),
          QStringLiteral("CODVEN INTEGER, "), QStringLiteral("SEQ INTEGER, "), QStringLiteral("PERCENTUAL FLOAT, "),
          QStringLiteral("PRIMARY KEY (ARQUIVO, PEDIDO, SEQ))")}},
        {"PERMUL",
         {QStringLiteral("create table PERMUL("), kFileLine, QStringLiteral("PEDIDO integer not null, "),
          QStringLiteral("CODVEN INTEGER, "), QStringLiteral("ITEM INTEGER, "),
          QStringLiteral("PRODUTO vARcAHAR(20), "), QStringLiteral("COR vARcAHAR(20), "),
          QStringLiteral("SEQ INTEGER, "), QStringLiteral("PERCENTUAL FLOAT, "),
          QStringLiteral("PRIMARY KEY (ARQUIVO, PEDIDO, PRODUTO, COR, SEQ))")}},
        {"CORPED",
         QStringList{QStringLiteral("create table CORPED("), kFileLine, QStringLiteral("SEQ integer not null, "),
                     QStringLiteral("PEDIDO INTEGER, "), QStringLiteral("ITEM INTEGER, "),
                     QStringLiteral("CODVEN INTEGER, "), QStringLiteral("CODEMP INTEGER, "),
                     QStringLiteral("CLASSE INTEGER, "), QStringLiteral("SEQUSUARIO INTEGER, "),
                     QStringLiteral("CODPRO TEXT(20), "), QStringLiteral("DESPRO TEXT(250), "),
                     QStringLiteral("IPI FLOAT, "), QStringLiteral("ST FLOAT, "), QStringLiteral("DESVAL FLOAT, "),
                     QStringLiteral("DESPER FLOAT, "), QStringLiteral("QUANTIDADE FLOAT, "),
                     QStringLiteral("VALBRU FLOAT, "), QStringLiteral("VALUNI FLOAT, "),
                     QStringLiteral("VALTOT FLOAT, "), QStringLiteral("TIPO TEXT(1), ")}
             + stagingSizeLines()
             + QStringList{QStringLiteral("DesMul  vARcAHAR(80), "), QStringLiteral("COR TEXT(30), "),
                           QStringLiteral("PRIMARY KEY (ARQUIVO, SEQ)) ")}},
        {"CapPed",
         {QStringLiteral("create table CapPed("), kFileLine, QStringLiteral("PEDIDO integer not null, "),
          QStringLiteral("CODEMP INTEGER, "), QStringLiteral("CODCLI INTEGER, "), QStringLiteral("CODVEN INTEGER, "),
          QStringLiteral("DATPED DATE, "), QStringLiteral("CNPJCLI TEXT(18), "), QStringLiteral("COLECAO TEXT(40), "),
          QStringLiteral("OB1 TEXT(60), "), QStringLiteral("OB2 TEXT(60), "), QStringLiteral("NOMCLI TEXT(120), "),
          QStringLiteral("FORPAG TEXT(50), "), QStringLiteral("TABELA TEXT(60), "), QStringLiteral("CONPAG TEXT(60), "),
          QStringLiteral("DESVAL FLOAT, "), QStringLiteral("DESPER FLOAT, "), QStringLiteral("QTDTOT FLOAT, "),
          QStringLiteral("VALTOT FLOAT, "), QStringLiteral("SEL TEXT(1), "), QStringLiteral("DESMUL TEXT(80), "),
          QStringLiteral("ENVIADO TEXT(1), "), QStringLiteral("CodTra Integer, "),
          QStringLiteral("PRIMARY KEY (ARQUIVO, PEDIDO))")}},
        {"Clientes",
         {QStringLiteral("create table Clientes("), kFileLine,
          QStringLiteral("CODIGO integer not null, "),
          QStringLiteral("NOME TEXT(120), "), QStringLiteral("NOMEFAN TEXT(120), "), QStringLiteral("CONTATO TEXT(30), "),
          QStringLiteral("TELEFONE TEXT(30), "), QStringLiteral("CELULAR TEXT(30), "), QStringLiteral("EMAIL TEXT(100), "),
          QStringLiteral("CNPJ TEXT(18), "), QStringLiteral("IE TEXT(18), "), QStringLiteral("ENDERECO TEXT(90), "),
          QStringLiteral("BAIRRO TEXT(60), "), QStringLiteral("CIDADE TEXT(90), "), QStringLiteral("UF TEXT(2), "),
          QStringLiteral("NUMERO TEXT(20), "), QStringLiteral("COMPLEMENTO TEXT(60), "), QStringLiteral("CEP TEXT(09), "),
          QStringLiteral("DATA DATE, "), QStringLiteral("CLIENTENOVO TEXT(01), "),
          QStringLiteral("PRIMARY KEY (ARQUIVO, CODIGO))")}},
    };
    return all;
}

ReceivedOrdersStaging::ReceivedOrdersStaging(QSqlDatabase lite) : db_(std::move(lite)) {}

// The returned function holds the register by reference, so the register must outlive every use of
// it. It answers for a file as a whole: the hash and all its order numbers go in together.
ReceivedOrdersStaging::AlreadyImported ReceivedOrdersStaging::registeredIn(const ReceivedRegister& reg)
{
    return [&reg](const QString& sha256, const QList<int>& orders) { return reg.allRegistered(sha256, orders); };
}

// Counts the phone app's own orders not yet imported, or gives -1 when the table is not the app's.
// The mark is the pair of columns Seq and Enviado: the CapPed made by rebuild has ENVIADO but no
// Seq, so staged orders are never counted as pending.
int ReceivedOrdersStaging::pendingAppOrders() const
{
    QSqlQuery info(db_);
    if (!info.exec(QStringLiteral("PRAGMA table_info(CAPPED)")))
        return -1;
    bool seq = false, sent = false;
    while (info.next()) {
        // Column 1 of table_info is the column's name; it is compared without case because the
        // spelling varies between the tables.
        const QString c = info.value(1).toString();
        seq = seq || c.compare(QLatin1String("Seq"), Qt::CaseInsensitive) == 0;
        sent = sent || c.compare(QLatin1String("Enviado"), Qt::CaseInsensitive) == 0;
    }
    if (!seq || !sent)
        return -1;
    // An order counts as pending when Enviado has a value other than "R"; rows with null are left
    // out.
    return Sql::scalar(db_, QStringLiteral("select count(*) from CAPPED where Enviado is not null and Enviado <> :Taken"),
                       {{QStringLiteral("Taken"), QStringLiteral("R")}})
        .toInt();
}

// Empties the staging by replacing its tables. A non-empty return is a refusal, with nothing
// changed; database errors are not caught here and reach the caller as exceptions.
QString ReceivedOrdersStaging::rebuild()
{
    // Only a count above zero blocks. Both 0 and -1 let the rebuild go on, so a new file or one
    // staged by an earlier run is simply replaced.
    if (const int pending = pendingAppOrders(); pending > 0)
        return QStringLiteral("O ARQUIVO %1 TEM %2 PEDIDO(S) DO APLICATIVO DO CELULAR AINDA NÃO IMPORTADO(S). "
                              "IMPORTE-OS ANTES DE RECEBER OS PEDIDOS DO CELULAR: NADA FOI APAGADO.")
            .arg(QDir::toNativeSeparators(stagingFilePath(db_)))
            .arg(pending);
    // SQLite can undo drops and creates, so one transaction covers all five tables, and the commit
    // is reached only after the last create has worked.
    TxGuard tx(db_);
    // A drop that fails for another reason than a missing table still shows up, since the create
    // after it finds the table in place and fails.
    for (const Table& t : tables()) {
        QSqlQuery drop(db_);
        drop.exec(QStringLiteral(" DROP  TABLE %1 ").arg(QLatin1String(t.name))); // it may not be there
        Sql::exec(db_, t.createStatement());
    }
    tx.commit();
    return {};
}

// Handles each file by itself: a refused one is reported in its StagedFile and the loop goes on.
// Only the preparation of the statements can end the whole run with a database exception, as it
// lies outside the try.
QList<ReceivedOrdersStaging::StagedFile> ReceivedOrdersStaging::ImportPhoneXml(const QString& workDir,
                                                                              const QString& copyDir,
                                                                              const AlreadyImported& alreadyImported,
                                                                              const QDate& today)
{
    QList<StagedFile> out;
    const QDir dir(workDir);
    if (!dir.exists())
        return out;
    // QDir matches the filter without case, so "A.XML" is taken too. The list is complete before
    // the loop, so moving files out of the folder does not disturb it.
    const QStringList names =
        dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    if (names.isEmpty())
        return out;
    // Reached only when there is a file to read, so an empty work folder needs no staging tables.
    StagingStatements statements(db_);
    for (const QString& name : names) {
        StagedFile f;
        f.name = name;
        const QString path = dir.filePath(name);
        // A file that fails is not moved: it stays in the work folder, and the next run tries it
        // again.
        const auto fail = [&](const QString& why) {
            f.status = StagedFile::Status::Failed;
            f.message = QString::fromLatin1(kFileError) + name + QStringLiteral(": ") + why;
        };
        QFile file(path);
        // The size is checked before opening, so an oversized file is never loaded into memory. It
        // gets no hash and no order numbers in its result.
        if (QFileInfo(path).size() > phonexml::kMaxBytes) {
            fail(xmlsafe::tooLargeMessage(QFileInfo(path).size(), phonexml::kMaxBytes));
        } else if (!file.open(QIODevice::ReadOnly)) {
            fail(file.errorString());
        } else {
            // One byte more than the limit is asked for, so a file that grew after the size check
            // arrives longer than the limit instead of silently cut to it.
            const QByteArray bytes = file.read(phonexml::kMaxBytes + 1);
            file.close();
            // Taken over the exact bytes read and before parsing, so a file whose XML is refused
            // still carries its hash.
            f.sha256 = ReceivedRegister::sha256(bytes);
            try {
                const phonexml::Document doc = phonexml::read(bytes, today);
                // Each number is listed once, in the order met: orders 5, 7 and 5 give 5, 7.
                for (const phonexml::Order& o : doc.orders)
                    if (!f.orders.contains(o.PEDIDO))
                        f.orders << o.PEDIDO;
                if (!doc.isOrderFile) {
                    // Nothing is staged or moved for such a file; it stays where it was found.
                    f.status = StagedFile::Status::NotOrderFile;
                } else if (alreadyImported && alreadyImported(f.sha256, f.orders)) {
                    // No rows are written, but the file leaves the work folder like a staged one.
                    // An empty check function skips this branch, and every order file is then
                    // staged.
                    f.status = StagedFile::Status::AlreadyImported;
                    // A failed move fills the message and leaves the status alone, so a message
                    // does not by itself mean that the file failed.
                    if (const QString why = moveToCopies(path, copyDir); !why.isEmpty())
                        f.message = QString::fromLatin1(kFileError) + name + QStringLiteral(": ") + why;
                } else {
                    // One transaction per file: if its third order is refused, the first two do
                    // not stay behind either, and the file counts as Failed.
                    TxGuard tx(db_);
                    for (const phonexml::Order& o : doc.orders)
                        stageOrder(statements, o, name, today);
                    tx.commit();
                    // Set after the commit, and the move comes later still: the file leaves the
                    // work folder only once its rows are stored.
                    f.status = StagedFile::Status::Staged;
                    if (const QString why = moveToCopies(path, copyDir); !why.isEmpty())
                        f.message = QString::fromLatin1(kFileError) + name + QStringLiteral(": ") + why;
                }
            } catch (const phonexml::PhoneXmlRefused& e) {
                fail(e.message());
            } catch (const DbError& e) {
                fail(e.logged());
            }
        }
        // Every file gets an entry, whatever happened to it, in the order of the sorted names.
        out << f;
    }
    return out;
}

/*
 * Reads and writes customers in CLIENTE, together with their contacts and the invoice e-mail kept
 * in CLINOTFISELE. A fixed list of columns with a rule for each drives the filling of empty
 * fields, the conversion to stored values, the insert, the update and the text shown after a load.
 * An edit runs load(), then loadedFields(), then the window fills loadedRow(), and save() compares
 * with that row before updating. save() converts and checks the fields before it opens a
 * transaction, picks update or insert, and loads the saved row into QCli again.
 */
#include "registries/customers/customer_store.h"

#include "data/db_error.h"
#include "data/empty_values.h"
#include "platform/core/shared_routines.h"
#include "platform/text/cp1252.h"
#include "registries/customers/customer_sub_records.h"
#include "registries/customers/document_mode.h"
#include "ui/messages.h"
#include "ui/registry_store.h"

#include <QDate>
#include <QSqlRecord>

bool tellCustomerFailure(const std::function<void()>& work, EngineWords words)
{
    try {
        work();
    } catch (const CustomerError& e) {
        ShowMessageForm(e.message());
        return false;
    } catch (const DbError& e) {
        ShowMessageForm(words == EngineWords::Logged ? e.logged() : e.display());
        return false;
    }
    return true;
}

namespace {
using R = CustomerStore::Rule;

QList<CustomerStore::Column> buildCustomerColumns()
{
    // The position in this list is the position in the insert, and the rule decides how the other
    // methods treat the column. CGC is AsTyped while CGCCob is Dots, so the main document reaches
    // documentAccepted() as the user left it and not as "..".
    const std::initializer_list<std::pair<const char*, R>> cols = {
        {"Codigo", R::Key}, {"Nome", R::Dots}, {"NomeFan", R::Dots}, {"DataCadastro", R::Date},
        {"Ie", R::Dots}, {"CGC", R::AsTyped}, {"Contato", R::Dots}, {"Rua", R::Dots},
        {"Bairro", R::Dots}, {"Cidade", R::Dots}, {"Uf", R::Dots}, {"Cep", R::Dots},
        {"Telefone", R::Dots}, {"Fax", R::Dots}, {"Email", R::Dots}, {"RuaCob", R::Dots},
        {"BairroCob", R::Dots}, {"CidadeCob", R::Dots}, {"UfCob", R::Dots}, {"CepCob", R::Dots},
        {"TelefoneCob", R::Dots}, {"FaxCob", R::Dots}, {"CGCCob", R::Dots}, {"IeCob", R::Dots},
        {"RuaEnt", R::Dots}, {"CidadeEnt", R::Dots}, {"BairroEnt", R::Dots}, {"UfEnt", R::Dots},
        {"CepEnt", R::Dots}, {"CgcEnt", R::Dots}, {"IeEnt", R::Dots}, {"Observacao", R::Memo},
        {"CodigoTransportadora", R::Code}, {"CodigoRegiao", R::Code},
        {"ContatoCompra", R::AlwaysDots}, {"TelefoneConCompra", R::AlwaysDots},
        {"FaxConCompra", R::AlwaysDots}, {"ContatoFinanceiro", R::AlwaysDots},
        {"TelefoneConFinanceiro", R::AlwaysDots}, {"FaxConFinanceiro", R::AlwaysDots},
        {"ReferenciaComercial", R::Memo}, {"ReferenciaRepresentante", R::Memo},
        {"Situacao", R::Choice}, {"Selecionado", R::Zero}, {"CodVen", R::Code}, {"CodGru", R::Code},
        {"EmailConFinanceiro", R::AlwaysDots}, {"EmailConCompra", R::AlwaysDots},
        {"Suframa", R::AsTyped}, {"Site", R::Dots}, {"SitIpi", R::Choice}, {"SitEmail", R::Choice},
        {"TipPed", R::Zero}, {"Numero", R::AsTyped}, {"NumeroCob", R::AsTyped},
        {"NumeroEnt", R::AsTyped}, {"Complemento", R::AsTyped}, {"ComplementoCob", R::AsTyped},
        {"ComplementoEnt", R::AsTyped},
    };
    QList<CustomerStore::Column> out;
    for (const auto& [name, rule] : cols)
        out.append({QString::fromLatin1(name), rule});
    return out;
}

// Columns the load shows as ".." or a blank when they are null.
bool loadsAsDots(const QString& c)
{
    static const QStringList dots = {QStringLiteral("NomeFan"), QStringLiteral("Ie"), QStringLiteral("Contato"),
                                     QStringLiteral("IeCob"), QStringLiteral("IeEnt")};
    return dots.contains(c, Qt::CaseInsensitive);
}

// Spaces around the number are dropped, so " 12 " gives 12; "12a", an empty text and a number
// beyond int are refused with the text and the column named. rowValues() turns empty codes into 0
// before it comes here.
int customerInteger(const QString& column, const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw CustomerError(QStringLiteral("'%1' não é um número inteiro válido (%2)").arg(text, column));
    return v;
}

// "dd/MM/yyyy" as QDate::fromString reads it; the usual shape is read directly (a whole import
// reads one date a row).
QDate customerDate(const QString& text)
{
    const QString t = text.trimmed();
    // "05/03/2024" has its slashes at 2 and 5, the parts become 5, 3 and 2024, and the result is
    // QDate(2024, 3, 5). A text such as "31/02/2024" also takes this path and yields an invalid
    // date, which rowValues() refuses.
    if (t.size() == 10 && t.at(2) == u'/' && t.at(5) == u'/') {
        int part[3] = {0, 0, 0};
        const int from[3] = {0, 3, 6}, width[3] = {2, 2, 4};
        bool digits = true;
        for (int p = 0; p < 3 && digits; ++p)
            for (int i = from[p]; i < from[p] + width[p] && digits; ++i) {
                digits = t.at(i) >= u'0' && t.at(i) <= u'9';
                part[p] = part[p] * 10 + (t.at(i).unicode() - u'0');
            }
        if (digits)
            return QDate(part[2], part[1], part[0]);
    }
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}
}

const QList<CustomerStore::Column>& CustomerStore::columns()
{
    static const QList<Column> cols = buildCustomerColumns();
    return cols;
}

QStringList CustomerStore::columnNames()
{
    QStringList out;
    for (const Column& c : columns())
        out << c.name;
    return out;
}

CustomerStore::CustomerStore(TDMTab& dm) : dm_(dm) {}

void CustomerStore::fillEmpty(Fields& fields)
{
    for (const Column& c : columns()) {
        // operator[] adds a missing column as an empty text, so afterwards the map has an entry
        // for every column.
        QString& v = fields[c.name];
        switch (c.rule) {
        case Rule::Dots:
        case Rule::Date:
        case Rule::Memo:
            // A blank is not empty: " " stays as it is and is not replaced by "..".
            if (v.isEmpty())
                v = kDots;
            break;
        case Rule::Code:
            if (v.isEmpty())
                v = QStringLiteral("0");
            break;
        case Rule::AlwaysDots:
            v = kDots;
            break;
        default:
            break;
        }
    }
}

bool CustomerStore::documentAccepted(const QString& document, QChar mode)
{
    return DocumentMode::accepts(document, mode);
}

QByteArray CustomerStore::memoBytes(const QString& text)
{
    QString t = text;
    // Line ends are first brought down to LF and then widened. Replacing LF at once would turn an
    // existing CR LF into CR CR LF; this way "a\r\nb\nc" becomes "a\r\nb\r\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    t.replace(u'\n', QStringLiteral("\r\n"));
    return RegistryStore::noteBytes(t);
}

QString CustomerStore::memoText(const QVariant& blob) { return RegistryStore::noteText(blob); }

QVariantMap CustomerStore::rowValues(const Fields& fields, int code)
{
    QVariantMap out;
    for (const Column& c : columns()) {
        const QString v = fields.value(c.name);
        switch (c.rule) {
        case Rule::Key:
            // The key comes from the argument, and a Codigo among the fields is ignored; save()
            // uses this to try the conversions with 0 before the real code is known.
            out.insert(c.name, code);
            break;
        case Rule::Dots:
        case Rule::AsTyped:
            out.insert(c.name, v);
            break;
        case Rule::AlwaysDots:
            out.insert(c.name, kDots);
            break;
        case Rule::Code:
            out.insert(c.name, v.isEmpty() ? 0 : customerInteger(c.name, v));
            break;
        case Rule::Choice:
            out.insert(c.name, v.isEmpty() ? 0 : customerInteger(c.name, v));
            break;
        case Rule::Zero:
            out.insert(c.name, 0);
            break;
        case Rule::Date: {
            const QDate d = customerDate(v);
            if (!d.isValid())
                throw CustomerError(QStringLiteral("'%1' não é uma data válida").arg(v));
            out.insert(c.name, d);
            break;
        }
        case Rule::Memo: {
            const QString msg = cp1252::refusalMessage(v);
            if (!msg.isEmpty())
                throw CustomerError(msg);
            out.insert(c.name, memoBytes(v));
            break;
        }
        }
    }
    // Texts outside the code page are mapped or refused before any statement.
    const QString refusal = RegistryStore::textRefusal(out);
    if (!refusal.isEmpty())
        throw CustomerError(refusal);
    return out;
}

void CustomerStore::insertRow(QSqlDatabase& db, const QVariantMap& values)
{
    const QStringList names = columnNames();
    // Taking the values by column name drops extra entries and binds an empty variant for an
    // absent one, so the parameters match the names in the statement.
    QVariantMap params;
    for (const QString& n : names)
        params.insert(n, values.value(n));
    Sql::exec(db, Sql::insertSql(QStringLiteral("CLIENTE"), names), params);
}

bool CustomerStore::load(int code)
{
    SharedQuery& q = dm_.Q(QStringLiteral("QCli"));
    q.open(QStringLiteral("select * from CLIENTE where Codigo = :Codigo"), {{QStringLiteral("Codigo"), code}});
    // QCli stays open without a row in this case, and QContatos is not touched.
    if (!q.hasRow())
        return false;
    openContacts(code);
    return true;
}

void CustomerStore::openContacts(int code)
{
    dm_.Q(QStringLiteral("QContatos"))
        .open(QStringLiteral("select * from CONTATOS where CODASS = :Codigo and ASSOCIA = 1"),
              {{QStringLiteral("Codigo"), code}});
}

void CustomerStore::deleteContact(TDMTab& dm, int codigo)
{
    Sql::exec(dm.db(DbId::Main), QStringLiteral("delete from CONTATOS where CODIGO = :Codigo"),
              {{QStringLiteral("Codigo"), codigo}});
}

CustomerStore::LoadOutcome CustomerStore::LoadCustomer(int code)
{
    if (load(code))
        return LoadOutcome::Loaded;
    ShowMessageForm(QStringLiteral("Código Não existe!"));
    return Messages::ask(QStringLiteral("Desja Cadastrar com este número?"), Messages::Buttons::YesNoCancel)
                   == Messages::Answer::Yes
               ? LoadOutcome::RegisterNew
               : LoadOutcome::NotFound;
}

CustomerStore::DocumentDisplay CustomerStore::documentDisplay(const QString& document)
{
    if (IsValidCnpj(document))
        return {QStringLiteral("C.N.P.J. F2 muda form."), CnpjInputMask() + QStringLiteral(";1;_")};
    if (IsValidCpf(document))
        return {QStringLiteral("C.N.P.F. F2 muda form."), QStringLiteral("999.999.999-99;1;_")};
    return {};
}

namespace {
QVariant storedInvoiceEmail(const QSqlDatabase& db, int code)
{
    return Sql::scalar(db, QStringLiteral("select Email from CLINOTFISELE where CodCli = :CodCli"),
                       {{QStringLiteral("CodCli"), code}});
}

// Columns the registry writes without their being typed: another workstation's value wins.
QStringList untypedColumns()
{
    // For an update this comes down to the AlwaysDots contact columns and Selecionado, since
    // save() has already removed TipPed.
    QStringList out;
    for (const CustomerStore::Column& c : CustomerStore::columns())
        if (c.rule == CustomerStore::Rule::AlwaysDots || c.rule == CustomerStore::Rule::Zero)
            out << c.name;
    return out;
}
}

CustomerStore::Fields CustomerStore::loadedFields()
{
    const SharedQuery& q = dm_.Q(QStringLiteral("QCli"));
    stored_ = q.hasRow() ? StoredRow::of(q.record()) : StoredRow();
    // The former baseline is dropped, so an earlier customer's row cannot take part in the next
    // comparison; the window fills it again through loadedRow().
    loaded_.clear();
    if (!stored_.isEmpty())
        stored_.set(invoiceEmailColumn(), storedInvoiceEmail(dm_.db(DbId::Main), q.integer(QStringLiteral("Codigo"))));
    Fields out;
    for (const Column& c : columns()) {
        const QVariant v = q.value(c.name);
        QString text;
        switch (c.rule) {
        case Rule::Key:
        case Rule::Code:
        case Rule::Choice:
        case Rule::Zero:
            text = QString::number(v.isNull() ? 0 : v.toInt());
            break;
        case Rule::Date:
            // A null or invalid date is shown as today's, because an empty one would be refused
            // when the customer is saved.
            text = (v.isNull() || !v.toDate().isValid() ? QDate::currentDate() : v.toDate())
                       .toString(QStringLiteral("dd/MM/yyyy"));
            break;
        case Rule::Memo:
            text = memoText(v);
            break;
        case Rule::AsTyped:
            if (c.name.compare(QLatin1String("CGC"), Qt::CaseInsensitive) == 0)
                text = v.isNull() ? QStringLiteral("00.000.000/0000-00") : v.toString();
            else
                text = v.isNull() ? QStringLiteral(" ") : v.toString();
            break;
        default:
            // Dots and AlwaysDots come here. A null Bairro is shown empty and fillEmpty() makes it
            // ".." at the save, while a null Site is shown as a blank, which passes fillEmpty()
            // unchanged.
            if (v.isNull())
                text = loadsAsDots(c.name) ? kDots
                       : c.name.compare(QLatin1String("Site"), Qt::CaseInsensitive) == 0 ? QStringLiteral(" ")
                                                                                          : QString();
            else
                text = v.toString();
            break;
        }
        out.insert(c.name, text);
    }
    return out;
}

CustomerStore::SaveOutcome CustomerStore::save(SaveRequest r)
{
    if (r.codeText.trimmed().isEmpty())
        throw CustomerError(QString(), true);
    fillEmpty(r.fields);
    if (!documentAccepted(r.fields.value(QStringLiteral("CGC")), r.mode))
        throw CustomerError(QStringLiteral("Cnpj/Cnpf inválido!"));
    // typed bare in free mode, a CPF or a CNPJ is stored as its mask shows it, so it meets its twin
    r.fields.insert(QStringLiteral("CGC"), DocumentMode::maskedForm(r.fields.value(QStringLiteral("CGC"))));
    // Conversions and the code page checked once, before any statement.
    rowValues(r.fields, 0);
    QString email = r.invoiceEmail;
    {
        // The e-mail is no column of CLIENTE, so rowValues() has not checked it.
        const QString msg = cp1252::refusalMessage(email);
        if (!msg.isEmpty())
            throw CustomerError(msg);
        email = cp1252::nearest(email);
    }

    QSqlDatabase db = dm_.db(DbId::Main);
    SaveOutcome out;
    // With cod 15 and cadOk 0, customer 15 is updated; with cadOk 1 and "20" typed, a new row 20
    // is inserted, whatever cod is; with cod 0 and cadOk 0 the next key is taken.
    if (r.cod != 0 && r.cadOk == 0) {
        QVariantMap values = rowValues(r.fields, r.cod);
        // rowValues() gives 0 for TipPed whatever the field holds, so leaving it in would reset
        // the stored value at an update.
        values.remove(QStringLiteral("TipPed"));
        values.remove(QStringLiteral("Codigo"));
        // An update turns an empty e-mail into ".."; the inserts below write one with more than 3
        // characters and otherwise skip it.
        const QString mail = email.isEmpty() ? kDots : email;
        TxGuard tx(db);
        bool writeMail = true;
        const QVariantMap key{{QStringLiteral("Codigo"), r.cod}};
        // Comparing needs a loaded row of this very customer; without it the update writes the
        // full set of values and the e-mail.
        if (loaded_.isRow(key)) {
            // The row is read inside the transaction, so the comparison and the update work on the
            // same state. The keys are taken before the e-mail is added to the values, as CLIENTE
            // has no such column.
            std::optional<QVariantMap> now = RowMerge::lockRow(tx.db(), QStringLiteral("CLIENTE"), key, values.keys());
            if (!now)
                throw CustomerError(QStringLiteral("Código Não existe!"));
            now->insert(invoiceEmailColumn(), storedInvoiceEmail(tx.db(), r.cod));
            values.insert(invoiceEmailColumn(), mail);
            values = RowMerge::resolve(loaded_, values, *now, untypedColumns());
            writeMail = values.contains(invoiceEmailColumn());
            values.remove(invoiceEmailColumn());
        }
        QStringList sets;
        for (const Column& c : columns())
            if (values.contains(c.name) && c.rule != Rule::Key)
                sets << c.name + QStringLiteral(" = :") + c.name;
        // With nothing left to write, the statement would have an empty set list.
        if (!sets.isEmpty()) {
            values.insert(QStringLiteral("Codigo"), r.cod);
            QSqlQuery q = Sql::exec(
                tx.db(), QStringLiteral("update CLIENTE set %1 where Codigo = :Codigo").arg(sets.join(QStringLiteral(", "))),
                values);
            // Without a loaded row, this is the first sign that the customer no longer exists; the
            // exception leaves before the commit.
            if (q.numRowsAffected() == 0)
                throw CustomerError(QStringLiteral("Código Não existe!"));
        }
        if (writeMail)
            CustomerSubRecords::keepInvoiceEmail(tx.db(), r.cod, mail);
        tx.commit();
        out.code = r.cod;
    } else if (r.cadOk == 1) {
        const int code = customerInteger(QStringLiteral("Codigo"), r.codeText);
        TxGuard tx(db);
        // This count answers the usual case. Another workstation can still insert the code between
        // the count and the insert; the key clash caught below then gives the same message.
        if (Sql::scalar(tx.db(), QStringLiteral("select count(*) from CLIENTE where Codigo = :Codigo"),
                        {{QStringLiteral("Codigo"), code}})
                .toInt()
            > 0)
            throw CustomerError(QStringLiteral("CÓDIGO %1 JÁ CADASTRADO POR OUTRO USUÁRIO - NADA FOI GRAVADO").arg(code));
        try {
            insertRow(tx.db(), rowValues(r.fields, code));
            if (email.size() > 3)
                CustomerSubRecords::keepInvoiceEmail(tx.db(), code, email);
            tx.commit();
        } catch (const DbError& e) {
            if (isKeyClash(e))
                throw CustomerError(
                    QStringLiteral("CÓDIGO %1 JÁ CADASTRADO POR OUTRO USUÁRIO - NADA FOI GRAVADO").arg(code));
            throw;
        }
        out.code = code;
        out.inserted = true;
    } else {
        // The key arrives with the call, so the values are built inside it. Row and e-mail both go
        // through the connection passed in, not through `db`.
        out.code = saveWithNextKey(db, QStringLiteral("CLIENTE"), QStringLiteral("Codigo"),
                                   [&](QSqlDatabase& tdb, int key) {
                                       insertRow(tdb, rowValues(r.fields, key));
                                       if (email.size() > 3)
                                           CustomerSubRecords::keepInvoiceEmail(tdb, key, email);
                                   });
        out.inserted = true;
    }
    // Comes after the write, so QCli shows what was stored, including values kept from another
    // workstation. The row held for comparison is not renewed here; that takes loadedFields() and
    // the window again.
    load(out.code);
    return out;
}

int CustomerStore::nextCode() const
{
    // On an empty table max() is null, which toInt() reads as 0, giving 1; a highest code of 41
    // gives 42. Nothing is reserved, so save() may end up with another number.
    return Sql::scalar(dm_.db(DbId::Main), QStringLiteral("select max(Codigo) from CLIENTE")).toInt() + 1;
}

void CustomerStore::setSituation(int code, int situacao)
{
    // Writes at once, without the comparison save() makes, and does not reopen QCli. A code that
    // matches no row changes nothing and is not reported here.
    Sql::exec(dm_.db(DbId::Main), QStringLiteral("update CLIENTE set Situacao = :Situacao where Codigo = :Codigo"),
              {{QStringLiteral("Situacao"), situacao}, {QStringLiteral("Codigo"), code}});
}

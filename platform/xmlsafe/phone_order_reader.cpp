/*
 * Reads an XML order file into a Document of orders with their items, discounts and customer, or
 * throws PhoneXmlRefused. readFile passes the bytes to read, which loads the whole XML into a Tree
 * and then walks it: readOrder wraps an order's node in Values and calls readItem and readCustomer
 * for the nested ones. Values holds the rules for a missing, empty or badly written child, plus a
 * text saying where the element stands, which ends up in the refusal. One bad required value
 * refuses the whole file. Values keeps references to the Tree and its node, so both must outlive
 * it.
 */
#include "platform/xmlsafe/phone_order_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <vector>

namespace phonexml {

namespace {

[[noreturn]] void refuse(const QString& why) { throw PhoneXmlRefused(why); }

// The document as a small tree: the app's files are a few levels deep, and the values are
// looked up by name among an element's children in any order.
struct Node {
    QString name;
    QString text;
    bool hasElements = false; // holds more than text
    // Indexes into Tree::nodes_ rather than pointers, because the vector may move its nodes while
    // it grows.
    std::vector<int> children;
};

class Tree {
public:
    explicit Tree(const QByteArray& bytes)
    {
        xmlsafe::Limits lim;
        lim.maxBytes = kMaxBytes;
        lim.maxDepth = 32;
        lim.maxElements = 1'000'000;
        xmlsafe::Reader r(bytes, lim);
        // Indexes of the elements not yet closed, innermost last. A new node's index is the size
        // of nodes_ before it is added, so the parent can be linked first.
        std::vector<int> open;
        while (!r.atEnd()) {
            const auto t = r.next();
            if (t == QXmlStreamReader::StartElement) {
                const int idx = int(nodes_.size());
                if (!open.empty()) {
                    nodes_[size_t(open.back())].children.push_back(idx);
                    nodes_[size_t(open.back())].hasElements = true;
                }
                nodes_.push_back(Node{r.xml().name().toString(), {}, false, {}});
                open.push_back(idx);
            } else if (t == QXmlStreamReader::Characters) {
                // Text goes to the innermost open element, is joined when it arrives in pieces,
                // and is not trimmed.
                if (!open.empty())
                    nodes_[size_t(open.back())].text += r.xml().text();
            } else if (t == QXmlStreamReader::EndElement) {
                open.pop_back();
            }
        }
        if (r.xml().hasError())
            refuse(QStringLiteral("XML inválido: %1").arg(r.xml().errorString()));
        // Guarantees that root() has a node to return.
        if (nodes_.empty())
            refuse(QStringLiteral("O arquivo não tem nenhum elemento"));
    }

    const Node& root() const { return nodes_.front(); }
    const Node& at(int i) const { return nodes_[size_t(i)]; }
    // The first child element of that exact name.
    const Node* child(const Node& parent, QLatin1StringView name) const
    {
        // The first namesake in file order counts, even when it is empty and a later one is not.
        for (int c : parent.children)
            if (nodes_[size_t(c)].name == name)
                return &nodes_[size_t(c)];
        return nullptr;
    }

private:
    std::vector<Node> nodes_;
};

// One element's values, read by the rules of its table; `where` names it in a refusal.
class Values {
public:
    Values(const Tree& tree, const Node& node, QString where, const QDate& today)
        : tree_(tree), node_(node), where_(std::move(where)), today_(today)
    {
    }

    // The text of a child that holds only text; nothing for a missing, empty or compound one.
    std::optional<QString> value(QLatin1StringView name) const
    {
        const Node* n = tree_.child(node_, name);
        // Blanks alone count as a value and are returned as they are; the integer, number and date
        // parsers allow blanks around their figures.
        if (!n || n->hasElements || n->text.isEmpty())
            return std::nullopt;
        return n->text;
    }

    [[noreturn]] void missing(QLatin1StringView name) const
    {
        refuse(QStringLiteral("falta o valor \"%1\" (%2) ou ele não pode ser lido").arg(name, where_));
    }

    QString text(QLatin1StringView name) const
    {
        const auto v = value(name);
        if (!v)
            missing(name);
        return *v;
    }
    QString text(QLatin1StringView name, const QString& standIn) const { return value(name).value_or(standIn); }

    // An absent value and an unreadable one give the same refusal, whose wording covers both.
    int integer(QLatin1StringView name) const
    {
        const auto v = value(name);
        const std::optional<int> i = v ? parseInteger(*v) : std::nullopt;
        if (!i)
            missing(name);
        return *i;
    }
    // Unlike the strict overload, this one puts standIn in place of an unreadable value as well as
    // an absent one.
    int integer(QLatin1StringView name, int standIn) const
    {
        const auto v = value(name);
        return v ? parseInteger(*v).value_or(standIn) : standIn;
    }

    double number(QLatin1StringView name) const
    {
        const auto v = value(name);
        // Absence has its own message here; a bad figure is reported by notANumber, which quotes
        // the text.
        if (!v)
            missing(name);
        // a figure in another form ("12.5", "1e3") would become 0 unseen, as one no double holds
        const std::optional<double> n = parseNumber(*v);
        if (!n || !std::isfinite(*n))
            notANumber(name, *v);
        return *n;
    }

    [[noreturn]] void notANumber(QLatin1StringView name, const QString& text) const
    {
        refuse(QStringLiteral("o valor \"%1\" (%2) traz \"%3\", que não é um número válido")
                   .arg(name, where_, text.trimmed().left(40)));
    }

    // A value no number holds ("NaN", "1e309") would become 0 unseen: the file is refused.
    void finite(QLatin1StringView name, const QString& text) const
    {
        if (isNonFinite(text))
            notANumber(name, text);
    }

    // An absent date refuses the file, but a text that is not a real date becomes today_:
    // "31/02/2024" gives today, an empty element refuses.
    QDate date(QLatin1StringView name) const
    {
        const auto v = value(name);
        if (!v)
            missing(name);
        const QDate d = parseDate(*v);
        return d.isValid() ? d : today_;
    }

    // The fifteen sizes, all or none: an item sent without some size carries its quantity
    // alone; a size sent in another form refuses the file like any other figure.
    std::array<double, 15> sizes() const
    {
        std::array<double, 15> out{};
        bool all = true;
        for (int i = 0; i < 15; ++i) {
            // Kept in a named variable because the view passed to value and notANumber points into
            // it.
            const QByteArray tag = "T" + QByteArray::number(i + 1);
            const auto v = value(QLatin1StringView(tag));
            // The loop goes on after a gap so that a later size in a bad form still refuses the
            // file. With T7 absent and the other fourteen good, the result is fifteen zeros.
            if (!v) {
                all = false;
                continue;
            }
            const std::optional<double> n = parseNumber(*v);
            if (!n || !std::isfinite(*n))
                notANumber(QLatin1StringView(tag), *v);
            out[size_t(i)] = *n;
        }
        return all ? out : std::array<double, 15>{};
    }

    // The child elements of the list of that name (none without the list).
    std::vector<const Node*> list(QLatin1StringView name) const
    {
        // Children are taken whatever their name. The pointers stay good as long as the tree
        // lives, since nodes_ no longer changes after the constructor.
        std::vector<const Node*> out;
        if (const Node* l = tree_.child(node_, name))
            for (int c : l->children)
                out.push_back(&tree_.at(c));
        return out;
    }

    const QString& where() const { return where_; }

private:
    const Tree& tree_;
    const Node& node_;
    QString where_;
    QDate today_;
};

const QString kOneBlank = QStringLiteral(" ");

Customer readCustomer(const Values& v)
{
    Customer c;
    c.CODIGO = v.integer(QLatin1StringView("CODIGO"));
    c.NOME = v.text(QLatin1StringView("NOME"));
    c.NOMEFAN = v.text(QLatin1StringView("NOMEFAN"));
    c.CONTATO = v.text(QLatin1StringView("CONTATO"));
    c.TELEFONE = v.text(QLatin1StringView("TELEFONE"));
    c.CELULAR = v.text(QLatin1StringView("CELULAR"));
    c.EMAIL = v.text(QLatin1StringView("EMAIL"));
    c.CNPJ = v.text(QLatin1StringView("CNPJ"));
    c.IE = v.text(QLatin1StringView("IE"));
    c.ENDERECO = v.text(QLatin1StringView("ENDERECO"));
    c.BAIRRO = v.text(QLatin1StringView("BAIRRO"));
    c.CIDADE = v.text(QLatin1StringView("CIDADE"));
    c.UF = v.text(QLatin1StringView("UF"));
    c.NUMERO = v.text(QLatin1StringView("NUMERO"));
    c.COMPLEMENTO = v.text(QLatin1StringView("COMPLEMENTO"), QStringLiteral("")); // empty, not null
    c.CEP = v.text(QLatin1StringView("CEP"), QStringLiteral("0000-000"));
    c.CLIENTENOVO = v.text(QLatin1StringView("CLIENTENOVO"), kOneBlank);
    return c;
}

Item readItem(const Tree& tree, const Values& v, const QDate& today)
{
    Item it;
    // Values are read in this order, so a refusal names the first bad one.
    it.SEQ = v.integer(QLatin1StringView("SEQ"));
    it.PEDIDO = v.integer(QLatin1StringView("PEDIDO"));
    it.ITEM = v.integer(QLatin1StringView("ITEM"));
    it.CODVEN = v.integer(QLatin1StringView("CODVEN"));
    it.CODEMP = v.integer(QLatin1StringView("CODEMP"));
    it.CLASSE = v.integer(QLatin1StringView("CLASSE"));
    it.SEQUSUARIO = v.integer(QLatin1StringView("SEQUSUARIO"));
    it.CODPRO = v.text(QLatin1StringView("CODPRO"));
    it.DESPRO = v.text(QLatin1StringView("DESPRO"));
    it.IPI = v.number(QLatin1StringView("IPI"));
    it.ST = v.number(QLatin1StringView("ST"));
    it.DESVAL = v.number(QLatin1StringView("DESVAL"));
    it.DESPER = v.number(QLatin1StringView("DESPER"));
    it.QUANTIDADE = v.number(QLatin1StringView("QUANTIDADE"));
    it.VALBRU = v.number(QLatin1StringView("VALBRU"));
    it.VALUNI = v.number(QLatin1StringView("VALUNI"));
    it.VALTOT = v.number(QLatin1StringView("VALTOT"));
    it.TIPO = v.text(QLatin1StringView("TIPO"), kOneBlank);
    // an item without a colour cannot be told from its siblings in the discounts' key
    it.COR = v.text(QLatin1StringView("COR"));
    it.DESMUL = v.text(QLatin1StringView("DESMUL"), kOneBlank);
    it.T = v.sizes();
    int n = 0;
    for (const Node* d : v.list(QLatin1StringView("ListaPermul"))) {
        // The place grows with each level, as in "pedido 120 do vendedor 7, item 2, desconto 1",
        // with discounts counted from 1 in file order.
        const Values dv(tree, *d, v.where() + QStringLiteral(", desconto %1").arg(++n), today);
        ItemDiscount x;
        x.SEQ = dv.integer(QLatin1StringView("SEQ"));
        x.PEDIDO = dv.integer(QLatin1StringView("PEDIDO"));
        x.CODVEN = dv.integer(QLatin1StringView("CODVEN"));
        x.ITEM = dv.integer(QLatin1StringView("ITEM"));
        x.PRODUTO = dv.text(QLatin1StringView("PRODUTO"));
        x.COR = dv.text(QLatin1StringView("COR"));
        x.PERCENTUAL = dv.number(QLatin1StringView("PERCENTUAL"));
        it.discounts << x;
    }
    return it;
}

Order readOrder(const Tree& tree, const Node& node, int position, const QDate& today)
{
    // named by its number and seller where it has them, else by its place in the file
    const Values probe(tree, node, QString(), today);
    // probe has no place text yet, so it is asked only for value, which returns nothing instead of
    // refusing. A bad number or seller is refused further down by the strict reads, once where is
    // ready for the message.
    const auto number = probe.value(QLatin1StringView("PEDIDO"));
    const std::optional<int> n = number ? parseInteger(*number) : std::nullopt;
    const auto sellerText = probe.value(QLatin1StringView("CODVEN"));
    const std::optional<int> seller = sellerText ? parseInteger(*sellerText) : std::nullopt;
    // Order 120 gives "pedido 120"; the second order, without a readable number, gives "2º pedido
    // do arquivo".
    QString where = n ? QStringLiteral("pedido %1").arg(*n) : QStringLiteral("%1º pedido do arquivo").arg(position);
    if (seller)
        where += QStringLiteral(" do vendedor %1").arg(*seller);
    const Values v(tree, node, where, today);

    Order o;
    o.PEDIDO = v.integer(QLatin1StringView("PEDIDO"));
    o.CODEMP = v.integer(QLatin1StringView("CODEMP"));
    o.CODCLI = v.integer(QLatin1StringView("CODCLI"));
    o.CODVEN = v.integer(QLatin1StringView("CODVEN"));
    o.DATPED = v.date(QLatin1StringView("DATPED"));
    o.CNPJCLI = v.text(QLatin1StringView("CNPJCLI"));
    o.COLECAO = v.text(QLatin1StringView("COLECAO"), QStringLiteral(".."));
    o.OB1 = v.text(QLatin1StringView("OB1"), QStringLiteral("."));
    o.OB2 = v.text(QLatin1StringView("OB2"), QStringLiteral("."));
    o.NOMCLI = v.text(QLatin1StringView("NOMCLI"), QStringLiteral("."));
    o.FORPAG = v.text(QLatin1StringView("FORPAG"), QStringLiteral("."));
    o.TABELA = v.text(QLatin1StringView("TABELA"), QStringLiteral("."));
    o.CONPAG = v.text(QLatin1StringView("CONPAG"), kOneBlank);
    o.DESVAL = v.number(QLatin1StringView("DESVAL"));
    o.DESPER = v.number(QLatin1StringView("DESPER"));
    o.QTDTOT = v.number(QLatin1StringView("QTDTOT"));
    o.VALTOT = v.number(QLatin1StringView("VALTOT"));
    o.DESMUL = v.text(QLatin1StringView("DESMUL"), kOneBlank);
    o.ENVIADO = v.text(QLatin1StringView("ENVIADO"), kOneBlank);
    // The one integer of an order that may be absent or unreadable; it then becomes 0.
    o.CODTRA = v.integer(QLatin1StringView("CODTRA"), 0);

    int k = 0;
    for (const Node* d : v.list(QLatin1StringView("ListaPermulFin"))) {
        const Values dv(tree, *d, where + QStringLiteral(", desconto final %1").arg(++k), today);
        OrderDiscount x;
        x.PEDIDO = dv.integer(QLatin1StringView("PEDIDO"));
        x.CODVEN = dv.integer(QLatin1StringView("CODVEN"));
        x.SEQ = dv.integer(QLatin1StringView("SEQ"));
        x.PERCENTUAL = dv.number(QLatin1StringView("PERCENTUAL"));
        o.discounts << x;
    }
    // Restarted so that items are numbered from 1 in refusals, whatever the number of final
    // discounts.
    k = 0;
    for (const Node* i : v.list(QLatin1StringView("ListaCorPed")))
        o.items << readItem(tree, Values(tree, *i, where + QStringLiteral(", item %1").arg(++k), today), today);
    // The customer element may be absent, but once it is there its required fields must be there
    // too.
    if (const Node* c = tree.child(node, QLatin1StringView("Cliente")))
        o.customer = readCustomer(Values(tree, *c, where + QStringLiteral(", cliente"), today));
    return o;
}

} // namespace

std::optional<int> parseInteger(const QString& text)
{
    // Lets through ASCII digits with one optional sign and outer blanks. "3000000000" passes this
    // form and then fails in toInt, so a value past the range of int gives nothing instead of
    // wrapping.
    static const QRegularExpression form(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<double> parseNumber(const QString& text)
{
    // The comma is the decimal mark and no thousands separator is allowed: "12,5" matches,
    // "1.234,56" and "1e3" do not. One side of the comma may be empty, but not both, which the
    // next test checks.
    static const QRegularExpression form(QStringLiteral("^\\s*([+-]?)([0-9]*)(?:,([0-9]*))?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch() || (m.capturedView(2).isEmpty() && m.capturedView(3).isEmpty()))
        return std::nullopt;
    const QString c = m.captured(1) + (m.capturedView(2).isEmpty() ? QStringLiteral("0") : m.captured(2)) + u'.'
        + (m.capturedView(3).isEmpty() ? QStringLiteral("0") : m.captured(3));
    bool ok = false;
    const double v = c.toDouble(&ok); // QString::toDouble reads the C form, whatever the locale
    if (!ok)
        return std::nullopt;
    return v;
}

bool isNonFinite(const QString& text)
{
    // the C form with either decimal mark, exponent and the words included: what a writer of
    // doubles prints for a value outside them
    QByteArray s = text.trimmed().toLatin1().replace(',', '.');
    // from_chars accepts a leading minus but no plus, so one sign is removed here and a text with
    // a second one is turned away.
    if (s.startsWith('+') || s.startsWith('-'))
        s.remove(0, 1);
    if (s.isEmpty() || s.startsWith('+') || s.startsWith('-'))
        return false;
    double v = 0;
    const auto r = std::from_chars(s.cbegin(), s.cend(), v);
    // The number has to use up the whole text, so "1e309x" is not taken for an overflow.
    if (r.ptr != s.cend())
        return false;
    // The words for infinity and NaN parse without an error, so they are caught by the value
    // itself.
    if (r.ec == std::errc())
        return !std::isfinite(v);
    if (r.ec != std::errc::result_out_of_range)
        return false;
    // out of range: past the top, or below the smallest double (which reads as 0)
    static const QRegularExpression form(QStringLiteral("^0*([0-9]*)(?:\\.(0*)([0-9]*))?(?:[eE]([+-]?)([0-9]+))?$"));
    // The groups are the integer digits without leading zeros, the zeros right after the point,
    // the digits after those, the exponent's sign and its digits.
    const QRegularExpressionMatch m = form.match(QString::fromLatin1(s));
    if (!m.hasMatch())
        return false;
    // the power of ten of the first significant digit, then the exponent's
    qint64 power = !m.capturedView(1).isEmpty() ? m.capturedView(1).size() - 1
        : !m.capturedView(3).isEmpty()          ? -(m.capturedView(2).size() + 1)
                                                : 0;
    const QStringView digits = m.capturedView(5);
    // Long exponents are replaced by a large fixed one because toLongLong returns 0 on overflow,
    // which would make a huge exponent look like none.
    const qint64 exponent = digits.size() > 15 ? qint64(1e15) : digits.toLongLong();
    power += m.capturedView(4) == u"-" ? -exponent : exponent;
    // The value is already known to be out of range, so the sign of its power tells the two ends
    // apart. "1e309" gives 0 + 309, too large, so true; "0.001e-400" gives -3 - 400 = -403, too
    // small, so false.
    return power > 0;
}

QDate parseDate(const QString& text)
{
    // Day first, with one or two digits for day and month and four for the year: "5/3/2024" is 5
    // March.
    static const QRegularExpression form(QStringLiteral("^\\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    // A day that does not exist, such as 31/02/2024, passes the form and comes out as an invalid
    // QDate, just like a text in another form.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

Document read(const QByteArray& bytes, const QDate& today)
{
    Document doc;
    try {
        const Tree tree(bytes);
        const Node& root = tree.root();
        // Another root is not an error: doc goes back without isOrderFile being set here, so the
        // caller can tell a different kind of file from a broken one, which throws.
        if (root.name.compare(QLatin1StringView("PedidoGeral"), Qt::CaseInsensitive) != 0)
            return doc;
        doc.isOrderFile = true;
        int position = 0;
        for (int c : root.children) {
            const Node& n = tree.at(c);
            // Other children of the root are skipped and do not advance position, so the count
            // matches the orders. This name and the root's match in any letter case, while the
            // names looked up through Values must match exactly.
            if (n.name.compare(QLatin1StringView("CapPed"), Qt::CaseInsensitive) == 0)
                doc.orders << readOrder(tree, n, ++position, today);
        }
    } catch (const PhoneXmlRefused&) {
        // Already the type callers expect, so it goes on unchanged; the handler below converts
        // what the XML reader itself refuses.
        throw;
    } catch (const xmlsafe::XmlRefused& e) {
        throw PhoneXmlRefused(e.message());
    }
    return doc;
}

Document readFile(const QString& path, const QDate& today)
{
    const QFileInfo info(path);
    if (!info.isFile())
        refuse(QStringLiteral("Arquivo não encontrado: %1").arg(path));
    // The size on disk is tested before opening, so an oversized file is not loaded into memory
    // just to be refused.
    if (info.size() > kMaxBytes)
        refuse(xmlsafe::tooLargeMessage(info.size(), kMaxBytes));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("Não foi possível ler o arquivo %1 (%2)").arg(path, f.errorString()));
    // Asks for one byte more than the cap, so a file that grew since the size test still exceeds
    // the limit set in Tree instead of being read cut off at kMaxBytes.
    return read(f.read(kMaxBytes + 1), today);
}

} // namespace phonexml

/*
 * Turns the bracket expressions of report texts into trees and evaluates them. ParsedText::parse
 * cuts a text into literal and bracket parts and hands the inside of a bracket to
 * Expression::parse, where a recursive-descent Parser pulls tokens from a Lexer and builds the
 * nodes. Evaluation walks that tree and asks a Context for datasets, variables and aggregate
 * values. Syntax errors come back as a null result with a message; an unknown dataset or field
 * shows only at evaluation, as a thrown Unresolved. Field nodes remember their dataset, so a
 * caller must pass a new epoch once its datasets change.
 */
#include "platform/report/expression.h"

#include "platform/report/dataset.h"

namespace report {
namespace expr {

namespace {

// For a Field, s is the dataset and s2 the field. pos is the token's start in the source, from
// which Parser::identifier cuts an aggregate's own text.
struct Token {
    enum class T { End, Number, Text, Field, Ident, Op, LParen, RParen, Comma };
    T t = T::End;
    QString s, s2;
    Money num;
    qsizetype pos = 0;
};

// Hands out one token per next() call; reaching the end is no error but a token of kind End. The
// source is held by reference and must outlive the lexer.
class Lexer {
public:
    explicit Lexer(const QString& src) : s_(src) {}

    bool next(Token& tok, QString* err)
    {
        skipSpace();
        tok = Token();
        tok.pos = i_;
        if (i_ >= s_.size()) return true;
        const QChar c = s_.at(i_);
        if (c.isDigit()) {
            qsizetype j = i_;
            while (j < s_.size() && (s_.at(j).isDigit() || s_.at(j) == u'.')) ++j;
            bool ok = false;
            tok.num = Money::parseMachine(s_.mid(i_, j - i_), &ok);
            if (!ok) { *err = QStringLiteral("número inválido"); return false; }
            tok.t = Token::T::Number;
            i_ = j;
            return true;
        }
        if (c == u'\'') {
            QString out;
            ++i_;
            for (;;) {
                if (i_ >= s_.size()) { *err = QStringLiteral("texto sem aspas de fechamento"); return false; }
                if (s_.at(i_) == u'\'') {
                    // A doubled quote stands for one quote: 'd''agua' gives d'agua. Tested before
                    // the closing case, or the text would end at the first of the pair.
                    if (i_ + 1 < s_.size() && s_.at(i_ + 1) == u'\'') { out += u'\''; i_ += 2; continue; }
                    ++i_;
                    break;
                }
                out += s_.at(i_++);
            }
            tok.t = Token::T::Text;
            tok.s = out;
            return true;
        }
        if (c == u'<') {
            // <dataset."Field">
            ++i_;
            QString ds, f;
            if (!fieldRef(ds, f, err)) return false;
            skipSpace();
            if (i_ >= s_.size() || s_.at(i_) != u'>') { *err = QStringLiteral("falta \">\" após o campo"); return false; }
            ++i_;
            tok.t = Token::T::Field;
            tok.s = ds;
            tok.s2 = f;
            return true;
        }
        if (isIdentStart(c)) {
            // Whether a name is a field reference shows only at the character after it. On a dot
            // the position goes back to the start of the name, and fieldRef reads dataset and
            // field together.
            const qsizetype save = i_;
            QString id = ident();
            if (i_ < s_.size() && s_.at(i_) == u'.') {
                i_ = save;
                QString ds, f;
                if (!fieldRef(ds, f, err)) return false;
                tok.t = Token::T::Field;
                tok.s = ds;
                tok.s2 = f;
                return true;
            }
            while (i_ < s_.size() && s_.at(i_) == u'#') { id += u'#'; ++i_; }
            tok.t = Token::T::Ident;
            tok.s = id;
            return true;
        }
        ++i_;
        switch (c.unicode()) {
        case '+': case '-': case '*': case '/': tok.t = Token::T::Op; tok.s = c; return true;
        case '(': tok.t = Token::T::LParen; return true;
        case ')': tok.t = Token::T::RParen; return true;
        case ',': tok.t = Token::T::Comma; return true;
        default: break;
        }
        *err = QStringLiteral("caractere inesperado \"%1\"").arg(c);
        return false;
    }

private:
    static bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
    void skipSpace() { while (i_ < s_.size() && s_.at(i_).isSpace()) ++i_; }
    QString ident()
    {
        const qsizetype b = i_;
        while (i_ < s_.size() && (s_.at(i_).isLetterOrNumber() || s_.at(i_) == u'_')) ++i_;
        return s_.mid(b, i_ - b);
    }
    // Reads dataset, dot and field, with no spaces around the dot. f stays empty when neither a
    // quote nor a name follows the dot; the check at the end refuses that, and a quoted name of
    // blanks too.
    bool fieldRef(QString& ds, QString& f, QString* err)
    {
        skipSpace();
        if (i_ >= s_.size() || !isIdentStart(s_.at(i_))) { *err = QStringLiteral("falta o nome do conjunto de dados"); return false; }
        ds = ident();
        if (i_ >= s_.size() || s_.at(i_) != u'.') { *err = QStringLiteral("falta \".\" após \"%1\"").arg(ds); return false; }
        ++i_;
        if (i_ < s_.size() && s_.at(i_) == u'"') {
            const qsizetype end = s_.indexOf(u'"', i_ + 1);
            if (end < 0) { *err = QStringLiteral("nome de campo sem aspas de fechamento"); return false; }
            f = s_.mid(i_ + 1, end - i_ - 1);
            i_ = end + 1;
        } else if (i_ < s_.size() && isIdentStart(s_.at(i_))) {
            f = ident();
        }
        if (f.trimmed().isEmpty()) { *err = QStringLiteral("falta o nome do campo em \"%1\"").arg(ds); return false; }
        return true;
    }

    const QString& s_;
    qsizetype i_ = 0;
};

// One token of lookahead: tok_ is the token not yet consumed, and a parse method that succeeds
// leaves it on the first token after its own. A null node means failure and is passed up at once.
// Precedence comes from the call order additive, multiplicative, unary, primary.
class Parser {
public:
    Parser(const QString& src, QString* err) : src_(src), lex_(src), err_(err) {}

    std::shared_ptr<Node> parseAll(bool& total, bool& page)
    {
        if (!advance()) return {};
        auto n = additive();
        if (!n) return {};
        if (tok_.t != Token::T::End) return fail(QStringLiteral("texto a mais na expressão"));
        total = usesTotal_;
        page = usesPage_;
        return n;
    }

private:
    // The first message stays, so a later one cannot cover the cause. err_ must not be null.
    std::shared_ptr<Node> fail(const QString& m)
    {
        if (err_->isEmpty()) *err_ = m;
        return {};
    }
    bool advance() { return lex_.next(tok_, err_); }

    // The loop folds to the left: 10 - 4 - 3 becomes (10 - 4) - 3 = 3, where recursion on the
    // right would give 10 - (4 - 3) = 9.
    std::shared_ptr<Node> additive()
    {
        auto l = multiplicative();
        while (l && tok_.t == Token::T::Op && (tok_.s == u"+" || tok_.s == u"-")) {
            const QChar op = tok_.s.at(0);
            if (!advance()) return {};
            auto r = multiplicative();
            if (!r) return {};
            l = binary(op, l, r);
        }
        return l;
    }
    std::shared_ptr<Node> multiplicative()
    {
        auto l = unary();
        while (l && tok_.t == Token::T::Op && (tok_.s == u"*" || tok_.s == u"/")) {
            const QChar op = tok_.s.at(0);
            if (!advance()) return {};
            auto r = unary();
            if (!r) return {};
            l = binary(op, l, r);
        }
        return l;
    }
    static std::shared_ptr<Node> binary(QChar op, std::shared_ptr<Node> a, std::shared_ptr<Node> b)
    {
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Binary;
        n->op = op;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }
    std::shared_ptr<Node> unary()
    {
        // Every nesting (signs, parentheses, arguments) passes here: a template cannot nest
        // deep enough to exhaust the stack.
        if (depth_ >= kMaxDepth) return fail(QStringLiteral("expressão aninhada demais"));
        ++depth_;
        auto n = signedOperand();
        --depth_;
        return n;
    }
    std::shared_ptr<Node> signedOperand()
    {
        if (tok_.t == Token::T::Op && tok_.s == u"-") {
            if (!advance()) return {};
            // Goes through unary again, so that repeated signs such as --5 are counted in depth_.
            auto a = unary();
            if (!a) return {};
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Negate;
            n->a = a;
            return n;
        }
        if (tok_.t == Token::T::Op && tok_.s == u"+") {
            if (!advance()) return {};
            return unary();
        }
        return primary();
    }
    std::shared_ptr<Node> primary()
    {
        // Literals and names are copied out of tok_ before advance() replaces it. A lexer error in
        // the token after the operand fails the operand too.
        auto n = std::make_shared<Node>();
        switch (tok_.t) {
        case Token::T::Number:
            n->kind = Node::Kind::Number;
            n->literal = Value::number(tok_.num);
            return advance() ? n : nullptr;
        case Token::T::Text:
            n->kind = Node::Kind::Text;
            n->literal = Value::text(tok_.s);
            return advance() ? n : nullptr;
        case Token::T::Field:
            n->kind = Node::Kind::Field;
            n->dataset = tok_.s;
            n->field = tok_.s2;
            return advance() ? n : nullptr;
        case Token::T::LParen: {
            if (!advance()) return {};
            auto inner = additive();
            if (!inner) return {};
            if (tok_.t != Token::T::RParen) return fail(QStringLiteral("falta \")\""));
            return advance() ? inner : nullptr;
        }
        case Token::T::Ident:
            return identifier();
        case Token::T::End:
            return fail(QStringLiteral("expressão incompleta"));
        default:
            return fail(QStringLiteral("expressão inválida"));
        }
    }
    std::shared_ptr<Node> identifier()
    {
        const QString id = tok_.s;
        const QString lid = id.toLower();
        const qsizetype start = tok_.pos;
        // From here tok_ is the token after the name, so the variable branch below returns without
        // another advance().
        if (!advance()) return {};
        auto n = std::make_shared<Node>();
        if (tok_.t == Token::T::LParen && (lid == u"sum" || lid == u"count")) {
            n->kind = Node::Kind::Aggregate;
            n->isCount = lid == u"count";
            if (!advance()) return {};
            // SUM needs an argument and may name a band after a comma; COUNT takes just the band,
            // and COUNT() leaves it empty.
            if (!n->isCount) {
                n->a = additive();
                if (!n->a) return {};
                if (tok_.t == Token::T::Comma) {
                    if (!advance()) return {};
                    if (!bandName(n->band)) return {};
                }
            } else if (tok_.t != Token::T::RParen) {
                if (!bandName(n->band)) return {};
            }
            // Further arguments (flags) are accepted and ignored.
            while (tok_.t == Token::T::Comma) {
                if (!advance()) return {};
                if (!additive()) return {};
            }
            if (tok_.t != Token::T::RParen) return fail(QStringLiteral("falta \")\" em %1").arg(id));
            // Cut before the next advance(), while tok_ is still the closing parenthesis. In "2 *
            // SUM(ds.F)" start is 4 and the parenthesis is at 12, so mid(4, 9) gives "SUM(ds.F)".
            // Spacing is kept, so sums that differ only in spaces have different sources.
            n->source = src_.mid(start, tok_.pos + 1 - start);
            return advance() ? n : nullptr;
        }
        n->kind = Node::Kind::Variable;
        if (lid == u"date") n->variable = Variable::Date;
        else if (lid == u"page" || lid == u"page#") { n->variable = Variable::Page; usesPage_ = true; }
        else if (lid == u"totalpages#" || lid == u"totalpages") { n->variable = Variable::TotalPages; usesTotal_ = true; }
        else if (lid == u"line" || lid == u"line#") n->variable = Variable::Line;
        else return fail(QStringLiteral("nome desconhecido \"%1\"").arg(id));
        return n;
    }
    bool bandName(QString& out)
    {
        if (tok_.t != Token::T::Ident) { fail(QStringLiteral("falta o nome da banda")); return false; }
        out = tok_.s;
        return advance();
    }

    const QString& src_;
    Lexer lex_;
    QString* err_;
    Token tok_;
    bool usesTotal_ = false;
    bool usesPage_ = false;
    static constexpr int kMaxDepth = 200;
    // Levels of unary now open. A number in 199 parentheses opens 200 and passes; with 200
    // parentheses the next call finds depth_ at 200 and the expression is refused.
    int depth_ = 0;
};

// Lists a parent before its children and a before b. The walk goes on below an aggregate, so one
// nested in another's argument is listed too.
void collect(const Node* n, QList<const Node*>& out)
{
    if (!n) return;
    if (n->kind == Node::Kind::Aggregate) out << n;
    collect(n->a.get(), out);
    collect(n->b.get(), out);
}

void collectFields(const Node* n, QList<const Node*>& out)
{
    if (!n) return;
    if (n->kind == Node::Kind::Field) out << n;
    collectFields(n->a.get(), out);
    collectFields(n->b.get(), out);
}

} // namespace

Expression Expression::parse(const QString& source, QString* error)
{
    QString err;
    Parser p(source, &err);
    Expression e;
    e.root_ = p.parseAll(e.usesTotalPages_, e.usesPage_);
    e.source_ = source;
    if (!e.root_) {
        if (error) *error = err.isEmpty() ? QStringLiteral("expressão inválida") : err;
        return {};
    }
    return e;
}

QList<const Node*> Expression::aggregates() const
{
    QList<const Node*> out;
    collect(root_.get(), out);
    return out;
}

QList<const Node*> Expression::fields() const
{
    QList<const Node*> out;
    collectFields(root_.get(), out);
    return out;
}

Value Expression::evaluate(Context& ctx, quint64 epoch) const
{
    return root_ ? expr::evaluate(*root_, ctx, epoch) : Value();
}

Value evaluate(const Node& n, Context& ctx, quint64 epoch)
{
    switch (n.kind) {
    case Node::Kind::Number:
    case Node::Kind::Text:
        return n.literal;
    case Node::Kind::Field: {
        // Names are looked up once per epoch. The null test is needed as well: a fresh node has
        // boundEpoch 0 and would pass for bound under epoch 0. boundDataset is a raw pointer, so
        // within one epoch the dataset must stay alive and keep its field order.
        if (n.boundEpoch != epoch || !n.boundDataset) {
            Dataset* ds = ctx.dataset(n.dataset);
            if (!ds) throw Unresolved{QStringLiteral("conjunto de dados \"%1\" não registrado").arg(n.dataset)};
            const int idx = ds->fieldIndex(n.field);
            if (idx < 0) throw Unresolved{QStringLiteral("campo \"%1\" inexistente em \"%2\"").arg(n.field, n.dataset)};
            // Stored only after both look-ups succeed, so a node that failed looks again, and
            // throws again, on the next call.
            n.boundDataset = ds;
            n.boundField = idx;
            n.boundEpoch = epoch;
        }
        return Value::fromVariant(n.boundDataset->value(n.boundField));
    }
    case Node::Kind::Variable:
        return ctx.variable(n.variable);
    case Node::Kind::Aggregate:
        return ctx.aggregate(n);
    case Node::Kind::Negate: {
        const Value a = evaluate(*n.a, ctx, epoch);
        return Value::number(-a.toNumber());
    }
    case Node::Kind::Binary: {
        const Value a = evaluate(*n.a, ctx, epoch);
        const Value b = evaluate(*n.b, ctx, epoch);
        // One text or date operand turns the sum into a joined text: a date + 1 appends the 1 and
        // does not move the date by a day.
        if (n.op == u'+') {
            if (a.isText() || b.isText() || a.isDate() || b.isDate())
                return Value::text(a.toText() + b.toText());
            return Value::number(a.toNumber() + b.toNumber());
        }
        const Money x = a.toNumber(), y = b.toNumber();
        switch (n.op.unicode()) {
        case '-': return Value::number(x - y);
        case '*': return Value::number(x.times(y, Money::Rounding::HalfAwayFromZero));
        case '/': return Value::number(x.dividedBy(y, Money::Rounding::HalfAwayFromZero));
        default: return {};
        }
    }
    }
    return {};
}

} // namespace expr

// ---- ParsedText

ParsedText ParsedText::literal(const QString& text)
{
    ParsedText t;
    if (!text.isEmpty())
        t.parts_.append(Part{text, nullptr, QString()});
    return t;
}

// Gathers plain characters in lit until a bracket parses. Strict parsing stops at the first bad
// bracket; otherwise that bracket joins lit, so "ACME [SP] - [Page]" gives the literal "ACME [SP]
// - " and one expression. *error is written only on failure.
ParsedText ParsedText::parse(const QString& text, bool strict, QString* error)
{
    ParsedText t;
    t.strict_ = strict;
    if (!text.contains(u'[')) {
        ParsedText l = literal(text);
        l.strict_ = strict;
        return l;
    }
    QString lit;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'[') {
            lit += c;
            ++i;
            continue;
        }
        // Find the closing bracket outside quotes.
        qsizetype j = i + 1;
        // A ] inside quotes belongs to a string or a field name and does not end the bracket. What
        // one kind of quote opened, the other does not close.
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar d = text.at(j);
            if (!quote.isNull()) {
                if (d == quote) quote = QChar();
            } else if (d == u'\'' || d == u'"') {
                quote = d;
            } else if (d == u']') {
                break;
            }
        }
        // No closing bracket up to the end, which a quote left open also causes. When not strict,
        // the rest of the text is literal, later brackets included; parts found before it stay.
        if (j >= text.size()) {
            if (strict) {
                if (error) *error = QStringLiteral("colchete sem fechamento em \"%1\"").arg(text);
                return {};
            }
            lit += text.mid(i);
            break;
        }
        // raw keeps the brackets, the expression gets the inside: in "Pag [Page]" i is 4 and j is
        // 9, so raw is mid(4, 6) and the source mid(5, 4), "Page".
        const QString raw = text.mid(i, j - i + 1);
        QString err;
        auto e = std::make_shared<expr::Expression>(expr::Expression::parse(text.mid(i + 1, j - i - 1), &err));
        if (e->isNull()) {
            if (strict) {
                if (error) *error = QStringLiteral("expressão inválida %1: %2").arg(raw, err);
                return {};
            }
            lit += raw;
        } else {
            if (!lit.isEmpty()) t.parts_.append(Part{lit, nullptr, QString()});
            lit.clear();
            t.hasExpressions_ = true;
            // The flags are read from e before the move below leaves it null.
            t.usesTotalPages_ = t.usesTotalPages_ || e->usesTotalPages();
            t.usesPage_ = t.usesPage_ || e->usesPage();
            t.parts_.append(Part{QString(), std::move(e), raw});
        }
        i = j + 1;
    }
    if (!lit.isEmpty())
        t.parts_.append(Part{lit, nullptr, QString()});
    return t;
}

} // namespace report

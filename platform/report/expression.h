#pragma once
// Bracket expressions of report texts: "Pagina [Page] de [TotalPages#]",
// "[frxDBDataset1."Pedido"]", "[SUM(<frxDBDataset2."QtdTotal"> * <frxDBDataset2."ValorDigitado">,MasterData1)]".
// Grammar: numbers, 'strings', field references (ds."Field", <ds."Field">, ds.Field),
// the variables Date, Page, Page#, TotalPages#, Line, Line#, the aggregates SUM(expr, Band)
// and COUNT(Band), unary minus, + - * / and parentheses. "+" joins texts.
#include "platform/report/value.h"

#include <QList>
#include <QString>
#include <memory>

namespace report {

class Dataset;

namespace expr {

struct Node;

enum class Variable { Date, Page, TotalPages, Line };

// What evaluation asks of the engine.
class Context {
public:
    virtual ~Context() = default;
    // nullptr when no dataset has that name.
    virtual Dataset* dataset(const QString& name) = 0;
    virtual Value variable(Variable v) = 0;
    // The current value of an aggregate node (see Node::aggregate*).
    virtual Value aggregate(const Node& node) = 0;
};

// Thrown by evaluation when a dataset or a field is unknown.
struct Unresolved {
    QString what;
};

struct Node {
    enum class Kind { Number, Text, Field, Variable, Negate, Binary, Aggregate };
    Kind kind = Kind::Number;
    Value literal;
    QString dataset, field;       // Field
    Variable variable = Variable::Date;
    QChar op;                     // Binary: + - * /
    std::shared_ptr<Node> a, b;   // operands; Aggregate: a = argument (SUM)
    bool isCount = false;         // Aggregate: COUNT instead of SUM
    QString band;                 // Aggregate: the data band it runs over (empty = the first)
    QString source;               // Aggregate: its own text, to tell aggregates apart
    // Engine caches.
    mutable Dataset* boundDataset = nullptr;
    mutable int boundField = -1;
    mutable quint64 boundEpoch = 0;
    mutable int slot = -1;
    mutable quint64 slotEpoch = 0;
};

class Expression {
public:
    // Throws nothing; an invalid expression gives a null expression and *error.
    static Expression parse(const QString& source, QString* error);

    bool isNull() const { return !root_; }
    Value evaluate(Context& ctx, quint64 epoch) const;
    bool usesTotalPages() const { return usesTotalPages_; }
    bool usesPage() const { return usesPage_; }
    // Every aggregate node, for the engine to give each an accumulator.
    QList<const Node*> aggregates() const;
    // Every field reference, inside an aggregate or not.
    QList<const Node*> fields() const;
    const QString& source() const { return source_; }
    // The parsed tree; null for a null expression.
    const Node* root() const { return root_.get(); }

private:
    std::shared_ptr<Node> root_;
    QString source_;
    bool usesTotalPages_ = false;
    bool usesPage_ = false;
};

Value evaluate(const Node& n, Context& ctx, quint64 epoch);

} // namespace expr

// A text with its bracket expressions split out. Texts written in a template are parsed
// strictly (a bad bracket refuses the template); texts set while a layout runs print a bracket
// that does not parse, or that names an unknown dataset or field, as it stands, so data such as
// a customer called "ACME [SP]" never stops a print.
class ParsedText {
public:
    struct Part {
        QString literal;                 // when expr is null
        std::shared_ptr<expr::Expression> expr;
        QString raw;                     // "[...]" as written
    };

    static ParsedText literal(const QString& text);
    // strict: *error set and an empty result on a malformed bracket.
    static ParsedText parse(const QString& text, bool strict, QString* error = nullptr);

    const QList<Part>& parts() const { return parts_; }
    bool hasExpressions() const { return hasExpressions_; }
    bool isStrict() const { return strict_; }
    bool usesTotalPages() const { return usesTotalPages_; }
    bool usesPage() const { return usesPage_; }

private:
    QList<Part> parts_;
    bool hasExpressions_ = false;
    bool strict_ = false;
    bool usesTotalPages_ = false;
    bool usesPage_ = false;
};

} // namespace report

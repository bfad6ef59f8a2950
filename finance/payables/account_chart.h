#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class LoadedRow;
class TDMTab;

// The chart of accounts (`PlaConFin`) and its level definition (`GrauPlaCon`, row 1), main
// database. An expanded code is the digit groups of up to six levels joined by "."; its first
// digit is the account type. The parent of a code zeroes the group of its rightmost filled
// digit (never the first character); a code with nothing to zero is a root.
class AccountChart {
public:
    using Levels = std::array<int, 6>;

    struct Account {
        int codRed = 0;
        QString codigoExpandido;
        QString descricao;
        int tipo = 0;
        int codEmp = 0;
        int contrapartida = 0;
    };

    // Texts of the checks.
    static QString noLevelsMessage() { return QStringLiteral("VOCÊ DEVE CADASTRAR OS GRAUS PARA O PLANO DE CONTAS"); }
    static QString lengthMessage() { return QStringLiteral("CONTA CADATRADA ERRADA - DEVE SER PREENCHIDO TODO O CAMPOS"); }
    static QString levelMessage() { return QStringLiteral("ERRO NO NIVEL DA CONTA"); }
    static QString noParentMessage() { return QStringLiteral("NÃO HÁ NÍVEL SUPERIO PARA ESTA CONTA"); }
    static QString existsMessage() { return QStringLiteral("CÓDIGO EXPANDIDO JÁ EXISTENTE"); }
    static QString inUseMessage() { return QStringLiteral("CONTA COM LANÇAMENTOS OU SUBCONTAS - NÃO PODE SER ELIMINADA"); }
    static QString descriptionMessage() { return QStringLiteral("DESCRIÇÃO INVÁLIDA"); }
    static QString longDescriptionMessage() { return QStringLiteral("A DESCRIÇÃO ACEITA NO MÁXIMO 20 CARACTERES"); }
    static QString longPatternMessage() { return QStringLiteral("OS GRAUS DÃO UMA CONTA DE MAIS DE 20 CARACTERES"); }
    static QString badTypeMessage() { return QStringLiteral("CODIGO DA CONTA EXPANDIDA INVÁLIDA "); }

    // The pattern of the levels with `digit` in every position: "0.0.00.000" for 1, 1, 2, 3.
    static QString pattern(const Levels& levels, QChar digit = u'0');
    // The edit mask of the expanded-code field ("9.9.99.999").
    static QString mask(const Levels& levels) { return pattern(levels, u'9'); }
    // Empty when the levels can be saved, else the refusal (a pattern over 20 characters, no
    // first level).
    static QString checkLevels(const Levels& levels);
    // The parent's expanded code; empty for a root.
    static QString parentCode(const QString& code);
    static bool isRoot(const QString& code) { return parentCode(code).isEmpty(); }
    // Whether the digits after the last "." (the whole code without one) are not all "0": an
    // account of the deepest level, which takes entries.
    static bool takesEntries(const QString& code);
    // The last group read as a number; nullopt when it is not one.
    static std::optional<int> lastGroup(const QString& code);
    // The shape checks of a new code against the levels: the messages in the order shown,
    // empty when the shape is right (the parent is checked against the table by validateNew).
    static QStringList checkShape(const QString& code, const Levels& levels);

    explicit AccountChart(TDMTab& dm) : dm_(dm) {}

    std::optional<Levels> levels();
    void saveLevels(const Levels& levels);

    std::optional<Account> byCodRed(int codRed);
    std::optional<Account> byExpanded(const QString& code);
    QList<Account> all(const QString& orderBy = QStringLiteral("CODIGOEXPANDIDO"));
    // The messages refusing a new expanded code (already stored, shape, missing parent).
    QStringList validateNew(const QString& code);
    // Stores the account: a change of `codRed`, or with 0 a new account under the next
    // reduced code; returns the reduced code. Throws EntryRefused, DbError.
    // `loaded`: the account as the window loaded it; a change is saved against it (RowMerge).
    int save(int codRed, const Account& a, LoadedRow* loaded = nullptr);
    // Deletes an account that has neither sub-accounts nor entries. Throws EntryRefused, DbError.
    void remove(int codRed);
    // The supplier of an account: its own CODEMP or the first non-zero one towards the root,
    // zeroing the code one digit at a time from its end (the first character stays).
    int FindAccountSupplier(const QString& code);

    // The walk of FindAccountSupplier over a map of expanded code -> CODEMP.
    static int supplierOf(const QString& code, const QHash<QString, int>& suppliers);

private:
    TDMTab& dm_;
};

/*
 * Maintains the payment conditions that apply to a company's orders within a value range: rules
 * are listed, loaded into the fields, saved and deleted. The grid mirrors rows_ row by row.
 * Loading a rule puts its id in ID and its displayed values in loaded_, and saving hands both to
 * PolicyRules; an ID of 0 means that no listed rule is being edited. Entering the company field
 * starts afresh with the full list, and leaving it narrows the list to that company.
 */
#include "tools/policy_conditions_176.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "tools/company_field.h"
#include "tools/policy_fields.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TRepForDet176::TRepForDet176(QWidget* parent) : StyledWindow(parent), rules_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet176"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(FormWidgets::windowTitle(this, QStringLiteral("Política de vendas - aplica condição pagamento - 176")));
    auto* form = new QFormLayout;
    Rep = FormWidgets::numberEdit(this, "Rep", 6);
    LR = new QLabel(this);
    auto* repRow = new QHBoxLayout;
    SpeedButton3 = FormWidgets::f2Button(this, "SpeedButton3");
    repRow->addWidget(Rep);
    repRow->addWidget(SpeedButton3);
    repRow->addWidget(LR, 1);
    form->addRow(QStringLiteral("Codigo da representada"), repRow);
    ValMin = FormWidgets::edit(this, "ValMin", 12);
    ValMax = FormWidgets::edit(this, "ValMax", 12);
    ConPag = FormWidgets::edit(this, "ConPag", PolicyRules::kConditionWidth);
    form->addRow(QStringLiteral("Valor mínimo (de)"), ValMin);
    form->addRow(QStringLiteral("Valor máximo (até)"), ValMax);
    form->addRow(QStringLiteral("Condição de pagamento"), ConPag);
    outer->addLayout(form);
    auto* buttons = new QHBoxLayout;
    Grava = FormWidgets::button(this, "Grava", QStringLiteral("GRAVA"));
    SpeedButton1 = FormWidgets::button(this, "SpeedButton1", QStringLiteral("SELECIONA"));
    SpeedButton12 = FormWidgets::button(this, "SpeedButton12", QStringLiteral("ELIMINA REGISTRO"));
    for (QPushButton* b : {Grava, SpeedButton1, SpeedButton12})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("CODREP"), QStringLiteral("VALINI"),
                                        QStringLiteral("VALFIN"), QStringLiteral("CONPAG")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    outer->addWidget(DBGrid1, 1);

    for (QLineEdit* v : {ValMin, ValMax})
        connect(v, &QLineEdit::editingFinished, this, [v] { showPolicyFigure(v); });
    // Typed text is turned to upper case at once. textEdited is sent for the user's typing and not
    // for setText, so the handler does not call itself. setText moves the cursor to the end, so
    // its place is put back for typing in mid-text.
    connect(ConPag, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int at = ConPag->cursorPosition();
            ConPag->setText(t.toUpper());
            ConPag->setCursorPosition(at);
        }
    });
    connect(Rep, &QLineEdit::editingFinished, this, [this] { RepExit(); });
    // The company field object calls back into RepEnter and RepExit, and RepExit and PickCompany
    // use repEntry_ in turn, so it has to exist before either can run.
    repEntry_ = new PolicyCompanyField(Rep, LR, [this] { RepEnter(); }, [this] { RepExit(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { PickCompany(); });
    connect(Grava, &QPushButton::clicked, this, &TRepForDet176::GravaClick);
    // The button also moves on to the minimum value, ready for editing; a double click only loads
    // the rule.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        LoadSelectedPaymentRule();
        ValMin->setFocus(Qt::OtherFocusReason);
    });
    connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet176::SpeedButton12Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { LoadSelectedPaymentRule(); });
    resize(1000, 640);
    StyleFormOnCreate();
    conventions().setEscCloses(Rep);
    Par = session().Par;
    RefreshPaymentRuleList();
}

// An empty company or 0 lists the rules without a company filter. If the query fails, showRows is
// not reached, so rows_ and the grid keep their former, matching content.
void TRepForDet176::RefreshPaymentRuleList()
{
    const QString t = Rep->text().trimmed();
    try {
        showRows(rules_.paymentRules(t.isEmpty() || t == QLatin1String("0") ? std::nullopt : std::optional<int>(t.toInt())));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Returns false when the company field refuses to be left; the list is then not read again.
bool TRepForDet176::RepExit()
{
    if (!repEntry_->leave())
        return false;
    RefreshPaymentRuleList();
    return true;
}

// Clearing ID along with the fields keeps a rule loaded earlier from being overwritten by what is
// typed next.
void TRepForDet176::RepEnter()
{
    ID = 0;
    for (QLineEdit* f : {Rep, ValMin, ValMax, ConPag})
        f->clear();
    LR->clear();
    try {
        showRows(rules_.paymentRules(std::nullopt));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet176::PickCompany(bool byKey) { repEntry_->pick(byKey); }

void TRepForDet176::showRows(const QList<PolicyRules::PaymentRule>& rows)
{
    rows_ = rows;
    DBGrid1->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        const QStringList v{QString::number(rows_[r].id), QString::number(rows_[r].company),
                            PolicyRules::fieldText(rows_[r].low), PolicyRules::fieldText(rows_[r].high), rows_[r].condition};
        for (int c = 0; c < v.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(v[c]));
    }
    // The last row becomes current after each fill, so selecting or deleting without a click acts
    // on that row.
    if (!rows_.isEmpty())
        DBGrid1->setCurrentCell(int(rows_.size()) - 1, 0);
}

void TRepForDet176::GravaClick()
{
    if (Rep->text().trimmed().isEmpty()) {
        repEntry_->refocus(); // what was typed stays for the next save
        return;
    }
    PolicyRules::PaymentRule r;
    r.id = ID;
    r.company = Rep->text().toInt();
    const std::optional<Money> low = policyFigure(ValMin);
    // The maximum is read only when the minimum was accepted, so an empty high stands for a
    // refusal of either figure, and one test covers both.
    const std::optional<Money> high = low ? policyFigure(ValMax) : std::nullopt;
    if (!high)
        return;
    r.low = *low;
    r.high = *high;
    r.condition = ConPag->text();
    // The save gets the row as it was shown when loaded, next to the new values. If it fails, the
    // fields, ID and loaded_ stay, so the user can correct and save again.
    if (!runPolicyCommand([&] { rules_.savePaymentRule(r, &loaded_); }, QStringLiteral("A REGRA NÃO FOI GRAVADA")))
        return;
    loaded_.clear();
    RefreshPaymentRuleList();
    // Company and values stay after a save and only the condition is emptied. With ID back at 0,
    // the next save is a new entry and not a change to the rule just stored.
    ConPag->clear();
    ID = 0;
    ConPag->setFocus(Qt::OtherFocusReason);
}

void TRepForDet176::LoadSelectedPaymentRule()
{
    const int r = DBGrid1->currentRow();
    // Without a valid row the link to a loaded rule is dropped, but the fields keep their text.
    if (r < 0 || r >= rows_.size()) {
        ID = 0;
        loaded_.clear();
        return;
    }
    ID = rows_[r].id;
    loaded_ = PolicyRules::shownRow(rows_[r]);
    // setText does not send editingFinished, so filling in the company does not by itself refill
    // the list.
    Rep->setText(QString::number(rows_[r].company));
    ConPag->setText(rows_[r].condition);
    ValMin->setText(PolicyRules::fieldText(rows_[r].low));
    ValMax->setText(PolicyRules::fieldText(rows_[r].high));
}

void TRepForDet176::SpeedButton12Click()
{
    // Moving the focus can end the editing of the company field, which refills the list and
    // changes the current row. The row is therefore read only afterwards.
    DBGrid1->setFocus(Qt::OtherFocusReason);
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= rows_.size())
        return;
    if (!runPolicyCommand([&] { rules_.deletePaymentRule(rows_[r].id); }, QStringLiteral("A REGRA NÃO FOI ELIMINADA")))
        return;
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    // The deleted rule may be the one loaded in the fields, so its id and shown values are
    // forgotten before anything can be saved under them.
    ID = 0;
    loaded_.clear();
    RefreshPaymentRuleList();
    ValMin->setFocus(Qt::OtherFocusReason);
}

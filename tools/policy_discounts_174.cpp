/*
 * Builds the discount rule window and runs its cycle of listing, loading, editing, saving and
 * deleting through PolicyRules. Leaving the company or product field with an accepted value, or
 * choosing a filter, reads the list again; showRows keeps the result in rows_, in the same order
 * as the grid, so a selected row leads straight to its rule. Loading a rule sets ID and loaded_
 * together and the next save uses both: ID chooses between update and insert, loaded_ holds the
 * values as they were shown. Both are reset after a successful save or delete.
 */
#include "tools/policy_discounts_174.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "tools/company_field.h"
#include "tools/policy_fields.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QTableWidgetItem* cell(const QString& t) { return new QTableWidgetItem(t); }
}

// The order inside matters: the fields, labels, filter buttons and grid must exist before the
// signals are connected and before the closing RefreshRuleList, which reads Rep and Apresenta and
// fills DBGrid1.
TRepForDet174::TRepForDet174(QWidget* parent) : StyledWindow(parent), rules_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet174"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(FormWidgets::windowTitle(this, QStringLiteral("Política de vendas - aplica desconto - 174")));
    auto* form = new QFormLayout;
    Rep = FormWidgets::numberEdit(this, "Rep", 6);
    LR = new QLabel(this);
    COD_DA_FABRICA = FormWidgets::edit(this, "COD_DA_FABRICA", PolicyRules::kProductWidth);
    LP = new QLabel(this);
    CodCla = FormWidgets::numberEdit(this, "CodCla", 9);
    LC = new QLabel(this);
    ValMin = FormWidgets::edit(this, "ValMin", 12);
    ValMax = FormWidgets::edit(this, "ValMax", 12);
    PerApl = FormWidgets::numberEdit(this, "PerApl", 9, true);
    // The stretch of 1 gives the label the spare width of the line, so a found name shows beside
    // its field.
    const auto row = [&](const QString& caption, QWidget* f, QLabel* l = nullptr) {
        auto* h = new QHBoxLayout;
        h->addWidget(f);
        if (l)
            h->addWidget(l, 1);
        form->addRow(caption, h);
    };
    SpeedButton3 = FormWidgets::f2Button(this, "SpeedButton3");
    SpeedButton2 = FormWidgets::f2Button(this, "SpeedButton2");
    SpeedButtonCla = FormWidgets::f2Button(this, "SpeedButtonCla");
    // row takes a single widget, so the field and its button are wrapped in one; zero margins keep
    // them aligned with the plain fields.
    const auto withF2 = [&](QLineEdit* f, QToolButton* b) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(f);
        h->addWidget(b);
        return w;
    };
    row(QStringLiteral("Codigo da representada"), withF2(Rep, SpeedButton3), LR);
    row(QStringLiteral("Código produto"), withF2(COD_DA_FABRICA, SpeedButton2), LP);
    row(QStringLiteral("Código classe"), withF2(CodCla, SpeedButtonCla), LC);
    row(QStringLiteral("Valor mínimo (de)"), ValMin);
    row(QStringLiteral("Valor máximo (até)"), ValMax);
    row(QStringLiteral("Percentual de deesconto"), PerApl);
    outer->addLayout(form);
    auto* buttons = new QHBoxLayout;
    Grava = FormWidgets::button(this, "Grava", QStringLiteral("GRAVA"));
    SpeedButton1 = FormWidgets::button(this, "SpeedButton1", QStringLiteral("SELECIONA"));
    SpeedButton12 = FormWidgets::button(this, "SpeedButton12", QStringLiteral("ELIMINA REGISTRO"));
    buttons->addWidget(Grava);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton12);
    Apresenta = new QButtonGroup(this);
    // The ids 0, 1 and 2 follow the order of the captions, and RefreshRuleList casts them to
    // PolicyRules::Show. Reordering the captions without the enum would change what each button
    // lists.
    int id = 0;
    for (const QString& t : {QStringLiteral("Todos"), QStringLiteral("Somente os com produtos"),
                             QStringLiteral("Somente os sem produtos")}) {
        auto* r = new QRadioButton(t, this);
        r->setChecked(id == 0);
        Apresenta->addButton(r, id++);
        buttons->addWidget(r);
    }
    outer->addLayout(buttons);
    DBGrid1 = new QTableWidget(0, 7, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("CODREP"), QStringLiteral("CODPRO"),
                                        QStringLiteral("CODCLA"), QStringLiteral("VALINI"), QStringLiteral("VALFIN"),
                                        QStringLiteral("PER")});
    // Rules are changed through the fields only, so the grid text keeps matching rows_.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    outer->addWidget(DBGrid1, 1);

    for (QLineEdit* v : {ValMin, ValMax, PerApl})
        connect(v, &QLineEdit::editingFinished, this, [v] { showPolicyFigure(v); });
    connect(Rep, &QLineEdit::editingFinished, this, [this] { RepExit(); });
    repEntry_ = new PolicyCompanyField(Rep, LR, [this] { RepEnter(); }, [this] { RepExit(); });
    // The list is read again only when the product is accepted. The product itself does not narrow
    // it: RefreshRuleList filters by company and by the chosen button.
    connect(COD_DA_FABRICA, &QLineEdit::editingFinished, this, [this] {
        if (ProductExit())
            RefreshRuleList();
    });
    connect(CodCla, &QLineEdit::editingFinished, this, [this] { ClassExit(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { PickCompany(); });
    connect(SpeedButton2, &QToolButton::clicked, this, &TRepForDet174::PickProduct);
    connect(SpeedButtonCla, &QToolButton::clicked, this, &TRepForDet174::PickClass);
    connect(Grava, &QPushButton::clicked, this, &TRepForDet174::GravaClick);
    // Unlike a double click on the grid, the button also moves the focus to the class field, ready
    // for editing.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        LoadSelectedRule();
        CodCla->setFocus(Qt::OtherFocusReason);
    });
    connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet174::SpeedButton12Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { LoadSelectedRule(); });
    connect(Apresenta, &QButtonGroup::idClicked, this, [this] {
        RefreshRuleList();
        repEntry_->refocus(); // the list just chosen stays
    });
    resize(1000, 640);
    StyleFormOnCreate();
    conventions().setEscCloses(Rep);
    Par = session().Par;
    // Rep is still empty here, so the first list covers the rules of every company.
    RefreshRuleList();
}

// A refused company leaves the list as it was; only an accepted one reads it again.
bool TRepForDet174::RepExit()
{
    if (!repEntry_->leave())
        return false;
    RefreshRuleList();
    return true;
}

void TRepForDet174::RefreshRuleList()
{
    const QString t = Rep->text().trimmed();
    // Blank or "0" means no company filter, while "12" lists only the rules whose CODREP is 12.
    const std::optional<int> company = t.isEmpty() || t == QLatin1String("0") ? std::nullopt : std::optional<int>(t.toInt());
    // checkedId is -1 when no button is checked; max turns that into 0, the first choice.
    const auto show = static_cast<PolicyRules::Show>(std::max(0, Apresenta->checkedId()));
    try {
        // When the query throws, showRows is not reached, so the grid and rows_ keep the previous
        // list and still agree.
        showRows(rules_.discountRules(company, show));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet174::RepEnter()
{
    // From here the next save inserts, even if a rule had been loaded before.
    ID = 0;
    for (QLineEdit* f : {Rep, COD_DA_FABRICA, ValMin, ValMax, PerApl})
        f->clear();
    for (QLabel* l : {LR, LP})
        l->clear();
    try {
        showRows(rules_.discountRules(std::nullopt));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Grid row r must stay rows_[r], because loading and deleting index rows_ by the current grid row.
// Sorting the grid on its own would make them act on another rule.
void TRepForDet174::showRows(const QList<PolicyRules::DiscountRule>& rows)
{
    rows_ = rows;
    DBGrid1->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        const auto& x = rows_[r];
        DBGrid1->setItem(r, 0, cell(QString::number(x.id)));
        DBGrid1->setItem(r, 1, cell(QString::number(x.company)));
        DBGrid1->setItem(r, 2, cell(x.product));
        DBGrid1->setItem(r, 3, cell(QString::number(x.productClass)));
        DBGrid1->setItem(r, 4, cell(PolicyRules::fieldText(x.low)));
        DBGrid1->setItem(r, 5, cell(PolicyRules::fieldText(x.high)));
        DBGrid1->setItem(r, 6, cell(PolicyRules::fieldText(x.percent)));
    }
    // The rules come ordered by ID, so the last row is the one with the highest ID: with three
    // rules, row 2 becomes current. An empty list has no row to select.
    if (!rows_.isEmpty())
        DBGrid1->setCurrentCell(int(rows_.size()) - 1, 0);
}

// Any refusal returns before the fields are cleared, so the user can correct and press again.
// After a success the company, product and class stay, and only the figures are emptied for the
// next value range.
void TRepForDet174::GravaClick()
{
    if (Rep->text().trimmed().isEmpty()) {
        repEntry_->refocus(); // what was typed stays for the next save
        return;
    }
    PolicyRules::DiscountRule r;
    r.id = ID;
    r.company = Rep->text().toInt();
    r.product = COD_DA_FABRICA->text().trimmed();
    // A blank class gives 0, the value that ClassExit also accepts as no class.
    r.productClass = CodCla->text().trimmed().toInt();
    // Each figure is read only if the one before it was readable, so the user gets one refusal at
    // a time. With "abc" in ValMin, ValMax and PerApl are not read at all. A percent that is
    // present therefore proves that low and high are too, which the dereferences below rely on.
    const std::optional<Money> low = policyFigure(ValMin);
    const std::optional<Money> high = low ? policyFigure(ValMax) : std::nullopt;
    const std::optional<Money> percent = high ? policyFigure(PerApl) : std::nullopt;
    if (!percent)
        return;
    r.low = *low;
    r.high = *high;
    r.percent = *percent;
    // On failure ID and loaded_ are kept, so a second attempt still addresses the same rule with
    // the same shown values.
    if (!runPolicyCommand([&] { rules_.saveDiscountRule(r, &loaded_); }, QStringLiteral("A REGRA NÃO FOI GRAVADA")))
        return;
    loaded_.clear();
    RefreshRuleList();
    ValMin->clear();
    ValMax->clear();
    PerApl->clear();
    // Left at the old number, ID would make the next save overwrite the rule just saved instead of
    // inserting one.
    ID = 0;
    CodCla->setFocus(Qt::OtherFocusReason);
}

// Without a valid current row, ID and loaded_ are reset but the text in the fields stays, so a
// save would then insert it as a new rule.
void TRepForDet174::LoadSelectedRule()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= rows_.size()) {
        ID = 0;
        loaded_.clear();
        return;
    }
    const auto& x = rows_[r];
    ID = x.id;
    // This must describe the same rule as ID, since saveRule uses the snapshot only when it
    // belongs to the row being updated.
    loaded_ = PolicyRules::shownRow(x);
    // setText does not emit editingFinished, so none of the exit checks or look-ups run while the
    // fields are filled.
    Rep->setText(QString::number(x.company));
    COD_DA_FABRICA->setText(x.product);
    CodCla->setText(QString::number(x.productClass));
    ValMin->setText(PolicyRules::fieldText(x.low));
    ValMax->setText(PolicyRules::fieldText(x.high));
    PerApl->setText(PolicyRules::fieldText(x.percent));
}

// Deletes the rule selected in the grid, which need not be the one loaded in the fields. With no
// selection it only moves the focus to the grid.
void TRepForDet174::SpeedButton12Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= rows_.size()) {
        DBGrid1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!runPolicyCommand([&] { rules_.deleteDiscountRule(rows_[r].id); }, QStringLiteral("A REGRA NÃO FOI ELIMINADA")))
        return;
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    // If the deleted rule was the loaded one, keeping its ID would turn the next save into an
    // update of a row that is gone.
    ID = 0;
    loaded_.clear();
    RefreshRuleList();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Blank and ".." both mean no product and pass without a query. Otherwise the code must exist for
// the company now in Rep, so the same code can pass for one company and fail for another. LP is
// emptied first, so a failed look-up leaves no old description behind.
bool TRepForDet174::ProductExit()
{
    const QString code = COD_DA_FABRICA->text().trimmed();
    LP->clear();
    if (code.isEmpty() || code == QLatin1String(".."))
        return true;
    try {
        if (const auto p = rules_.product(Rep->text().toInt(), code)) {
            COD_DA_FABRICA->setText(p->code);
            LP->setText(p->description);
            return true;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
    ShowMessageForm(QStringLiteral("PRODUTO NÃO ENCONTRADO"));
    COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TRepForDet174::ClassExit()
{
    const QString t = CodCla->text().trimmed();
    if (t.isEmpty())
        CodCla->setText(QStringLiteral("0"));
    // t still holds the text from before the "0" was filled in, which is why blank is tested again
    // here.
    if (t.isEmpty() || t == QLatin1String("0"))
        return true;
    try {
        if (const auto name = rules_.className(t.toInt())) {
            LC->setText(*name);
            return true;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
    ShowMessageForm(QStringLiteral("Registro Inexiste!"));
    CodCla->setFocus(Qt::OtherFocusReason);
    return false;
}

void TRepForDet174::PickCompany(bool byKey) { repEntry_->pick(byKey); }

// The look-up window hands its choice back through the shared query QPro, which is read once the
// modal window has closed.
void TRepForDet174::PickProduct()
{
    const int company = Rep->text().toInt();
    windowRegistry().showModal(QStringLiteral("TRepForDet033"), [company](QWidget* w) { w->setProperty("FilRepTra", company); });
    SharedQuery& pro = DMTab->Q(QStringLiteral("QPro"));
    // Without a current row the product field stays as it was, but the list is still read again
    // and the focus moves on.
    if (pro.hasRow()) {
        try {
            if (const auto p = rules_.productByKey(pro.integer(QStringLiteral("COD_LINHA")), pro.integer(QStringLiteral("COD_CLASSE")),
                                                   pro.integer(QStringLiteral("SEQ_USUARIO")))) {
                COD_DA_FABRICA->setText(p->code);
                LP->setText(p->description);
            }
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
    }
    RefreshRuleList();
    ValMin->setFocus(Qt::OtherFocusReason);
}

void TRepForDet174::PickClass()
{
    bool ok = false;
    // A blank company fails the conversion, so the look-up does not open without a number to
    // filter by.
    const int company = Rep->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowMessageForm(QStringLiteral("Erro - sem a empresa"));
        repEntry_->refocus();
        return;
    }
    windowRegistry().showModal(QStringLiteral("TRepForDet025"), [company](QWidget* w) { w->setProperty("CodRep", company); });
    const QVariant code = DMTab->Q(QStringLiteral("QCla")).value(QStringLiteral("Codigo"));
    CodCla->setText(code.isNull() ? QStringLiteral("0") : code.toString());
    // Called directly because setText does not emit editingFinished; this is what fills LC for the
    // chosen class. The "0" put in for a null code passes without a query.
    ClassExit();
}

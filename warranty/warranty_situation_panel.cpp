/*
 * Lets the user view, store or delete a claim's situation in a small floating frame. Opening it
 * reads the row and fills the fields; the buttons pass the fields' contents to the
 * WarrantySituation member and act on its Outcome. The claim number comes from a callback, asked
 * again at each opening, save and undo, so setNumber has to be called first for a number to be
 * found.
 */
#include "warranty/warranty_situation_panel.h"

#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/user_action.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>


WarrantySituationPanel::WarrantySituationPanel(TDMTab& dm, const SalesDocumentKind& kind, QWidget* parent)
    : QFrame(parent), situation_(dm, kind)
{
    setObjectName(QStringLiteral("TelSitGar"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Situacção da garantia"), this), 0, 0, 1, 3);
    DATAEFETIVACAO = FormWidgets::edit(this, "DATAEFETIVACAO", 10);
    // Each 9 takes a digit and the underscore marks an empty place. text() leaves the blanks out,
    // so an untouched mask reads as "//", which save refuses as a date.
    DATAEFETIVACAO->setInputMask(QStringLiteral("99/99/9999;_"));
    Descricao = FormWidgets::edit(this, "Descricao", WarrantySituation::kDescriptionWidth);
    g->addWidget(new QLabel(QStringLiteral("Data da efetivação"), this), 1, 0);
    g->addWidget(DATAEFETIVACAO, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição"), this), 2, 0);
    g->addWidget(Descricao, 2, 1, 1, 2);
    auto* sit = new QWidget(this);
    sit->setObjectName(QStringLiteral("SIT"));
    auto* sl = new QHBoxLayout(sit);
    Atendida = new QRadioButton(QStringLiteral("Atendida"), sit);
    NaoAtendida = new QRadioButton(QStringLiteral("Não atendida"), sit);
    // The group makes the two choices exclusive; its ids follow the stored values, 0 and 1.
    auto* group = new QButtonGroup(sit);
    group->addButton(Atendida, 0);
    group->addButton(NaoAtendida, 1);
    sl->addWidget(Atendida);
    sl->addWidget(NaoAtendida);
    Atendida->setChecked(true);
    g->addWidget(sit, 3, 0, 1, 3);
    SpeedButton53 = FormWidgets::button(this, "SpeedButton53", QStringLiteral("GRAVA"));
    SpeedButton54 = FormWidgets::button(this, "SpeedButton54", QStringLiteral("Desfazer"));
    SpeedButton56 = FormWidgets::button(this, "SpeedButton56", QStringLiteral("SAIR"));
    g->addWidget(SpeedButton53, 4, 0);
    g->addWidget(SpeedButton54, 4, 1);
    g->addWidget(SpeedButton56, 4, 2);
    connect(SpeedButton53, &QPushButton::clicked, this, &WarrantySituationPanel::SpeedButton53Click);
    connect(SpeedButton54, &QPushButton::clicked, this, &WarrantySituationPanel::SpeedButton54Click);
    connect(SpeedButton56, &QPushButton::clicked, this, &WarrantySituationPanel::SpeedButton56Click);
    // a situation picked: on to the remark
    connect(group, &QButtonGroup::idClicked, this, [this] { Descricao->setFocus(); });
    // Only the two text fields are filtered; the radio and push buttons keep their usual keys.
    for (QLineEdit* e : {DATAEFETIVACAO, Descricao})
        e->installEventFilter(this);
    // Without an explicit hide, a child widget would appear together with its parent.
    hide();
}

// Returning true consumes the key, so neither the field nor a surrounding window acts on it. Enter
// walks on to the next widget in the tab order.
bool WarrantySituationPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            // the date's Esc leaves the panel; the remark's goes back to the date
            watched == DATAEFETIVACAO ? SpeedButton56Click() : DATAEFETIVACAO->setFocus();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void WarrantySituationPanel::open(const QPoint& place)
{
    // Calling an empty std::function throws, hence the test; without a callback the number is
    // empty text.
    const QString typed = number_ ? number_() : QString();
    // Text that is not a number is looked up as 0 here, whereas save and undo refuse an invalid
    // one.
    const std::optional<WarrantySituationRow> row = runUserStep([&] { return situation_.shown(typed.trimmed().toInt()); });
    // No result means the read did not complete, so the panel stays shut rather than offer
    // defaults that could be saved over a stored row.
    if (!row)
        return;
    show(*row);
    FloatingPanel::open(this, place, Descricao);
}

// This overload hides QWidget::show() within the class; it fills the fields and leaves visibility
// alone.
void WarrantySituationPanel::show(const WarrantySituationRow& row)
{
    (row.situacao == 1 ? NaoAtendida : Atendida)->setChecked(true);
    // Same format as save parses, so an unedited date survives the round trip: 5 March 2024 is
    // shown as "05/03/2024" and read back as that day.
    DATAEFETIVACAO->setText(row.date.toString(QStringLiteral("dd/MM/yyyy")));
    Descricao->setText(row.descricao);
}

// Hides first, so that whoever handles closed() can move the focus with the panel already gone.
// QWidget::close() is not virtual, so a call through a QWidget pointer would not emit this signal.
void WarrantySituationPanel::close()
{
    hide();
    emit closed();
}

void WarrantySituationPanel::SpeedButton53Click()
{
    const WarrantySituation::Outcome o = situation_.save(number_ ? number_() : QString(), NaoAtendida->isChecked() ? 1 : 0,
                                                         DATAEFETIVACAO->text(), Descricao->text());
    if (!o.done) {
        // what was typed stays for a correction
        ShowMessageForm(o.message);
        // The focus goes to the date whichever value was refused.
        DATAEFETIVACAO->setFocus();
        return;
    }
    close();
}

void WarrantySituationPanel::SpeedButton54Click()
{
    const WarrantySituation::Outcome o = situation_.undo(number_ ? number_() : QString());
    if (!o.message.isEmpty())
        ShowMessageForm(o.message);
    // With nothing deleted the panel stays open after the message, its fields unchanged.
    if (o.done)
        close();
}

// Leaves without storing; edits are dropped, as the next open fills the fields again.
void WarrantySituationPanel::SpeedButton56Click() { close(); }

/*
 * Shows and edits the telemarketing log of one customer. The first show event loads the customer,
 * the texts and the row as read; GRAVA passes the fields and that row to TelemarketingLog::save
 * and keeps the row it gets back for the next save. The other buttons open modal windows for the
 * same customer or the contacts panel beside the tabs. customer_ and loaded_ carry the state
 * between these steps.
 */
#include "tools/telemarketing_log_140.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/document_handover.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

// DMTab is dereferenced here, so it has to exist before the window is built.
TRepForDet140::TRepForDet140(QWidget* parent) : StyledWindow(parent), log_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet140"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    LCli = new QLabel(this);
    LCli->setObjectName(QStringLiteral("LCli"));
    outer->addWidget(LCli);
    auto* middle = new QHBoxLayout;
    TelContatos = new QWidget(this);
    TelContatos->setObjectName(QStringLiteral("TelContatos"));
    auto* contacts = new QVBoxLayout(TelContatos);
    DBGridContato = new QTableView(TelContatos);
    DBGridContato->setObjectName(QStringLiteral("DBGridContato"));
    DBGridContato->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // SpeedButton3Click casts the grid's model to this type without checking; another model class
    // set here would break it. The grid owns the model.
    DBGridContato->setModel(new QSqlQueryModel(DBGridContato));
    auto* saiTelCon = FormWidgets::button(TelContatos, "SaiTelCon", QStringLiteral("SAIR"));
    contacts->addWidget(DBGridContato, 1);
    contacts->addWidget(saiTelCon);
    TelContatos->hide();
    middle->addWidget(TelContatos, 1);
    Tabs = new QTabWidget(this);
    auto* negPage = new QWidget(Tabs);
    auto* neg = new QHBoxLayout(negPage);
    Negociacao = new QPlainTextEdit(negPage);
    Negociacao->setObjectName(QStringLiteral("Negociacao"));
    neg->addWidget(Negociacao, 2);
    auto* ajuste = new QVBoxLayout;
    Dados = new QPlainTextEdit(negPage);
    Dados->setObjectName(QStringLiteral("Dados"));
    ajuste->addWidget(Dados, 1);
    ajuste->addWidget(new QLabel(QStringLiteral("Retornar ligação em"), negPage));
    DatRet = FormWidgets::edit(negPage, "DatRet", 10);
    DatRet->setInputMask(QStringLiteral("99/99/9999;_"));
    ajuste->addWidget(DatRet);
    Efetiva = new QCheckBox(QStringLiteral("Efetiva"), negPage);
    Efetiva->setObjectName(QStringLiteral("Efetiva"));
    ajuste->addWidget(Efetiva);
    neg->addLayout(ajuste, 1);
    Tabs->addTab(negPage, QStringLiteral("NEGOCIAÇÃO"));
    Familia = new QPlainTextEdit(Tabs);
    Familia->setObjectName(QStringLiteral("Familia"));
    Tabs->addTab(Familia, QStringLiteral("FAMÍLIA"));
    Preferencia = new QPlainTextEdit(Tabs);
    Preferencia->setObjectName(QStringLiteral("Preferencia"));
    Tabs->addTab(Preferencia, QStringLiteral("OUTRAS"));
    middle->addWidget(Tabs, 3);
    outer->addLayout(middle, 1);
    auto* bottom = new QHBoxLayout;
    Button1 = FormWidgets::button(this, "Button1", QStringLiteral("GRAVA"));
    SpeedButton2 = FormWidgets::button(this, "SpeedButton2", QStringLiteral("Cadastro de cliente"));
    SpeedButton3 = FormWidgets::button(this, "SpeedButton3", QStringLiteral("Contatos cliente"));
    SpeedButton4 = FormWidgets::button(this, "SpeedButton4", QStringLiteral("Faz Pedidos"));
    SpeedButton5 = FormWidgets::button(this, "SpeedButton5", QStringLiteral("Ver pedidos do cliente"));
    SpeedButton1 = FormWidgets::button(this, "SpeedButton1", QStringLiteral("SAIR"));
    for (QPushButton* b : {Button1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(SpeedButton1);
    outer->addLayout(bottom);

    connect(Button1, &QPushButton::clicked, this, &TRepForDet140::Button1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet140::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet140::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet140::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet140::SpeedButton5Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::reject);
    // Focus goes back to the text of the open tab. The first tab is a container and not an editor,
    // so there it goes to Negociacao.
    connect(saiTelCon, &QPushButton::clicked, this, [this] {
        TelContatos->hide();
        if (auto* w = Tabs->currentWidget())
            (w == Familia || w == Preferencia ? w : static_cast<QWidget*>(Negociacao))->setFocus(Qt::OtherFocusReason);
    });
    connect(DatRet, &QLineEdit::editingFinished, this, [this] {
        // The empty mask reads "//" and is accepted as no return date. Anything else has to be a
        // real date: day 31 of month 02 fits the mask but brings the message. Without it, save
        // would store such a date as no return, and the user would not be told.
        const QString t = DatRet->text();
        if (t.trimmed() != QLatin1String("//") && !TelemarketingLog::typedDate(t).isValid()) {
            ShowMessageForm(QStringLiteral("Data inválida!!"));
            DatRet->setFocus(Qt::OtherFocusReason);
        }
    });
    resize(1000, 600);
    StyleFormOnCreate();
}

// Loads on the first show only; loading on a later one would replace texts typed but not yet
// saved.
void TRepForDet140::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    if (JaFez == 1)
        return;
    // Set before the load, so that a show event arriving meanwhile does not start a second one.
    JaFez = 1;
    LoadLog();
}

// Escape closes the contacts panel first and the window only when the panel is hidden. Left to
// QDialog, the key would close the window at once and drop the typed texts.
void TRepForDet140::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (TelContatos->isVisible())
            TelContatos->hide();
        else
            reject();
        return;
    }
    StyledWindow::keyPressEvent(event);
}

void TRepForDet140::LoadLog()
{
    try {
        // A CODCLI that is not a number gives 0.
        customer_ = log_.customer(CODCLI.toInt());
        LCli->setText(customer_.name);
        const auto o = log_.open(customer_, QDate::currentDate());
        Negociacao->setPlainText(o.negociacao);
        Familia->setPlainText(o.familia);
        Preferencia->setPlainText(o.preferencia);
        DatRet->setText(o.datRet);
        Dados->setPlainText(o.dados);
        // Kept apart from the fields, which may already hold today's separator; save needs the row
        // as it was read.
        loaded_ = o.loaded;
        // Puts the cursor below the dated line, where the notes of this call are typed.
        Negociacao->moveCursor(QTextCursor::End);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    Negociacao->setFocus(Qt::OtherFocusReason);
}

// The date field is cleared first when "Efetiva" is checked, so the window shows what is stored:
// no return date. Saving again without reopening works because loaded_ follows the row just
// written.
void TRepForDet140::Button1Click()
{
    if (Efetiva->isChecked())
        DatRet->clear();
    const auto r = log_.save(customer_,
                             {Negociacao->toPlainText(), Familia->toPlainText(), Preferencia->toPlainText(), DatRet->text(),
                              Efetiva->isChecked()},
                             QDate::currentDate(), loaded_);
    // After a save, and after another workstation's save was shown (the typed texts kept in
    // the fields), the next save compares with the row now stored.
    if (r.outcome == TelemarketingLog::Saved::Saved || r.outcome == TelemarketingLog::Saved::ChangedElsewhere)
        loaded_ = r.stored;
    // A successful save shows no message.
    if (r.outcome != TelemarketingLog::Saved::Saved)
        ShowMessageForm(r.message);
}

void TRepForDet140::SpeedButton2Click()
{
    // Copied for the lambda, which then does not depend on customer_.
    const int code = customer_.code;
    windowRegistry().showModal(QStringLiteral("TRepForDet008"), [code](QWidget* w) {
        w->setProperty("Cod", code);
        w->setProperty("CodCliTra", code);
    });
    // Read again once the modal window has closed, as the registration may have been edited there;
    // a first save writes this name into NOMCLI.
    customer_ = log_.customer(code);
}

void TRepForDet140::SpeedButton3Click()
{
    auto* model = static_cast<QSqlQueryModel*>(DBGridContato->model());
    try {
        // Each click runs the query anew, so contacts added in the meantime appear. On an error
        // the method returns before showing the panel.
        model->setQuery(log_.contacts(customer_.code));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    TelContatos->show();
}

void TRepForDet140::SpeedButton4Click()
{
    const TelemarketingLog::Customer c = customer_;
    windowRegistry().showModal(QStringLiteral("TRepForDet037"), [c](QWidget* w) {
        // Only a window that implements DocumentEntryWindow receives the customer; for another
        // type the cast gives null and the hand-over is skipped.
        if (auto* d = dynamic_cast<DocumentEntryWindow*>(w))
            d->setHandOver({0, 0, c.code, QStringLiteral("Pedido: ") + c.name});
    });
    // Uses the code from the copy, so the customer read back is the one the order window was
    // opened for.
    customer_ = log_.customer(c.code);
}

void TRepForDet140::SpeedButton5Click()
{
    const int code = customer_.code;
    windowRegistry().showModal(QStringLiteral("TRepForDet108"), [code](QWidget* w) {
        // Properties are matched by name at run time. Qt turns an unknown name into a dynamic
        // property and raises no error, so a misspelt one would go unnoticed.
        w->setProperty("Pelo001", 140);
        w->setProperty("CodCliFil", code);
        w->setProperty("CodigoRep", QStringLiteral("0"));
    });
}

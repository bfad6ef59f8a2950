/*
 * Shows the instalments of one posted invoice in an editable grid and builds a collection notice
 * from them, for preview or mail. Opening the panel stores the posting, which the later deletes,
 * additions and notices read, so it has to come before them. Edits go from the grid through the
 * model to CustomerDebts; deletes, new instalments and the notice go through the panel's own
 * store. After each successful write the model loads the list again, so the grid shows stored rows
 * and not a local guess. An event filter adds the Escape key and the read made when the note field
 * gains focus.
 */
#include "finance/instalment_review_panel.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "finance/posting_numbers.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "registries/customers/customer_debts.h"
#include "ui/form_widgets.h"
#include "ui/user_action.h"
#include "ui/mail_handoff.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "ui/user_action.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
// Indexed by column number: an edit in column 3 is written to VALOR. The titles below, the cases
// in data() and setData() and the column count of 6 follow the same order, so a column moved or
// added changes all of them.
const char* const kInstalmentFields[] = {"CODCLI", "TITULO", "DATAVENCIMENTO", "VALOR", "NF", "DOCUMENTO"};
const char* const kInstalmentTitles[] = {"", "TITULO", "DT.Venc.", "VALOR", "NF", "DOCUMENTO"};
}

InstalmentListModel::InstalmentListModel(TDMTab& dm, QObject* parent) : QAbstractTableModel(parent), dm_(dm), store_(dm) {}

// Keeps the order and invoice number so that setData() can repeat the same load by itself. The
// model reset invalidates the view's current index, which is why the panel picks a cell again
// after loading.
void InstalmentListModel::load(int order, const QString& nf)
{
    beginResetModel();
    order_ = order;
    nf_ = nf;
    // unread, the list is said so rather than shown as an invoice without instalments
    rows_.clear();
    runUserAction([&] { rows_ = store_.list(order, nf); });
    endResetModel();
}

// A flat table: a valid parent is a cell, and cells have no children.
int InstalmentListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int InstalmentListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

// The edit role gets the same formatted text as the display role, so an editor opens on exactly
// what the grid shows. setData() relies on this to recognise a cell closed without a change.
QVariant InstalmentListModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.row() >= rows_.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const ReceivableInstalments::Row& r = rows_[index.row()];
    switch (index.column()) {
    case 0: return r.codCli;
    case 1: return r.titulo;
    case 2: return r.vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    case 3: return PostingNumbers::formatted(r.valor, QStringLiteral("##,###,##0.00"));
    case 4: return r.nf;
    case 5: return r.documento;
    }
    return {};
}

QVariant InstalmentListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 6)
        return {};
    return QString::fromUtf8(kInstalmentTitles[section]);
}

Qt::ItemFlags InstalmentListModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags f = QAbstractTableModel::flags(index);
    return index.column() == 0 ? f : f | Qt::ItemIsEditable;
}

// Writes one cell straight to the database, with no later save step. It passes on the typed text,
// the value the row held when it was loaded and the text shown for it, so a change made elsewhere
// since then can be detected. On success, or when another change got there first, the list is
// reloaded; any other refusal leaves the rows as they are and only shows the message.
bool InstalmentListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || index.column() == 0 || index.row() >= rows_.size())
        return false;
    const ReceivableInstalments::Row r = rows_[index.row()];
    const QString shownText = data(index, Qt::DisplayRole).toString();
    if (value.toString() == shownText)
        return true; // nothing changed: nothing written over another station's change
    // the cell as the list shows it, against the one stored now
    const QVariant shown = index.column() == 1   ? QVariant(r.titulo)
                           : index.column() == 2 ? QVariant(r.vencimento)
                           : index.column() == 3 ? r.valor.toVariant()
                           : index.column() == 4 ? QVariant(r.nf)
                                                 : QVariant(r.documento);
    CustomerDebts debts(dm_, session());
    const CustomerDebts::EditResult res = debts.Edit(r.representada, r.seq, QString::fromLatin1(kInstalmentFields[index.column()]),
                                                     value.toString(), shown, shownText);
    if (!res.ok) {
        // refused by another's change: the list shows the rows as stored, which the next edit stands against
        if (res.changedElsewhere)
            load(order_, nf_);
        ShowMessageForm(res.message);
        return false;
    }
    // The reload replaces all the rows and shows the value as it was stored, which may be
    // formatted differently from what was typed.
    load(order_, nf_);
    return true;
}

InstalmentReviewPanel::InstalmentReviewPanel(TDMTab& dm, QWidget* parent) : QFrame(parent), dm_(dm), store_(dm)
{
    setObjectName(QStringLiteral("TelDebCli"));
    setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    DBGridDebCli = new QTableView(this);
    DBGridDebCli->setObjectName(QStringLiteral("DBGridDebCli"));
    model_ = new InstalmentListModel(dm_, this);
    DBGridDebCli->setModel(model_);
    DBGridDebCli->verticalHeader()->hide();
    // The customer code stays in the model, since the notice takes its customer from the row, but
    // two pixels make it practically invisible. For the same reason the current cell is set in
    // column 1, the first one that can be read and edited.
    DBGridDebCli->setColumnWidth(0, 2);
    outer->addWidget(DBGridDebCli, 1);
    auto* buttons = new QHBoxLayout;
    DelDeb = FormWidgets::button(this, "DelDeb", QStringLiteral("Deleta"));
    BitBtn2 = FormWidgets::button(this, "BitBtn2", QStringLiteral("Títulos para cobranças"));
    Abre = FormWidgets::button(this, "Abre", QStringLiteral("Abre mais um titulo"));
    SpeedButton35 = FormWidgets::button(this, "SpeedButton35", QStringLiteral("Sair"));
    SpeedButton35->setToolTip(QStringLiteral("Retorna à tela final"));
    for (QPushButton* b : {DelDeb, BitBtn2, Abre, SpeedButton35})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    TelCob = new QFrame(this);
    TelCob->setObjectName(QStringLiteral("TelCob"));
    TelCob->setFrameShape(QFrame::StyledPanel);
    auto* cob = new QVBoxLayout(TelCob);
    cob->addWidget(new QLabel(QStringLiteral("Observação"), TelCob));
    ObsPed = new QPlainTextEdit(TelCob);
    ObsPed->setObjectName(QStringLiteral("ObsPed"));
    cob->addWidget(ObsPed, 1);
    LBTotPreEnv = new QLabel(TelCob);
    LBTotPreEnv->setObjectName(QStringLiteral("LBTotPreEnv"));
    cob->addWidget(LBTotPreEnv);
    auto* cobButtons = new QHBoxLayout;
    ImprimeCob = FormWidgets::button(TelCob, "ImprimeCob", QStringLiteral("Imprime/e-mail"));
    PorEmail = new QCheckBox(QStringLiteral("Enviar por e-mail"), TelCob);
    PorEmail->setObjectName(QStringLiteral("PorEmail"));
    RetCob = FormWidgets::button(TelCob, "RetCob", QStringLiteral("Retorna"));
    cobButtons->addWidget(ImprimeCob);
    cobButtons->addWidget(PorEmail);
    cobButtons->addWidget(RetCob);
    cob->addLayout(cobButtons);
    outer->addWidget(TelCob, 1);
    TelCob->hide();

    connect(DelDeb, &QPushButton::clicked, this, &InstalmentReviewPanel::DelDebClick);
    connect(Abre, &QPushButton::clicked, this, &InstalmentReviewPanel::AbreClick);
    connect(BitBtn2, &QPushButton::clicked, this, &InstalmentReviewPanel::BitBtn2Click);
    connect(ImprimeCob, &QPushButton::clicked, this, [this] { ImprimeCobClick(); });
    connect(RetCob, &QPushButton::clicked, this, &InstalmentReviewPanel::RetCobClick);
    // The callback is looked up at each click, so it may be set after construction; while it is
    // empty the button does nothing.
    connect(SpeedButton35, &QPushButton::clicked, this, [this] {
        if (onLeave)
            onLeave();
    });
    for (QWidget* w : {static_cast<QWidget*>(DBGridDebCli), static_cast<QWidget*>(ObsPed), static_cast<QWidget*>(ImprimeCob)})
        w->installEventFilter(this);
}

void InstalmentReviewPanel::open(const Posting& p)
{
    posting_ = p;
    model_->load(p.order, p.nf);
    TelCob->hide();
    show();
    raise();
    DBGridDebCli->setFocus();
    // An empty list has no cell to select, so the current index is left alone.
    if (model_->rowCount() > 0)
        DBGridDebCli->setCurrentIndex(model_->index(0, 1));
}

void InstalmentReviewPanel::DelDebClick()
{
    // Without a current cell the row is -1, and the click ends here before anything is removed.
    const int row = DBGridDebCli->currentIndex().row();
    if (row < 0 || row >= model_->rows().size())
        return;
    // The row is identified by its company and sequence, not its place in the grid. If the removal
    // fails, the list is not reloaded and no success message appears.
    if (!runUserAction([&] { store_.remove(model_->rows()[row].representada, model_->rows()[row].seq); }))
        return;
    model_->load(posting_.order, posting_.nf);
    ShowMessageForm(QStringLiteral("REGISTRO EXCLUÍDO"));
    DBGridDebCli->setFocus();
}

void InstalmentReviewPanel::AbreClick()
{
    try {
        store_.openBlank({posting_.company, posting_.order, posting_.customer, posting_.seller}, posting_.nf);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    model_->load(posting_.order, posting_.nf);
    DBGridDebCli->setFocus();
    // Moves to the title cell of the last row; with 4 rows that is row index 3.
    if (model_->rowCount() > 0)
        DBGridDebCli->setCurrentIndex(model_->index(model_->rowCount() - 1, 1));
}

// Giving the note field focus also sets off ObsPedEnter() through the event filter, which fills in
// the total under the note.
void InstalmentReviewPanel::BitBtn2Click()
{
    TelCob->show();
    TelCob->raise();
    ObsPed->setFocus();
}

void InstalmentReviewPanel::ObsPedEnter()
{
    // Two optionals keep two cases apart: the outer one is empty when the read failed, the inner
    // one when the order has no sent value. In the second case the message appears and the label
    // then shows a zero amount, while a stored zero shows the same label without the message.
    const std::optional<std::optional<Money>> read = runUserStep([&] { return store_.sentValue(posting_.order); });
    if (!read)
        return; // said: the value is not known, so neither "not sent" nor a figure is shown
    const std::optional<Money> sent = *read;
    if (!sent)
        ShowMessageForm(QStringLiteral("NÃO FOI ENVIDADO PARA A EMPRESA COM A TABELA DIFERENTE"));
    LBTotPreEnv->setText(QStringLiteral("Enviado para a empr: ")
                         + PostingNumbers::formatted(sent.value_or(Money()), QStringLiteral("###,##0.00")));
}

// Returns the path of the PDF when the notice goes out by mail, and an empty string after a
// preview or a reported error.
QString InstalmentReviewPanel::ImprimeCobClick()
{
    const int row = DBGridDebCli->currentIndex().row();
    // The current row decides whose name and address are used; with no row selected, the customer
    // of the posting does. The notice itself is given all the rows of the list, not just the
    // current one.
    const int customer = row >= 0 && row < model_->rows().size() ? model_->rows()[row].codCli : posting_.customer;
    report::PreparedReport pages;
    QString name, email;
    try {
        pages = store_.collectionNotice(model_->rows(), customer, session().CodUS,
                                        {posting_.companyName, posting_.datFat, posting_.condition, ObsPed->toPlainText()});
        const ReceivableInstalments::CustomerAddress a = store_.customerAddress(customer);
        name = a.name;
        email = a.email;
    } catch (const report::ReportError& e) {
        ShowMessageForm(e.message());
        return {};
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return {};
    }
    if (!PorEmail->isChecked()) {
        report::showPreview(pages, window());
        return {};
    }
    const QString folder = AppPaths::emailDir();
    AppPaths::ensureDir(folder);
    const QString pdf = AppPaths::safeChild(folder, ReceivableInstalments::noticeBaseName(name, QDateTime::currentDateTime())
                                                         + QStringLiteral(".pdf"));
    pages.writePdf(pdf);
    // One list file per user, replaced at each mailing: the code is padded to three digits, so
    // user 7 gets Anexo007.TXT. It holds a single line, the PDF's path with the platform's own
    // separators.
    const QString list = folder + QStringLiteral("/Anexo%1.TXT").arg(session().CodUsu, 3, 10, QLatin1Char('0'));
    QFile::remove(list);
    QFile f(list);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text))
        QTextStream(&f) << QDir::toNativeSeparators(pdf) << '\n';
    MailDraft d;
    d.to = email;
    d.subject = QStringLiteral("DÉBITO(S) DO CLIENTE ");
    d.body = QStringLiteral("DÉBITO(S) DO CLIENTE");
    d.attachments = {pdf};
    openMailWindow(d);
    return pdf;
}

void InstalmentReviewPanel::RetCobClick()
{
    TelCob->hide();
    DBGridDebCli->setFocus();
}

bool InstalmentReviewPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A focus event that counts as a window switch is skipped, so it does not repeat the query and
    // its message.
    if (event->type() == QEvent::FocusIn && watched == ObsPed && !IsWindowSwitch(event))
        ObsPedEnter();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape goes back one level: from the note or the print button to the list, and from the
        // list out of the panel. Returning true stops the key there; with no leave callback set,
        // Escape in the list takes its normal course.
        if (watched == ObsPed || watched == ImprimeCob) {
            RetCobClick();
            return true;
        }
        if (watched == DBGridDebCli && onLeave) {
            onLeave();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

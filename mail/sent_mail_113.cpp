/*
 * Lists the logged messages in a grid, shows the current one with its attachments below it, and
 * lets the user delete it, open an attachment or send the message again. Both searches end in
 * showRows, which replaces rows_ and the grid together, so a grid row number is also the index
 * into rows_; the handlers depend on that and check the range first. LoadMessageDetails then fills
 * the lower half from the current row. Deleting runs the search again, so the grid and rows_ stay
 * in step with the table.
 */
#include "mail/sent_mail_113.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "mail/mail_dispatch.h"
#include "mail/mail_log.h"
#include "platform/core/app_paths.h"
#include "platform/text/cp1252.h"
#include "ui/calendar_popup.h"
#include "ui/mail_handoff.h"
#include "ui/messages.h"
#include "ui/radio_group.h"
#include "ui/user_action.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using Mail::SentMailSearch;

TRepForDet113::TRepForDet113(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet113"));
    setWindowTitle(QStringLiteral("Emails enviados - 113"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // The options stand in the order of SentMailSearch::Kind (0 date only, 1 subject, 2 body),
    // because BitBtn3Click casts the chosen index straight to that enum. Moving or inserting an
    // option here means changing the enum too.
    Pesquissa = new RadioGroup(QStringLiteral("Pes.por"),
                               {QStringLiteral("Só por data"), QStringLiteral("Assunto"), QStringLiteral("Corpro do email")},
                               this, Qt::Vertical, 0);
    top->addWidget(Pesquissa);
    auto* form = new QFormLayout;
    Pes = new QLineEdit(this);
    DatIni = new QLineEdit(this);
    DatFin = new QLineEdit(this);
    // With this mask an empty field reads as "//", not as an empty string. That text does not
    // parse as a date, which is how an unfilled field comes to mean "no period".
    DatIni->setInputMask(QStringLiteral("99/99/9999"));
    DatFin->setInputMask(QStringLiteral("99/99/9999"));
    form->addRow(QStringLiteral("Pesquisa de acordo com a opção"), Pes);
    form->addRow(QStringLiteral("Dt.inicial da pesquisa"), DatIni);
    form->addRow(QStringLiteral("Dt. final da pesquisa"), DatFin);
    top->addLayout(form, 1);
    BitBtn3 = new QPushButton(QStringLiteral("Pesquisa"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Tira filtro"), this);
    top->addWidget(BitBtn3);
    top->addWidget(BitBtn1);
    root->addLayout(top);
    DBGrid1 = new QTableWidget(0, 8, this);
    DBGrid1->setHorizontalHeaderLabels({"ID", "EMAIL", "NOME", "ASSUNTO", "DATA", "HORA", "CORPO", "USUARIO"});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    root->addWidget(DBGrid1, 2);
    auto* subj = new QHBoxLayout;
    auto* al = new QLabel(QStringLiteral("<b>ASSUNTO:</b>"), this);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setReadOnly(true);
    subj->addWidget(al);
    subj->addWidget(DBEdit1, 1);
    root->addLayout(subj);
    root->addWidget(new QLabel(QStringLiteral("<b>CORPO:</b>"), this));
    auto* detail = new QHBoxLayout;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    detail->addWidget(Memo1, 2);
    DBGrid2 = new QTableWidget(0, 1, this);
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("ANEXADO")});
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    detail->addWidget(DBGrid2, 1);
    root->addLayout(detail, 1);
    auto* foot = new QHBoxLayout;
    SpeedButton12 = new QPushButton(QStringLiteral("ELIMINA"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("Abrir anexo"), this);
    Envia = new QPushButton(QStringLiteral("Reenviar"), this);
    foot->addWidget(SpeedButton12);
    foot->addWidget(SpeedButton1);
    foot->addWidget(Envia);
    root->addLayout(foot);

    connect(BitBtn3, &QPushButton::clicked, this, &TRepForDet113::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TRepForDet113::BitBtn1Click);
    connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet113::SpeedButton12Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet113::SpeedButton1Click);
    connect(Envia, &QPushButton::clicked, this, &TRepForDet113::EnviaClick);
    // The details follow the current row (not every repaint).
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { LoadMessageDetails(); });
    // Searching by date alone ignores the text, so that option empties it and goes to the first
    // date; the other two need a text and go there.
    connect(Pesquissa, &RadioGroup::clicked, this, [this](int i) {
        if (i == 0) {
            Pes->clear();
            DatIni->setFocus(Qt::OtherFocusReason);
        } else {
            Pes->setFocus(Qt::OtherFocusReason);
        }
    });
    // The period may stay empty (no period), and its check has this window's message.
    CalendarPopup::Options calendar;
    calendar.todayOnEntry = false;
    calendar.invalidMessage = QStringLiteral("Data inválida!!");
    // The calendar is a child of the window and serves both date fields, so they share one set of
    // options.
    Cal = new CalendarPopup(this, calendar);
    Cal->addDateField(DatIni);
    Cal->addDateField(DatFin);
    resize(1100, 700);
    StyleFormOnCreate();
    // The Esc targets run backwards through the search fields: final date to initial date, initial
    // date to text, and the text field ends the chain.
    conventions().setEscCloses(Pes);
    conventions().setEscTarget(DatIni, Pes);
    conventions().setEscTarget(DatFin, DatIni);
}

int TRepForDet113::currentRow() const
{
    return DBGrid1->currentRow();
}

void TRepForDet113::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // A window gets a show event each time it is shown again. The flag limits the full listing to
    // the first one, so a search made by the user is still there when the window comes back.
    if (activated_)
        return;
    activated_ = true;
    BitBtn1Click();
}

void TRepForDet113::showRows(const QList<Mail::SentMailRow>& rows)
{
    // The rows are stored before the grid is filled, since the details below are read from rows_
    // and not from the cells.
    rows_ = rows;
    // Emptying the grid and choosing a row would each emit currentCellChanged and load details,
    // with a query, while grid and rows_ do not match yet. With the signals blocked, the details
    // load once, by the explicit call at the end.
    QSignalBlocker block(DBGrid1);
    DBGrid1->setRowCount(0);
    for (const Mail::SentMailRow& r : rows_) {
        const int i = DBGrid1->rowCount();
        DBGrid1->insertRow(i);
        // The grid shows only the first 60 characters of the body; the memo shows all of it from
        // rows_.
        const QStringList cells{QString::number(r.id), r.email, r.nome, r.assunto, QLocale().toString(r.data, QLocale::ShortFormat),
                                r.hora.toString(QStringLiteral("HH:mm:ss")), r.corpo.left(60), r.usuario};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    // The search orders by ascending date, so the last row is the newest message: of five rows,
    // row 4 is chosen. With no rows the current row stays -1 and the details are cleared.
    if (!rows_.isEmpty())
        DBGrid1->setCurrentCell(rows_.size() - 1, 0);
    LoadMessageDetails();
}

void TRepForDet113::LoadMessageDetails()
{
    const int r = currentRow();
    // Emptied before the check below, so the attachments of the previous message do not remain
    // when there is no current one.
    DBGrid2->setRowCount(0);
    if (r < 0 || r >= rows_.size() || !DMTab) {
        DBEdit1->clear();
        Memo1->clear();
        return;
    }
    // Subject and body come from memory and are set before the attachment query, so they are on
    // screen even if that query throws.
    DBEdit1->setText(rows_[r].assunto);
    Memo1->setPlainText(rows_[r].corpo);
    runUserAction([&] {
        for (const QString& a : SentMailSearch::attachments(DMTab->KalmetQuib(), rows_[r].id)) {
            const int i = DBGrid2->rowCount();
            DBGrid2->insertRow(i);
            DBGrid2->setItem(i, 0, new QTableWidgetItem(a));
        }
        // The last attachment is chosen in advance, so "Abrir anexo" has a row to work on without
        // a click.
        if (DBGrid2->rowCount() > 0)
            DBGrid2->setCurrentCell(DBGrid2->rowCount() - 1, 0);
    });
}

void TRepForDet113::BitBtn3Click()
{
    // An incomplete or impossible date such as 31/02/2024 gives an invalid QDate, and the search
    // drops the whole period unless both dates are valid.
    const QDate from = QDate::fromString(DatIni->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate to = QDate::fromString(DatFin->text(), QStringLiteral("dd/MM/yyyy"));
    try {
        // An index below zero (no option chosen) is raised to 0 and searches by date only.
        showRows(SentMailSearch::search(DMTab->KalmetQuib(), SentMailSearch::Kind(qMax(0, Pesquissa->itemIndex())), Pes->text(),
                                    from, to));
    } catch (const DbError& e) {
        Messages::plain(e.message(), QString(), Messages::Icon::Error);
    }
    // After a text search the focus goes to the results; after a date search it stays where it
    // was.
    if (Pesquissa->itemIndex() > 0)
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet113::BitBtn1Click()
{
    // The option goes back to date only, and the search below gets neither text nor dates, so the
    // whole log is listed whatever the fields still hold.
    Pesquissa->setItemIndex(0);
    try {
        showRows(SentMailSearch::search(DMTab->KalmetQuib(), SentMailSearch::Kind::DateOnly, {}, {}, {}));
    } catch (const DbError& e) {
        Messages::plain(e.message(), QString(), Messages::Icon::Error);
    }
}

void TRepForDet113::SpeedButton12Click()
{
    DBGrid1->setFocus(Qt::OtherFocusReason);
    const int r = currentRow();
    if (r < 0 || r >= rows_.size())
        return;
    try {
        // The attachment rows go with the message, so a later message on the same ID
        // does not inherit them.
        Mail::MailLog::remove(DMTab->KalmetQuib(), rows_[r].id);
    } catch (const DbError& e) {
        Messages::plain(e.message(), QString(), Messages::Icon::Error);
        // Leaves before the confirmation and the new search, so a failed delete keeps the row on
        // screen.
        return;
    }
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    // Searches again with what the fields hold now. This rebuilds rows_ without the deleted
    // message and moves the selection to the last row.
    BitBtn3Click();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet113::SpeedButton1Click()
{
    const int r = DBGrid2->currentRow();
    // Covers both a message without attachments and a list in which no row is chosen.
    if (r < 0 || !DBGrid2->item(r, 0))
        return;
    const QString path = AppPaths::toNative(DBGrid2->item(r, 0)->text());
    // The reason for a failure is shown on its own line under the path that was tried.
    if (QString why; !Mail::MailDispatch::openFile(path, &why))
        ShowMessageForm(Mail::MailTexts::kNotOpened + path + u'\n' + why);
}

void TRepForDet113::EnviaClick()
{
    const int r = currentRow();
    if (r < 0 || r >= rows_.size() || !DMTab)
        return;
    // The message is not sent from here: the draft takes the logged address, subject and text and
    // is handed to the e-mail window.
    MailDraft d;
    d.to = rows_[r].email;
    d.subject = rows_[r].assunto;
    d.body = SentMailSearch::resendText(rows_[r]);
    d.noSignature = true;
    // The attachments are those logged for this message, added below, and not those of a list
    // file.
    d.useListFile = false;
    runUserAction([&] {
        for (const QString& a : SentMailSearch::attachments(DMTab->KalmetQuib(), rows_[r].id))
            d.attachments << AppPaths::toNative(a);
    });
    openMailWindow(d);
}

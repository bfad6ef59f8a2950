/*
 * Lets the user click a segment and opens a mail draft addressed to its active customers. A click
 * in the grid sets CodSeg, and ExecutaClick marks the customers, gathers the addresses and hands
 * them to the mail window. CodSeg returns to 0 whenever the window is shown or becomes active and
 * after each draft, so one click on a segment serves one mailing.
 */
#include "registries/segment_mailing_077.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/registry_lists_store.h"
#include "ui/mail_handoff.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/user_action.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

TRepForDet077::TRepForDet077(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet077"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("Envia email para um segemento de cliente - 077"), this));
    root->addWidget(new QLabel(QStringLiteral("Selecione o segmento para o qual deseja mandar o email"), this));
    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(DBGrid1, 1);
    Segmento = new QLabel(this);
    Segmento->setObjectName(QStringLiteral("Segmento"));
    root->addWidget(Segmento);
    Executa = new QPushButton(QStringLiteral("Envia"), this);
    Executa->setObjectName(QStringLiteral("Executa"));
    root->addWidget(Executa);
    ActivityIndicator1 = new ProgressStrip(this);
    ActivityIndicator1->hide();
    root->addWidget(ActivityIndicator1);
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int r, int) { DBGrid1CellClick(r); });
    connect(Executa, &QPushButton::clicked, this, &TRepForDet077::ExecutaClick);
    resize(640, 480);
    WindowStyle ws;
    ws.scaleToScreen = false;
    StyleFormOnCreate(ws);
}

void TRepForDet077::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    CodSeg = 0;
    // The code above is reset at every showing, but the segment list is filled only at the first.
    if (activated_)
        return;
    activated_ = true;
    DBGrid1->setRowCount(0);
    if (!DMTab)
        return;
    runUserAction([&] {
        for (const RegistryLists::Segment& s : RegistryLists::Segments(*DMTab)) {
            const int r = DBGrid1->rowCount();
            DBGrid1->insertRow(r);
            DBGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(s.code)));
            DBGrid1->setItem(r, 1, new QTableWidgetItem(s.description));
        }
    });
}

void TRepForDet077::changeEvent(QEvent* e)
{
    StyledWindow::changeEvent(e);
    // Back from the e-mail window a segment must be clicked again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        CodSeg = 0;
}

void TRepForDet077::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    StyledWindow::keyPressEvent(e);
}

void TRepForDet077::DBGrid1CellClick(int row)
{
    QTableWidgetItem* code = DBGrid1->item(row, 0);
    QTableWidgetItem* desc = DBGrid1->item(row, 1);
    // A row without both cells leaves no segment chosen, so ExecutaClick will refuse to run.
    if (!code || !desc) {
        Segmento->setText(QStringLiteral("SEM SEGMENTO"));
        CodSeg = 0;
        return;
    }
    CodSeg = code->text().toInt();
    Segmento->setText(desc->text() + QStringLiteral(" - ") + code->text());
}

void TRepForDet077::ExecutaClick()
{
    if (CodSeg == 0) {
        ShowMessageForm(QStringLiteral("VOCÊ DEVE SELECIONAR (CLICANDO) UM SEGMENTO"));
        return;
    }
    SegmentMailing::Addresses a;
    try {
        // Lives only inside the try block, so it has ended before the error message or the mail
        // window appears.
        ProgressScope busy(this, ActivityIndicator1);
        SegmentMailing::MarkSegmentCustomers(DMTab->KalmetQuib(), DMTab->KalmetQuibTransFB(), CodSeg, [this] {
            ActivityIndicator1->advance();
            // Repaints the strip between customers but holds back clicks and keys, so a second run
            // cannot start inside the open transaction. CodSeg was passed by value, so a reset
            // during these events does not alter the run.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Must follow the marking, as it reads the marks just committed.
        a = SegmentMailing::MarkedAddresses(DMTab->KalmetQuib());
    } catch (const DbError& e) {
        Messages::plain(e.message(), QString(), Messages::Icon::Error);
        return;
    }
    MailDraft d;
    d.to = a.to;
    d.bcc = a.bcc;
    // Off until openMailWindow returns, so that a click meanwhile cannot open a second draft.
    Executa->setEnabled(false);
    openMailWindow(d);
    Executa->setEnabled(true);
    CodSeg = 0;
}

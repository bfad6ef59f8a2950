/*
 * Fills and runs the panel of the day's birthday contacts. ShowTodaysBirthdays() has BirthdayList
 * re-read the shared query QContatos, keeps the day, and opens the panel only when the load says
 * it is due. The grid's model and the e-mail button work on that same query, so its current row is
 * shared state, while the copy button runs a query of its own for the kept day. The return button
 * and Esc in the grid both end in RetornaClick(), which hides the panel and then emits returned().
 */
#include "registries/birthdays.h"
#include "ui/floating_panel.h"
#include "ui/mail_handoff.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/core/shared_routines.h"
#include "ui/lookup_list_model.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const char* const kMailWindow = "TRepForDet002";
}

BirthdayPanel::BirthdayPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TelAni"));
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Aniversariantes de hoje"), this);
    QFont f = title->font();
    f.setPointSize(12);
    title->setFont(f);
    outer->addWidget(title);
    auto* middle = new QHBoxLayout;
    DBGrid3 = new QTableView(this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid3->verticalHeader()->hide();
    middle->addWidget(DBGrid3, 3);
    MemoContato = new QPlainTextEdit(this);
    MemoContato->setObjectName(QStringLiteral("MemoContato"));
    MemoContato->hide();
    middle->addWidget(MemoContato, 2);
    outer->addLayout(middle, 1);
    auto* buttons = new QHBoxLayout;
    SpeedButton19 = new QPushButton(QStringLiteral("Enviar email"), this);
    // The common e-mail window comes with the mail windows; until then the button waits.
    SpeedButton19->setEnabled(windowRegistry().isAvailable(QString::fromLatin1(kMailWindow)));
    SpeedButton20 = new QPushButton(QStringLiteral("Para copiar contatos e email de todos"), this);
    Retorna = new QPushButton(QStringLiteral("Retorna"), this);
    buttons->addWidget(SpeedButton19);
    buttons->addWidget(SpeedButton20);
    buttons->addWidget(Retorna);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(SpeedButton19, &QPushButton::clicked, this, &BirthdayPanel::SpeedButton19Click);
    connect(SpeedButton20, &QPushButton::clicked, this, &BirthdayPanel::SpeedButton20Click);
    connect(Retorna, &QPushButton::clicked, this, &BirthdayPanel::RetornaClick);
    DBGrid3->installEventFilter(this);
    // An explicit hide keeps the panel from appearing with its parent, as Qt child widgets
    // otherwise do.
    hide();
}

bool BirthdayPanel::ShowTodaysBirthdays(const QDate& today)
{
    if (!DMTab)
        return false;
    // Kept before the load, so the copy button lists the same day even after midnight.
    day_ = today;
    BirthdayList list(*DMTab);
    const bool due = list.Load(today, session().RecAni);
    // The model is built on the first call and bound to the shared query; later calls only refresh
    // it.
    if (!model_) {
        model_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QContatos")), {}, this);
        DBGrid3->setModel(model_);
    }
    model_->refresh();
    // Asked again at each load, as the mail window may have been registered since the constructor
    // ran.
    SpeedButton19->setEnabled(windowRegistry().isAvailable(QString::fromLatin1(kMailWindow)));
    if (!due)
        return false;
    FloatingPanel::open(this, {0, 0}, DBGrid3);
    return true;
}

void BirthdayPanel::SpeedButton19Click()
{
    if (!DMTab)
        return;
    QString to;
    runUserAction([&] {
        SharedQuery& q = DMTab->Q(QStringLiteral("QContatos"));
        const QModelIndex cur = DBGrid3->currentIndex();
        // Moves the shared query to the grid's row before EMAIL is read. With no current row in
        // the grid, the row the query already stands on is used.
        if (cur.isValid())
            q.seek(cur.row());
        to = q.text(QStringLiteral("EMAIL"));
    });
    MailDraft draft;
    draft.to = to;
    draft.subject = QStringLiteral("FELIZ ANIVERSÁRIO");
    openMailWindow(draft);
    DBGrid3->setFocus(Qt::OtherFocusReason);
}

void BirthdayPanel::SpeedButton20Click()
{
    // Emptied first, so a reading that fails does not leave an earlier list in the memo.
    MemoContato->clear();
    if (DMTab)
        runUserAction([&] {
            MemoContato->setPlainText(BirthdayList(*DMTab).CopyLines(day_.isValid() ? day_ : QDate::currentDate())
                                          .join(u'\n'));
        });
    MemoContato->show();
    MemoContato->setFocus(Qt::OtherFocusReason);
}

void BirthdayPanel::RetornaClick()
{
    hide();
    emit returned();
}

bool BirthdayPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, which holds only for key events. Returning true ends the
    // Esc here, so the grid does not handle it too.
    if (watched == DBGrid3 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        RetornaClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

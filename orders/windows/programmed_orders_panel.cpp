/*
 * Shows the orders programmed from the order on screen and runs the commands that create, program
 * or undo them. Each command asks the view_ callback for the window's current values, passes them
 * to orders_ and, if something came of it, reloads the grid, so no copy of the order is kept
 * between clicks. An event filter on the date and the note handles F2, Esc, the check on leaving
 * and the note's highlight. Until setView() is called, the commands work with order number 0 and
 * empty values.
 */
#include "orders/windows/programmed_orders_panel.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/store/shared_header_query.h"
#include "ui/calendar_popup.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/styled_window.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

// The header declares headers_ before orders_, so headers_ is already built when orders_ receives
// it; the two declarations must keep that order. DMTab is dereferenced here and must be set before
// a panel is made.
ProgrammedOrdersPanel::ProgrammedOrdersPanel(QWidget* window, DocumentNumbers& numbers)
    : QFrame(window), headers_(*DMTab), orders_(*DMTab, numbers, headers_)
{
    // An alias of this, not a second widget: children given TelaPro as parent belong to the panel
    // and are deleted with it.
    TelaPro = this;
    TelaPro->setObjectName(QStringLiteral("TelaPro"));
    TelaPro->setFrameShape(QFrame::Box);
    TelaPro->setAutoFillBackground(true);
    auto* g = new QGridLayout(TelaPro);
    g->addWidget(new QLabel(QStringLiteral("Dt.do pedido"), TelaPro), 0, 0);
    DatPro = new QLineEdit(TelaPro);
    DatPro->setObjectName(QStringLiteral("DatPro"));
    DatPro->setMaximumWidth(110);
    g->addWidget(DatPro, 0, 1);
    SpeedButton55 = FormWidgets::f2Button(TelaPro, "SpeedButton55");
    g->addWidget(SpeedButton55, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Esta observação irá para os novos pedidos"), TelaPro), 1, 0, 1, 4);
    ObsPedPro = new QPlainTextEdit(TelaPro);
    ObsPedPro->setObjectName(QStringLiteral("ObsPedPro"));
    ObsPedPro->setTabChangesFocus(true);
    ObsPedPro->setMaximumHeight(80);
    g->addWidget(ObsPedPro, 2, 0, 1, 4);
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, TelaPro);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog, Enter typed in another field could otherwise press one of these buttons and
        // run its command.
        b->setAutoDefault(false);
        return b;
    };
    SpeedButton57 = button("SpeedButton57", QStringLiteral("Programar um novo pedido com itens"));
    SpeedButton58 = button("SpeedButton58", QStringLiteral("Programar um novo pedido sem itens"));
    SpeedButton66 = button("SpeedButton66", QStringLiteral("Programar  este ped."));
    g->addWidget(SpeedButton57, 3, 0, 1, 2);
    g->addWidget(SpeedButton58, 3, 2);
    g->addWidget(SpeedButton66, 3, 3);
    DBGrid5 = new QTableWidget(TelaPro);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid5->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid5->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid5->verticalHeader()->hide();
    g->addWidget(DBGrid5, 4, 0, 1, 4);
    SpeedButton67 = button("SpeedButton67", QStringLiteral("Desfazer program."));
    SpeedButton61 = button("SpeedButton61", QStringLiteral("Sair"));
    g->addWidget(SpeedButton67, 5, 0, 1, 2);
    g->addWidget(SpeedButton61, 5, 3);
    g->setColumnStretch(3, 1);
    TelaPro->resize(760, 420);
    TelaPro->hide();
    // Comes last because it connects signals and installs filters on the widgets made above.
    wire();
}

// The date's calendar and checks, the note in upper case, and the commands.
void ProgrammedOrdersPanel::wire()
{
    // the programmed date's calendar: the field fills with today on entry and is checked on leaving
    CalendarPopup::Options calOptions;
    calOptions.checkOnExit = false; // checked here: not when the field is left by Esc
    Cal2 = new CalendarPopup(TelaPro, calOptions);
    Cal2->setObjectName(QStringLiteral("Cal2"));
    Cal2->Calendar1->setObjectName(QStringLiteral("Calendar2"));
    Cal2->DatLabel->setObjectName(QStringLiteral("DatLabel2"));
    Cal2->addDateField(DatPro);
    // Qt runs the filter installed last first, so this panel sees the date's events ahead of any
    // filter addDateField() has set.
    DatPro->installEventFilter(this);
    ObsPedPro->installEventFilter(this);

    // an upper-case note, as the new orders take it
    connect(ObsPedPro, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = ObsPedPro->toPlainText();
        const QString upper = text.toUpper();
        if (text == upper)
            return;
        // setPlainText() sends the cursor back to the start, so its position is kept and restored.
        // It is capped at the new length, because upper-casing can change the length: "ß" becomes
        // "SS".
        const int at = ObsPedPro->textCursor().position();
        // Without the blocker, setPlainText() would emit textChanged and enter this lambda again.
        const QSignalBlocker block(ObsPedPro);
        ObsPedPro->setPlainText(upper);
        QTextCursor c = ObsPedPro->textCursor();
        c.setPosition(std::min(at, int(upper.size())));
        ObsPedPro->setTextCursor(c);
    });
    connect(SpeedButton55, &QToolButton::clicked, this, &ProgrammedOrdersPanel::SpeedButton55Click);
    connect(SpeedButton57, &QPushButton::clicked, this, &ProgrammedOrdersPanel::SpeedButton57Click);
    connect(SpeedButton58, &QPushButton::clicked, this, &ProgrammedOrdersPanel::SpeedButton58Click);
    connect(SpeedButton66, &QPushButton::clicked, this, &ProgrammedOrdersPanel::SpeedButton66Click);
    connect(SpeedButton67, &QPushButton::clicked, this, &ProgrammedOrdersPanel::SpeedButton67Click);
    connect(SpeedButton61, &QPushButton::clicked, this, &ProgrammedOrdersPanel::SpeedButton61Click);
}

// Gives 0 without a view and also when the field's text is not a number. The view is called anew
// each time, so the result follows the window.
int ProgrammedOrdersPanel::shown() const { return view_ ? view_().pedido.trimmed().toInt() : 0; }

void ProgrammedOrdersPanel::open()
{
    const ProgrammedOrdersView v = view_ ? view_() : ProgrammedOrdersView{};
    // The panel starts 5 pixels above the area, but not above the window's top, and shrinks to end
    // at the area's right and bottom edges. For an area at (10, 100) of 700 x 400, right() is 709
    // and bottom() is 499, so the panel sits at (10, 95) with 700 x 405.
    QPoint at = v.area.topLeft() - QPoint(0, 5);
    at.setY(std::max(0, at.y()));
    TelaPro->resize(std::min(760, v.area.right() + 1 - at.x()), std::min(420, v.area.bottom() + 1 - at.y()));
    FloatingPanel::open(TelaPro, at);
    // This replaces what was typed at an earlier opening. It also fires textChanged, so a note in
    // lower case is turned to upper case as it loads.
    ObsPedPro->setPlainText(v.notes);
    refreshList();
    ObsPedPro->setFocus(Qt::OtherFocusReason);
}

void ProgrammedOrdersPanel::SpeedButton61Click()
{
    // Both are hidden before closed goes out, so the connected slot moves the focus with the panel
    // already out of the way.
    Cal2->hide();
    TelaPro->hide();
    emit closed();
}

void ProgrammedOrdersPanel::refreshList()
{
    // clear() keeps the row count, so the rows are dropped separately. If the query fails or finds
    // nothing, the grid stays without rows instead of showing another order's list.
    DBGrid5->clear();
    DBGrid5->setRowCount(0);
    QList<QSqlRecord> rows;
    try {
        rows = orders_.list(shown());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    if (rows.isEmpty())
        return;
    // The query decides the columns: the first record's field names become the titles.
    // SpeedButton67Click() reads column 0 as a number, so the query's first field must stay the
    // one undo() expects.
    const QSqlRecord& first = rows.first();
    DBGrid5->setColumnCount(first.count());
    QStringList titles;
    for (int c = 0; c < first.count(); ++c)
        titles << first.fieldName(c);
    DBGrid5->setHorizontalHeaderLabels(titles);
    DBGrid5->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].count(); ++c) {
            const QVariant v = rows[r].value(c);
            const QString text = v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
            DBGrid5->setItem(r, c, new QTableWidgetItem(text));
        }
    DBGrid5->setCurrentCell(0, 0);
}

// Called when programThis() ends in Done or undo() in anything but Nothing, before the grid is
// refreshed; createProgrammed() does not reload the header.
void ProgrammedOrdersPanel::reloadShownHeader()
{
    // the commands after it read the header from there: a failure is said
    runUserAction([&] { ReopenSharedHeader(*DMTab, shown()); });
}

void ProgrammedOrdersPanel::createProgrammed(bool withItems)
{
    const ProgrammedOrdersView v = view_ ? view_() : ProgrammedOrdersView{};
    ProgrammedOrders::Input in;
    in.cond = v.cond;
    in.calculationPending = v.calculationPending;
    in.pedido = v.pedido;
    in.company = v.company;
    in.source = shown();
    in.datPro = DatPro->text();
    in.remark = ObsPedPro->toPlainText();
    const ProgrammedOrders::Outcome o = orders_.create(in, withItems);
    if (o == ProgrammedOrders::Outcome::InvalidDate) {
        DatPro->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Any outcome other than Done leaves the grid and the focus as they were.
    if (o != ProgrammedOrders::Outcome::Done)
        return;
    refreshList();
    DatPro->setFocus(Qt::OtherFocusReason);
    // refreshList() has just selected row 0; this moves the selection to the last row, index 3 in
    // a list of four.
    if (DBGrid5->rowCount() > 0)
        DBGrid5->setCurrentCell(DBGrid5->rowCount() - 1, 0);
}

void ProgrammedOrdersPanel::SpeedButton66Click()
{
    if (orders_.programThis(view_ ? view_().pedido : QString(), DatPro->text()) == ProgrammedOrders::Outcome::Done) {
        reloadShownHeader();
        refreshList();
    }
    DatPro->setFocus(Qt::OtherFocusReason);
}

void ProgrammedOrdersPanel::SpeedButton67Click()
{
    // With no rows currentRow() is -1, and selected stays 0; undo() is still called and decides
    // what that means.
    const int row = DBGrid5->currentRow();
    int selected = 0;
    if (row >= 0 && DBGrid5->columnCount() > 0)
        if (QTableWidgetItem* it = DBGrid5->item(row, 0))
            selected = it->text().toInt();
    if (orders_.undo(shown(), selected) == ProgrammedOrders::Outcome::Nothing)
        return;
    reloadShownHeader();
    refreshList();
}

void ProgrammedOrdersPanel::SpeedButton55Click()
{
    // Cuts the text by position, as dd/MM/yyyy: "05/03/2024" gives "05", "03" and "2024". On a
    // shorter text mid() returns what there is, or nothing.
    const QString t = DatPro->text();
    Cal2->CpoDat = 1;
    Cal2->dd = t.mid(0, 2);
    Cal2->mm = t.mid(3, 2);
    Cal2->aa = t.mid(6, 4);
    const QPoint at = DatPro->mapTo(TelaPro, QPoint(100, 0));
    Cal2->CalendarFromDateField(at.x(), at.y());
}

bool ProgrammedOrdersPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == DatPro) {
            // A FocusOut event does not tell which key caused it, so the last key is remembered
            // here. It must be set before setFocus() below, which sends FocusOut back through this
            // filter at once.
            escLast_ = key == Qt::Key_Escape;
            if (key == Qt::Key_F2) {
                SpeedButton55Click();
                return true;
            }
            if (key == Qt::Key_Escape) {
                ObsPedPro->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    } else if (watched == DatPro && event->type() == QEvent::FocusOut && !IsWindowSwitch(event) && !Cal2->isVisible()) {
        // Cleared on reading, so one Esc excuses one leaving of the field and the next is checked
        // again.
        const bool byEsc = escLast_;
        escLast_ = false;
        if (!byEsc && !CalendarDates::fromField(DatPro->text()).isValid()) {
            ShowMessageForm(QStringLiteral("Data Inválida"));
            // The focus is still moving during FocusOut, so taking it back waits for the event
            // loop. DatPro as context cancels the call if the field is destroyed first.
            QTimer::singleShot(0, DatPro, [this] { DatPro->setFocus(Qt::OtherFocusReason); });
        }
    } else if (watched == ObsPedPro && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        ObsPedPro->setStyleSheet(event->type() == QEvent::FocusIn ? QStringLiteral("background: #FFFF8C;") : QString());
    }
    return QFrame::eventFilter(watched, event);
}

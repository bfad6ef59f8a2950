/*
 * Builds the floating login panel from plain child widgets and leaves checking the password to its
 * owner. showUsers fills the grid and stores each user's code in the name cell, where chosenUser
 * reads it back; the box rewrites typed text into its normal form before the owner uses it. The
 * panel overrides no event handler: the window passes events to panelEvent, which moves the focus
 * between grid and box or presses the cancel button.
 */
#include "app/login_panel_001.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

LoginPanel001::LoginPanel001(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TelUsuSen"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    resize(480, 330);
    auto* ll = new QVBoxLayout(this);
    ll->addWidget(new QLabel(QStringLiteral("Usuário do sistema "), this));
    users_ = new QStandardItemModel(this);
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(users_);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid2->verticalHeader()->hide();
    ll->addWidget(DBGrid2, 1);
    ll->addWidget(new QLabel(QStringLiteral("Forneça a senha"), this));
    PassTxtUsu = new QLineEdit(this);
    PassTxtUsu->setObjectName(QStringLiteral("PassTxtUsu"));
    PassTxtUsu->setEchoMode(QLineEdit::Password);
    PassTxtUsu->setMaxLength(Login::kPasswordLength);
    ll->addWidget(PassTxtUsu);
    SpeedButtonCancela = new QPushButton(QStringLiteral("Cancela"), this);
    SpeedButtonCancela->setObjectName(QStringLiteral("SpeedButtonCancela"));
    ll->addWidget(SpeedButtonCancela);
    hide();
    connect(DBGrid2, &QTableView::clicked, PassTxtUsu, [this] { PassTxtUsu->setFocus(); });
    // textEdited comes only from the user's typing, so the setText below cannot call this lambda
    // again. setText also sends the cursor to the end, which is why the position is saved and put
    // back.
    connect(PassTxtUsu, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString n = Login::normaliseTyped(t);
        if (n != t) {
            const int pos = PassTxtUsu->cursorPosition();
            PassTxtUsu->setText(n);
            PassTxtUsu->setCursorPosition(pos);
        }
    });
}

void LoginPanel001::showUsers(const QList<Login::User>& users)
{
    // clear() drops the header labels and columns along with the rows, so labels and widths are
    // set again on each call.
    users_->clear();
    users_->setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("PASTA")});
    for (const Login::User& u : users) {
        auto* name = new QStandardItem(u.Nome);
        name->setData(u.CodUsu, Qt::UserRole);
        users_->appendRow({name, new QStandardItem(u.Pasta)});
    }
    DBGrid2->setColumnWidth(0, 170);
    DBGrid2->setColumnWidth(1, 272);
    if (users_->rowCount() > 0)
        DBGrid2->setCurrentIndex(users_->index(0, 0));
}

std::optional<int> LoginPanel001::chosenUser() const
{
    const QModelIndex cur = DBGrid2->currentIndex();
    if (!cur.isValid())
        return std::nullopt;
    // The code is held by column 0 alone, whichever cell of the row is current.
    return users_->item(cur.row(), 0)->data(Qt::UserRole).toInt();
}

void LoginPanel001::clearPassword()
{
    const QSignalBlocker block(PassTxtUsu);
    PassTxtUsu->clear();
}

bool LoginPanel001::panelEvent(QObject* o, QEvent* e)
{
    // The press is not consumed; the zero timer moves the focus once the grid has handled it, so
    // the grid cannot take the focus back.
    if (e->type() == QEvent::MouseButtonPress && o == DBGrid2)
        QTimer::singleShot(0, PassTxtUsu, [this] { PassTxtUsu->setFocus(); });
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (o == DBGrid2 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        PassTxtUsu->setFocus();
        return true;
    }
    // Esc goes back one step at a time: from the box to the grid, then from the grid to the cancel
    // button.
    if (o == DBGrid2 && key == Qt::Key_Escape) {
        SpeedButtonCancela->click();
        return true;
    }
    if (o == PassTxtUsu && key == Qt::Key_Escape) {
        DBGrid2->setFocus();
        return true;
    }
    return false;
}

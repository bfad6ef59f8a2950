#include "app/agency_choice_161.h"

#include "app/app_store.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "ui/user_action.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlField>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TRepForDet161::TRepForDet161(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet161"));
    setWindowFlag(Qt::FramelessWindowHint);
    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Escolha para qual representada você deseja trabalhar - 161"), this);
    title->setAlignment(Qt::AlignCenter);
    root->addWidget(title);
    model_ = new QStandardItemModel(this);
    DBGrid4 = new QTableView(this);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->setModel(model_);
    // the agency rows are kept in the agency record window, not here
    DBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid4->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid4->installEventFilter(this);
    root->addWidget(DBGrid4, 1);
    SelCodUS = new QPushButton(QStringLiteral("Seleciona a representação"), this);
    SelCodUS->setObjectName(QStringLiteral("SelCodUS"));
    root->addWidget(SelCodUS);
    connect(SelCodUS, &QPushButton::clicked, this, &TRepForDet161::SelCodUSClick);
    connect(DBGrid4, &QTableView::doubleClicked, this, &TRepForDet161::SelCodUSClick);
    resize(700, 400);
    WindowStyle ws;
    ws.scaleToScreen = false;
    StyleFormOnCreate(ws);
    installEventFilter(this);
}

void TRepForDet161::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TRepForDet161::FormActivate()
{
    model_->clear();
    runUserAction([&] {
        SharedQuery& q = AppStore::OpenAgencies(*DMTab);
        const QSqlRecord rec = q.raw().record();
        QStringList headers;
        for (int c = 0; c < rec.count(); ++c)
            headers << rec.fieldName(c);
        model_->setHorizontalHeaderLabels(headers);
        if (q.first()) {
            do {
                QList<QStandardItem*> items;
                const QSqlRecord r = q.record();
                for (int c = 0; c < r.count(); ++c)
                    items << new QStandardItem(r.field(c).metaType().id() == QMetaType::QByteArray
                                                   ? QString() : r.value(c).toString());
                model_->appendRow(items);
            } while (q.next());
            q.first();
        }
    });
    if (model_->rowCount() > 0)
        DBGrid4->setCurrentIndex(model_->index(0, 0));
    RoundEditCorners(DBGrid4);
    DBGrid4->setFocus();
}

void TRepForDet161::SelCodUSClick()
{
    const int row = DBGrid4->currentIndex().isValid() ? DBGrid4->currentIndex().row() : 0;
    if (row >= 0 && row < model_->rowCount()) {
        CodUS = model_->item(row, 0)->text().toInt();
        session().CodUS = CodUS;
        runUserAction([&] {
            DMTab->Q(QStringLiteral("QUsu")).locate(QStringLiteral("CODIGO"), CodUS);
        });
    }
    close();
}

bool TRepForDet161::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape || (o == DBGrid4 && (k == Qt::Key_Return || k == Qt::Key_Enter))) {
            SelCodUSClick();
            return true;
        }
    }
    return StyledWindow::eventFilter(o, e);
}

/*
 * Edits the signature of one user, the one in CodUsu071, which must be set before the window is
 * shown. Each show loads the text into the memo and the row into shown_; saving compares with
 * shown_ to notice a change made elsewhere, and deleting clears both. Database errors are shown
 * here and leave the window open.
 */
#include "mail/signature_071.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/text/cp1252.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet071::TRepForDet071(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet071"));
    setWindowTitle(QStringLiteral("Inclusão de assinatura - 071"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("Inclusão de assinatura - 071"), this));
    MemoAss = new QPlainTextEdit(this);
    MemoAss->setObjectName(QStringLiteral("MemoAss"));
    root->addWidget(MemoAss, 1);
    auto* b = new QHBoxLayout;
    GraAssi = new QPushButton(QStringLiteral("GRAVA"), this);
    DeletaPerMulFin = new QPushButton(QStringLiteral("Deleta"), this);
    b->addWidget(GraAssi);
    b->addWidget(DeletaPerMulFin);
    root->addLayout(b);
    connect(GraAssi, &QPushButton::clicked, this, &TRepForDet071::GraAssiClick);
    connect(DeletaPerMulFin, &QPushButton::clicked, this, &TRepForDet071::DeletaPerMulFinClick);
    resize(600, 400);
    WindowStyle ws;
    ws.scaleToScreen = false;
    StyleFormOnCreate(ws);
    conventions().setEscCloses(MemoAss);
}

void TRepForDet071::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // Cleared before loading, so neither a user without a signature nor a failed load leaves the
    // text of an earlier show in the memo.
    MemoAss->clear();
    QString text;
    try {
        // When the user has no signature, load returns false but still records that in shown_,
        // which the next save needs.
        if (DMTab && Mail::SignatureStore::load(DMTab->KalmetQuib(), CodUsu071, &text, &shown_))
            MemoAss->setPlainText(text);
    } catch (const DbError& err) {
        Messages::plain(err.message(), QString(), Messages::Icon::Error);
    }
    MemoAss->setFocus(Qt::OtherFocusReason);
}

void TRepForDet071::GraAssiClick()
{
    // An empty message means the text can be stored; otherwise the user is told why and nothing is
    // written.
    const QString refusal = cp1252::refusalMessage(MemoAss->toPlainText());
    if (!refusal.isEmpty()) {
        ShowMessageForm(refusal);
        return;
    }
    try {
        // The return value tells an insert from an update and picks the message. On success shown_
        // becomes the row just stored.
        const bool inserted = Mail::SignatureStore::save(DMTab->KalmetQuib(), CodUsu071, NomUsu071,
                                                         cp1252::nearest(MemoAss->toPlainText()), &shown_);
        ShowMessageForm(inserted ? QStringLiteral("ASSINATURA INCLUIDA") : QStringLiteral("ASSINATURA ALTERADA"));
    } catch (const DbError& err) {
        // The memo is not touched, so the typed text is still there for another try.
        Messages::plain(err.message(), QString(), Messages::Icon::Error);
    }
}

void TRepForDet071::DeletaPerMulFinClick()
{
    try {
        // The row of the user this window edits, the key every other step uses.
        Mail::SignatureStore::remove(DMTab->KalmetQuib(), CodUsu071);
    } catch (const DbError& err) {
        Messages::plain(err.message(), QString(), Messages::Icon::Error);
        // After a failed delete the row still exists, so the memo and shown_ must go on describing
        // it.
        return;
    }
    MemoAss->clear();
    // If shown_ still held the deleted row, the next save would take it for a row deleted
    // elsewhere and refuse to insert.
    shown_.clear();
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    MemoAss->setFocus(Qt::OtherFocusReason);
}

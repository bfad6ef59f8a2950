/*
 * Runs the window by focus: eventFilter() sees the events of both fields and the button, and
 * clears or loads the name as the focus enters or leaves Codigo. loadStoredName() and GravaClick()
 * leave the database work to PhoneFolderName and share loaded_, which carries the row from a load
 * to the next save. A successful save moves the focus to Codigo, which empties the name again.
 */
#include "exchange/phone_folder_180.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "exchange/phone_folder_name.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/user_action.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet180::TRepForDet180(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet180"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    auto* tela1 = new QWidget(this);
    tela1->setObjectName(QStringLiteral("Tela1"));
    outer->addWidget(tela1);
    auto* lay = new QVBoxLayout(tela1);
    lay->addWidget(new QLabel(QStringLiteral("Cadastro do nome da pasta que recebe os pedidos do celular - 028"), tela1));
    auto* form = new QFormLayout;
    Codigo = new QLineEdit(tela1);
    Codigo->setObjectName(QStringLiteral("Codigo"));
    Codigo->setMaxLength(6);
    // A read-only field still takes the focus, and the loading depends on that.
    Codigo->setReadOnly(true);
    Codigo->setText(QStringLiteral("1"));
    NomePasta = RegistryFields::caseEdit(tela1, QStringLiteral("NomePasta"), PhoneFolderName::kMaxLength);
    NomePasta->setMinimumWidth(420);
    form->addRow(QStringLiteral("Código (sempre = 1 )"), Codigo);
    form->addRow(QStringLiteral("Nome da pasta que recebe os pedidos do celular (peça apoio do suporte)"), NomePasta);
    lay->addLayout(form);
    Grava = new QPushButton(QStringLiteral("GRAVA"), tela1);
    Grava->setObjectName(QStringLiteral("Grava"));
    lay->addWidget(Grava, 0, Qt::AlignLeft);
    lay->addStretch(1);
    setTabOrder(Codigo, NomePasta);
    setTabOrder(NomePasta, Grava);
    connect(Grava, &QPushButton::clicked, this, &TRepForDet180::GravaClick);
    StyleFormOnCreate();
    conventions().setEscCloses(Codigo);
    conventions().setEscTarget(NomePasta, Codigo);
    // after the conventions' filters, so these see each key first
    for (QWidget* w : {static_cast<QWidget*>(Codigo), static_cast<QWidget*>(NomePasta), static_cast<QWidget*>(Grava)})
        w->installEventFilter(this);
}

void TRepForDet180::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    // A window gets a show event each time it is shown; JaFez keeps later ones from moving the
    // focus to Codigo, which would clear the name.
    if (JaFez == 0) {
        JaFez = 1;
        Codigo->setFocus(Qt::OtherFocusReason);
    }
}

void TRepForDet180::loadStoredName()
{
    // load() fills loaded_ in the same call that gives the text, so the base for the comparison
    // belongs to the name shown.
    runUserAction([&] {
        NomePasta->setText(PhoneFolderName(DMTab->KalmetQuib()).load(&loaded_));
    });
}

void TRepForDet180::GravaClick()
{
    try {
        PhoneFolderName(DMTab->KalmetQuib()).save(NomePasta->text(), &loaded_);
    } catch (const DbError& e) {
        // Returning before the focus moves keeps the typed name in the field, so the user can
        // correct it and save again.
        ShowMessageForm(e.logged());
        return;
    }
    Codigo->setFocus(Qt::OtherFocusReason);
}

// Returning true swallows the key; whatever is not swallowed goes on to StyledWindow's filter.
bool TRepForDet180::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == Grava) {
            if (key == Qt::Key_Escape) {
                NomePasta->setFocus(Qt::OtherFocusReason);
                return true;
            }
        } else if (watched == Codigo || watched == NomePasta) {
            // Noted before the key is acted on, because the FocusOut it may cause asks below
            // whether it was Esc.
            Key2 = key;
            if (watched == Codigo) {
                // "5" passes and "A" is swallowed. Tab and Backtab have to pass, or the keyboard
                // could not leave the field.
                const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
                const bool kept = digit || key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter
                    || key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab;
                if (!kept)
                    return true;
            }
        }
    } else if (watched == Codigo && !IsWindowSwitch(event)) {
        if (event->type() == QEvent::FocusIn)
            NomePasta->clear();
        else if (event->type() == QEvent::FocusOut && Key2 != Qt::Key_Escape)
            loadStoredName();
    }
    return StyledWindow::eventFilter(watched, event);
}

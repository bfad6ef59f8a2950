#pragma once
#include "registries/customers/customer_notes.h"

#include <QFrame>

class CustomerPanelHost;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct Session;
class TDMTab;

// The notes panel `TelaCliObls` over the customer list: the note of the customer `CodCli` for
// the company `CodRep` (0 = the general note) with its two switches. A child of the main
// window's page control, hidden until open().
class NotesPanel : public QFrame {
    Q_OBJECT
public:
    NotesPanel(TDMTab& dm, Session& s, CustomerPanelHost& host, QWidget* parent);

    QLabel* Label21 = nullptr;       // title
    QLineEdit* Rep = nullptr;        // company code
    QLabel* LR = nullptr;            // company name (red)
    QCheckBox* Apresenta = nullptr;  // show the note on every order
    QCheckBox* Trans = nullptr;      // copy the note into the order's remarks
    QPlainTextEdit* CliObs = nullptr;
    QPushButton* GravaObs = nullptr;    // "Grava"
    QPushButton* ImprimeObs = nullptr;  // "Imprimir"
    QPushButton* GravaObsGru = nullptr; // "Grava pra todos no grupo"
    QPushButton* DelCliObs = nullptr;   // "Deletar"
    QPushButton* CanCliObs = nullptr;   // "Sair"

    // "Obs.cli.(F3)": the current customer's general note, the panel shown at the top left of
    // its parent and the memo focused.
    void open();

    void RepEnter();
    void RepExit();
    void GravaObsClick();
    void GravaObsGruClick();
    void DelCliObsClick();
    void ImprimeObsClick();
    void CanCliObsClick();

    QChar Key2; // last key typed in Rep

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool repKey(QKeyEvent* key);
    void showNote(const CustomerNotes::Note& n);
    // The refusal of text the database cannot store, shown; false when there is one.
    bool storable();

    TDMTab& dm_;
    Session& s_;
    CustomerPanelHost& host_;
    CustomerNotes notes_;
    bool quiet_ = false;   // focus moves made by the panel itself run no Rep handlers
    bool inExit_ = false;
};

#pragma once
#include "registries/customers/customer_notes.h"

#include <QFrame>

class CustomerPanelHost;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TDMTab;

// The notes panel `TelaCliObls`: the note of the customer `CodCli` for the company `CodRep`
// (0 = the general note) with its two switches, which the order entry reads. The main window
// lays it over its customer list, the customer registry in place of its fields; hidden until
// open().
class CustomerNotesPanel : public QFrame {
    Q_OBJECT
public:
    // What differs between the main window's panel and the customer registry's.
    struct Layout {
        const char* title;             // the title label's name
        QString titleAtStart;
        QString companyCaption;        // the company field's caption (none when empty)
        const char* f2;                // the company field's "F2" button (none when null)
        const char* companyName;       // the company name label's name
        QString companyNameAtOpen;
        bool nameBelowField;           // the name on a line of its own, under the field
        bool switchesAboveMemo;
        const char* grava;             // the "Grava" button's name
        bool printAndGroupSave;        // "Imprimir" and "Grava pra todos no grupo"
        // Leaving the company field tells of a missing note and moves on to the memo; otherwise
        // an unknown company takes the focus back to the field.
        bool memoAfterCompany;
    };
    static const Layout& mainWindow();
    static const Layout& customerRegistry();

    CustomerNotesPanel(TDMTab& dm, CustomerPanelHost& host, const Layout& layout, QWidget* parent);

    QLabel* Title = nullptr;
    QLineEdit* Rep = nullptr;          // company code
    QPushButton* F2 = nullptr;
    QLabel* CompanyName = nullptr;     // red
    QCheckBox* Apresenta = nullptr;    // show the note on every order
    QCheckBox* Trans = nullptr;        // copy the note into the order's remarks
    QPlainTextEdit* CliObs = nullptr;
    QPushButton* Grava = nullptr;
    QPushButton* ImprimeObs = nullptr;  // "Imprimir"
    QPushButton* GravaObsGru = nullptr; // "Grava pra todos no grupo"
    QPushButton* DelCliObs = nullptr;   // "Deletar"
    QPushButton* CanCliObs = nullptr;   // "Sair"

    // "Obs.cli.(F3)" / "Obs.cliente": the customer's general note, the panel shown and the memo
    // focused. False (after its message) when there is no customer.
    bool open();

    void RepEnter();
    void RepExit();
    void GravaObsClick();
    void GravaObsGruClick();
    void DelCliObsClick();
    void ImprimeObsClick();
    void CanCliObsClick();
    // The company look-up into Rep ("0" when none is chosen; from the "F2" button that is
    // "Registro inexiste!" and an empty field). Nothing right after Esc.
    void F2Click(bool fromButton);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCompanyRow(QVBoxLayout* outer);
    void buildButtons(QVBoxLayout* outer);
    bool repKey(QKeyEvent* key);
    // The note's text into the memo (none when there is no note).
    void LoadCustomerNoteText(const CustomerNotes::Note& n);
    // The text and the two switches.
    void showNote(const CustomerNotes::Note& n);
    // The refusal of text the database cannot store, shown; false when there is one.
    bool storable();

    TDMTab& dm_;
    CustomerPanelHost& host_;
    const Layout& layout_;
    CustomerNotes notes_;
    LoadedRow shownNote_;  // the note as the memo and switches show it: what GRAVA compares with
    int Key2 = 0;          // last key typed in Rep
    bool quiet_ = false;   // focus moves made by the panel itself run no Rep handlers
    bool inExit_ = false;
};

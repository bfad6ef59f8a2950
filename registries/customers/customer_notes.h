#pragma once
#include "platform/report/prepared_report.h"
#include "ui/row_merge.h"

#include <QDate>
#include <QString>

class TDMTab;

// The customer notes of CLIOBS: one note per customer and represented company (company 0 is
// the general note), with the switches that make the entry windows show it (Apresenta) or
// copy it into the document's remarks (Trans). The note is Windows-1252 text in a blob.
// Every method throws DbError on a database failure.
class CustomerNotes {
public:
    struct Note {
        bool found = false;
        QString text;
        bool apresenta = false;
        bool trans = false;
        // The pair's row as read (without one: an empty note with both switches off), what a
        // save of the note shown is compared with.
        LoadedRow row;
    };
    enum class Saved { Updated, Inserted };

    explicit CustomerNotes(TDMTab& dm) : dm_(dm) {}

    // The note of (customer, company) through the data module's QCliObs, which is left on it.
    Note read(int customer, int company);
    // Updates the pair when it has a row, inserts it otherwise. Against `shown` (Note::row of
    // the pair, when given): only what was changed since is written; RecordChangedElsewhere
    // where another workstation changed it too (a note added meanwhile counts as changed from
    // the empty one shown), RecordGoneElsewhere where it deleted the note shown (then the
    // next save adds it).
    Saved save(int customer, int company, const QString& text, bool apresenta, bool trans, LoadedRow* shown = nullptr);
    void remove(int customer, int company);
    // The same note for every customer of the group (any situation), all or none. Returns how
    // many customers got it.
    int SaveNoteForGroup(int group, int company, const QString& text, bool apresenta, bool trans);

    // A group is a GRUCLI row through the data module's QGruCli; 0 is no group.
    bool groupExists(int group);

    // The message to show before a save when the text holds characters the database cannot
    // store; empty when it can (characters with a near Windows-1252 one are mapped on saving).
    static QString refusal(const QString& text);

    // The printed note sheet (registries/customers/note_sheet.json) of the customer with this note
    // text. Throws DbError, report::ReportError.
    report::PreparedReport noteSheet(int customer, const QString& text, const QDate& printDate = QDate());

private:
    TDMTab& dm_;
};

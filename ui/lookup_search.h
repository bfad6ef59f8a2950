#pragma once
#include "ui/lookup_store.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QKeyEvent;
class QLineEdit;
class SharedQuery;

// The search text of a look-up, built key by key. Only the accepted characters enter it; the
// letters a to z (and á, é, ó) are made upper case.
class LookupSearchText {
public:
    // The blank, % & - . / 0-9 A-Z _ a-z and Á Ã Ç É Ó Ô Õ á ç é ó ô.
    static const QString& defaultAccepted();

    explicit LookupSearchText(QString accepted = defaultAccepted()) : accepted_(std::move(accepted)) {}
    // Ç and Ô as typed: only a to z, á, é and ó are made upper case.
    bool cedillaAsTyped = false;

    enum class Outcome {
        Ignored,        // the key changes nothing
        Changed,        // a character was added or removed: search again
        Choose,         // Enter: the current row is the choice
        ToSearchField,  // Esc typed in the list
    };
    // A key typed in a look-up's list that goes to the search instead of moving the row:
    // Esc, Backspace, Enter and printable text, without Ctrl or Alt.
    static bool isListSearchKey(const QKeyEvent& k);
    // `key` is the Qt key code, `text` the key's text; `fromList` when typed in the list.
    Outcome key(int key, const QString& text, bool fromList);
    // The same, shown in a look-up's two fields: a change into the typed text `edit`, Esc in the
    // list takes the focus to the search field `field`.
    Outcome keyInFields(int key, const QString& text, bool fromList, QLineEdit* edit, QLineEdit* field);
    // `edit` changed: the search field follows it while the text is typed in the list; true when
    // the text was cleared (the search field then too).
    static bool followTyped(QLineEdit* edit, QLineEdit* field, bool fromList);

    bool accepts(QChar c) const { return accepted_.contains(c); }
    const QString& text() const { return text_; }
    void clear() { text_.clear(); }

private:
    QString accepted_;
    QString text_;
};

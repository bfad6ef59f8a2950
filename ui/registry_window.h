#pragma once
#include "ui/registry_store.h"
#include "ui/styled_window.h"

#include <QHash>
#include <QPointer>
#include <memory>
#include <optional>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SharedQueryModel;

// The registry window of the system: a code field first (empty or 0 = include mode, shown as
// "INC"; an existing code loads the record for change), the record's fields, "GRAVA" (update,
// or include under the next code), a delete button, a list of the table beside the fields
// where the registry has one, and "Consulta" opening the table's look-up. A member window adds
// its fields and fills the hooks below; everything else is here.
class RegistryWindow : public StyledWindow {
    Q_OBJECT
public:
    explicit RegistryWindow(RegistryDescriptor descriptor, QWidget* parent = nullptr);
    ~RegistryWindow() override;

    const RegistryDescriptor& descriptor() const { return store_->descriptor(); }
    RegistryStore& store() const { return *store_; }
    SharedQuery& query() const { return store_->query(); }

    // The pattern's state.
    int Cod = 0;      // code of the record in the fields; 0 in include mode
    int ErroGra = 0;  // 1 when the last save was refused by its check
    int JaFez = 0;    // 1 once the first activation has run
    int Key2 = 0;     // last key typed in the code field
    QString Par;      // copy of the parameter string taken at the first activation

    // What the code field shows ("INC" in include mode).
    QString codeText() const;

    // The handlers, public so other windows and tests drive the window as a user would.
    void CodigoEnter();
    void CodigoExit();
    void GravaClick();
    void SelecionaClick();
    void EliminaClick();
    void ConsultaClick();
    // After a look-up closed: its choice (the query's current row) into the fields.
    void TakeLookupChoice();
    // Loads the record with this code as leaving the code field would; false when unknown.
    bool LoadCode(int code);

    // The list beside the fields shows what the shared query holds now.
    void refreshList();
    // The list read again, whole or of one represented company, and shown; a failure is told.
    void reopenList();
    void reopenCompanyList(int company);
    // Focus to the code field, which empties the window for the next record.
    void focusCodeField();
    // The code field where the window shows one (nullptr without); and the save a person presses
    // now (GRAVA, or the page's own save in its place).
    QWidget* codeFieldShown() const;
    QPushButton* saveShown() const;

signals:
    void saved(int code);
    // A click on a title of the list beside the fields.
    void listTitleClicked(int column);

protected:
    // --- what a member window supplies ---
    // Empties its own fields (the code field is the base's).
    virtual void ClearEntryFields() = 0;
    // Fills its fields from the current row of query().
    virtual void LoadRowIntoFields() = 0;
    // Defaults and checks before a save ("..", "0"); false refuses the save (after its message).
    virtual bool CheckFieldsBeforeSave() { return true; }
    // The record's columns and values (without the key).
    virtual QVariantMap FieldValues() = 0;
    // Writes the record: by default an update of Cod, or an include under the next code.
    // Returns the code saved.
    virtual int SaveRecord(int cod, const QVariantMap& values);
    // Deletes the record with this code.
    virtual void DeleteRecord(int code);
    // Runs on the first activation after the list was opened.
    virtual void FirstActivation() {}
    // Prepares the look-up window before it is shown (steering fields).
    virtual void PrepareLookup(QWidget* /*lookup*/) {}
    // The field focused after "SELECIONA" and "Consulta" (by default the first data field;
    // without a code field the first field stands for it and begins a new record, so the
    // window names another).
    virtual QWidget* FirstDataField() const;

    // --- building ---
    // The form beside the code field where fields go, one labelled row each.
    QFormLayout* fieldsForm() const { return form_; }
    QWidget* fieldsPanel() const;
    // The column of the fields (scrolled) and the row under them, where a member's pages take
    // the fields' place; and the row holding that column and the list, where side panels go.
    QWidget* fieldsColumn() const;
    QWidget* middleRow() const;
    // The fields shown, or hidden while a member's page stands in their place.
    void setFieldsShown(bool shown);
    // `page` takes the fields' place when the window is fitted to the screen.
    void fitInPlaceOfFields(QWidget* page);
    // Adds a labelled field (in tab order); `form` other than the default places it elsewhere.
    void addField(const QString& label, QWidget* field, QFormLayout* form = nullptr);
    void addField(QLabel* label, QWidget* field, QFormLayout* form = nullptr);
    // Adds an unlabelled row (a check box), in tab order.
    void addRow(QWidget* field, QFormLayout* form = nullptr);
    // A command of the member's own, in the row under the fields beside GRAVA, so that it stays
    // in view while the fields scroll; given a page of `pages`, shown only while that page is.
    void addCommand(QPushButton* command, class QTabWidget* pages = nullptr, QWidget* page = nullptr);
    // A page's own save: it stands where GRAVA stands, first in the row, and GRAVA is hidden
    // while its page is shown, so a save keeps its place on every page and no other command
    // (a delete above all) slides into it.
    void addPageSave(QPushButton* save, class QTabWidget* pages, QWidget* page);
    // Puts the code field in another form (tabbed windows); call before finishLayout().
    void placeCodeField(QFormLayout* form);
    // Lays out GRAVA, the buttons and the list, sets tab order and Esc (each field to the one
    // before it; the code field closes the window) and styles the window. Call once, at the end
    // of the member's constructor.
    void finishLayout(const WindowStyle& style = {});
    const QList<QWidget*>& dataFields() const { return fields_; }
    // The field that shows a column where its object name is not the column's (the conflict
    // message names a field by the caption beside it).
    void setColumnField(const QString& column, QWidget* field);
    QWidget* fieldOfColumn(const QString& column) const;

    // The query's current row into the fields, held as the row a save of the record is compared
    // with, together with what the fields save untouched and their captions.
    void loadRecordIntoFields();
    // `stored`, just shown in the fields, as the row a save is merged against: with what the
    // fields save untouched (FieldValues() now) and their captions.
    LoadedRow shownRow(const StoredRow& stored);
    QMap<QString, QString> captionsOf(const QVariantMap& values) const;

    // The code field, where a member steers it.
    void setCodeText(const QString& text);
    void clearCode();
    void focusCode(Qt::FocusReason reason = Qt::OtherFocusReason);
    bool codeHasFocus() const;
    bool isCodeField(const QObject* o) const;
    void hideCodeField();
    // Esc in `field` goes to the code field.
    void setEscToCode(QWidget* field);
    // The code field's top left in `in`'s coordinates.
    QPoint codeFieldPos(const QWidget* in) const;
    void setCodeBackground(const QColor& colour);
    // A save refused (ErroGra 1): from the save the focus goes back to the code field, with what
    // was typed kept (a field that holds the focus, named by a check, stays the field to mend);
    // leaving the code field unchanged then keeps the record as typed, so the next save stores it.
    void refuseSave();
    // True once, when the code field is left as the refusal left it (its leaving then does
    // nothing else).
    bool leavingRefusedCode();

    // GRAVA and the delete button, where a member steers them.
    void focusSave(Qt::FocusReason reason = Qt::OtherFocusReason);
    void tabToSave(QWidget* from);
    void tabFromSave(QWidget* to);
    void setSaveEscTarget(QWidget* target);
    bool isSaveButton(const QObject* o) const;
    // The window sees GRAVA's keys in its eventFilter.
    void filterSaveKeys();
    // A member's own save in GRAVA's place: its caption, object name and action.
    void setOwnSave(const QString& caption, const QString& objectName, std::function<void()> action);
    void setDeleteAction(std::function<void()> action);
    void setDeleteEscTarget(QWidget* target);
    void setDeleteEnabled(bool enabled);
    QString deleteCaption() const;
    // A new caption, drawn at once (a step of a long delete).
    void setDeleteCaption(const QString& caption, bool drawNow = false);

    // A button of the member's own in the foot, after "Consulta" (at `at` of the row, or last).
    QPushButton* addFootButton(const QString& caption, const char* name, int at = -1);
    // "Consulta" hidden (a registry without a look-up), or running `action` instead.
    void hideLookupButton();
    void setLookupAction(std::function<void()> action);

    // --- the list beside the fields (each does nothing without one) ---
    void focusList();
    void setListEscTarget(QWidget* target);
    // The list pale yellow while it has the focus.
    void tintListOnFocus();
    // The list edited in place through `model` (which follows the shared query's row).
    void editListInPlace(SharedQueryModel* model);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    SharedQueryModel* listModel_ = nullptr;

private:
    struct Controls;
    std::unique_ptr<Controls> ui_;

    void syncListToQuery();
    // The record chosen in the list or the look-up (the query's current row) in the fields, the
    // first data field focused.
    void showChosen(int code);
    void reportError(const QString& text);

    std::unique_ptr<RegistryStore> store_;
    QFormLayout* form_ = nullptr;
    QFormLayout* codeForm_ = nullptr;
    QWidget* buttonsRow_ = nullptr; // GRAVA (and the delete button without a list)
    QList<QWidget*> fields_;
    QHash<QString, QWidget*> columnFields_;
    struct PageSave {
        QPushButton* save;
        class QTabWidget* pages;
        QWidget* page;
    };
    void showPageSaves();
    // After a press on a tab of `pages`: the focus, unless on one of its pages, to the first
    // field of the page shown.
    void focusPageShown(class QTabWidget* pages);
    QList<PageSave> pageSaves_;    // in GRAVA's place on their pages
    QList<QPushButton*> commands_; // the member's, after GRAVA and the delete button
    bool laidOut_ = false;
    bool loading_ = false;
    std::optional<QString> refusedCode_; // the code field's text when a save was refused
};

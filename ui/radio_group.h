#pragma once
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A titled group of radio buttons numbered from 0 in the order given (the windows' radio
// groups with their item index).
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // `initial` is the button checked at first; -1 checks none.
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr,
               Qt::Orientation orientation = Qt::Horizontal, int initial = 0);
    int itemIndex() const; // -1 when none is checked
    void setItemIndex(int index); // -1 checks none
    QWidget* item(int index) const;
    QButtonGroup* buttons() const { return group_; }

signals:
    // A button of the group was clicked (also when it was already checked).
    void clicked(int index);

private:
    QButtonGroup* group_ = nullptr;
};

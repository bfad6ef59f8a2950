#pragma once
#include <QApplication>

// The program's application object. An exception that escapes an event handler or a slot (a
// DbError of a statement no window caught) would end the program inside Qt; here it is shown
// in the message window, and the program goes on with the next event.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

#pragma once
#include <QDialog>
#include <QPointer>

class QLabel;
class QTextEdit;
class QTimer;

// The borderless blue message window: one text in large white letters that closes itself
// after 2.5 s (lines x 2.5 s + 3.8 s for several lines), at a click, or at Enter or Esc.
// Frees itself when it closes.
class MessageWindowBase : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDesignInterval = 2500;
    static constexpr int kSeveralLinesExtra = 3800;

    void setMessage(const QString& text);
    // Kind 1: red text, size 30; any other kind the ordinary look.
    void setKind(int kind);

    // Lines the memo shows at its present width, a wrapped long text counting each line.
    int shownLineCount() const;
    // How long a text of `lines` lines stays.
    static int intervalForLines(int lines, int designInterval = kDesignInterval);

    QLabel* Image2 = nullptr;
    QTextEdit* CorpoMensagem = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    MessageWindowBase(int memoLeft, int alpha, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The message window of ordinary messages.
class TRepMenFor : public MessageWindowBase {
    Q_OBJECT
public:
    explicit TRepMenFor(QWidget* parent = nullptr);
    // The open message window (the newest), or nullptr.
    static TRepMenFor* RepMenFor();

private:
    static QPointer<TRepMenFor> current_;
};

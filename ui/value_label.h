#pragma once
#include <QLabel>

// A label whose text the program fills while the window is open (a name, a total, a last
// purchase): it asks for room to show the whole text but can shrink to a few characters, and
// then draws the text cut with "…" (the whole text as its tip), so a long value never widens
// the window.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
    // Whether the text is drawn cut.
    bool elided() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
};

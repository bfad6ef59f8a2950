#include "data/session.h"
#include "testsupport/test_main.h"
#include "ui/grid_gesture.h"
#include "ui/message_recorder.h"
#include "ui/messages.h"
#include "ui/styled_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A field's own Enter handling: a check that says what it refuses, or a handler that only
// counts the key; installed before or after the window's conventions.
class OwnEnter : public QObject {
public:
    OwnEnter(QLineEdit* field, bool speaks) : field_(field), speaks_(speaks) { field->installEventFilter(this); }
    int seen = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) {
            ++seen;
            if (speaks_ && field_->text() != u"1")
                ShowMessageForm(QStringLiteral("Registro Inexiste!"));
        }
        return false;
    }

private:
    QLineEdit* field_;
    bool speaks_;
};

// A window whose fields stand in a scroll area too low to show them all.
class ScrolledWindow : public StyledWindow {
public:
    ScrolledWindow()
    {
        auto* lay = new QVBoxLayout(this);
        area = new QScrollArea(this);
        area->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* fields = new QVBoxLayout(inner);
        for (int i = 0; i < 30; ++i) {
            auto* e = new QLineEdit(inner);
            e->setObjectName(QStringLiteral("Campo%1").arg(i));
            fields->addWidget(e);
            edits << e;
        }
        area->setWidget(inner);
        lay->addWidget(area);
        resize(400, 300);
        StyleFormOnCreate();
    }
    // Whether `w` lies whole in the area's visible part.
    bool inView(QWidget* w) const
    {
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        return area->viewport()->rect().contains(r);
    }
    // The view scrolled so that `w` lies whole in it, `gap` pixels from its lower or upper edge.
    void placeNearEdge(QWidget* w, bool lower, int gap = 8)
    {
        const int top = w->mapTo(area->widget(), QPoint(0, 0)).y();
        const int view = area->viewport()->height();
        area->verticalScrollBar()->setValue(lower ? top + w->height() + gap - view : top - gap);
    }
    QScrollArea* area;
    QList<QLineEdit*> edits;
};

// A small registry-like window: code, name, a combo, a memo, two buttons, a check box.
class SampleWindow : public StyledWindow {
public:
    explicit SampleWindow(const WindowStyle& style = {})
    {
        auto* lay = new QVBoxLayout(this);
        Label = new QLabel(QStringLiteral("Código"), this);
        Codigo = new QLineEdit(this);
        Nome = new QLineEdit(this);
        Data = new QDateEdit(this);
        Cidade = new QComboBox(this);
        Cidade->setEditable(true);
        Estado = new QComboBox(this);
        Estado->addItems({QStringLiteral("SP"), QStringLiteral("RJ")});
        Obs = new QTextEdit(this);
        Grava = new QPushButton(QStringLiteral("GRAVA"), this);
        QFont bold = Grava->font();
        bold.setBold(true);
        Grava->setFont(bold);
        Square = new QPushButton(QStringLiteral("SAIR"), this);
        Square->setProperty("tag", 11);
        Ativo = new QCheckBox(QStringLiteral("Ativo"), this);
        for (QWidget* w : {static_cast<QWidget*>(Label), static_cast<QWidget*>(Codigo),
                           static_cast<QWidget*>(Nome), static_cast<QWidget*>(Data),
                           static_cast<QWidget*>(Cidade), static_cast<QWidget*>(Estado),
                           static_cast<QWidget*>(Obs), static_cast<QWidget*>(Grava),
                           static_cast<QWidget*>(Square), static_cast<QWidget*>(Ativo)})
            lay->addWidget(w);
        resize(500, 400);
        StyleFormOnCreate(style);
        conventions().setEscCloses(Codigo);
        conventions().setEscTarget(Nome, Codigo);
        conventions().setEscTarget(Obs, Nome);
    }
    QLabel* Label;
    QLineEdit *Codigo, *Nome;
    QDateEdit* Data;
    QComboBox *Cidade, *Estado;
    QTextEdit* Obs;
    QPushButton *Grava, *Square;
    QCheckBox* Ativo;
};

QColor base(const QWidget* w) { return w->palette().color(QPalette::Base); }

bool showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

class WindowConventionsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void focusColours_data();
    void focusColours();
    void enterMovesOn();
    void enterPassesThePageTabs();
    void fieldsOwnEnterFirst_data();
    void fieldsOwnEnterFirst();
    void focusBroughtIntoView_data();
    void focusBroughtIntoView();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void escapeGoesToNamedFieldOrCloses();
    void minimiseRefused_data();
    void minimiseRefused();
    void minimiseAllowedElsewhere();
    void restyleAndCorners();
    void scalesAndMaximisesWithTelExp();
    void roundedButtonsWithoutBarsAndReadableDisabledText();
    void panelsOfTheirOwnClassRounded();
    void centerPanel();
    void controlInViewStays_data();
    void controlInViewStays();
    void wheelScrollStays_data();
    void wheelScrollStays();
    void lookupButtonTakesNoFocus_data();
    void lookupButtonTakesNoFocus();
    void captionMnemonicReachesItsField_data();
    void captionMnemonicReachesItsField();
    void gestureScroll_data();
    void gestureScroll();
    void gestureScrollStopsAndStaysResponsive();

private:
    Session saved_;
};

void WindowConventionsTest::init()
{
    saved_ = session();
    session().TelExp = 0; // design size and normal state unless a test says otherwise
}

void WindowConventionsTest::cleanup() { session() = saved_; }

void WindowConventionsTest::focusColours_data()
{
    QTest::addColumn<unsigned>("resting");
    QTest::newRow("most windows") << Colours::Resting;
    QTest::newRow("main window") << Colours::RestingMain;
    QTest::newRow("search field") << Colours::RestingSearch;
}

void WindowConventionsTest::focusColours()
{
    QFETCH(unsigned, resting);
    WindowStyle style;
    style.restingColour = bgrColour(resting);
    SampleWindow w(style);
    QVERIFY(showActive(w));

    const QColor focus = QColor(0xFF, 0xFF, 0x8C); // $8CFFFF is blue 0x8C
    w.Codigo->setFocus();
    QCOMPARE(base(w.Codigo), focus);
    QCOMPARE(base(w.Nome), bgrColour(resting));

    w.Nome->setFocus();
    QCOMPARE(base(w.Codigo), bgrColour(resting));
    QCOMPARE(base(w.Nome), focus);

    w.Obs->setFocus(); // memos too
    QCOMPARE(base(w.Obs), focus);
    QCOMPARE(base(w.Nome), bgrColour(resting));

    w.Estado->setFocus(); // and combo boxes
    QCOMPARE(base(w.Estado), focus);
    QCOMPARE(base(w.Obs), bgrColour(resting));
}

void WindowConventionsTest::enterMovesOn()
{
    SampleWindow w;
    QVERIFY(showActive(w));
    bool accepted = false;
    connect(&w, &QDialog::accepted, this, [&] { accepted = true; });

    w.Codigo->setFocus();
    QTest::keyClick(w.Codigo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Nome);
    QTest::keyClick(w.Nome, Qt::Key_Enter); // the keypad's Enter as well
    QVERIFY(w.Data->hasFocus());
    // Fields made of an inner editor (masked edits, editable combo boxes) move on as a whole.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(w.Cidade->hasFocus());
    QCOMPARE(base(w.Cidade), QColor(0xFF, 0xFF, 0x8C));
    QCOMPARE(base(w.Data), bgrColour(Colours::Resting));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Estado);
    QCOMPARE(base(w.Cidade), bgrColour(Colours::Resting));

    // A memo takes Enter as a new line.
    w.Obs->setFocus();
    QTest::keyClicks(w.Obs, QStringLiteral("a"));
    QTest::keyClick(w.Obs, Qt::Key_Return);
    QTest::keyClicks(w.Obs, QStringLiteral("b"));
    QCOMPARE(QApplication::focusWidget(), w.Obs);
    QCOMPARE(w.Obs->toPlainText(), QStringLiteral("a\nb"));

    // A field the window names, or an action of the window's own.
    w.conventions().setEnterTarget(w.Codigo, w.Obs);
    w.Codigo->setFocus();
    QTest::keyClick(w.Codigo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Obs);
    int runs = 0;
    w.conventions().setEnterAction(w.Nome, [&] { ++runs; });
    w.Nome->setFocus();
    QTest::keyClick(w.Nome, Qt::Key_Return);
    QCOMPARE(runs, 1);
    QCOMPARE(QApplication::focusWidget(), w.Nome);

    QVERIFY(w.isVisible());
    QVERIFY(!accepted); // no default button behind the fields
}

// Enter from a check box (ticked with Space first) whose next control in the Tab order is a
// page control goes to the first field on the page, never to the page tabs, which sit above
// the fields the view has scrolled to.
void WindowConventionsTest::enterPassesThePageTabs()
{
    StyledWindow w;
    auto* lay = new QVBoxLayout(&w);
    auto* box = new QCheckBox(QStringLiteral("Desativa"), &w);
    lay->addWidget(box);
    auto* pages = new QTabWidget(&w);
    auto* page = new QWidget(pages);
    auto* field = new QLineEdit(page);
    (new QVBoxLayout(page))->addWidget(field);
    pages->addTab(page, QStringLiteral("Dados"));
    pages->addTab(new QWidget(pages), QStringLiteral("Outros"));
    lay->addWidget(pages);
    w.StyleFormOnCreate();
    QVERIFY(showActive(w));
    QCOMPARE(box->nextInFocusChain(), static_cast<QWidget*>(pages));
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->isChecked());
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), box); // round the window, the tabs passed again
}

// A field's own Enter handler runs first, whether the window installed it before or after its
// conventions: a check that says something keeps the focus; a silent one lets Enter move on.
void WindowConventionsTest::fieldsOwnEnterFirst_data()
{
    QTest::addColumn<bool>("beforeConventions");
    QTest::addColumn<bool>("speaks");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("focus");
    for (bool before : {true, false}) {
        const char* when = before ? "installed before" : "installed after";
        QTest::newRow(qPrintable(QStringLiteral("%1, refused").arg(when))) << before << true << "9" << "Codigo";
        QTest::newRow(qPrintable(QStringLiteral("%1, accepted").arg(when))) << before << true << "1" << "Nome";
        QTest::newRow(qPrintable(QStringLiteral("%1, silent").arg(when))) << before << false << "9" << "Nome";
    }
}

void WindowConventionsTest::fieldsOwnEnterFirst()
{
    QFETCH(bool, beforeConventions);
    QFETCH(bool, speaks);
    QFETCH(QString, typed);
    QFETCH(QString, focus);
    MessageRecorder rec;
    struct Window : StyledWindow {
        Window(bool before, bool speaks)
        {
            auto* lay = new QVBoxLayout(this);
            Codigo = new QLineEdit(this);
            Codigo->setObjectName(QStringLiteral("Codigo"));
            Nome = new QLineEdit(this);
            Nome->setObjectName(QStringLiteral("Nome"));
            lay->addWidget(Codigo);
            lay->addWidget(Nome);
            if (before)
                own = std::make_unique<OwnEnter>(Codigo, speaks);
            StyleFormOnCreate();
            if (!before)
                own = std::make_unique<OwnEnter>(Codigo, speaks);
        }
        QLineEdit *Codigo, *Nome;
        std::unique_ptr<OwnEnter> own;
    } w(beforeConventions, speaks);
    QVERIFY(showActive(w));
    w.Codigo->setFocus();
    QTest::keyClicks(w.Codigo, typed);
    QTest::keyClick(w.Codigo, Qt::Key_Return);
    QCOMPARE(w.own->seen, 1);
    QCOMPARE(rec.texts().size(), speaks && typed != u"1" ? 1 : 0);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

// The focus taken by Enter, by Tab or set by the window's own code brings its field into the
// visible part of the scroll area it lies in.
void WindowConventionsTest::focusBroughtIntoView_data()
{
    QTest::addColumn<int>("how"); // 0 Enter, 1 Tab, 2 set by the window
    QTest::newRow("Enter") << 0;
    QTest::newRow("Tab") << 1;
    QTest::newRow("set by the window") << 2;
}

void WindowConventionsTest::focusBroughtIntoView()
{
    QFETCH(int, how);
    ScrolledWindow w;
    QVERIFY(showActive(w));
    w.edits.first()->setFocus();
    QTest::qWait(0);
    for (int i = 1; i < w.edits.size(); ++i) {
        QLineEdit* now = w.edits.at(i - 1);
        if (how == 2)
            w.edits.at(i)->setFocus(Qt::OtherFocusReason);
        else
            QTest::keyClick(now, how == 0 ? Qt::Key_Return : Qt::Key_Tab);
        QTest::qWait(0);
        QCOMPARE(QApplication::focusWidget(), w.edits.at(i));
        QVERIFY2(w.inView(w.edits.at(i)), qPrintable(w.edits.at(i)->objectName()));
    }
    w.edits.first()->setFocus(Qt::OtherFocusReason); // and back up
    QTest::qWait(0);
    QVERIFY(w.inView(w.edits.first()));
}

// A focused push button is pressed by Enter and the keypad's Enter as by Space, whether it
// presses itself on Enter (a dialog's default) or not, inside a panel or on the window; a
// button the window gives an Enter action of its own runs that instead, once.
void WindowConventionsTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoDefault");
    QTest::addColumn<bool>("inPanel");
    QTest::addColumn<bool>("ownAction");
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        for (const bool autoDefault : {false, true})
            for (const bool inPanel : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1%2%3").arg(key == Qt::Key_Return ? "Enter" : "keypad Enter",
                                                                      autoDefault ? ", default" : "",
                                                                      inPanel ? ", in a panel" : "")))
                    << key << autoDefault << inPanel << false;
    QTest::newRow("the window's own Enter") << int(Qt::Key_Return) << false << false << true;
}

void WindowConventionsTest::enterPressesTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(bool, autoDefault);
    QFETCH(bool, inPanel);
    QFETCH(bool, ownAction);
    SampleWindow w;
    auto* panel = new QFrame(&w);
    panel->setLayout(new QVBoxLayout);
    w.layout()->addWidget(panel);
    auto* button = new QPushButton(QStringLiteral("GRAVA >> ITENS"), inPanel ? static_cast<QWidget*>(panel) : &w);
    if (inPanel)
        panel->layout()->addWidget(button);
    else
        w.layout()->addWidget(button);
    button->setAutoDefault(autoDefault);
    QVERIFY(showActive(w));
    int clicks = 0, own = 0;
    connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
    if (ownAction)
        w.conventions().setEnterAction(button, [&] { ++own; });
    // reached as a person reaches it: Tab from the field before
    w.Square->setFocus();
    QTest::keyClick(w.Square, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicks, ownAction ? 0 : 1);
    QCOMPARE(own, ownAction ? 1 : 0);
    QVERIFY(w.isVisible());
}

void WindowConventionsTest::escapeGoesToNamedFieldOrCloses()
{
    MessageRecorder rec;
    auto* w = new SampleWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<SampleWindow> alive(w);
    QVERIFY(showActive(*w));

    w->Obs->setFocus();
    QTest::keyClick(w->Obs, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), w->Nome);
    QTest::keyClick(w->Nome, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), w->Codigo);

    // A field with no Esc target keeps the focus and the window stays.
    w->Estado->setFocus();
    QTest::keyClick(w->Estado, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), w->Estado);
    QVERIFY(w->isVisible());

    w->Codigo->setFocus();
    QTest::keyClick(w->Codigo, Qt::Key_Escape);
    QTRY_VERIFY(alive.isNull());
    QVERIFY(rec.entries().isEmpty());
}

void WindowConventionsTest::minimiseRefused_data()
{
    QTest::addColumn<bool>("throughShowMinimized");
    QTest::newRow("window state") << false;
    QTest::newRow("showMinimized") << true;
}

void WindowConventionsTest::minimiseRefused()
{
    QFETCH(bool, throughShowMinimized);
    MessageRecorder rec;
    WindowStyle style;
    style.refuseMinimise = true;
    SampleWindow w(style);
    QVERIFY(showActive(w));

    if (throughShowMinimized)
        w.showMinimized();
    else
        w.setWindowState(w.windowState() | Qt::WindowMinimized);

    QVERIFY(!w.isMinimized());
    QVERIFY(w.isVisible());
    QCOMPARE(rec.entries().size(), 1);
    QCOMPARE(rec.last().window, Messages::Window::Plain);
    QCOMPARE(rec.last().text, QStringLiteral("Vc não tem permissão para minimizar"));

    // Other state changes are left alone.
    w.showMaximized();
    QVERIFY(w.isMaximized());
    QCOMPARE(rec.entries().size(), 1);
}

void WindowConventionsTest::minimiseAllowedElsewhere()
{
    MessageRecorder rec;
    SampleWindow w;
    QVERIFY(showActive(w));
    w.showMinimized();
    QVERIFY(w.isMinimized());
    QVERIFY(rec.entries().isEmpty());
}

void WindowConventionsTest::restyleAndCorners()
{
    WindowStyle style;
    style.fontSize10 = true;
    SampleWindow w(style);
    QVERIFY(showActive(w));

    QCOMPARE(w.Codigo->height(), 25);
    QCOMPARE(w.Codigo->font().family(), QStringLiteral("Segoe UI Light"));
    QCOMPARE(w.Codigo->font().pointSize(), 10);
    QCOMPARE(w.Label->font().family(), QStringLiteral("Segoe UI Light"));
    QCOMPARE(w.Ativo->font().family(), QStringLiteral("Segoe UI Light"));
    QCOMPARE(w.Grava->font().family(), QStringLiteral("Segoe UI Light"));
    QVERIFY(!w.Grava->font().bold());

    // Rounded: edits (without a border), buttons, combo boxes, memos; tag 11 stays square.
    QVERIFY(!w.Codigo->hasFrame());
    QCOMPARE(w.Codigo->textMargins().left(), 5);
    for (QWidget* c : {static_cast<QWidget*>(w.Codigo), static_cast<QWidget*>(w.Grava),
                       static_cast<QWidget*>(w.Estado), static_cast<QWidget*>(w.Obs)}) {
        QVERIFY2(!c->mask().isEmpty(), c->metaObject()->className());
        QVERIFY(c->mask().boundingRect() == c->rect());
        QVERIFY(!c->mask().contains(QPoint(0, 0))); // the corner is cut
        QVERIFY(c->mask().contains(c->rect().center()));
    }
    QVERIFY(w.Square->mask().isEmpty());
    QVERIFY(w.Ativo->mask().isEmpty());

    // The region follows the control's size.
    w.resize(700, 500);
    QTRY_COMPARE(w.Grava->mask().boundingRect(), w.Grava->rect());
}

namespace {
// A panel class of a window's, as the windows make their floating panels.
class OwnPanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
};
class OwnLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};
} // namespace

// A panel is rounded whether it is a plain frame or a class of its own; Qt's frame-based
// controls (labels, views) and a frame shown as a window stay square.
void WindowConventionsTest::panelsOfTheirOwnClassRounded()
{
    StyledWindow w;
    auto* lay = new QVBoxLayout(&w);
    auto* plain = new QFrame(&w);
    auto* own = new OwnPanel(&w);
    auto* label = new OwnLabel(QStringLiteral("Código"), &w);
    auto* grid = new QTableView(&w);
    for (QWidget* c : {static_cast<QWidget*>(plain), static_cast<QWidget*>(own), static_cast<QWidget*>(label),
                       static_cast<QWidget*>(grid)}) {
        c->setMinimumSize(120, 60);
        lay->addWidget(c);
    }
    auto* popup = new OwnPanel(&w);
    popup->setWindowFlags(Qt::Popup);
    popup->resize(120, 60);
    w.resize(400, 400);
    w.StyleFormOnCreate({});
    QVERIFY(showActive(w));
    for (QWidget* c : {static_cast<QWidget*>(plain), static_cast<QWidget*>(own)}) {
        QVERIFY2(!c->mask().isEmpty(), c->metaObject()->className());
        QVERIFY(!c->mask().contains(QPoint(0, 0)));
        QVERIFY(c->mask().contains(c->rect().center()));
    }
    for (QWidget* c : {static_cast<QWidget*>(label), static_cast<QWidget*>(grid), static_cast<QWidget*>(popup)})
        QVERIFY2(c->mask().isEmpty(), c->metaObject()->className());
}

// A rounded button is one filled shape: no end of a square frame stands at its sides, and a
// disabled panel's texts stay dark enough to read.
void WindowConventionsTest::roundedButtonsWithoutBarsAndReadableDisabledText()
{
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* b = new QPushButton(QStringLiteral("GRAVA"), &w);
    l->addWidget(b);
    auto* panel = new QFrame(&w);
    auto* pl = new QVBoxLayout(panel);
    auto* label = new QLabel(QStringLiteral("painel"), panel);
    pl->addWidget(label);
    l->addWidget(panel);
    styleWindow(&w);
    w.resize(300, 150);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    panel->setEnabled(false);
    const QImage img = b->grab().toImage();
    const int mid = img.height() / 2;
    QCOMPARE(img.pixelColor(0, mid), img.pixelColor(3, mid));
    QCOMPARE(img.pixelColor(img.width() - 1, mid), img.pixelColor(img.width() - 4, mid));
    QVERIFY(!b->mask().contains(QPoint(0, 0))); // still rounded
    const QColor text = label->palette().color(QPalette::Disabled, QPalette::WindowText);
    QVERIFY2(text.lightness() <= 110, qPrintable(text.name()));
}

void WindowConventionsTest::scalesAndMaximisesWithTelExp()
{
    session().TelExp = 1;
    session().PanRed = 0;
    session().PerVid = Money::parse("0,30");
    WindowStyle style;
    style.fontSize10 = true;
    SampleWindow w(style);
    const ScreenScale s = w.conventions().screenScale();
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    QCOMPARE(s.screenWidth, screenWidth);
    QCOMPARE(w.ScreenWidth, screenWidth - screenWidth * 3 / 10);
    QVERIFY(s.scaled);
    QCOMPARE(w.Codigo->font().pointSize(), s.scale(10));
    QCOMPARE(w.Codigo->height(), s.scale(25));
    QVERIFY(w.windowState() & Qt::WindowMaximized);

    // A plain widget window styled by the free function: free positions scale too.
    QWidget plainWindow;
    plainWindow.resize(560, 300);
    auto* panel = new QFrame(&plainWindow);
    panel->setGeometry(10, 20, 100, 50);
    auto* inPanel = new QLineEdit(panel);
    inPanel->move(7, 0);
    WindowConventions* conv = styleWindow(&plainWindow);
    QCOMPARE(WindowConventions::of(&plainWindow), conv);
    QCOMPARE(panel->geometry(), QRect(s.scale(10), s.scale(20), s.scale(100), s.scale(50)));
    QCOMPARE(inPanel->pos(), QPoint(s.scale(7), 0));
    QCOMPARE(inPanel->height(), s.scale(25));
    QCOMPARE(plainWindow.size(), s.windowSize(QSize(560, 300)));
    QVERIFY(plainWindow.windowState() & Qt::WindowMaximized);

    // TelExp 0: design size, normal state, centred.
    session().TelExp = 0;
    SampleWindow n(style);
    QVERIFY(!(n.windowState() & Qt::WindowMaximized));
    QCOMPARE(n.Codigo->font().pointSize(), 10);
    QCOMPARE(n.size(), QSize(500, 400));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY(qAbs(n.geometry().center().x() - centre.x()) <= 1);
    QVERIFY(qAbs(n.geometry().center().y() - centre.y()) <= 1);
}

void WindowConventionsTest::centerPanel()
{
    QWidget w;
    w.resize(401, 300);
    auto* inner = new QWidget(&w);
    inner->setGeometry(20, 10, 300, 200);
    auto* panel = new QFrame(inner);
    panel->resize(101, 50);
    CenterPanel(&w, panel);
    // 401 div 2 - 101 div 2 = 150, 300 div 2 - 50 div 2 = 125, in the window's coordinates.
    QCOMPARE(panel->mapTo(&w, QPoint(0, 0)), QPoint(150, 125));
}

// A control wholly in view near an edge of its scroll area: pressed as a hand presses it, or
// reached by Enter or by the window, it stays where it is (the release lands on what was
// pressed).
void WindowConventionsTest::controlInViewStays_data()
{
    QTest::addColumn<int>("how"); // 0 press, 1 Enter from the field before, 2 set by the window, 3 Tab
    QTest::addColumn<bool>("lower");
    for (const bool lower : {true, false}) {
        const char* edge = lower ? "lower edge" : "upper edge";
        QTest::newRow(qPrintable(QStringLiteral("press, %1").arg(edge))) << 0 << lower;
        QTest::newRow(qPrintable(QStringLiteral("Enter, %1").arg(edge))) << 1 << lower;
        QTest::newRow(qPrintable(QStringLiteral("Tab, %1").arg(edge))) << 3 << lower;
        QTest::newRow(qPrintable(QStringLiteral("set by the window, %1").arg(edge))) << 2 << lower;
    }
}

void WindowConventionsTest::controlInViewStays()
{
    QFETCH(int, how);
    QFETCH(bool, lower);
    ScrolledWindow w;
    QVERIFY(showActive(w));
    QLineEdit* target = w.edits.at(12);
    w.edits.at(11)->setFocus(Qt::OtherFocusReason);
    QTest::qWait(0);
    w.placeNearEdge(target, lower);
    QVERIFY(w.inView(target));
    const int value = w.area->verticalScrollBar()->value();
    const QPoint at = target->rect().center();
    const QPoint global = target->mapToGlobal(at);
    if (how == 0) {
        QTest::mouseMove(target, at);
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::qWait(80);
        QCOMPARE(target->mapToGlobal(at), global);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    } else if (how == 1 || how == 3) {
        QTest::keyClick(w.edits.at(11), how == 1 ? Qt::Key_Return : Qt::Key_Tab);
    } else {
        target->setFocus(Qt::OtherFocusReason);
    }
    QTest::qWait(20);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(w.area->verticalScrollBar()->value(), value);
    QCOMPARE(target->mapToGlobal(at), global);
}

// The wheel turned over the view moves it, and it stays there: after the event loop's next
// turn (a focus just given by a key), and when the window comes back active.
void WindowConventionsTest::wheelScrollStays_data()
{
    QTest::addColumn<bool>("reactivate");
    QTest::newRow("next turn") << false;
    QTest::newRow("window active again") << true;
}

void WindowConventionsTest::wheelScrollStays()
{
    QFETCH(bool, reactivate);
    ScrolledWindow w;
    QVERIFY(showActive(w));
    QTest::qWait(0);
    QCOMPARE(w.area->verticalScrollBar()->value(), 0);
    QTest::keyClick(w.edits.at(0), Qt::Key_Return); // the focus on the second field, by a key
    QCOMPARE(QApplication::focusWidget(), w.edits.at(1));
    QWidget* viewport = w.area->viewport();
    const QPoint at = viewport->rect().center();
    for (int turn = 0; turn < 3; ++turn) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    const int scrolled = w.area->verticalScrollBar()->value();
    QVERIFY2(scrolled > 0, "the wheel did not move the view");
    QVERIFY(!w.inView(w.edits.at(1)));
    QTest::qWait(20);
    QCOMPARE(w.area->verticalScrollBar()->value(), scrolled);
    if (reactivate) {
        QWidget other;
        QVERIFY(showActive(other));
        QVERIFY(showActive(w));
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), w.edits.at(1));
        QCOMPARE(w.area->verticalScrollBar()->value(), scrolled);
    }
    QTest::keyClick(w.edits.at(1), Qt::Key_Return); // a key moves the focus: the view follows it
    QTest::qWait(0);
    QVERIFY(w.inView(w.edits.at(2)));
}

// An "F2" button beside a field, whoever made it and whenever (with the window or in a panel
// built later), takes no focus: Enter and Tab go from the field to the next field.
void WindowConventionsTest::lookupButtonTakesNoFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toolButton");
    QTest::addColumn<bool>("later");
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Tab)})
        for (const bool tool : {false, true})
            for (const bool later : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2%3").arg(key == Qt::Key_Tab ? "Tab" : "Enter",
                                                                        tool ? "tool button" : "push button",
                                                                        later ? ", panel built later" : "")))
                    << key << tool << later;
}

void WindowConventionsTest::lookupButtonTakesNoFocus()
{
    QFETCH(int, key);
    QFETCH(bool, toolButton);
    QFETCH(bool, later);
    StyledWindow w;
    auto* lay = new QVBoxLayout(&w);
    auto* first = new QLineEdit(&w);
    lay->addWidget(first);
    const auto build = [&] {
        auto* panel = new QFrame(&w);
        auto* row = new QHBoxLayout(panel);
        auto* date = new QLineEdit(panel);
        date->setObjectName(QStringLiteral("DatPag"));
        QAbstractButton* f2 = toolButton ? static_cast<QAbstractButton*>(new QToolButton(panel)) : new QPushButton(panel);
        f2->setText(QStringLiteral("F2"));
        if (toolButton)
            static_cast<QToolButton*>(f2)->setFocusPolicy(Qt::StrongFocus);
        auto* amount = new QLineEdit(panel);
        amount->setObjectName(QStringLiteral("ValPag"));
        row->addWidget(date);
        row->addWidget(f2);
        row->addWidget(amount);
        lay->addWidget(panel);
        return std::pair{date, amount};
    };
    std::pair<QLineEdit*, QLineEdit*> fields;
    if (!later)
        fields = build();
    w.StyleFormOnCreate();
    if (later) {
        fields = build();
        w.conventions().watchField(fields.first);
        w.conventions().watchField(fields.second);
    }
    QVERIFY(showActive(w));
    fields.first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(fields.first, Qt::Key(key));
    QTest::qWait(0);
    QCOMPARE(QApplication::focusWidget(), fields.second);
    QTest::keyClicks(fields.second, QStringLiteral("12"));
    QCOMPARE(fields.second->text(), QStringLiteral("12"));
}

// A caption whose "&" marks its Alt key, in a grid row, a box row or a panel built later: the
// field beside it is its buddy (the "&" is not shown) and Alt with the letter goes to it.
void WindowConventionsTest::captionMnemonicReachesItsField_data()
{
    QTest::addColumn<int>("shape"); // 0 grid, 1 box row, 2 grid in a panel built later
    QTest::newRow("grid") << 0;
    QTest::newRow("box row") << 1;
    QTest::newRow("panel built later") << 2;
}

void WindowConventionsTest::captionMnemonicReachesItsField()
{
    QFETCH(int, shape);
    StyledWindow w;
    auto* lay = new QVBoxLayout(&w);
    auto* first = new QLineEdit(&w);
    lay->addWidget(first);
    QLabel* caption = nullptr;
    QLineEdit* cc = nullptr;
    const auto build = [&](QWidget* parent, bool grid) {
        caption = new QLabel(QStringLiteral("&CC:"), parent);
        auto* f2 = new QPushButton(QStringLiteral("F2"), parent);
        auto* box = new QWidget(parent); // the field in a row of its own, with its "F2"
        auto* boxRow = new QHBoxLayout(box);
        cc = new QLineEdit(box);
        boxRow->addWidget(cc);
        if (grid) {
            auto* g = new QGridLayout;
            g->addWidget(new QLabel(QStringLiteral("Para"), parent), 0, 0);
            g->addWidget(new QLineEdit(parent), 0, 1);
            g->addWidget(caption, 1, 0);
            g->addWidget(box, 1, 1);
            g->addWidget(f2, 1, 2);
            return static_cast<QLayout*>(g);
        }
        auto* r = new QHBoxLayout;
        r->addWidget(caption);
        r->addWidget(box);
        r->addWidget(f2);
        return static_cast<QLayout*>(r);
    };
    if (shape < 2)
        static_cast<QBoxLayout*>(lay)->addLayout(build(&w, shape == 0));
    w.StyleFormOnCreate();
    if (shape == 2) {
        auto* panel = new QFrame(&w);
        panel->setLayout(build(panel, true));
        lay->addWidget(panel);
    }
    QVERIFY(showActive(w));
    QCOMPARE(caption->buddy(), cc);
    first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(first, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), cc);
}

void WindowConventionsTest::gestureScroll_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("endRow");
    QTest::addColumn<int>("steps");
    QTest::newRow("up: 16 forward") << "sgiUp" << 0 << 16 << 16;
    QTest::newRow("down: 31 back") << "sgiDown" << 50 << 19 << 31;
    QTest::newRow("down stops at the first row") << "sgiDown" << 10 << 0 << 31;
    QTest::newRow("up stops at the last row") << "sgiUp" << 90 << 99 << 16;
    QTest::newRow("other gestures ignored") << "sgiLeft" << 5 << 5 << 0;
}

void WindowConventionsTest::gestureScroll()
{
    QFETCH(QString, gesture);
    QFETCH(int, startRow);
    QFETCH(int, endRow);
    QFETCH(int, steps);
    QStandardItemModel model(100, 2);
    QTableView grid;
    grid.setModel(&model);
    grid.setCurrentIndex(model.index(startRow, 1));
    bool stop = true; // cleared by the scroll
    int pauses = 0;
    QCOMPARE(ScrollGridByGesture(&grid, gesture, stop, [&] { ++pauses; }), steps);
    QCOMPARE(pauses, steps);
    QCOMPARE(grid.currentIndex().row(), endRow);
    QCOMPARE(grid.currentIndex().column(), 1);
}

void WindowConventionsTest::gestureScrollStopsAndStaysResponsive()
{
    QStandardItemModel model(100, 1);
    QTableView grid;
    grid.setModel(&model);
    grid.setCurrentIndex(model.index(0, 0));
    bool stop = false;

    // A handler setting the flag during the third pause ends the scroll after that step.
    int pauses = 0;
    QCOMPARE(ScrollGridByGesture(&grid, "sgiUp", stop, [&] {
                 if (++pauses == 3)
                     stop = true;
             }),
             3);
    QCOMPARE(grid.currentIndex().row(), 3);

    // With the real pause, events are processed between steps.
    grid.setCurrentIndex(model.index(0, 0));
    QTimer::singleShot(0, &grid, [&] { stop = true; });
    const int done = ScrollGridByGesture(&grid, "sgiUp", stop);
    QCOMPARE(done, 1);
    QCOMPARE(grid.currentIndex().row(), 1);
}

KQ_REGISTER_TEST(WindowConventionsTest, "test_window_conventions");
#include "test_window_conventions.moc"

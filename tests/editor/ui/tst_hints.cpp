#include "app/AppState.h"
#include "app/Startup.h"
#include "editor/ui/ToolBarTips.h"
#include "panels/ControlHints.h"

#include "../../support/EditorWindow.h"

#include <QLabel>
#include <QSet>
#include <QTimer>
#include <QToolButton>

using namespace quillet;

namespace {

const char *const kPanels[] = {"Textpanel", "Rotatepanel", "Graphicspanel", "Linepanel", "Shapepanel"};

// Panel controls that explain nothing: the pointer on them leaves the hint line alone.
const QSet<QString> kWithoutHint = {"Aligncheck0", "Aligncheck1",   "Aligncheck2", "Rotatelist",
                                    "Thelabel1",   "Label2",        "Label3",      "Label4",
                                    "Symbologylist", "Hrtcheck"};

struct Editor : test::EditorWindow {
    QLabel *hintLine() const { return find<QLabel>(QStringLiteral("Commentbox")); }
    QLabel *tipBox() const { return find<QLabel>(QStringLiteral("Yellowbox")); }
    QTimer *timer(const char *name) const { return find<QTimer>(QString::fromLatin1(name)); }
    QToolButton *button(const char *name) const { return find<QToolButton>(QString::fromLatin1(name)); }

    // Shows one panel frame alone, the way selecting its object does.
    QFrame *showPanel(const QString &name) const
    {
        for (const char *other : kPanels)
            find<QFrame>(QString::fromLatin1(other))->setVisible(name == QLatin1String(other));
        auto *frame = find<QFrame>(name);
        frame->raise();
        return frame;
    }
    // The pointer moves onto a widget: first onto its edge, then to its middle.
    void moveOnto(QWidget *widget) const
    {
        QTest::mouseMove(widget, QPoint(1, 1));
        QTest::mouseMove(widget, widget->rect().center());
    }
    // A point of the Form Editor, inside the frame's view of it, that no control covers.
    QPoint background() const
    {
        QWidget *top = editor->window();
        for (int y = 4; y < editor->height(); y += 4)
            for (int x = 4; x < editor->width(); x += 4)
                if (top->childAt(top->mapFromGlobal(editor->mapToGlobal(QPoint(x, y)))) == editor
                    && top->childAt(top->mapFromGlobal(editor->mapToGlobal(QPoint(x - 1, y)))) == editor)
                    return {x, y};
        return {};
    }
    void moveOntoBackground() const
    {
        const QPoint at = background();
        QVERIFY(!at.isNull());
        QTest::mouseMove(editor, at - QPoint(1, 0));
        QTest::mouseMove(editor, at);
    }
    // The named controls of a panel frame (Qt's own parts of a control left out).
    QStringList controlsOf(const QFrame *frame) const
    {
        QStringList names;
        for (const QWidget *child : frame->findChildren<QWidget *>())
            if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_"))
                names << child->objectName();
        return names;
    }
};

// Runs a timer's tick now, as if its interval had passed.
void tick(QTimer *timer)
{
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

} // namespace

class TestHints : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    // Each row of the hint table names a control of its panel, and the pointer on that
    // control shows the row's hint; every other named control of a panel is known to
    // have none and leaves the hint line as it was.
    void everyPanelControlShowsItsHint()
    {
        Editor e;
        QSet<QString> hinted;
        for (const ControlHint &row : controlHints()) {
            const QString control = QString::fromLatin1(row.control);
            QFrame *frame = e.showPanel(QString::fromLatin1(row.panel));
            auto *widget = frame->findChild<QWidget *>(control);
            QVERIFY2(widget, row.control);
            widget->show(); // lists that open on a button press, too
            widget->raise();
            e.hintLine()->setText(QStringLiteral("before"));
            e.moveOnto(widget);
            QVERIFY2(e.hintLine()->text() == QString::fromLatin1(row.hint), row.control);
            hinted << QString::fromLatin1(row.panel) + u'/' + control;
        }
        for (const char *panel : kPanels) {
            QFrame *frame = e.showPanel(QString::fromLatin1(panel));
            for (const QString &control : e.controlsOf(frame)) {
                if (hinted.contains(QString::fromLatin1(panel) + u'/' + control))
                    continue;
                QVERIFY2(kWithoutHint.contains(control), qPrintable(control + " has no hint row"));
                auto *widget = frame->findChild<QWidget *>(control);
                widget->show();
                widget->raise();
                e.hintLine()->setText(QStringLiteral("before"));
                e.moveOnto(widget);
                QVERIFY2(e.hintLine()->text() == QStringLiteral("before"), qPrintable(control));
            }
        }
    }

    // The words are the program's own, with their trailing blanks and double spaces.
    void hintTextsKeepTheirExactWords_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Field0") << "Field0" << "Type the text for the text object. ";
        QTest::newRow("Field1") << "Field1" << "Type the text for the text object. ";
        QTest::newRow("Label6") << "Label6" << "The text can be rotated 90, 180 and 270 degrees. ";
        QTest::newRow("Borderstylelist")
            << "Borderstylelist" << "Select the line style of the border.  This option is available only for thin borders.";
        QTest::newRow("Colorbutton4") << "Colorbutton4" << "Select a FILLER color.  Set the Fill Pattern to Solid.";
        QTest::newRow("Command3") << "Command3" << "Snap-to-Grid";
        QTest::newRow("Snapbutton2") << "Snapbutton2" << "Snap the object UP and LEFT to the nearest grid line.";
        QTest::newRow("Snapbutton")
            << "Snapbutton" << "Press this button to stretch the line to the next grid line at both ends.";
        QTest::newRow("no hint") << "Rotatelist" << "";
    }

    void hintTextsKeepTheirExactWords()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        QCOMPARE(hintForControl(control), hint);
    }

    // From a button onto its panel's frame the hint stays; the window's background
    // empties it.
    void frameKeepsTheHintAndTheBackgroundEmptiesIt()
    {
        Editor e;
        QFrame *frame = e.showPanel(QStringLiteral("Shapepanel"));
        e.moveOnto(e.find<QWidget>(QStringLiteral("Colorbutton3")));
        QCOMPARE(e.hintLine()->text(), QStringLiteral("Select a BORDER color."));
        QTest::mouseMove(frame, QPoint(frame->width() - 3, frame->height() - 3));
        QCOMPARE(e.hintLine()->text(), QStringLiteral("Select a BORDER color."));
        e.moveOntoBackground();
        QCOMPARE(e.hintLine()->text(), QString());
    }

    void toolBarButtonsHaveOnlyTheirOwnTips_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tip");
        QTest::newRow("text") << "Txt_button" << "Text";
        QTest::newRow("rotated") << "Rotate_Button" << "Rotated Tx";
        QTest::newRow("image") << "Pict_button" << "Image";
        QTest::newRow("line") << "Line_button" << "Line";
        QTest::newRow("box") << "Rect_button" << "Box";
        QTest::newRow("oval") << "Oval_Button" << "Circle/Oval";
        QTest::newRow("bar code") << "Barcode_button" << "Barcode";
        QTest::newRow("postnet") << "Postnet_Button" << "POSTNET";
    }

    void toolBarButtonsHaveOnlyTheirOwnTips()
    {
        QFETCH(QString, button);
        QFETCH(QString, tip);
        Editor e;
        auto *widget = e.find<QToolButton>(button);
        QVERIFY(widget->toolTip().isEmpty());
        e.moveOnto(widget);
        QCOMPARE(e.tipBox()->text(), tip);
        // At the button's left edge, unless that would cut the tip off at the editor's.
        QCOMPARE(e.tipBox()->x(), qMin(widget->x(), e.tipBox()->parentWidget()->width() - e.tipBox()->width()));
        QVERIFY(e.tipBox()->isHidden());
        tick(e.timer("Timer1"));
        QVERIFY(e.tipBox()->isVisible());
    }

    // The two timers, ticked by the test: Timer1 shows the tip, Timer2 hides it and
    // keeps running; the background stops both.
    void tipFollowsItsTwoTimers()
    {
        Editor e;
        QTimer *show = e.timer("Timer1");
        QTimer *hide = e.timer("Timer2");
        QLabel *box = e.tipBox();
        QCOMPARE(show->interval(), 600);
        QCOMPARE(hide->interval(), 900);
        QVERIFY(!show->isActive() && hide->isActive() && box->isHidden());
        const QPoint boxPlace = box->pos();

        e.moveOnto(e.button("Rect_button"));
        QVERIFY(show->isActive() && hide->isActive());
        QVERIFY(box->isHidden());
        QCOMPARE(box->text(), QStringLiteral("Box"));
        QCOMPARE(box->pos(), QPoint(e.button("Rect_button")->x(), boxPlace.y()));
        // More moves: Timer1 keeps its count, Timer2 counts anew. Both get a minute so
        // that neither can fire while the count runs down, however slow the machine.
        for (QTimer *timer : {show, hide}) {
            timer->setTimerType(Qt::PreciseTimer); // a coarse minute may fire seconds early or late
            timer->setInterval(60000);
        }
        show->start();
        hide->start();
        QTest::qWait(50);
        const int showLeft = show->remainingTime();
        const int hideLeft = hide->remainingTime();
        QTest::mouseMove(e.button("Rect_button"), QPoint(3, 3));
        QVERIFY(show->remainingTime() <= showLeft);
        QVERIFY(hide->remainingTime() > hideLeft);

        tick(show);
        QVERIFY(box->isVisible() && !show->isActive() && hide->isActive());
        // Straight onto another button: the visible tip changes text and place at once.
        e.moveOnto(e.button("Line_button"));
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Line"));
        QCOMPARE(box->x(), e.button("Line_button")->x());

        tick(hide);
        QVERIFY(box->isHidden() && !show->isActive() && hide->isActive());
        // Moving again shows it again after Timer1.
        e.moveOnto(e.button("Line_button"));
        QVERIFY(show->isActive());
        tick(show);
        QVERIFY(box->isVisible());

        e.hintLine()->setText(QStringLiteral("a hint"));
        e.moveOntoBackground();
        QVERIFY(box->isHidden() && !show->isActive() && !hide->isActive());
        QCOMPARE(e.hintLine()->text(), QString());
        e.moveOnto(e.button("Oval_Button"));
        QVERIFY(hide->isActive() && show->isActive());
    }

    // A mouse button going down on a tool-bar button puts its tip away, shown or still
    // waiting for Timer1; the tip of the last button stays whole inside the editor.
    void pressHidesTheTipAndTipsStayInside()
    {
        Editor e;
        QTimer *show = e.timer("Timer1");
        QLabel *box = e.tipBox();
        QToolButton *rect = e.button("Rect_button");
        e.moveOnto(rect);
        tick(show);
        QVERIFY(box->isVisible());
        QTest::mousePress(rect, Qt::LeftButton, {}, rect->rect().center());
        QVERIFY(box->isHidden() && !show->isActive());
        QTest::mouseRelease(rect, Qt::LeftButton, {}, rect->rect().center());

        e.moveOnto(rect);
        QVERIFY(show->isActive());
        QTest::mousePress(rect, Qt::RightButton, {}, rect->rect().center());
        QVERIFY(box->isHidden() && !show->isActive());
        QTest::mouseRelease(rect, Qt::RightButton, {}, rect->rect().center());

        QWidget narrow;
        narrow.resize(120, 100);
        auto *last = new QToolButton(&narrow);
        last->move(100, 0);
        ToolBarTips tips(&narrow);
        tips.pointerOverButton(last, QStringLiteral("POSTNET"));
        QCOMPARE(tips.yellowbox()->geometry().right(), narrow.width() - 1);
    }

    // A move over a button restarts Timer2 without running other pending events.
    void aMoveRunsNoPendingEvents()
    {
        QWidget window;
        auto *button = new QToolButton(&window);
        button->move(40, 0);
        ToolBarTips tips(&window);
        bool ran = false;
        QMetaObject::invokeMethod(&window, [&ran] { ran = true; }, Qt::QueuedConnection);
        tips.pointerOverButton(button, QStringLiteral("Box"));
        QVERIFY(!ran);
        QCOMPARE(tips.yellowbox()->x(), 40);
        QTRY_VERIFY(ran);
    }

    // With real (short) intervals the tip shows, then hides by itself, and Timer2 goes on.
    void realTimersShowThenHideTheTip()
    {
        QWidget window;
        window.resize(200, 100);
        window.show();
        auto *button = new QToolButton(&window);
        // The tip stays up for a second, long beside the checks' polling.
        ToolBarTips tips(&window, 20, 1000);
        tips.pointerOverButton(button, QStringLiteral("Line"));
        QTRY_VERIFY_WITH_TIMEOUT(tips.yellowbox()->isVisible(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(tips.yellowbox()->isHidden(), 5000);
        QVERIFY(tips.hideTimer()->isActive() && !tips.showTimer()->isActive());
    }
};

QTEST_MAIN(TestHints)
#include "tst_hints.moc"

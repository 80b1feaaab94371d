// The keyboard in every window of the program: each Alt letter belongs to one control or
// menu of the window that shows it, Escape closes a tool window as its Close button does,
// Enter presses the focused button, and Tab follows the screen.

#include "app/AppState.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/FormEditor.h"
#include "panels/BarcodeChoices.h"

#include "support/EditorWindow.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/TempSettings.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <map>

using namespace quillet;
using namespace quillet::test;

namespace {

// The letter Alt reaches in a caption ("Save &As": A), or nothing.
QChar mnemonicLetter(const QString &text)
{
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != u'&')
            continue;
        if (text[at + 1] == u'&') {
            ++at;
            continue;
        }
        return text[at + 1].toUpper();
    }
    return {};
}

struct Mnemonic {
    QChar letter;
    QString owner;   // "menu &File", "button &Close" ...
};

QString plain(const QString &text)
{
    return QString(text).replace(u'\n', u' ');
}

// The letters the controls shown in a window answer to: buttons and check boxes, labels
// that lead to a field, group boxes and tabs.
QList<Mnemonic> controlMnemonics(QWidget *window)
{
    QList<Mnemonic> found;
    const auto add = [&](const QString &text, const QString &kind) {
        if (const QChar letter = mnemonicLetter(text); !letter.isNull())
            found.push_back({letter, kind + u' ' + plain(text)});
    };
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(button->text(), QStringLiteral("button"));
        else if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            add(label->text(), QStringLiteral("label"));
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(group->title(), QStringLiteral("group"));
        else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                add(tabs->tabText(tab), QStringLiteral("tab"));
        }
    }
    return found;
}

QList<Mnemonic> menuBarMnemonics(QMenuBar *bar)
{
    QList<Mnemonic> found;
    for (QAction *action : bar->actions()) {
        if (action->isVisible())
            if (const QChar letter = mnemonicLetter(action->text()); !letter.isNull())
                found.push_back({letter, QStringLiteral("menu ") + action->text()});
    }
    return found;
}

// Two owners of one letter, as "A: menu Save &As / button &Apply".
QStringList clashes(const QList<Mnemonic> &mnemonics)
{
    std::map<QChar, QStringList> byLetter;
    for (const Mnemonic &mnemonic : mnemonics)
        byLetter[mnemonic.letter] << mnemonic.owner;
    QStringList found;
    for (const auto &[letter, owners] : byLetter) {
        if (owners.size() > 1)
            found << QString(letter) + QStringLiteral(": ") + owners.join(QStringLiteral(" / "));
    }
    return found;
}

// Every menu of the bar, and every submenu, holds each letter once.
QStringList menuClashes(QMenu *menu)
{
    QList<Mnemonic> items;
    QStringList found;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (const QChar letter = mnemonicLetter(action->text()); !letter.isNull())
            items.push_back({letter, action->text()});
        if (action->menu())
            found += menuClashes(action->menu());
    }
    for (const QString &clash : clashes(items))
        found << menu->title() + QStringLiteral(" > ") + clash;
    return found;
}

// The frame with its Form Editor, and the window a row of the table opens in it.
struct Program : EditorWindow {
    void trigger(const QString &item)
    {
        QAction *action = editor->action(item);
        QVERIFY2(action, qPrintable(item));
        action->trigger();
        QApplication::processEvents();
    }
    QWidget *activeChild() const
    {
        QMdiSubWindow *sub = frame.mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
};

using Opener = std::function<QWidget *(Program &)>;

std::map<QString, Opener> &openers()
{
    static std::map<QString, Opener> table;
    if (!table.empty())
        return table;
    const auto child = [](const char *item) {
        return [item](Program &program) {
            program.trigger(QString::fromLatin1(item));
            return program.activeChild();
        };
    };
    // The editor once the new object's panel shows.
    const auto panelShown = [](Program &program) -> QWidget * {
        return program.shown(QStringLiteral("Basepanel")) ? nullptr : program.editor;
    };
    const auto object = [panelShown](const char *item) {
        return [item, panelShown](Program &program) {
            program.trigger(QString::fromLatin1(item));
            return panelShown(program);
        };
    };
    table["Form Editor"] = [](Program &program) { return static_cast<QWidget *>(program.editor); };
    table["Form Editor, text"] = object("mnuTextObject");
    table["Form Editor, rotated text"] = object("mnuRotatedText");
    const auto image = [](Program &program) {
        program.prompts.files.push_back(QStringLiteral(QUILLET_FIXTURES "/designs/showcase.png"));
        program.trigger(QStringLiteral("mnuGraphics"));
    };
    table["Form Editor, image"] = [image, panelShown](Program &program) {
        image(program);
        return panelShown(program);
    };
    table["Form Editor, line"] = object("mnuLine");
    table["Form Editor, rectangle"] = object("mnuRectangle");
    table["Form Editor, oval"] = object("mnuOval");
    table["Form Editor, PostNet"] = object("mnuPostnet");
    table["Form Editor, bar code"] = object("mnuBarcode");
    table["Form Editor, QR Code"] = [panelShown](Program &program) {
        const QStringList kinds = barcodeChoiceLabels(false);
        const auto qr = std::find_if(kinds.begin(), kinds.end(),
                                     [](const QString &kind) { return kind.startsWith(u"QR Code"); });
        program.prompts.choices.push_back(int(qr - kinds.begin()));
        program.trigger(QStringLiteral("mnuOtherBarcode"));
        return panelShown(program);
    };
    table["Form Editor, text with its field list open"] = [panelShown](Program &program) {
        program.trigger(QStringLiteral("mnuTextObject"));
        program.clickButton(QStringLiteral("Importbutton"));
        return panelShown(program);
    };
    table["Form Editor, rotated text with its field list open"] = [panelShown](Program &program) {
        program.trigger(QStringLiteral("mnuRotatedText"));
        program.clickButton(QStringLiteral("Importbutton3"));
        return panelShown(program);
    };
    table["Form Editor, image with its field list open"] = [image, panelShown](Program &program) {
        image(program);
        program.clickButton(QStringLiteral("Importbutton2"));
        return panelShown(program);
    };
    // Objects > Position and Size over a new rectangle, and over a new line (its ends).
    for (const char *kind : {"mnuRectangle", "mnuLine"}) {
        table[QStringLiteral("Position and Size, ") + QString::fromLatin1(kind)] = [kind](Program &program) -> QWidget * {
            program.trigger(QString::fromLatin1(kind));
            program.trigger(QStringLiteral("mnuPositionSize"));
            return program.editor->findChild<QDialog *>(QStringLiteral("PositionSizeDialog"));
        };
    }
    table["Format Control"] = child("mnuCustomize");
    table["Print Control"] = child("mnuPrint");
    table["Print Preview"] = child("mnuPrintPreview");
    table["Merge File Editor"] = child("mnuMergefile");
    table["Find Stock"] = child("mnuFindStock");
    table["Technical Support"] = child("mnuTechSupp");
    // A dialog of its own over Print Control: its letters only.
    table["Calibration"] = [](Program &program) -> QWidget * {
        program.trigger(QStringLiteral("mnuPrint"));
        QWidget *control = program.activeChild();
        if (!control)
            return nullptr;
        QTest::mouseClick(control->findChild<QAbstractButton *>(QStringLiteral("Calibratebutton")), Qt::LeftButton);
        return control->findChild<QDialog *>();
    };
    return table;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
    // A stock chosen here stays out of the other tests' recent stocks.
    TempSettings m_settings;

private slots:
    // Alt and a letter reach one thing in every window: the menu bar the frame shows for
    // it and the controls it shows, and each menu's items among themselves.
    void everyLetterOfAWindowIsUnique_data()
    {
        QTest::addColumn<QString>("window");
        for (const auto &[name, opener] : openers())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyLetterOfAWindowIsUnique()
    {
        QFETCH(QString, window);
        Program program;
        QWidget *shown = openers()[window](program);
        QVERIFY(shown);
        // A window inside the frame shares the frame's menu bar; a dialog has its own keys.
        QMenuBar *bar = shown->isWindow() ? nullptr : program.frame.menuBar();
        QList<Mnemonic> letters = bar ? menuBarMnemonics(bar) : QList<Mnemonic>();
        QVERIFY(!bar || !letters.isEmpty());
        letters += controlMnemonics(shown);
        QStringList found = clashes(letters);
        // QUILLET_LIST_LETTERS=1 lists every window's letters, to choose a free one by.
        if (qEnvironmentVariableIsSet("QUILLET_LIST_LETTERS")) {
            for (const Mnemonic &mnemonic : letters)
                qInfo("%c  %s", mnemonic.letter.toLatin1(), qPrintable(mnemonic.owner));
        }
        for (QAction *action : bar ? bar->actions() : QList<QAction *>()) {
            if (action->menu())
                found += menuClashes(action->menu());
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }

    // Escape closes each tool window as its Close button does, wherever the focus is in
    // it, frame and all; Enter on its focused Close button does the same.
    void escapeAndEnterClose_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        for (const char *window : {"Format Control", "Print Control", "Print Preview", "Merge File Editor",
                                   "Find Stock", "Technical Support"}) {
            QTest::addRow("%s, Escape", window) << window << int(Qt::Key_Escape);
            QTest::addRow("%s, Enter on Close", window) << window << int(Qt::Key_Return);
        }
    }
    void escapeAndEnterClose()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        Program program;
        QPointer<QWidget> shown = openers()[window](program);
        QVERIFY(shown);
        auto *close = shown->findChild<QPushButton *>(shown->objectName() == u"Support" ? QStringLiteral("Command1")
                                                                                        : QStringLiteral("Closebutton"));
        QVERIFY(close);
        QWidget *target = close;
        if (key == Qt::Key_Escape) {
            // The first field or list of the window, or its first button.
            target = shown->nextInFocusChain();
            while (!(target->focusPolicy() & Qt::TabFocus) || !target->isVisibleTo(shown) || !target->isEnabled())
                target = target->nextInFocusChain();
        }
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow *>(shown->parentWidget());
        QVERIFY(frame);
        program.focus(target);
        QTest::keyClick(target, Qt::Key(key));
        QTRY_VERIFY(!frame || !frame->isVisible());
        QVERIFY(!shown || !shown->isVisible());
    }

    // Escape asks what Close asks: the Merge File Editor with changes asks before it goes,
    // and No keeps it.
    void escapeAsksAsCloseDoes()
    {
        Program program;
        QPointer<QWidget> merge = openers()[QStringLiteral("Merge File Editor")](program);
        QVERIFY(merge);
        auto *entry = merge->findChild<QWidget *>(QStringLiteral("Entry"));
        program.focus(entry);
        QTest::keyClicks(entry, QStringLiteral("Ann"));
        program.prompts.answers.push_back(PromptAnswer::No);
        QTest::keyClick(entry, Qt::Key_Escape);
        QCOMPARE(program.prompts.messageTexts().value(0), QStringLiteral("OK to discard the changes?"));
        QApplication::processEvents();
        QVERIFY(merge && merge->isVisible());
        QTest::keyClick(entry, Qt::Key_Escape);   // unqueued: Yes
        QTRY_VERIFY(!merge || !merge->isVisible());
    }

    // Enter presses the focused button, not the window's default: on Close, Find Stock
    // closes rather than choosing; from the search box it chooses.
    void enterPressesTheFocusedButton()
    {
        Program program;
        QPointer<QWidget> find = openers()[QStringLiteral("Find Stock")](program);
        QVERIFY(find);
        auto *search = find->findChild<QLineEdit *>(QStringLiteral("StockSearchBox"));
        program.focus(search);
        QTest::keyClicks(search, QStringLiteral("5160"));
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY(program.editor->windowTitle().contains(QStringLiteral("5160")));
        program.trigger(QStringLiteral("mnuFindStock"));
        find = program.activeChild();
        QVERIFY(find);
        const QString caption = program.editor->windowTitle();
        auto *close = find->findChild<QPushButton *>(QStringLiteral("Closebutton"));
        program.focus(close);
        QTest::keyClick(close, Qt::Key_Enter);
        QTRY_VERIFY(!find || !find->isVisible());
        QCOMPARE(program.editor->windowTitle(), caption);
    }

    // Escape closes the help window too.
    void escapeClosesTheHelp()
    {
        Program program;
        QTest::keyClick(&program.frame, Qt::Key_F1);
        QWidget *help = nullptr;
        QTRY_VERIFY((help = QApplication::activeWindow()) && help->objectName() == u"HelpWindow");
        QPointer<QWidget> watched = help;
        QTest::keyClick(help, Qt::Key_Escape);
        QTRY_VERIFY(!watched || !watched->isVisible());
    }

    // Tab goes through a window's controls in the order they stand on the screen: row by
    // row from the top, left to right within a row.
    void tabFollowsTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : {"Format Control", "Print Control", "Print Preview, several pages",
                                   "Merge File Editor", "Find Stock"})
            QTest::newRow(window) << window;
    }
    void tabFollowsTheScreen()
    {
        QFETCH(QString, window);
        Program program;
        QWidget *shown = nullptr;
        if (window == u"Print Preview, several pages") {
            QWidget *control = openers()[QStringLiteral("Print Control")](program);
            QVERIFY(control);
            control->findChild<QLineEdit *>(QStringLiteral("Field(11)"))->setText(QStringLiteral("3"));
            QTest::mouseClick(control->findChild<QPushButton *>(QStringLiteral("Previewbutton")), Qt::LeftButton);
            shown = program.activeChild();
            QVERIFY(shown && shown->objectName() == u"Preview");
            QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("Nextbutton")), Qt::LeftButton);
            QTRY_VERIFY(shown->findChild<QPushButton *>(QStringLiteral("Firstbutton"))->isEnabled());
        } else {
            shown = openers()[window](program);
        }
        QVERIFY(shown);
        // Every control Tab can reach; a group of option buttons is one stop (the arrow
        // keys move within it).
        const auto optionGroup = [](QWidget *widget) {
            auto *option = qobject_cast<QRadioButton *>(widget);
            return option && option->autoExclusive() ? option->parentWidget() : nullptr;
        };
        QList<QWidget *> controls;
        QList<QWidget *> groups;
        for (QWidget *widget : shown->findChildren<QWidget *>()) {
            if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(shown) || !widget->isEnabled()
                || widget->focusProxy())
                continue;
            if (QWidget *group = optionGroup(widget)) {
                if (groups.contains(group))
                    continue;
                groups << group;
            }
            controls << widget;
        }
        QVERIFY(controls.size() >= 2);
        // In screen order: by their tops, those within a few pixels of each other in one row
        // from left to right.
        const auto at = [shown](QWidget *widget) { return widget->mapTo(shown, QPoint()); };
        std::sort(controls.begin(), controls.end(), [&](QWidget *a, QWidget *b) { return at(a).y() < at(b).y(); });
        for (qsizetype row = 0; row < controls.size();) {
            qsizetype end = row + 1;
            while (end < controls.size() && at(controls[end]).y() - at(controls[row]).y() <= 8)
                ++end;
            std::sort(controls.begin() + row, controls.begin() + end,
                      [&](QWidget *a, QWidget *b) { return at(a).x() < at(b).x(); });
            row = end;
        }
        const auto name = [&](QWidget *widget) {
            if (QWidget *group = optionGroup(widget))
                return QStringLiteral("options of ") + group->objectName();
            auto *button = qobject_cast<QAbstractButton *>(widget);
            return widget->objectName() + (button ? u' ' + button->text() : QString());
        };
        QStringList expected, tabbed;
        for (QWidget *widget : controls)
            expected << name(widget);
        program.focus(controls.first());
        for (int at = 0; at < controls.size(); ++at) {
            tabbed << name(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(tabbed, expected);
    }

    // A keyboard user's first design: Ctrl+T, type a name, Alt+F opens File at once
    // (not the panel's Fonts button) and A saves it under the name given.
    void altFReachesTheFileMenuFromTheTextBox()
    {
        TempFolder folder;
        Program program;
        QTest::keyClick(&program.frame, Qt::Key_T, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), program.textField());
        QTest::keyClicks(program.textField(), QStringLiteral("Ann Lee"));
        QTest::keyClick(program.textField(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *file = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(file);
        QCOMPARE(file->title(), QStringLiteral("&File"));
        const QString saved = folder.path(QStringLiteral("name.frm"));
        program.prompts.files.push_back(saved);
        QTest::keyClick(file, Qt::Key_A);
        QTRY_VERIFY(QFile::exists(saved));
        QFile design(saved);
        QVERIFY(design.open(QIODevice::ReadOnly));
        QVERIFY(design.readAll().contains("Ann Lee"));
    }

    // A panel's letters press its own buttons: Alt+S the font dialog, Alt+P the Import
    // list, Alt+I italic; Alt+M (Formats) and Alt+O (Objects) still open their menus.
    void panelLettersPressTheirButtons()
    {
        Program program;
        QTest::keyClick(&program.frame, Qt::Key_T, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), program.textField());
        QTest::keyClicks(program.textField(), QStringLiteral("Ann Lee"));
        QTest::keyClick(program.textField(), Qt::Key_S, Qt::AltModifier);
        // A button's letter presses it as a click would, a moment later.
        QTRY_COMPARE(program.prompts.fontsAsked.size(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(appState().design.text(1)->fontItalic);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(program.shown(QStringLiteral("Importlist")));
        for (const auto &[key, title] : {std::pair{Qt::Key_O, "&Objects"}, std::pair{Qt::Key_M, "For&mats"}}) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QCOMPARE(qobject_cast<QMenu *>(QApplication::activePopupWidget())->title(), QString::fromLatin1(title));
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            // Escape leaves the menu bar itself active for a moment; a second one leaves it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"

#include "app/Startup.h"
#include "ui/WidgetPrompts.h"
#include "components/RotatedText.h"

#include "support/EditorWindow.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTimer>
#include <QtTest>

using namespace quillet;
using quillet::test::EditorWindow;

namespace {

// What the font dialog opened on, and the family chosen in it before OK.
struct DialogSeen {
    QString family;
    bool bold = false;
    double size = 0;
};

// Clicks a panel's Fonts button with the program's own dialogs; the font dialog shows
// what it opened on and is answered with OK, after choosing `family` when one is given.
DialogSeen pressFontsAndOk(EditorWindow &e, const QString &button, const QString &family = QString())
{
    WidgetPrompts dialogs(&e.frame);
    setPrompts(&dialogs);
    DialogSeen seen;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.family = dialog->currentFont().family();
        seen.bold = dialog->currentFont().bold();
        seen.size = dialog->currentFont().pointSizeF();
        if (!family.isEmpty()) {
            QFont other = dialog->currentFont();
            other.setFamily(family);
            dialog->setCurrentFont(other);
        }
        dialog->accept();
    });
    e.clickButton(button);
    setPrompts(&e.prompts);
    return seen;
}

struct FontFields {
    QString name;
    double size;
    bool bold;
};

FontFields fontOf(const ObjectRef &ref)
{
    FormDesign &design = appState().design;
    if (ref.space == IndexSpace::Rotated) {
        const RotatedTextObject &o = *design.rotated(ref.index);
        return {o.fontName, o.fontSize, o.fontBold};
    }
    const TextObject &o = *design.text(ref.index);
    return {o.fontName, o.fontSize, o.fontBold};
}

} // namespace

class TestFontDialog : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    // Fonts > OK on a new bold object leaves its Arial, size and Bold as they were; the
    // dialog opened on the face the card draws (Liberation Sans where Arial is not
    // installed) with the object's styles. A family chosen in the dialog is stored.
    void okKeepsTheObjectsFont_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("boldBox");
        QTest::addColumn<QString>("fontsButton");
        QTest::addColumn<int>("space");
        QTest::newRow("text") << int(Qt::Key_T) << "Fontprop0" << "Fontbutton" << int(IndexSpace::Label);
        QTest::newRow("rotated text") << int(Qt::Key_R) << "Fontprop20" << "Fontbutton2" << int(IndexSpace::Rotated);
    }
    void okKeepsTheObjectsFont()
    {
        QFETCH(int, key);
        QFETCH(QString, boldBox);
        QFETCH(QString, fontsButton);
        QFETCH(int, space);
        const ObjectRef ref{IndexSpace(space), 1};
        EditorWindow e;
        QTest::keyClick(&e.frame, Qt::Key(key), Qt::ControlModifier);
        e.clickBox(boldBox);
        const FontFields before = fontOf(ref);
        QCOMPARE(before.name, QStringLiteral("Arial"));
        QVERIFY(before.bold);

        const DialogSeen seen = pressFontsAndOk(e, fontsButton);
        const QString face = QFontInfo(objectFont(QStringLiteral("Arial"), 12, true, false, false)).family();
        if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))
            && !QFontDatabase::hasFamily(QStringLiteral("Arial")))
            QCOMPARE(face, QStringLiteral("Liberation Sans"));
        QCOMPARE(seen.family, face);
        QVERIFY(seen.bold);
        QCOMPARE(seen.size, before.size);
        const FontFields after = fontOf(ref);
        QCOMPARE(after.name, QStringLiteral("Arial"));
        QCOMPARE(after.size, before.size);
        QVERIFY(after.bold);

        const QStringList families = QFontDatabase::families();
        const QString other = families.contains(QStringLiteral("DejaVu Serif")) ? QStringLiteral("DejaVu Serif")
                                                                                : families.last();
        pressFontsAndOk(e, fontsButton, other);
        QCOMPARE(fontOf(ref).name, other);
        QVERIFY(fontOf(ref).bold);
    }
};

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"

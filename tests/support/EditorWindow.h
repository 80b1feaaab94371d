#pragma once

// The program's frame with its Form Editor, shown on the offscreen platform, for tests
// that drive the editor through real mouse and key events. Header only: the window
// tests link the window library, the support library does not.

#include "app/AppState.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/DesignSurface.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/SelectionController.h"
#include "model/DesignFile.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest>

namespace quillet::test {

// A business card design (one card a sheet) written into the folder: one unlocked,
// opaque text object per caption, 1200 x 300 twips at top 700, each at its left edge.
inline QString writeTextDesign(const TempFolder &folder, const QList<std::pair<QString, double>> &texts)
{
    FormDesign design;
    int index = 0;
    for (const auto &[caption, left] : texts) {
        design.createText(++index);
        TextObject &label = *design.text(index);
        label.tag = QStringLiteral("text");
        label.caption = caption;
        label.left = left;
        label.top = 700;
        label.width = 1200;
        label.height = 300;
        label.dragMode = 1;
        label.backStyle = 1;
    }
    design.setObjectCount(index);
    SheetFormat sheet;
    sheet.labelWidth = 5040;
    sheet.labelHeight = 2880;
    sheet.rowCount = sheet.columnCount = 1;
    const QString path = folder.path(QStringLiteral("texts.frm"));
    return writeDesignFile(path, design, sheet).isEmpty() ? path : QString();
}

struct EditorWindow {
    ScriptedPrompts prompts;
    MainFrame frame{appState()};
    FormEditor *editor = frame.formEditor();
    DesignSurface *surface = editor->surface();
    SelectionController &selection = editor->selection();

    EditorWindow()
    {
        frame.show();
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame))
            qWarning("the editor window did not become active");
    }

    template <typename T = QWidget> T *find(const QString &name) const { return editor->findChild<T *>(name); }
    bool shown(const QString &name) const { return !find<QWidget>(name)->isHidden(); }
    // The Text Panel's text field.
    QPlainTextEdit *textField() const { return find<QPlainTextEdit>(QStringLiteral("Field0")); }
    // Gives a widget the focus and waits until it has it.
    void focus(QWidget *widget)
    {
        widget->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }

    // The card as the window shows it (copied from the surface's kept picture wherever the
    // surface takes nothing to have changed) against the card painted afresh: a change the
    // kept picture missed shows as a difference. The kept picture is whole again after.
    bool keptPictureIsCurrent()
    {
        QCoreApplication::processEvents();
        const QImage shown = surface->grab().toImage();
        surface->setKeepPicture(false);
        const QImage fresh = surface->grab().toImage();
        surface->setKeepPicture(true);
        surface->grab();
        return shown == fresh;
    }

    QPoint pixel(QPointF twips) const { return surface->cardToPixels(twips).toPoint(); }
    QPoint centreOf(const ObjectRef &ref) const { return pixel(surface->objectRect(ref)->center()); }
    // A press and release in place: selects the object.
    void click(const ObjectRef &ref)
    {
        const QPoint at = centreOf(ref);
        QTest::mousePress(surface, Qt::LeftButton, {}, at);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
    }
    void clickCard(QPointF twips)
    {
        QTest::mousePress(surface, Qt::LeftButton, {}, pixel(twips));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, pixel(twips));
    }
    void clickButton(const QString &name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    // Check boxes are clicked on their indicator.
    void clickBox(const QString &name)
    {
        auto *box = find<QAbstractButton>(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    void clickListEntry(const QString &list, int row)
    {
        auto *widget = find<QListWidget>(list);
        widget->scrollToItem(widget->item(row));
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(widget->item(row)).center());
    }
    // Opens the Import list, chooses the fields and presses "OK Im&port".
    void importFields(const QString &button, const QString &list, const QList<int> &fields)
    {
        clickButton(button);
        for (int field : fields)
            clickListEntry(list, field);
        clickButton(button);
    }
    QStringList visiblePanels() const
    {
        QStringList names;
        for (const char *name : {"Textpanel", "Rotatepanel", "Graphicspanel", "Linepanel", "Shapepanel", "Basepanel"})
            if (shown(QString::fromLatin1(name)))
                names << QString::fromLatin1(name);
        return names;
    }
};

} // namespace quillet::test

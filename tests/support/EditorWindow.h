#pragma once

// The program's frame with its Form Editor, shown on the offscreen platform, for tests
// that drive the editor through real mouse and key events. Header only: the window
// tests link the window library, the support library does not.

#include "app/AppState.h"
#include "app/ui/MainFrame.h"
#include "editor/ui/DesignSurface.h"
#include "editor/ui/FormEditor.h"
#include "editor/ui/SelectionController.h"

#include "support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QtTest>

namespace quillet::test {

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
    // Opens the Import list, chooses the fields and presses "&OK Import".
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

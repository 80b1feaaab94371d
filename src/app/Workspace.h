#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace quillet {

class ChildWindow;
class DesignEdits;

// The open design as the windows beside the Form Editor change its layout (Format
// Control, Find Stock, Private Formats). The Form Editor implements it.
class OpenDesign {
public:
    // The Form Editor's caption.
    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;
    // The card picture and the grid follow the layout's label size.
    virtual void applyCardSize() = 0;
    // Runs a layout choice as one undo step; change sets the layout, the card and the caption.
    virtual void changeLayout(const QString &stepName, const std::function<void()> &change) = 0;
    // The one path by which a window changes the design (and records its undo step).
    virtual DesignEdits &edits() const = 0;

protected:
    ~OpenDesign() = default;
};

// What a child window and its commands know of the program's frame: the open design,
// adding and activating child windows, the help, and the Form Editor's menus where a
// command puts its item. The frame implements it; no window beside the Form Editor
// needs the frame's or the Form Editor's own class.
class Workspace {
public:
    virtual OpenDesign &openDesign() = 0;
    // Brings the Form Editor's window to the front.
    virtual void activateDesign() = 0;

    // Shows a child window inside the frame and makes it the active one; a child other
    // than the Form Editor closes for good.
    virtual QMdiSubWindow *showChild(ChildWindow *child) = 0;
    // The open child window of a class, if any.
    template <typename T> T *findChildWindow() const
    {
        return static_cast<T *>(childOfKind(T::staticMetaObject));
    }
    // Closes the child window with this object name, if it is open.
    virtual void closeChild(const QString &objectName) = 0;
    // The frame's area the child windows live in (for placing them).
    virtual QMdiArea *mdiArea() const = 0;
    virtual void showHelp() = 0;

    // An item or a menu of the Form Editor's menu bar, by object name (none: null).
    virtual QAction *menuItem(const QString &objectName) const = 0;
    virtual QMenu *menu(const QString &objectName) const = 0;

protected:
    ~Workspace() = default;
    virtual ChildWindow *childOfKind(const QMetaObject &kind) const = 0;
};

} // namespace quillet

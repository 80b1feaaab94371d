#pragma once

#include "app/DocumentCommands.h"
#include "app/Workspace.h"
#include "panels/ui/ObjectPanel.h"
#include "ui/ChildWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QFrame>
#include <array>
#include <functional>
#include <memory>

namespace quillet {

struct AppState;
class ArrangeCommands;
class DesignEdits;
class DesignHistory;
class DesignSurface;
class ObjectCommands;
class PropertyPanels;
class RemoveObjectCommand;
class RotatedTextCommand;
class SelectionController;
class ShapeCommands;
class ToolBar;

// The Form Editor (Bizcard): the card picture, the property panels and the menu bar.
class FormEditor : public ChildWindow, public OpenDesign, private DocumentView {
    Q_OBJECT
public:
    explicit FormEditor(AppState &state, QWidget *parent = nullptr);
    ~FormEditor() override;

    QList<QMenu *> menus() const override { return m_menus; }
    void activated() override;
    bool mayClose() override;

    // The start-up of the window for the room it has in the frame (twips): layout, locale
    // defaults, lists, DEFAULT.fmt, grid.
    void startUp(double widthTwips, double heightTwips);
    // Lays the window out again for other room in the frame: the card picture and its
    // bars, the panels and tool bar at the right edge. The card goes back to the origin.
    void fitTo(double widthTwips, double heightTwips);

    DesignSurface *surface() const { return m_surface; }
    DesignEdits &edits() const override { return *m_edits; }
    DesignHistory &history() const { return *m_history; }
    SelectionController &selection() const { return *m_selection; }
    PropertyPanels *panels() const { return m_panels.get(); }
    ObjectCommands *objectCommands() const { return m_objectCommands.get(); }
    ShapeCommands *shapeCommands() const { return m_shapeCommands.get(); }
    ArrangeCommands *arrangeCommands() const { return m_arrange.get(); }
    ToolBar *toolBar() const { return m_toolBar.get(); }
    RemoveObjectCommand *removeObjectCommand() const { return m_removeObject.get(); }
    // The focus sink: characters typed into it are discarded.
    QLineEdit *utility() const { return m_utility; }
    // The zoom shown below the card picture.
    QLabel *zoomLabel() const { return m_zoomLabel; }
    QAction *action(const QString &objectName) const;

    QString caption() const override { return windowTitle(); }
    void setCaption(const QString &caption) override;
    void applyCardSize() override;
    void chooseStandardFormat(int row);
    // Runs a layout choice as one undo step; change sets the layout, the card and the caption.
    void changeLayout(const QString &stepName, const std::function<void()> &change) override;
    void chooseGridItem(int index);

    DocumentCommands &documents() { return m_documents; }
    // Puts a command behind Objects > Remove Object; from then on the menu enables the
    // item while an object shows its handles or end marks.
    void setRemoveCommand(std::function<void()> command);
    // Runs the command behind Remove Object, if one is in (the Delete key).
    void runRemoveCommand() { if (m_removeCommand) m_removeCommand(); }
    AppState &state() const { return m_state; }
    // Opens a design file named on the command line.
    bool openDesignFile(const QString &fileName);

signals:
    void helpRequested();
    void exitRequested();
    // Asks the frame to close a child window (by object name) if it is open.
    void closeChildRequested(const QString &objectName);
    // The design has no unsaved changes any more: it was saved, or they were discarded.
    void unsavedChangesGone();

private:
    void buildMenus();
    QMenu *buildFileMenu();
    QMenu *buildEditMenu();
    QMenu *buildFormatsMenu();
    QMenu *buildObjectsMenu();
    QMenu *buildToolsMenu();
    QMenu *buildHelpMenu();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut = {}, bool enabled = true);
    void buildPanels(double screenWidthTwips);
    void connectEditing();
    void connectObjectCommands();
    void connectRotatedAndRemoveCommands();
    void connectOtherBarcode();
    void connectShapeCommands();
    void droppedOnObject(const ObjectRef &target);
    void objectsMenuOpening();
    void pointerOverCard();
    // The zoom under the card picture, as "Zoom 200 %".
    void showZoom(double zoom);
    void placeZoomLabel();

    // DocumentView
    void hideWelcomePanel() override;
    void clearSelection() override;
    void designReplaced() override;
    void designCleared() override;
    void resetVerticalScroll() override;
    void closeFormatControl() override;
    void setBusy(bool busy) override;
    void designSaved() override;
    void changesDiscarded() override;

    AppState &m_state;
    DocumentCommands m_documents{m_state, *this};
    DesignSurface *m_surface = nullptr;
    std::unique_ptr<DesignEdits> m_edits;
    std::unique_ptr<DesignHistory> m_history;
    SelectionController *m_selection = nullptr;
    QLineEdit *m_utility = nullptr;
    QLabel *m_zoomLabel = nullptr;
    std::unique_ptr<PanelContext> m_panelContext;
    QList<QMenu *> m_menus;
    std::array<QAction *, 15> m_gridItems{};
    std::unique_ptr<PropertyPanels> m_panels;
    std::unique_ptr<ObjectCommands> m_objectCommands;
    std::unique_ptr<RotatedTextCommand> m_rotatedTextCommand;
    std::unique_ptr<RemoveObjectCommand> m_removeObject;
    std::unique_ptr<ToolBar> m_toolBar;
    std::unique_ptr<ShapeCommands> m_shapeCommands;
    std::unique_ptr<ArrangeCommands> m_arrange;
    std::function<void()> m_removeCommand;
};

} // namespace quillet

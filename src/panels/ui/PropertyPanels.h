#pragma once

#include "panels/PanelKind.h"
#include "panels/ui/ObjectPanel.h"

#include <QFrame>
#include <QLabel>
#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QListWidget;

namespace quillet {

class TextPanel;

// The welcome text of the start panel.
QString welcomeText();

// The six frames stacked at the right of the Form Editor: the welcome panel and the
// five object panels, with the lists their controls choose from. It is the host of the
// object panels: each kind of panel is an ObjectPanel registered here, and
// showObjectPanel switches to the selected object's panel and loads it.
class PropertyPanels {
public:
    static constexpr double kPanelWidthTwips = 2835;
    static constexpr double kPanelHeightTwips = 5400;

    PropertyPanels(QWidget *editor, double screenWidthTwips, PanelContext &context);
    ~PropertyPanels();

    QFrame *basePanel() const { return m_base; }
    QLabel *instructions() const { return m_instructions; }
    QLabel *commentBox() const { return m_commentBox; }
    // Puts the six frames and the hint line at the right of an editor this wide (twips).
    void placeFor(double editorWidthTwips);

    // Hides the five object panels; the welcome panel keeps its state.
    void hideObjectPanels();
    // Shows one object panel and hides the other four; the Import lists name the fields
    // of the design's merge file.
    void showOnly(PanelKind kind);
    // ShowObjectPanel: the selected object's panel, loaded from it; the Edit menu is
    // enabled for text and rotated text only.
    void showObjectPanel(const ObjectRef &ref);
    // The Import lists name the fields of the design's merge file ("1 Name", "2 Street")
    // when its first line names them, else they show the numbers.
    void showImportFieldNames();

    QFrame *frame(PanelKind kind) const;
    ObjectPanel *panel(PanelKind kind) const;
    TextPanel *textPanel() const;
    // Puts a panel in charge of its frame (replacing the one there).
    void setPanel(PanelKind kind, std::unique_ptr<ObjectPanel> panel);

    // Enables or disables the Edit menu.
    std::function<void(bool)> setEditMenuEnabled;

private:
    QFrame *addPanel(QWidget *editor, const QString &name, const QString &title, double left, bool grey);
    QListWidget *addList(QFrame *panel, const QString &name, const QStringList &entries, int selected,
                         int row);

    PanelContext &m_context;
    QFrame *m_base = nullptr;
    std::map<PanelKind, QFrame *> m_frames;
    std::map<PanelKind, std::unique_ptr<ObjectPanel>> m_panels;
    QLabel *m_instructions = nullptr;
    QLabel *m_commentBox = nullptr;
};

} // namespace quillet

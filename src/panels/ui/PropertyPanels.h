#pragma once

#include <QFrame>
#include <QLabel>

class QComboBox;
class QListWidget;

namespace quillet {

// The welcome text of the start panel.
QString welcomeText();

// The six frames stacked at the right of the Form Editor: the welcome panel and the
// five object panels, with the lists their controls choose from.
class PropertyPanels {
public:
    static constexpr double kPanelWidthTwips = 2835;
    static constexpr double kPanelHeightTwips = 5400;

    PropertyPanels(QWidget *editor, double screenWidthTwips);

    QFrame *basePanel() const { return m_base; }
    QLabel *instructions() const { return m_instructions; }
    QLabel *commentBox() const { return m_commentBox; }

    // Hides the five object panels; the welcome panel keeps its state.
    void hideObjectPanels();

private:
    QFrame *addPanel(QWidget *editor, const QString &name, const QString &title, double left, bool grey);
    QListWidget *addList(QFrame *panel, const QString &name, const QStringList &entries, int selected,
                         int row);

    QFrame *m_base = nullptr;
    QList<QFrame *> m_objectPanels;
    QLabel *m_instructions = nullptr;
    QLabel *m_commentBox = nullptr;
};

} // namespace quillet

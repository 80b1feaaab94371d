#pragma once

#include <QObject>
#include <functional>

class QListWidget;
class QPushButton;

namespace quillet {

// The Import button of a text panel and its list of fields 1 to 15. At rest the list is
// hidden and the button reads "Im&port " (or "Im&port" after an import); the first click
// opens the list ("OK Im&port"), the second writes the chosen fields as an import
// placeholder. The empty first entry closes the list and empties the text box.
class ImportFieldList : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Puts a text into the panel's text box, whose change handler sets the caption.
        std::function<void(const QString &)> writeText;
        // True when the selected object takes one field only.
        std::function<bool()> oneFieldOnly;
        // After the placeholder was written and the list closed.
        std::function<void()> imported;
    };

    static QString restCaption();
    static QString openCaption();
    static QString doneCaption();

    ImportFieldList(QPushButton *button, QListWidget *list, Hooks hooks);

    QPushButton *button() const { return m_button; }
    QListWidget *list() const { return m_list; }
    bool isOpen() const;
    // A new object: no field chosen, the list closed.
    void reset();
    // A click of the Import button: opens the list, or writes the chosen fields.
    void click();

private:
    void selectionChanged();
    void close(const QString &caption);

    QPushButton *m_button;
    QListWidget *m_list;
    Hooks m_hooks;
};

} // namespace quillet

#pragma once

#include <QString>

namespace quillet {

struct AppState;

// What the document commands need from the window that shows the design.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual void setCaption(const QString &caption) = 0;
    virtual void hideWelcomePanel() = 0;
    // Hides handles, end marks and the object panels; nothing stays selected.
    virtual void clearSelection() = 0;
    // The design was replaced: card to the origin, scroll bars set up, grid redrawn.
    virtual void designReplaced() = 0;
    // The design was emptied in place: objects redrawn; card, grid and scrolling kept.
    virtual void designCleared() = 0;
    virtual void resetVerticalScroll() = 0;
    virtual void closeFormatControl() = 0;
    virtual void setBusy(bool busy) = 0;
    // The design went to its file: the undo history takes this state as the saved one.
    virtual void designSaved() {}
    // The user agreed to discard the unsaved changes (New/Clear, Open): nothing of them
    // is to be kept, not even a recovery copy.
    virtual void changesDiscarded() {}
};

// New/Clear, Open, Save, Save As and Exit of the Form Editor's File menu, with the
// unsaved-changes prompt that guards them.
class DocumentCommands {
public:
    DocumentCommands(AppState &state, DocumentView &view) : m_state(state), m_view(view) {}

    void newClear();
    void open();
    void save();
    void saveAs();
    // True when the program may end (nothing unsaved, or the user agreed to discard).
    bool exit();
    bool mayClose();

    // Reads a named design file as Open does after its dialog (also used for a file
    // named on the command line).
    bool loadDesignFrom(const QString &fileName);
    // Reads a copy kept by the automatic save: the design has unsaved changes and shows
    // its own name (none for a design never saved), not the copy's. That name comes from
    // the copy, so it is only offered: the first Save asks for the name, proposing it.
    // A copy that cannot be read changes nothing and gives the reason in *why.
    bool recoverDesign(const QString &copyFile, const QString &originalName, QString *why = nullptr);

    static QString discardPrompt();
    // What Open says of records it could not read, and what Save then asks.
    static QString unreadRecordsMessage(const QString &fileName, int count);
    static QString unreadRecordsQuestion(const QString &fileName, int count);

private:
    bool confirmDiscard(const QString &title);
    void loadDesign();
    void saveDesign(bool saveAs, const QString &nameBeforeCommand);

    bool mayWriteOver(const QString &fileName);

    AppState &m_state;
    DocumentView &m_view;
    // The file the design was read from with records left out, and how many: saving over
    // it asks first, as it would lose them for good.
    QString m_unreadFile;
    int m_unreadRecords = 0;
};

} // namespace quillet

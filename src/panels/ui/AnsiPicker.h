#pragma once

#include <QWidget>
#include <functional>

namespace quillet {

// Ansibox: the character picker over the Form Editor, codes 161 to 255 on light green,
// ten to a row, then "(none)". A press picks the character under it (or nothing) and
// hides the picker.
class AnsiPicker : public QWidget {
public:
    explicit AnsiPicker(QWidget *editor);

    // ShowCharacterPicker: shows the picker at the top of the editor, or hides it when shown.
    void toggle();
    // Where a picked character goes (the text field of the visible text panel).
    std::function<void(const QString &)> characterPicked;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace quillet
